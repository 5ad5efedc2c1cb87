// The device services against a relay written here on our own XmlRpcServer, which answers from
// tables so that the far side costs little:
// - every value of the generated 10,000- and 40,000-parameter relay read through one GetValues
//   (time per value; compare the two sizes), beside the XML work of the same call alone (building
//   the call and reading the reply, no exchange);
// - a 4 MB model read in 8 KiB chunks through TransferDeviceModel, against as many trivial calls
//   as the transfer made.
#include "bench/BenchRpcHost.h"
#include "bench/BenchSupport.h"
#include "bench/GeneratedRelay.h"
#include "connection/CRpcServicesFromDevice.h"
#include "platform/xmlrpc/XmlRpcMessage.h"
#include "platform/xmlrpc/XmlRpcServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

using BenchSupport::CBenchHost;
using RpcServicesFromDevice::CRpcServicesFromDevice;
using XmlRpc::XmlRpcValue;

namespace
{

constexpr const char* ADDRESS = "127.0.0.120";
constexpr std::size_t MODEL_BYTES = 4u << 20;

using CMethod = BenchSupport::CBenchMethod;

// The relay: values by their request text, one model of noise, and a call counter.
class CBenchRelay
{
public:
    CBenchRelay()
        : m_Thread(ADDRESS), m_Device(m_Thread.Server()),
          m_GetValue("Value_B.GetValue", &m_Thread.Server(),
                     [this](XmlRpcValue& params, XmlRpcValue& result) { AnswerValues(params, result); }),
          m_Model(m_Thread.Server(), "AppTML4_A.OpenDeviceModelForRead", "AppTML4_A.ReadDeviceModel",
                  "AppTML4_A.CloseDeviceModel")
    {
        m_Model.SetNoise(BenchSupport::Scaled(MODEL_BYTES), 7);
        m_Thread.Start();
    }
    ~CBenchRelay() { m_Thread.Stop(); }
    int Port() const { return m_Thread.Port(); }
    const std::string& Model() const { return m_Model.Data(); }
    void SetValues(std::unordered_map<std::string, std::string> values) { m_Values = std::move(values); }
    std::size_t TakeCalls() { return m_Model.TakeCalls(); }

private:
    void AnswerValues(XmlRpcValue& params, XmlRpcValue& result)
    {
        XmlRpcValue::ValueArray values;
        values.reserve(params.asArray().size());
        for (const XmlRpcValue& request : params.asArray())
        {
            const auto found = m_Values.find(request.asString());
            values.emplace_back(found != m_Values.end() ? found->second : std::string());
        }
        result = XmlRpcValue(std::move(values));
    }

    BenchSupport::CBenchServerThread m_Thread;
    BenchSupport::CBenchDeviceMethods m_Device;
    CMethod m_GetValue;
    BenchSupport::CBenchChunkedFile m_Model;
    std::unordered_map<std::string, std::string> m_Values;
};

CBenchRelay& Relay()
{
    static CBenchRelay relay;
    return relay;
}

// The read requests of every value of the generated relay, and the relay's table of their values.
struct dt_value_reads
{
    std::vector<std::string> requests;
    std::unordered_map<std::string, std::string> values;
};

dt_value_reads ValueReads(BenchSupport::GeneratedRelay& relay, CRpcServicesFromDevice& client)
{
    dt_value_reads reads;
    std::vector<dt_value_entry> entries;
    relay.model.GetAllValues(entries, 0);
    for (const dt_value_entry& entry : entries)
    {
        std::string request = client.MakeValueRequest(relay.model.StripRootPath(entry.path), entry.set, "");
        reads.values.emplace(request, entry.value);
        reads.requests.push_back(std::move(request));
    }
    return reads;
}

// The generated relay of the benchmark's size; null, with the benchmark skipped, when it did not load.
BenchSupport::GeneratedRelay* LoadedRelay(benchmark::State& state)
{
    BenchSupport::GeneratedRelay& relay = BenchSupport::LoadGeneratedRelay(BenchSupport::Parameters(state));
    if (relay.ok)
        return &relay;
    state.SkipWithError("model did not load");
    return nullptr;
}

void ReportPerValue(benchmark::State& state, std::size_t values, double seconds)
{
    state.counters["values"] = static_cast<double>(values);
    state.counters["ns_per_value"] = seconds / static_cast<double>(state.iterations() * values) * 1e9;
}

void BM_GetValues_AllValues(benchmark::State& state)
{
    BenchSupport::GeneratedRelay* relay = LoadedRelay(state);
    if (relay == nullptr)
        return;
    CBenchHost host("LAN", &relay->model);
    CRpcServicesFromDevice client(host);
    client.Connect("LAN", ADDRESS, false, Relay().Port());
    dt_value_reads reads = ValueReads(*relay, client);
    Relay().SetValues(reads.values);
    double seconds = 0;
    for (auto _ : state)
    {
        std::vector<std::string> values;
        const auto start = std::chrono::steady_clock::now();
        if (!client.GetValues(reads.requests, values, true) || values.size() != reads.requests.size())
            state.SkipWithError("GetValues failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!values.empty() && values.front() != reads.values.at(reads.requests.front()))
            state.SkipWithError("wrong value");
    }
    ReportPerValue(state, reads.requests.size(), seconds);
}
BENCHMARK(BM_GetValues_AllValues)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The XML work of the same call without the exchange: the call built, the relay's reply read.
void BM_GetValues_AllValues_XmlOnly(benchmark::State& state)
{
    BenchSupport::GeneratedRelay* relay = LoadedRelay(state);
    if (relay == nullptr)
        return;
    CBenchHost host("LAN", &relay->model);
    CRpcServicesFromDevice client(host);
    const dt_value_reads reads = ValueReads(*relay, client);
    XmlRpcValue::ValueArray requests(reads.requests.begin(), reads.requests.end());
    const XmlRpcValue params(std::move(requests));
    XmlRpcValue::ValueArray values;
    for (const XmlRpcValue& request : params.asArray())
        values.emplace_back(reads.values.at(request.asString()));
    const std::string reply = XmlRpc::XmlRpcMessage::buildResponse(XmlRpcValue(std::move(values)));
    double seconds = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(XmlRpc::XmlRpcMessage::buildCall("Value_B.GetValue", params));
        std::string body = reply;
        XmlRpcValue result;
        bool fault = false;
        std::string error;
        if (!XmlRpc::XmlRpcMessage::parseResponse(body, result, fault, error))
            state.SkipWithError(error.c_str());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ReportPerValue(state, reads.requests.size(), seconds);
}
BENCHMARK(BM_GetValues_AllValues_XmlOnly)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The 4 MB model in 8 KiB chunks, then as many trivial calls as it made: the ratio is what the
// data of the chunks costs beyond the calls themselves.
void BM_ModelTransfer_VsTrivialCalls(benchmark::State& state)
{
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
        state, client, Relay().Model().size(),
        [&]
        {
            std::string data;
            return client.TransferDeviceModel(data, false, "") && data == Relay().Model();
        },
        [] { return Relay().TakeCalls(); });
}
BENCHMARK(BM_ModelTransfer_VsTrivialCalls)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
