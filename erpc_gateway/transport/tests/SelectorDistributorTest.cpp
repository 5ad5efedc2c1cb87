/*
 * Tests the two halves of the fragmenting transport apart from a real line. The selector runs on
 * its own thread against a transmitter that records fragments and can be held, so a test can fill
 * the queue in a known order, release the link and compare what went out. The distributor has no
 * thread here: the tests call HandleRound with fragments and a time of their choice, and look at
 * the buffer of a client registered in a real arbitrator. Both sides use 64-byte fragments, of
 * which the first carries 60 message bytes.
 */
#include "erpc_gateway/transport/acv/FragmentDistributor.h"
#include "erpc_gateway/transport/acv/FragmentSelector.h"
#include "erpc_gateway/transport/erpc/Codec.h"
#include "erpc_gateway/transport/erpc/TransportArbitrator.h"
#include "erpc_gateway/transport/threading/IThreading.h"
#include "erpc_gateway/transport/trace/TraceHook.h"
#include "erpc_gateway/transport/trace/eRPC_LoggingManipulatorBase.h"

#include "FragmentSupport.h"
#include "ThreadCount.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{

// Only the selector needs a host, as the distributor's rounds run on the test's thread. The null
// name ends the table.
const IThreading::ThreadHostDescriptor HOSTS[] = {
    {"C:Selector", 0, 0},
    {nullptr, 0, 0},
};

// A link that records the fragments it is given; it can hold the selector in a transmission and
// fail one.
class CFakeTransmitter : public AsyncFragmentTransmitterIf
{
public:
    std::uint32_t Transmit(std::uint32_t, std::uint32_t header, std::uint16_t wordCount,
                           const std::uint32_t* words) override
    {
        std::size_t call = 0;
        {
            // The lock covers only the counting and recording. It must be free again before the
            // wait at the gate, or WaitForCalls and Sent would block for as long as a transmission
            // is held.
            std::lock_guard lock(m_Mutex);
            call = m_Calls++;
            // A failing call is counted but not recorded, so the number of calls can exceed the
            // size of Sent().
            if (call != m_FailCall)
                m_Sent.push_back({header, {words, words + wordCount}});
        }
        m_CallMade.notify_all();
        m_InTransmit.Post();
        // Calls are numbered from 0: a hold from 3 lets three fragments pass and stops the fourth.
        // The held fragment is already in the record by then.
        if (call >= m_HoldFrom)
            m_Gate.Wait();
        return call == m_FailCall ? LINE_STATUS_TRANSMIT_TIMEOUT : LINE_STATUS_OK;
    }
    bool Open(AsyncFragmentProducerIf* owner, std::uint16_t& largestFragmentSize) override
    {
        largestFragmentSize = 64;
        return owner != nullptr;
    }
    void Synchronize() override {}
    void Reset() override {}

    // Once the link has been given that many fragments in all (a sender is released before its
    // last fragment is transmitted).
    bool WaitForCalls(std::size_t count)
    {
        // The count runs from the creation of the link and includes failed and held calls, so a
        // test passes the total so far and not the number it still expects.
        std::unique_lock lock(m_Mutex);
        return m_CallMade.wait_for(lock, std::chrono::seconds(5), [&] { return m_Calls >= count; });
    }
    std::vector<dt_fragment> Sent()
    {
        std::lock_guard lock(m_Mutex);
        return m_Sent;
    }
    // Lets every held and later transmission through.
    void Open()
    {
        // The threshold is lifted first so that later calls do not come to the gate; the posts
        // then free a call already waiting there. Posts that nobody takes stay in the semaphore,
        // so a test can hold the link only once.
        m_HoldFrom = SIZE_MAX;
        for (int i = 0; i < 64; ++i)
            m_Gate.Post();
    }

    // Set by the test while the selector's thread transmits.
    std::atomic<std::size_t> m_HoldFrom = SIZE_MAX;
    // Number of the one call that fails; SIZE_MAX is never reached, so by default none does.
    std::atomic<std::size_t> m_FailCall = SIZE_MAX;
    IThreading::CountingSemaphore m_InTransmit{0};
    IThreading::CountingSemaphore m_Gate{0};

private:
    std::mutex m_Mutex;
    std::condition_variable m_CallMade;
    std::size_t m_Calls = 0;
    std::vector<dt_fragment> m_Sent;
};

