/*
 * Tests client calls through the transport arbitrator against a fake transport whose send hook
 * plays the far end. A test picks an answer in m_Answer, and Call builds a request, performs it
 * and reads the reply. On the way the hook runs Answer, which asks the arbitrator for a reply
 * buffer, fills it and delivers it before the hook returns. Other tests cover client ids per
 * thread, the id range, a missing transport and a stop during a call.
 */
#include "erpc_gateway/transport/erpc/ClientManager.h"
#include "erpc_gateway/transport/erpc/Codec.h"
#include "erpc_gateway/transport/erpc/TransportArbitrator.h"
#include "erpc_gateway/transport/threading/CountingSemaphore.h"

#include "FragmentSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace
{

using namespace erpc;

constexpr std::uint32_t HASH = 0x0BADCAFE;

// What the far end does with a request.
enum class EAnswer
{
    Reply,
    // The reply buffer is asked for with a number one below the request's, and the call is
    // expected to run into its time-out.
    StaleSequence,
    OtherHash,
    Request,
    // A delivered reply of no bytes is expected to end the call as a time-out, but at once.
    Empty,
    ShortHeader,
    None,
    // The hook itself reports a time-out, so the call fails without waiting for a reply.
    SendFails,
};

class ArbitratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The raw pointer is taken before the move, because the arbitrator then owns the transport
        // and the tests still need its hook and records.
        auto transport = std::make_unique<CFakeTransport>();
        m_Transport = transport.get();
        m_Transport->onSend = [this](std::uint32_t transportId, MessageBuffer* buffer)
        { return Answer(transportId, buffer); };
        m_Arbitrator = std::make_unique<TransportArbitrator>(std::move(transport));
        ASSERT_TRUE(m_Arbitrator->SetClientIdRange(200, 299));
        ASSERT_TRUE(m_Arbitrator->Start());
    }

    // Runs as the transport's send hook. The status it returns is that of the send alone; the
    // outcome of the reply travels through Deliver.
    erpc_status_t Answer(std::uint32_t transportId, MessageBuffer* request)
    {
        m_RequestIds.push_back(transportId);
        // Tells a waiting test that the request has reached the transport.
        m_Sent.Post();
        std::uint32_t sequence = 0;
        // The sequence number is the second word of the request's header, bytes 4 to 7.
        std::memcpy(&sequence, request->GetStorage() + 4, 4);
        // The two halves change places and the top bit moves to the client's half: 0x80C88002
        // gives 0x0002 above and 0x8000 | 0x00C8 below, so 0x000280C8.
        const std::uint32_t replyId = (transportId & 0x7FFF) << 16 | 0x8000 | ((transportId >> 16) & 0x7FFF);
        switch (m_Answer)
        {
        case EAnswer::None:
            return ERPC_STATUS_SUCCESS;
        case EAnswer::SendFails:
            return ERPC_STATUS_TIMEOUT;
        case EAnswer::StaleSequence:
            --sequence;
            break;
        default:
            break;
        }
        MessageBuffer* reply = m_Arbitrator->GetReplyBuffer(replyId, sequence);
        // Without a buffer there is nothing to deliver, yet the send counts as done, so the caller
        // goes on waiting.
        if (reply == nullptr)
            return ERPC_STATUS_SUCCESS;
        const std::uint8_t type = m_Answer == EAnswer::Request ? 0 : 2;
        // The header echoes the request's second and third bytes and carries version 1. Only the
        // low 16 bits of the sequence number are filled in, enough for the few calls a test makes.
        // The last four bytes are the parameters, a text with its closing zero.
        const std::uint8_t bytes[12] = {type,
                                        request->GetStorage()[1],
                                        request->GetStorage()[2],
                                        1,
                                        static_cast<std::uint8_t>(sequence),
                                        static_cast<std::uint8_t>(sequence >> 8),
                                        0,
                                        0,
                                        'o',
                                        'k',
                                        '!',
                                        0};
        // Three bytes end inside the first header word, so reading the header must fail.
        const std::uint32_t length = m_Answer == EAnswer::Empty         ? 0
                                     : m_Answer == EAnswer::ShortHeader ? 3
                                                                        : 12;
        std::memcpy(reply->GetStorage(), bytes, length);
        reply->SetUsed(length);
        reply->SetInterfaceHash(m_Answer == EAnswer::OtherHash ? HASH + 1 : HASH);
        m_Arbitrator->Deliver(replyId, reply);
        // A duplicated first fragment after the hand-over finds no buffer.
        EXPECT_EQ(m_Arbitrator->GetReplyBuffer(replyId, sequence), nullptr);
        return ERPC_STATUS_SUCCESS;
    }

    // One call of the manager; the reply's parameter word when it succeeded.
    erpc_status_t Call(ArbitratedClientManager& manager, std::uint32_t* sequence = nullptr,
                       std::string* parameters = nullptr)
    {
        RequestContext request;
        manager.CreateRequest(request, false);
        // Handed out before the call is performed, so a failing call reports its number too.
        if (sequence != nullptr)
            *sequence = request.sequence;
        EXPECT_EQ(
            request.codec->WriteHeader(MESSAGE_TYPE_REQUEST, manager.GetServiceNumber(), 7, request.sequence),
            ERPC_STATUS_SUCCESS);
        const erpc_status_t status = manager.PerformRequest(request);
        if (status == ERPC_STATUS_SUCCESS && parameters != nullptr)
        {
            // The codec stands behind the reply's header here, and the fourth byte read is the
            // zero that ends the text.
            std::uint8_t text[4] = {};
            for (std::uint8_t& c : text)
                EXPECT_EQ(request.codec->Read(c), ERPC_STATUS_SUCCESS);
            parameters->assign(reinterpret_cast<const char*>(text));
            // The reply has 12 used bytes, 8 of header and 4 of parameters, so one more read must
            // be refused.
            std::uint8_t beyond = 0;
            EXPECT_EQ(request.codec->Read(beyond), ERPC_STATUS_BUFFER_OVERRUN);
        }
        manager.ReleaseRequest(request);
        return status;
    }

    ArbitratedClientManager MakeManager(std::uint16_t service, std::uint32_t timeout = 100)
    {
        return ArbitratedClientManager(service, m_Arbitrator.get(), &m_Factory, &m_Codecs, HASH, nullptr,
                                       timeout, 3);
    }

    DynamicMessageBufferFactory m_Factory{2048, 8192};
    BasicCodecFactory m_Codecs;
    CFakeTransport* m_Transport = nullptr;
    std::unique_ptr<TransportArbitrator> m_Arbitrator;
    std::atomic<EAnswer> m_Answer{EAnswer::Reply};
    std::vector<std::uint32_t> m_RequestIds;
    IThreading::CountingSemaphore m_Sent{0};
};

