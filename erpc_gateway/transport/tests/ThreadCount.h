#pragma once

// The number of threads of this process, for checking that the stack joined all of its own.

#include <filesystem>

inline int ThreadCount()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}