// Tells the test when a message has entered the selector's queue; prints nothing.
class CQueueWatch : public eRPC_LoggingManipulatorBase
{
public:
    // The watch is installed as the process's trace hook, so it must outlive the time in which the
    // selector can report to it; the fixture removes it before its members are destroyed.
    CQueueWatch() : eRPC_LoggingManipulatorBase(nullptr) {}
    void AppT_FRAGMENTIZER_ADD_TO_QUEUE(std::uint32_t, const void*, std::uint32_t) override
    {
        m_Queued.Post();
    }
    // Gets one post per queued message. Waiting for it after each SendLater fixes the order of the
    // queue, which the start of the sender threads alone would not.
    IThreading::CountingSemaphore m_Queued{0};
};

class FragmentSelectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Counted before the hosts are created, so that TearDown can tell whether every thread has
        // gone.
        m_ThreadsBefore = ThreadCount();
        ASSERT_TRUE(IThreading::CreateThreadHosts(HOSTS));
        auto transmitter = std::make_unique<CFakeTransmitter>();
        // The selector takes ownership; this pointer is for steering the link and is valid until
        // m_Selector is reset.
        m_Transmitter = transmitter.get();
        m_Selector = std::make_unique<FragmentSelector>(std::move(transmitter), 20, 200);
        m_Selector->SetLargestFragmentSize(64);
        erpc::SetTraceHook(&m_Watch);
        ASSERT_EQ(m_Selector->Start("C:Selector"), 0);
    }
    void TearDown() override
    {
        // The gate has to open first: a selector held in Transmit could neither serve the senders
        // joined next nor end its thread for Stop.
        m_Transmitter->Open();
        JoinSenders();
        m_Selector->RequestStop();
        EXPECT_EQ(m_Selector->Stop(), 0);
        erpc::SetTraceHook(nullptr);
        m_Selector.reset();
        EXPECT_TRUE(IThreading::DeleteThreadHosts());
        EXPECT_EQ(ThreadCountAfterJoins(m_ThreadsBefore), m_ThreadsBefore);
    }

    // Sends on a thread of its own.
    void SendLater(std::uint32_t transportId, CTestBuffer& buffer, std::uint8_t sendClass = 0)
    {
        // The id and the class are copied but the buffer is captured by reference, so it must stay
        // alive until JoinSenders has returned.
        m_Senders.emplace_back(
            [=, this, &buffer]
            {
                if (!m_Selector->Send(transportId, buffer.Get(), 5000, sendClass))
                    ++m_Refused;
            });
    }
    void JoinSenders()
    {
        for (std::thread& sender : m_Senders)
            sender.join();
        m_Senders.clear();
    }
    // Lets the held link go and waits for the senders and for that many transmissions in all; true
    // when every message was handed over.
    bool ReleaseAll(std::size_t transmissions)
    {
        m_Transmitter->Open();
        JoinSenders();
        // The join comes first so that m_Refused is final when it is read. The wait is still
        // needed, because a sender may return before its last fragment reaches the link.
        return m_Transmitter->WaitForCalls(transmissions) && m_Refused == 0;
    }
    std::vector<std::uint32_t> SentIds()
    {
        std::vector<std::uint32_t> ids;
        for (const dt_fragment& fragment : m_Transmitter->Sent())
            ids.push_back(FragmentHeader::TransportId(fragment.header));
        return ids;
    }

    erpc::DynamicMessageBufferFactory m_Factory{2048, 8192};
    CQueueWatch m_Watch;
    CFakeTransmitter* m_Transmitter = nullptr;
    std::unique_ptr<FragmentSelector> m_Selector;
    std::vector<std::thread> m_Senders;
    std::atomic<int> m_Refused{0};
    int m_ThreadsBefore = 0;
};

// The ids differ only in the client part, 0xC8 to 0xCA, so SentIds can tell the messages apart.
constexpr std::uint32_t ID_A = 0x80C88002;
constexpr std::uint32_t ID_B = 0x80C98002;
constexpr std::uint32_t ID_C = 0x80CA8002;

TEST_F(FragmentSelectorTest, TheSenderIsReleasedWhenItsLastFragmentIsBuilt)
{
    const auto bytes = CountingBytes(200);
    CTestBuffer buffer(bytes, 0x11);
    // 200 bytes make four fragments of 60, 64, 64 and 12 bytes, so call 3 is the last one. Send
    // must succeed although that call does not return.
    m_Transmitter->m_HoldFrom = 3;
    // The fourth fragment is still held in the link when Send returns.
    EXPECT_TRUE(m_Selector->Send(ID_A, buffer.Get(), 2000, 0));
    EXPECT_EQ(Fragment(ID_A, 0x11, bytes).size(), 4u);
    // Send can return before the selector has reached the link with the last fragment, so the test
    // waits for the call before it reads the record.
    ASSERT_TRUE(m_Transmitter->WaitForCalls(4));
    const auto sent = m_Transmitter->Sent();
    ASSERT_EQ(sent.size(), 4u);
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(FragmentHeader::Index(sent[i].header), i);
    EXPECT_EQ(sent[0].words, Fragment(ID_A, 0x11, bytes)[0].words);
}

