/*
 * Gathers the fragments of several messages at once on the receiving thread, with one combiner for
 * each transport id. Run waits for a fragment and hands the outcome to HandleRound, which drops a
 * stalled message and passes the fragment to ProcessFragment. A message that is finished or given
 * up leaves through Dispose and Complete to the arbitrator. The combiner list is shared with
 * DetachCombiner and guarded by m_Lock.
 */
#include "erpc_gateway/transport/acv/FragmentDistributor.h"

#include "erpc_gateway/transport/acv/FragmentHeader.h"
#include "erpc_gateway/transport/erpc/MessageBuffer.h"
#include "erpc_gateway/transport/erpc/Transport.h"
#include "erpc_gateway/transport/erpc/TransportArbitrator.h"
#include "erpc_gateway/transport/threading/AssertOccurred.h"
#include "erpc_gateway/transport/threading/IThreading.h"
#include "erpc_gateway/transport/trace/TD_ERPC_manipulator_t.h"
#include "erpc_gateway/transport/trace/TraceHook.h"

namespace
{
constexpr const char* FRAGMENT_DISTRIBUTOR_MODULE = "QV_transports/ACV/FragmentDistributor";

void TraceCombiner(std::uint32_t event, std::uint32_t transportId, const void* combiner, const void* buffer)
{
    if (auto* trace = erpc::TraceHook())
        trace->DisT_COMBINER_EVENT(event, transportId, combiner, buffer);
}
} // namespace

// Returns false only when the write into the buffer fails. An empty buffer on a later fragment
// means the message was already given up, so the fragment is just counted. The index is compared
// modulo 64: the 65th fragment is expected to carry index 0.
bool FragmentDistributor::Combiner::Append(bool first, std::uint32_t index, const std::uint8_t* bytes,
                                           std::uint32_t count)
{
    if (buffer != nullptr && (buffer->GetUsed() != 0 || first))
    {
        if (index == fragmentCount % 64u)
        {
            ++fragmentCount;
            return cursor.Write(bytes, count) == erpc::ERPC_STATUS_SUCCESS;
        }
        // Out of order: what was gathered is discarded and the message arrives empty.
        fragmentCount = 0;
        buffer->SetUsed(0);
        cursor.Attach(buffer);
    }
    ++fragmentCount;
    return true;
}

// Keeps the buffer but empties it, so that its owner still gets a delivery, with length 0.
void FragmentDistributor::Combiner::Reset()
{
    fragmentCount = 0;
    if (buffer != nullptr)
    {
        buffer->SetUsed(0);
        cursor.Attach(buffer);
    }
}

FragmentDistributor::FragmentDistributor(erpc::Transport* transport,
                                         std::unique_ptr<AsyncFragmentReceiverIf> receiver,
                                         std::uint32_t progressTimeoutMs, std::uint32_t receiveTimeoutMs)
    : AsyncFragmentConsumerIf(std::move(receiver)), m_Transport(transport),
      m_ProgressTimeout(progressTimeoutMs), m_ReceiveTimeout(receiveTimeoutMs)
{
    ERPC_ASSERT(progressTimeoutMs != 0 && receiveTimeoutMs != 0, FRAGMENT_DISTRIBUTOR_MODULE);
}

FragmentDistributor::~FragmentDistributor() = default;

void FragmentDistributor::Run()
{
    AsyncFragmentReceiverIf* receiver = GetReceiver();
    receiver->SetUserThreadId(IThreading::GetCurrentThreadId());
    // The size must be set before the thread starts; the transport does so in its constructor.
    ERPC_ASSERT(m_LargestFragmentSize != 0, FRAGMENT_DISTRIBUTOR_MODULE);
    m_ConsecutiveErrors = 0;
    m_Running.store(true);
    for (;;)
    {
        std::uint32_t status = LINE_STATUS_IDLE;
        std::uint32_t header = 0;
        std::uint16_t wordCount = 0;
        const std::uint32_t* words = nullptr;
        // Once a stop is asked for, nothing more is received, but the rounds go on until the open
        // combiners are gone. With three left, three rounds dispose of one each and the third ends
        // the loop.
        const bool received = !m_Stop.load();
        if (received)
            status = receiver->Receive(m_ReceiveTimeout, header, wordCount, words);
        if (HandleRound(received, status, header, wordCount, words, IThreading::GetTickCount()))
            return;
    }
}

