/*
 * Waiting threads form a linked list through their own hosts, so a thread can wait on one
 * condition at a time and waiting allocates nothing. NotifyAll empties the list and posts each
 * host's semaphore.
 */
#include "erpc_gateway/transport/threading/ConditionVariable.h"

#include "erpc_gateway/transport/threading/AssertOccurred.h"
#include "erpc_gateway/transport/threading/ThreadHostBase.h"
#include "erpc_gateway/transport/threading/ThreadRegistry.h"

namespace IThreading
{

void ConditionVariable::Wait()
{
    ERPC_ASSERT(m_Mutex.IsOwnedByCaller(), "ConditionVariable");
    ThreadHostBase* host = detail::CallerHost();
    ERPC_ASSERT(host != nullptr, "ConditionVariable");
    m_WaiterListMutex.Lock();
    ERPC_ASSERT(!host->m_Waiting, "ConditionVariable");
    host->m_Waiting = true;
    host->m_NextWaiter = m_Waiters;
    m_Waiters = host;
    m_WaiterListMutex.Unlock();

    // The host is already listed, so a notification arriving before it sleeps stays counted in the
    // semaphore.
    m_Mutex.ReleaseForWait();
    host->m_WakeUp.Wait();
    m_Mutex.Lock();
}

void ConditionVariable::NotifyAll()
{
    ERPC_ASSERT(m_Mutex.IsOwnedByCaller(), "ConditionVariable");
    ScopedLock lock(m_WaiterListMutex);
    while (m_Waiters != nullptr)
    {
        ThreadHostBase* host = m_Waiters;
        m_Waiters = host->m_NextWaiter;
        host->m_NextWaiter = nullptr;
        host->m_Waiting = false;
        // A woken host cannot return from Wait until the caller releases the mutex.
        host->m_WakeUp.Post();
    }
}

} // namespace IThreading
