#pragma once

// The client side of one device service revision: each call gets a request context with its
// sequence number, codec and message buffer; the arbitrated manager stamps the request with the
// interface hash, sends it through the arbitrator and waits for the reply.

#include "erpc_gateway/transport/erpc/Codec.h"
#include "erpc_gateway/transport/threading/Mutex.h"

#include <cstdint>

namespace erpc
{

class CodecFactory;
class MessageBufferFactory;
class TransportArbitrator;

struct RequestContext
{
    std::uint32_t sequence = 0;
    Codec* codec = nullptr;
    std::uint32_t replyTransportId = 0;
    bool oneWay = false;
    bool callersCodec = false;
};

class ClientManager
{
public:
    using ErrorHandler = void (*)(ClientManager* manager, erpc_status_t status);

    ClientManager(std::uint16_t serviceNumber, TransportArbitrator* arbitrator,
                  MessageBufferFactory* bufferFactory, CodecFactory* codecFactory,
                  std::uint32_t interfaceHash, void* owner, std::uint32_t timeout, std::uint8_t sendClass);
    virtual ~ClientManager() = default;
    ClientManager(const ClientManager&) = delete;
    ClientManager& operator=(const ClientManager&) = delete;

    // With a codec given it is reset and used; otherwise a buffer of the default size and a codec
    // are made for the call (the codec stays null when memory is short). Takes the next sequence.
    virtual void CreateRequest(RequestContext& request, bool oneWay, Codec* codec = nullptr);
    virtual erpc_status_t PerformRequest(RequestContext& request) = 0;
    // Frees what CreateRequest made.
    virtual void ReleaseRequest(RequestContext& request);
    // 0 for a reply (type 2) with the request's sequence, 7 for anything else, or the status of a
    // header that cannot be read.
    virtual erpc_status_t VerifyReply(RequestContext& request);

    std::uint16_t GetServiceNumber() const { return m_ServiceNumber; }
    std::uint32_t GetInterfaceHash() const { return m_InterfaceHash; }
    std::uint32_t GetTimeout() const { return m_Timeout; }
    void* GetOwner() const { return m_Owner; }
    ErrorHandler GetErrorHandler() const { return m_ErrorHandler; }
    void SetErrorHandler(ErrorHandler handler) { m_ErrorHandler = handler; }

protected:
    std::uint16_t m_ServiceNumber;
    TransportArbitrator* m_Arbitrator;
    MessageBufferFactory* m_BufferFactory;
    CodecFactory* m_CodecFactory;
    std::uint32_t m_InterfaceHash;
    void* m_Owner;
    std::uint32_t m_Timeout;
    std::uint8_t m_SendClass;
    ErrorHandler m_ErrorHandler = nullptr;
    IThreading::Mutex m_Mutex{false};
    std::uint32_t m_Sequence = 0;
};

class ArbitratedClientManager : public ClientManager
{
public:
    using ClientManager::ClientManager;

    // 0 with the reply in the request's buffer; 19 no client id, 11 closing, 13 no transport, 5 not
    // sent or not answered in time (or answered empty), 8 another interface hash, 7 not a reply to
    // this request.
    erpc_status_t PerformRequest(RequestContext& request) override;
};

// The transport IDs of a call of client c to service s.
inline std::uint32_t RequestTransportId(std::uint16_t clientId, std::uint16_t serviceNumber)
{
    return 0x80008000u | static_cast<std::uint32_t>(clientId) << 16 | (serviceNumber & 0x7FFFu);
}
inline std::uint32_t ReplyTransportId(std::uint16_t clientId, std::uint16_t serviceNumber)
{
    return static_cast<std::uint32_t>(serviceNumber & 0x7FFFu) << 16 | 0x8000u | (clientId & 0x7FFFu);
}

} // namespace erpc
