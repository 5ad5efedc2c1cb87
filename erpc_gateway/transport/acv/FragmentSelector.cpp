/*
 * Shares one transmitter among several sending threads by queueing their messages and building one
 * fragment at a time. Send takes a queue place, then EnqueueAndWait queues the message and blocks
 * on a semaphore filed under the calling thread's ID. Run, on the selector's own thread, has
 * PickNextFragment build the best-ranked message's next fragment into m_Staging and transmits it;
 * the pick that ends a message frees its place and posts that semaphore. m_Lock guards the queue
 * and the wait table but is released during transmission. SetLargestFragmentSize has to come
 * before the first Send, which hands the size to each fragmentizer.
 */
#include "erpc_gateway/transport/acv/FragmentSelector.h"

#include "erpc_gateway/transport/acv/MessageFragmentizer.h"
#include "erpc_gateway/transport/erpc/MessageBuffer.h"
#include "erpc_gateway/transport/threading/AssertOccurred.h"
#include "erpc_gateway/transport/threading/IThreading.h"
#include "erpc_gateway/transport/trace/TD_ERPC_manipulator_t.h"
#include "erpc_gateway/transport/trace/TraceHook.h"

#include <algorithm>

namespace
{
constexpr const char* FRAGMENT_SELECTOR_MODULE = "QV_transports/ACV/FragmentSelector";
}

FragmentSelector::FragmentSelector(std::unique_ptr<AsyncFragmentTransmitterIf> transmitter,
                                   std::uint16_t queuePlaces, std::uint32_t timeoutMs)
    : AsyncFragmentProducerIf(std::move(transmitter)), m_Places(queuePlaces), m_Timeout(timeoutMs)
{
    // With zero places no Send could ever queue a message, because places are posted back only
    // when queued messages leave.
    ERPC_ASSERT(timeoutMs != 0 && queuePlaces != 0, FRAGMENT_SELECTOR_MODULE);
}

FragmentSelector::~FragmentSelector() = default;

void FragmentSelector::SetLargestFragmentSize(std::uint16_t size)
{
    // The payload is built in m_Staging, hence the upper bound. A first fragment gives 4 bytes to
    // the interface hash word, so a size of 4 would leave no room for message bytes.
    ERPC_ASSERT(size > 4 && size <= sizeof m_Staging, FRAGMENT_SELECTOR_MODULE);
    m_LargestFragmentSize = size;
}

std::uint32_t FragmentSelector::TakeTicket()
{
    IThreading::ScopedLock lock(m_Lock);
    const std::uint32_t ticket = m_TicketCounter;
    // The counter runs from 0 to 0x7FFFFFFF and starts again at 0; RanksBelow orders tickets by
    // signed difference to allow for that.
    m_TicketCounter = m_TicketCounter >= 0x7FFFFFFF ? 0 : m_TicketCounter + 1;
    return ticket;
}

bool FragmentSelector::RanksBelow(const FragmentizerBase& a, const FragmentizerBase& b) const
{
    // Of two messages with one transport ID, the one that has lost its buffer ranks below, so an
    // abandoned message does not go ahead of a live one.
    if (a.GetTransportId() == b.GetTransportId())
        return !a.HasBuffer();
    const std::uint32_t classA = a.GetSendClass();
    const std::uint32_t classB = b.GetSendClass();
    if (classA == classB)
    {
        switch (classA)
        {
        // With order words 0x00000002 for a and 0xFFFFFFFE for b, masking leaves 0 and 0xFFFFFFFC;
        // the difference is 4, so a counts as later although its number is smaller.
        case 2:
            // A later ticket, compared so that the counter may wrap.
            return static_cast<std::int32_t>((a.GetOrderWord() & ~3u) - (b.GetOrderWord() & ~3u)) > 0;
        case 1:
            return (b.GetOrderWord() >> 2) > (a.GetOrderWord() >> 2);
        // The message picked last yields to its peers. With A and B queued in that order and A
        // just picked, A ranks below B and B goes next; then B is current and A's turn comes.
        default:
            return &a == m_Current;
        }
    }
    if (classA == 1)
        return false;
    if (classB == 1)
        return true;
    if (classA == 3 || classB == 3)
        return &a == m_Current;
    // Only classes 0 and 2 meet here. Neither ranks below the other, so Top keeps the one nearer
    // the front.
    return false;
}

