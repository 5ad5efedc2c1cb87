#pragma once

// The eRPC transport over a fragment link: messages are cut into fragments by the selector on one
// thread host and gathered back by the distributor on another. The waits are given here: the
// progress time-out of a message being received, the selector's wait (and transmission time-out),
// and the receive wait of the distributor.

#include "erpc_gateway/transport/acv/FragmentDistributor.h"
#include "erpc_gateway/transport/acv/FragmentSelector.h"
#include "erpc_gateway/transport/erpc/Transport.h"

#include <memory>

class ACV_Transport : public erpc::Transport
{
public:
    // Opens the receiver (for the distributor) and then the transmitter (for the selector).
    ACV_Transport(std::unique_ptr<AsyncFragmentTransmitterIf> transmitter,
                  std::unique_ptr<AsyncFragmentReceiverIf> receiver, const char* selectorThreadName,
                  const char* distributorThreadName, std::uint16_t queuePlaces,
                  std::uint32_t progressTimeoutMs, std::uint32_t selectorTimeoutMs,
                  std::uint32_t receiveTimeoutMs);
    // Stops and joins the two tasks if they still run.
    ~ACV_Transport() override;

    erpc_status_t Send(std::uint32_t transportId, MessageBuffer* buffer, std::uint32_t timeout,
                       std::uint8_t sendClass) override;
    // 0 when both tasks started, 1 otherwise (a started selector stays started).
    erpc_status_t Start() override;
    std::uint32_t GetSelectorThreadId() const override { return m_Selector->GetThreadId(); }
    std::uint32_t GetDistributorThreadId() const override { return m_Distributor->GetThreadId(); }
    bool IsRunning() const override { return m_Selector->IsRunning() && m_Distributor->IsRunning(); }
    void DetachCombiner(std::uint32_t transportId) override { m_Distributor->DetachCombiner(transportId); }
    void RequestStop() override;
    bool StopAndJoin() override;

    FragmentSelector& GetSelector() { return *m_Selector; }
    FragmentDistributor& GetDistributor() { return *m_Distributor; }

private:
    std::unique_ptr<FragmentSelector> m_Selector;
    std::unique_ptr<FragmentDistributor> m_Distributor;
    const char* m_SelectorThreadName;
    const char* m_DistributorThreadName;
};
