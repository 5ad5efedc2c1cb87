// A disturbance record read in 8 KiB chunks through ReadDisturbanceData from a relay written here
// on our own XmlRpcServer (the record of noise held in memory), against as many trivial calls as
// the download made: the ratio is what the data of the chunks and their bookkeeping cost beyond
// the calls themselves. Records of 5 MB and 20 MB show how the cost grows with the size.
#include "bench/BenchRpcHost.h"
#include "bench/BenchSupport.h"
#include "connection/CRpcServicesFromDevice.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <random>
#include <string>

using BenchSupport::CBenchHost;
using BenchSupport::CBenchMethod;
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
        : m_Thread(ADDRESS), m_DeviceInfo("Connection_A.GetDeviceInfo", &m_Thread.Server(),
                                          [](XmlRpcValue&, XmlRpcValue& result)
                                          {
                                              result["DeviceName"] = "KSR-F400";
                                              result["DeviceVersion"] = "1.20";
                                              result["DeviceID"] = "1";
                                              result["ServicesVersion"] = "1.70";
                                          }),
          m_Ping("ping", &m_Thread.Server(), [](XmlRpcValue&, XmlRpcValue& result) { result = true; }),
          m_Open("Recorder_B.OpenDisturbanceDataForRead", &m_Thread.Server(),
                 [this](XmlRpcValue&, XmlRpcValue& result)
                 {
                     ++m_Calls;
                     m_Position = 0;
                     result["ResourceHandle"] = "DR1";
                     result["Size"] = std::to_string(m_Record.size());
                 }),
          m_Read("Recorder_B.ReadDisturbanceData", &m_Thread.Server(),
                 [this](XmlRpcValue& params, XmlRpcValue& result) { AnswerChunk(params, result); }),
          m_Close("Recorder_B.CloseDisturbanceData", &m_Thread.Server(),
                  [this](XmlRpcValue&, XmlRpcValue& result)
                  {
                      ++m_Calls;
                      result = true;
                  })
    {
        m_Thread.Start();
    }
    ~CRecorderRelay() { m_Thread.Stop(); }
    int Port() const { return m_Thread.Port(); }
    const std::string& Record() const { return m_Record; }
    void SetRecordSize(std::size_t size)
    {
        if (m_Record.size() == size)
            return;
        m_Record.assign(size, '\0');
        std::mt19937 random(11);
        for (char& c : m_Record)
            c = static_cast<char>(random());
    }
    std::size_t TakeCalls() { return m_Calls.exchange(0); }

private:
    void AnswerChunk(XmlRpcValue& params, XmlRpcValue& result)
    {
        ++m_Calls;
        const std::size_t most = std::stoul(params[0]["ReadMax"].asString());
        const std::size_t count = std::min(most, m_Record.size() - std::min(m_Position, m_Record.size()));
        result["ReadCount"] = std::to_string(count);
        result["Data"] = XmlRpcValue::BinaryData(m_Record.begin() + static_cast<long>(m_Position),
                                                 m_Record.begin() + static_cast<long>(m_Position + count));
        m_Position += count;
    }

    BenchSupport::CBenchServerThread m_Thread;
    std::string m_Record;
    std::size_t m_Position = 0;
    std::atomic<std::size_t> m_Calls{0};
    CBenchMethod m_DeviceInfo;
    CBenchMethod m_Ping;
    CBenchMethod m_Open;
    CBenchMethod m_Read;
    CBenchMethod m_Close;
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
