// The rows of the communication diagnostic window: appending 10,000 and 40,000 call events to the
// bounded row log (which keeps the last 10,000, dropping the oldest, each row with its outcome text
// and wall-clock time) against appending the method texts to a vector. The cost per event must
// stay flat from N to 4N: dropping the oldest row is no shift of the rest.
#include "connection/CDiagnosticRowLog.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

const std::string METHOD = "Connection_A.GetDeviceInfo";

void BM_DiagnosticRowLog(benchmark::State& state)
{
    const auto events = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        CDiagnosticRowLog log;
        for (int i = 0; i < events; ++i)
            log.AddServiceEvent(i % 2 == 0 ? 0 : 1, METHOD, i % 2 == 0 ? -1 : i % 500, "");
        benchmark::DoNotOptimize(log.GetRows().size());
    }
    state.SetItemsProcessed(state.iterations() * events);
}
BENCHMARK(BM_DiagnosticRowLog)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The baseline: the texts alone, unbounded, in a vector.
void BM_VectorOfTexts(benchmark::State& state)
{
    const auto events = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < events; ++i)
            texts.push_back(METHOD);
        benchmark::DoNotOptimize(texts.data());
    }
    state.SetItemsProcessed(state.iterations() * events);
}
BENCHMARK(BM_VectorOfTexts)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
