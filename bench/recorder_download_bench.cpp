// A disturbance record read in 8 KiB chunks through ReadDisturbanceData from a relay written here
// on our own XmlRpcServer (the record of noise held in memory), against as many trivial calls as
// the download made: the ratio is what the data of the chunks and their bookkeeping cost beyond
// the calls themselves. Records of 5 MB and 20 MB show how the cost grows with the size.
#include "bench/BenchRpcHost.h"
#include "bench/BenchSupport.h"
#include "connection/CRpcServicesFromDevice.h"

#include <benchmark/benchmark.h>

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

void BM_DisturbanceDownload_VsTrivialCalls(benchmark::State& state)
{
    Relay().SetRecordSize(BenchSupport::Scaled(static_cast<std::size_t>(state.range(0)) * MEGABYTE));
    CBenchHost host("LAN");
    CRpcServicesFromDevice client(host);
    client.Connect("LAN", ADDRESS, false, Relay().Port());
    RpcServicesFromDevice::DeviceInfo info;
    if (!client.GetDeviceInfo(info))
    {
        state.SkipWithError("GetDeviceInfo failed");
        return;
    }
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

} // namespace

BENCHMARK_MAIN();
