// Loading a device model against the floor of the same run: a raw pugixml parse of the same bytes
// and one MD5 over them.
#include "bench/BenchSupport.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CMD5.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace
{

// A smoke run takes a tenth of the registered argument, so 10000 becomes 1000 parameters while the
// benchmark name still shows 10000.
int Parameters(const benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    return BenchSupport::IsSmokeRun() ? n / 10 : n;
}

// The text is generated once before the loop; a new model each round means its construction and
// destruction are timed along with the load.
void BM_LoadDeviceModel(benchmark::State& state)
{
    const std::string text = BenchSupport::GeneratedModelText(Parameters(state));
    for (auto _ : state)
    {
        CDataModelToHMI model;
        dt_load_result result;
        if (!model.LoadDeviceModel(text, result))
            state.SkipWithError(result.text.c_str());
        benchmark::DoNotOptimize(model.GetModelRoot());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadDeviceModel)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_FloorParseAndDigest(benchmark::State& state)
{
    const std::string text = BenchSupport::GeneratedModelText(Parameters(state));
    for (auto _ : state)
    {
        pugi::xml_document document;
        // The extra flags also keep comments and processing instructions as nodes. load_buffer
        // parses a copy, so text stays intact for the digest and the next round.
        const auto parsed = document.load_buffer(text.data(), text.size(),
                                                 pugi::parse_default | pugi::parse_declaration |
                                                     pugi::parse_comments | pugi::parse_pi,
                                                 pugi::encoding_utf8);
        if (!parsed)
            state.SkipWithError("parse failed");
        // The digest leaves out the last 65 bytes. The text must be at least that long, because
        // the unsigned subtraction would otherwise wrap around.
        CMD5 digest(text.data(), text.size() - 65);
        benchmark::DoNotOptimize(digest.GetText());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FloorParseAndDigest)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