TEST_F(FragmentSelectorTest, MessagesOfTheSameClassTakeTurnsFragmentByFragment)
{
    CTestBuffer a(CountingBytes(200), 1), b(CountingBytes(200), 2);
    m_Transmitter->m_HoldFrom = 0;
    SendLater(ID_A, a, 3);
    // Once the first fragment of A is in the link, A is sure to be the message that started,
    // whenever B arrives.
    ASSERT_TRUE(m_Transmitter->m_InTransmit.TryWait(2000));
    SendLater(ID_B, b, 3);
    // Two waits, one for A and one for B: both messages must be queued before the link is let go,
    // or A could send several fragments in a row.
    ASSERT_TRUE(m_Watch.m_Queued.TryWait(2000));
    ASSERT_TRUE(m_Watch.m_Queued.TryWait(2000));
    ASSERT_TRUE(ReleaseAll(8));
    EXPECT_EQ(SentIds(), (std::vector<std::uint32_t>{ID_A, ID_B, ID_A, ID_B, ID_A, ID_B, ID_A, ID_B}));
}

TEST_F(FragmentSelectorTest, AClassOneMessageTakesTheNextSlot)
{
    CTestBuffer a(CountingBytes(200), 1), b(CountingBytes(10), 2), c(CountingBytes(10), 3);
    m_Transmitter->m_HoldFrom = 0;
    SendLater(ID_A, a, 3);
    ASSERT_TRUE(m_Transmitter->m_InTransmit.TryWait(2000));
    ASSERT_TRUE(m_Watch.m_Queued.TryWait(2000));
    SendLater(ID_B, b, 3);
    ASSERT_TRUE(m_Watch.m_Queued.TryWait(2000));
    SendLater(ID_C, c, 1);
    ASSERT_TRUE(m_Watch.m_Queued.TryWait(2000));
    // Four fragments of A and one each of B and C make six. Fragment 0 of A was already in the
    // link, so slot 1 is the first one the selector could still choose.
    ASSERT_TRUE(ReleaseAll(6));
    // Before the half-sent message and the one queued before it.
    const auto ids = SentIds();
    ASSERT_EQ(ids.size(), 6u);
    EXPECT_EQ(ids[1], ID_C);
}

TEST_F(FragmentSelectorTest, ClassTwoMessagesGoInTheOrderTheyWereQueued)
{
    const std::uint32_t ids[] = {ID_A, ID_B, ID_C, 0x80CB8002, 0x80CC8002};
    std::vector<std::unique_ptr<CTestBuffer>> buffers;
    m_Transmitter->m_HoldFrom = 0;
    for (std::size_t i = 0; i < 5; ++i)
    {
        buffers.push_back(std::make_unique<CTestBuffer>(CountingBytes(10), 0));
        SendLater(ids[i], *buffers.back(), 2);
        // Each message must be in the queue before the next sender starts, otherwise the expected
        // order would depend on the thread scheduler.
        ASSERT_TRUE(m_Watch.m_Queued.TryWait(2000));
    }
    ASSERT_TRUE(ReleaseAll(5));
    EXPECT_EQ(SentIds(), std::vector<std::uint32_t>(std::begin(ids), std::end(ids)));
}

TEST_F(FragmentSelectorTest, TwentyQueuePlaces)
{
    std::vector<std::unique_ptr<CTestBuffer>> buffers;
    m_Transmitter->m_HoldFrom = 0;
    for (std::uint16_t i = 0; i < 20; ++i)
    {
        // 100 bytes make two fragments, 60 and 40. The message whose first fragment is held
        // therefore still has one to build and keeps its place, so all 20 places are taken.
        buffers.push_back(std::make_unique<CTestBuffer>(CountingBytes(100), i));
        // The shift binds tighter than the or, so the ids run from 0x80018002 to 0x80148002 and
        // are all different.
        SendLater(0x80008002 | static_cast<std::uint32_t>(i + 1) << 16, *buffers.back());
        ASSERT_TRUE(m_Watch.m_Queued.TryWait(2000));
    }
    CTestBuffer extra(CountingBytes(100), 99);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(m_Selector->Send(ID_A, extra.Get(), 300, 0));
    // The refusal must come from waiting out the 300 ms and not at once; 10 ms are allowed for the
    // timers.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(290));
    // 20 messages of two fragments each. The refused message must add nothing to the 40.
    ASSERT_TRUE(ReleaseAll(40));
    EXPECT_EQ(m_Transmitter->Sent().size(), 40u);
    // The places are free again.
    EXPECT_TRUE(m_Selector->Send(ID_A, extra.Get(), 2000, 0));
}

