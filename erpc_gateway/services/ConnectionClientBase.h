#pragma once

// The connection to one relay as the service client sees it: which device services the relay
// offers in which revision and under which device service id (the discovery, in the variants 'C',
// 'B' and 'A'), the managers those revisions are bound to, and whether the connection stands. Any
// failed exchange of a revision marks the connection lost, so the next call discovers the relay
// again. Everything runs on one thread at a time (the gateway's listening thread), without a lock.

#include "erpc_gateway/transport/erpc/ErpcStatus.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace erpc
{
class ClientManager;
class ArbitratedClientManager;
class CodecFactory;
class MessageBufferFactory;
class TransportArbitrator;
} // namespace erpc

class RevisionedService;
class ServiceRevision;

class ConnectionClientBase
{
public:
    // The variants of the discovery service and their interface hashes.
    static constexpr char VARIANT_C = 'C';
    static constexpr char VARIANT_B = 'B';
    static constexpr char VARIANT_A = 'A';
    static constexpr std::uint32_t DISCOVERY_HASH_C = 56010;
    static constexpr std::uint32_t DISCOVERY_HASH_B = 60773;
    static constexpr std::uint32_t DISCOVERY_HASH_A = 48173;
    static constexpr std::uint8_t SEND_CLASS = 3;

    ConnectionClientBase(erpc::TransportArbitrator* arbitrator, erpc::MessageBufferFactory* bufferFactory,
                         erpc::CodecFactory* codecFactory, std::uint16_t discoveryServiceNumber,
                         std::uint32_t timeoutMs);
    virtual ~ConnectionClientBase();
    ConnectionClientBase(const ConnectionClientBase&) = delete;
    ConnectionClientBase& operator=(const ConnectionClientBase&) = delete;

    // The protocol versions this client speaks.
    virtual bool GetOwnVersionRange(std::uint16_t& lowest, std::uint16_t& highest) = 0;

    // 0 when connected (discovering the relay first when not), else 10.
    erpc_status_t EnsureConnected();
    // Own and device version ranges; false when the relay announced none (only variant 'C' does).
    bool GetProtocolVersions(std::uint16_t& ownLowest, std::uint16_t& ownHighest, std::uint16_t& deviceLowest,
                             std::uint16_t& deviceHighest);

    bool IsConnected() const { return m_Connected; }
    char GetDiscoveryVariant() const { return m_Variant; }
    erpc_status_t GetLastError() const { return m_LastError; }
    erpc::ClientManager& GetUnboundManager() const;

    // Any non-zero level writes the BEGIN and END lines of every call on standard output; the
    // previous level.
    static int SetCallTrace(int level);

protected:
    // How a call operation treats a revision the relay does not offer: "first" gives the
    // connection check's status when it failed, "second" always 18.
    enum class AvailabilityRule
    {
        first,
        second,
    };

    // Enters the service in the service table and gives its revision the unbound manager.
    void Attach(RevisionedService& service);

    // Runs one call operation of a service: the trace lines, the connection check, the revision's
    // availability, then the stub with the revision's manager. The status: 0, 17 when the relay
    // answered false, 18 for a revision it does not offer, or that of the failed exchange.
    using Stub = std::function<bool(erpc::ClientManager& manager)>;
    erpc_status_t Call(RevisionedService& service, const char* operation, AvailabilityRule rule,
                       const Stub& stub, const std::string& details = {});

private:
    struct dt_entry
    {
        std::int16_t deviceServiceId = -1;
        std::uint32_t interfaceKey = 0;
        std::int16_t nextIndex = -1;
    };

    erpc_status_t Discover();
    bool ProbeVariant(std::uint16_t serviceNumber, std::int16_t index);
    // Asks for one service entry in the variants still possible; false when none answered.
    bool GetServiceEntry(std::uint16_t serviceNumber, std::int16_t index, dt_entry& entry);
    bool DiscoverService(RevisionedService& service);
    void BindActiveRevisions(RevisionedService& service);
    erpc::ClientManager* DiscoveryManager(char variant) const;
    bool IsAvailable(const ServiceRevision& revision) const;
    erpc_status_t PrepareCall(const ServiceRevision& revision);

    static void RevisionErrorHandler(erpc::ClientManager* manager, erpc_status_t status);
    static void DiscoveryErrorHandler(erpc::ClientManager* manager, erpc_status_t status);

    erpc::TransportArbitrator* m_Arbitrator;
    erpc::MessageBufferFactory* m_BufferFactory;
    erpc::CodecFactory* m_CodecFactory;
    std::map<std::uint16_t, RevisionedService*> m_Services;
    std::unique_ptr<erpc::TransportArbitrator> m_OwnArbitrator;
    std::unique_ptr<erpc::ArbitratedClientManager> m_Unbound;
    bool m_Connected = false;
    char m_Variant = 0;
    erpc_status_t m_LastError = 0;
    std::uint16_t m_DeviceLowest = 0;
    std::uint16_t m_DeviceHighest = 0;
    std::uint32_t m_Timeout;
    std::unique_ptr<erpc::ArbitratedClientManager> m_DiscoveryC;
    std::unique_ptr<erpc::ArbitratedClientManager> m_DiscoveryB;
    std::unique_ptr<erpc::ArbitratedClientManager> m_DiscoveryA;
};
