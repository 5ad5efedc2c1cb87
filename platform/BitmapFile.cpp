/*
 * Checks a BMP file once and then turns its pixels into colours straight from the caller's bytes.
 * Read parses headers, masks and palette, refuses the file through Fail at the first misfit, and
 * stores the view and geometry only at its end. GetPixel, ToArgb and ToMonochrome lean on those
 * checks and index rows and palette without testing again, apart from GetPixel's test of the
 * coordinates. Row hides the order in which the file stores its rows. A refused file leaves a size
 * of 0 x 0, so the conversions come out empty.
 */
#include "platform/BitmapFile.h"

#include <bit>

namespace
{

constexpr std::size_t FILE_HEADER = 14;
constexpr std::size_t CORE_HEADER = 12;
constexpr std::size_t INFO_HEADER = 40;
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_BITFIELDS = 3;

// Little-endian, as all numbers of the format. The caller must have checked that the bytes exist,
// since the span's index does not.
std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at)
{
    // Each byte is widened before its shift; a byte of 0x80 or more shifted by 24 as int would run
    // into the sign bit.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The parts must not exceed 0xFF, or they spill into their neighbour. The opaque top byte keeps
// even black apart from the 0 that GetPixel gives outside the picture.
std::uint32_t Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

// The info headers of the format's revisions; the core header of the oldest has other fields.
bool IsKnownInfoHeaderSize(std::size_t size)
{
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// The 8-bit value of a masked field: narrower fields repeat their bits (five bits 0x1F give 0xFF),
// wider ones keep their top eight.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask)
{
    // An empty mask would make the shift below 32, which is undefined for a 32-bit value.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int width = std::popcount(mask >> shift);
    const std::uint32_t value = (pixel & mask) >> shift;
    if (width >= 8)
        return (value >> (width - 8)) & 0xFF;
    std::uint32_t out = 0;
    int filled = 0;
    // Five bits 0x10 become 0x210 after two rounds, ten bits in all; dropping the lowest two
    // leaves 0x84.
    while (filled < 8)
    {
        out = out << width | value;
        filled += width;
    }
    // A mask with gaps gives wider values: keep them in their channel.
    return out >> (filled - 8) & 0xFF;
}

// Gives the same result as Channel for a five-bit mask (16 becomes 128 + 4 = 132), so ToArgb and
// GetPixel agree on plain 16-bit pixels.
std::uint32_t Expand5(std::uint32_t five)
{
    return five << 3 | five >> 2;
}

// 0, or 1 + the first colour index of the row that lies past the palette.
std::size_t IndexPastPalette(const std::uint8_t* row, std::int32_t width, int bitCount, std::size_t entries)
{
    const unsigned mask = (1u << bitCount) - 1;
    for (std::int32_t x = 0; x < width; ++x)
    {
        const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bitCount);
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 2 starts at bit 8 and takes
        // the upper half of byte 1, x = 3 the lower half.
        const std::size_t index = row[bit / 8] >> (8 - bitCount - bit % 8) & mask;
        if (index >= entries)
            return index + 1;
    }
    return 0;
}

} // namespace

// Drops whatever an earlier or half-finished Read left behind, and returns false so that Read can
// return the call itself.
bool CBitmapFile::Fail(std::string text)
{
    m_ErrorText = std::move(text);
    m_Width = m_Height = m_BitCount = 0;
    m_Palette.clear();
    m_Bytes = {};
    return false;
}

bool CBitmapFile::Read(std::string_view bytes, const dt_limits& limits)
{
    return Read(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        limits);
}

