/*
 * Keeps the tables through which an interface key leads to a service's revision and returns
 * revisions to the unbound manager. The constructor fills the key table, the active table is
 * filled from outside through its accessor, and ResetRevisions empties it. Both tables hold plain
 * pointers to the one revision that the service owns.
 */
#include "erpc_gateway/services/RevisionedService.h"

#include "erpc_gateway/services/ConnectionClientBase.h"
#include "erpc_gateway/services/ServiceRevision.h"
#include "erpc_gateway/transport/threading/AssertOccurred.h"

namespace
{
constexpr const char* REVISIONED_SERVICE_MODULE = "RevisionedService";
}

RevisionedService::RevisionedService(std::string name, std::uint16_t serviceNumber,
                                     std::unique_ptr<ServiceRevision> revision)
    : m_Name(std::move(name)), m_ServiceNumber(serviceNumber), m_Revision(std::move(revision))
{
    ERPC_ASSERT(m_Revision != nullptr && !m_Revision->GetKeys().empty(), REVISIONED_SERVICE_MODULE);
    // A revision with two keys gets two entries that point to the same object, so either key finds
    // it.
    for (const std::uint32_t key : m_Revision->GetKeys())
        m_KeyTable[key] = m_Revision.get();
    m_Revision->SetOwner(this);
}

RevisionedService::~RevisionedService()
{
    // A service that was never given a client has no unbound manager to put back.
    if (m_Client != nullptr)
        m_Revision->ResetSlot(m_Client->GetUnboundManager());
    m_ActiveTable.clear();
    m_Alive = false;
}

ConnectionClientBase& RevisionedService::GetClient() const
{
    ERPC_ASSERT(m_Client != nullptr, REVISIONED_SERVICE_MODULE);
    return *m_Client;
}

ServiceRevision* RevisionedService::FindRevision(std::uint32_t key) const
{
    const auto found = m_KeyTable.find(key);
    return found != m_KeyTable.end() ? found->second : nullptr;
}

void RevisionedService::ResetRevisions()
{
    ConnectionClientBase& client = GetClient();
    // A revision can be active under both of its keys. The first entry resets it, and the second
    // then finds it unbound and skips it.
    for (const auto& [key, revision] : m_ActiveTable)
        if (revision->IsBound(client.GetUnboundManager()))
            revision->ResetSlot(client.GetUnboundManager());
    m_ActiveTable.clear();
}
