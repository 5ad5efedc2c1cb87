#pragma once

// The report of a broken precondition or set-up error anywhere in the eRPC stack: it names the
// source module, the line and the calling thread's key on standard error and in the log, and ends
// the process with exit code 255. Nothing that arrives from a device may lead here.

[[noreturn]] void _assert_occurred_(const char* module, int line);

#define ERPC_ASSERT(condition, module)                                                                       \
    do                                                                                                       \
    {                                                                                                        \
        if (!(condition))                                                                                    \
            _assert_occurred_(module, __LINE__);                                                             \
    } while (false)
