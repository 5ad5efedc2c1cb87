/*
 * Runs the two halves of the serial link against a simulated peer on a pseudo-terminal and checks
 * the frames both sides exchange. Each test begins with Start, which brings up the peer, opens the
 * channel and puts a transmitter and a receiver on the one shared provider. Outgoing fragments are
 * judged by what the peer reports, while incoming ones are ordered from the peer by a text command
 * and fetched with Receive. TearDown dismantles all this backwards and compares the thread count
 * with the one taken at the start.
 */
#include "erpc_gateway/transport/acv/LineStatus.h"
#include "erpc_gateway/transport/serial_link/SerialChannelProvider.h"
#include "erpc_gateway/transport/serial_link/ZU_AsyncFragmentReceiver.h"
#include "erpc_gateway/transport/serial_link/ZU_AsyncFragmentTransmitter.h"

#include "LinkPeer.h"
#include "ThreadCount.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

using namespace std::chrono_literals;

namespace
{

// Fixes the first sequence number for a test that compares whole frames byte by byte.
std::uint32_t ZeroSeed()
{
    return 0;
}

// A reply fragment of 12 message bytes (header 0x98023200, the hash and three words).
const std::string FRAGMENT_HEX = "00320298"
                                 "efbeadde"
                                 "02010101"
                                 "04000000"
                                 "6f6b2100";

// Prints the bytes in memory order, so on a little-endian machine 0x98023200 becomes "00320298",
// as in FRAGMENT_HEX.
std::string Hex(const std::uint32_t* words, std::size_t count)
{
    std::string text;
    char digits[3];
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(words);
    for (std::size_t i = 0; i < count * 4; ++i)
    {
        std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
        text += digits;
    }
    return text;
}

// The link on the peer's pseudo-terminal, opened as the gateway opens it.
class SerialLinkTest : public ::testing::Test
{
protected:
    void Start(const std::vector<std::string>& peerArguments, SerialChannel_Impl::SequenceSeed seed = nullptr)
    {
        m_ThreadsBefore = ThreadCount();
        m_Peer = std::make_unique<CLinkPeer>("COM51", peerArguments);
        // COM51 leads to the peer's pseudo-terminal, so the peer has to be ready before the port
        // is opened.
        ASSERT_TRUE(m_Peer->Ready());
        m_Provider = std::make_unique<SerialChannelProvider>("COM51", 0, seed);
        SerialChannelController controller(*m_Provider);
        ASSERT_EQ(controller.Open(), 0);
        // Both halves get a plain pointer to the provider, which therefore has to outlive them.
        m_Transmitter = std::make_unique<ZU_AsyncFragmentTransmitter>(m_Provider.get());
        m_Receiver = std::make_unique<ZU_AsyncFragmentReceiver>(m_Provider.get());
    }
    void TearDown() override
    {
        // The users of the provider go before the provider, and the link closes before the peer's
        // end of the line. After a Start that stopped halfway some pointers are empty, and reset()
        // does nothing to those.
        m_Receiver.reset();
        m_Transmitter.reset();
        m_Provider.reset();
        m_Peer.reset();
        // Zero means that Start did not run, as a counted process has at least one thread.
        if (m_ThreadsBefore != 0)
        {
            EXPECT_EQ(ThreadCountAfterJoins(m_ThreadsBefore), m_ThreadsBefore);
        }
    }

    // Fills hex on success alone; after another status it keeps what the caller had in it. The
    // header goes in front of the words because FRAGMENT_HEX holds it too.
    std::uint32_t Receive(std::uint32_t timeoutMs, std::string* hex = nullptr)
    {
        std::uint32_t header = 0;
        std::uint16_t wordCount = 0;
        const std::uint32_t* words = nullptr;
        const std::uint32_t status = m_Receiver->Receive(timeoutMs, header, wordCount, words);
        if (status == LINE_STATUS_OK && hex != nullptr)
            *hex = Hex(&header, 1) + Hex(words, wordCount);
        return status;
    }
    std::uint32_t TransmitFragment(std::uint32_t timeoutMs)
    {
        // The words of FRAGMENT_HEX behind its header: 0xDEADBEEF lies in memory as ef be ad de.
        const std::uint32_t words[] = {0xDEADBEEF, 0x01010102, 4, 0x00216B6F};
        return m_Transmitter->Transmit(timeoutMs, 0x98023200, 4, words);
    }

