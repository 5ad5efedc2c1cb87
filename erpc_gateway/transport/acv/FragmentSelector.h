#pragma once

// The send side of the fragmenting transport, run on the host "C:Selector": queued messages give
// one fragment at a time to the transmitter. A sender blocks in Send until the last fragment of
// its message has been built (or its time-out has passed). Class 1 messages go first, class 2 in
// ticket order, and messages of classes 0 and 3 take turns fragment by fragment.

#include "erpc_gateway/transport/acv/AsyncFragmentInterfaces.h"
#include "erpc_gateway/transport/threading/CountingSemaphore.h"
#include "erpc_gateway/transport/threading/Mutex.h"
#include "erpc_gateway/transport/threading/Thread.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class FragmentizerBase;
class MessageBuffer;
class MessageFragmentizer;

class FragmentSelector : public AsyncFragmentProducerIf, public IThreading::Thread
{
public:
    // The time-out bounds the wait for work (so a stop is seen within it) and each transmission.
    FragmentSelector(std::unique_ptr<AsyncFragmentTransmitterIf> transmitter, std::uint16_t queuePlaces,
                     std::uint32_t timeoutMs);
    ~FragmentSelector() override;

    // Called by the transport once the transmitter has reported its largest fragment size.
    void SetLargestFragmentSize(std::uint16_t size);

    // On the sending thread: queues the message and waits for it to be handed to the link. False
    // when there was no queue place in time, the message was not completely built in time, or
    // the selector is stopping.
    bool Send(std::uint32_t transportId, MessageBuffer* buffer, std::uint32_t timeoutMs,
              std::uint8_t sendClass);

    void Run() override;
    void RequestStop();
    bool IsRunning() const { return m_Running.load(); }

    // The ticket of a class 2 message (under the selector's lock).
    std::uint32_t TakeTicket();
    // Whether a ranks below b in the queue.
    bool RanksBelow(const FragmentizerBase& a, const FragmentizerBase& b) const;

private:
    struct dt_pick
    {
        FragmentizerBase* fragmentizer = nullptr; // still queued; null when its message is done
        std::uint32_t header = 0;
        std::uint16_t wordCount = 0;
        std::uint32_t transportId = 0;
        bool done = false;
    };

    bool EnqueueAndWait(std::unique_ptr<MessageFragmentizer> fragmentizer, const MessageBuffer* buffer,
                        std::uint32_t timeoutMs);
    // The queued fragmentizer that goes next (the queue is not empty).
    std::size_t Top() const;
    dt_pick PickNextFragment();
    // Takes the queued fragmentizer out, with its queue place.
    std::unique_ptr<FragmentizerBase> RemoveFromQueue(const FragmentizerBase* fragmentizer);
    void Dispose(std::unique_ptr<FragmentizerBase> fragmentizer);
    void FreePlace();

    IThreading::Mutex m_Lock{false};
    // Taken in order; a fragmentizer that has sent a fragment moves behind its peers.
    std::vector<std::unique_ptr<FragmentizerBase>> m_Queue;
    std::map<std::uint32_t, std::unique_ptr<IThreading::CountingSemaphore>> m_WaitTable;
    const FragmentizerBase* m_Current = nullptr;
    std::uint32_t m_TicketCounter = 0;
    std::uint16_t m_LargestFragmentSize = 0;
    IThreading::CountingSemaphore m_Work{0};
    IThreading::CountingSemaphore m_Places;
    std::uint32_t m_Timeout;
    std::uint32_t m_Staging[MAX_FRAGMENT_WORDS] = {};
    std::atomic<bool> m_Running{false};
    std::atomic<bool> m_Stop{false};
};
