// The viewer core against the floors of the same run:
// - the min/max envelope of an analog channel built at 1M and 4M samples, against a plain loop of
//   the reader's IsValid and GetValue over the same samples;
// - a 1,600-column query over the whole of a channel that computes its values, at 10k, 1M and 10M
//   samples (the cost follows the columns: 10M at most twice 10k);
// - the COMTRADE 1999 export of 32 channels of 250k and 1M samples through the data manager,
//   against one buffered write of the same bytes into the same kind of file (at most three times,
//   MB/s of the files);
// - opening a COMTRADE recording of 32 channels of 1M samples through the data manager and the
//   Mardusk plug-in, against the plug-in's create and free alone (at most 1.1 times).
#include "bench/BenchSupport.h"

#include "TestRecording.h"

#include "datamodel/TextConversion.h"
#include "platform/MessageBox.h"
#include "recorder_reader/ReaderExports.h"
#include "viewer/CDatenVerwaltung.h"
#include "viewer/CExportFile.h"
#include "viewer/CSampleEnvelope.h"
#include "viewer/CViewerDialogs.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

constexpr int CHANNELS = 32;

class CQuietPresenter : public CMessagePresenter
{
public:
    std::string last;
    MessageAnswer Present(const dt_message& message) override
    {
        last = message.text;
        return message.defaultAnswer;
    }
};

// A channel over stored values, all valid but one in a thousand.
class CStoredChannel : public AnalogChannelReader
{
public:
    explicit CStoredChannel(std::size_t count) : m_Values(count), m_Valid(count, 1)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            m_Values[i] = 1000.0 * std::sin(static_cast<double>(i) * 0.0785) + static_cast<double>(i % 7);
            if (i % 1000 == 999)
                m_Valid[i] = 0;
        }
    }
    DisturbanceDataReader* GetReader() const override { return nullptr; }
    ChannelMetadataReader* GetMetadata() override { return nullptr; }
    RangeMarker* GetRangeMarker() override { return nullptr; }
    std::uint32_t GetSampleCount() const override { return static_cast<std::uint32_t>(m_Values.size()); }
    double GetSkew() const override { return 0.0; }
    int GetAppObjectId() const override { return 0; }
    const char* GetKey() const override { return ""; }
    bool IsValid(std::uint32_t sample) const override
    {
        return sample < m_Valid.size() && m_Valid[sample] != 0;
    }
    double GetValue(std::uint32_t sample) const override
    {
        return sample < m_Values.size() ? m_Values[sample] : 0.0;
    }
    const char* GetUnit() const override { return "A"; }
    double GetPeakValue() const override { return 1006.0; }
    int SetSampleOffset(int offset) override { return offset; }

private:
    std::vector<double> m_Values;
    std::vector<std::uint8_t> m_Valid;
};

// A channel that computes every value it is asked for.
class CComputingChannel : public CStoredChannel
{
public:
    explicit CComputingChannel(std::uint32_t count) : CStoredChannel(0), m_Count(count) {}
    std::uint32_t GetSampleCount() const override { return m_Count; }
    bool IsValid(std::uint32_t sample) const override { return sample < m_Count; }
    double GetValue(std::uint32_t sample) const override
    {
        return 1000.0 * std::sin(static_cast<double>(sample) * 0.0785);
    }

private:
    std::uint32_t m_Count;
};

CStoredChannel& Stored(std::size_t count)
{
    static std::map<std::size_t, std::unique_ptr<CStoredChannel>> channels;
    auto& channel = channels[count];
    if (!channel)
        channel = std::make_unique<CStoredChannel>(count);
    return *channel;
}

void BM_EnvelopeBuild(benchmark::State& state)
{
    const CStoredChannel& channel = Stored(BenchSupport::Scaled(static_cast<std::size_t>(state.range(0))));
    std::size_t memory = 0;
    for (auto _ : state)
    {
        CSampleEnvelope envelope(channel);
        envelope.Build();
        memory = envelope.GetMemoryBytes();
        benchmark::DoNotOptimize(memory);
    }
    state.counters["bytes_per_sample"] = static_cast<double>(memory) / channel.GetSampleCount();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * channel.GetSampleCount());
}

