// The bitmap reader: every depth read to the same pixels, rows bottom-up and top-down, the forms
// only pictures in files take, and a table of hostile headers and cut files, each refused with its
// own text and no picture.
#include "platform/BitmapFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// Low byte first, as BMP fields are stored: 0x1234 becomes 0x34, 0x12. The string must already
// reach past the field, since indexing does not grow it.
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
// Five pixels leave padding at the end of a row at each tested depth except 32, so the stride
// differs from the plain row length.
constexpr int WIDTH = 5;
constexpr int HEIGHT = 3;

// The ARGB value the reader must give for a pixel. At 16 bits each channel loses its low three
// bits and gets its top bits repeated there: 0x20 becomes 4, then 0x21. So INK reads as 0xFF102131
// and PAPER as 0xFFF7E7D6.
std::uint32_t Expected(int x, int y, int depth)
{
    const bool ink = (x + y) % 2 == 1;
    if (depth != 16)
        return ink ? INK : PAPER;
    // 0x10 0x20 0x30 and 0xF0 0xE0 0xD0 through five bits and back.
    const auto five = [](unsigned value) { return (value >> 3) << 3 | (value >> 3) >> 2; };
    const std::uint32_t colour = ink ? INK : PAPER;
    return 0xFF000000u | five(colour >> 16 & 0xFF) << 16 | five(colour >> 8 & 0xFF) << 8 |
           five(colour & 0xFF);
}

