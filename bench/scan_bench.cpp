// The plausibility scan over the generated models of 10,000 and 40,000 parameters, with and
// without the type-code entries, against the floor of the same run: one raw pugixml lookup of
// each menu entry's parameter. Run at both sizes, so that work growing faster than the model
// shows in the ratio.
#include "bench/GeneratedRelay.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace
{

void Scan(benchmark::State& state, bool includeTypeCodeEntries)
{
    BenchSupport::GeneratedRelay& relay = BenchSupport::LoadGeneratedRelay(BenchSupport::Parameters(state));
    if (!relay.ok)
    {
        state.SkipWithError("model did not load");
        return;
    }
    std::map<std::string, std::vector<std::string>> implausible;
    // The first scan of a model also fills what loading left for later: it is not measured.
    relay.model.FindImplausibleValues(implausible, false, includeTypeCodeEntries);
    for (auto _ : state)
    {
        state.PauseTiming();
        relay.model.ClearParameterCache();
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            relay.model.FindImplausibleValues(implausible, false, includeTypeCodeEntries));
    }
    BenchSupport::ReportPerEntry(state, relay.entries.size());
}

void BM_ScanWithTypeCode(benchmark::State& state)
{
    Scan(state, true);
}
BENCHMARK(BM_ScanWithTypeCode)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_ScanWithoutTypeCode(benchmark::State& state)
{
    Scan(state, false);
}
BENCHMARK(BM_ScanWithoutTypeCode)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_FloorEntryLookup(benchmark::State& state)
{
    BenchSupport::FloorEntryLookup(state);
}
BENCHMARK(BM_FloorEntryLookup)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
