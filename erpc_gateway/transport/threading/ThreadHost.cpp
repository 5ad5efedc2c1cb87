/*
 * Creates a host's thread in two steps, so that the caller learns its id and sets its priority
 * before the thread enters the task loop. m_Started hands the id from the new thread to Start, and
 * m_Resume lets the thread go on.
 */
#include "erpc_gateway/transport/threading/ThreadHost.h"

#include "erpc_gateway/transport/threading/AssertOccurred.h"
#include "erpc_gateway/transport/threading/ThreadRegistry.h"

#include <pthread.h>

#include <string>
#include <system_error>

namespace Threading
{

ThreadHost::~ThreadHost()
{
    // A host whose Start was never called has no thread to join.
    if (m_Thread.joinable())
        m_Thread.join();
}

std::uint32_t ThreadHost::Start(const IThreading::ThreadHostDescriptor* row)
{
    ERPC_ASSERT(row != nullptr && row->name != nullptr, "ThreadHost");
    const std::string name = row->name;
    try
    {
        // The thread waits after reporting its id, as a thread created suspended would, until its
        // priority is set.
        m_Thread = std::thread(
            [this, name]
            {
                ::pthread_setname_np(::pthread_self(), name.c_str());
                m_ThreadId.store(IThreading::GetCurrentThreadId());
                // Posted after the id is stored, so Start reads a set id once its wait ends.
                m_Started.Post();
                m_Resume.Wait();
                IThreading::detail::ThreadHostLoop(GetEntry());
            });
    }
    catch (const std::system_error&)
    {
        _assert_occurred_("ThreadHost", __LINE__);
    }
    m_Started.Wait();
    const std::uint32_t threadId = m_ThreadId.load();
    ERPC_ASSERT(threadId != 0, "ThreadHost");
    IThreading::SetThreadPriority(threadId, row->priority);
    m_Resume.Post();
    return threadId;
}

} // namespace Threading
