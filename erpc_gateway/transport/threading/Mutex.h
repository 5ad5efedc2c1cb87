#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace IThreading
{

class ConditionVariable;

// A mutex that knows its owner: unlocking from another thread, or locking a plain mutex twice from
// one, is a fatal assertion. A recursive one takes up to 65,535 nested locks.
class Mutex
{
public:
    explicit Mutex(bool recursive = false);
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // The new recursion depth: 0 for the first lock.
    std::uint16_t Lock();
    void Unlock();
    bool IsOwnedByCaller() const;

private:
    friend class ConditionVariable;
    // The one level a condition wait gives up, and takes again.
    void ReleaseForWait();

    std::mutex m_Mutex;
    std::atomic<std::uint32_t> m_Owner{0};
    std::uint16_t m_Depth = 0;
    std::uint16_t m_MaxDepth;
};

// Holds a Mutex for a scope.
class ScopedLock
{
public:
    explicit ScopedLock(Mutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
    ~ScopedLock() { m_Mutex.Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    Mutex& m_Mutex;
};

} // namespace IThreading