TEST_F(FragmentSelectorTest, AFailedFragmentDropsTheRestOfItsMessage)
{
    CTestBuffer a(CountingBytes(200), 1), b(CountingBytes(200), 2);
    // Call 1 is the second of A's four fragments.
    m_Transmitter->m_FailCall = 1;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(m_Selector->Send(ID_A, a.Get(), 300, 0));
    // The sender is not told of the failure early: its Send returns false only when its own 300 ms
    // are over.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(290));
    EXPECT_EQ(m_Transmitter->Sent().size(), 1u);
    EXPECT_TRUE(m_Selector->Send(ID_B, b.Get(), 2000, 0));
    // Two calls for A, of which the failed one is not recorded, and four for B. Any further
    // fragment of A would show up among the ids.
    ASSERT_TRUE(m_Transmitter->WaitForCalls(6));
    EXPECT_EQ(SentIds(), (std::vector<std::uint32_t>{ID_A, ID_B, ID_B, ID_B, ID_B}));
}

TEST_F(FragmentSelectorTest, AMessageGivenUpInTheQueueIsNeverSent)
{
    CTestBuffer a(CountingBytes(10), 1), b(CountingBytes(10), 2), c(CountingBytes(10), 3);
    m_Transmitter->m_HoldFrom = 0;
    SendLater(ID_A, a);
    ASSERT_TRUE(m_Transmitter->m_InTransmit.TryWait(2000));
    // The link is held by A, so B cannot leave the queue and its Send gives up after 100 ms.
    EXPECT_FALSE(m_Selector->Send(ID_B, b.Get(), 100, 0));
    ASSERT_TRUE(ReleaseAll(1));
    // A later message has to go through to prove the point: B was queued before C and would appear
    // between A and C if it were still there.
    EXPECT_TRUE(m_Selector->Send(ID_C, c.Get(), 2000, 0));
    ASSERT_TRUE(m_Transmitter->WaitForCalls(2));
    EXPECT_EQ(SentIds(), (std::vector<std::uint32_t>{ID_A, ID_C}));
}

TEST_F(FragmentSelectorTest, EachMessageItsSenderGivesUpIsDroppedAndNoOtherOne)
{
    CTestBuffer a(CountingBytes(10), 1), b(CountingBytes(10), 2), d(CountingBytes(10), 4);
    m_Transmitter->m_HoldFrom = 0;
    SendLater(ID_A, a);
    ASSERT_TRUE(m_Transmitter->m_InTransmit.TryWait(2000));
    // One sender gives up two messages in turn; the second one's buffer is gone at once.
    EXPECT_FALSE(m_Selector->Send(ID_B, b.Get(), 100, 0));
    {
        // The inner scope destroys the buffer right after the Send has given up, so the selector
        // must not touch it when the link is released.
        CTestBuffer c(CountingBytes(10), 3);
        EXPECT_FALSE(m_Selector->Send(ID_C, c.Get(), 100, 0));
    }
    ASSERT_TRUE(ReleaseAll(1));
    // The last message uses the id of the first, so the expected record is ID_A twice, with
    // neither ID_B nor ID_C.
    EXPECT_TRUE(m_Selector->Send(ID_A, d.Get(), 2000, 0));
    ASSERT_TRUE(m_Transmitter->WaitForCalls(2));
    EXPECT_EQ(SentIds(), (std::vector<std::uint32_t>{ID_A, ID_A}));
}

// The distributor's rounds, driven by hand, with one client waiting in a real arbitrator.
class FragmentDistributorTest : public ::testing::Test
{
protected:
    static constexpr std::uint32_t REPLY_ID = 0x000280C8;
    static constexpr std::uint32_t HASH = 0x5EED1234;
    static constexpr std::uint32_t SEQUENCE = 4;