std::size_t FragmentSelector::Top() const
{
    std::size_t best = 0;
    // The best is replaced only when it ranks below a later entry, so ties go to the front of the
    // queue.
    for (std::size_t i = 1; i < m_Queue.size(); ++i)
        if (RanksBelow(*m_Queue[best], *m_Queue[i]))
            best = i;
    return best;
}

bool FragmentSelector::Send(std::uint32_t transportId, MessageBuffer* buffer, std::uint32_t timeoutMs,
                            std::uint8_t sendClass)
{
    if (m_Stop.load())
        return false;
    const std::uint32_t available = m_Places.GetCount();
    // The time-out applies here and then afresh to the wait for completion, so a call with 1000 ms
    // can take about 2000 ms. The place is given back by the selector thread, not by this call.
    const bool placed = m_Places.TryWait(timeoutMs);
    TD_ERPC_manipulator_t* trace = erpc::TraceHook();
    if (trace != nullptr)
        trace->AppT_REQUEST_TRANSMISSION_QUEUE_ENTRY(this, available, placed);
    if (!placed)
    {
        if (trace != nullptr)
            trace->AppT_TIMEOUT_TRANSMITTER_QUEUE_FULL(transportId);
        return false;
    }
    return EnqueueAndWait(
        std::make_unique<MessageFragmentizer>(this, transportId, buffer, sendClass, m_LargestFragmentSize),
        buffer, timeoutMs);
}

bool FragmentSelector::EnqueueAndWait(std::unique_ptr<MessageFragmentizer> fragmentizer,
                                      const MessageBuffer* buffer, std::uint32_t timeoutMs)
{
    const std::uint32_t caller = IThreading::GetCurrentThreadId();
    const std::uint32_t transportId = fragmentizer->GetTransportId();
    // Read before the message is queued, because the selector may finish and destroy the
    // fragmentizer at any time after m_Lock is released.
    const std::uint32_t length = fragmentizer->GetMessageLength();
    IThreading::CountingSemaphore* completion = nullptr;
    const FragmentizerBase* own = nullptr;
    TD_ERPC_manipulator_t* trace = erpc::TraceHook();
    {
        IThreading::ScopedLock lock(m_Lock);
        // The semaphore is registered under the same lock that queues the message, so
        // PickNextFragment finds it however soon the message completes. The table has one entry
        // per thread.
        auto& entry = m_WaitTable[caller];
        entry = std::make_unique<IThreading::CountingSemaphore>(0);
        completion = entry.get();
        if (trace != nullptr)
        {
            trace->SelT_TRANSMISSION_SEMA_EVENT(this, TRACE_SEMA_CREATE, completion, 0);
            trace->AppT_FRAGMENTIZER_ADD_TO_QUEUE(transportId, fragmentizer.get(),
                                                  static_cast<std::uint32_t>(m_Queue.size()));
        }
        fragmentizer->PassBufferTo(GetThreadId());
        // Kept only for comparing addresses; it may dangle once the lock is released and must not
        // be dereferenced.
        own = fragmentizer.get();
        m_Queue.push_back(std::move(fragmentizer));
        m_Work.Post();
    }
    if (trace != nullptr)
    {
        trace->AppT_MESSAGE_PREPARED(transportId, buffer, length);
        trace->SelT_TRANSMISSION_SEMA_EVENT(this, TRACE_SEMA_WAIT_ENTRY, completion, timeoutMs);
    }
    bool completed = completion->TryWait(timeoutMs);
    if (trace != nullptr)
        trace->SelT_TRANSMISSION_SEMA_EVENT(this, TRACE_SEMA_WAIT_EXIT, completion, completed ? 1 : 0);
    {
        // PickNextFragment posts under this lock, so once it is held the semaphore's count can no
        // longer change and the outcome is settled.
        IThreading::ScopedLock lock(m_Lock);
        // Completed just as the wait ran out.
        if (!completed && completion->GetCount() > 0)
            completed = true;
        if (trace != nullptr)
            trace->SelT_TRANSMISSION_SEMA_EVENT(this, TRACE_SEMA_DISPOSE, completion, 0);
        // Destroys the semaphore; holding the lock keeps the selector from posting to it
        // meanwhile.
        m_WaitTable.erase(caller);
        if (!completed)
        {
            // The message stays queued without its buffer; the selector drops it at the top. Only
            // this call's own message: an earlier one of the same sender may still be queued.
            for (const auto& queued : m_Queue)
            {
                // No entry matches when Run has already dropped the message, as after a failed
                // transmission.
                if (queued.get() != own || queued->GetCreatorThread() != caller ||
                    queued->AsMessageFragmentizer() == nullptr)
                    continue;
                MessageFragmentizer* given = queued->AsMessageFragmentizer();
                given->ReleaseAfterTimeout();
                given->ForgetBuffer();
                if (trace != nullptr)
                {
                    trace->AppT_FRAGMENTIZER_INVALIDATE(given);
                    trace->AppT_TIMEOUT_DURING_TRANSMISSION(transportId, given);
                }
                break;
            }
        }
    }
    if (trace != nullptr)
        trace->AppT_MESSAGE_SENT(transportId, buffer, length, completed);
    return completed;
}