bool CBitmapFile::Read(std::span<const std::uint8_t> bytes, const dt_limits& limits)
{
    // Used here as a reset: the old picture and the old error text are gone before the new bytes
    // are looked at.
    Fail({});
    // Where core headers are allowed only 26 bytes are certain after this; the fields of a longer
    // header are covered by the check of headerSize against the file's end below.
    if (bytes.size() < FILE_HEADER + (limits.bCoreHeader ? CORE_HEADER : INFO_HEADER))
        return Fail("The picture is shorter than its headers (" + std::to_string(bytes.size()) + " bytes).");
    if (bytes[0] != 'B' || bytes[1] != 'M')
        return Fail("The picture is no BMP file (no \"BM\" at its start).");
    const std::size_t headerSize = U32(bytes, FILE_HEADER);
    const bool core = limits.bCoreHeader && headerSize == CORE_HEADER;
    if (!core && !IsKnownInfoHeaderSize(headerSize))
        return Fail("The picture's info header has an unknown size of " + std::to_string(headerSize) + ".");
    if (FILE_HEADER + headerSize > bytes.size())
        return Fail("The picture's info header runs past its end.");
    std::int64_t width = 0;
    std::int64_t rawHeight = 0;
    std::uint32_t planes = 0;
    std::uint32_t compression = BI_RGB;
    std::size_t coloursUsed = 0;
    std::size_t entrySize = 4;
    if (core)
    {
        width = U16(bytes, FILE_HEADER + 4);
        // The 16-bit height is read as signed, so a core header can also store its rows top to
        // bottom.
        rawHeight = static_cast<std::int16_t>(U16(bytes, FILE_HEADER + 6));
        planes = U16(bytes, FILE_HEADER + 8);
        m_BitCount = static_cast<int>(U16(bytes, FILE_HEADER + 10));
        // Core palettes hold three bytes a colour, without the fourth filler byte of the later
        // headers.
        entrySize = 3;
    }
    else
    {
        width = static_cast<std::int32_t>(U32(bytes, FILE_HEADER + 4));
        rawHeight = static_cast<std::int32_t>(U32(bytes, FILE_HEADER + 8));
        planes = U16(bytes, FILE_HEADER + 12);
        m_BitCount = static_cast<int>(U16(bytes, FILE_HEADER + 14));
        compression = U32(bytes, FILE_HEADER + 16);
        coloursUsed = U32(bytes, FILE_HEADER + 32);
    }
    // A negative height stores the rows top to bottom; 64 bits, so the most negative one does not overflow.
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -rawHeight : rawHeight;
    if (width <= 0 || width > limits.maxSide || height <= 0 || height > limits.maxSide)
        return Fail("The picture's size " + std::to_string(width) + " x " + std::to_string(rawHeight) +
                    " lies outside 1 to " + std::to_string(limits.maxSide) + " pixels.");
    // Two sides within maxSide can still make too large an area: 4096 x 4096 passes the side limit
    // of PICTURE_LIMITS but not its 2^22 pixels.
    if (width * height > limits.maxPixels)
        return Fail("The picture's size " + std::to_string(width) + " x " + std::to_string(height) +
                    " exceeds " + std::to_string(limits.maxPixels) + " pixels.");
    if (planes != 1)
        return Fail("The picture has " + std::to_string(planes) + " planes instead of 1.");
    const int bits = m_BitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Fail("The picture's depth of " + std::to_string(bits) + " bits is not supported.");
    if (compression != BI_RGB &&
        !(limits.bBitFields && compression == BI_BITFIELDS && (bits == 16 || bits == 32)))
        return Fail("The picture is compressed (method " + std::to_string(compression) + ").");

    std::size_t paletteStart = FILE_HEADER + headerSize;
    m_bPlainMasks = compression != BI_BITFIELDS;
    if (!m_bPlainMasks)
    {
        // The masks follow a plain information header; longer headers carry them inside.
        const std::size_t masksAt = headerSize == INFO_HEADER ? paletteStart : FILE_HEADER + INFO_HEADER;
        if (masksAt + 12 > bytes.size())
            return Fail("The picture's colour masks run past its end.");
        for (std::size_t i = 0; i < 3; ++i)
            m_Masks[i] = U32(bytes, masksAt + 4 * i);
        if (headerSize == INFO_HEADER)
            paletteStart += 12;
    }
    else if (bits == 16)
    {
        // Five bits for each colour, the top bit unused.
        m_Masks[0] = 0x7C00;
        m_Masks[1] = 0x03E0;
        m_Masks[2] = 0x001F;
    }
    else
    {
        m_Masks[0] = 0xFF0000;
        m_Masks[1] = 0x00FF00;
        m_Masks[2] = 0x0000FF;
    }
    // The offset comes from the file header and is untrusted until the checks below have compared
    // it with the headers, the palette and the file's end.
    const std::size_t pixelOffset = U32(bytes, 10);
    std::size_t paletteEntries = 0;
    if (bits <= 8)
    {
        const std::size_t most = std::size_t{1} << bits;
        // A count of 0 stands for the full palette, such as 16 colours at 4 bits.
        paletteEntries = coloursUsed == 0 ? most : coloursUsed;
        if (paletteEntries > most)
            return Fail("The picture's palette of " + std::to_string(coloursUsed) +
                        " colours is too large for " + std::to_string(bits) + " bits.");
        // Cannot overflow, because the entry count is at most 256 by now.
        const std::size_t paletteEnd = paletteStart + paletteEntries * entrySize;
        if (paletteEnd > bytes.size() || paletteEnd > pixelOffset)
            return Fail("The picture's palette runs past its pixel data or its end.");
        m_Palette.reserve(paletteEntries);
        for (std::size_t i = 0; i < paletteEntries; ++i)
        {
            const std::size_t at = paletteStart + i * entrySize;
            // The file stores blue, green, red; a fourth byte is ignored.
            m_Palette.push_back(Rgb(bytes[at + 2], bytes[at + 1], bytes[at]));
        }
    }
    // Matters for depths above 8 bits; with a palette the check against paletteEnd has already
    // ruled this out.
    if (pixelOffset < paletteStart)
        return Fail("The picture's pixel data would start inside its headers (offset " +
                    std::to_string(pixelOffset) + ").");
    // In 64 bits: width and height are bounded, the offset is any 32-bit value.
    const std::uint64_t stride =
        (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bits) + 31) / 32 * 4;
    // The stride pads each row to four bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 *
    // 4 = 16 bytes for 15 bytes of colour.
    const std::uint64_t needed = std::uint64_t{pixelOffset} + stride * static_cast<std::uint64_t>(height);
    if (needed > bytes.size())
        return Fail("The picture is cut short: its rows need " + std::to_string(needed) + " bytes, " +
                    std::to_string(bytes.size()) + " are there.");
    // With a short palette every index is looked at once here, so no pixel read later can miss it.
    if (bits <= 8 && paletteEntries < (std::size_t{1} << bits))
        for (std::int64_t row = 0; row < height; ++row)
        {
            // Indexes are checked in stored order, since it does not matter here which row is the
            // top one.
            const std::uint8_t* source = bytes.data() + pixelOffset + static_cast<std::size_t>(stride) * row;
            if (const std::size_t bad =
                    IndexPastPalette(source, static_cast<std::int32_t>(width), bits, paletteEntries))
                return Fail("A pixel of the picture names colour " + std::to_string(bad - 1) +
                            " of a palette of " + std::to_string(paletteEntries) + ".");
        }
    // Set only after the last check, so a refused file never leaves a view of its bytes behind.
    m_Bytes = bytes;
    m_bTopDown = topDown;
    m_PixelOffset = pixelOffset;
    m_Stride = static_cast<std::size_t>(stride);
    m_Width = static_cast<std::int32_t>(width);
    m_Height = static_cast<std::int32_t>(height);
    m_BitCount = bits;
    return true;
}

