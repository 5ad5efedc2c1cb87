/*
 * Holds the keys of a revision and switches its slot between the shared unbound manager and a
 * bound one. InitSlot has to come first, since the other slot methods assert on an empty slot;
 * Bind and ResetSlot can then alternate.
 */
#include "erpc_gateway/services/ServiceRevision.h"

#include "erpc_gateway/transport/erpc/ClientManager.h"
#include "erpc_gateway/transport/threading/AssertOccurred.h"

#include <algorithm>

namespace
{
constexpr const char* SERVICE_REVISION_MODULE = "ServiceRevision";
}

ServiceRevision::ServiceRevision(std::string name, std::uint32_t firstKey, std::uint32_t timeoutMs)
    : m_Name(std::move(name)), m_Timeout(timeoutMs)
{
    m_Keys.push_front(firstKey);
}

ServiceRevision::~ServiceRevision() = default;

void ServiceRevision::AddKey(std::uint32_t key)
{
    ERPC_ASSERT(std::find(m_Keys.begin(), m_Keys.end(), key) == m_Keys.end(), SERVICE_REVISION_MODULE);
    m_Keys.push_front(key);
}

erpc::ClientManager& ServiceRevision::GetManager() const
{
    ERPC_ASSERT(m_Slot != nullptr, SERVICE_REVISION_MODULE);
    return *m_Slot;
}

bool ServiceRevision::IsBound(const erpc::ClientManager& unbound) const
{
    ERPC_ASSERT(m_Slot != nullptr, SERVICE_REVISION_MODULE);
    return m_Slot != &unbound;
}

void ServiceRevision::InitSlot(erpc::ClientManager& unbound)
{
    // A bound revision is refused, because overwriting its slot would leave the owned manager in
    // place but unused.
    ERPC_ASSERT(m_Slot == nullptr || m_Slot == &unbound, SERVICE_REVISION_MODULE);
    m_Slot = &unbound;
}

void ServiceRevision::ResetSlot(erpc::ClientManager& unbound)
{
    ERPC_ASSERT(m_Slot != nullptr, SERVICE_REVISION_MODULE);
    // The slot is a plain pointer, so deleting the bound manager must go with pointing the slot
    // elsewhere.
    m_Bound.reset();
    m_Slot = &unbound;
}

void ServiceRevision::Bind(std::unique_ptr<erpc::ArbitratedClientManager> manager)
{
    ERPC_ASSERT(m_Slot != nullptr && manager != nullptr, SERVICE_REVISION_MODULE);
    m_Bound = std::move(manager);
    // Taken from m_Bound because the argument is null after the move. An earlier bound manager was
    // deleted by that move.
    m_Slot = m_Bound.get();
}
