/*
 * Builds and tears down the process-wide table of named host threads and runs the loop in which
 * each host executes its tasks. CreateThreadHosts registers the calling thread with a proxy task,
 * then starts one host per descriptor row. Each host sleeps on the shared condition until its
 * state leaves idle, runs the bound task without the mutex, unbinds it and goes idle again.
 * DeleteThreadHosts refuses while a host has a task; otherwise it ends the hosts one by one and
 * frees the registry.
 */
#include "erpc_gateway/transport/threading/ThreadRegistry.h"

#include "erpc_gateway/transport/threading/AssertOccurred.h"
#include "erpc_gateway/transport/threading/Thread.h"
#include "erpc_gateway/transport/threading/ThreadHost.h"
#include "platform/Log.h"

#include <atomic>
#include <cstring>
#include <exception>

namespace IThreading
{
namespace
{

detail::dt_registry g_Registry;
// Whether a registry exists, and which one: a thread's entry below belongs to the registry whose
// generation it carries, so the key lookup needs no lock (the assertion report calls it).
std::atomic<unsigned> g_Generation{0};
std::atomic<bool> g_Present{false};
thread_local ThreadHostEntry* t_Entry = nullptr;
thread_local unsigned t_Generation = 0;

void RegisterCaller(ThreadHostEntry* entry)
{
    t_Entry = entry;
    t_Generation = g_Generation.load();
}

ThreadHostEntry* CallerEntry()
{
    // A host thread of generation 1 that asks after a second set-up (generation 2) gets null here
    // instead of its old, deleted entry.
    if (!g_Present.load() || t_Entry == nullptr || t_Generation != g_Generation.load())
        return nullptr;
    return t_Entry;
}

void Insert(ThreadHostEntry* entry)
{
    ERPC_ASSERT(g_Registry.hosts->count(entry->threadId) == 0, "ithreading_setup");
    (*g_Registry.hosts)[entry->threadId] = entry;
}

} // namespace

namespace detail
{

dt_registry& Registry()
{
    return g_Registry;
}

ThreadHostBase* CallerHost()
{
    ThreadHostEntry* entry = CallerEntry();
    return entry != nullptr ? entry->host : nullptr;
}

void ThreadHostLoop(ThreadHostEntry* entry)
{
    // Done before the first task, so that lookups made from inside Run find this host.
    RegisterCaller(entry);
    Mutex& mutex = *g_Registry.mutex;
    ConditionVariable& condition = *g_Registry.stateCondition;
    ThreadHostBase& host = *entry->host;
    mutex.Lock();
    for (;;)
    {
        // Tested in a loop because the condition is shared: a wake-up may concern another host.
        while (host.m_State == ThreadHostBase::STATE_IDLE)
            condition.Wait();
        if (host.m_State == ThreadHostBase::STATE_TERMINATE_REQUESTED)
        {
            ERPC_ASSERT(entry->task.load() == nullptr, "ThreadHost");
            host.m_State = ThreadHostBase::STATE_STOPPED;
            condition.NotifyAll();
            mutex.Unlock();
            return;
        }
        Thread* task = entry->task.load();
        ERPC_ASSERT(task != nullptr, "ThreadHost");
        // Run may last long, so the mutex is released; otherwise no other host could change state
        // meanwhile.
        mutex.Unlock();
        ERPC_ASSERT(task->GetThreadId() == GetCurrentThreadId(), "ThreadHost");
        // An exception leaving a thread function would end the process. Here the failure is logged
        // and the host stays ready for its next task.
        try
        {
            task->Run();
        }
        catch (const std::exception& exception)
        {
            LOG_ERROR << "The task of " << entry->name << " failed: " << exception.what();
        }
        catch (...)
        {
            LOG_ERROR << "The task of " << entry->name << " failed.";
        }
        mutex.Lock();
        // Unbinding, clearing the entry and going idle happen under one lock, so a thread holding
        // the mutex never sees an idle host with the old task still bound.
        BindTask(*task, nullptr);
        entry->task.store(nullptr);
        host.m_State = ThreadHostBase::STATE_IDLE;
        condition.NotifyAll();
    }
}

} // namespace detail

// Returns false for a null or empty table or a name of unfit length. Except after a null table,
// the mutex and the condition then stay allocated until DeleteThreadHosts frees them.
bool CreateThreadHosts(const ThreadHostDescriptor* descriptors)
{
    if (descriptors == nullptr)
        return false;
    ERPC_ASSERT(g_Registry.mutex == nullptr, "ithreading_setup");
    g_Registry.mutex = new Mutex(true);
    g_Registry.stateCondition = new ConditionVariable(*g_Registry.mutex);
    SetHighTimerResolution(true);

    unsigned count = 0;
    while (descriptors[count].name != nullptr)
        ++count;
    if ((count & 0xFFFF) == 0 || g_Registry.hosts != nullptr)
        return false;
    g_Registry.hosts = new std::map<std::uint32_t, ThreadHostEntry*>();
    // Raised before any thread registers, so the set-up thread and the new hosts all carry the new
    // number.
    g_Generation.fetch_add(1);
    g_Present.store(true);

    // Held to the end: the new hosts block on it at the top of their loop until the table is
    // complete. Start still returns, because a host reports its id before it takes the mutex.
    ScopedLock lock(*g_Registry.mutex);
    auto* setUp = new ThreadHostEntry{""};
    setUp->host = new ThreadHostProxy(setUp, GetCurrentThreadId());
    setUp->threadId = setUp->host->Start(nullptr);
    auto* proxyTask = new ThreadProxy();
    BindTask(*proxyTask, setUp);
    setUp->task.store(proxyTask);
    Insert(setUp);
    RegisterCaller(setUp);
    setUp->host->m_State = ThreadHostBase::STATE_RUNNING;
    g_Registry.stateCondition->NotifyAll();

    for (std::uint16_t index = 0; index < count; ++index)
    {
        const ThreadHostDescriptor& row = descriptors[index];
        ERPC_ASSERT(row.name != nullptr, "ithreading_setup");
        const std::size_t length = std::strlen(row.name);
        if (length == 0 || length > MAX_HOST_NAME_LENGTH)
            return false;
        auto* entry = new ThreadHostEntry{row.name};
        auto* host = new Threading::ThreadHost(entry);
        entry->host = host;
        // The host reads its entry as soon as it runs, so the entry is complete before it starts.
        const std::uint32_t threadId = host->Start(&row);
        entry->threadId = threadId;
        Insert(entry);
    }
    return true;
}

bool DeleteThreadHosts()
{
    ERPC_ASSERT(g_Registry.mutex != nullptr, "ithreading_setup");
    bool result = false;
    {
        ScopedLock lock(*g_Registry.mutex);
        if (g_Registry.hosts != nullptr)
        {
            for (const auto& [threadId, entry] : *g_Registry.hosts)
            {
                ERPC_ASSERT(entry->host != nullptr, "ithreading_setup");
                const bool setUpThread = entry->host->IsProxy();
                // The set-up thread must have its proxy task and a host must have none. Otherwise
                // nothing is torn down and the call can be repeated once the tasks have ended.
                if (setUpThread != (entry->task.load() != nullptr))
                    return false;
            }
            ThreadHostEntry* setUp = nullptr;
            for (const auto& [threadId, entry] : *g_Registry.hosts)
            {
                if (entry->host->IsProxy())
                {
                    setUp = entry;
                    continue;
                }
                entry->host->m_State = ThreadHostBase::STATE_TERMINATE_REQUESTED;
                g_Registry.stateCondition->NotifyAll();
                // The host needs the mutex to reach the stopped state, so this wait has to give it
                // up meanwhile.
                while (entry->host->m_State != ThreadHostBase::STATE_STOPPED)
                    g_Registry.stateCondition->Wait();
                // Joins the thread. The host set its state and released the mutex before this
                // thread could go on, so joining under the lock cannot block on it.
                delete entry->host;
                delete entry;
            }
            if (setUp != nullptr)
            {
                Thread* proxyTask = setUp->task.exchange(nullptr);
                BindTask(*proxyTask, nullptr);
                delete proxyTask;
                // The proxy has no loop to stop it, so its state is set by hand to pass the
                // destructor's check.
                setUp->host->m_State = ThreadHostBase::STATE_STOPPED;
                delete setUp->host;
                delete setUp;
            }
            result = true;
        }
    }
    // Reached only after the lock's scope has closed, since the mutex itself is deleted below.
    SetHighTimerResolution(false);
    g_Present.store(false);
    delete g_Registry.stateCondition;
    g_Registry.stateCondition = nullptr;
    delete g_Registry.mutex;
    g_Registry.mutex = nullptr;
    delete g_Registry.hosts;
    g_Registry.hosts = nullptr;
    // Clears only the calling thread's own copy.
    t_Entry = nullptr;
    return result;
}

// Gives the host's name while a task is bound, the empty name on the set-up thread, and null on an
// idle host or an unknown thread.
const char* GetCallerThreadKey()
{
    ThreadHostEntry* entry = CallerEntry();
    if (entry == nullptr || entry->task.load() == nullptr)
        return nullptr;
    return entry->name;
}

} // namespace IThreading
