#pragma once

// The process-wide trace hook of the eRPC stack: the installed manipulator, or null. It is set and
// cleared only while no other thread of the stack runs.

class TD_ERPC_manipulator_t;

namespace erpc
{
void SetTraceHook(TD_ERPC_manipulator_t* manipulator);
TD_ERPC_manipulator_t* TraceHook();
} // namespace erpc
