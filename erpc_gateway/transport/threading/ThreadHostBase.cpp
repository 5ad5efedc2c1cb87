/*
 * Checks what the host constructors need, an entry and a nonzero thread id, and that a host is
 * stopped when it is deleted.
 */
#include "erpc_gateway/transport/threading/ThreadHostBase.h"

#include "erpc_gateway/transport/threading/AssertOccurred.h"

namespace IThreading
{

ThreadHostBase::ThreadHostBase(ThreadHostEntry* entry) : m_Entry(entry)
{
    ERPC_ASSERT(entry != nullptr, "ThreadHostBase");
}

ThreadHostBase::~ThreadHostBase()
{
    // m_State begins as idle, so even the proxy must be set to stopped first.
    ERPC_ASSERT(m_State == STATE_STOPPED, "ThreadHostBase");
}

ThreadHostProxy::ThreadHostProxy(ThreadHostEntry* entry, std::uint32_t threadId)
    : ThreadHostBase(entry), m_ThreadId(threadId)
{
    ERPC_ASSERT(threadId != 0, "ThreadHostBase");
}

} // namespace IThreading
