/*
 * Tests the message codec byte by byte on a buffer from the dynamic factory. The fixture gives the
 * codec a fresh buffer; a test either writes values and compares the storage as hex text, or puts
 * received bytes in with Receive and reads them back. Writing and reading share one cursor, so
 * Reset must come between them. Further tests cover growth to the largest size, the end of the
 * received bytes and the sizes the factory refuses.
 */
#include "erpc_gateway/transport/erpc/Codec.h"
#include "erpc_gateway/transport/erpc/MessageBuffer.h"
#include "erpc_gateway/transport/erpc/MessageBufferFactory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

using erpc::ERPC_STATUS_BAD_ADDRESS_SCALE;
using erpc::ERPC_STATUS_BUFFER_OVERRUN;
using erpc::ERPC_STATUS_INVALID_MESSAGE_VERSION;
using erpc::ERPC_STATUS_SUCCESS;

// Gives two lower-case digits per byte, high half first, so 0x1A becomes 1a.
std::string Hex(const std::uint8_t* bytes, std::size_t count)
{
    static const char* const DIGITS = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
    {
        text += DIGITS[bytes[i] >> 4];
        text += DIGITS[bytes[i] & 15];
    }
    return text;
}

// Reads one value and compares it.
template <typename T> std::function<bool(erpc::Codec&)> ReadsBack(T expected)
{
    // The expected value is captured by copy, so the check stays usable after this function has
    // returned.
    return [expected](erpc::Codec& codec)
    {
        T value{};
        return codec.Read(value) == 0 && value == expected;
    };
}

class CodecTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Factory.Create(&m_Buffer);
        m_Codec.SetBuffer(&m_Buffer);
    }
    // The storage is asked for only now, since a write may have replaced the first block by a
    // larger one.
    void TearDown() override { m_Factory.DisposeStorage(m_Buffer.GetStorage()); }

    std::string Written() { return Hex(m_Buffer.GetStorage(), m_Buffer.GetUsed()); }
    // The given bytes as a received message.
    void Receive(const std::vector<std::uint8_t>& bytes)
    {
        // Copies straight into the storage without growing it, so the bytes must fit the current
        // capacity. The used count then marks the end for reading, and Reset takes the cursor back
        // to the start.
        std::memcpy(m_Buffer.GetStorage(), bytes.data(), bytes.size());
        m_Buffer.SetUsed(static_cast<std::uint32_t>(bytes.size()));
        m_Codec.Reset();
    }

    erpc::DynamicMessageBufferFactory m_Factory{2048, 8192};
    MessageBuffer m_Buffer;
    erpc::BasicCodec m_Codec;
};

TEST_F(CodecTest, HeaderWords)
{
    // Type 0, service 1, method 3 and sequence 7 are stored as type, method, service and version
    // 1, then the sequence number low byte first.
    ASSERT_EQ(m_Codec.WriteHeader(0, 1, 3, 7), ERPC_STATUS_SUCCESS);
    EXPECT_EQ(Written(), "0003010107000000");

    // The value 99 occurs in none of the messages, so it shows whether a refused header left the
    // outputs alone.
    std::uint32_t type = 99, service = 99, method = 99, sequence = 99;
    // The fourth byte is the version, and 2 is refused.
    Receive({0x00, 0x03, 0x01, 0x02, 0x05, 0, 0, 0});
    EXPECT_EQ(m_Codec.ReadHeader(type, service, method, sequence), ERPC_STATUS_INVALID_MESSAGE_VERSION);
    EXPECT_EQ(type, 99u);
    EXPECT_EQ(sequence, 99u);
    // Type, service and method each fill a whole byte, so 255 must come back unchanged and not as
    // a negative number.
    Receive({0xFF, 0xFF, 0xFF, 0x01, 0x05, 0, 0, 0});
    ASSERT_EQ(m_Codec.ReadHeader(type, service, method, sequence), ERPC_STATUS_SUCCESS);
    EXPECT_EQ(type, 255u);
    EXPECT_EQ(service, 255u);
    EXPECT_EQ(method, 255u);
    EXPECT_EQ(sequence, 5u);
    // The first word is complete, but only one of the four sequence bytes is there.
    Receive({0x00, 0x03, 0x01, 0x01, 0x05});
    EXPECT_EQ(m_Codec.ReadHeader(type, service, method, sequence), ERPC_STATUS_BUFFER_OVERRUN);
}

