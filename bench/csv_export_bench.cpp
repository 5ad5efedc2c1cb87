// The parameter-list CSV export of the generated relays against its floor: the same values read
// with GetAllValues and their texts encoded as UTF-16, the work any export does.
#include "bench/GeneratedRelay.h"
#include "datamodel/TextConversion.h"
#include "parameterfiles/CParameterListCsvExport.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{

using BenchSupport::LoadGeneratedRelay;
using BenchSupport::Parameters;

// The exporter is set up once, outside the loop, so the time covers writing the text, converting
// it to UTF-16 as one string and counting its lines.
void BM_CsvExport(benchmark::State& state)
{
    BenchSupport::GeneratedRelay& relay = LoadGeneratedRelay(Parameters(state));
    if (!relay.ok)
    {
        state.SkipWithError("model did not load");
        return;
    }
    const CParameterListCsvExport exporter(&relay.model, true);
    std::size_t rows = 0;
    for (auto _ : state)
    {
        std::string text;
        exporter.Export("bench, 1.0", text);
        const std::u16string wide = Utf8ToWide(text);
        benchmark::DoNotOptimize(wide.data());
        // Counts newline characters, so a heading line or a line break inside a field would count
        // as a row too. The count of the last iteration is the one reported.
        rows = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }
    BenchSupport::ReportPerEntry(state, rows);
}

void BM_FloorValuesAsUtf16(benchmark::State& state)
{
    BenchSupport::GeneratedRelay& relay = LoadGeneratedRelay(Parameters(state));
    if (!relay.ok)
    {
        state.SkipWithError("model did not load");
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state)
    {
        // Both containers are new in each iteration, so their allocation belongs to the floor. The
        // wide text starts without reserved space and grows row by row, each row converted on its
        // own.
        std::vector<dt_value_entry> values;
        relay.model.GetAllValues(values, 0);
        std::u16string wide;
        for (const dt_value_entry& value : values)
            wide += Utf8ToWide(value.path + "," + value.set + "," + value.value + "\n");
        benchmark::DoNotOptimize(wide.data());
        rows = values.size();
    }
    BenchSupport::ReportPerEntry(state, rows);
}

// Both run at the same sizes, so the export can be set against its floor at each.
BENCHMARK(BM_CsvExport)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorValuesAsUtf16)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