    void SetUp() override
    {
        auto transport = std::make_unique<CFakeTransport>();
        // The arbitrator owns the transport; the distributor and the test only keep the pointer.
        m_Transport = transport.get();
        m_Arbitrator = std::make_unique<erpc::TransportArbitrator>(std::move(transport));
        // No receiver is needed because the tests pass the fragments to HandleRound themselves.
        // The 5000 is the progress time in milliseconds that the stalled reply below runs into.
        m_Distributor = std::make_unique<FragmentDistributor>(m_Transport, nullptr, 5000, 3000);
        m_Distributor->SetLargestFragmentSize(64);
        m_Codec.SetBuffer(m_ClientBuffer.Get());
        m_Request.sequence = SEQUENCE;
        m_Request.codec = &m_Codec;
        // From here on a client counts as waiting for REPLY_ID with SEQUENCE, and its buffer is
        // the one a matching reply is gathered in.
        ASSERT_EQ(m_Arbitrator->PrepareClientReceive(m_Request, REPLY_ID), erpc::ERPC_STATUS_SUCCESS);
    }

    // A reply message of that many bytes with the given sequence.
    static std::vector<std::uint8_t> Reply(std::size_t length, std::uint32_t sequence = SEQUENCE)
    {
        std::vector<std::uint8_t> bytes = CountingBytes(length, 5);
        // Overwrites the first 8 counted bytes, so length must be at least 8. The sequence goes
        // into byte 4 alone and must fit in it.
        const std::uint8_t header[8] = {2, 1, 2, 1, static_cast<std::uint8_t>(sequence), 0, 0, 0};
        std::copy(header, header + 8, bytes.begin());
        return bytes;
    }
    void Feed(const dt_fragment& fragment, std::uint32_t now = 1000)
    {
        m_Distributor->HandleRound(true, LINE_STATUS_OK, fragment.header,
                                   static_cast<std::uint16_t>(fragment.words.size()), fragment.words.data(),
                                   now);
    }
    // A round without a fragment only moves the time on, which lets a test reach a time-out
    // without sleeping.
    void Idle(std::uint32_t now) { m_Distributor->HandleRound(true, LINE_STATUS_IDLE, 0, 0, nullptr, now); }
    // Whether the reply was handed to the waiting client.
    bool Delivered() { return m_Arbitrator->WaitForReply(REPLY_ID, 0, false) == erpc::ERPC_STATUS_SUCCESS; }

    // Declared before m_ClientBuffer and so destroyed after it; the destructor of that buffer
    // still calls MessageBufferFactory::Instance().
    erpc::DynamicMessageBufferFactory m_Factory{2048, 8192};
    CFakeTransport* m_Transport = nullptr;
    std::unique_ptr<erpc::TransportArbitrator> m_Arbitrator;
    std::unique_ptr<FragmentDistributor> m_Distributor;
    // The 30 known bytes show whether a reply that should be dropped has touched the buffer.
    CTestBuffer m_ClientBuffer{CountingBytes(30)};
    erpc::BasicCodec m_Codec;
    erpc::RequestContext m_Request;
};

TEST_F(FragmentDistributorTest, RepliesByTheFragmentsThatArrive)
{
    struct dt_case
    {
        const char* name;
        std::size_t length;
        std::vector<std::size_t> fed;
        bool delivered;
        std::size_t deliveredBytes;
    };
    const dt_case cases[] = {
        {"in one fragment, in the same round", 12, {0}, true, 12},
        {"in four fragments", 200, {0, 1, 2, 3}, true, 200},
        {"indexes 0, 1, 3: empty at the last", 200, {0, 1, 3}, true, 0},
        {"the first fragment lost", 200, {1, 2, 3}, false, 0},
    };
    for (const dt_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The framework has run SetUp once already; running it again for each case gives a new
        // arbitrator and distributor, so no waiting client or half reply carries over.
        SetUp();
        const auto reply = Reply(c.length);
        const auto fragments = Fragment(REPLY_ID, HASH, reply);
        for (std::size_t index : c.fed)
            Feed(fragments[index]);
        EXPECT_EQ(m_Distributor->GetCombinerCount(), 0u);
        ASSERT_EQ(Delivered(), c.delivered);
        if (!c.delivered)
            continue;
        EXPECT_EQ(m_ClientBuffer.Get()->GetUsed(), c.deliveredBytes);
        if (c.deliveredBytes == 0)
            continue;
        EXPECT_EQ(m_ClientBuffer.Bytes(), reply);
        EXPECT_EQ(m_ClientBuffer.Get()->GetInterfaceHash(), HASH);
    }
}

