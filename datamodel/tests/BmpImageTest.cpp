// The BMP reader: every depth read to the same pixels, rows bottom-up and top-down, and a table of
// hostile headers and cut files, each refused with its own text and no pixels.
#include "datamodel/CBmpImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{

// Low byte first, as BMP stores its numbers: 4097 (0x1001) becomes 01 10. The string must already
// reach past at + 1.
void PutU16(std::string& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void PutU32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int index = 0; index < 4; ++index)
        bytes[at + index] = static_cast<char>(value >> (8 * index) & 0xFF);
}

// The test picture: 5 x 3 pixels, colour index (x + y) % 2 of two colours, as a file of the depth.
// Palette depths carry the two colours; 16 bits writes them as 5-bit values.
constexpr std::uint32_t INK = 0xFF102030;
constexpr std::uint32_t PAPER = 0xFFF0E0D0;
constexpr int WIDTH = 5;
constexpr int HEIGHT = 3;

// The opaque colour the reader should report for a pixel. An odd x + y gives INK, so (0, 0) is
// PAPER and (1, 0) is INK, the same rule by which MakeBmp picks its colour index.
std::uint32_t Expected(int x, int y, int depth)
{
    const bool ink = (x + y) % 2 == 1;
    if (depth != 16)
        return ink ? INK : PAPER;
    // 0x10 0x20 0x30 and 0xF0 0xE0 0xD0 through five bits and back.
    const auto five = [](unsigned value) { return (value >> 3) << 3 | (value >> 3) >> 2; };
    // Five bits widen by repeating their upper bits at the bottom: 0x20 becomes 4 and then 0x21,
    // 0xF0 becomes 30 and then 0xF7. At 16 bits INK is therefore expected as 0xFF102131 and PAPER
    // as 0xFFF7E7D6.
    const std::uint32_t colour = ink ? INK : PAPER;
    return 0xFF000000u | five(colour >> 16 & 0xFF) << 16 | five(colour >> 8 & 0xFF) << 8 |
           five(colour & 0xFF);
}

