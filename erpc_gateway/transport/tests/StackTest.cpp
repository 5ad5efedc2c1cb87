/*
 * Sends eRPC calls through the whole gateway stack to a simulated peer and checks that each gives
 * its own reply or the expected error status. Start launches the peer, starts the stack on the
 * peer's COM name and then has the stack make a client manager, and TearDown undoes this backwards
 * and counts the threads. The tests vary the message length, the number of calling threads and the
 * moment of the stop. The parameterised suite runs the same pair of calls for each entry of a
 * table of faults, to see what a fault costs the call it hits and whether the next call recovers.
 */
#include "GatewayStack.h"
#include "LinkPeer.h"
#include "ThreadCount.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace
{

using erpc::ERPC_STATUS_SUCCESS;
using erpc::ERPC_STATUS_TIMEOUT;
using dt_call = CGatewayStack::dt_call;

// Sends the request's parameters back.
constexpr std::uint8_t METHOD_ECHO = 1;
// Takes a length as a 4-byte parameter and answers with a message of that total length.
constexpr std::uint8_t METHOD_SIZED = 2;

std::vector<std::uint8_t> Parameters(std::size_t count, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(count);
    // The term i >> 8 keeps the pattern from repeating after 256 bytes: with seed 1, byte 0 is 1
    // and byte 256 is 2. Bytes moved by a whole block are noticed that way.
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 31 + (i >> 8));
    return bytes;
}

// The parameters of a reply of that total length from the peer's sized method.
std::vector<std::uint8_t> SizedReply(std::size_t total)
{
    // The 8 bytes taken off are the part of a message that is not parameters. The total must be at
    // least 8, since a smaller one would wrap to a huge size.
    std::vector<std::uint8_t> bytes(total - 8);
    // Has to match the rule by which the peer fills its reply. As 251 does not divide 256, byte
    // 256 is 5 and not 0 again.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i % 251);
    return bytes;
}

// The whole stack on a COM name the peer's pseudo-terminal is bound to.
class StackTest : public ::testing::Test
{
protected:
    static constexpr const char* PORT = "COM61";

    void Start(const std::vector<std::string>& peerArguments, std::uint32_t callTimeoutMs = 1000)
    {
        m_ThreadsBefore = ThreadCount();
        m_Peer = std::make_unique<CLinkPeer>(PORT, peerArguments);
        ASSERT_TRUE(m_Peer->Ready());
        ASSERT_EQ(m_Stack.Start(PORT, {}), "");
        // Set before MakeManager reads it; managers that a test makes later get the same time-out.
        m_CallTimeout = callTimeoutMs;
        m_Manager = MakeManager(2);
    }
    void TearDown() override
    {
        // The manager came from the stack and goes before the stack stops. The peer goes last, so
        // the line is still there during the stop.
        m_Manager.reset();
        EXPECT_TRUE(m_Stack.Stop());
        m_Peer.reset();
        if (m_ThreadsBefore != 0)
        {
            EXPECT_EQ(ThreadCountAfterJoins(m_ThreadsBefore), m_ThreadsBefore)
                << "a thread of the stack outlived it";
        }
    }

    std::unique_ptr<erpc::ArbitratedClientManager> MakeManager(std::uint16_t service)
    {
        return m_Stack.MakeManager(service, m_CallTimeout);
    }
    // Calls without a manager of their own go through m_Manager, even from several threads at
    // once.
    dt_call Call(std::uint8_t method, const std::vector<std::uint8_t>& parameters,
                 erpc::ArbitratedClientManager* manager = nullptr)
    {
        return m_Stack.Call(manager != nullptr ? *manager : *m_Manager, method, parameters);
    }
    dt_call Sized(std::uint32_t total)
    {
        std::vector<std::uint8_t> parameter(4);
        std::memcpy(parameter.data(), &total, 4);
        return Call(METHOD_SIZED, parameter);
    }

    // Every call ends within its two waits (for the link, then for the reply) and a margin.
    std::chrono::milliseconds Bound() const { return std::chrono::milliseconds(2 * m_CallTimeout + 1500); }

    CGatewayStack m_Stack;
    std::unique_ptr<CLinkPeer> m_Peer;
    std::unique_ptr<erpc::ArbitratedClientManager> m_Manager;
    std::uint32_t m_CallTimeout = 1000;
    int m_ThreadsBefore = 0;
};

TEST_F(StackTest, MessagesOfEveryLengthBothWays)
{
    Start({}, 10000);
    // A message of 8 bytes has no parameters at all. Pairs one byte apart, such as 60 and 61 or
    // 2048 and 2049, show a length that is wrong by one.
    for (std::size_t total : {8u, 9u, 60u, 61u, 64u, 65u, 128u, 200u, 2048u, 2049u, 8192u})
    {
        SCOPED_TRACE(total);
        // The cast lets the seed wrap around, so 2049 gives seed 1.
        const auto parameters = Parameters(total - 8, static_cast<std::uint8_t>(total));
        const dt_call echo = Call(METHOD_ECHO, parameters);
        ASSERT_EQ(echo.status, ERPC_STATUS_SUCCESS);
        EXPECT_EQ(echo.parameters, parameters);
        // The echo is long in both directions. Here the request stays at 12 bytes and the reply
        // alone grows.
        const dt_call sized = Sized(static_cast<std::uint32_t>(total));
        ASSERT_EQ(sized.status, ERPC_STATUS_SUCCESS);
        EXPECT_EQ(sized.parameters, SizedReply(total));
    }
    // The peer saw every request whole.
    EXPECT_NE(m_Peer->Next("REQUEST tid=0x80C88002 hash=0x7E57AB1E len=8192 "), "");
}