void FragmentSelector::FreePlace()
{
    m_Places.Post();
    if (auto* trace = erpc::TraceHook())
        trace->AppT_FREE_TRANSMISSION_QUEUE_ENTRY(this, m_Places.GetCount());
}

// Called with m_Lock held. Gives null when the fragmentizer is not queued, and frees no place
// then.
std::unique_ptr<FragmentizerBase> FragmentSelector::RemoveFromQueue(const FragmentizerBase* fragmentizer)
{
    const auto found =
        std::find_if(m_Queue.begin(), m_Queue.end(),
                     [fragmentizer](const auto& queued) { return queued.get() == fragmentizer; });
    if (found == m_Queue.end())
        return nullptr;
    std::unique_ptr<FragmentizerBase> removed = std::move(*found);
    m_Queue.erase(found);
    if (removed->AsMessageFragmentizer() != nullptr)
        FreePlace();
    return removed;
}

void FragmentSelector::Dispose(std::unique_ptr<FragmentizerBase> fragmentizer)
{
    fragmentizer->Finish();
    if (auto* trace = erpc::TraceHook())
        trace->SelT_FRAGMENTIZER_REMOVE_FROM_QUEUE(fragmentizer->GetTransportId(), fragmentizer.get(),
                                                   static_cast<std::uint32_t>(m_Queue.size()));
    // m_Current is compared by address, so a stale value could make a new fragmentizer at the same
    // address look like the one picked last.
    if (m_Current == fragmentizer.get())
        m_Current = nullptr;
}

// Called with m_Lock held and a queue that is not empty. Only the selector thread removes entries,
// so a pick's fragmentizer stays valid after the lock is released.
FragmentSelector::dt_pick FragmentSelector::PickNextFragment()
{
    dt_pick pick;
    const std::size_t index = Top();
    FragmentizerBase* top = m_Queue[index].get();
    if (auto* trace = erpc::TraceHook())
        trace->SelT_FRAGMENTIZER_PICK_ATTEMPT();
    const bool hasBuffer = top->HasBuffer();
    // A message without its buffer counts as finished: nothing is built, the word count stays 0
    // and Run transmits nothing for it.
    bool last = true;
    if (hasBuffer)
        last = top->NextFragment(reinterpret_cast<std::uint8_t*>(m_Staging), pick.header, pick.wordCount);
    pick.transportId = top->GetTransportId();
    m_Current = top;
    std::unique_ptr<FragmentizerBase> taken = std::move(m_Queue[index]);
    m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(index));
    if (!last)
    {
        pick.fragmentizer = taken.get();
        m_Queue.push_back(std::move(taken));
        return pick;
    }
    pick.done = true;
    taken->Finish();
    FreePlace();
    if (auto* trace = erpc::TraceHook())
        trace->SelT_FRAGMENTIZER_REMOVE_FROM_QUEUE(taken->GetTransportId(), taken.get(),
                                                   static_cast<std::uint32_t>(m_Queue.size()));
    // The wait table is keyed by thread, so posting for an abandoned message could wake a later
    // Send of the same thread as if its own message were complete.
    if (hasBuffer)
    {
        const auto waiting = m_WaitTable.find(taken->GetCreatorThread());
        if (waiting != m_WaitTable.end())
        {
            waiting->second->Post();
            if (auto* trace = erpc::TraceHook())
                trace->SelT_TRANSMISSION_SEMA_EVENT(this, TRACE_SEMA_POST, waiting->second.get(), 0);
        }
    }
    m_Current = nullptr;
    return pick;
}

