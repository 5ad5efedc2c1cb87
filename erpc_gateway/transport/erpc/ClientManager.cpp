/*
 * Runs a client call in three steps that share one RequestContext: CreateRequest supplies the
 * codec and sequence, PerformRequest exchanges the messages, and ReleaseRequest frees what was
 * made. The caller writes the parameters between the first two steps. Request and reply use the
 * same buffer, so the reply replaces the request and must be read before the release.
 */
#include "erpc_gateway/transport/erpc/ClientManager.h"

#include "erpc_gateway/transport/erpc/MessageBuffer.h"
#include "erpc_gateway/transport/erpc/MessageBufferFactory.h"
#include "erpc_gateway/transport/erpc/TransportArbitrator.h"
#include "erpc_gateway/transport/threading/AssertOccurred.h"
#include "erpc_gateway/transport/threading/IThreading.h"
#include "erpc_gateway/transport/trace/TD_ERPC_manipulator_t.h"
#include "erpc_gateway/transport/trace/TraceHook.h"

namespace erpc
{

// The pointers are only stored and the destructor frees none of them, so the arbitrator and the
// factories must outlive the manager.
ClientManager::ClientManager(std::uint16_t serviceNumber, TransportArbitrator* arbitrator,
                             MessageBufferFactory* bufferFactory, CodecFactory* codecFactory,
                             std::uint32_t interfaceHash, void* owner, std::uint32_t timeout,
                             std::uint8_t sendClass)
    : m_ServiceNumber(serviceNumber), m_Arbitrator(arbitrator), m_BufferFactory(bufferFactory),
      m_CodecFactory(codecFactory), m_InterfaceHash(interfaceHash), m_Owner(owner), m_Timeout(timeout),
      m_SendClass(sendClass)
{
}

void ClientManager::CreateRequest(RequestContext& request, bool oneWay, Codec* codec)
{
    const bool callersCodec = codec != nullptr;
    if (callersCodec)
        codec->Reset();
    else
    {
        auto* buffer = new MessageBuffer();
        codec = m_CodecFactory != nullptr ? m_CodecFactory->Create() : nullptr;
        // Without a codec nothing would own the new buffer, so it is deleted here. The request
        // still takes a sequence number and ends up with a null codec, which callers must check.
        if (codec == nullptr)
            delete buffer;
        else
        {
            if (m_BufferFactory != nullptr)
                m_BufferFactory->Create(buffer);
            if (auto* trace = TraceHook())
                trace->CltDisT_MESSAGE_START_OF_LIFE(buffer);
            codec->SetBuffer(buffer);
        }
    }
    {
        // The lock covers just the counter, so calls from several threads get different sequences;
        // VerifyReply relies on that to match a reply to its request.
        IThreading::ScopedLock lock(m_Mutex);
        request.sequence = m_Sequence++;
    }
    request.codec = codec;
    // Zero cannot be a real reply ID, since ReplyTransportId always sets bit 15.
    request.replyTransportId = 0;
    request.oneWay = oneWay;
    request.callersCodec = callersCodec;
}

void ClientManager::ReleaseRequest(RequestContext& request)
{
    // A caller's codec keeps its buffer and storage; only the reference to it is dropped.
    if (request.codec == nullptr || request.callersCodec)
    {
        request.codec = nullptr;
        return;
    }
    MessageBuffer* buffer = request.codec->GetBuffer();
    if (m_BufferFactory != nullptr && buffer != nullptr)
    {
        if (auto* trace = TraceHook())
            trace->AppT_MESSAGE_END_OF_LIFE(buffer);
        // The storage has to go first: DisposeBuffer deletes the object that holds the only
        // pointer to it here, and not the storage itself.
        buffer->Claim();
        m_BufferFactory->DisposeStorage(buffer->GetStorage());
        buffer->SetStorage(nullptr, 0);
    }
    request.codec->DisposeBuffer();
    m_CodecFactory->Dispose(request.codec);
    request.codec = nullptr;
}

erpc_status_t ClientManager::VerifyReply(RequestContext& request)
{
    // The cursor still stands where the request's writing ended, so it goes back to the start.
    // After a good header it stands at the first parameter, ready for the caller to read on.
    // Service and method are read but not compared.
    request.codec->Reset();
    std::uint32_t type = 0;
    std::uint32_t service = 0;
    std::uint32_t method = 0;
    std::uint32_t sequence = 0;
    const erpc_status_t status = request.codec->ReadHeader(type, service, method, sequence);
    if (status != ERPC_STATUS_SUCCESS)
        return status;
    return type == MESSAGE_TYPE_REPLY && sequence == request.sequence ? ERPC_STATUS_SUCCESS
                                                                      : ERPC_STATUS_UNEXPECTED_MESSAGE_TYPE;
}

erpc_status_t ArbitratedClientManager::PerformRequest(RequestContext& request)
{
    ERPC_ASSERT(m_Arbitrator != nullptr, "erpc_c/infra/arbitrated_client_manager");
    const std::int16_t clientId = m_Arbitrator->GetClientId();
    if (clientId < 0)
        return ERPC_STATUS_NO_CLIENT_ID;
    const auto client = static_cast<std::uint16_t>(clientId);
    // For client 2 and service 5 the request ID is 0x80028005 and the reply ID 0x00058002: the two
    // numbers swap places and only the request has the top bit.
    const std::uint32_t requestId = RequestTransportId(client, m_ServiceNumber);

    MessageBuffer* buffer = request.codec != nullptr ? request.codec->GetBuffer() : nullptr;
    ERPC_ASSERT(buffer != nullptr, "erpc_c/infra/arbitrated_client_manager");
    buffer->SetInterfaceHash(m_InterfaceHash);
    TD_ERPC_manipulator_t* trace = TraceHook();
    if (trace != nullptr)
    {
        // The header word is stored low byte first, so byte 1 is the method: service 3, method 7
        // and type 0 are stored as 00 07 03 01.
        const std::uint32_t method = buffer->GetUsed() > 4 ? buffer->GetStorage()[1] : 0;
        trace->CltT_CLIENT_CALL_ENTRY(request.oneWay, requestId, method, request.sequence);
    }

    erpc_status_t status = ERPC_STATUS_SUCCESS;
    if (request.oneWay)
        status = m_Arbitrator->Send(requestId, buffer, m_Timeout, m_SendClass);
    else
    {
        const std::uint32_t replyId = ReplyTransportId(client, m_ServiceNumber);
        // The receive is prepared before the send, so that a quick reply already finds the request
        // waiting for it.
        status = m_Arbitrator->PrepareClientReceive(request, replyId);
        if (status != ERPC_STATUS_SUCCESS)
            return status;
        const bool sendFailed =
            m_Arbitrator->Send(requestId, buffer, m_Timeout, m_SendClass) != ERPC_STATUS_SUCCESS;
        if (trace != nullptr)
            trace->CltT_WAIT_RESPONSE_START(m_Timeout, !sendFailed, replyId);
        // The wait is entered even when the send failed, and its status, not the one from Send,
        // becomes the result.
        status = m_Arbitrator->WaitForReply(replyId, m_Timeout, sendFailed);
        // Another thread may still be recorded as holder. Adopt overwrites that record, while
        // Claim would leave it alone because the buffer counts as held.
        if (status != ERPC_STATUS_SUCCESS)
            buffer->Adopt();
        if (trace != nullptr)
            trace->CltT_WAIT_RESPONSE_END(status, replyId);
        if (status == ERPC_STATUS_SUCCESS)
        {
            // An empty reply counts as a time-out. The hash is compared before the header is
            // parsed, so a message of another interface is turned down unread.
            if (buffer->GetUsed() == 0)
                status = ERPC_STATUS_TIMEOUT;
            else if (buffer->GetInterfaceHash() != m_InterfaceHash)
            {
                if (trace != nullptr)
                    trace->AppT_UNUSUAL_EVENT(TRACE_EVENT_INTERFACE_HASH_MISMATCH, m_InterfaceHash,
                                              buffer->GetInterfaceHash());
                status = ERPC_STATUS_INTERFACE_HASH_MISMATCH;
            }
            else
                status = VerifyReply(request);
        }
    }
    if (trace != nullptr)
        trace->CltT_CLIENT_CALL_EXIT(status, requestId);
    return status;
}

} // namespace erpc
