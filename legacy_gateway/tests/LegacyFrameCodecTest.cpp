/*
 * Pins the byte-level behaviour of the frame codec for both protocols, the native one and Modbus.
 * Requests are compared with literal bytes, and replies run through tables that pair a frame with
 * the verdict and the data expected from it. The Modbus tables get their checksums from the
 * codec's own request builder, so they rely on the first test, which fixes that checksum against
 * known values.
 */
#include "legacy_gateway/LegacyFrameCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace LegacyFrameCodec;

namespace
{

// Takes int so that the tables can use plain literals; each value is cut to its low byte.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> bytes;
    for (int value : values)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

// A reply ends in the same checksum as a request, so the request builder can complete the reply
// frames too.
std::vector<std::uint8_t> WithCrc(std::vector<std::uint8_t> bytes)
{
    return BuildModbusRequest(std::move(bytes));
}

} // namespace

// 0x4B37 is the well-known check value of CRC-16/MODBUS for these nine digits. The second check
// adds the byte order: the checksum 0x1244 goes out low byte first, as 0x44, 0x12.
TEST(LegacyFrameCodec, CrcIsModbusCrc16)
{
    const std::string check = "123456789";
    EXPECT_EQ(Crc(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0x4B37);
    // Read holding registers 120..121 of slave 1, as every Modbus tool writes it.
    EXPECT_EQ(WithCrc(Bytes({0x01, 0x03, 0x00, 0x78, 0x00, 0x02})),
              Bytes({0x01, 0x03, 0x00, 0x78, 0x00, 0x02, 0x44, 0x12}));
}

// Checks layout, checksum and stuffing on one frame whose data contains the start byte. In the
// last check 2000 start bytes would stuff to 1 + 2 * 1999 = 3999 bytes; the limit of 1020 falls
// inside a pair, since the first byte and 509 pairs make 1019.
TEST(LegacyFrameCodec, NativeFrameIsBuiltAndStuffed)
{
    const std::vector<std::uint8_t> frame = BuildNativeFrame(1, 0x02, Bytes({0x5A, 0x04}));
    ASSERT_EQ(frame.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(frame.begin(), frame.begin() + 6),
              Bytes({0x5A, 0x01, 0x02, 0x02, 0x5A, 0x04}));
    // The checksum covers the five bytes from address to data, without the start byte, and follows
    // low byte first.
    const std::uint16_t crc = Crc(frame.data() + 1, 5);
    EXPECT_EQ(frame[6], crc & 0xFF);
    EXPECT_EQ(frame[7], crc >> 8);
    // The start byte stays alone; the data's 0x5A is followed by 0xFD.
    const std::vector<std::uint8_t> image = Stuff(frame);
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.begin() + 7),
              Bytes({0x5A, 0x01, 0x02, 0x02, 0x5A, 0xFD, 0x04}));
    // An image is cut at 1020 bytes, a stuffed pair included.
    EXPECT_EQ(Stuff(std::vector<std::uint8_t>(2000, 0x5A)).size(), MAX_LINE_IMAGE);
}

