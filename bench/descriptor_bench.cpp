// Descriptors of every menu entry of the generated models, with an empty cache and from the cache,
// against the floor of the same run: one raw pugixml lookup of each entry's parameter. Run at
// 10,000 and 40,000 parameters, so that work growing faster than the model shows in the ratio.
#include "bench/GeneratedRelay.h"

#include <benchmark/benchmark.h>

namespace
{

using BenchSupport::GeneratedRelay;

void BuildAll(benchmark::State& state, GeneratedRelay& relay)
{
    for (std::size_t i = 0; i < relay.entries.size(); ++i)
    {
        dt_parameter_info descriptor;
        if (!relay.model.GetParameterProperties(relay.entries[i], true, relay.views[i], descriptor, ""))
            state.SkipWithError("an entry without its parameter");
        benchmark::DoNotOptimize(descriptor.implausible);
    }
}

void Describe(benchmark::State& state, bool cold)
{
    GeneratedRelay& relay = BenchSupport::LoadGeneratedRelay(BenchSupport::Parameters(state));
    if (!relay.ok)
    {
        state.SkipWithError("model did not load");
        return;
    }
    relay.model.ClearCaches();
    BuildAll(state, relay);
    for (auto _ : state)
    {
        if (cold)
        {
            state.PauseTiming();
            relay.model.ClearCaches();
            state.ResumeTiming();
        }
        BuildAll(state, relay);
    }
    BenchSupport::ReportPerEntry(state, relay.entries.size());
}

void BM_DescriptorsCold(benchmark::State& state)
{
    Describe(state, true);
}
BENCHMARK(BM_DescriptorsCold)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_DescriptorsCached(benchmark::State& state)
{
    Describe(state, false);
}
BENCHMARK(BM_DescriptorsCached)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_FloorEntryLookup(benchmark::State& state)
{
    BenchSupport::FloorEntryLookup(state);
}
BENCHMARK(BM_FloorEntryLookup)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
