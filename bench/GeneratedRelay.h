#pragma once

// The generated relay models of the benchmarks, each loaded once per size with a new parameter
// document, and the menu entries whose values the benchmarks describe and scan.

#include "bench/BenchSupport.h"
#include "datamodel/CDataModelToHMI.h"
#include "SampleParameterDocument.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BenchSupport
{

// The model object with its caches and its element lookup open to the benchmarks.
class BenchModel : public CDataModelToHMI
{
public:
    using CDataModelToHMI::FindModelElement;
    void ClearCaches()
    {
        ClearParameterCache();
        m_SelectionCache.clear();
    }
};

struct GeneratedRelay
{
    BenchModel model;
    // Every "entry" and "ddiEntry" of the menu tree, with its entry list and its parameter's path.
    std::vector<pug::xml_node> entries;
    std::vector<std::string> views;
    std::vector<std::string> targets;
    bool ok = false;
};

// The benchmark's size; the smoke run uses the smallest model.
inline int Parameters(const benchmark::State& state)
{
    return IsSmokeRun() ? 1000 : static_cast<int>(state.range(0));
}

inline GeneratedRelay& LoadGeneratedRelay(int parameters)
{
    static std::map<int, std::unique_ptr<GeneratedRelay>> loaded;
    std::unique_ptr<GeneratedRelay>& slot = loaded[parameters];
    if (slot)
        return *slot;
    slot = std::make_unique<GeneratedRelay>();
    const std::string text = GeneratedModelText(parameters);
    dt_load_result result;
    std::string device;
    if (!slot->model.LoadDeviceModel(text, result) ||
        slot->model.LoadParameterFile(SampleParameterDocument::BuildText(text), device).code !=
            LoadCode::document_of_device)
        return *slot;
    const pug::xml_node menu =
        pug::first_element_by_path(slot->model.GetModelDocumentNode(), slot->model.GetMenuTreeRoot());
    const pug::xml_node root = slot->model.GetModelRoot();
    for (pug::xml_node node = menu.first_child(); node; node = pug::next_in_subtree(node, menu))
    {
        const std::string_view type = node.attribute("type").value();
        if (type == "entry" || type == "ddiEntry")
        {
            slot->entries.push_back(node);
            slot->views.push_back(pug::node_path(node.parent()));
            slot->targets.push_back(CDataModelToHMI::ResolvePath(root, node.attribute("entryRef").value()));
        }
    }
    slot->ok = !slot->entries.empty();
    return *slot;
}

// The number of entries and the time per entry as counters.
inline void ReportPerEntry(benchmark::State& state, std::size_t count)
{
    state.counters["entries"] = static_cast<double>(count);
    state.counters["per_entry"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The floor of the descriptor and scan benchmarks: one lookup of each entry's parameter by its
// path, through the model's path index as the descriptors find their parameters.
inline void FloorEntryLookup(benchmark::State& state)
{
    GeneratedRelay& relay = LoadGeneratedRelay(Parameters(state));
    if (!relay.ok)
    {
        state.SkipWithError("model did not load");
        return;
    }
    for (auto _ : state)
    {
        for (const std::string& target : relay.targets)
            benchmark::DoNotOptimize(relay.model.FindModelElement(target));
    }
    ReportPerEntry(state, relay.targets.size());
}

} // namespace BenchSupport
