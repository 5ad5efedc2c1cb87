#pragma once

// What the threading layer's classes share of the process-wide registry of thread hosts.

#include "erpc_gateway/transport/threading/ConditionVariable.h"
#include "erpc_gateway/transport/threading/ThreadHostBase.h"

#include <cstdint>
#include <map>

namespace IThreading::detail
{

struct dt_registry
{
    Mutex* mutex = nullptr; // recursive; guards everything here and the host states
    ConditionVariable* stateCondition = nullptr;
    std::map<std::uint32_t, ThreadHostEntry*>* hosts = nullptr; // by thread id
};

// The registry; its mutex is null while there is none.
dt_registry& Registry();

// The host of the calling thread, or null for a thread the registry does not know.
ThreadHostBase* CallerHost();

// The body of every host thread: runs the tasks started on it until the teardown ends it.
void ThreadHostLoop(ThreadHostEntry* entry);

} // namespace IThreading::detail