// Separates the two ways a reply can miss. A frame with another address, code or object belongs to
// some other exchange and is skipped; a frame that matches but has the wrong length or a bad item
// is failed. The reply code is the expected code with the top bit set, 0x02 becoming 0x82.
TEST(LegacyFrameCodec, RepliesDeliverExactlyWhatTheRequestAsked)
{
    struct dt_case
    {
        const char* name;
        std::uint8_t address;
        std::uint8_t code;
        std::vector<std::uint8_t> data;
        FrameVerdict verdict;
        std::vector<std::uint8_t> delivered;
        // 0 means that the caller's status byte is expected to stay untouched, not that a 0 is
        // written to it.
        std::uint8_t status;
    };
    // Every case is the reply to a read of 3 bytes of object 0x10 at address 4 (code 0x02), a
    // write (0x09), a clock read (0x29) or an item read (0x11, two slots).
    const std::vector<std::pair<std::uint8_t, dt_case>> cases = {
        {0x02, {"read", 4, 0x82, Bytes({0x10, 1, 2, 3}), FrameVerdict::delivered, Bytes({1, 2, 3}), 0}},
        {0x02, {"read one short", 4, 0x82, Bytes({0x10, 1, 2}), FrameVerdict::failed, {}, 0}},
        {0x02, {"read one long", 4, 0x82, Bytes({0x10, 1, 2, 3, 4}), FrameVerdict::failed, {}, 0}},
        {0x02, {"read empty", 4, 0x82, {}, FrameVerdict::failed, {}, 0}},
        {0x02, {"echo of the request", 4, 0x02, Bytes({0x10, 3}), FrameVerdict::skipped, {}, 0}},
        {0x02, {"other address", 5, 0x82, Bytes({0x10, 1, 2, 3}), FrameVerdict::skipped, {}, 0}},
        {0x02, {"other object", 4, 0x82, Bytes({0x11, 1, 2, 3}), FrameVerdict::skipped, {}, 0}},
        {0x02, {"other code", 4, 0x83, Bytes({0x10, 1, 2, 3}), FrameVerdict::skipped, {}, 0}},
        {0x09, {"write done", 4, 0x89, Bytes({0x10, 0, 7, 8}), FrameVerdict::delivered, Bytes({7, 8}), 0}},
        {0x09,
         {"write adjusted", 4, 0x89, Bytes({0x10, 64, 7, 8}), FrameVerdict::delivered, Bytes({7, 8}), 64}},
        {0x09, {"write refused, status only", 4, 0x89, Bytes({0x10, 16}), FrameVerdict::delivered, {}, 16}},
        {0x09, {"write without status", 4, 0x89, Bytes({0x10}), FrameVerdict::failed, {}, 0}},
        {0x09, {"write value short", 4, 0x89, Bytes({0x10, 0, 7}), FrameVerdict::failed, {}, 0}},
        {0x29, {"clock", 4, 0xA9, Bytes({0x81, 0, 1, 2}), FrameVerdict::delivered, Bytes({1, 2}), 0}},
        {0x11,
         {"items", 4, 0x92, Bytes({2, 1, 2, 8, 1, 2, 3, 4, 5, 6, 7, 8}), FrameVerdict::delivered,
          Bytes({1, 2, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}), 0}},
        {0x11,
         {"item of 9 bytes", 4, 0x92, Bytes({9, 1, 2, 3, 4, 5, 6, 7, 8, 9}), FrameVerdict::failed, {}, 0}},
        {0x11, {"item of 0 bytes", 4, 0x92, Bytes({0}), FrameVerdict::failed, {}, 0}},
        {0x11, {"item past the end", 4, 0x92, Bytes({3, 1, 2}), FrameVerdict::failed, {}, 0}},
        {0x11, {"more items than slots", 4, 0x92, Bytes({1, 1, 1, 2, 1, 3}), FrameVerdict::failed, {}, 0}},
    };
    for (const auto& [requestCode, test] : cases)
    {
        SCOPED_TRACE(test.name);
        // Room for exactly two item slots of 8 bytes. A shorter item is padded with zeros, so in
        // the "items" case the second item starts at index 8.
        std::array<std::uint8_t, 16> destination{};
        // A marker that differs from the status values in the table, so an untouched status can be
        // told from a written one.
        std::uint8_t status = 0xEE;
        std::size_t delivered = 0;
        dt_reply_expect expect;
        expect.address = 4;
        // An item read is sent as 0x11 but answered as 0x92, so the expected code is 0x12 here.
        expect.code = requestCode == 0x11 ? 0x12 : requestCode;
        expect.destination = destination.data();
        // The unit depends on the request: 3 data bytes for the read, 2 slots for the item read, 2
        // value bytes for write and clock.
        expect.count = requestCode == 0x02 ? 3 : requestCode == 0x11 ? 2 : 2;
        // With -1 the object byte is not compared: the write replies carry 0x10 and the clock
        // reply 0x81 under the same expectation.
        expect.object = requestCode == 0x02 ? 0x10 : -1;
        expect.status = &status;
        if (requestCode == 0x11)
            expect.delivered = &delivered;
        const FrameVerdict verdict =
            DeliverNativeReply(test.address, test.code, test.data.data(), test.data.size(), expect);
        EXPECT_EQ(verdict, test.verdict);
        if (verdict == FrameVerdict::delivered)
        {
            // Compares just as many bytes as the case lists, so a refused write with its status
            // alone compares none.
            EXPECT_EQ(
                std::vector<std::uint8_t>(destination.begin(), destination.begin() + test.delivered.size()),
                test.delivered);
            // A status byte of 0 in the reply leaves the marker in place; 64 and 16 are passed on.
            EXPECT_EQ(status, test.status == 0 ? 0xEE : test.status);
        }
    }
}

