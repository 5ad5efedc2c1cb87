// Opening a COMTRADE recording of 1,000,000 samples x 64 analog and 128 digital channels, BINARY and
// ASCII, against the floor of the same run: reading its two files into memory. tools/gen_comtrade.py
// writes the files at bench time. BM_ComtradePeakMemory opens once in a process of its own and
// reports the growth of its peak resident memory per sample and channel.
#include "bench/BenchSupport.h"
#include "comtrade_reader/Comtrade_LoadedDisturbanceFile.h"
#include "comtrade_reader/dt_comtrade_file_read.h"
#include "datamodel/TextConversion.h"
#include "platform/MessageBox.h"
#include "viewer/dt_file_object_pc.h"

#include <benchmark/benchmark.h>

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

constexpr int ANALOG = 64;
constexpr int DIGITAL = 128;
const char* TYPES[] = {"BINARY", "ASCII"};

std::size_t Samples()
{
    return BenchSupport::Scaled(1000000);
}

// The recording's path without extension, written once per run.
const std::string& Recording(int type)
{
    static std::map<int, std::string> made;
    auto [it, added] = made.try_emplace(type);
    if (!added)
        return it->second;
    it->second = (fs::temp_directory_path() /
                  ("kestrion-bench-comtrade-" + std::string(TYPES[type]) + "-" + std::to_string(::getpid())))
                     .string();
    const std::string command =
        "python3 '" + std::string(KESTRION_SOURCE_DIR) + "/tools/gen_comtrade.py' --samples " +
        std::to_string(Samples()) + " --analog " + std::to_string(ANALOG) + " --digital " +
        std::to_string(DIGITAL) + " --type " + TYPES[type] + " --out '" + it->second + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("gen_comtrade.py failed");
    return it->second;
}

const BenchSupport::CTemporaryFiles g_Generated("kestrion-bench-comtrade-");

std::uint64_t FileBytes(const std::string& base)
{
    return fs::file_size(base + ".cfg") + fs::file_size(base + ".dat");
}

// Messages of a failed open end the run with their text.
class CKeptMessage : public CMessagePresenter
{
public:
    MessageAnswer Present(const dt_message& message) override
    {
        m_Last = message.text;
        return message.defaultAnswer;
    }
    std::string m_Last;
};

std::unique_ptr<Comtrade_LoadedDisturbanceFile> Open(const std::string& base)
{
    auto reader = std::make_unique<Comtrade_LoadedDisturbanceFile>(base);
    dt_file_object_pc file;
    file.SetPath(Utf8ToWide(base + ".cfg").c_str());
    dt_comtrade_file_read lines;
    lines.Attach(&file);
    const bool ok = reader->LoadData(lines, base + ".dat");
    lines.Close();
    return ok ? std::move(reader) : nullptr;
}

void BM_OpenComtrade(benchmark::State& state)
{
    const std::string& base = Recording(static_cast<int>(state.range(0)));
    CKeptMessage messages;
    CMessagePresenter* previous = SetMessagePresenter(&messages);
    for (auto _ : state)
    {
        auto reader = Open(base);
        if (!reader || reader->GetAnalogChannelCount() != ANALOG ||
            reader->GetDigitalChannelCount() != DIGITAL)
        {
            state.SkipWithError(("not opened: " + messages.m_Last).c_str());
            break;
        }
        benchmark::DoNotOptimize(reader);
    }
    SetMessagePresenter(previous);
    state.SetLabel(TYPES[state.range(0)]);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(FileBytes(base)));
}

// Both files read into memory that the run keeps, as the reader's own memory is after its first run.
void BM_ReadFilesIntoMemory(benchmark::State& state)
{
    const std::string& base = Recording(static_cast<int>(state.range(0)));
    std::string bytes;
    for (auto _ : state)
    {
        for (const char* extension : {".cfg", ".dat"})
        {
            std::FILE* file = std::fopen((base + extension).c_str(), "rb");
            bytes.resize(fs::file_size(base + extension));
            const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
            benchmark::DoNotOptimize(read);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.SetLabel(TYPES[state.range(0)]);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(FileBytes(base)));
}

void BM_ComtradePeakMemory(benchmark::State& state)
{
    const std::string& base = Recording(static_cast<int>(state.range(0)));
    double grown = 0;
    for (auto _ : state)
    {
        grown = BenchSupport::PeakGrowthOfChild(base);
        if (grown < 0)
        {
            state.SkipWithError("the child did not open the recording");
            break;
        }
    }
    state.SetLabel(TYPES[state.range(0)]);
    state.counters["peak_MB"] = grown / 1e6;
    state.counters["bytes_per_sample_and_channel"] =
        grown / (static_cast<double>(Samples()) * (ANALOG + DIGITAL));
    state.counters["bytes_per_sample_and_analog_channel"] = grown / (static_cast<double>(Samples()) * ANALOG);
}

int PrintPeakMemoryOf(const std::string& base)
{
    CKeptMessage messages;
    SetMessagePresenter(&messages);
    return BenchSupport::PrintPeakGrowth([&] { return Open(base) != nullptr; });
}

} // namespace

int main(int argc, char** argv)
{
    if (BenchSupport::IsPeakMemoryChild(argc, argv))
        return PrintPeakMemoryOf(argv[2]);
    // Freed memory stays with the process (blocks up to the largest threshold glibc allows come from
    // the heap), so that timed runs after the first find their pages: on these machines a first touch
    // of a page costs more than reading its bytes.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 2047 * 1024 * 1024);
    const std::pair<const char*, void (*)(benchmark::State&)> benchmarks[] = {
        {"BM_OpenComtrade", BM_OpenComtrade},
        {"BM_ReadFilesIntoMemory", BM_ReadFilesIntoMemory},
        {"BM_ComtradePeakMemory", BM_ComtradePeakMemory}};
    for (const auto& [name, function] : benchmarks)
    {
        auto* registered = benchmark::RegisterBenchmark(name, function);
        registered->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
        if (function == BM_ComtradePeakMemory)
            registered->MinTime(0.001);
        else if (!BenchSupport::IsSmokeRun())
            registered->MinTime(15);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
