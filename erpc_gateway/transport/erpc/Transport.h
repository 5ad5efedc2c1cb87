#pragma once

// What the arbitrator needs of a message transport: sending a message, starting and stopping its
// threads, and letting go of a reply that its client no longer waits for.

#include "erpc_gateway/transport/erpc/ErpcStatus.h"

#include <atomic>
#include <cstdint>

class MessageBuffer;

namespace erpc
{

class TransportArbitrator;

class Transport
{
public:
    virtual ~Transport() = default;

    // Blocks until the message has been handed to the line or the time-out has passed: 0 or 5.
    virtual erpc_status_t Send(std::uint32_t transportId, MessageBuffer* buffer, std::uint32_t timeout,
                               std::uint8_t sendClass) = 0;
    virtual erpc_status_t Start() { return ERPC_STATUS_SUCCESS; }
    virtual std::uint32_t GetSelectorThreadId() const = 0;
    virtual std::uint32_t GetDistributorThreadId() const = 0;
    virtual bool IsRunning() const = 0;
    // The message being gathered for that transport ID goes on without a buffer.
    virtual void DetachCombiner(std::uint32_t transportId) = 0;
    // Asks the threads to end, without waiting.
    virtual void RequestStop() = 0;
    // Waits until the threads have ended; true when both did.
    virtual bool StopAndJoin() = 0;

    void SetArbitrator(TransportArbitrator* arbitrator) { m_Arbitrator.store(arbitrator); }
    TransportArbitrator* GetArbitrator() const { return m_Arbitrator.load(); }

private:
    std::atomic<TransportArbitrator*> m_Arbitrator{nullptr};
};

} // namespace erpc
