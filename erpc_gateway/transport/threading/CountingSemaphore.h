#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace IThreading
{

// A counting semaphore whose count can be read; the count never exceeds 0x7FFFFFFF.
class CountingSemaphore
{
public:
    explicit CountingSemaphore(std::uint32_t initialCount);
    CountingSemaphore(const CountingSemaphore&) = delete;
    CountingSemaphore& operator=(const CountingSemaphore&) = delete;

    void Post();
    void Wait();
    // True when a unit was taken within the time; INFINITE_WAIT waits without limit, 0 waits 1 ms.
    bool TryWait(std::uint32_t milliseconds);
    std::uint32_t GetCount() const;

private:
    mutable std::mutex m_Mutex;
    std::condition_variable m_Condition;
    std::uint32_t m_Count;
};

} // namespace IThreading
