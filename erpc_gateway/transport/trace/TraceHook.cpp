/*
 * Holds the hook in one atomic pointer; a relaxed load suffices because it changes only while the
 * stack is quiet.
 */
#include "erpc_gateway/transport/trace/TraceHook.h"

#include <atomic>

namespace erpc
{
namespace
{
std::atomic<TD_ERPC_manipulator_t*> g_Hook{nullptr};
}

void SetTraceHook(TD_ERPC_manipulator_t* manipulator)
{
    g_Hook.store(manipulator);
}

TD_ERPC_manipulator_t* TraceHook()
{
    return g_Hook.load(std::memory_order_relaxed);
}

} // namespace erpc
