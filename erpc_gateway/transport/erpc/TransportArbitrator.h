#pragma once

// Sits on the transport for every client thread of a connection: gives each calling thread a
// client id, keeps the clients waiting for replies, and hands each complete reply (matched by
// transport ID and sequence, never by arrival order) to its waiting client.

#include "erpc_gateway/transport/erpc/ClientManager.h"
#include "erpc_gateway/transport/erpc/Transport.h"
#include "erpc_gateway/transport/threading/CountingSemaphore.h"
#include "erpc_gateway/transport/threading/Mutex.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

namespace erpc
{

// One two-way request waiting for its reply.
struct PendingClientInfo
{
    IThreading::CountingSemaphore semaphore{0};
    std::uint32_t threadId = 0;
    MessageBuffer* buffer = nullptr;
    RequestContext* request = nullptr;
    // The reply has been handed to the client; the buffer is the client's alone from then on.
    bool delivered = false;
};

class TransportArbitrator
{
public:
    static constexpr std::uint32_t STOP_POLL_MS = 50;

    // Takes over the transport (which may be null) and becomes its arbitrator.
    explicit TransportArbitrator(std::unique_ptr<Transport> transport);
    virtual ~TransportArbitrator();
    TransportArbitrator(const TransportArbitrator&) = delete;
    TransportArbitrator& operator=(const TransportArbitrator&) = delete;

    // Once only; first <= last < 1024.
    bool SetClientIdRange(std::uint16_t first, std::uint16_t last);
    // Starts the transport; false without a client-id range or when the transport did not start.
    bool Start();
    bool IsStarted() const { return m_Started.load(); }
    // The calling thread's client id (kept for the arbitrator's life), or -1 when none is left.
    std::int16_t GetClientId();

    erpc_status_t PrepareClientReceive(RequestContext& request, std::uint32_t replyTransportId);
    erpc_status_t Send(std::uint32_t transportId, MessageBuffer* buffer, std::uint32_t timeout,
                       std::uint8_t sendClass);
    erpc_status_t WaitForReply(std::uint32_t replyTransportId, std::uint32_t timeout, bool sendFailed);

    // For the transport's receive side: the buffer of the request waiting for this reply with this
    // sequence, emptied, or null. A buffer is handed out once per request.
    MessageBuffer* GetReplyBuffer(std::uint32_t transportId, std::uint32_t sequence);
    // A complete (or empty) reply: wakes its waiting client, if it still waits.
    void Deliver(std::uint32_t transportId, MessageBuffer* buffer);
    // Requests from the peer find no local service here.
    MessageBuffer* GetServiceBuffer(std::uint32_t transportId);

    // Refuses new calls, waits until no call is pending (each ends by its reply or its time-out),
    // then stops and joins the transport's threads; the join result.
    bool Stop();

    Transport* GetTransport() const { return m_Transport.get(); }

private:
    std::unique_ptr<Transport> m_Transport;
    IThreading::Mutex m_ClientIdLock{false};
    std::map<std::uint32_t, std::uint16_t> m_ClientIds;
    std::uint16_t m_NextClientId = 0xFFFF;
    std::uint16_t m_FirstClientId = 0xFFFF;
    std::uint16_t m_LastClientId = 0xFFFF;
    IThreading::Mutex m_PendingLock{false};
    std::map<std::uint32_t, std::unique_ptr<PendingClientInfo>> m_Pending;
    std::atomic<bool> m_Started{false};
    std::atomic<bool> m_Closing{false};
};

} // namespace erpc
