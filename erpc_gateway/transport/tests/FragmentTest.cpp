/*
 * Checks how a message is cut into fragments and how each header word describes its fragment.
 * Fragment() cuts counted bytes as the sending side does, the tests read the headers back through
 * FragmentHeader, and Reassemble joins the payloads for comparison with the input. Fragments hold
 * at most 64 bytes, and the first one gives 4 of them to the interface hash.
 */
#include "erpc_gateway/transport/acv/FragmentHeader.h"
#include "erpc_gateway/transport/tests/FragmentSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

class FragmentTest : public ::testing::Test
{
protected:
    // No test names this member; the buffer inside Fragment() gets its storage through
    // MessageBufferFactory::Instance().
    erpc::DynamicMessageBufferFactory m_Factory{2048, 8192};
};

// The message bytes the fragments carry, in order, without the hash word of the first.
std::vector<std::uint8_t> Reassemble(const std::vector<dt_fragment>& fragments)
{
    std::vector<std::uint8_t> bytes;
    for (const dt_fragment& fragment : fragments)
    {
        const long count =
            FragmentHeader::MessageBytes(fragment.header, static_cast<std::uint32_t>(fragment.words.size()));
        EXPECT_GE(count, 0);
        // MessageBytes has already left hash and pad out of the count, so only the start has to
        // move: a full first fragment has 16 words, 64 bytes, and counts 60 from offset 4.
        const auto* start = reinterpret_cast<const std::uint8_t*>(fragment.words.data());
        if (FragmentHeader::IsFirst(fragment.header))
            start += 4;
        bytes.insert(bytes.end(), start, start + count);
    }
    return bytes;
}

TEST_F(FragmentTest, HeadersOfARequestAndItsReply)
{
    // 10 bytes and the 4 of the hash make 14, padded to 16: 4 words and a pad of 2, which stands
    // in bits 29 and 30 of the header.
    const auto request = Fragment(0x80C88002, 0xA1B2C3D4, CountingBytes(10));
    ASSERT_EQ(request.size(), 1u);
    EXPECT_EQ(request[0].header, 0xDCC80080u);
    ASSERT_EQ(request[0].words.size(), 4u);
    EXPECT_EQ(request[0].words[0], 0xA1B2C3D4u);
    // The pad bytes of the last word are zero.
    EXPECT_EQ(request[0].words[3] >> 16, 0u);
    EXPECT_EQ(FragmentHeader::TransportId(request[0].header), 0x80C88002u);

    // 12 bytes and the hash fill 4 words, so the pad is 0. The two ids change places: 0xC8 starts
    // at bit 16 in the request's header and at bit 6 in this one.
    const auto reply = Fragment(0x000280C8, 1, CountingBytes(12));
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_EQ(reply[0].header, 0x98023200u);
    EXPECT_EQ(reply[0].words.size(), 4u);
    EXPECT_EQ(FragmentHeader::TransportId(reply[0].header), 0x000280C8u);
}

TEST_F(FragmentTest, MessagesAreCutIntoTheFragmentsOfTheirLength)
{
    struct dt_case
    {
        std::size_t length;
        std::vector<long> messageBytes; // per fragment
    };
    const dt_case cases[] = {
        {1, {1}},
        {60, {60}},
        {61, {60, 1}},
        {200, {60, 64, 64, 12}},
    };
    for (const dt_case& c : cases)
    {
        SCOPED_TRACE(c.length);
        const auto bytes = CountingBytes(c.length, 3);
        const auto fragments = Fragment(0x000280C8, 7, bytes);
        ASSERT_EQ(fragments.size(), c.messageBytes.size());
        for (std::size_t i = 0; i < fragments.size(); ++i)
        {
            const std::uint32_t header = fragments[i].header;
            EXPECT_EQ(FragmentHeader::IsFirst(header), i == 0);
            EXPECT_EQ(FragmentHeader::IsLast(header), i + 1 == fragments.size());
            EXPECT_EQ(FragmentHeader::Index(header), i);
            EXPECT_EQ(
                FragmentHeader::MessageBytes(header, static_cast<std::uint32_t>(fragments[i].words.size())),
                c.messageBytes[i]);
        }
        EXPECT_EQ(Reassemble(fragments), bytes);
    }
    // 60 bytes with the hash fill exactly 16 words; the single byte after them leaves 3 pad bytes.
    EXPECT_EQ(Fragment(0x000280C8, 7, CountingBytes(60))[0].words.size(), 16u);
    const auto split = Fragment(0x000280C8, 7, CountingBytes(61));
    EXPECT_EQ(FragmentHeader::Pad(split[1].header), 3u);
    EXPECT_EQ(split[1].words.size(), 1u);
}

TEST_F(FragmentTest, TheIndexWrapsAfter64Fragments)
{
    const auto bytes = CountingBytes(8192, 1);
    const auto fragments = Fragment(0x000280C8, 7, bytes);
    // 60 bytes in the first fragment, then 64 in each further one.
    ASSERT_EQ(fragments.size(), 129u);
    // Fragment 64 has index 0 again, so the index alone cannot tell it from the start of a
    // message; the first flag does.
    EXPECT_EQ(FragmentHeader::Index(fragments[63].header), 63u);
    EXPECT_EQ(FragmentHeader::Index(fragments[64].header), 0u);
    EXPECT_FALSE(FragmentHeader::IsFirst(fragments[64].header));
    EXPECT_EQ(Reassemble(fragments), bytes);
}

TEST_F(FragmentTest, CorruptedHeadersCarryNoMessageBytes)
{
    // Marker missing, pad on a fragment that is not the last, 16384 words, fewer bytes than the hash.
    EXPECT_EQ(FragmentHeader::MessageBytes(0x5CC80080, 4), -1);
    EXPECT_EQ(FragmentHeader::MessageBytes(0xA8023200, 4), -1);
    EXPECT_EQ(FragmentHeader::MessageBytes(0x90023201, 16384), -1);
    EXPECT_EQ(FragmentHeader::MessageBytes(0x98023200, 0), -1);
    // The valid counterpart: a last fragment of one word with a pad of 1 carries 4 - 1 = 3 bytes,
    // and no hash is taken off because it is not a first one.
    EXPECT_EQ(FragmentHeader::MessageBytes(0xB0023201, 1), 3);
}

} // namespace
