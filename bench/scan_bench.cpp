// The plausibility scan over the generated models of 10,000 and 40,000 parameters, with and
// without the type-code entries, against the floor of the same run: one raw pugixml lookup of
// each menu entry's parameter. Run at both sizes, so that work growing faster than the model
// shows in the ratio.
#include "bench/BenchSupport.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/tests/SampleParameterDocument.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

struct Loaded
{
    CDataModelToHMI model;
    std::vector<std::string> targets;
    bool ok = false;
};

int Parameters(const benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    return BenchSupport::IsSmokeRun() ? 1000 : n;
}

// The model with its new parameter document and the parameter paths of its menu entries, loaded
// once per size.
Loaded& Model(int parameters)
{
    static std::map<int, std::unique_ptr<Loaded>> loaded;
    std::unique_ptr<Loaded>& slot = loaded[parameters];
    if (slot)
        return *slot;
    slot = std::make_unique<Loaded>();
    const std::string text = BenchSupport::GeneratedModelText(parameters);
    dt_load_result result;
    std::string device;
    if (!slot->model.LoadDeviceModel(text, result) ||
        slot->model.LoadParameterFile(SampleParameterDocument::BuildText(text), device).code != 7)
        return *slot;
    const pug::xml_node root = slot->model.GetModelRoot();
    for (pug::xml_node node = root.first_child(); node;)
    {
        if (std::string_view(node.attribute("type").value()) == "entry")
            slot->targets.push_back(CDataModelToHMI::ResolvePath(root, node.attribute("entryRef").value()));
        if (node.first_child())
            node = node.first_child();
        else
        {
            while (node && node != root && !node.next_sibling())
                node = node.parent();
            node = node && node != root ? node.next_sibling() : pug::xml_node();
        }
    }
    slot->ok = !slot->targets.empty();
    return *slot;
}

void Report(benchmark::State& state, const Loaded& loaded)
{
    state.counters["entries"] = static_cast<double>(loaded.targets.size());
    state.counters["per_entry"] =
        benchmark::Counter(static_cast<double>(loaded.targets.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Scan(benchmark::State& state, bool includeTypeCodeEntries)
{
    Loaded& loaded = Model(Parameters(state));
    if (!loaded.ok)
    {
        state.SkipWithError("model did not load");
        return;
    }
    std::map<std::string, std::vector<std::string>> implausible;
    // The first scan of a model also fills what loading left for later: it is not measured.
    loaded.model.FindImplausibleValues(implausible, false, includeTypeCodeEntries);
    for (auto _ : state)
    {
        state.PauseTiming();
        loaded.model.ClearParameterCache();
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            loaded.model.FindImplausibleValues(implausible, false, includeTypeCodeEntries));
    }
    Report(state, loaded);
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
    Loaded& loaded = Model(Parameters(state));
    if (!loaded.ok)
    {
        state.SkipWithError("model did not load");
        return;
    }
    const pug::xml_node document = loaded.model.GetModelDocumentNode();
    for (auto _ : state)
    {
        for (const std::string& target : loaded.targets)
            benchmark::DoNotOptimize(pug::first_element_by_path(document, target));
    }
    Report(state, loaded);
}
BENCHMARK(BM_FloorEntryLookup)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
