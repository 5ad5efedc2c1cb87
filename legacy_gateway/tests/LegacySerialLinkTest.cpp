// The older-line link against the simulated bus of tests/peers/legacy_device_sim.py on a
// pseudo-terminal of its own: frames checked byte for byte, echo and modem lines, and the hostile
// replies a device or a noisy line can give.
#include "legacy_gateway/CLegacySerialLink.h"

#include "CPeerProcess.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace LegacyFrameCodec;

namespace
{

// Any free number would do, as long as Open maps the same number in QUARROW_COM_PORTS that it
// hands to the link.
constexpr int PORT = 47;

// Short bounds: the simulated line answers at once, but a loaded machine may delay the peer.
dt_legacy_timing TestTiming()
{
    dt_legacy_timing timing;
    timing.baseTimeoutMs = 200;
    timing.modemSetupTimeoutMs = 400;
    timing.modemExtraMs = 300;
    timing.dialTimeoutMs = 1500;
    timing.headerWaitMs = 250;
    timing.modbusReplyMs = 250;
    return timing;
}

std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    // Two lower-case digits for each byte, high half first and no separators: 0x5A becomes "5a".
    // The tests compare this text for equality with what the peer prints, so both sides must keep
    // the same form.
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : bytes)
    {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// Gives each test a simulated device process and a link of its own. Open starts both in the order
// they need, and Requests shows afterwards what really went over the line. The members are
// destroyed in reverse order, so the link goes first, then the peer, then the environment setting
// that named the line.
class LegacyLinkTest : public ::testing::Test
{
protected:
    // Starts the peer with these options and opens the link on its line.
    void Open(const std::vector<std::string>& options, const dt_legacy_timing& timing = TestTiming())
    {
        m_Peer = std::make_unique<CPeerProcess>("legacy_device_sim.py", options);
        ASSERT_TRUE(m_Peer->Started());
        // The peer names its pseudo-terminal on this line. Waiting for it also orders the start,
        // as the link can only open a terminal that already exists.
        const std::string path = m_Peer->ReadLineStartingWith("PTY ");
        ASSERT_FALSE(path.empty());
        // Must be set before the link is built, because the link is given only the port number.
        // The entry reads "COM47=" followed by the terminal's path.
        m_Environment.Set("QUARROW_COM_PORTS", "COM" + std::to_string(PORT) + "=" + path);
        m_Link = std::make_unique<CLegacySerialLink>(PORT, timing);
        ASSERT_TRUE(m_Link->IsOpen());
    }
    // The requests the peer received, as hex, until it printed nothing for a moment.
    std::vector<std::string> Requests()
    {
        // Reading takes the lines from the peer, so a second call returns only what came after the
        // first. Lines without the "RX " prefix are skipped, and an empty line, which is also what
        // a wait of 300 ms without output gives, ends the list.
        std::vector<std::string> requests;
        for (std::string line = m_Peer->ReadLine(std::chrono::milliseconds(300)); !line.empty();
             line = m_Peer->ReadLine(std::chrono::milliseconds(300)))
            if (line.rfind("RX ", 0) == 0)
                requests.push_back(line.substr(3));
        return requests;
    }

    CScopedEnvironment m_Environment;
    std::unique_ptr<CPeerProcess> m_Peer;
    std::unique_ptr<CLegacySerialLink> m_Link;
};

TEST_F(LegacyLinkTest, ReadsObjectsWithStuffingBothWays)
{
    // Object 0x5A holds 0x5A bytes: the request's object byte and the reply are stuffed.
    Open({"--slave", "1:0x12:0x3456", "--object", "1:0x5A=5a015a"});
    // Without --modem in the options, opening must settle on a direct line by itself.
    EXPECT_FALSE(m_Link->IsModemLine());
    std::array<std::uint8_t, 3> value{};
    ASSERT_EQ(m_Link->ReadObject(1, 0x5A, 3, value.data()), 0);
    EXPECT_EQ(value, (std::array<std::uint8_t, 3>{0x5A, 0x01, 0x5A}));
    // The high range goes with code 3 and the low byte; the middle range is never sent.
    std::array<std::uint8_t, 2> high{};
    ASSERT_EQ(m_Link->ReadObject(1, 0xFF20, 2, high.data()), 0);
    // This object lies between the low range and the 0xFF00 range. The count of two requests below
    // shows that it was refused before anything was sent.
    EXPECT_EQ(m_Link->ReadObject(1, 0x0123, 2, high.data()), -1);
    const std::vector<std::string> requests = Requests();
    // Two successful reads make exactly two requests, so the count also fails if a stuffed reply
    // was misread and asked for again.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], Hex(BuildNativeFrame(1, 0x02, {0x5A, 3})));
    EXPECT_EQ(requests[1], Hex(BuildNativeFrame(1, 0x03, {0x20, 2})));
}

TEST_F(LegacyLinkTest, DirectLineWithEchoSkipsItsOwnRequest)
{
    // With --echo the line gives the request back before the device's reply, so the link has to
    // read past its own bytes first.
    Open({"--echo", "--slave", "7:0x80:0x13"});
    std::array<std::uint8_t, 4> identity{};
    ASSERT_EQ(m_Link->ReadObject(7, 240, 4, identity.data()), 0);
    // Object 240 starts with the device type as a word, low byte first: type 0x80 arrives as 0x80,
    // 0x00.
    EXPECT_EQ(identity[0], 0x80);
    EXPECT_EQ(identity[1], 0x00);
    // One request means that the echo was recognised at once; had it been taken for a bad reply,
    // the read would have been tried again.
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(LegacyLinkTest, WritesAnswerTheDeviceStatus)
{
    // The fault hits the third request the peer receives. The calls below are write, read, write,
    // write, so it is the second write that gets status 64.
    Open({"--password", "4321", "--fault", "status=64@3"});
    const std::uint8_t value[2] = {0x34, 0x12};
    std::uint8_t status = 0xEE;
    // The return value and the status are separate: 0 says that the exchange worked, and the
    // status holds the device's own verdict. The later writes return 0 as well, although the
    // device refuses them.
    ASSERT_EQ(m_Link->WriteObjectWithPassword(1, 20, 4321, value, &status), 0);
    EXPECT_EQ(status, 0);
    std::array<std::uint8_t, 2> read{};
    ASSERT_EQ(m_Link->ReadObject(1, 20, 2, read.data()), 0);
    EXPECT_EQ(read, (std::array<std::uint8_t, 2>{0x34, 0x12}));
    ASSERT_EQ(m_Link->WriteObjectWithPassword(1, 20, 4321, value, &status), 0);
    EXPECT_EQ(status, 64);
    // 1111 is not the password the peer was started with, and the device answers that with status
    // 16.
    ASSERT_EQ(m_Link->WriteObjectWithPassword(1, 20, 1111, value, &status), 0);
    EXPECT_EQ(status, 16);
    const std::vector<std::string> requests = Requests();
    ASSERT_FALSE(requests.empty());
    // Password and value both go low byte first. 4321 is 0x10E1, so the object number 20 is
    // followed by E1 10 and then by the two value bytes as they were given.
    EXPECT_EQ(requests[0], Hex(BuildNativeFrame(1, 0x09, {20, 0xE1, 0x10, 0x34, 0x12})));
}

TEST_F(LegacyLinkTest, HostileRepliesFailTheAttemptAndTheNextAttemptSucceeds)
{
    struct dt_case
    {
        const char* fault;
        bool echo;
    };
    // Each name is a fault the peer can play. Two of them run again with echo, where the link has
    // to pass its own request before it meets the bad reply.
    const std::vector<dt_case> cases = {{"drop", false},    {"badcrc", false},    {"garbage", false},
                                        {"foreign", false}, {"wrongcode", false}, {"n0", false},
                                        {"n255", false},    {"short", false},     {"long92", false},
                                        {"badcrc", true},   {"foreign", true}};
    // Each case gets a new peer, because the fault numbers count requests from the peer's start.
    for (const dt_case& test : cases)
    {
        SCOPED_TRACE(std::string(test.fault) + (test.echo ? " with echo" : ""));
        std::vector<std::string> options = {"--object", "1:30=aabbcc"};
        if (test.echo)
            options.push_back("--echo");
        // Every attempt hostile: the read fails and nothing reaches the destination.
        options.insert(options.end(), {"--fault", std::string(test.fault) + "@1-3"});
        // The range "@1-3" covers all the attempts of one read. If the link's number of attempts
        // changes, this range and the expected count of four must change with it.
        Open(options);
        // 0xEE occurs in no reply, so a byte that was written too early shows up in the
        // comparison.
        std::array<std::uint8_t, 3> value{0xEE, 0xEE, 0xEE};
        EXPECT_NE(m_Link->ReadObject(1, 30, 3, value.data()), 0);
        EXPECT_EQ(value, (std::array<std::uint8_t, 3>{0xEE, 0xEE, 0xEE}));
        // The fourth request is answered well, and its reply only is delivered.
        EXPECT_EQ(m_Link->ReadObject(1, 30, 3, value.data()), 0);
        EXPECT_EQ(value, (std::array<std::uint8_t, 3>{0xAA, 0xBB, 0xCC}));
        // Three failed attempts of the first read and one good attempt of the second.
        EXPECT_EQ(Requests().size(), 4u);
        // The link goes before the peer, so that it closes its port while the line still exists.
        m_Link.reset();
        m_Peer.reset();
    }
}

TEST_F(LegacyLinkTest, ALateReplyNeverPassesForTheNextAddress)
{
    // As in a bus scan: address 1 answers too late, its reply comes before address 2's.
    Open({"--slave", "1:0x12:0x1", "--slave", "2:0x34:0x2", "--fault", "late@2"});
    std::array<std::uint8_t, 2> type{};
    ASSERT_EQ(m_Link->ReadObject(1, 240, 2, type.data()), 0);
    EXPECT_EQ(type[0], 0x12);
    // A type of 0x12 here would mean that the reply of address 1 had been accepted for address 2.
    // The value 0x34 shows that the link checks who answers.
    ASSERT_EQ(m_Link->ReadObject(2, 240, 2, type.data()), 0);
    EXPECT_EQ(type[0], 0x34);
}

TEST_F(LegacyLinkTest, ModemIsDetectedAndDialled)
{
    Open({"--modem"});
    // Opening alone has to find and dial the modem; no other call comes between Open and this
    // check.
    EXPECT_TRUE(m_Link->IsModemLine());
    std::array<std::uint8_t, 2> type{};
    EXPECT_EQ(m_Link->ReadObject(1, 240, 2, type.data()), 0);
    EXPECT_EQ(type[0], 0x12);
}

TEST_F(LegacyLinkTest, ModemWithoutConnectLeavesADirectLine)
{
    // Open also asserts that the port is open, so a dial without a connection must not count as a
    // failure to open.
    Open({"--modem", "--no-connect"});
    EXPECT_FALSE(m_Link->IsModemLine());
}

TEST_F(LegacyLinkTest, AVanishedLineClosesThePort)
{
    Open({});
    EXPECT_TRUE(m_Link->IsLineAlive());
    // Ending the peer takes away the other end of the pseudo-terminal. The link learns of it only
    // when it next uses the line, which is the read below.
    m_Peer.reset();
    std::array<std::uint8_t, 2> type{};
    EXPECT_NE(m_Link->ReadObject(1, 240, 2, type.data()), 0);
    EXPECT_FALSE(m_Link->IsOpen());
    EXPECT_FALSE(m_Link->IsLineAlive());
    // The read that meets the loss may fail with any non-zero result. Once the port is closed, a
    // read is refused with exactly -1.
    EXPECT_EQ(m_Link->ReadObject(1, 240, 2, type.data()), -1);
}

TEST_F(LegacyLinkTest, PortThatDoesNotOpenKeepsItsReason)
{
    CScopedEnvironment environment;
    environment.Set("QUARROW_COM_PORTS", "COM46=/dev/nonexistent-legacy-47");
    CLegacySerialLink missing(46, TestTiming());
    EXPECT_FALSE(missing.IsOpen());
    // The reason is kept as a number after the constructor ends: 2 for a path that does not exist,
    // and 5 below for a port that another link already holds.
    EXPECT_EQ(missing.GetOpenError(), 2);
    std::array<std::uint8_t, 2> type{};
    EXPECT_EQ(missing.ReadObject(1, 240, 2, type.data()), -1);
    // The fixture's link now holds the port and keeps it while the second link tries to open the
    // same one.
    Open({});
    CLegacySerialLink second(PORT, TestTiming());
    EXPECT_EQ(second.GetOpenError(), 5);
}

// Modbus RTU -------------------------------------------------------------------------------------

TEST_F(LegacyLinkTest, ModbusReadsAreHalfTheObjectsAndSwappedIntoWords)
{
    Open({"--modbus", "--slave", "3:0x70:0x0344", "--object", "3:240=12345678", "--object",
          "3:288=0102030405060708"});
    std::array<std::uint8_t, 4> value{};
    // Count and object number are in bytes, while Modbus addresses words. Four bytes from object
    // 240 become two registers from 120.
    ASSERT_EQ(m_Link->ModbusRequest(3, 240, 4, value.data(), MODBUS_READ_HOLDING, nullptr, 2), 0);
    EXPECT_EQ(value, (std::array<std::uint8_t, 4>{0x12, 0x34, 0x56, 0x78}));
    // A count of 3 asks for two registers and delivers three bytes.
    std::array<std::uint8_t, 4> three{0xEE, 0xEE, 0xEE, 0xEE};
    ASSERT_EQ(m_Link->ModbusRequest(3, 240, 3, three.data(), MODBUS_READ_HOLDING, nullptr, 2), 0);
    // The second register brings 0x56 and 0x78, but only 0x56 was asked for, so the fourth byte
    // must stay 0xEE.
    EXPECT_EQ(three, (std::array<std::uint8_t, 4>{0x12, 0x34, 0x56, 0xEE}));
    // The file window (register 144) comes as on the wire: the simulated device's words big-endian.
    std::array<std::uint8_t, 4> window{};
    ASSERT_EQ(m_Link->ModbusRequest(3, 288, 4, window.data(), MODBUS_READ_HOLDING, nullptr, 2), 0);
    // The device holds 01 02 03 04 and sends each word high byte first, which gives 02 01 04 03.
    // Objects outside the file window are swapped back, as the first read shows.
    EXPECT_EQ(window, (std::array<std::uint8_t, 4>{0x02, 0x01, 0x04, 0x03}));
    // Identity: type and variant as little-endian words.
    std::array<std::uint8_t, 4> identity{};
    ASSERT_EQ(m_Link->ModbusRequest(3, 240, 4, identity.data(), MODBUS_REPORT_SLAVE_ID, nullptr, 1), 0);
    // The variant 0x0344 is stored as 0x44, 0x03.
    EXPECT_EQ(identity, (std::array<std::uint8_t, 4>{0x70, 0x00, 0x44, 0x03}));
    // Counts the reply cannot carry are never sent.
    EXPECT_NE(m_Link->ModbusRequest(3, 240, 0, value.data(), MODBUS_READ_HOLDING, nullptr, 2), 0);
    // Sixty-five bytes is refused like zero. The four requests counted below are the three
    // register reads and the identity, so neither of these calls reached the line.
    EXPECT_NE(m_Link->ModbusRequest(3, 240, 65, value.data(), MODBUS_READ_HOLDING, nullptr, 2), 0);
    const std::vector<std::string> requests = Requests();
    ASSERT_EQ(requests.size(), 4u);
    // Object 240 is register 120, which is 0x0078, and four bytes are 0x0002 registers.
    EXPECT_EQ(requests[0], Hex(BuildModbusRequest({3, 0x03, 0x00, 0x78, 0x00, 0x02})));
    // Object 288 is register 144, which is 0x0090.
    EXPECT_EQ(requests[2], Hex(BuildModbusRequest({3, 0x03, 0x00, 0x90, 0x00, 0x02})));
    EXPECT_EQ(requests[3], Hex(BuildModbusRequest({3, 0x11})));
}

TEST_F(LegacyLinkTest, ModbusWritesOnADirectLineWithEcho)
{
    for (const bool echo : {false, true})
    {
        SCOPED_TRACE(echo ? "echo" : "no echo");
        std::vector<std::string> options = {"--modbus"};
        if (echo)
            options.push_back("--echo");
        Open(options);
        std::uint8_t status = 0xEE;
        // The normal answer to either kind of write is a copy of the request. On a line with echo
        // the same bytes therefore come twice, and the link must take the second copy as the
        // answer.
        ASSERT_EQ(m_Link->ModbusWrite(1, 40, 0xBEEF, MODBUS_WRITE_REGISTER, &status), 0);
        EXPECT_EQ(status, 0);
        ASSERT_EQ(m_Link->ModbusWrite(1, 6, 0xFF00, MODBUS_WRITE_COIL, &status), 0);
        std::array<std::uint8_t, 2> value{};
        ASSERT_EQ(m_Link->ModbusRequest(1, 40, 2, value.data(), MODBUS_READ_HOLDING, nullptr, 2), 0);
        // Reading back gives the low byte first: 0xBEEF arrives as 0xEF, 0xBE.
        EXPECT_EQ(value, (std::array<std::uint8_t, 2>{0xEF, 0xBE}));
        const std::vector<std::string> requests = Requests();
        // Two writes and one read, none of them repeated, with or without echo.
        EXPECT_EQ(requests.size(), 3u);
        m_Link.reset();
        m_Peer.reset();
    }
}

TEST_F(LegacyLinkTest, ModbusFaultsFailAndExceptionsCarryTheirCode)
{
    // Request 1 is the first read, requests 2 to 4 are the three attempts of the second read, and
    // request 5 is the write. The fault numbers fit only this order of calls.
    Open({"--modbus", "--fault", "exception@1", "--fault", "badcrc@2-4", "--fault", "exception@5"});
    std::array<std::uint8_t, 2> value{0xEE, 0xEE};
    std::uint8_t status = 0;
    // An exception is a valid answer, so it is not tried again. It has a result of its own, and
    // its code goes to the status.
    EXPECT_EQ(m_Link->ModbusRequest(1, 40, 2, value.data(), MODBUS_READ_HOLDING, &status, 2),
              CLegacySerialLink::MODBUS_EXCEPTION);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(value, (std::array<std::uint8_t, 2>{0xEE, 0xEE}));
    EXPECT_EQ(m_Link->ModbusRequest(1, 40, 2, value.data(), MODBUS_READ_HOLDING, &status, 2), -1);
    EXPECT_EQ(value, (std::array<std::uint8_t, 2>{0xEE, 0xEE}));
    EXPECT_EQ(m_Link->ModbusWrite(1, 40, 1, MODBUS_WRITE_REGISTER, &status),
              CLegacySerialLink::MODBUS_EXCEPTION);
    EXPECT_EQ(status, 2);
    // One request for each of the two exceptions and three for the read with bad checksums.
    EXPECT_EQ(Requests().size(), 5u);
}

} // namespace