void FragmentSelector::RequestStop()
{
    m_Stop.store(true);
    // Wakes the wait for work, so that the stop is seen at once.
    m_Work.Post();
}

void FragmentSelector::Run()
{
    AsyncFragmentTransmitterIf* transmitter = GetTransmitter();
    transmitter->SetUserThreadId(IThreading::GetCurrentThreadId());
    m_Running.store(true);
    std::uint32_t lastStatus = LINE_STATUS_OK;
    for (;;)
    {
        // A wait that runs out is ignored unless a stop is set, so a stop is noticed within
        // m_Timeout even without a post.
        if (!m_Work.TryWait(m_Timeout) && !m_Stop.load())
            continue;
        if (auto* trace = erpc::TraceHook())
            trace->SelT_NEXT_MSG_TO_SEND_DETECTED(lastStatus);
        bool done = false;
        // Each queued message posts m_Work once, and each round lasts until one message is
        // finished or dropped, not necessarily the one that posted. With messages of 3 and 2
        // fragments taking turns, the first round ends with the shorter one and the second
        // completes the other.
        while (!done)
        {
            dt_pick pick;
            {
                IThreading::ScopedLock lock(m_Lock);
                // While stopping, each round drops one queued message without sending it; the
                // thread ends when the queue is empty.
                if (m_Stop.load())
                {
                    if (m_Queue.empty())
                        return;
                    if (auto* trace = erpc::TraceHook())
                        trace->SelT_FRAGMENTIZER_PICK_ATTEMPT();
                    // Its sender is not woken; it ends by its own time-out.
                    Dispose(RemoveFromQueue(m_Queue[Top()].get()));
                    break;
                }
                if (m_Queue.empty())
                    break;
                pick = PickNextFragment();
            }
            done = pick.done;
            if (pick.wordCount == 0)
                continue;
            TD_ERPC_manipulator_t* trace = erpc::TraceHook();
            if (trace != nullptr)
                trace->SelT_ABOUT_TO_SEND_FRAGMENT(pick.fragmentizer, pick.header, pick.wordCount,
                                                   pick.transportId, IThreading::GetTickCount());
            // Sent without m_Lock, so senders can queue or time out meanwhile. m_Staging needs no
            // lock because only this thread uses its contents.
            lastStatus = transmitter->Transmit(m_Timeout, pick.header, pick.wordCount, m_Staging);
            if (trace != nullptr)
                trace->SelT_Fragment_SENT(pick.fragmentizer, pick.header, pick.wordCount, pick.transportId,
                                          IThreading::GetTickCount(), lastStatus);
            if (lastStatus == LINE_STATUS_OK)
                continue;
            if (trace != nullptr)
                trace->SelT_TRANSMITTER_EVENT(TRACE_EVENT_CONNECTION_LOSS, pick.done ? 1 : 0);
            // Link conditions such as 257 or 4097 pass and cost one message; statuses from 0xFF00
            // up fail the assertion.
            ERPC_ASSERT(lastStatus < LINE_STATUS_FIRST_FATAL, FRAGMENT_SELECTOR_MODULE);
            // A finished pick has already left the queue and given back its place, so only an
            // unfinished message has to be removed here.
            if (!pick.done)
            {
                // The rest of the message is dropped; its sender ends by its own time-out.
                IThreading::ScopedLock lock(m_Lock);
                if (std::unique_ptr<FragmentizerBase> failed = RemoveFromQueue(pick.fragmentizer))
                    Dispose(std::move(failed));
            }
            // The message is gone, so its unit of work is used up and the round must end.
            done = true;
        }
    }
}
