#include "platform/BitmapFile.h"

#include <bit>

namespace
{

constexpr std::size_t FILE_HEADER = 14;
constexpr std::size_t CORE_HEADER = 12;
constexpr std::size_t INFO_HEADER = 40;
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_BITFIELDS = 3;

std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The 8-bit value of a masked field.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t value = (pixel & mask) >> shift;
    const std::uint32_t top = mask >> shift;
    return top == 0 ? 0 : value * 255 / top;
}

} // namespace

bool CBitmapFile::Fail(std::string text)
{
    m_ErrorText = std::move(text);
    m_Width = m_Height = 0;
    m_Bytes = {};
    return false;
}

bool CBitmapFile::Read(std::span<const std::uint8_t> bytes)
{
    m_ErrorText.clear();
    m_Palette.clear();
    m_Bytes = bytes;
    if (bytes.size() < FILE_HEADER + CORE_HEADER || bytes[0] != 'B' || bytes[1] != 'M')
        return Fail("no bitmap file header");
    const std::size_t headerSize = U32(bytes, FILE_HEADER);
    if (headerSize < CORE_HEADER || headerSize > bytes.size() - FILE_HEADER)
        return Fail("information header outside the file");
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t compression = BI_RGB;
    std::size_t colours = 0;
    std::size_t entrySize = 4;
    if (headerSize == CORE_HEADER)
    {
        width = U16(bytes, FILE_HEADER + 4);
        height = static_cast<std::int16_t>(U16(bytes, FILE_HEADER + 6));
        m_BitCount = static_cast<int>(U16(bytes, FILE_HEADER + 10));
        entrySize = 3;
    }
    else if (headerSize >= INFO_HEADER)
    {
        width = static_cast<std::int32_t>(U32(bytes, FILE_HEADER + 4));
        height = static_cast<std::int32_t>(U32(bytes, FILE_HEADER + 8));
        m_BitCount = static_cast<int>(U16(bytes, FILE_HEADER + 14));
        compression = U32(bytes, FILE_HEADER + 16);
        colours = U32(bytes, FILE_HEADER + 32);
    }
    else
    {
        return Fail("unknown information header");
    }
    m_bTopDown = height < 0;
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE || width * height > MAX_PIXELS)
        return Fail("picture size out of range");
    const int bits = m_BitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Fail("unsupported bits per pixel");
    if (compression != BI_RGB && !(compression == BI_BITFIELDS && (bits == 16 || bits == 32)))
        return Fail("compressed pixels are not supported");

    std::size_t tableAt = FILE_HEADER + headerSize;
    if (compression == BI_BITFIELDS)
    {
        // The masks follow a plain information header; longer headers carry them inside.
        const std::size_t masksAt = headerSize == INFO_HEADER ? tableAt : FILE_HEADER + INFO_HEADER;
        if (masksAt + 12 > bytes.size())
            return Fail("colour masks outside the file");
        for (std::size_t i = 0; i < 3; ++i)
            m_Masks[i] = U32(bytes, masksAt + 4 * i);
        if (headerSize == INFO_HEADER)
            tableAt += 12;
    }
    else if (bits == 16)
    {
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
    if (bits <= 8)
    {
        const std::size_t most = std::size_t{1} << bits;
        if (colours == 0 || colours > most)
            colours = most;
        if (tableAt > bytes.size() || colours > (bytes.size() - tableAt) / entrySize)
            return Fail("colour table outside the file");
        m_Palette.reserve(colours);
        for (std::size_t i = 0; i < colours; ++i)
        {
            const std::size_t at = tableAt + i * entrySize;
            m_Palette.push_back((static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
                                (static_cast<std::uint32_t>(bytes[at + 1]) << 8) | bytes[at]);
        }
    }
    m_PixelOffset = U32(bytes, 10);
    m_Stride = ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
    if (m_PixelOffset > bytes.size() ||
        m_Stride * static_cast<std::size_t>(height) > bytes.size() - m_PixelOffset)
        return Fail("pixel rows outside the file");
    m_Width = static_cast<std::int32_t>(width);
    m_Height = static_cast<std::int32_t>(height);
    return true;
}

std::uint32_t CBitmapFile::GetPixel(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return 0;
    const std::size_t row = static_cast<std::size_t>(m_bTopDown ? y : m_Height - 1 - y);
    const std::uint8_t* line = m_Bytes.data() + m_PixelOffset + row * m_Stride;
    const auto ux = static_cast<std::size_t>(x);
    switch (m_BitCount)
    {
    case 1:
    case 4:
    case 8:
    {
        const std::size_t bit = ux * static_cast<std::size_t>(m_BitCount);
        const unsigned shift = 8 - static_cast<unsigned>(m_BitCount) - bit % 8;
        const std::size_t index = (line[bit / 8] >> shift) & ((1u << m_BitCount) - 1);
        return index < m_Palette.size() ? m_Palette[index] : 0;
    }
    case 24:
        return (static_cast<std::uint32_t>(line[ux * 3 + 2]) << 16) |
               (static_cast<std::uint32_t>(line[ux * 3 + 1]) << 8) | line[ux * 3];
    case 16:
    case 32:
    {
        const std::uint32_t pixel = m_BitCount == 16
                                        ? static_cast<std::uint32_t>(line[ux * 2] | (line[ux * 2 + 1] << 8))
                                        : static_cast<std::uint32_t>(line[ux * 4]) |
                                              (static_cast<std::uint32_t>(line[ux * 4 + 1]) << 8) |
                                              (static_cast<std::uint32_t>(line[ux * 4 + 2]) << 16) |
                                              (static_cast<std::uint32_t>(line[ux * 4 + 3]) << 24);
        return (Channel(pixel, m_Masks[0]) << 16) | (Channel(pixel, m_Masks[1]) << 8) |
               Channel(pixel, m_Masks[2]);
    }
    default:
        return 0;
    }
}

std::vector<std::uint8_t> CBitmapFile::ToMonochrome() const
{
    const std::size_t stride = GetMonochromeStride();
    std::vector<std::uint8_t> bits(stride * static_cast<std::size_t>(m_Height), 0);
    for (std::int32_t y = 0; y < m_Height; ++y)
        for (std::int32_t x = 0; x < m_Width; ++x)
        {
            const std::uint32_t c = GetPixel(x, y);
            const std::uint32_t luminance =
                (((c >> 16) & 0xFF) * 299 + ((c >> 8) & 0xFF) * 587 + (c & 0xFF) * 114) / 1000;
            if (luminance >= 128)
                bits[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) / 8] |=
                    static_cast<std::uint8_t>(0x80u >> (x % 8));
        }
    return bits;
}