// Needs y from 0 to m_Height - 1. In a bottom-up picture of height 3, y = 0 is the stored row 2.
const std::uint8_t* CBitmapFile::Row(std::int32_t y) const
{
    const std::size_t row = static_cast<std::size_t>(m_bTopDown ? y : m_Height - 1 - y);
    return m_Bytes.data() + m_PixelOffset + row * m_Stride;
}

std::uint32_t CBitmapFile::GetPixel(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return 0;
    const std::uint8_t* line = Row(y);
    const auto ux = static_cast<std::size_t>(x);
    switch (m_BitCount)
    {
    case 1:
    case 4:
    case 8:
    {
        const std::size_t bit = ux * static_cast<std::size_t>(m_BitCount);
        // At 1 bit, x = 10 lies in byte 1 with a shift of 8 - 1 - 2 = 5.
        const unsigned shift = 8 - static_cast<unsigned>(m_BitCount) - bit % 8;
        // The index needs no check: a full palette covers every value of this depth, and Read has
        // scanned the pixels against a short one.
        return m_Palette[(line[bit / 8] >> shift) & ((1u << m_BitCount) - 1)];
    }
    case 24:
        return Rgb(line[ux * 3 + 2], line[ux * 3 + 1], line[ux * 3]);
    default:
    {
        // U16 and U32 take an offset into the whole file, so the row pointer is turned back into
        // one.
        const std::uint32_t pixel = m_BitCount == 16 ? U16(m_Bytes, line - m_Bytes.data() + ux * 2)
                                                     : U32(m_Bytes, line - m_Bytes.data() + ux * 4);
        return Rgb(Channel(pixel, m_Masks[0]), Channel(pixel, m_Masks[1]), Channel(pixel, m_Masks[2]));
    }
    }
}

