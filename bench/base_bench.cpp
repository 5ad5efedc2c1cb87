// CMD5 against Mbed TLS's raw MD5, and ZlibInflate against a plain uncompress of the same stream.
#include "bench/BenchSupport.h"
#include "datamodel/CMD5.h"
#include "datamodel/ZlibHelpers.h"

#include <benchmark/benchmark.h>
#include <mbedtls/md5.h>
#include <zlib.h>

#include <random>
#include <string>

namespace
{

// Times two pairs of benchmarks, each pair on the same input, so that their byte rates can be
// compared directly. The inputs are function-local statics, built on first use and then shared;
// each benchmark fetches its own before the timing loop, which keeps their construction out of the
// measured time. The stream is made from the model text, so asking for it builds both.
const std::string& Buffer()
{
    static const std::string buffer = []
    {
        // 64u << 20 is 67,108,864 bytes; a smoke run gets 1,048,576.
        std::string s(BenchSupport::Scaled(64u << 20), '\0');
        // The fixed seed gives the same bytes in every run.
        std::mt19937 rng(1);
        for (auto& c : s)
            c = static_cast<char>('A' + rng() % 26);
        return s;
    }();
    return buffer;
}

// A device-model-like text: repetitive XML, compresses about 10:1.
const std::string& ModelText()
{
    static const std::string text = []
    {
        std::string s;
        const std::size_t size = BenchSupport::Scaled(64u << 20);
        // The loop stops only once the size is reached, so the last line can run past it; the
        // extra 200 bytes spare a reallocation.
        s.reserve(size + 200);
        // For i = 1000 the line has max 23 (1000 % 977) and the value 0 (7000 % 1000).
        for (int i = 0; s.size() < size; ++i)
            s += "\t\t<P" + std::to_string(i) + " type=\"entry\" min=\"0\" max=\"" + std::to_string(i % 977) +
                 "\" unit=\"A\">" + std::to_string(i * 7 % 1000) + "</P" + std::to_string(i) + ">\n";
        return s;
    }();
    return text;
}

const std::string& ModelStream()
{
    static const std::string stream = []
    {
        std::string out;
        ZlibCompress(ModelText(), out);
        return out;
    }();
    return stream;
}

void BM_CMD5(benchmark::State& state)
{
    const std::string& buffer = Buffer();
    for (auto _ : state)
    {
        CMD5 digest(buffer.data(), buffer.size());
        // The digest's text is produced inside the timed loop, while the raw baseline stops at the
        // 16 bytes.
        benchmark::DoNotOptimize(digest.GetText());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}
BENCHMARK(BM_CMD5)->Unit(benchmark::kMillisecond);

void BM_RawMbedMD5(benchmark::State& state)
{
    const std::string& buffer = Buffer();
    unsigned char digest[16];
    for (auto _ : state)
    {
        mbedtls_md5_ret(reinterpret_cast<const unsigned char*>(buffer.data()), buffer.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}
BENCHMARK(BM_RawMbedMD5)->Unit(benchmark::kMillisecond);

void BM_ZlibInflate(benchmark::State& state)
{
    const std::string& stream = ModelStream();
    const std::size_t textSize = ModelText().size();
    for (auto _ : state)
    {
        // A new string each time, so that growing the output counts in every iteration.
        std::string out;
        if (!ZlibInflate(stream, out))
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    // Counts the inflated bytes, not the compressed ones, as the baseline does.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * textSize));
}
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);

void BM_RawUncompress(benchmark::State& state)
{
    const std::string& stream = ModelStream();
    const std::size_t textSize = ModelText().size();
    for (auto _ : state)
    {
        // The baseline knows the size in advance, which ZlibInflate does not.
        std::string out(textSize, '\0');
        // uncompress takes the buffer's capacity here and overwrites it with the length written,
        // so it is set anew for each call.
        uLongf length = out.size();
        if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                       reinterpret_cast<const Bytef*>(stream.data()), stream.size()) != Z_OK)
            state.SkipWithError("uncompress failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * textSize));
}
BENCHMARK(BM_RawUncompress)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
