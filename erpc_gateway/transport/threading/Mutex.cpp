/*
 * Adds an owner id and a nesting depth to a standard mutex. The owner is 0 while unlocked, and the
 * depth is touched only by the thread holding the lock.
 */
#include "erpc_gateway/transport/threading/Mutex.h"

#include "erpc_gateway/transport/threading/AssertOccurred.h"
#include "erpc_gateway/transport/threading/IThreading.h"

namespace IThreading
{

Mutex::Mutex(bool recursive) : m_MaxDepth(recursive ? 0xFFFF : 0) {}

std::uint16_t Mutex::Lock()
{
    const std::uint32_t caller = GetCurrentThreadId();
    // Relaxed order is enough: only the caller itself ever stores its own id, and the inner mutex
    // orders the protected data.
    if (m_Owner.load(std::memory_order_relaxed) != caller)
    {
        m_Mutex.lock();
        m_Owner.store(caller, std::memory_order_relaxed);
        m_Depth = 0;
        return 0;
    }
    ERPC_ASSERT(m_Depth < m_MaxDepth, "MutexImpl");
    return ++m_Depth;
}

void Mutex::Unlock()
{
    ERPC_ASSERT(IsOwnedByCaller(), "MutexImpl");
    if (m_Depth > 0)
    {
        --m_Depth;
        return;
    }
    // Cleared before unlocking; afterwards it could erase the next owner's id.
    m_Owner.store(0, std::memory_order_relaxed);
    m_Mutex.unlock();
}

bool Mutex::IsOwnedByCaller() const
{
    return m_Owner.load(std::memory_order_relaxed) == GetCurrentThreadId();
}

void Mutex::ReleaseForWait()
{
    // Only one level is given up, so a waiter holding more would wait with the mutex held.
    ERPC_ASSERT(IsOwnedByCaller() && m_Depth == 0, "Mutex");
    m_Owner.store(0, std::memory_order_relaxed);
    m_Mutex.unlock();
}

} // namespace IThreading
