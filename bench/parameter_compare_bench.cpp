// The comparison with another parameter file (both value lists, the pairing, the rows) and the
// comparison of parameter sets 1 and 2, on generated relays of 10,000 and 40,000 parameters whose
// two documents differ in 1 % or in every value; against the floor of loading both documents.
// With 1 % differing the compares stay within twice the floor, and 40,000 against 10,000 grows
// no more than the floor does.
#include "SampleParameterDocument.h"
#include "bench/BenchSupport.h"
#include "datamodel/CDataModelToHMI.h"
#include "dialogs/CParameterCompareLogic.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace
{

// Changes every `step`-th value text of the document (of set `onlySet` when it is not -1): a
// number grows by one, any other text gets a "1" appended.
void ChangeValues(pug::xml_document& document, int step, int onlySet)
{
    int seen = 0;
    const pug::xml_node root = document.document_element();
    for (pug::xml_node node = root.first_child(); node; node = pug::next_in_subtree(node, root))
    {
        if (node.type() != pug::node_element || node.first_child().type() != pug::node_pcdata ||
            node.first_child().next_sibling())
            continue;
        if (onlySet >= 0)
        {
            pug::xml_node set = node;
            while (set && !set.attribute("setNo"))
                set = set.parent();
            if (!set || set.attribute("setNo").as_int() != onlySet)
                continue;
        }
        if (seen++ % step != 0)
            continue;
        const std::string text = node.text().get();
        double number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size())
            node.text().set(std::to_string(number + 1).c_str());
        else
            node.text().set((text + "1").c_str());
    }
}

struct dt_compare_pair
{
    std::string firstText;
    std::string secondText;
    CDataModelToHMI first;
    CDataModelToHMI second;
    bool ok = false;
};

// The model loaded twice: once with the plain document, once with the changed one (every
// `step`-th value; with `setsOnly` only set 2's values, so that sets 1 and 2 differ).
dt_compare_pair& LoadPair(int parameters, int step, bool setsOnly)
{
    static std::map<std::tuple<int, int, bool>, std::unique_ptr<dt_compare_pair>> loaded;
    std::unique_ptr<dt_compare_pair>& slot = loaded[{parameters, step, setsOnly}];
    if (slot)
        return *slot;
    slot = std::make_unique<dt_compare_pair>();
    const std::string model = BenchSupport::GeneratedModelText(parameters);
    slot->firstText = SampleParameterDocument::BuildText(model);
    slot->secondText = SampleParameterDocument::BuildText(
        model, [&](pug::xml_document& document) { ChangeValues(document, step, setsOnly ? 2 : -1); });
    dt_load_result result;
    std::string device;
    slot->ok = slot->first.LoadDeviceModel(model, result) && slot->second.LoadDeviceModel(model, result) &&
               slot->first.LoadParameterFile(slot->firstText, device).code == LoadCode::document_of_device &&
               slot->second.LoadParameterFile(slot->secondText, device).code == LoadCode::document_of_device;
    return *slot;
}

int Parameters(const benchmark::State& state)
{
    return BenchSupport::IsSmokeRun() ? 1000 : static_cast<int>(state.range(0));
}

// Arguments: parameters, and every how many values differ (100: 1 %, 1: all).
void Sizes(benchmark::internal::Benchmark* bench)
{
    for (const int parameters : {10000, 40000})
        for (const int step : {100, 1})
            bench->Args({parameters, step});
    bench->Unit(benchmark::kMillisecond);
}

void BM_CompareWithFile(benchmark::State& state)
{
    dt_compare_pair& pair = LoadPair(Parameters(state), static_cast<int>(state.range(1)), false);
    if (!pair.ok)
    {
        state.SkipWithError("generated relay did not load");
        return;
    }
    int rows = 0;
    for (auto _ : state)
    {
        CCompareParameterWithFileLogic logic(pair.first);
        logic.FillDifferences(pair.second, false);
        rows = logic.GetCount();
        benchmark::DoNotOptimize(rows);
    }
    if (rows == 0)
        state.SkipWithError("no differences listed");
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CompareWithFile)->Apply(Sizes);

void BM_CompareSets(benchmark::State& state)
{
    dt_compare_pair& pair = LoadPair(Parameters(state), static_cast<int>(state.range(1)), true);
    if (!pair.ok)
    {
        state.SkipWithError("generated relay did not load");
        return;
    }
    int rows = 0;
    for (auto _ : state)
    {
        CCompareParameterSetsLogic logic(pair.second, 0);
        logic.Compare(1, 2, false);
        rows = logic.GetCount();
        benchmark::DoNotOptimize(rows);
    }
    if (rows == 0)
        state.SkipWithError("no differences listed");
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CompareSets)->Apply(Sizes);

// The floor: both documents loaded (LoadParameterFile twice).
void BM_LoadBothDocuments(benchmark::State& state)
{
    dt_compare_pair& pair = LoadPair(Parameters(state), static_cast<int>(state.range(1)), false);
    if (!pair.ok)
    {
        state.SkipWithError("generated relay did not load");
        return;
    }
    std::string device;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(pair.first.LoadParameterFile(pair.firstText, device).code);
        benchmark::DoNotOptimize(pair.second.LoadParameterFile(pair.secondText, device).code);
    }
}
BENCHMARK(BM_LoadBothDocuments)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
