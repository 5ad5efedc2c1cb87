#pragma once

// The number of threads of this process, for checking that the stack joined all of its own.

#include <filesystem>
#include <thread>

inline int ThreadCount()
{
    // ThreadSanitizer starts a thread of its own with the process's first thread: one thread
    // started and joined first makes it part of every count.
    static const bool sanitizerThreadStarted = []
    {
        std::thread([] {}).join();
        return true;
    }();
    static_cast<void>(sanitizerThreadStarted);
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}
