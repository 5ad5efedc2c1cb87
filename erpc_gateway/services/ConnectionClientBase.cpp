/*
 * Finds out which service revisions a relay offers, binds each to its own client manager and runs
 * calls through them. A call first makes sure the connection stands, which walks the relay's
 * service entries if it does not, and then hands the revision's manager to the stub. The error
 * handlers feed failures back through shared state: a failed revision exchange clears the
 * connected flag and records its status, a failed discovery exchange forgets the variant. Services
 * have to be attached before discovery, since only attached ones are walked.
 */
#include "erpc_gateway/services/ConnectionClientBase.h"

#include "erpc_gateway/services/RevisionedService.h"
#include "erpc_gateway/services/ServiceRevision.h"
#include "erpc_gateway/services/ServiceStubs.h"
#include "erpc_gateway/transport/erpc/ClientManager.h"
#include "erpc_gateway/transport/erpc/TransportArbitrator.h"
#include "erpc_gateway/transport/threading/AssertOccurred.h"

#include <atomic>
#include <cstdio>
#include <set>

namespace
{

constexpr const char* CONNECTION_CLIENT_BASE_MODULE = "DeviceConnection";
std::atomic<int> g_CallTrace{0};

void Trace(const std::string& line)
{
    if (g_CallTrace.load() == 0)
        return;
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

// Leads from a manager back to the client that was passed as its owner on creation. The unbound
// manager has a null owner, so it must not be given a handler that comes through here.
ConnectionClientBase& OwnerOf(erpc::ClientManager* manager)
{
    ERPC_ASSERT(manager != nullptr, CONNECTION_CLIENT_BASE_MODULE);
    ERPC_ASSERT(manager->GetOwner() != nullptr, CONNECTION_CLIENT_BASE_MODULE);
    return *static_cast<ConnectionClientBase*>(manager->GetOwner());
}

} // namespace

// The unbound manager gets a private arbitrator, service number 0 and no owner, which keeps it off
// the relay's transport. It uses that arbitrator's pointer, so m_OwnArbitrator has to stay
// declared ahead of m_Unbound in the class.
ConnectionClientBase::ConnectionClientBase(erpc::TransportArbitrator* arbitrator,
                                           erpc::MessageBufferFactory* bufferFactory,
                                           erpc::CodecFactory* codecFactory,
                                           std::uint16_t discoveryServiceNumber, std::uint32_t timeoutMs)
    : m_Arbitrator(arbitrator), m_BufferFactory(bufferFactory), m_CodecFactory(codecFactory),
      m_OwnArbitrator(std::make_unique<erpc::TransportArbitrator>(nullptr)),
      m_Unbound(std::make_unique<erpc::ArbitratedClientManager>(0, m_OwnArbitrator.get(), bufferFactory,
                                                                codecFactory, 0, nullptr, 0, 0)),
      m_Timeout(timeoutMs)
{
    const auto discovery = [&](std::uint32_t hash)
    {
        auto manager =
            std::make_unique<erpc::ArbitratedClientManager>(discoveryServiceNumber, arbitrator, bufferFactory,
                                                            codecFactory, hash, this, timeoutMs, SEND_CLASS);
        manager->SetErrorHandler(&DiscoveryErrorHandler);
        return manager;
    };
    m_DiscoveryC = discovery(DISCOVERY_HASH_C);
    m_DiscoveryB = discovery(DISCOVERY_HASH_B);
    m_DiscoveryA = discovery(DISCOVERY_HASH_A);
}

ConnectionClientBase::~ConnectionClientBase()
{
    m_Services.clear();
}

int ConnectionClientBase::SetCallTrace(int level)
{
    return g_CallTrace.exchange(level);
}

// Stores a plain pointer without taking ownership, so the service must stay valid while the client
// uses it. A second service with the same number replaces the first in the table.
void ConnectionClientBase::Attach(RevisionedService& service)
{
    service.SetClient(this);
    for (const auto& [key, revision] : service.GetKeyTable())
        revision->InitSlot(*m_Unbound);
    m_Services[service.GetServiceNumber()] = &service;
}

erpc::ClientManager& ConnectionClientBase::GetUnboundManager() const
{
    return *m_Unbound;
}

erpc_status_t ConnectionClientBase::EnsureConnected()
{
    if (!m_Connected)
    {
        const erpc_status_t status = Discover();
        m_Connected = status == erpc::ERPC_STATUS_SUCCESS;
        if (!m_Connected)
            return status;
    }
    // Preset before each call: a stub that returns false without the error handler running leaves
    // 17 here, meaning the relay answered false. A failed exchange overwrites it with its own
    // status.
    m_LastError = erpc::ERPC_STATUS_SERVER_RETURNED_FALSE;
    return erpc::ERPC_STATUS_SUCCESS;
}

bool ConnectionClientBase::GetProtocolVersions(std::uint16_t& ownLowest, std::uint16_t& ownHighest,
                                               std::uint16_t& deviceLowest, std::uint16_t& deviceHighest)
{
    // A zero bound means no range was obtained in the last discovery. The own range is asked for
    // first, so its outputs may be filled in even when the result is false.
    if (!GetOwnVersionRange(ownLowest, ownHighest) || m_DeviceLowest == 0 || m_DeviceHighest == 0)
        return false;
    deviceLowest = m_DeviceLowest;
    deviceHighest = m_DeviceHighest;
    return true;
}

erpc::ClientManager* ConnectionClientBase::DiscoveryManager(char variant) const
{
    switch (variant)
    {
    case VARIANT_C:
        return m_DiscoveryC.get();
    case VARIANT_B:
        return m_DiscoveryB.get();
    default:
        return m_DiscoveryA.get();
    }
}

bool ConnectionClientBase::GetServiceEntry(std::uint16_t serviceNumber, std::int16_t index, dt_entry& entry)
{
    // A failed exchange makes the variant unknown again (the discovery error handler), so the
    // next variant is asked at once.
    for (const char variant : {VARIANT_C, VARIANT_B, VARIANT_A})
    {
        // Once a variant is known the others are skipped. If B is known and its exchange fails,
        // the handler resets the variant to 0 and the loop goes on to A; C has already been passed
        // and is not asked until the next lookup.
        if (m_Variant != 0 && m_Variant != variant)
            continue;
        dt_entry answer;
        if (ZucServices::Discovery_GetServiceEntry(*DiscoveryManager(variant), serviceNumber, index,
                                                   answer.deviceServiceId, answer.interfaceKey,
                                                   answer.nextIndex))
        {
            m_Variant = variant;
            entry = answer;
            return true;
        }
    }
    return false;
}

bool ConnectionClientBase::ProbeVariant(std::uint16_t serviceNumber, std::int16_t index)
{
    dt_entry ignored;
    return GetServiceEntry(serviceNumber, index, ignored);
}

// Runs the whole discovery, stopping at the first service that fails. A variant known from an
// earlier connection is kept, so reconnecting skips the probe.
erpc_status_t ConnectionClientBase::Discover()
{
    m_DeviceLowest = 0;
    m_DeviceHighest = 0;
    // The probe's answer is dropped; it serves to settle the variant, which has to be known before
    // deciding whether to ask for the version range.
    if (m_Variant == 0)
        ProbeVariant(1, 0);
    bool ok = true;
    if (m_Variant == VARIANT_C && !m_Services.empty())
    {
        // One range is kept for the whole relay, asked with the lowest attached service number
        // because the map is ordered by number.
        ok = ZucServices::Discovery_GetVersionRange(*m_DiscoveryC, m_Services.begin()->first, m_DeviceLowest,
                                                    m_DeviceHighest);
        if (!ok)
        {
            m_DeviceLowest = 0;
            m_DeviceHighest = 0;
        }
    }
    for (auto& [number, service] : m_Services)
    {
        if (!ok)
            break;
        ERPC_ASSERT(service != nullptr, CONNECTION_CLIENT_BASE_MODULE);
        ok = DiscoverService(*service);
    }
    return ok ? erpc::ERPC_STATUS_SUCCESS : erpc::ERPC_STATUS_CONNECTION_FAILURE;
}

// Follows the relay's chain of entries for one service, starting at index 0, and activates the
// revisions this client knows. A negative device service id or a negative next index ends the
// chain normally; a failed lookup, a refused timeout or a repeated index makes the result false.
bool ConnectionClientBase::DiscoverService(RevisionedService& service)
{
    service.ResetRevisions();
    bool ok = true;
    std::int16_t index = 0;
    // A relay that names an index again would keep the walk going for ever.
    std::set<std::int16_t> visited;
    for (;;)
    {
        dt_entry entry;
        if (!GetServiceEntry(service.GetServiceNumber(), index, entry))
        {
            ok = false;
            break;
        }
        if (entry.deviceServiceId < 0)
            break;
        ServiceRevision* revision = service.FindRevision(entry.interfaceKey);
        // Unknown keys are passed over, and the first entry for a key wins.
        if (revision != nullptr && service.GetActiveTable().count(entry.interfaceKey) == 0)
        {
            bool active = false;
            // The search compares revisions as well as keys, so a revision found under two keys is
            // activated once and keeps its first device service id.
            for (const auto& [key, activeRevision] : service.GetActiveTable())
                active = active || activeRevision == revision;
            if (!active)
            {
                service.GetActiveTable()[entry.interfaceKey] = revision;
                revision->SetDeviceServiceId(entry.deviceServiceId);
                if ((m_Variant == VARIANT_B || m_Variant == VARIANT_C) &&
                    !ZucServices::Discovery_SetServiceTimeout(*DiscoveryManager(m_Variant),
                                                              entry.deviceServiceId, revision->GetTimeout()))
                {
                    ok = false;
                    break;
                }
            }
        }
        visited.insert(index);
        index = entry.nextIndex;
        if (index < 0)
            break;
        // With the chain 0, 2, 0 the visited set holds 0 and 2 when 0 is named again, and the walk
        // fails instead of looping.
        if (visited.count(index) != 0)
        {
            ok = false;
            break;
        }
    }
    // Also reached after a failure, with the revisions collected so far. They stay unavailable to
    // calls, because the failed discovery leaves the connected flag false.
    BindActiveRevisions(service);
    return ok;
}

void ConnectionClientBase::BindActiveRevisions(RevisionedService& service)
{
    for (const auto& [key, revision] : service.GetActiveTable())
    {
        // Each revision gets its own manager, addressed by the device service id from discovery
        // and carrying the interface key and the revision's timeout. Ownership passes to the
        // revision in Bind.
        auto manager = std::make_unique<erpc::ArbitratedClientManager>(
            static_cast<std::uint16_t>(revision->GetDeviceServiceId()), m_Arbitrator, m_BufferFactory,
            m_CodecFactory, key, this, revision->GetTimeout(), SEND_CLASS);
        manager->SetErrorHandler(&RevisionErrorHandler);
        revision->Bind(std::move(manager));
    }
}

bool ConnectionClientBase::IsAvailable(const ServiceRevision& revision) const
{
    return m_Connected && revision.IsBound(*m_Unbound);
}

erpc_status_t ConnectionClientBase::PrepareCall(const ServiceRevision& revision)
{
    const erpc_status_t status = EnsureConnected();
    if (status != erpc::ERPC_STATUS_SUCCESS)
        return status;
    if (!m_Connected || !revision.IsBound(*m_Unbound))
        return erpc::ERPC_STATUS_UNSUPPORTED_SERVICE;
    return erpc::ERPC_STATUS_SUCCESS;
}

// Joins connection check, availability and stub into one status. Stubs report only true or false,
// so the reason for a false is taken from the last error, which PrepareCall has just preset.
erpc_status_t ConnectionClientBase::Call(RevisionedService& service, const char* operation,
                                         AvailabilityRule rule, const Stub& stub, const std::string& details)
{
    const std::string serviceName = service.GetName() + "::" + operation;
    Trace("BEGIN FUNCTION: " + serviceName + (details.empty() ? "" : " " + details) + "\n");
    const erpc_status_t connected =
        service.IsAlive() ? EnsureConnected() : erpc::ERPC_STATUS_UNSUPPORTED_SERVICE;
    // Fetched after the connection check, since discovery may have changed which revisions are
    // active.
    ServiceRevision& revision = service.GetRevision();
    erpc_status_t status = erpc::ERPC_STATUS_UNSUPPORTED_SERVICE;
    if (!IsAvailable(revision))
    {
        // With the relay unreachable, the check gives 10: rule "first" returns that 10, while
        // "second" keeps the 18 set above.
        if (rule == AvailabilityRule::first && connected != erpc::ERPC_STATUS_SUCCESS)
            status = connected;
    }
    else
    {
        const std::string revisionName = revision.GetName() + "::" + operation;
        Trace("BEGIN FUNCTION: " + revisionName + "\n");
        status = PrepareCall(revision);
        if (status == erpc::ERPC_STATUS_SUCCESS && !stub(revision.GetManager()))
            status = m_LastError;
        Trace("END FUNCTION:   " + revisionName + " returns " + std::to_string(status) + "\n");
    }
    Trace("END FUNCTION:   " + serviceName + " returns " + std::to_string(status) + "\n");
    return status;
}

// Runs inside the stub, before Call reads the last error. The loss is printed only while the
// connection still counted as standing, so further failures do not repeat the message.
void ConnectionClientBase::RevisionErrorHandler(erpc::ClientManager* manager, erpc_status_t status)
{
    ConnectionClientBase& client = OwnerOf(manager);
    client.m_LastError = status;
    if (client.m_Connected)
    {
        std::fputs("Connection-loss detected - target seems to have been disconnected!\n", stdout);
        std::fflush(stdout);
    }
    client.m_Connected = false;
}

void ConnectionClientBase::DiscoveryErrorHandler(erpc::ClientManager* manager, erpc_status_t)
{
    OwnerOf(manager).m_Variant = 0;
}
