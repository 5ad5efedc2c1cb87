// Descriptors of every menu entry of the generated models, with an empty cache and from the cache,
// against the floor of the same run: one raw pugixml lookup of each entry's parameter. Run at
// 10,000 and 40,000 parameters, so that work growing faster than the model shows in the ratio.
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

// The model object with both descriptor caches open to the benchmark.
class BenchModel : public CDataModelToHMI
{
public:
    void ClearCaches()
    {
        ClearParameterCache();
        m_SelectionCache.clear();
    }
};

struct Loaded
{
    BenchModel model;
    std::vector<pug::xml_node> entries;
    std::vector<std::string> views;
    std::vector<std::string> targets;
    bool ok = false;
};

int Parameters(const benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    return BenchSupport::IsSmokeRun() ? 1000 : n;
}

// The model, its new parameter document and its menu entries, loaded once per size.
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
    const pug::xml_node menu =
        pug::first_element_by_path(slot->model.GetModelDocumentNode(), slot->model.GetMenuTreeRoot());
    const pug::xml_node root = slot->model.GetModelRoot();
    for (pug::xml_node node = menu.first_child(); node;)
    {
        const std::string_view type = node.attribute("type").value();
        if (type == "entry" || type == "ddiEntry")
        {
            slot->entries.push_back(node);
            slot->views.push_back(pug::node_path(node.parent()));
            slot->targets.push_back(CDataModelToHMI::ResolvePath(root, node.attribute("entryRef").value()));
        }
        if (node.first_child())
            node = node.first_child();
        else
        {
            while (node && node != menu && !node.next_sibling())
                node = node.parent();
            node = node && node != menu ? node.next_sibling() : pug::xml_node();
        }
    }
    slot->ok = !slot->entries.empty();
    return *slot;
}

void BuildAll(benchmark::State& state, Loaded& loaded)
{
    for (std::size_t i = 0; i < loaded.entries.size(); ++i)
    {
        dt_parameter_info descriptor;
        if (!loaded.model.GetParameterProperties(loaded.entries[i], true, loaded.views[i], descriptor, ""))
            state.SkipWithError("an entry without its parameter");
        benchmark::DoNotOptimize(descriptor.implausible);
    }
}

void Report(benchmark::State& state, const Loaded& loaded)
{
    state.counters["values"] = static_cast<double>(loaded.entries.size());
    state.counters["per_value"] =
        benchmark::Counter(static_cast<double>(loaded.entries.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DescriptorsCold(benchmark::State& state)
{
    Loaded& loaded = Model(Parameters(state));
    if (!loaded.ok)
    {
        state.SkipWithError("model did not load");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        loaded.model.ClearCaches();
        state.ResumeTiming();
        BuildAll(state, loaded);
    }
    Report(state, loaded);
}
BENCHMARK(BM_DescriptorsCold)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_DescriptorsCached(benchmark::State& state)
{
    Loaded& loaded = Model(Parameters(state));
    if (!loaded.ok)
    {
        state.SkipWithError("model did not load");
        return;
    }
    loaded.model.ClearCaches();
    BuildAll(state, loaded);
    for (auto _ : state)
        BuildAll(state, loaded);
    Report(state, loaded);
}
BENCHMARK(BM_DescriptorsCached)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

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
