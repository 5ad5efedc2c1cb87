// Opening a recorder container against the floor of the same run: libzip extracting its
// "RecorderData" entry plus one raw pugixml parse of it. The generated recording has 32 traces,
// 500 digital signals and 20,000 events, at 200,000 samples and at four times that (linear cost
// keeps the ratio); tools/gen_recording.py writes it at bench time and our writer packs it with
// the sample relay's model. BM_PeakMemory opens once in a child process and reports the growth of
// its peak resident memory per sample and channel.
#include "bench/BenchSupport.h"
#include "containers/CRecorderContainer.h"
#include "recorder_reader/CRecorderFileOpener.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <zip.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace
{

constexpr int TRACES = 32;
constexpr int SIGNALS = 500;
constexpr int EVENTS = 20000;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The bytes of the recorder data of each generated recording.
std::map<int, std::size_t>& RecordSizes()
{
    static std::map<int, std::size_t> sizes;
    return sizes;
}

// The container of a generated recording of `samples` samples, made once per run of the bench.
const fs::path& Recording(int samples)
{
    static std::map<int, fs::path> made;
    auto [it, added] = made.try_emplace(samples);
    if (!added)
        return it->second;
    const fs::path folder = fs::temp_directory_path();
    const std::string stem =
        "kestrion-bench-recording-" + std::to_string(samples) + "-" + std::to_string(::getpid());
    const fs::path xml = folder / (stem + ".xml");
    const std::string command =
        "python3 '" + std::string(KESTRION_SOURCE_DIR) + "/tools/gen_recording.py' --traces " +
        std::to_string(TRACES) + " --samples " + std::to_string(samples) + " --digital " +
        std::to_string(SIGNALS) + " --events " +
        std::to_string(BenchSupport::IsSmokeRun() ? EVENTS / 64 : EVENTS) + " --out '" + xml.string() + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("gen_recording.py failed");
    const fs::path models = fs::path(KESTRION_SOURCE_DIR) / "samples" / "devicemodels";
    const std::string model = ReadFile(models / "KSR-F400_V1.20.dm");
    it->second = folder / (stem + ".KsnDr");
    const std::string record = ReadFile(xml);
    RecordSizes()[samples] = record.size();
    CRecorderContainer container;
    if (!container.Create(it->second, "Kestrion, 1.0.0", "20260105 09:30:00",
                          {{"DeviceModel", model},
                           {"DeviceModel_L_DEU", ReadFile(models / "KSR-F400_V1.20.dm_L_DEU")},
                           {"DeviceModel_L_ENG", model}}) ||
        !container.AddRecorderData(record) || !container.Close())
        throw std::runtime_error(container.GetErrorText());
    fs::remove(xml);
    return it->second;
}

const BenchSupport::CTemporaryFiles g_Generated("kestrion-bench-recording-");

int Samples(const benchmark::State& state)
{
    return static_cast<int>(BenchSupport::Scaled(static_cast<std::size_t>(state.range(0))));
}

void SetCounters(benchmark::State& state, int samples)
{
    state.counters["samples"] = samples;
    // The recorder data's bytes, uncompressed.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(RecordSizes()[samples]));
}

void BM_OpenRecording(benchmark::State& state)
{
    const int samples = Samples(state);
    const fs::path& path = Recording(samples);
    const CAbsentChannelNamingSettings settings;
    const CModelFolderSource models;
    for (auto _ : state)
    {
        CRecorderFileOpener opener(settings, models);
        auto reader = opener.Open(path, "ENG", "");
        if (!reader || reader->GetAnalogChannelCount() != TRACES ||
            reader->GetDigitalChannelCount() != SIGNALS)
        {
            state.SkipWithError(("not opened: " + opener.GetErrorText()).c_str());
            break;
        }
        benchmark::DoNotOptimize(reader);
    }
    SetCounters(state, samples);
}

// libzip extracting "RecorderData" and one raw pugixml parse of it.
void BM_LibzipExtractParse(benchmark::State& state)
{
    const int samples = Samples(state);
    const fs::path& path = Recording(samples);
    for (auto _ : state)
    {
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
        const zip_int64_t index = zip_name_locate(archive, "RecorderData", 0);
        zip_stat_t st;
        zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st);
        std::string text(st.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
        zip_fread(file, text.data(), text.size());
        zip_fclose(file);
        zip_close(archive);
        pugi::xml_document document;
        if (!document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration,
                                  pugi::encoding_utf8))
        {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(document);
    }
    SetCounters(state, samples);
}

// The growth of the peak resident memory of one opening, in a process of its own (this program
// started again with --peak-memory-of), so that no heap of earlier runs serves it.
void BM_PeakMemory(benchmark::State& state)
{
    const int samples = Samples(state);
    const fs::path& path = Recording(samples);
    double grown = 0;
    for (auto _ : state)
    {
        grown = BenchSupport::PeakGrowthOfChild(path.string());
        if (grown < 0)
        {
            state.SkipWithError("the child did not open the recording");
            break;
        }
    }
    state.counters["peak_MB"] = grown / 1e6;
    state.counters["bytes_per_sample_and_analog_channel"] = grown / (static_cast<double>(samples) * TRACES);
    state.counters["bytes_per_sample_and_channel"] =
        grown / (static_cast<double>(samples) * (TRACES + SIGNALS));
    state.counters["samples"] = samples;
}

// The child of BM_PeakMemory.
int PrintPeakMemoryOf(const char* path)
{
    const CAbsentChannelNamingSettings settings;
    const CModelFolderSource models;
    CRecorderFileOpener opener(settings, models);
    return BenchSupport::PrintPeakGrowth([&] { return opener.Open(path, "ENG", "") != nullptr; });
}

} // namespace

int main(int argc, char** argv)
{
    if (BenchSupport::IsPeakMemoryChild(argc, argv))
        return PrintPeakMemoryOf(argv[2]);
    // Freed memory stays with the process, so that every timed run after the first finds its pages
    // in place: on these machines a first touch of a page costs more than reading its bytes.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024); // the largest threshold glibc allows
    mallopt(M_TRIM_THRESHOLD, 2047 * 1024 * 1024);
    const std::pair<const char*, void (*)(benchmark::State&)> benchmarks[] = {
        {"BM_OpenRecording", BM_OpenRecording},
        {"BM_LibzipExtractParse", BM_LibzipExtractParse},
        {"BM_PeakMemory", BM_PeakMemory}};
    for (const auto& [name, function] : benchmarks)
    {
        auto* registered = benchmark::RegisterBenchmark(name, function);
        registered->Arg(200000)
            ->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(BenchSupport::IsSmokeRun() ? 0 : 1);
        if (!BenchSupport::IsSmokeRun())
            registered->Arg(800000);
        if (function == BM_PeakMemory)
            registered->MinTime(0.001);
        else if (!BenchSupport::IsSmokeRun())
            registered->MinWarmUpTime(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