// Lays out the 14-byte file header, the 40-byte info header, the palette and the rows in one
// string. Fields that are not written stay zero, among them the compression method at 30, which
// the run-length and bit field cases change.
std::string MakeBmp(int depth, bool topDown = false)
{
    const std::size_t paletteEntries = depth <= 8 ? 2 : 0;
    const std::size_t offset = 14 + 40 + paletteEntries * 4;
    // Rows are padded to whole units of 4 bytes: five pixels take 4 bytes at 1 and 4 bits, 8 at 8
    // bits, 12 at 16, 16 at 24 and 20 at 32.
    const std::size_t stride = (static_cast<std::size_t>(WIDTH) * depth + 31) / 32 * 4;
    std::string bytes(offset + stride * HEIGHT, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutU32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    PutU32(bytes, 10, static_cast<std::uint32_t>(offset));
    PutU32(bytes, 14, 40);
    PutU32(bytes, 18, WIDTH);
    // A negative height marks a file whose first stored row is the top one.
    PutU32(bytes, 22, static_cast<std::uint32_t>(topDown ? -HEIGHT : HEIGHT));
    PutU16(bytes, 26, 1);
    PutU16(bytes, 28, static_cast<std::uint16_t>(depth));
    PutU32(bytes, 46, static_cast<std::uint32_t>(paletteEntries));
    const std::uint32_t colours[] = {PAPER, INK};
    for (std::size_t index = 0; index < paletteEntries; ++index)
        PutU32(bytes, 54 + index * 4, colours[index] & 0xFFFFFF);
    for (int row = 0; row < HEIGHT; ++row)
    {
        // In a bottom-up file stored row 0 holds y = 2, the lowest row of the picture.
        const int y = topDown ? row : HEIGHT - 1 - row;
        const std::size_t start = offset + stride * static_cast<std::size_t>(row);
        for (int x = 0; x < WIDTH; ++x)
        {
            const unsigned index = static_cast<unsigned>((x + y) % 2);
            const std::uint32_t colour = colours[index];
            if (depth <= 8)
            {
                // Pixels fill a byte from its highest bits down: at 4 bits x = 1 is shifted by 0
                // into the low half, at 1 bit x = 3 is shifted by 4. The OR keeps the pixels
                // already placed in that byte.
                const unsigned bit = static_cast<unsigned>(x * depth);
                bytes[start + bit / 8] = static_cast<char>(
                    static_cast<unsigned char>(bytes[start + bit / 8]) | index << (8 - depth - bit % 8));
            }
            else if (depth == 16)
                PutU16(bytes, start + static_cast<std::size_t>(x) * 2,
                       static_cast<std::uint16_t>((colour >> 19 & 31) << 10 | (colour >> 11 & 31) << 5 |
                                                  (colour >> 3 & 31)));
            else
                for (int channel = 0; channel < depth / 8; ++channel)
                    bytes[start + static_cast<std::size_t>(x * depth / 8 + channel)] =
                        static_cast<char>(channel < 3 ? colour >> (8 * channel) & 0xFF : 0);
        }
    }
    return bytes;
}

TEST(BmpImageTest, EveryDepthReadsTheSamePixels)
{
    for (int depth : {1, 4, 8, 16, 24, 32})
        for (bool topDown : {false, true})
        {
            SCOPED_TRACE("depth " + std::to_string(depth) + (topDown ? " top-down" : " bottom-up"));
            CBmpImage image;
            ASSERT_TRUE(image.Read(MakeBmp(depth, topDown))) << image.GetError();
            EXPECT_EQ(image.GetWidth(), WIDTH);
            EXPECT_EQ(image.GetHeight(), HEIGHT);
            EXPECT_EQ(image.GetBitCount(), depth);
            for (int y = 0; y < HEIGHT; ++y)
                for (int x = 0; x < WIDTH; ++x)
                    EXPECT_EQ(image.GetPixel(x, y), Expected(x, y, depth)) << x << "," << y;
        }
}

TEST(BmpImageTest, HostileImagesAreRefusedWithTheirReason)
{
    struct dt_case
    {
        const char* name;
        int depth;
        // Changes a finished, readable file in place, so a refusal can be put down to that one
        // change.
        std::function<void(std::string&)> damage;
        const char* reason;
    };
    // The 24-bit file has 54 + 3 * 16 = 102 bytes. A row uses 15 of its 16 bytes, so cutting the
    // last byte removes mere padding and is refused all the same. A palette of 200 entries would
    // end at 54 + 800 = 854, past the pixel offset of 62. The height 0x80000000 has no positive
    // counterpart in 32 bits, so it cannot simply be negated.
    const std::vector<dt_case> cases = {
        {"empty", 24, [](std::string& b) { b.clear(); }, "shorter than its headers"},
        {"no signature", 24, [](std::string& b) { b[0] = 'X'; }, "no BMP file"},
        {"core header", 24, [](std::string& b) { PutU32(b, 14, 12); }, "unknown size of 12"},
        {"huge header", 24, [](std::string& b) { PutU32(b, 14, 0xFFFFFFF0u); }, "unknown size"},
        {"zero width", 24, [](std::string& b) { PutU32(b, 18, 0); }, "lies outside"},
        {"negative width", 24, [](std::string& b) { PutU32(b, 18, static_cast<std::uint32_t>(-5)); },
         "lies outside"},
        {"width 4097", 24, [](std::string& b) { PutU32(b, 18, 4097); }, "lies outside"},
        {"zero height", 24, [](std::string& b) { PutU32(b, 22, 0); }, "lies outside"},
        {"most negative height", 24, [](std::string& b) { PutU32(b, 22, 0x80000000u); }, "lies outside"},
        {"height 4097", 24, [](std::string& b) { PutU32(b, 22, 4097); }, "lies outside"},
        {"two planes", 24, [](std::string& b) { PutU16(b, 26, 2); }, "2 planes"},
        {"depth 3", 24, [](std::string& b) { PutU16(b, 28, 3); }, "depth of 3 bits"},
        {"depth 0", 24, [](std::string& b) { PutU16(b, 28, 0); }, "depth of 0 bits"},
        {"run-length", 8, [](std::string& b) { PutU32(b, 30, 1); }, "compressed (method 1)"},
        {"bit fields", 16, [](std::string& b) { PutU32(b, 30, 3); }, "compressed (method 3)"},
        {"palette too large", 1, [](std::string& b) { PutU32(b, 46, 3); }, "too large for 1 bits"},
        {"palette past the pixels", 8, [](std::string& b) { PutU32(b, 46, 200); }, "palette runs past"},
        {"offset inside the headers", 24, [](std::string& b) { PutU32(b, 10, 20); }, "inside its headers"},
        {"offset past the end", 24, [](std::string& b) { PutU32(b, 10, 0xFFFFFFFFu); }, "cut short"},
        {"last row cut", 24, [](std::string& b) { b.resize(b.size() - 1); }, "cut short"},
        {"tall for its bytes", 24, [](std::string& b) { PutU32(b, 22, 4096); }, "cut short"},
        {"wide for its bytes", 32, [](std::string& b) { PutU32(b, 18, 4096); }, "cut short"},
        {"index past the palette", 4,
         [](std::string& b)
         {
             PutU32(b, 46, 2);
             // The last stored row takes 4 bytes and this is its first one. Its high half is the
             // pixel at x = 0 of the top row, which now asks for colour 15.
             b[b.size() - 4] = static_cast<char>(0xF0);
         },
         "names colour 15 of a palette of 2"},
    };
    for (const dt_case& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::string bytes = MakeBmp(test.depth);
        test.damage(bytes);
        CBmpImage image;
        // Reading a good picture first gives the image pixels and a width, so the checks below
        // show that a refused file also clears what an earlier one left.
        ASSERT_TRUE(image.Read(MakeBmp(24)));
        EXPECT_FALSE(image.Read(bytes));
        EXPECT_NE(image.GetError().find(test.reason), std::string::npos) << image.GetError();
        EXPECT_TRUE(image.GetPixels().empty());
        EXPECT_EQ(image.GetWidth(), 0);
    }
}

} // namespace