TEST_F(ArbitratorTest, TransportIdsOfAClientAndAService)
{
    // Client 200 is 0xC8. The request id holds 0x8000 | 200 above and 0x8000 | 2 below; the reply
    // id has the service above without the top bit and the client below with it.
    EXPECT_EQ(RequestTransportId(200, 2), 0x80C88002u);
    EXPECT_EQ(ReplyTransportId(200, 2), 0x000280C8u);
    auto manager = MakeManager(2);
    std::string parameters;
    ASSERT_EQ(Call(manager, nullptr, &parameters), ERPC_STATUS_SUCCESS);
    EXPECT_EQ(parameters, "ok!");
    EXPECT_EQ(m_RequestIds, std::vector<std::uint32_t>{0x80C88002u});
}

TEST_F(ArbitratorTest, EveryOutcomeOfACall)
{
    struct dt_case
    {
        EAnswer answer;
        erpc_status_t status;
        bool waitsForTheTimeOut;
    };
    const dt_case cases[] = {
        {EAnswer::Reply, ERPC_STATUS_SUCCESS, false},
        {EAnswer::StaleSequence, ERPC_STATUS_TIMEOUT, true},
        {EAnswer::OtherHash, ERPC_STATUS_INTERFACE_HASH_MISMATCH, false},
        {EAnswer::Request, ERPC_STATUS_UNEXPECTED_MESSAGE_TYPE, false},
        {EAnswer::Empty, ERPC_STATUS_TIMEOUT, false},
        {EAnswer::ShortHeader, ERPC_STATUS_BUFFER_OVERRUN, false},
        {EAnswer::None, ERPC_STATUS_TIMEOUT, true},
        {EAnswer::SendFails, ERPC_STATUS_TIMEOUT, false},
    };
    // The 300 ms time-out lies above both bounds checked below: a call that waits must take at
    // least 290 ms, and one that does not must end within 250 ms.
    auto manager = MakeManager(2, 300);
    auto other = MakeManager(3);
    std::uint32_t expectedSequence = 0;
    for (const dt_case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.answer));
        m_Answer = c.answer;
        std::uint32_t sequence = 99;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Call(manager, &sequence), c.status);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        // Every call uses up a number whatever its outcome, so the eight cases see 0 to 7.
        EXPECT_EQ(sequence, expectedSequence++);
        if (c.waitsForTheTimeOut)
            EXPECT_GE(elapsed, std::chrono::milliseconds(290));
        else
            EXPECT_LT(elapsed, std::chrono::milliseconds(250));
        // A reply that did not come in time is let go on the receive side.
        const bool detached = !m_Transport->detached.empty();
        // A failed send must detach as well, though nothing was waited for. An empty reply did
        // arrive, so it must not, even though its status is also a time-out.
        EXPECT_EQ(detached, c.waitsForTheTimeOut || c.answer == EAnswer::SendFails);
        m_Transport->detached.clear();
    }
    // Another manager counts on its own.
    m_Answer = EAnswer::Reply;
    std::uint32_t sequence = 99;
    EXPECT_EQ(Call(other, &sequence), ERPC_STATUS_SUCCESS);
    EXPECT_EQ(sequence, 0u);
}