bool FragmentDistributor::HandleRound(bool received, std::uint32_t status, std::uint32_t header,
                                      std::uint16_t wordCount, const std::uint32_t* words, std::uint32_t now)
{
    std::uint32_t transportId = 0;
    // Below zero stands for no usable fragment; 0 is a valid length.
    long bytes = -1;
    bool error = false;
    if (received)
    {
        ERPC_ASSERT(status <= LINE_STATUS_FIRST_FATAL, FRAGMENT_DISTRIBUTOR_MODULE);
        if (status == LINE_STATUS_OK)
        {
            ERPC_ASSERT(words != nullptr, FRAGMENT_DISTRIBUTOR_MODULE);
            transportId = FragmentHeader::TransportId(header);
        }
        auto* trace = erpc::TraceHook();
        if (trace != nullptr && (status != LINE_STATUS_OK || (header & FragmentHeader::MARKER) != 0))
            trace->DisT_FRAGMENT_RECEIVED(status, header, wordCount, transportId);
        if (status == LINE_STATUS_OK)
        {
            bytes = FragmentHeader::MessageBytes(header, wordCount);
            error = bytes < 0;
        }
        else
            error = status != LINE_STATUS_IDLE;
    }
    const bool fragment = bytes >= 0;
    if (fragment)
        m_ConsecutiveErrors = 0;
    else
    {
        // Idle rounds leave the count as it is. Only a good fragment sets it back to 0, so errors
        // with pauses between them still add up.
        if (error)
            ++m_ConsecutiveErrors;
        if (auto* trace = erpc::TraceHook())
            trace->DisT_RECEIVER_EVENT(error ? TRACE_EVENT_FRAGMENT_CORRUPTED : TRACE_EVENT_LINE_IDLE,
                                       m_ConsecutiveErrors);
    }

    // Taken only after the wait for a fragment is over, so DetachCombiner is not held up by an
    // idle line. The stop flag is read again because it may have been set during that wait.
    IThreading::ScopedLock lock(m_Lock);
    const bool stopping = m_Stop.load();
    if (!m_Combiners.empty())
    {
        // ProcessFragment moves the combiner it used to the back, so the front one has been quiet
        // longest and is the only one to check. With a time-out of 1000 and a last fragment at
        // 5000 it is dropped from 6000 on, unless this round brings its own next fragment, which
        // counts as progress even if late.
        Combiner& oldest = *m_Combiners.front();
        const bool own = fragment && oldest.transportId == transportId;
        if ((now - oldest.lastActivity >= m_ProgressTimeout || stopping) && !own)
            Dispose(m_Combiners.begin(), true, TRACE_EVENT_COMBINER_TIMEOUT);
    }
    if (fragment)
        ProcessFragment(now, header, transportId, static_cast<std::uint32_t>(bytes), wordCount, words);
    return stopping && m_Combiners.empty();
}

FragmentDistributor::CombinerList::iterator FragmentDistributor::Find(std::uint32_t transportId)
{
    for (auto it = m_Combiners.begin(); it != m_Combiners.end(); ++it)
        if ((*it)->transportId == transportId)
            return it;
    return m_Combiners.end();
}

// The buffer may be null; the combiner then only follows the message to its end.
FragmentDistributor::CombinerList::iterator FragmentDistributor::Create(std::uint32_t transportId,
                                                                        MessageBuffer* buffer)
{
    auto combiner = std::make_unique<Combiner>();
    combiner->transportId = transportId;
    combiner->buffer = buffer;
    combiner->cursor.Attach(buffer);
    TraceCombiner(TRACE_EVENT_COMBINER_CREATED, transportId, combiner.get(), buffer);
    m_Combiners.push_back(std::move(combiner));
    return std::prev(m_Combiners.end());
}