std::vector<std::uint32_t> CBitmapFile::ToArgb() const
{
    // Without a picture both sides are 0, which gives an empty result and skips the loops.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height));
    // One loop per depth and row: choosing the depth per pixel costs half again as much.
    for (std::int32_t y = 0; y < m_Height; ++y)
    {
        const std::uint8_t* source = Row(y);
        std::uint32_t* target =
            pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width);
        if (m_BitCount == 24 || (m_BitCount == 32 && m_bPlainMasks))
        {
            // At 32 bits the step passes over the fourth byte, which is not used as opacity.
            const std::size_t step = static_cast<std::size_t>(m_BitCount) / 8;
            for (std::int32_t x = 0; x < m_Width; ++x, source += step)
                target[x] = Rgb(source[2], source[1], source[0]);
        }
        else if (m_BitCount == 16 && m_bPlainMasks)
            for (std::int32_t x = 0; x < m_Width; ++x, source += 2)
            {
                const std::uint32_t value = source[0] | source[1] << 8;
                target[x] = Rgb(Expand5(value >> 10 & 31), Expand5(value >> 5 & 31), Expand5(value & 31));
            }
        else if (m_BitCount <= 8)
        {
            // Colour indexes are unpacked as in GetPixel. Pixels with the file's own masks take
            // neither this branch nor the ones above and go through GetPixel one by one.
            const unsigned mask = (1u << m_BitCount) - 1;
            for (std::int32_t x = 0; x < m_Width; ++x)
            {
                const unsigned bit = static_cast<unsigned>(x) * static_cast<unsigned>(m_BitCount);
                target[x] = m_Palette[source[bit / 8] >> (8 - m_BitCount - bit % 8) & mask];
            }
        }
        else
            for (std::int32_t x = 0; x < m_Width; ++x)
                target[x] = GetPixel(x, y);
    }
    return pixels;
}

std::vector<std::uint8_t> CBitmapFile::ToMonochrome() const
{
    const std::size_t stride = GetMonochromeStride();
    std::vector<std::uint8_t> bits(stride * static_cast<std::size_t>(m_Height), 0);
    for (std::int32_t y = 0; y < m_Height; ++y)
        for (std::int32_t x = 0; x < m_Width; ++x)
        {
            const std::uint32_t c = GetPixel(x, y);
            // The weights add up to 1000, so white stays 255. Pure green gives 149 and counts as
            // light, pure red gives 76 and counts as dark.
            const std::uint32_t luminance =
                (((c >> 16) & 0xFF) * 299 + ((c >> 8) & 0xFF) * 587 + (c & 0xFF) * 114) / 1000;
            if (luminance >= 128)
                bits[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) / 8] |=
                    static_cast<std::uint8_t>(0x80u >> (x % 8));
        }
    return bits;
}
