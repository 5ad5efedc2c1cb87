// The single-line page dialog shows the preview a page carries: Base64 text, deflated, holding a
// bitmap. The input goes in twice: as the preview section's text, and as the bitmap's own bytes.
// A hostile header must not make the reader look outside the bytes or ask for a huge picture.
#include "dialogs/CEditFileParameterLogic.h"
#include "platform/BitmapFile.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace
{

void Walk(const CBitmapFile& bitmap)
{
    const std::int32_t width = bitmap.GetWidth();
    const std::int32_t height = bitmap.GetHeight();
    if (width <= 0 || height <= 0 || width > CBitmapFile::MAX_SIDE || height > CBitmapFile::MAX_SIDE ||
        std::int64_t{width} * height > CBitmapFile::MAX_PIXELS)
        __builtin_trap();
    // The corners and a diagonal, then the one-bit copy the dialog paints.
    std::uint32_t sum = bitmap.GetPixel(0, 0) ^ bitmap.GetPixel(width - 1, height - 1);
    for (std::int32_t i = 0; i < width && i < height; i += 7)
        sum ^= bitmap.GetPixel(i, i);
    const auto mono = bitmap.ToMonochrome();
    if (mono.size() != bitmap.GetMonochromeStride() * static_cast<std::size_t>(height))
        __builtin_trap();
    (void)sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dt_slvp_preview preview;
    if (CEditFileParameterLogic::DecodePreview(std::string_view(reinterpret_cast<const char*>(data), size),
                                               preview))
    {
        if (preview.bytes.size() > CEditFileParameterLogic::MAX_PREVIEW_BYTES)
            __builtin_trap();
        Walk(preview.bitmap);
    }
    CBitmapFile bitmap;
    if (bitmap.Read(std::span<const std::uint8_t>(data, size)))
        Walk(bitmap);
    return 0;
}