TEST_F(CodecTest, EveryFieldKindWritesItsBytesAndReadsBack)
{
    const char text[] = "kA";
    const std::uint8_t binary[] = {0x10, 0x00, 0xFF};
    struct dt_field
    {
        std::function<erpc_status_t(erpc::Codec&)> write;
        std::string bytes;
        std::function<bool(erpc::Codec&)> readsBack;
    };
    // Each entry holds a write, the bytes it must add and a check that reads them back. The bytes
    // are packed without padding or type marks, so the entries can only be read in the order they
    // were written.
    const std::vector<dt_field> fields = {
        {[](auto& c) { return c.Write(1.5); }, "000000000000f83f", ReadsBack<double>(1.5)},
        {[](auto& c) { return c.Write(-2.0f); }, "000000c0", ReadsBack<float>(-2.0f)},
        {[](auto& c) { return c.Write(std::uint64_t{0x0102030405060708}); }, "0807060504030201",
         ReadsBack<std::uint64_t>(0x0102030405060708)},
        {[](auto& c) { return c.Write(std::uint32_t{0xDEADBEEF}); }, "efbeadde",
         ReadsBack<std::uint32_t>(0xDEADBEEF)},
        {[](auto& c) { return c.Write(std::uint16_t{0x1234}); }, "3412", ReadsBack<std::uint16_t>(0x1234)},
        {[](auto& c) { return c.Write(std::uint8_t{0xAB}); }, "ab", ReadsBack<std::uint8_t>(0xAB)},
        {[](auto& c) { return c.Write(std::int64_t{-2}); }, "feffffffffffffff", ReadsBack<std::int64_t>(-2)},
        {[](auto& c) { return c.Write(std::int32_t{-1}); }, "ffffffff", ReadsBack<std::int32_t>(-1)},
        {[](auto& c) { return c.Write(std::int16_t{-300}); }, "d4fe", ReadsBack<std::int16_t>(-300)},
        {[](auto& c) { return c.Write(std::int8_t{-128}); }, "80", ReadsBack<std::int8_t>(-128)},
        {[](auto& c) { return c.Write(true); }, "01", ReadsBack<bool>(true)},
        {[](auto& c) { return c.WritePointer(0x11223344); }, "0444332211",
         [](auto& c)
         {
             // The written form is a size byte of 4 and then the address, low byte first.
             std::uint32_t v = 0;
             return c.ReadPointer(v) == 0 && v == 0x11223344;
         }},
        {[&](auto& c) { return c.WriteString(2, text); }, "020000006b41",
         [](auto& c)
         {
             // The text is stored as a four-byte count and its characters without a closing zero,
             // so the count has to bound the string built here.
             std::uint32_t n = 0;
             const char* t = nullptr;
             return c.ReadString(n, t) == 0 && std::string(t, n) == "kA";
         }},
        {[&](auto& c) { return c.WriteBinary(3, binary); }, "030000001000ff",
         [&](auto& c)
         {
             // The data contains a zero byte, which must not end it; only the count does.
             std::uint32_t n = 0;
             const std::uint8_t* b = nullptr;
             return c.ReadBinary(n, b) == 0 && n == 3 && std::memcmp(b, binary, 3) == 0;
         }},
        {[](auto& c) { return c.WriteListCount(7) | c.EndWriteList(); }, "07000000",
         [](auto& c)
         {
             // The statuses of the writes are joined with a bitwise or, which is zero only if each
             // of them is. Ending the list adds no bytes.
             std::uint32_t n = 0;
             return c.ReadListCount(n) == 0 && n == 7 && c.EndReadList() == 0;
         }},
        {[](auto& c)
         { return c.StartWriteStruct() | c.WriteUnionTag(-3) | c.EndWriteUnion() | c.EndWriteStruct(); },
         "fdffffff",
         [](auto& c)
         {
             // Of the struct and union calls only the tag leaves bytes: -3 is fdffffff, low byte
             // first.
             std::int32_t d = 0;
             return c.StartReadStruct() == 0 && c.ReadUnionTag(d) == 0 && d == -3 && c.EndReadUnion() == 0 &&
                    c.EndReadStruct() == 0;
         }},
        {[](auto& c) { return c.WriteNullFlag(1); }, "01",
         [](auto& c)
         {
             bool isNull = false;
             return c.ReadNullFlag(isNull) == 0 && isNull;
         }},
    };
    std::string expected;
    // All fields go into one buffer and the whole content is compared each time, so a write that
    // disturbed earlier bytes would show up too.
    for (const dt_field& field : fields)
    {
        ASSERT_EQ(field.write(m_Codec), ERPC_STATUS_SUCCESS);
        expected += field.bytes;
        EXPECT_EQ(Written(), expected);
    }
    // Reset moves the cursor back but keeps the used count, without which the reads below would
    // find nothing.
    m_Codec.Reset();
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_TRUE(fields[i].readsBack(m_Codec)) << "field " << i;
    EXPECT_EQ(m_Codec.EndRead(), ERPC_STATUS_SUCCESS);
}