TEST_F(StackTest, ClientThreadsAtOnceGetTheirOwnReplies)
{
    Start({}, 10000);
    // A second client on the same stack: the replies to both share one line and have to find their
    // way back to the right caller.
    auto other = MakeManager(3);
    std::atomic<int> wrong{0};
    const auto client = [&](erpc::ArbitratedClientManager* manager, std::uint8_t seed)
    {
        for (std::size_t round = 0; round < 6; ++round)
        {
            // The parameters grow from 40 to 525 bytes. Seeds 1 to 6 and 101 to 106 do not
            // overlap, so a reply given to the wrong client is noticed.
            const auto parameters = Parameters(40 + round * 97, static_cast<std::uint8_t>(seed + round));
            const dt_call call = Call(METHOD_ECHO, parameters, manager);
            if (call.status != ERPC_STATUS_SUCCESS || call.parameters != parameters)
                ++wrong;
        }
    };
    std::thread first(client, m_Manager.get(), 1);
    std::thread second(client, other.get(), 101);
    first.join();
    second.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(StackTest, MoreCallersThanQueuePlaces)
{
    Start({}, 10000);
    std::atomic<int> wrong{0};
    std::vector<std::thread> callers;
    // All 25 callers share m_Manager. One that finds no free place has to wait for it within its
    // time-out instead of failing.
    for (int i = 0; i < 25; ++i)
    {
        // The number i is copied because the loop changes it while the threads run; wrong is
        // shared and therefore atomic.
        callers.emplace_back(
            [&, i]
            {
                const auto parameters = Parameters(150, static_cast<std::uint8_t>(i));
                const dt_call call = Call(METHOD_ECHO, parameters);
                if (call.status != ERPC_STATUS_SUCCESS || call.parameters != parameters)
                    ++wrong;
            });
    }
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(StackTest, StopWaitsForTheCallThatWaits)
{
    // The silent peer takes the request but does not answer, so the call can end by its time-out
    // alone.
    Start({"--silent", "--verbose"}, 1500);
    dt_call waiting;
    std::atomic<bool> ended{false};
    std::thread caller(
        [&]
        {
            waiting = Call(METHOD_ECHO, Parameters(10, 0));
            ended = true;
        });
    // Makes sure that the call is under way before the stop. A call that came after it would be
    // turned away as closed.
    EXPECT_NE(m_Peer->NextFrame().sequence, -1) << "the request reached the line";
    EXPECT_FALSE(ended);
    // Stops the arbitrator directly; the stack's own Stop still follows in TearDown and has to
    // succeed as well.
    EXPECT_TRUE(m_Stack.Arbitrator().Stop());
    // Stop came back only once the call had ended by its time-out.
    EXPECT_TRUE(ended);
    // The result in waiting is a plain object and is read after the join; before it, the atomic
    // flag is the one value looked at.
    caller.join();
    EXPECT_EQ(waiting.status, ERPC_STATUS_TIMEOUT);
    EXPECT_LT(waiting.elapsed, Bound());
    EXPECT_EQ(Call(METHOD_ECHO, Parameters(10, 0)).status, erpc::ERPC_STATUS_CONNECTION_CLOSED);
}

// One fault of the peer: what the first call gives, and the next call on the same link.
struct dt_fault
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::vector<std::string> peerArguments;
    // With 200 bytes the message takes several fragments, with 10 it fits into one. That decides
    // the case of a frame sent again as new: a repeated whole message does no harm, a repeated
    // first fragment costs the call its reply.
    std::size_t requestBytes; // echo parameters
    // Success where the link cures the fault or the delay fits into the call's 1000 ms: a reply
    // 400 ms late is in time, one 1500 ms late is not.
    erpc_status_t first;
    // A time-out here marks a fault that lasts, as on a silent, unread or closed line.
    erpc_status_t next;
};

// GoogleTest finds this function by the argument's type; without it a failure would print the raw
// bytes of the structure.
void PrintTo(const dt_fault& fault, std::ostream* out)
{
    *out << fault.name;
}

// StackTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class StackFaultTest : public StackTest, public ::testing::WithParamInterface<dt_fault>
{
};

TEST_P(StackFaultTest, EachCallGivesItsReplyOrTimesOutInItsBound)
{
    const dt_fault& fault = GetParam();
    Start(fault.peerArguments);
    const auto firstParameters = Parameters(fault.requestBytes, 1);
    const dt_call first = Call(METHOD_ECHO, firstParameters);
    EXPECT_EQ(first.status, fault.first) << erpc::StatusName(first.status);
    // With the default time-out the bound is 2 * 1000 + 1500 = 3500 ms.
    EXPECT_LT(first.elapsed, Bound());
    if (first.status == ERPC_STATUS_SUCCESS)
    {
        EXPECT_EQ(first.parameters, firstParameters);
    }
    // Another request: its own reply, never a late one of the first.
    const auto nextParameters = Parameters(fault.requestBytes, 77);
    // Seeds 1 and 77 give a different byte at each position, so the first call's reply cannot pass
    // for this one's.
    const dt_call next = Call(METHOD_ECHO, nextParameters);
    EXPECT_EQ(next.status, fault.next) << erpc::StatusName(next.status);
    EXPECT_LT(next.elapsed, Bound());
    if (next.status == ERPC_STATUS_SUCCESS)
    {
        EXPECT_EQ(next.parameters, nextParameters);
    }
}

const dt_fault FAULTS[] = {
    {"none", {}, 200, ERPC_STATUS_SUCCESS, ERPC_STATUS_SUCCESS},
    {"request_frame_unanswered", {"--drop-rx", "1"}, 200, ERPC_STATUS_SUCCESS, ERPC_STATUS_SUCCESS},
    {"request_frame_refused", {"--nak-rx", "2"}, 200, ERPC_STATUS_SUCCESS, ERPC_STATUS_SUCCESS},
    {"reply_frame_lost", {"--drop-tx", "1"}, 200, ERPC_STATUS_SUCCESS, ERPC_STATUS_SUCCESS},
    {"reply_bit_flipped", {"--flip-tx", "2"}, 200, ERPC_STATUS_SUCCESS, ERPC_STATUS_SUCCESS},
    {"reply_frame_repeated", {"--dup-tx", "1:1"}, 200, ERPC_STATUS_SUCCESS, ERPC_STATUS_SUCCESS},
    {"reply_frame_sent_again_as_new", {"--dup-tx", "1:0"}, 10, ERPC_STATUS_SUCCESS, ERPC_STATUS_SUCCESS},
    {"first_fragment_sent_again_as_new", {"--dup-tx", "1:0"}, 200, ERPC_STATUS_TIMEOUT, ERPC_STATUS_SUCCESS},
    {"ack_doubled", {"--dup-ack", "1"}, 200, ERPC_STATUS_SUCCESS, ERPC_STATUS_SUCCESS},
    {"ack_late", {"--late-ack", "1:400"}, 200, ERPC_STATUS_SUCCESS, ERPC_STATUS_SUCCESS},
    {"reply_late_in_time", {"--delay", "400:1"}, 10, ERPC_STATUS_SUCCESS, ERPC_STATUS_SUCCESS},
    {"reply_too_late", {"--delay", "1500:1"}, 10, ERPC_STATUS_TIMEOUT, ERPC_STATUS_SUCCESS},
    {"fragment_missing", {"--drop-fragment", "1"}, 200, ERPC_STATUS_TIMEOUT, ERPC_STATUS_SUCCESS},
    {"last_fragment_missing", {"--drop-fragment", "3"}, 200, ERPC_STATUS_TIMEOUT, ERPC_STATUS_SUCCESS},
    {"fragments_out_of_order", {"--swap-fragments"}, 200, ERPC_STATUS_TIMEOUT, ERPC_STATUS_SUCCESS},
    {"short_payloads", {"--short-payload"}, 10, ERPC_STATUS_SUCCESS, ERPC_STATUS_SUCCESS},
    {"marker_missing", {"--bit31-clear"}, 10, ERPC_STATUS_SUCCESS, ERPC_STATUS_SUCCESS},
    {"wrong_hash", {"--wrong-hash"}, 10, erpc::ERPC_STATUS_INTERFACE_HASH_MISMATCH, ERPC_STATUS_SUCCESS},
    {"stale_sequence", {"--stale-sequence"}, 10, ERPC_STATUS_TIMEOUT, ERPC_STATUS_SUCCESS},
    {"request_type", {"--type0"}, 10, erpc::ERPC_STATUS_UNEXPECTED_MESSAGE_TYPE, ERPC_STATUS_SUCCESS},
    {"oversized_reply", {"--oversized"}, 10, ERPC_STATUS_TIMEOUT, ERPC_STATUS_SUCCESS},
    {"silent_line", {"--silent"}, 10, ERPC_STATUS_TIMEOUT, ERPC_STATUS_TIMEOUT},
    {"line_not_read", {"--deaf"}, 100, ERPC_STATUS_TIMEOUT, ERPC_STATUS_TIMEOUT},
    {"line_closed", {"--close-after", "1"}, 100, ERPC_STATUS_TIMEOUT, ERPC_STATUS_TIMEOUT},
};

// Names each test after its entry instead of its index in the table.
INSTANTIATE_TEST_SUITE_P(Faults, StackFaultTest, ::testing::ValuesIn(FAULTS),
                         [](const ::testing::TestParamInfo<dt_fault>& info)
                         { return std::string(info.param.name); });

} // namespace
