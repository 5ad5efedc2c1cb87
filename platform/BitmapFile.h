#pragma once

// A bitmap file (".bmp") read from bytes that came from outside: the device's console screens and
// the single-line pages' previews. The reader trusts nothing of the header: the signature "BM", an
// information header of 40, 52, 56, 108 or 124 bytes (or, where the limits allow, the 12-byte core
// header), a size within the limits, one plane, 1, 4, 8, 16, 24 or 32 bits per pixel with
// uncompressed rows (or, where the limits allow, BI_BITFIELDS at 16 and 32 bits), a palette of at
// most 2^depth colours lying before the pixels, every row within the bytes, and every colour index
// within the palette. Any other file is refused with a text that says what is wrong.
//
// The rows are read where they lie: the bytes are not copied and must outlive the reader.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CBitmapFile
{
public:
    // The largest picture a caller takes, so a few header bytes cannot ask for a huge image, and
    // the forms it takes beyond the information header with uncompressed rows.
    struct dt_limits
    {
        std::int32_t maxSide;
        std::int64_t maxPixels;
        bool bCoreHeader;
        bool bBitFields;
    };
    static constexpr std::int64_t MAX_PIXELS = std::int64_t{1} << 22;
    static constexpr std::int32_t MAX_SIDE = 16384;
    // Pictures stored in files: up to 2^22 pixels, every form the reader knows.
    static constexpr dt_limits PICTURE_LIMITS = {MAX_SIDE, MAX_PIXELS, true, true};
    // The device's console screens: up to 4096 a side, information headers and plain rows only.
    static constexpr dt_limits SCREEN_LIMITS = {4096, std::int64_t{4096} * 4096, false, false};

    // The largest file the limits can accept: the largest header, masks and palette and the rows
    // of the largest picture at 32 bits (no row of a smaller depth takes more).
    static constexpr std::size_t MaxFileSize(const dt_limits& limits)
    {
        return 14 + 124 + (limits.bBitFields ? 12 : 0) + 256 * 4 +
               static_cast<std::size_t>(limits.maxPixels) * 4;
    }

    // False, with the reason in GetErrorText and no picture, when the bytes do not hold a readable
    // bitmap within the limits.
    bool Read(std::span<const std::uint8_t> bytes, const dt_limits& limits = PICTURE_LIMITS);
    bool Read(std::string_view bytes, const dt_limits& limits = PICTURE_LIMITS);
    // A temporary would leave the reader looking into freed bytes.
    bool Read(const std::string&& bytes, const dt_limits& limits = PICTURE_LIMITS) = delete;

    std::int32_t GetWidth() const { return m_Width; }
    std::int32_t GetHeight() const { return m_Height; }
    int GetBitCount() const { return m_BitCount; }
    const std::string& GetErrorText() const { return m_ErrorText; }

    // The colour of a pixel as 0xFFRRGGBB, rows counted from the top; 0 outside the picture.
    std::uint32_t GetPixel(std::int32_t x, std::int32_t y) const;
    // Every pixel as 0xFFRRGGBB, rows from the top; empty without a picture.
    std::vector<std::uint32_t> ToArgb() const;
    // A one-bit copy, rows from the top, each padded to whole bytes, the first pixel in the
    // highest bit: 1 for a light pixel (luminance 128 or more), 0 for a dark one.
    std::vector<std::uint8_t> ToMonochrome() const;
    std::size_t GetMonochromeStride() const { return (static_cast<std::size_t>(m_Width) + 7) / 8; }

private:
    bool Fail(std::string text);
    const std::uint8_t* Row(std::int32_t y) const;

    std::span<const std::uint8_t> m_Bytes;
    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
    bool m_bTopDown = false;
    int m_BitCount = 0;
    std::size_t m_PixelOffset = 0;
    std::size_t m_Stride = 0;
    std::vector<std::uint32_t> m_Palette;
    // The masks of 16- and 32-bit pixels; the plain ones unless the file gives its own.
    std::uint32_t m_Masks[3] = {0, 0, 0};
    bool m_bPlainMasks = true;
    std::string m_ErrorText;
};