TEST_F(ArbitratorTest, ClientIdsPerThread)
{
    // The range 200 to 299 holds 100 ids. This thread takes the first and gets the same one when
    // it asks again.
    EXPECT_EQ(m_Arbitrator->GetClientId(), 200);
    EXPECT_EQ(m_Arbitrator->GetClientId(), 200);
    // 99 further threads that all still run take the rest of the range.
    IThreading::CountingSemaphore release(0);
    std::vector<std::thread> threads;
    // Watched by the last thread while the others write them.
    std::vector<std::atomic<int>> ids(99);
    for (std::atomic<int>& id : ids)
        id = -2;
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        threads.emplace_back(
            [&, i]
            {
                ids[i] = m_Arbitrator->GetClientId();
                // Keeps the thread running until the last one has asked, so all 99 ids are held at
                // the same time.
                release.Wait();
            });
    }
    auto manager = MakeManager(2);
    erpc_status_t lastCall = ERPC_STATUS_SUCCESS;
    int lastId = 0;
    std::thread last(
        [&]
        {
            // Only once all others have their id.
            while (std::count(ids.begin(), ids.end(), -2) != 0)
                std::this_thread::yield();
            lastId = m_Arbitrator->GetClientId();
            lastCall = Call(manager);
        });
    // The last thread has to finish before the others are released, or ids might no longer all be
    // in use when it asks.
    last.join();
    for (std::size_t i = 0; i < threads.size(); ++i)
        release.Post();
    for (std::thread& thread : threads)
        thread.join();
    std::vector<int> taken(ids.begin(), ids.end());
    std::sort(taken.begin(), taken.end());
    // With 99 entries, a lowest of 201, a highest of 299 and no duplicates, each id was given
    // exactly once.
    EXPECT_EQ(taken.front(), 201);
    EXPECT_EQ(taken.back(), 299);
    EXPECT_EQ(std::adjacent_find(taken.begin(), taken.end()), taken.end());
    EXPECT_EQ(lastId, -1);
    EXPECT_EQ(lastCall, ERPC_STATUS_NO_CLIENT_ID);
    // The call without an id failed before anything reached the transport.
    EXPECT_TRUE(m_RequestIds.empty());
}

TEST_F(ArbitratorTest, TheClientIdRangeIsSetOnce)
{
    TransportArbitrator arbitrator(std::make_unique<CFakeTransport>());
    EXPECT_FALSE(arbitrator.Start()) << "no range yet";
    EXPECT_EQ(arbitrator.GetClientId(), -1);
    // A reversed range and an upper end of 1024 are refused without using up the one setting, so
    // the valid range after them is still accepted.
    EXPECT_FALSE(arbitrator.SetClientIdRange(300, 200));
    EXPECT_FALSE(arbitrator.SetClientIdRange(0, 1024));
    EXPECT_TRUE(arbitrator.SetClientIdRange(200, 299));
    EXPECT_FALSE(arbitrator.SetClientIdRange(0, 10));
    EXPECT_EQ(arbitrator.GetClientId(), 200);
}

TEST_F(ArbitratorTest, WithoutTransport)
{
    TransportArbitrator arbitrator(nullptr);
    RequestContext request;
    EXPECT_EQ(arbitrator.PrepareClientReceive(request, 0x000280C8), ERPC_STATUS_INIT_FAILED);
    // The message buffer is null here as well; the missing transport is what gets reported.
    EXPECT_EQ(arbitrator.Send(0x80C88002, nullptr, 10, 3), ERPC_STATUS_INIT_FAILED);
    EXPECT_EQ(arbitrator.WaitForReply(0x000280C8, 10, false), ERPC_STATUS_INIT_FAILED);
}

TEST_F(ArbitratorTest, StopWaitsForTheCallThatWaits)
{
    m_Answer = EAnswer::None;
    auto manager = MakeManager(2, 600);
    std::atomic<bool> callEnded{false};
    erpc_status_t waiting = ERPC_STATUS_SUCCESS;
    std::thread caller(
        [&]
        {
            waiting = Call(manager);
            callEnded = true;
        });
    // Once the request is out, the call is under way, so the stop below begins with a call
    // outstanding.
    ASSERT_TRUE(m_Sent.TryWait(2000));
    bool stopped = false;
    std::thread stopper(
        [&]
        {
            stopped = m_Arbitrator->Stop();
            EXPECT_TRUE(callEnded);
        });
    // Waits until the stop has reached the transport, so that the next manager is created and
    // calls while the stop is in progress.
    ASSERT_TRUE(m_Transport->stopRequested.TryWait(2000));
    // Registered after the stop began.
    auto late = MakeManager(3);
    EXPECT_EQ(Call(late), ERPC_STATUS_CONNECTION_CLOSED);
    stopper.join();
    caller.join();
    EXPECT_TRUE(stopped);
    // The stop did not cut the waiting call short; it ended with its own time-out.
    EXPECT_EQ(waiting, ERPC_STATUS_TIMEOUT);
    EXPECT_FALSE(m_Arbitrator->IsStarted());
}

} // namespace