TEST_F(FragmentDistributorTest, AReplyOfAStaleSequenceFindsNoBuffer)
{
    // The reply has sequence 3 while the client waits for 4. The id matches, so the sequence alone
    // decides.
    Feed(Fragment(REPLY_ID, HASH, Reply(12, SEQUENCE - 1))[0]);
    EXPECT_FALSE(Delivered());
    EXPECT_EQ(m_ClientBuffer.Bytes(), CountingBytes(30));
}

TEST_F(FragmentDistributorTest, AStalledReplyIsDeliveredEmptyAfterTheProgressTimeOut)
{
    const auto fragments = Fragment(REPLY_ID, HASH, Reply(200));
    Feed(fragments[0], 1000);
    Feed(fragments[1], 2000);
    // The time runs from the latest fragment, not the first: 2000 + 5000 = 7000, so at 6999 the
    // reply is still being gathered. Counted from 1000 it would have ended at 6000.
    Idle(6999);
    EXPECT_EQ(m_Distributor->GetCombinerCount(), 1u);
    Idle(7000);
    EXPECT_EQ(m_Distributor->GetCombinerCount(), 0u);
    ASSERT_TRUE(Delivered());
    EXPECT_EQ(m_ClientBuffer.Get()->GetUsed(), 0u);
}

TEST_F(FragmentDistributorTest, ANewFirstFragmentEndsTheReplyBeingGathered)
{
    const auto fragments = Fragment(REPLY_ID, HASH, Reply(200));
    Feed(fragments[0]);
    Feed(fragments[1]);
    Feed(fragments[0]);
    // The one left is the gathering that the second first fragment opened. The earlier one was
    // ended and delivered empty, and the used size of 0 shows that the new fragment's 60 bytes did
    // not go into the delivered buffer.
    EXPECT_EQ(m_Distributor->GetCombinerCount(), 1u);
    ASSERT_TRUE(Delivered());
    EXPECT_EQ(m_ClientBuffer.Get()->GetUsed(), 0u);
}

TEST_F(FragmentDistributorTest, ADeliveredBufferIsNeverWrittenAgain)
{
    const auto reply = Reply(12);
    Feed(Fragment(REPLY_ID, HASH, reply)[0]);
    // A duplicated or late first fragment before the client has woken up.
    Feed(Fragment(REPLY_ID, HASH, Reply(40))[0]);
    Feed(Fragment(REPLY_ID, HASH, Reply(200))[0]);
    EXPECT_EQ(m_Arbitrator->GetReplyBuffer(REPLY_ID, SEQUENCE), nullptr);
    ASSERT_TRUE(Delivered());
    EXPECT_EQ(m_ClientBuffer.Bytes(), reply);
}

TEST_F(FragmentDistributorTest, FragmentsOfADetachedReplyAreStoredNowhere)
{
    const auto fragments = Fragment(REPLY_ID, HASH, Reply(200));
    Feed(fragments[0]);
    Feed(fragments[1]);
    m_Distributor->DetachCombiner(REPLY_ID);
    const auto gathered = m_ClientBuffer.Bytes();
    // 60 bytes of the first fragment and 64 of the second. The used size grows while a reply is
    // gathered, so a later write would change Bytes().
    EXPECT_EQ(gathered.size(), 124u);
    Feed(fragments[2]);
    Feed(fragments[3]);
    EXPECT_EQ(m_Distributor->GetCombinerCount(), 0u);
    EXPECT_EQ(m_ClientBuffer.Bytes(), gathered);
    EXPECT_FALSE(Delivered());
}

TEST_F(FragmentDistributorTest, CorruptedFragmentsAreDropped)
{
    auto fragment = Fragment(REPLY_ID, HASH, Reply(12))[0];
    const std::uint32_t good = fragment.header;
    // The good header is 0x98023200. The first variant lacks the marker, 0x18023200; the second
    // has a pad of 1 without the last flag, 0xA8023200.
    for (std::uint32_t header : {good & ~FragmentHeader::MARKER, (good | 1u << 29) & ~FragmentHeader::LAST})
    {
        fragment.header = header;
        Feed(fragment);
    }
    // A round that reports a receive error brings no words, so it too must leave no combiner
    // behind.
    m_Distributor->HandleRound(true, LINE_STATUS_RECEIVE_DATA, 0, 0, nullptr, 1000);
    EXPECT_EQ(m_Distributor->GetCombinerCount(), 0u);
    EXPECT_FALSE(Delivered());
}

} // namespace
