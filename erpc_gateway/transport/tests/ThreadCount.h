#pragma once

// The number of threads of this process, for checking that the stack joined all of its own.

#include <chrono>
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

// The count once it has fallen to expected, or after two seconds. A joined thread can still be
// listed for a moment: the kernel wakes the joiner before it takes the thread's entry away, and on
// a loaded machine that moment grows. A thread that was never joined stays listed.
inline int ThreadCountAfterJoins(int expected)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int count = ThreadCount();
    while (count > expected && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        count = ThreadCount();
    }
    return count;
}
