#pragma once

// The one revision of a device service that the service client speaks: its interface keys, the
// time-out of its calls, the device service id under which the relay offers it, and its slot, the
// client manager its calls go through. The slot holds the client's unbound manager until
// discovery binds the revision, and the bound manager (owned here) while it is bound.

#include <cstdint>
#include <forward_list>
#include <memory>
#include <string>

namespace erpc
{
class ClientManager;
class ArbitratedClientManager;
} // namespace erpc

class RevisionedService;

class ServiceRevision
{
public:
    ServiceRevision(std::string name, std::uint32_t firstKey, std::uint32_t timeoutMs);
    virtual ~ServiceRevision();
    ServiceRevision(const ServiceRevision&) = delete;
    ServiceRevision& operator=(const ServiceRevision&) = delete;

    // Full names in the call trace, "ServiceRevision_Value_RevB".
    const std::string& GetName() const { return m_Name; }
    // The most recently added key first; a key is added once only.
    void AddKey(std::uint32_t key);
    const std::forward_list<std::uint32_t>& GetKeys() const { return m_Keys; }
    std::uint32_t GetTimeout() const { return m_Timeout; }

    RevisionedService* GetOwner() const { return m_Owner; }
    void SetOwner(RevisionedService* owner) { m_Owner = owner; }
    std::int16_t GetDeviceServiceId() const { return m_DeviceServiceId; }
    void SetDeviceServiceId(std::int16_t id) { m_DeviceServiceId = id; }

    // The slot: empty before the client attaches the revision.
    erpc::ClientManager& GetManager() const;
    bool IsBound(const erpc::ClientManager& unbound) const;
    // An empty slot takes the unbound manager; one that holds it stays.
    void InitSlot(erpc::ClientManager& unbound);
    // A bound manager is deleted and the unbound one put back.
    void ResetSlot(erpc::ClientManager& unbound);
    void Bind(std::unique_ptr<erpc::ArbitratedClientManager> manager);

private:
    std::string m_Name;
    RevisionedService* m_Owner = nullptr;
    std::int16_t m_DeviceServiceId = 0;
    std::forward_list<std::uint32_t> m_Keys;
    std::uint32_t m_Timeout;
    erpc::ClientManager* m_Slot = nullptr;
    std::unique_ptr<erpc::ArbitratedClientManager> m_Bound;
};
