/*
 * Turns the bytes of an uncompressed BMP file into a top-to-bottom array of opaque 32-bit pixels.
 * Read checks the header fields, then the palette, then the room the rows need, and only after
 * that allocates the pixels and lets ReadRow convert row by row. The byte readers and ReadRow
 * check no bounds of their own, so they rely on this order. The pixels grow in a local vector and
 * reach the members at the very end; each refusal goes through Fail, which empties the object.
 */
#include "datamodel/CBmpImage.h"

#include <array>

namespace
{

constexpr std::size_t FILE_HEADER_SIZE = 14;

// Reads four bytes, lowest first: 36 00 00 00 in hex gives 54. The cast to unsigned char matters
// where char is signed, as a byte of 0x80 or more would otherwise set the upper bits. The caller
// must make sure that at + 4 lies within the bytes.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

std::uint16_t ReadU16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The parts are not masked, so each must be 0 to 255. Rgb(255, 128, 0) gives 0xFFFF8000.
std::uint32_t Rgb(unsigned red, unsigned green, unsigned blue)
{
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

// The info headers of the format's revisions; the core header of the oldest has other fields.
bool IsKnownInfoHeaderSize(std::uint32_t size)
{
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// One row of pixels into target; 0, or 1 + the first colour index that lies past the palette.
std::size_t ReadRow(const unsigned char* source, std::int32_t width, unsigned bitCount,
                    const std::uint32_t* palette, std::size_t paletteEntries, std::uint32_t* target)
{
    switch (bitCount)
    {
    case 16:
        // Five bits each of red, green and blue, the top bit unused.
        for (std::int32_t x = 0; x < width; ++x)
        {
            const unsigned value = source[x * 2] | source[x * 2 + 1] << 8;
            // Repeats the top three bits at the bottom so that the full range is reached: 31
            // becomes 248 | 7 = 255, 16 becomes 128 | 4 = 132, and 0 stays 0.
            const auto expand = [](unsigned five) { return five << 3 | five >> 2; };
            target[x] = Rgb(expand(value >> 10 & 31), expand(value >> 5 & 31), expand(value & 31));
        }
        return 0;
    case 24:
        for (std::int32_t x = 0; x < width; ++x, source += 3)
            target[x] = Rgb(source[2], source[1], source[0]);
        return 0;
    case 32:
        // The fourth byte is skipped; Rgb sets the top byte to 0xFF whatever the file holds there.
        for (std::int32_t x = 0; x < width; ++x, source += 4)
            target[x] = Rgb(source[2], source[1], source[0]);
        return 0;
    default:
        break;
    }
    // Depths 1, 4 and 8 arrive here. The leftmost pixel sits in the highest bits: at 4 bits, x = 2
    // starts at bit 8 and takes byte 1 shifted by 4, and x = 3 starts at bit 12 and takes the same
    // byte shifted by 0.
    const unsigned mask = (1u << bitCount) - 1;
    for (std::int32_t x = 0; x < width; ++x)
    {
        const unsigned bitPosition = static_cast<unsigned>(x) * bitCount;
        const std::size_t index = source[bitPosition / 8] >> (8 - bitCount - bitPosition % 8) & mask;
        if (index >= paletteEntries)
            return index + 1;
        target[x] = palette[index];
    }
    return 0;
}

} // namespace

// Returns false so that Read can refuse in one statement. It also drops the picture of an earlier
// successful Read.
bool CBmpImage::Fail(std::string text)
{
    m_Width = m_Height = m_BitCount = 0;
    m_Pixels.clear();
    m_strError = std::move(text);
    return false;
}

bool CBmpImage::Read(std::string_view file)
{
    m_strError.clear();
    // These 54 bytes cover each fixed offset read below; the last field ends at byte 50.
    if (file.size() < FILE_HEADER_SIZE + 40)
        return Fail("The picture is shorter than its headers (" + std::to_string(file.size()) + " bytes).");
    if (file[0] != 'B' || file[1] != 'M')
        return Fail("The picture is no BMP file (no \"BM\" at its start).");
    const std::uint32_t pixelOffset = ReadU32(file, 10);
    const std::uint32_t headerSize = ReadU32(file, 14);
    if (!IsKnownInfoHeaderSize(headerSize))
        return Fail("The picture's info header has an unknown size of " + std::to_string(headerSize) + ".");
    if (FILE_HEADER_SIZE + headerSize > file.size())
        return Fail("The picture's info header runs past its end.");
    const auto width = static_cast<std::int32_t>(ReadU32(file, 18));
    const auto rawHeight = static_cast<std::int32_t>(ReadU32(file, 22));
    const std::uint16_t planes = ReadU16(file, 26);
    const std::uint16_t bitCount = ReadU16(file, 28);
    const std::uint32_t compression = ReadU32(file, 30);
    const std::uint32_t coloursUsed = ReadU32(file, 46);
    // A negative height stores the rows top to bottom.
    const bool topDown = rawHeight < 0;
    // Widened before the sign is turned, because the negative of the smallest 32-bit number does
    // not fit into 32 bits.
    const std::int64_t height = topDown ? -std::int64_t{rawHeight} : std::int64_t{rawHeight};
    if (width <= 0 || width > MAX_DIMENSION || height <= 0 || height > MAX_DIMENSION)
        return Fail("The picture's size " + std::to_string(width) + " x " + std::to_string(rawHeight) +
                    " lies outside 1 to " + std::to_string(MAX_DIMENSION) + " pixels.");
    if (planes != 1)
        return Fail("The picture has " + std::to_string(planes) + " planes instead of 1.");
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return Fail("The picture's depth of " + std::to_string(bitCount) + " bits is not supported.");
    if (compression != 0)
        return Fail("The picture is compressed (method " + std::to_string(compression) + ").");

    std::array<std::uint32_t, 256> palette{};
    std::size_t paletteEntries = 0;
    const std::size_t paletteStart = FILE_HEADER_SIZE + headerSize;
    if (bitCount <= 8)
    {
        const std::size_t most = std::size_t{1} << bitCount;
        // A count of 0 stands for the full palette, 16 colours at 4 bits. The check that follows
        // also keeps the count within the array of 256.
        paletteEntries = coloursUsed == 0 ? most : coloursUsed;
        if (paletteEntries > most)
            return Fail("The picture's palette of " + std::to_string(coloursUsed) +
                        " colours is too large for " + std::to_string(bitCount) + " bits.");
        // With a 40-byte header and 16 colours the palette ends at 54 + 64 = 118, which neither
        // the file size nor the pixel offset may fall short of.
        if (paletteStart + paletteEntries * 4 > file.size() ||
            paletteStart + paletteEntries * 4 > pixelOffset)
            return Fail("The picture's palette runs past its pixel data or its end.");
        for (std::size_t index = 0; index < paletteEntries; ++index)
        {
            const std::size_t at = paletteStart + index * 4;
            palette[index] =
                Rgb(static_cast<unsigned char>(file[at + 2]), static_cast<unsigned char>(file[at + 1]),
                    static_cast<unsigned char>(file[at]));
        }
    }
    if (pixelOffset < paletteStart)
        return Fail("The picture's pixel data would start inside its headers (offset " +
                    std::to_string(pixelOffset) + ").");
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32
    // * 4 = 16 bytes for 15 used.
    const std::uint64_t stride = (std::uint64_t{static_cast<std::uint32_t>(width)} * bitCount + 31) / 32 * 4;
    const std::uint64_t needed = std::uint64_t{pixelOffset} + stride * static_cast<std::uint64_t>(height);
    if (needed > file.size())
        return Fail("The picture is cut short: its rows need " + std::to_string(needed) + " bytes, " +
                    std::to_string(file.size()) + " are there.");

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int64_t row = 0; row < height; ++row)
    {
        const std::size_t rowStart =
            pixelOffset + static_cast<std::size_t>(stride * static_cast<std::uint64_t>(row));
        const auto* source = reinterpret_cast<const unsigned char*>(file.data()) + rowStart;
        const std::int64_t y = topDown ? row : height - 1 - row;
        std::uint32_t* target = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const std::size_t badIndex = ReadRow(source, width, bitCount, palette.data(), paletteEntries, target);
        if (badIndex != 0)
            return Fail("A pixel of the picture names colour " + std::to_string(badIndex - 1) +
                        " of a palette of " + std::to_string(paletteEntries) + ".");
    }
    m_Width = width;
    m_Height = static_cast<int>(height);
    m_BitCount = bitCount;
    m_Pixels = std::move(pixels);
    return true;
}
