/*
 * Builds one report from the module, line and thread key, writes it to standard error before
 * logging it, and ends the process without unwinding.
 */
#include "erpc_gateway/transport/threading/AssertOccurred.h"

#include "erpc_gateway/transport/threading/IThreading.h"
#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

void _assert_occurred_(const char* module, int line)
{
    const char* key = IThreading::GetCallerThreadKey();
    std::string text = "Assertion failed in the eRPC stack!\nModule: ";
    text += module != nullptr ? module : "(unknown)";
    text += "\nLine: " + std::to_string(line) + "\n";
    if (key != nullptr && *key != '\0')
        text += std::string("Thread: ") + key + "\n";
    // Written and flushed first, so the report is out even if logging fails.
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);

    // Newlines become spaces so that the log record stays on one line.
    std::string record = text;
    for (char& c : record)
        if (c == '\n')
            c = ' ';
    LOG_FATAL << record;
    // No destructor runs: the other threads of the stack may hold what they would free.
    std::_Exit(255);
}