void FragmentDistributor::ProcessFragment(std::uint32_t now, std::uint32_t header, std::uint32_t transportId,
                                          std::uint32_t bytes, std::uint16_t wordCount,
                                          const std::uint32_t* words)
{
    auto combiner = Find(transportId);
    const bool first = FragmentHeader::IsFirst(header);
    const auto* message = reinterpret_cast<const std::uint8_t*>(words);
    if (first)
    {
        // A new first fragment means the earlier message with this id will not be completed. It is
        // delivered empty before its successor is set up.
        if (combiner != m_Combiners.end())
            Dispose(combiner, true, TRACE_EVENT_COMBINER_ORPHANED);
        // The first word is the interface hash and not part of the message, so gathering starts at
        // words[1].
        const std::uint32_t hash = words[0];
        message += 4;
        erpc::TransportArbitrator* arbitrator =
            m_Transport != nullptr ? m_Transport->GetArbitrator() : nullptr;
        MessageBuffer* buffer = nullptr;
        if (arbitrator != nullptr)
        {
            if ((header & FragmentHeader::REQUEST) != 0)
                buffer = arbitrator->GetServiceBuffer(transportId);
            // The sequence is the message's second word; a fragment too short to hold it finds
            // no request.
            else if (wordCount >= 3)
                buffer = arbitrator->GetReplyBuffer(transportId, words[2]);
        }
        if (buffer != nullptr)
            buffer->SetInterfaceHash(hash);
        combiner = Create(transportId, buffer);
    }
    else
    {
        // The start of this message was missed or its combiner is already gone. A combiner without
        // a buffer takes in the rest, up to the last fragment.
        if (combiner == m_Combiners.end())
            combiner = Create(transportId, nullptr);
        TraceCombiner(TRACE_EVENT_COMBINER_FOUND, transportId, combiner->get(), (*combiner)->buffer);
    }
    // Keeps the list in order of last activity, which the time-out check relies on. The splice
    // leaves the iterator valid for the lines below.
    m_Combiners.splice(m_Combiners.end(), m_Combiners, combiner);
    Combiner& current = **combiner;
    current.lastActivity = now;
    // After a failed write the buffer is empty, so Append ignores the fragments that follow and
    // the message arrives with length 0.
    if (!current.Append(first, FragmentHeader::Index(header), message, bytes))
        current.Reset();
    if (FragmentHeader::IsLast(header))
        Dispose(combiner, false, TRACE_EVENT_COMBINER_DISPOSED);
}

// Must be called with m_Lock held. The combiner is taken off the list first, so the iterator
// passed in is invalid afterwards. With reset the message arrives empty; without it, as gathered.
void FragmentDistributor::Dispose(CombinerList::iterator combiner, bool reset, std::uint32_t event)
{
    std::unique_ptr<Combiner> taken = std::move(*combiner);
    m_Combiners.erase(combiner);
    if (event != TRACE_EVENT_COMBINER_DISPOSED)
        TraceCombiner(event, taken->transportId, taken.get(), taken->buffer);
    if (reset)
        taken->Reset();
    Complete(*taken);
    TraceCombiner(TRACE_EVENT_COMBINER_DISPOSED, taken->transportId, taken.get(), taken->buffer);
}

void FragmentDistributor::Complete(Combiner& combiner)
{
    if (auto* trace = erpc::TraceHook())
    {
        const std::uint32_t used = combiner.buffer != nullptr ? combiner.buffer->GetUsed() : 0;
        trace->DisT_MESSAGE_RECEIVED(combiner.transportId, used);
        trace->DisT_COMBINER_EVENT(TRACE_EVENT_COMBINER_PROCESSED, combiner.transportId, &combiner,
                                   combiner.buffer);
    }
    // Without a buffer there is nobody to deliver to, because none was found or it was detached.
    if (combiner.buffer == nullptr)
        return;
    erpc::TransportArbitrator* arbitrator = m_Transport != nullptr ? m_Transport->GetArbitrator() : nullptr;
    if (arbitrator != nullptr)
        arbitrator->Deliver(combiner.transportId, combiner.buffer);
    // The buffer has been handed over, so the combiner must not touch it again.
    combiner.buffer = nullptr;
    combiner.cursor.Attach(nullptr);
}

// For a caller that takes its buffer back before the message is complete. Fragments are written
// under the same lock, so once this returns the receiving thread no longer uses the buffer. The
// combiner stays in the list and takes in the remaining fragments without storing them.
void FragmentDistributor::DetachCombiner(std::uint32_t transportId)
{
    IThreading::ScopedLock lock(m_Lock);
    const auto combiner = Find(transportId);
    if (combiner == m_Combiners.end())
        return;
    TraceCombiner(TRACE_EVENT_COMBINER_NULLED, transportId, combiner->get(), (*combiner)->buffer);
    (*combiner)->buffer = nullptr;
    (*combiner)->cursor.Attach(nullptr);
}

std::size_t FragmentDistributor::GetCombinerCount()
{
    IThreading::ScopedLock lock(m_Lock);
    return m_Combiners.size();
}