void BM_GetValueLoop(benchmark::State& state)
{
    const AnalogChannelReader& channel =
        Stored(BenchSupport::Scaled(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state)
    {
        double sum = 0.0;
        const std::uint32_t count = channel.GetSampleCount();
        for (std::uint32_t s = 0; s < count; ++s)
            if (channel.IsValid(s))
                sum += channel.GetValue(s);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * channel.GetSampleCount());
}

void BM_EnvelopeQuery(benchmark::State& state)
{
    const CComputingChannel channel(static_cast<std::uint32_t>(state.range(0)));
    CSampleEnvelope envelope(channel);
    envelope.Build();
    CSampleEnvelope::dt_result result;
    for (auto _ : state)
    {
        envelope.Query(0, channel.GetSampleCount() - 1, 1600, result);
        benchmark::DoNotOptimize(result.columns.data());
    }
    state.counters["columns"] = static_cast<double>(result.columns.size());
}

// The export dialog answered with a file and every channel.
class CAllChannelsDialogs : public CViewerDialogs
{
public:
    std::string fileName;
    bool RunExportDialog(dt_export_dialog& dialog) override
    {
        dialog.fileName = fileName;
        dialog.chosenStates.assign(dialog.names.size(), 1);
        return true;
    }
};

std::shared_ptr<const std::vector<double>> Wave()
{
    static const auto wave = []
    {
        auto values = std::make_shared<std::vector<double>>(4096);
        for (std::size_t i = 0; i < values->size(); ++i)
            (*values)[i] =
                1000.0 * std::sin(static_cast<double>(i) * 2.0 * M_PI / 80.0) + static_cast<double>(i % 13);
        return values;
    }();
    return wave;
}

dt_test_recording ExportRecording(std::uint32_t samples)
{
    dt_test_recording recording;
    recording.sampleCount = samples;
    recording.period = 0.25;
    recording.device = "DEVICE :   Bench   R1";
    recording.trigger = {{TestTime(2024, 3, 5, 14, 4, 59), 250.0}};
    for (int c = 0; c < CHANNELS; ++c)
    {
        dt_test_analog analog;
        analog.name = "I" + std::to_string(c + 1);
        analog.unit = "A";
        const auto wave = Wave();
        analog.compute = [wave, c](std::uint32_t s)
        { return (*wave)[(s + 7U * static_cast<unsigned>(c)) & 4095U]; };
        analog.computedCount = samples;
        recording.analog.push_back(analog);
    }
    return recording;
}

std::string TemporaryBase(const std::string& name)
{
    return (fs::temp_directory_path() / ("kestrion-bench-viewer-" + name + "-" + std::to_string(::getpid())))
        .string();
}

BenchSupport::CTemporaryFiles g_Files("kestrion-bench-viewer-");

void BM_ComtradeExport(benchmark::State& state)
{
    const auto samples =
        static_cast<std::uint32_t>(BenchSupport::Scaled(static_cast<std::size_t>(state.range(0))));
    CTestReader reader(ExportRecording(samples));
    CQuietPresenter messages;
    CMessagePresenter* previous = SetMessagePresenter(&messages);
    CAllChannelsDialogs dialogs;
    dialogs.fileName = TemporaryBase("export-" + std::to_string(samples)) + ".cfg";
    std::uintmax_t bytes = 0;
    for (auto _ : state)
    {
        // A new manager each time, so that the factors' envelopes are built as in a first export.
        state.PauseTiming();
        auto manager = std::make_unique<CDatenVerwaltung>();
        manager->SetDialogs(&dialogs);
        manager->AttachReader(&reader);
        state.ResumeTiming();
        if (!manager->ExportComtrade(false))
        {
            state.SkipWithError(("not written: " + messages.last).c_str());
            break;
        }
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    const std::string base = dialogs.fileName.substr(0, dialogs.fileName.size() - 4);
    if (fs::exists(base + ".dat"))
        bytes = fs::file_size(base + ".cfg") + fs::file_size(base + ".dat");
    SetMessagePresenter(previous);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_BufferedWrite(benchmark::State& state)
{
    const auto samples =
        static_cast<std::uint32_t>(BenchSupport::Scaled(static_cast<std::size_t>(state.range(0))));
    // The export's own bytes, made once.
    const std::string base = TemporaryBase("write-" + std::to_string(samples));
    {
        CTestReader reader(ExportRecording(samples));
        CQuietPresenter messages;
        CMessagePresenter* previous = SetMessagePresenter(&messages);
        CAllChannelsDialogs dialogs;
        dialogs.fileName = base + ".cfg";
        CDatenVerwaltung manager;
        manager.SetDialogs(&dialogs);
        manager.AttachReader(&reader);
        const bool written = manager.ExportComtrade(false);
        manager.ClearData();
        SetMessagePresenter(previous);
        if (!written)
        {
            state.SkipWithError("the export failed");
            return;
        }
    }
    std::string cfg, dat;
    {
        std::ifstream in(base + ".cfg", std::ios::binary);
        cfg.assign(std::istreambuf_iterator<char>(in), {});
        std::ifstream data(base + ".dat", std::ios::binary);
        dat.assign(std::istreambuf_iterator<char>(data), {});
    }
    for (auto _ : state)
    {
        CExportFile first, second;
        const std::string copy = TemporaryBase("copy-" + std::to_string(samples));
        const bool written = first.Open(copy + ".cfg") && first.Write(cfg) && first.Commit() &&
                             second.Open(copy + ".dat") && second.Write(dat) && second.Commit();
        if (!written)
        {
            state.SkipWithError("not written");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (cfg.size() + dat.size())));
}

// The COMTRADE recording of 32 analog channels that tools/gen_comtrade.py writes, made once.
const std::string& ComtradeRecording(int samples)
{
    static std::map<int, std::string> made;
    auto [it, added] = made.try_emplace(samples);
    if (!added)
        return it->second;
    it->second = TemporaryBase("open-" + std::to_string(samples));
    const std::string command = "python3 '" + std::string(KESTRION_SOURCE_DIR) +
                                "/tools/gen_comtrade.py' --samples " + std::to_string(samples) +
                                " --analog " + std::to_string(CHANNELS) +
                                " --digital 0 --type BINARY --out '" + it->second + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("gen_comtrade.py failed");
    return it->second;
}

int OpenSamples()
{
    return static_cast<int>(BenchSupport::Scaled(1000000));
}

void BM_OpenThroughManager(benchmark::State& state)
{
    const std::string& base = ComtradeRecording(OpenSamples());
    CQuietPresenter messages;
    CMessagePresenter* previous = SetMessagePresenter(&messages);
    {
        CDatenVerwaltung manager;
        manager.SetProgramFolder(VIEWER_BENCH_PROGRAM_DIR);
        for (auto _ : state)
        {
            if (!manager.OpenRecorderFile(base + ".cfg") || !manager.IsFileLoaded() ||
                manager.GetAnalogChannels().size() != CHANNELS)
            {
                state.SkipWithError(("not opened: " + messages.last).c_str());
                break;
            }
        }
        manager.ClearData();
    }
    SetMessagePresenter(previous);
}

void BM_PluginCreateAlone(benchmark::State& state)
{
    const std::string& base = ComtradeRecording(OpenSamples());
    const std::string plugin = std::string(VIEWER_BENCH_PROGRAM_DIR) + "/Mardusk.so";
    void* handle = ::dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        state.SkipWithError("Mardusk.so not loaded");
        return;
    }
    auto create =
        reinterpret_cast<CreateDisturbanceDataReaderInstanceFunction>(::dlsym(handle, CREATE_READER_EXPORT));
    auto free =
        reinterpret_cast<FreeDisturbanceDataReaderInstanceFunction>(::dlsym(handle, FREE_READER_EXPORT));
    const std::u16string path = Utf8ToWide(base);
    DisturbanceDataReader* reader = nullptr;
    for (auto _ : state)
    {
        // As the manager does: the reader before goes when the next is made.
        free(reader);
        reader = nullptr;
        if (!create(&reader, path.c_str(), "ENG", u"") || reader == nullptr)
        {
            state.SkipWithError("not created");
            break;
        }
    }
    free(reader);
    ::dlclose(handle);
}

} // namespace

int main(int argc, char** argv)
{
    // Freed memory stays with the process, as in the COMTRADE reader's benchmark, so that both sides
    // of a comparison find their pages touched: a first touch of a page costs more here than the
    // work on its bytes.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 2047 * 1024 * 1024);
    benchmark::RegisterBenchmark("BM_EnvelopeBuild", BM_EnvelopeBuild)
        ->Arg(1000000)
        ->Arg(4000000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_GetValueLoop", BM_GetValueLoop)
        ->Arg(1000000)
        ->Arg(4000000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_EnvelopeQuery", BM_EnvelopeQuery)
        ->Arg(10000)
        ->Arg(1000000)
        ->Arg(BenchSupport::IsSmokeRun() ? 2000000 : 10000000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ComtradeExport", BM_ComtradeExport)
        ->Arg(250000)
        ->Arg(1000000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BufferedWrite", BM_BufferedWrite)
        ->Arg(250000)
        ->Arg(1000000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OpenThroughManager", BM_OpenThroughManager)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PluginCreateAlone", BM_PluginCreateAlone)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
