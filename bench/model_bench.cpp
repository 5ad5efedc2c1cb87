// The model-wide check-block evaluation and the generation of a new parameter document, against
// the floor of the same run: a raw pugixml parse of the model's bytes.
#include "bench/BenchSupport.h"
#include "datamodel/CDataModelToHMI.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <map>
#include <memory>

namespace
{

int Parameters(const benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    return BenchSupport::IsSmokeRun() ? n / 10 : n;
}

// One loaded model per size for the whole run.
CDataModelToHMI& LoadedModel(int parameters)
{
    static std::map<int, std::unique_ptr<CDataModelToHMI>> models;
    std::unique_ptr<CDataModelToHMI>& model = models[parameters];
    if (!model)
    {
        model = std::make_unique<CDataModelToHMI>();
        dt_load_result result;
        if (!model->LoadDeviceModel(BenchSupport::GeneratedModelText(parameters), result))
            throw std::runtime_error(result.text);
    }
    return *model;
}

// Without a parameter document: the evaluation a model load runs, on the model's defaults.
void BM_ApplyDependenciesModelOnly(benchmark::State& state)
{
    CDataModelToHMI model;
    dt_load_result result;
    if (!model.LoadDeviceModel(BenchSupport::GeneratedModelText(Parameters(state)), result))
        state.SkipWithError(result.text.c_str());
    for (auto _ : state)
        model.ApplyDependencies(true);
}
BENCHMARK(BM_ApplyDependenciesModelOnly)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// With a new parameter document and an empty descriptor cache, as after receiving parameters:
// every check block of a set owner loads the descriptors of its targets.
void BM_ApplyDependenciesWithDocument(benchmark::State& state)
{
    CDataModelToHMI& model = LoadedModel(Parameters(state));
    if (!model.GenerateParameterFile("bench", "20240101 00:00:00", 2))
        state.SkipWithError("generation failed");
    for (auto _ : state)
    {
        state.PauseTiming();
        model.ClearParameterCache();
        state.ResumeTiming();
        model.ApplyDependencies(false);
    }
}
BENCHMARK(BM_ApplyDependenciesWithDocument)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_GenerateParameterFile(benchmark::State& state)
{
    CDataModelToHMI& model = LoadedModel(Parameters(state));
    for (auto _ : state)
    {
        if (!model.GenerateParameterFile("bench", "20240101 00:00:00", 0))
            state.SkipWithError("generation failed");
        benchmark::DoNotOptimize(model.GetParameterRoot());
    }
}
BENCHMARK(BM_GenerateParameterFile)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_FloorParse(benchmark::State& state)
{
    const std::string text = BenchSupport::GeneratedModelText(Parameters(state));
    for (auto _ : state)
    {
        pugi::xml_document document;
        if (!document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration,
                                  pugi::encoding_utf8))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(document.first_child());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FloorParse)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