    std::unique_ptr<CLinkPeer> m_Peer;
    std::unique_ptr<SerialChannelProvider> m_Provider;
    std::unique_ptr<ZU_AsyncFragmentTransmitter> m_Transmitter;
    std::unique_ptr<ZU_AsyncFragmentReceiver> m_Receiver;
    int m_ThreadsBefore = 0;
};

TEST_F(SerialLinkTest, SyncFramesOnTheLine)
{
    Start({"--print-line"}, &ZeroSeed);
    // Two frames show the sequence moving from 0 to 1. The second is 15 bytes long against 14,
    // because of the doubled DLE.
    m_Transmitter->Synchronize();
    m_Transmitter->Synchronize();
    EXPECT_EQ(m_Peer->Next("RX-LINE "), "10030a00000078563412ded21002");
    // Sequence 1 makes the control word 0x0010, whose DLE is doubled.
    EXPECT_EQ(m_Peer->Next("RX-LINE "), "10030a0010100078563412e9181002");
}

TEST_F(SerialLinkTest, ANakIsAnsweredByTheSameFrameAtOnce)
{
    // The peer refuses the first frame, so this one Transmit call puts the frame on the line twice
    // and still returns OK.
    Start({"--verbose", "--nak-rx", "1"});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(TransmitFragment(1000), LINE_STATUS_OK);
    // Attempts without an answer are 150 ms apart, so a resend caused by the time-out would miss
    // this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 140ms) << "resent before the answer wait ran out";
    const auto refused = m_Peer->NextFrame();
    const auto again = m_Peer->NextFrame();
    EXPECT_EQ(refused.payload, FRAGMENT_HEX);
    EXPECT_EQ(again.sequence, refused.sequence);
    // The retry count stays at 0 because it counts missing answers, not refusals.
    EXPECT_EQ(again.retry, 0);
    EXPECT_EQ(again.payload, FRAGMENT_HEX);
}

TEST_F(SerialLinkTest, AMissingAnswerRaisesTheRetryCountUpTo15)
{
    Start({"--verbose", "--silent"});
    // Long enough for 17 attempts, 150 ms apart.
    EXPECT_EQ(TransmitFragment(3000), LINE_STATUS_TRANSMIT_TIMEOUT);
    // The 17th attempt goes out after 16 waits, at about 2400 ms, well inside the 3000 ms.
    const auto first = m_Peer->NextFrame();
    for (int attempt = 1; attempt <= 16; ++attempt)
    {
        const auto resent = m_Peer->NextFrame(2s);
        EXPECT_EQ(resent.sequence, first.sequence);
        // Attempts 15 and 16 both carry 15. Going back to 0 instead would mark the frame as a new
        // one.
        EXPECT_EQ(resent.retry, std::min(attempt, 15)) << attempt;
    }
    // The next frame is a new one.
    EXPECT_EQ(TransmitFragment(200), LINE_STATUS_TRANSMIT_TIMEOUT);
    auto next = m_Peer->NextFrame();
    // The 3000 ms leave room for more attempts than the loop has read, so leftover resends of the
    // first frame are skipped here.
    while (next.sequence == first.sequence)
        next = m_Peer->NextFrame();
    // Sequence numbers run from 0 to 4095, and 4095 is followed by 0. The seed is not fixed in
    // this test, so the wrap can occur.
    EXPECT_EQ(next.sequence, (first.sequence + 1) % 4096);
    EXPECT_EQ(next.retry, 0);
}

TEST_F(SerialLinkTest, RepeatsAreAcknowledgedAndTakenOnce)
{
    Start({"--verbose"});
    struct dt_step
    {
        const char* sequence;
        const char* retry;
        bool taken;
    };
    // A retry count of 0 marks a new frame even with the last sequence.
    const dt_step steps[] = {
        {"5", "0", true}, {"5", "1", false}, {"5", "3", false}, {"5", "0", true}, {"6", "1", true}};
    // 5/1 and 5/3 repeat the first frame and are dropped. The second 5/0 is new by its retry
    // count, and 6/1 is new by its sequence although its retry count is not 0.
    for (const dt_step& step : steps)
    {
        SCOPED_TRACE(std::string(step.sequence) + "/" + step.retry);
        ASSERT_TRUE(m_Peer->Process().WriteLine(std::string("frame ") + FRAGMENT_HEX + " " + step.sequence +
                                                " " + step.retry));
        EXPECT_EQ(m_Peer->Next("RX-ACK"), "");
        std::string hex;
        EXPECT_EQ(Receive(step.taken ? 1000 : 200, &hex), step.taken ? LINE_STATUS_OK : LINE_STATUS_IDLE);
        if (step.taken)
        {
            EXPECT_EQ(hex, FRAGMENT_HEX);
        }
    }
}

TEST_F(SerialLinkTest, ADamagedFrameIsRefusedAndTakenWhenResent)
{
    Start({"--verbose", "--flip-tx", "1"});
    ASSERT_TRUE(m_Peer->Process().WriteLine("send " + FRAGMENT_HEX));
    std::string hex;
    // The caller sees nothing of the damage: one call spans the refusal and the resend, and the
    // idle result of the next call shows that the fragment came once.
    EXPECT_EQ(Receive(2000, &hex), LINE_STATUS_OK);
    EXPECT_EQ(hex, FRAGMENT_HEX);
    EXPECT_EQ(Receive(200), LINE_STATUS_IDLE);
    // The prefix fits both kinds of answer, so these two lines also prove their order.
    EXPECT_EQ(m_Peer->Next("RX-"), "NAK");
    EXPECT_EQ(m_Peer->Next("RX-"), "ACK");
}

TEST_F(SerialLinkTest, AnOversizedFrameIsNeitherAcknowledgedNorRefused)
{
    Start({"--verbose"});
    // 69 payload bytes make a frame of 75.
    ASSERT_TRUE(m_Peer->Process().WriteLine("frame " + std::string(138, 'a') + " 7 0"));
    // An ACK nobody waits for changes nothing either.
    ASSERT_TRUE(m_Peer->Process().WriteLine("raw 1006"));
    ASSERT_TRUE(m_Peer->Process().WriteLine("frame " + FRAGMENT_HEX + " 8 0"));
    std::string hex;
    // The oversized frame gives no status of its own; the first result is already frame 8.
    EXPECT_EQ(Receive(2000, &hex), LINE_STATUS_OK);
    EXPECT_EQ(hex, FRAGMENT_HEX);
    EXPECT_EQ(m_Peer->Next("RX-"), "ACK");
    // Silence after the one ACK shows that frame 7 got no answer.
    EXPECT_EQ(m_Peer->Next("RX-", 300ms), "");
    EXPECT_EQ(TransmitFragment(1000), LINE_STATUS_OK);
}

TEST_F(SerialLinkTest, PayloadsThatAreNoFragmentAreReceptionErrors)
{
    Start({"--verbose"});
    // Payloads of two, six and three bytes, none of them a whole number of 4-byte words.
    for (const char* payload : {"0102", "010203040506", "010203"})
    {
        SCOPED_TRACE(payload);
        // Sequence 9 serves every frame here; the retry count 0 keeps them from being dropped as
        // repeats.
        ASSERT_TRUE(m_Peer->Process().WriteLine(std::string("frame ") + payload + " 9 0"));
        EXPECT_EQ(Receive(2000), LINE_STATUS_RECEIVE_DATA);
    }
    ASSERT_TRUE(m_Peer->Process().WriteLine("frame " + FRAGMENT_HEX + " 9 0"));
    EXPECT_EQ(Receive(2000), LINE_STATUS_OK);
}

TEST_F(SerialLinkTest, SeventeenWordsAreNeverSent)
{
    Start({"--verbose"});
    const std::uint32_t words[17] = {};
    // The word count is refused before anything reaches the line, so the peer reports no frame.
    EXPECT_EQ(m_Transmitter->Transmit(1000, 0x98023200, 17, words), LINE_STATUS_UNRECOVERABLE);
    EXPECT_EQ(m_Peer->Next("RX-FRAME", 300ms), "");
}

TEST_F(SerialLinkTest, APortInUseIsRefused)
{
    Start({});
    // The fixture's own channel holds COM51 at this point.
    SerialChannelProvider second("COM51", 0);
    SerialChannelController controller(second);
    testing::internal::CaptureStdout();
    EXPECT_EQ(controller.Open(), 5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "UartDriverImplComPort::ConfigPort(): CreateFile() for 'COM51' failed with error 5.\n");
}

} // namespace
