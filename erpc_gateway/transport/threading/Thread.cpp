/*
 * Binds tasks to named host threads and waits for them to finish. Start and Stop work under the
 * registry mutex, and the state condition carries changes between them and the hosts. Task and
 * entry point at each other while bound.
 */
#include "erpc_gateway/transport/threading/Thread.h"

#include "erpc_gateway/transport/threading/AssertOccurred.h"
#include "erpc_gateway/transport/threading/ThreadRegistry.h"

#include <cstring>

namespace IThreading
{

void BindTask(Thread& task, ThreadHostEntry* entry)
{
    task.m_Entry.store(entry);
}

// Returns 0 when started, 1 without hosts, 2 when the host is busy, and 255 for a bad or unknown
// name or a task already bound.
int Thread::Start(const char* hostName)
{
    detail::dt_registry& registry = detail::Registry();
    ERPC_ASSERT(registry.mutex != nullptr, "thread");
    ScopedLock lock(*registry.mutex);
    if (registry.hosts == nullptr)
        return 1;
    if (hostName == nullptr || std::strlen(hostName) > MAX_HOST_NAME_LENGTH || IsBound())
        return 255;
    for (const auto& [threadId, entry] : *registry.hosts)
    {
        if (std::strcmp(entry->name, hostName) != 0)
            continue;
        if (entry->task.load() != nullptr)
            return 2;
        ERPC_ASSERT(entry->host->m_State == ThreadHostBase::STATE_IDLE, "thread");
        BindTask(*this, entry);
        entry->task.store(this);
        entry->host->m_State = ThreadHostBase::STATE_RUNNING;
        registry.stateCondition->NotifyAll();
        return 0;
    }
    return 255;
}

int Thread::Stop()
{
    detail::dt_registry& registry = detail::Registry();
    if (registry.mutex == nullptr)
        return 0;
    ScopedLock lock(*registry.mutex);
    ThreadHostEntry* entry = m_Entry.load();
    if (entry == nullptr)
        return 0;
    // A task stopping itself would wait forever for its own Run to return.
    if (entry->threadId == GetCurrentThreadId())
        return 255;
    // The host unbinds the task once Run has returned.
    while (m_Entry.load() != nullptr)
        registry.stateCondition->Wait();
    return 0;
}

std::uint32_t Thread::GetThreadId() const
{
    // Loaded once, so the null test and the access use the same pointer.
    const ThreadHostEntry* entry = m_Entry.load();
    return entry != nullptr ? entry->threadId : 0;
}

void ThreadProxy::Run()
{
    _assert_occurred_("thread", __LINE__);
}

} // namespace IThreading
