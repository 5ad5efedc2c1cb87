// The preview of the single-line page dialog: Base64 text read, inflated and checked as a bitmap,
// at N and 4N pixels, against reading the Base64 and inflating the same bytes alone, the least any
// preview has to do. The checked bitmap may cost at most a third more than that baseline, and 4N
// at most 4.5 times N.
#include "datamodel/ZlibHelpers.h"
#include "dialogs/CEditFileParameterLogic.h"
#include "platform/xmlrpc/XmlRpcBase64.h"

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

void Put16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A 24-bit picture of a page's drawing: lines and boxes on white, as a preview shows.
std::string MakeBitmap(int width, int height)
{
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixels = stride * static_cast<std::uint32_t>(height);
    std::string out = "BM";
    Put32(out, 54 + pixels);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, pixels);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const bool ink = x % 40 == 0 || y % 30 == 0 || (x / 8 + y / 8) % 23 == 0;
            const char c = ink ? '\0' : '\xff';
            out.append(3, c);
        }
        out.append(stride - static_cast<std::uint32_t>(width) * 3, '\0');
    }
    return out;
}

std::string PreviewText(int side)
{
    const std::string bitmap = MakeBitmap(side, side);
    uLongf size = compressBound(static_cast<uLong>(bitmap.size()));
    std::vector<unsigned char> compressed(size);
    compress2(compressed.data(), &size, reinterpret_cast<const Bytef*>(bitmap.data()),
              static_cast<uLong>(bitmap.size()), Z_DEFAULT_COMPRESSION);
    compressed.resize(size);
    std::string text;
    XmlRpc::XmlRpcBase64::encode(compressed.data(), compressed.size(), text);
    return text;
}

// Arg: the side of the square picture (512 and 1024 give N and 4N pixels).
void BM_PreviewDecode(benchmark::State& state)
{
    const std::string text = PreviewText(static_cast<int>(state.range(0)));
    bool valid = false;
    for (auto _ : state)
    {
        dt_slvp_preview preview;
        valid = CEditFileParameterLogic::DecodePreview(text, preview);
        benchmark::DoNotOptimize(preview.bytes.data());
    }
    if (!valid)
        state.SkipWithError("preview not read");
}
BENCHMARK(BM_PreviewDecode)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_Base64AndInflate(benchmark::State& state)
{
    const std::string text = PreviewText(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        std::vector<unsigned char> compressed;
        XmlRpc::XmlRpcBase64::decode(text, compressed);
        std::string inflated;
        ZlibInflate(std::string(compressed.begin(), compressed.end()), inflated,
                    CEditFileParameterLogic::MAX_PREVIEW_BYTES);
        benchmark::DoNotOptimize(inflated.data());
    }
}
BENCHMARK(BM_Base64AndInflate)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
