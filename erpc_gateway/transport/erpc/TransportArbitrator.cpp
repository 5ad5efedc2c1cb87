/*
 * Matches replies arriving through the transport with the client threads that wait for them. A
 * call runs through PrepareClientReceive, Send and WaitForReply in that order, because the entry
 * in m_Pending must exist before a reply can come. The receive side asks GetReplyBuffer for the
 * waiting buffer, fills it and calls Deliver, which wakes the client. m_PendingLock guards the
 * entries, m_ClientIdLock the client ids. Stop turns new calls away and waits for m_Pending to
 * empty before it joins the transport.
 */
#include "erpc_gateway/transport/erpc/TransportArbitrator.h"

#include "erpc_gateway/transport/erpc/MessageBuffer.h"
#include "erpc_gateway/transport/threading/IThreading.h"
#include "erpc_gateway/transport/trace/TD_ERPC_manipulator_t.h"
#include "erpc_gateway/transport/trace/TraceHook.h"

namespace erpc
{

TransportArbitrator::TransportArbitrator(std::unique_ptr<Transport> transport)
    : m_Transport(std::move(transport))
{
    if (m_Transport != nullptr)
        m_Transport->SetArbitrator(this);
}

TransportArbitrator::~TransportArbitrator()
{
    m_ClientIds.clear();
    m_Transport.reset();
}

bool TransportArbitrator::SetClientIdRange(std::uint16_t first, std::uint16_t last)
{
    IThreading::ScopedLock lock(m_ClientIdLock);
    // 0xFFFF in m_NextClientId means that no range is set, so a second successful call is
    // impossible. The limit of 1024 keeps real ids clear of that mark, even after the last one has
    // been given out.
    if (last < first || first >= 1024 || last >= 1024 || m_NextClientId != 0xFFFF)
        return false;
    m_NextClientId = first;
    m_FirstClientId = first;
    m_LastClientId = last;
    return true;
}

bool TransportArbitrator::Start()
{
    {
        IThreading::ScopedLock lock(m_ClientIdLock);
        if (m_NextClientId == 0xFFFF)
            return false;
    }
    const bool started = m_Transport != nullptr && m_Transport->Start() == ERPC_STATUS_SUCCESS;
    m_Started.store(true);
    return started;
}

std::int16_t TransportArbitrator::GetClientId()
{
    IThreading::ScopedLock lock(m_ClientIdLock);
    if (m_NextClientId == 0xFFFF)
        return -1;
    const std::uint32_t caller = IThreading::GetCurrentThreadId();
    const auto found = m_ClientIds.find(caller);
    if (found != m_ClientIds.end())
    {
        if (auto* trace = TraceHook())
            trace->CltT_CLIENT_ID_USED(found->second);
        return static_cast<std::int16_t>(found->second);
    }
    // With a range of 5 to 7, three threads get 5, 6 and 7 and a fourth gets -1; ids are not
    // returned when a thread ends.
    if (m_NextClientId > m_LastClientId)
        return -1;
    const std::uint16_t id = m_NextClientId++;
    m_ClientIds[caller] = id;
    if (auto* trace = TraceHook())
    {
        trace->CltT_CLIENT_ID_ASSIGNED(id);
        trace->CltT_CLIENT_ID_USED(id);
    }
    return static_cast<std::int16_t>(id);
}

erpc_status_t TransportArbitrator::PrepareClientReceive(RequestContext& request,
                                                        std::uint32_t replyTransportId)
{
    if (m_Transport == nullptr)
        return ERPC_STATUS_INIT_FAILED;
    if (m_Closing.load())
        return ERPC_STATUS_CONNECTION_CLOSED;
    auto info = std::make_unique<PendingClientInfo>();
    info->threadId = IThreading::GetCurrentThreadId();
    info->buffer = request.codec != nullptr ? request.codec->GetBuffer() : nullptr;
    // The entry borrows the request and its buffer, so both must outlive it; GetReplyBuffer later
    // reads the sequence through this pointer.
    info->request = &request;
    IThreading::ScopedLock lock(m_PendingLock);
    request.replyTransportId = replyTransportId;
    // An entry already held for this ID would be destroyed here along with its semaphore, so an ID
    // must not be reused while a client waits on it.
    m_Pending[replyTransportId] = std::move(info);
    return ERPC_STATUS_SUCCESS;
}

erpc_status_t TransportArbitrator::Send(std::uint32_t transportId, MessageBuffer* buffer,
                                        std::uint32_t timeout, std::uint8_t sendClass)
{
    if (m_Transport == nullptr)
        return ERPC_STATUS_INIT_FAILED;
    return m_Transport->Send(transportId, buffer, timeout, sendClass);
}

erpc_status_t TransportArbitrator::WaitForReply(std::uint32_t replyTransportId, std::uint32_t timeout,
                                                bool sendFailed)
{
    if (m_Transport == nullptr)
        return ERPC_STATUS_INIT_FAILED;
    PendingClientInfo* info = nullptr;
    {
        IThreading::ScopedLock lock(m_PendingLock);
        const auto found = m_Pending.find(replyTransportId);
        if (found != m_Pending.end())
            info = found->second.get();
    }
    // Waits without the lock so that Deliver can get in; a reply delivered before this point is
    // kept by the semaphore's count. A failed send skips the wait.
    const bool answered = !sendFailed && info != nullptr && info->semaphore.TryWait(timeout);
    {
        IThreading::ScopedLock lock(m_PendingLock);
        // Erased on success and failure alike, so a late Deliver finds nothing and Stop can
        // finish.
        m_Pending.erase(replyTransportId);
    }
    if (!answered)
    {
        // Outside the pending lock: the distributor takes its own lock first, then this one.
        m_Transport->DetachCombiner(replyTransportId);
        return ERPC_STATUS_TIMEOUT;
    }
    return ERPC_STATUS_SUCCESS;
}

MessageBuffer* TransportArbitrator::GetReplyBuffer(std::uint32_t transportId, std::uint32_t sequence)
{
    IThreading::ScopedLock lock(m_PendingLock);
    const auto found = m_Pending.find(transportId);
    if (found == m_Pending.end())
        return nullptr;
    PendingClientInfo& info = *found->second;
    // A late reply to an earlier call on the same transport ID carries another sequence and is
    // refused.
    if (info.delivered || info.buffer == nullptr || info.request == nullptr ||
        info.request->sequence != sequence)
        return nullptr;
    info.buffer->Claim();
    info.buffer->SetUsed(0);
    return info.buffer;
}

void TransportArbitrator::Deliver(std::uint32_t transportId, MessageBuffer* buffer)
{
    if ((transportId & 0x80000000) != 0 || buffer == nullptr)
        return;
    IThreading::ScopedLock lock(m_PendingLock);
    const auto found = m_Pending.find(transportId);
    if (found == m_Pending.end())
        return;
    PendingClientInfo& info = *found->second;
    if (info.delivered || info.buffer != buffer)
        return;
    buffer->Claim();
    // The hand-over must be complete before Post, since the client may wake at once. Its erase in
    // WaitForReply needs the lock held here, so the entry lives until this method is done.
    buffer->PassTo(info.threadId);
    info.delivered = true;
    info.semaphore.Post();
}

MessageBuffer* TransportArbitrator::GetServiceBuffer(std::uint32_t)
{
    return nullptr;
}

bool TransportArbitrator::Stop()
{
    m_Closing.store(true);
    if (m_Transport != nullptr)
        m_Transport->RequestStop();
    for (;;)
    {
        {
            IThreading::ScopedLock lock(m_PendingLock);
            if (m_Pending.empty())
                break;
        }
        // The lock is released before sleeping, so that WaitForReply can erase its entry and let
        // the loop end.
        IThreading::Sleep(STOP_POLL_MS);
    }
    const bool joined = m_Transport == nullptr || m_Transport->StopAndJoin();
    if (joined)
        m_Started.store(false);
    return joined;
}

} // namespace erpc
