// The list-file batch action on the generated relays: one line per value, against the same values
// written with SetParameter directly (the floor), at 10,000 and 40,000 parameters.
#include "app/COmnivelApp.h"
#include "bench/BenchSupport.h"
#include "datamodel/CDataModelToHMI.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

// One assignment. The same three texts make up a row of the list file, so both benchmarks set the
// same values in the same order.
struct dt_line
{
    std::string path;
    std::string value;
    std::string set;
};

// A fresh application holding a new document of the generated model, and the lines that give
// every numeric setting another allowed value.
struct Fixture
{
    std::unique_ptr<COmnivelApp> app;
    std::vector<dt_line> lines;
    std::filesystem::path listFile;
};

// Returns null when the model file does not load or no batch document can be made; both benchmarks
// then stop with an error. Everything here is preparation and must run while the timer is paused.
std::unique_ptr<Fixture> MakeFixture(int parameters, const std::filesystem::path& folder)
{
    auto fixture = std::make_unique<Fixture>();
    fixture->app = std::make_unique<COmnivelApp>();
    const std::filesystem::path model = folder / ("model-" + std::to_string(parameters) + ".dm");
    // The name carries the parameter count and the folder belongs to this process, so the text is
    // generated once per size, while the application and its document are new on each call.
    if (!std::filesystem::exists(model))
        std::ofstream(model, std::ios::binary) << BenchSupport::GeneratedModelText(parameters);
    CParameterfileUtilities& files = fixture->app->GetParameterfileUtilities();
    dt_load_result result;
    if (!files.GetRepository().LoadModelFile(model, result) || !files.NewParameterDataForBatch(false))
        return nullptr;
    CDataModelToHMI& document = *fixture->app->GetModel();
    std::vector<dt_value_entry> values;
    document.GetAllValuesWithoutSignature(values, true);
    std::string text;
    for (const dt_value_entry& entry : values)
    {
        dt_parameter_info d;
        // The minimum serves as the other allowed value, so a setting already at its minimum is
        // left out: with minimum 1, a value of 5 gives a line and a value of 1 gives none. Each
        // kept line therefore changes something.
        if (!document.GetParameter(entry.path, true, d, entry.set, "") ||
            (d.type != "float" && d.type != "integer") || d.min.empty() || d.min == d.value ||
            !d.adaptiveValues.empty())
            continue;
        fixture->lines.push_back({d.modelPath, d.min, d.setNumber});
        text += d.modelPath + " " + d.min + " " + d.setNumber + "\n";
    }
    fixture->listFile = folder / ("values-" + std::to_string(parameters) + ".txt");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the list is read.
    std::ofstream(fixture->listFile, std::ios::binary) << text;
    // Parsing stays in the preparation; the timed part is the later call of SetValuesFromListFile.
    fixture->app->GetCommandLine().Parse("/paraListFile:" + fixture->listFile.string() + " /silent");
    return fixture;
}

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = []
    {
        auto path =
            std::filesystem::temp_directory_path() / ("kestrion-batch-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

int Parameters(const benchmark::State& state)
{
    return BenchSupport::IsSmokeRun() ? 1000 : static_cast<int>(state.range(0));
}

void BM_ListFile(benchmark::State& state)
{
    std::size_t lines = 0;
    for (auto _ : state)
    {
        // The fixture is rebuilt for each iteration, because a run leaves the settings at the
        // values in its lines and a second run would no longer change them.
        state.PauseTiming();
        auto fixture = MakeFixture(Parameters(state), Folder());
        if (!fixture)
        {
            state.SkipWithError("model did not load");
            return;
        }
        lines = fixture->lines.size();
        state.ResumeTiming();
        benchmark::DoNotOptimize(fixture->app->GetCommandLine().SetValuesFromListFile(*fixture->app));
        state.PauseTiming();
        // Destroying the application while the timer is paused keeps its teardown out of the
        // result.
        fixture.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines);
    // The inverted rate is time per line, not lines per second: 8,000 lines in 0.4 s give 50
    // microseconds. If the cost is linear, it stays level from one size to the next.
    state.counters["per_line"] =
        benchmark::Counter(static_cast<double>(lines),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FloorSetParameter(benchmark::State& state)
{
    std::size_t lines = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto fixture = MakeFixture(Parameters(state), Folder());
        if (!fixture)
        {
            state.SkipWithError("model did not load");
            return;
        }
        lines = fixture->lines.size();
        CDataModelToHMI& model = *fixture->app->GetModel();
        state.ResumeTiming();
        for (const dt_line& line : fixture->lines)
            benchmark::DoNotOptimize(model.SetParameter(line.value, line.path, line.set, "", ""));
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["per_line"] =
        benchmark::Counter(static_cast<double>(lines),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The smoke run works on the smallest generated model once.
const std::vector<std::int64_t> SIZES =
    BenchSupport::IsSmokeRun() ? std::vector<std::int64_t>{1000} : std::vector<std::int64_t>{10000, 40000};
// SIZES has to be defined above these registrations, since they read it during static
// initialisation, which follows the order of definition within a source file.
BENCHMARK(BM_ListFile)->ArgsProduct({SIZES})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FloorSetParameter)->ArgsProduct({SIZES})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
