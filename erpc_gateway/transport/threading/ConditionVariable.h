#pragma once

#include "erpc_gateway/transport/threading/Mutex.h"

namespace IThreading
{

class ThreadHostBase;

// A condition variable over a Mutex, for the registered threads (the set-up thread and the hosts):
// each waiter sleeps on its host's wake-up semaphore. Waiters re-check their predicate on waking.
class ConditionVariable
{
public:
    explicit ConditionVariable(Mutex& mutex) : m_Mutex(mutex) {}
    ConditionVariable(const ConditionVariable&) = delete;
    ConditionVariable& operator=(const ConditionVariable&) = delete;

    // The caller holds the mutex exactly once.
    void Wait();
    // The caller holds the mutex.
    void NotifyAll();

private:
    Mutex& m_Mutex;
    Mutex m_WaiterListMutex{false};
    ThreadHostBase* m_Waiters = nullptr; // newest first
};

} // namespace IThreading