TEST_F(CodecTest, ReadingLeniencies)
{
    // A null flag other than 1 is a present value, a bool other than 0 is true, and a short
    // address-sized value fills only the low-order bytes.
    Receive({0x02, 0x02, 0x02, 0xCD, 0xAB, 0x05});
    // Both flags start as the opposite of what is expected, so a read that stored nothing would
    // fail the test.
    bool isNull = true;
    bool flag = false;
    std::uint32_t address = 0x11223344;
    EXPECT_EQ(m_Codec.ReadNullFlag(isNull), ERPC_STATUS_SUCCESS);
    EXPECT_FALSE(isNull);
    EXPECT_EQ(m_Codec.Read(flag), ERPC_STATUS_SUCCESS);
    EXPECT_TRUE(flag);
    EXPECT_EQ(m_Codec.ReadPointer(address), ERPC_STATUS_SUCCESS);
    // The size byte 2 announces two bytes, CD AB, which replace the low half of 0x11223344 and
    // leave 0x1122 in place.
    EXPECT_EQ(address, 0x1122ABCDu);
    // The size byte 5 is more than the four bytes an address has here.
    EXPECT_EQ(m_Codec.ReadPointer(address), ERPC_STATUS_BAD_ADDRESS_SCALE);
}

TEST_F(CodecTest, TheLargestMessageAndOneGrowth)
{
    std::uint8_t* initial = m_Buffer.GetStorage();
    EXPECT_EQ(m_Buffer.GetCapacity(), 2048u);
    // Fills the first block to its last byte, which must not make it grow yet.
    for (std::uint32_t i = 0; i < 2048; ++i)
        ASSERT_EQ(m_Codec.Write(static_cast<std::uint8_t>(i)), ERPC_STATUS_SUCCESS);
    EXPECT_EQ(m_Buffer.GetStorage(), initial);
    ASSERT_EQ(m_Codec.Write(std::uint8_t{0xEE}), ERPC_STATUS_SUCCESS);
    EXPECT_EQ(m_Buffer.GetCapacity(), 8192u) << "straight to the largest size";
    // Growth moves the storage, so a pointer taken before it must not be used any more.
    std::uint8_t* grown = m_Buffer.GetStorage();
    EXPECT_NE(grown, initial);
    // The bytes written before the growth must have been carried over.
    for (std::uint32_t i = 0; i < 2048; ++i)
        ASSERT_EQ(grown[i], static_cast<std::uint8_t>(i));
    EXPECT_EQ(grown[2048], 0xEE);
    // Starts at 2049 because index 2048 already holds 0xEE, and ends with all 8192 bytes used.
    for (std::uint32_t i = 2049; i < 8192; ++i)
        ASSERT_EQ(m_Codec.Write(std::uint8_t{1}), ERPC_STATUS_SUCCESS);
    EXPECT_EQ(m_Buffer.GetStorage(), grown) << "grown once only";
    EXPECT_EQ(m_Buffer.GetUsed(), 8192u);
    EXPECT_EQ(m_Codec.Write(std::uint8_t{1}), ERPC_STATUS_BUFFER_OVERRUN);
    EXPECT_EQ(m_Codec.Write(std::uint32_t{1}), ERPC_STATUS_BUFFER_OVERRUN);
    // A refused write leaves the used count as it was.
    EXPECT_EQ(m_Buffer.GetUsed(), 8192u);
}

