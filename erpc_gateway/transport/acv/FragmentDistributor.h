#pragma once

// The receive side of the fragmenting transport, run on the host "C:Distributor": takes fragments
// from the receiver, gathers them per transport ID into combiners and hands each complete reply to
// the arbitrator. Corrupted fragments are counted and dropped; a message that stops progressing
// is delivered empty after the progress time-out; fragments nobody waits for are counted and
// stored nowhere.

#include "erpc_gateway/transport/acv/AsyncFragmentInterfaces.h"
#include "erpc_gateway/transport/erpc/MessageCursor.h"
#include "erpc_gateway/transport/threading/Mutex.h"
#include "erpc_gateway/transport/threading/Thread.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>

class MessageBuffer;

namespace erpc
{
class Transport;
}

class FragmentDistributor : public AsyncFragmentConsumerIf, public IThreading::Thread
{
public:
    FragmentDistributor(erpc::Transport* transport, std::unique_ptr<AsyncFragmentReceiverIf> receiver,
                        std::uint32_t progressTimeoutMs, std::uint32_t receiveTimeoutMs);
    ~FragmentDistributor() override;

    void SetLargestFragmentSize(std::uint16_t size) { m_LargestFragmentSize = size; }

    void Run() override;
    void RequestStop() { m_Stop.store(true); }
    bool IsRunning() const { return m_Running.load(); }

    // A client stopped waiting: the message being gathered for it goes on without its buffer.
    void DetachCombiner(std::uint32_t transportId);

    // One round of the thread with what the receiver gave (received false: a round without a
    // receive, as while stopping), at the tick count now. True when the thread ends after it.
    bool HandleRound(bool received, std::uint32_t status, std::uint32_t header, std::uint16_t wordCount,
                     const std::uint32_t* words, std::uint32_t now);
    std::size_t GetCombinerCount();

private:
    struct Combiner
    {
        std::uint32_t transportId = 0;
        std::uint16_t fragmentCount = 0;
        MessageBuffer* buffer = nullptr;
        MessageCursor cursor;
        std::uint32_t lastActivity = 0;

        bool Append(bool first, std::uint32_t index, const std::uint8_t* bytes, std::uint32_t count);
        void Reset();
    };
    using CombinerList = std::list<std::unique_ptr<Combiner>>;

    void ProcessFragment(std::uint32_t now, std::uint32_t header, std::uint32_t transportId,
                         std::uint32_t bytes, std::uint16_t wordCount, const std::uint32_t* words);
    CombinerList::iterator Find(std::uint32_t transportId);
    CombinerList::iterator Create(std::uint32_t transportId, MessageBuffer* buffer);
    // Completes and deletes the combiner, after resetting it unless it is complete.
    void Dispose(CombinerList::iterator combiner, bool reset, std::uint32_t event);
    void Complete(Combiner& combiner);

    erpc::Transport* m_Transport;
    IThreading::Mutex m_Lock{false};
    CombinerList m_Combiners; // least recently active first
    std::uint32_t m_ProgressTimeout;
    std::uint32_t m_ReceiveTimeout;
    std::uint16_t m_LargestFragmentSize = 0;
    std::uint32_t m_ConsecutiveErrors = 0;
    std::atomic<bool> m_Running{false};
    std::atomic<bool> m_Stop{false};
};