// Most refused cases break one rule each: "read count differs" has the right length but a wrong
// count byte, and "bad crc" is wrong in its last two bytes alone. An exception is accepted as a
// valid reply when its code is the requested function plus 0x80, so 0x83 answers function 3 and
// 0x86 does not.
TEST(LegacyFrameCodec, ModbusRepliesAreCheckedByLengthCountAndCrc)
{
    struct dt_case
    {
        const char* name;
        std::vector<std::uint8_t> reply;
        std::uint8_t function;
        std::size_t dataBytes;
        bool ok;
    };
    const std::vector<dt_case> cases = {
        {"read", WithCrc(Bytes({1, 3, 4, 0x12, 0x34, 0x56, 0x78})), 3, 4, true},
        {"read count differs", WithCrc(Bytes({1, 3, 2, 0x12, 0x34, 0x56, 0x78})), 3, 4, false},
        {"read short", WithCrc(Bytes({1, 3, 4, 0x12, 0x34})), 3, 4, false},
        {"bad crc", Bytes({1, 3, 4, 0x12, 0x34, 0x56, 0x78, 0, 0}), 3, 4, false},
        {"exception", WithCrc(Bytes({1, 0x83, 2})), 3, 4, true},
        {"exception of another function", WithCrc(Bytes({1, 0x86, 2})), 3, 4, false},
        {"other function", WithCrc(Bytes({1, 6, 0, 1, 0, 2})), 3, 4, false},
        {"write register", WithCrc(Bytes({1, 6, 0, 1, 0xAB, 0xCD})), 6, 0, true},
        {"write register short", WithCrc(Bytes({1, 6, 0, 1, 0xAB})), 6, 0, false},
        {"identity", WithCrc(Bytes({1, 17, 8, 1, 0xFF, 0, 0x12, 0x34, 0x56, 0, 0})), 17, 0, true},
        {"identity short", WithCrc(Bytes({1, 17, 8, 1, 0xFF, 0, 0x12, 0x34, 0x56})), 17, 0, false},
        {"nothing", {}, 3, 4, false},
    };
    for (const dt_case& test : cases)
    {
        SCOPED_TRACE(test.name);
        dt_modbus_reply reply;
        EXPECT_EQ(
            ParseModbusReply(test.reply.data(), test.reply.size(), test.function, test.dataBytes, reply),
            test.ok);
    }
    // The table checks acceptance alone; the parsed fields follow here. Of the eight identity
    // bytes the first two, 1 and 0xFF, are dropped. The echoed register value is read high byte
    // first, unlike the checksum.
    dt_modbus_reply reply;
    const auto identity = WithCrc(Bytes({1, 17, 8, 1, 0xFF, 0, 0x12, 0x34, 0x56, 0, 0}));
    ASSERT_TRUE(ParseModbusReply(identity.data(), identity.size(), 17, 0, reply));
    EXPECT_EQ(reply.identityBytes, Bytes({0, 0x12, 0x34, 0x56, 0, 0}));
    const auto written = WithCrc(Bytes({1, 6, 0, 1, 0xAB, 0xCD}));
    ASSERT_TRUE(ParseModbusReply(written.data(), written.size(), 6, 0, reply));
    EXPECT_EQ(reply.echoedValue, 0xABCD);
}

// Even object numbers are halved, so object 240 is register 120, the one read in the checksum
// test. Object 1 is the exception and stays 1, where halving would give 0.
TEST(LegacyFrameCodec, RegistersAreHalfTheObjectNumbers)
{
    EXPECT_EQ(ModbusRegisterOf(0), 0);
    EXPECT_EQ(ModbusRegisterOf(1), 1);
    EXPECT_EQ(ModbusRegisterOf(6), 3);
    EXPECT_EQ(ModbusRegisterOf(8), 4);
    EXPECT_EQ(ModbusRegisterOf(240), 120);
    EXPECT_EQ(ModbusRegisterOf(288), 144);
}
