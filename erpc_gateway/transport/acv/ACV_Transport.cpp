/*
 * Builds the selector and the distributor around the two halves of a link, opens both halves, and
 * then only passes calls on. Sending goes through the selector, while received messages leave
 * through the distributor, which holds a pointer back to this transport. Construction has to
 * finish before Start, because it sets the fragment sizes both sides work with.
 */
#include "erpc_gateway/transport/acv/ACV_Transport.h"

#include "erpc_gateway/transport/threading/AssertOccurred.h"

namespace
{
constexpr const char* ACV_TRANSPORT_MODULE = "QV_transports/ACV/ACV_Transport";
}

ACV_Transport::ACV_Transport(std::unique_ptr<AsyncFragmentTransmitterIf> transmitter,
                             std::unique_ptr<AsyncFragmentReceiverIf> receiver,
                             const char* selectorThreadName, const char* distributorThreadName,
                             std::uint16_t queuePlaces, std::uint32_t progressTimeoutMs,
                             std::uint32_t selectorTimeoutMs, std::uint32_t receiveTimeoutMs)
    : m_SelectorThreadName(selectorThreadName), m_DistributorThreadName(distributorThreadName)
{
    ERPC_ASSERT(transmitter != nullptr && receiver != nullptr, ACV_TRANSPORT_MODULE);
    // The plain pointers are taken first because the moves below empty the unique_ptrs, yet Open
    // needs the finished owner as its argument.
    AsyncFragmentTransmitterIf* transmitterLink = transmitter.get();
    AsyncFragmentReceiverIf* receiverLink = receiver.get();
    m_Selector = std::make_unique<FragmentSelector>(std::move(transmitter), queuePlaces, selectorTimeoutMs);
    m_Distributor =
        std::make_unique<FragmentDistributor>(this, std::move(receiver), progressTimeoutMs, receiveTimeoutMs);
    std::uint16_t size = 0;
    const bool receiverOpen = receiverLink->Open(m_Distributor.get(), size);
    ERPC_ASSERT(receiverOpen && size != 0, ACV_TRANSPORT_MODULE);
    m_Distributor->SetLargestFragmentSize(size);
    // Cleared so that the receiver's size cannot pass for one the transmitter failed to give.
    size = 0;
    const bool transmitterOpen = transmitterLink->Open(m_Selector.get(), size);
    ERPC_ASSERT(transmitterOpen && size != 0, ACV_TRANSPORT_MODULE);
    m_Selector->SetLargestFragmentSize(size);
}

ACV_Transport::~ACV_Transport()
{
    if (m_Selector->IsBound() || m_Distributor->IsBound())
    {
        // Both tasks are told to stop before either is joined, so they wind down together.
        RequestStop();
        StopAndJoin();
    }
}

erpc_status_t ACV_Transport::Send(std::uint32_t transportId, MessageBuffer* buffer, std::uint32_t timeout,
                                  std::uint8_t sendClass)
{
    // Any false from the selector is reported as a time-out.
    return m_Selector->Send(transportId, buffer, timeout, sendClass) ? erpc::ERPC_STATUS_SUCCESS
                                                                     : erpc::ERPC_STATUS_TIMEOUT;
}

erpc_status_t ACV_Transport::Start()
{
    if (m_Selector->Start(m_SelectorThreadName) != 0)
        return erpc::ERPC_STATUS_FAIL;
    if (m_Distributor->Start(m_DistributorThreadName) != 0)
        return erpc::ERPC_STATUS_FAIL;
    return erpc::ERPC_STATUS_SUCCESS;
}

void ACV_Transport::RequestStop()
{
    m_Selector->RequestStop();
    m_Distributor->RequestStop();
}

// The selector is joined before the distributor; if that fails, the distributor is not joined and
// the caller gets false.
bool ACV_Transport::StopAndJoin()
{
    m_Selector->RequestStop();
    if (m_Selector->Stop() != 0)
        return false;
    m_Distributor->RequestStop();
    return m_Distributor->Stop() == 0;
}
