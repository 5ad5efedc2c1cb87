/*
 * Checks the compression helpers by round trips and by the cases where they must refuse. Input is
 * packed, unpacked again and compared with the original, while short buffers, cut streams, garbage
 * and oversized output must return false. Several tests also check what a failed call leaves
 * behind, because callers can see that state.
 */
#include "datamodel/ZlibHelpers.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace
{

std::string Compressed(const std::string& text)
{
    std::string out;
    EXPECT_TRUE(ZlibCompress(text, out));
    return out;
}

std::string RandomBytes(std::size_t n)
{
    // The fixed seed gives the same bytes on each run, so two calls with the same n return equal
    // strings.
    std::mt19937 rng(42);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(rng());
    return s;
}

TEST(ZlibCompress, BufferFormFollowsItsContract)
{
    const std::string text = "short text that compresses";
    std::vector<unsigned char> buffer(1024, 0xAA);
    std::size_t length = 0;
    // Empty input is refused whatever length holds. The second call starts from 17 to show that
    // the failure leaves the length as it was.
    EXPECT_FALSE(ZlibCompress(reinterpret_cast<const unsigned char*>(text.data()), 0, buffer.data(), length));
    length = 17;
    EXPECT_FALSE(ZlibCompress(reinterpret_cast<const unsigned char*>(text.data()), 0, buffer.data(), length));
    EXPECT_EQ(length, 17u);
    length = 0;
    EXPECT_FALSE(ZlibCompress(reinterpret_cast<const unsigned char*>(text.data()), text.size(), buffer.data(),
                              length));

    length = buffer.size();
    ASSERT_TRUE(ZlibCompress(reinterpret_cast<const unsigned char*>(text.data()), text.size(), buffer.data(),
                             length));
    EXPECT_LT(length, buffer.size());
    // The buffer was filled with 0xAA, so a zero here proves that a terminator is written just
    // behind the packed data and is not counted in length.
    EXPECT_EQ(buffer[length], 0);
    std::string out;
    EXPECT_TRUE(ZlibInflate(std::string(reinterpret_cast<char*>(buffer.data()), length), out));
    EXPECT_EQ(out, text);

    // Too small a buffer fails and leaves the length alone.
    length = 4;
    EXPECT_FALSE(ZlibCompress(reinterpret_cast<const unsigned char*>(text.data()), text.size(), buffer.data(),
                              length));
    EXPECT_EQ(length, 4u);
}

TEST(ZlibCompress, InputThatDoesNotCompressStillFits)
{
    const std::string noise = RandomBytes(5000);
    std::string packed;
    ASSERT_TRUE(ZlibCompress(noise, packed));
    EXPECT_GT(packed.size(), noise.size());
    // The extra 1 is the terminating zero, which the bound has to cover as well.
    EXPECT_LE(packed.size() + 1, ZlibCompressBound(noise.size()));
    std::string out;
    ASSERT_TRUE(ZlibInflate(packed, out));
    EXPECT_EQ(out, noise);
}

TEST(ZlibInflate, AppendsAndStopsAtDamage)
{
    const std::string text(300000, 'q');
    const std::string packed = Compressed(text);

    std::string out = "prefix";
    ASSERT_TRUE(ZlibInflate(packed, out));
    ASSERT_TRUE(ZlibInflate(packed, out));
    EXPECT_EQ(out, "prefix" + text + text);

    std::string cut;
    EXPECT_FALSE(ZlibInflate(packed.substr(0, packed.size() / 2), cut));
    // A cut stream fails but keeps what was inflated before the cut, and that part must be a true
    // beginning of the text.
    EXPECT_EQ(cut, text.substr(0, cut.size()));

    std::string garbage;
    EXPECT_FALSE(ZlibInflate("no zlib stream at all", garbage));
    EXPECT_TRUE(garbage.empty());

    const std::string window = RandomBytes(131072);
    std::string exact;
    // The temporary string lives until the end of the full expression, so its data pointer stays
    // valid during the call. The size comes from a second, identical compression.
    EXPECT_TRUE(InflateModelText(reinterpret_cast<const unsigned char*>(Compressed(window).data()),
                                 Compressed(window).size(), exact));
    EXPECT_EQ(exact, window);
}

TEST(ZlibInflate, ABombFailsAtTheLimit)
{
    // 64 MiB of zeros compress to about 64 KiB.
    const std::string zeros(64u << 20, '\0');
    const std::string bomb = Compressed(zeros);
    ASSERT_LT(bomb.size(), 100000u);

    std::string out;
    // The limit is 1048576 bytes. Output stops exactly there and stays in the string although the
    // call reports failure.
    EXPECT_FALSE(ZlibInflate(bomb, out, 1u << 20));
    EXPECT_EQ(out.size(), 1u << 20);

    // A stream that ends exactly at the limit is accepted.
    std::string exact;
    EXPECT_TRUE(ZlibInflate(Compressed(std::string(1u << 20, 'z')), exact, 1u << 20));
    EXPECT_EQ(exact.size(), 1u << 20);
}

} // namespace
