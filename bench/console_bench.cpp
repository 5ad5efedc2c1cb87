// The remote console's picture: a GetDisplayBitmap reply of a 128 x 64 and a 512 x 256 screen
// (24 bits, two colours as the relays draw them) decoded as the dialog does it, inflating the
// Bitmap member within the limit and reading the BMP with every check, against zlib inflate alone
// of the same stream. The reading must stay a small part beside the inflating, and its cost grow
// with the pixels (16 times from the small screen to the large one), nothing more.
#include "connection/DisplayBitmapReply.h"
#include "datamodel/ZlibHelpers.h"
#include "platform/BitmapFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

constexpr std::size_t MAX_IMAGE = CBitmapFile::MaxFileSize(CBitmapFile::SCREEN_LIMITS);

void PutU32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int index = 0; index < 4; ++index)
        bytes[at + index] = static_cast<char>(value >> (8 * index) & 0xFF);
}

// A screen of text-like strokes on the backlight colour, bottom-up rows.
std::string Screen(int width, int height)
{
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    std::string bytes(54 + stride * height, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutU32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    PutU32(bytes, 10, 54);
    PutU32(bytes, 14, 40);
    PutU32(bytes, 18, static_cast<std::uint32_t>(width));
    PutU32(bytes, 22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const bool ink = (y / 2) % 6 < 4 && ((x / 2) * 7 + (y / 2) * 3) % 5 < 2;
            const std::size_t at =
                54 + stride * static_cast<std::size_t>(y) + static_cast<std::size_t>(x) * 3;
            bytes[at] = static_cast<char>(ink ? 0x28 : 0xA0);
            bytes[at + 1] = static_cast<char>(ink ? 0x30 : 0xDC);
            bytes[at + 2] = static_cast<char>(ink ? 0x20 : 0xC8);
        }
    return bytes;
}

XmlRpc::XmlRpcValue Reply(int width, int height, std::string& compressed)
{
    ZlibCompress(Screen(width, height), compressed);
    XmlRpc::XmlRpcValue reply;
    reply[0]["Bitmap"] = XmlRpc::XmlRpcValue::BinaryData(compressed.begin(), compressed.end());
    return reply;
}

void BM_DecodeConsolePicture(benchmark::State& state)
{
    std::string compressed;
    const XmlRpc::XmlRpcValue reply =
        Reply(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), compressed);
    std::string image;
    std::string error;
    CBitmapFile bmp;
    for (auto _ : state)
    {
        if (!RpcServicesFromDevice::ReadDisplayBitmapReply(reply, MAX_IMAGE, image, error) ||
            !bmp.Read(image, CBitmapFile::SCREEN_LIMITS))
            state.SkipWithError("the picture did not decode");
        // The pixels the console shows, as it takes them.
        const std::vector<std::uint32_t> pixels = bmp.ToArgb();
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_DecodeConsolePicture)->Args({128, 64})->Args({512, 256})->Unit(benchmark::kMicrosecond);

// The baseline: inflating the same stream, nothing else.
void BM_ZlibInflateAlone(benchmark::State& state)
{
    std::string compressed;
    Reply(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), compressed);
    for (auto _ : state)
    {
        std::string image;
        ZlibInflate(compressed, image, MAX_IMAGE);
        benchmark::DoNotOptimize(image.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_ZlibInflateAlone)->Args({128, 64})->Args({512, 256})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