// Builds a whole file in memory: a 14-byte file header, a 40-byte information header, two palette
// colours for depths up to 8, then the rows. The other tests take this valid file and alter single
// fields at their byte offsets.
std::string MakeBmp(int depth, bool topDown = false)
{
    const std::size_t paletteEntries = depth <= 8 ? 2 : 0;
    const std::size_t offset = 14 + 40 + paletteEntries * 4;
    // Rows are padded to multiples of four bytes. At 24 bits, 120 bits round up to four 32-bit
    // words, so 15 bytes of pixels take 16, and the file is 54 + 48 = 102 bytes long.
    const std::size_t stride = (static_cast<std::size_t>(WIDTH) * depth + 31) / 32 * 4;
    std::string bytes(offset + stride * HEIGHT, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutU32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    PutU32(bytes, 10, static_cast<std::uint32_t>(offset));
    PutU32(bytes, 14, 40);
    PutU32(bytes, 18, WIDTH);
    // A negative height marks rows stored from the top down.
    PutU32(bytes, 22, static_cast<std::uint32_t>(topDown ? -HEIGHT : HEIGHT));
    PutU16(bytes, 26, 1);
    PutU16(bytes, 28, static_cast<std::uint16_t>(depth));
    PutU32(bytes, 46, static_cast<std::uint32_t>(paletteEntries));
    const std::uint32_t colours[] = {PAPER, INK};
    // The alpha byte is masked off, so the file's fourth palette byte is 0 and the opaque alpha in
    // the expected values has to come from the reader.
    for (std::size_t index = 0; index < paletteEntries; ++index)
        PutU32(bytes, 54 + index * 4, colours[index] & 0xFFFFFF);
    for (int row = 0; row < HEIGHT; ++row)
    {
        // Bottom-up, the first stored row is the lowest line: row 0 holds y = 2.
        const int y = topDown ? row : HEIGHT - 1 - row;
        const std::size_t start = offset + stride * static_cast<std::size_t>(row);
        for (int x = 0; x < WIDTH; ++x)
        {
            const unsigned index = static_cast<unsigned>((x + y) % 2);
            // At 16 bits the colour is packed as 5-5-5 with red on top: PAPER has 30, 28 and 26,
            // which gives 0x7B9A.
            const std::uint32_t colour = colours[index];
            if (depth <= 8)
            {
                // Pixels fill a byte from its high end, and several share one, hence the OR. At
                // depth 4, x = 1 starts at bit 4 and is shifted by 0, into the low half; x = 0 is
                // shifted by 4.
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

TEST(BitmapFileTest, EveryDepthReadsTheSamePixels)
{
    // Both sets of limits must read these plain files alike; they part only over the forms tested
    // further down.
    for (int depth : {1, 4, 8, 16, 24, 32})
        for (bool topDown : {false, true})
            for (const CBitmapFile::dt_limits& limits :
                 {CBitmapFile::SCREEN_LIMITS, CBitmapFile::PICTURE_LIMITS})
            {
                SCOPED_TRACE("depth " + std::to_string(depth) + (topDown ? " top-down" : " bottom-up") +
                             (limits.bBitFields ? " picture" : " screen"));
                const std::string bytes = MakeBmp(depth, topDown);
                CBitmapFile image;
                ASSERT_TRUE(image.Read(bytes, limits)) << image.GetErrorText();
                EXPECT_EQ(image.GetWidth(), WIDTH);
                EXPECT_EQ(image.GetHeight(), HEIGHT);
                EXPECT_EQ(image.GetBitCount(), depth);
                const std::vector<std::uint32_t> pixels = image.ToArgb();
                // Fatal on a mismatch, because the loop below indexes the vector without a check.
                ASSERT_EQ(pixels.size(), static_cast<std::size_t>(WIDTH * HEIGHT));
                for (int y = 0; y < HEIGHT; ++y)
                    for (int x = 0; x < WIDTH; ++x)
                    {
                        EXPECT_EQ(image.GetPixel(x, y), Expected(x, y, depth)) << x << "," << y;
                        // ToArgb runs row by row from the top whatever the order in the file, so
                        // pixel (2, 1) is element 7.
                        EXPECT_EQ(pixels[static_cast<std::size_t>(y * WIDTH + x)], Expected(x, y, depth))
                            << x << "," << y;
                    }
            }
}

// Pictures in files may come with the core header of the oldest revision or with their own colour
// masks; the console screens may not.
TEST(BitmapFileTest, CoreHeaderAndBitFieldsAreReadOnlyAsPictures)
{
    // The 24-bit picture with a 12-byte core header: the rows move up by 28 bytes.
    std::string core = MakeBmp(24);
    const std::string rows = core.substr(54);
    // Keeps the file header and room for 12 bytes of the old information header, which are all
    // overwritten below. The size field at byte 2 still says 102 although the file now has 74
    // bytes, so the reading must not depend on it.
    core.resize(14 + 12);
    PutU32(core, 10, 14 + 12);
    PutU32(core, 14, 12);
    // The core header holds width and height as 16-bit fields, so planes and depth come at 22 and
    // 24 instead of 26 and 28.
    PutU16(core, 18, WIDTH);
    PutU16(core, 20, HEIGHT);
    PutU16(core, 22, 1);
    PutU16(core, 24, 24);
    core += rows;
    // The 16-bit picture as 5-6-5 with its masks after the information header.
    std::string fields = MakeBmp(16);
    const std::string fiveFive = fields.substr(54);
    fields.resize(54);
    // The three masks take 12 bytes between header and rows, so the pixel offset moves from 54 to
    // 66.
    PutU32(fields, 10, 54 + 12);
    PutU32(fields, 30, 3);
    fields += std::string(12, '\0');
    PutU32(fields, 54, 0xF800);
    PutU32(fields, 58, 0x07E0);
    PutU32(fields, 62, 0x001F);
    // Runs over the row padding as well; its zero bytes stay zero, so the stride is kept.
    for (std::size_t at = 0; at + 1 < fiveFive.size(); at += 2)
    {
        const unsigned value =
            static_cast<unsigned char>(fiveFive[at]) | static_cast<unsigned char>(fiveFive[at + 1]) << 8;
        // Red and blue stay five bits; green's five bits become the top of six, its low bit
        // repeating the top one as the reader's widening does.
        const unsigned green = (value >> 5 & 31) << 1 | (value >> 9 & 1);
        // PAPER's 0x7B9A has green 28, which becomes 57 of six bits, and the packed value is
        // 0xF73A.
        const unsigned packed = (value >> 10 & 31) << 11 | green << 5 | (value & 31);
        fields += {static_cast<char>(packed & 0xFF), static_cast<char>(packed >> 8)};
    }
    for (const auto& [name, bytes, depth] :
         {std::tuple<const char*, std::string, int>{"core header", core, 24}, {"bit fields", fields, 16}})
    {
        SCOPED_TRACE(name);
        CBitmapFile image;
        // The refusal comes first on the same object, so the read after it also shows that a
        // failed read does not spoil a later one.
        EXPECT_FALSE(image.Read(bytes, CBitmapFile::SCREEN_LIMITS));
        ASSERT_TRUE(image.Read(bytes, CBitmapFile::PICTURE_LIMITS)) << image.GetErrorText();
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
            {
                // Six bits of green widen to other low bits than five.
                const std::uint32_t expected = Expected(x, y, depth);
                // Red and blue, five bits in both forms, must match exactly; green is left out
                // here and compared with a tolerance below.
                EXPECT_EQ(image.GetPixel(x, y) & 0xFFFF00FFu, expected & 0xFFFF00FFu) << x << "," << y;
                EXPECT_NEAR(image.GetPixel(x, y) >> 8 & 0xFF, expected >> 8 & 0xFF, 4) << x << "," << y;
            }
    }
    // What only pictures can carry is checked as well: the pixel count and the masks' place.
    std::string many = MakeBmp(24);
    // 2048 x 2049 is 4196352, one row of 2048 pixels over the limit. The file still has only 102
    // bytes, so the expected text also requires the pixel count to be checked before the length.
    PutU32(many, 18, 2048);
    PutU32(many, 22, 2049);
    // The masks lie at bytes 54 to 65, so a cut at 60 falls in the middle of the second.
    std::string cutMasks = fields.substr(0, 60);
    for (const auto& [name, bytes, reason] : {std::tuple<const char*, std::string, const char*>{
                                                  "more than 2^22 pixels", many, "exceeds 4194304 pixels"},
                                              {"masks past the end", cutMasks, "colour masks run past"}})
    {
        SCOPED_TRACE(name);
        CBitmapFile image;
        EXPECT_FALSE(image.Read(bytes, CBitmapFile::PICTURE_LIMITS));
        EXPECT_NE(image.GetErrorText().find(reason), std::string::npos) << image.GetErrorText();
    }
}

TEST(BitmapFileTest, HostileImagesAreRefusedWithTheirReason)
{
    struct dt_case
    {
        const char* name;
        int depth;
        // Alters a valid file of the case's depth in place, so the expected reason can be traced
        // to that one change.
        std::function<void(std::string&)> damage;
        const char* reason;
    };
    // Values just past a limit stand beside values on it: a width or height of 4097 is out of
    // range, while 4096 passes that check and fails only because the rows are missing. The core
    // header and bit fields that picture limits accept are refused here under the screen limits.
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
             // The file is bottom-up with 4-byte rows, so this is the first byte of the top line.
             // Its high half makes pixel (0, 0) colour 15, while the palette has only 0 and 1.
             b[b.size() - 4] = static_cast<char>(0xF0);
         },
         "names colour 15 of a palette of 2"},
    };
    for (const dt_case& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::string bytes = MakeBmp(test.depth);
        test.damage(bytes);
        const std::string good = MakeBmp(24);
        CBitmapFile image;
        // A good picture is loaded first, so the checks at the end prove that a refused read
        // clears it and does not leave old pixels or sizes behind.
        ASSERT_TRUE(image.Read(good, CBitmapFile::SCREEN_LIMITS));
        EXPECT_FALSE(image.Read(bytes, CBitmapFile::SCREEN_LIMITS));
        EXPECT_NE(image.GetErrorText().find(test.reason), std::string::npos) << image.GetErrorText();
        EXPECT_TRUE(image.ToArgb().empty());
        EXPECT_EQ(image.GetWidth(), 0);
    }
}

} // namespace
