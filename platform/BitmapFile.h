#pragma once

// A bitmap file (".bmp") read from bytes that came from outside: the 14-byte file header, the
// information header (BITMAPCOREHEADER or BITMAPINFOHEADER and its longer forms), the colour table
// and uncompressed rows of 1, 4, 8, 16, 24 or 32 bits per pixel. Nothing is read before the
// headers, the colour table, the pixel offset and every row are known to lie within the bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CBitmapFile
{
public:
    // Larger pictures are refused, so a few header bytes cannot ask for a huge image.
    static constexpr std::int64_t MAX_PIXELS = std::int64_t{1} << 22;
    static constexpr std::int32_t MAX_SIDE = 16384;

    // False, with the reason in GetErrorText, when the bytes do not hold a readable bitmap. The
    // bytes are not copied: they must outlive the reader.
    bool Read(std::span<const std::uint8_t> bytes);

    std::int32_t GetWidth() const { return m_Width; }
    std::int32_t GetHeight() const { return m_Height; }
    int GetBitCount() const { return m_BitCount; }
    const std::string& GetErrorText() const { return m_ErrorText; }

    // The colour of a pixel as 0xRRGGBB, rows counted from the top.
    std::uint32_t GetPixel(std::int32_t x, std::int32_t y) const;
    // A one-bit copy, rows from the top, each padded to whole bytes, the first pixel in the
    // highest bit: 1 for a light pixel (luminance 128 or more), 0 for a dark one.
    std::vector<std::uint8_t> ToMonochrome() const;
    std::size_t GetMonochromeStride() const { return (static_cast<std::size_t>(m_Width) + 7) / 8; }

private:
    bool Fail(std::string text);

    std::span<const std::uint8_t> m_Bytes;
    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
    bool m_bTopDown = false;
    int m_BitCount = 0;
    std::size_t m_PixelOffset = 0;
    std::size_t m_Stride = 0;
    std::vector<std::uint32_t> m_Palette;
    // The masks of 16- and 32-bit pixels.
    std::uint32_t m_Masks[3] = {0, 0, 0};
    std::string m_ErrorText;
};
