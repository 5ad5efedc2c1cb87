// A disturbance record read in 8 KiB chunks through ReadDisturbanceData from a relay written here
// on our own XmlRpcServer (the record of noise held in memory), against as many trivial calls as
// the download made: the ratio is what the data of the chunks and their bookkeeping cost beyond
// the calls themselves. Records of 5 MB and 20 MB show how the cost grows with the size. The record
// received and saved as the disturbance list saves it (a recorder container in a folder) against
// the same read and a bare libzip write of its bytes: what the container costs beyond the zip.
#include "CFakeDeviceModelSource.h"
#include "CFakeParameterFileHost.h"
#include "bench/BenchRpcHost.h"
#include "bench/BenchSupport.h"
#include "connection/CRpcServicesFromDevice.h"
#include "parameterfiles/CFileUtilities.h"
#include "parameterfiles/CParameterfileUtilities.h"
#include "parameterfiles/CRecorderUtilities.h"

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <string>

using BenchSupport::CBenchHost;
using RpcServicesFromDevice::CRpcServicesFromDevice;
using XmlRpc::XmlRpcValue;

namespace
{

constexpr const char* ADDRESS = "127.0.0.122";
constexpr std::size_t MEGABYTE = 1000 * 1000;

// The relay: one record of noise of the size asked for, read from its start after every open.
class CRecorderRelay
{
public:
    CRecorderRelay()
        : m_Thread(ADDRESS), m_Device(m_Thread.Server()),
          m_Record(m_Thread.Server(), "Recorder_B.OpenDisturbanceDataForRead",
                   "Recorder_B.ReadDisturbanceData", "Recorder_B.CloseDisturbanceData")
    {
        m_Thread.Start();
    }
    ~CRecorderRelay() { m_Thread.Stop(); }
    int Port() const { return m_Thread.Port(); }
    const std::string& Record() const { return m_Record.Data(); }
    void SetRecordSize(std::size_t size) { m_Record.SetNoise(size, 11); }
    // A record of sample lines, as a container holds it (text, no NUL byte).
    void SetSampleRecordSize(std::size_t size) { m_Record.SetSampleLines(size, 11); }
    std::size_t TakeCalls() { return m_Record.TakeCalls(); }

private:
    BenchSupport::CBenchServerThread m_Thread;
    BenchSupport::CBenchDeviceMethods m_Device;
    BenchSupport::CBenchChunkedFile m_Record;
};

CRecorderRelay& Relay()
{
    static CRecorderRelay relay;
    return relay;
}

bool Connect(benchmark::State& state, CRpcServicesFromDevice& client, bool sampleLines);

void BM_DisturbanceDownload_VsTrivialCalls(benchmark::State& state)
{
    CBenchHost host("LAN");
    CRpcServicesFromDevice client(host);
    if (!Connect(state, client, false))
        return;
    BenchSupport::TransferVsTrivialCalls(
        state, client, Relay().Record().size(),
        [&]
        {
            std::string data;
            std::string handle;
            return client.ReadDisturbanceData("1", "record.KsnDr", false, data, handle) &&
                   data == Relay().Record();
        },
        [] { return Relay().TakeCalls(); });
}
BENCHMARK(BM_DisturbanceDownload_VsTrivialCalls)
    ->Arg(5)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A connected client of the relay with a record of range(0) MB (noise, or sample lines for a
// container); false (the state skipped) otherwise.
bool Connect(benchmark::State& state, CRpcServicesFromDevice& client, bool sampleLines)
{
    const std::size_t size = BenchSupport::Scaled(static_cast<std::size_t>(state.range(0)) * MEGABYTE);
    if (sampleLines)
        Relay().SetSampleRecordSize(size);
    else
        Relay().SetRecordSize(size);
    client.Connect("LAN", ADDRESS, false, Relay().Port());
    RpcServicesFromDevice::DeviceInfo info;
    if (client.GetDeviceInfo(info))
        return true;
    state.SkipWithError("GetDeviceInfo failed");
    return false;
}

// The benchmark's own folder (of its process), emptied before and removed after.
class CBenchFolder
{
public:
    CBenchFolder()
        : m_Path(std::filesystem::temp_directory_path() /
                 ("recorder_download_bench." + std::to_string(getpid())))
    {
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~CBenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// Receive and save, timed by hand: the read, then the container the list writes (the device
// model's entries, the record, the metadata and its checksum).
void BM_DisturbanceReceiveAndSave(benchmark::State& state)
{
    CBenchHost host("LAN");
    CRpcServicesFromDevice client(host);
    if (!Connect(state, client, true))
        return;
    CBenchFolder folder;
    CFakeParameterFileHost files;
    CFakeDeviceModelSource device;
    CParameterfileUtilities service(files, device);
    double saving = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        std::string data;
        std::string handle;
        if (!client.ReadDisturbanceData("1", "record.KsnDr", false, data, handle))
            state.SkipWithError("ReadDisturbanceData failed");
        const auto read = std::chrono::steady_clock::now();
        if (!CRecorderUtilities(service, files)
                 .SaveRecordToFolder(CFileUtilities::KIND_DISTURBANCE_RECORD, folder.Path(),
                                     "2024-03-05 14:00:07.000", data, {}))
            state.SkipWithError("SaveRecordToFolder failed");
        const auto end = std::chrono::steady_clock::now();
        saving += std::chrono::duration<double>(end - read).count();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["save_ms"] = saving / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_DisturbanceReceiveAndSave)
    ->Arg(5)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The same read and the record's bytes written by libzip alone, deflated, as one entry.
void BM_DisturbanceReceiveAndBareZip(benchmark::State& state)
{
    CBenchHost host("LAN");
    CRpcServicesFromDevice client(host);
    if (!Connect(state, client, true))
        return;
    CBenchFolder folder;
    const std::string path = (folder.Path() / "record.zip").string();
    double saving = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        std::string data;
        std::string handle;
        if (!client.ReadDisturbanceData("1", "record.KsnDr", false, data, handle))
            state.SkipWithError("ReadDisturbanceData failed");
        const auto read = std::chrono::steady_clock::now();
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        zip_source_t* source =
            archive != nullptr ? zip_source_buffer(archive, data.data(), data.size(), 0) : nullptr;
        if (source == nullptr || zip_file_add(archive, "RecorderData", source, ZIP_FL_ENC_UTF_8) < 0 ||
            zip_close(archive) != 0)
            state.SkipWithError("libzip write failed");
        const auto end = std::chrono::steady_clock::now();
        saving += std::chrono::duration<double>(end - read).count();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["save_ms"] = saving / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_DisturbanceReceiveAndBareZip)
    ->Arg(5)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
