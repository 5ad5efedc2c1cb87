#pragma once

// A Windows BMP file image read from memory: the relay's console screens and the single-line
// pages' pictures. The reader trusts nothing of the header: the signature "BM", the pixel offset,
// the info header's size, a width and height of 1 to MAX_DIMENSION, a depth of 1, 4, 8, 16, 24 or
// 32 bits without compression, and the palette and every row lying within the bytes given. Any
// other image is refused with a text that says what is wrong; the pixels are then left empty.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CBmpImage
{
public:
    static constexpr int MAX_DIMENSION = 4096;
    // The largest file image the reader can accept: the largest header and palette and the rows
    // of the largest image at 32 bits.
    static constexpr std::size_t MAX_FILE_SIZE =
        14 + 124 + 256 * 4 + std::size_t{MAX_DIMENSION} * MAX_DIMENSION * 4;

    // True with the pixels read; false with the error text and no pixels.
    bool Read(std::string_view file);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetBitCount() const { return m_BitCount; }
    // Rows top to bottom, each pixel 0xFFRRGGBB.
    const std::vector<std::uint32_t>& GetPixels() const { return m_Pixels; }
    std::uint32_t GetPixel(int x, int y) const { return m_Pixels[static_cast<std::size_t>(y) * m_Width + x]; }
    const std::string& GetError() const { return m_strError; }

private:
    bool Fail(std::string text);

    int m_Width = 0;
    int m_Height = 0;
    int m_BitCount = 0;
    std::vector<std::uint32_t> m_Pixels;
    std::string m_strError;
};
