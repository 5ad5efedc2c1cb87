#pragma once

// One device service of the service client (Connection, Value, ...): the revision it speaks, the
// table of interface keys that name that revision, and the revisions the last discovery found on
// the relay (the active table).

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class ConnectionClientBase;
class ServiceRevision;

class RevisionedService
{
public:
    // Registers the revision under each of its keys.
    RevisionedService(std::string name, std::uint16_t serviceNumber,
                      std::unique_ptr<ServiceRevision> revision);
    // The revision's slot back to unbound, then the revision deleted.
    ~RevisionedService();
    RevisionedService(const RevisionedService&) = delete;
    RevisionedService& operator=(const RevisionedService&) = delete;

    // Full names in the call trace, "RevisionedService_Value".
    const std::string& GetName() const { return m_Name; }
    std::uint16_t GetServiceNumber() const { return m_ServiceNumber; }
    ServiceRevision& GetRevision() const { return *m_Revision; }
    bool IsAlive() const { return m_Alive; }

    ConnectionClientBase& GetClient() const;
    void SetClient(ConnectionClientBase* client) { m_Client = client; }

    // The revision a key names, or null for a key this client does not speak.
    ServiceRevision* FindRevision(std::uint32_t key) const;
    const std::map<std::uint32_t, ServiceRevision*>& GetKeyTable() const { return m_KeyTable; }
    std::map<std::uint32_t, ServiceRevision*>& GetActiveTable() { return m_ActiveTable; }
    // Every active revision's slot back to unbound; the active table emptied.
    void ResetRevisions();

private:
    std::string m_Name;
    std::map<std::uint32_t, ServiceRevision*> m_KeyTable;
    std::map<std::uint32_t, ServiceRevision*> m_ActiveTable;
    std::uint16_t m_ServiceNumber;
    ConnectionClientBase* m_Client = nullptr;
    bool m_Alive = true;
    std::unique_ptr<ServiceRevision> m_Revision;
};