TEST_F(CodecTest, ReadingStopsAtTheReceivedBytes)
{
    // The request's bytes stay in the storage behind a shorter reply.
    for (std::uint32_t i = 0; i < 64; ++i)
        ASSERT_EQ(m_Codec.Write(std::uint32_t{0x5A5A5A5A}), ERPC_STATUS_SUCCESS);
    // The storage still holds 256 bytes of 0x5A from the writes above, but only 9 bytes now count
    // as received.
    Receive({0x02, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2A});
    std::uint32_t type = 0, service = 0, method = 0, sequence = 0;
    ASSERT_EQ(m_Codec.ReadHeader(type, service, method, sequence), ERPC_STATUS_SUCCESS);
    std::uint8_t value = 0;
    ASSERT_EQ(m_Codec.Read(value), ERPC_STATUS_SUCCESS);
    EXPECT_EQ(value, 0x2A);
    std::uint32_t beyond = 0;
    EXPECT_EQ(m_Codec.Read(beyond), ERPC_STATUS_BUFFER_OVERRUN);
    // A read limited by capacity instead of the used count would have given 0x5A5A5A5A.
    EXPECT_EQ(beyond, 0u);

    // A count beyond what is left.
    Receive({0x02, 0x01, 0x01, 0x01, 0, 0, 0, 0, 0x88, 0x13, 0, 0});
    // The count behind the header is 88 13 00 00, which is 0x1388 or 5000, and no bytes follow it.
    ASSERT_EQ(m_Codec.ReadHeader(type, service, method, sequence), ERPC_STATUS_SUCCESS);
    std::uint32_t count = 0;
    const std::uint8_t* bytes = nullptr;
    EXPECT_EQ(m_Codec.ReadBinary(count, bytes), ERPC_STATUS_BUFFER_OVERRUN)
        << "5000 bytes in a 2048-byte buffer";
    EXPECT_EQ(bytes, nullptr);

    // A buffer without storage.
    MessageBuffer empty;
    // Reading from a buffer that was never given storage must report an overrun.
    erpc::BasicCodec codec;
    codec.SetBuffer(&empty);
    EXPECT_EQ(codec.Read(value), ERPC_STATUS_BUFFER_OVERRUN);
}

TEST(MessageBufferFactoryDeathTest, SizesMustBePowersOfTwo)
{
    // In this style the child process runs the test binary anew instead of going on from a plain
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In turn: a default of zero, a maximum that is no power of two, a default above the maximum,
    // two sizes that are no powers of two though one is twice the other, and a maximum that is
    // three times the default.
    const std::pair<std::uint16_t, std::uint16_t> refused[] = {
        {0, 8192}, {2048, 3000}, {4096, 2048}, {1536, 3072}, {2048, 6144}};
    // The constructor itself has to end the process with code 255 and name its module on the error
    // stream.
    for (const auto& [defaultSize, maximumSize] : refused)
        EXPECT_EXIT(erpc::DynamicMessageBufferFactory(defaultSize, maximumSize),
                    ::testing::ExitedWithCode(255), "Module: erpc_c/setup/erpc_setup_mbf_dynamic")
            << defaultSize << " " << maximumSize;
    // A cursor that would grow a buffer while no factory exists is a set-up error.
    EXPECT_EXIT(
        {
            MessageBuffer buffer;
            erpc::BasicCodec codec;
            codec.SetBuffer(&buffer);
            codec.Write(std::uint8_t{1});
        },
        ::testing::ExitedWithCode(255), "Module: erpc_c/infra/MessageBuffer");
}

} // namespace
