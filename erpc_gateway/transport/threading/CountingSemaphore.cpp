/*
 * Keeps a count under a mutex, with a condition variable for the sleepers: a post raises the
 * count, and a wait takes one unit. A post that finds no waiter stays in the count for the next
 * one.
 */
#include "erpc_gateway/transport/threading/CountingSemaphore.h"

#include "erpc_gateway/transport/threading/AssertOccurred.h"
#include "erpc_gateway/transport/threading/IThreading.h"

#include <chrono>

namespace IThreading
{

namespace
{
constexpr std::uint32_t MAX_COUNT = 0x7FFFFFFF;
}

CountingSemaphore::CountingSemaphore(std::uint32_t initialCount) : m_Count(initialCount)
{
    ERPC_ASSERT(initialCount <= MAX_COUNT, "countingsemaphore");
}

void CountingSemaphore::Post()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ERPC_ASSERT(m_Count < MAX_COUNT, "countingsemaphore");
        ++m_Count;
    }
    m_Condition.notify_one();
}

void CountingSemaphore::Wait()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // The count is tested again on each wake-up, so a spurious one, or a unit already taken by
    // another thread, cannot drive it below zero.
    m_Condition.wait(lock, [this] { return m_Count > 0; });
    --m_Count;
}

bool CountingSemaphore::TryWait(std::uint32_t milliseconds)
{
    // Handled apart because 0xFFFFFFFF taken as milliseconds would expire after about 49.7 days.
    if (milliseconds == INFINITE_WAIT)
    {
        Wait();
        return true;
    }
    std::unique_lock<std::mutex> lock(m_Mutex);
    const auto wait = std::chrono::milliseconds(milliseconds == 0 ? 1 : milliseconds);
    if (!m_Condition.wait_for(lock, wait, [this] { return m_Count > 0; }))
        return false;
    --m_Count;
    return true;
}

std::uint32_t CountingSemaphore::GetCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Count;
}

} // namespace IThreading
