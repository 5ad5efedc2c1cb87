// The device-model repository. Listing a folder of 2,000 and of 8,000 model files, for the newer
// family (containers, plain and compressed files, plain files that a container of the same
// version hides) and for the older line (four builds of every two-part version, of which the
// latest is kept), against the floor of the same run: reading the folder's names. Run at both
// sizes, so that de-duplication growing faster than the folder shows in the ratio. And loading the
// generated model of 10,000 parameters from a compressed file against inflating the same bytes and
// loading the text.
#include "bench/BenchSupport.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/ZlibHelpers.h"
#include "parameterfiles/CDeviceModelRepository.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{

std::size_t Files(const benchmark::State& state)
{
    return BenchSupport::Scaled(static_cast<std::size_t>(state.range(0)));
}

void Touch(const std::filesystem::path& path)
{
    std::ofstream(path, std::ios::binary) << "x";
}

// A folder of model files, made once per kind and size in the temporary folder.
std::filesystem::path Folder(bool olderLine, std::size_t files)
{
    static std::map<std::pair<bool, std::size_t>, std::filesystem::path> made;
    std::filesystem::path& folder = made[{olderLine, files}];
    if (!folder.empty())
        return folder;
    folder =
        std::filesystem::temp_directory_path() /
        ("kestrion-bench-repository-" + std::string(olderLine ? "older-" : "newer-") + std::to_string(files));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    char name[96];
    for (std::size_t i = 0; i < files; ++i)
    {
        const std::size_t group = i / 4;
        if (olderLine)
            std::snprintf(name, sizeof name, "M%04zu_V0102.%04zu.%02zu.DeCon", group / 8, group % 8, i % 4);
        else
        {
            static const char* const kinds[] = {"DeCon", "dm", "dm_c", "dm"};
            // The second file repeats the container's version and is hidden by it.
            const std::size_t version = i % 4 == 1 ? 0 : i % 4;
            std::snprintf(name, sizeof name, "KSR-A%04zu_V1.%02zu.%s", group, version, kinds[i % 4]);
        }
        Touch(folder / name);
    }
    return folder;
}

void List(benchmark::State& state, bool olderLine)
{
    const std::filesystem::path folder = Folder(olderLine, Files(state));
    const CDeviceModelRepository repository;
    std::vector<dt_device_model_file> list;
    for (auto _ : state)
        benchmark::DoNotOptimize(repository.ListModels(folder, olderLine ? 1 : 0, list));
    state.counters["files"] = static_cast<double>(Files(state));
    state.counters["listed"] = static_cast<double>(list.size());
    state.counters["per_file"] =
        benchmark::Counter(static_cast<double>(Files(state)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ListNewerFamily(benchmark::State& state)
{
    List(state, false);
}
BENCHMARK(BM_ListNewerFamily)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_ListOlderLineBuilds(benchmark::State& state)
{
    List(state, true);
}
BENCHMARK(BM_ListOlderLineBuilds)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_FloorReadFolderNames(benchmark::State& state)
{
    const std::filesystem::path folder = Folder(false, Files(state));
    for (auto _ : state)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        benchmark::DoNotOptimize(names.data());
    }
    state.counters["per_file"] =
        benchmark::Counter(static_cast<double>(Files(state)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FloorReadFolderNames)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// The generated model as a compressed file, written once per run.
const std::filesystem::path& CompressedModel(std::string& compressed)
{
    static std::string bytes;
    static const std::filesystem::path path = []
    {
        const std::string text = BenchSupport::GeneratedModelText(BenchSupport::IsSmokeRun() ? 1000 : 10000);
        ZlibCompress(text, bytes);
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("kestrion-bench-KSR-G_V" + std::to_string(text.size()) + ".dm_c");
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }();
    compressed = bytes;
    return path;
}

void BM_LoadCompressedModelFile(benchmark::State& state)
{
    std::string compressed;
    const std::filesystem::path& path = CompressedModel(compressed);
    CDeviceModelRepository repository;
    for (auto _ : state)
    {
        dt_load_result result;
        if (!repository.LoadModel(path, true, result))
            state.SkipWithError("model did not load");
        benchmark::DoNotOptimize(repository.GetFirstMember());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * compressed.size()));
}
BENCHMARK(BM_LoadCompressedModelFile)->Unit(benchmark::kMillisecond);

void BM_FloorInflateAndLoad(benchmark::State& state)
{
    std::string compressed;
    CompressedModel(compressed);
    for (auto _ : state)
    {
        std::string text;
        InflateModelText(reinterpret_cast<const unsigned char*>(compressed.data()), compressed.size(), text);
        CDataModelToHMI model;
        dt_load_result result;
        if (!model.LoadDeviceModel(text, result))
            state.SkipWithError("model did not load");
        benchmark::DoNotOptimize(model.GetModelRoot());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * compressed.size()));
}
BENCHMARK(BM_FloorInflateAndLoad)->Unit(benchmark::kMillisecond);

} // namespace

// Freed memory stays with the process: otherwise the allocator's choice of when to give a loaded
// model's pages back to the system, and the page faults of taking them again, would weigh more in a
// run than the work measured, and differently for the two sides of the comparison.
int main(int argc, char** argv)
{
    mallopt(M_MMAP_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
