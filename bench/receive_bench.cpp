// The receive of the generated 10,000- and 40,000-parameter relay from a relay on the loopback
// address (our own XmlRpcServer answering from tables, so the far side costs little), as the
// receive command runs it: the signature values, then every value, each read in one device call
// and stored into the model. Reported per size: the whole receive, the device calls and the
// storing, with each part's share; compare the two sizes (40k/10k about 4 means linear).
#include "CStubDeviceCommunicationHost.h"
#include "bench/BenchRpcHost.h"
#include "bench/BenchSupport.h"
#include "bench/GeneratedRelay.h"
#include "connection/CDeviceCommunicationUty.h"
#include "connection/CRpcServicesFromDevice.h"
#include "platform/xmlrpc/XmlRpcServerMethod.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

using DeviceCommunicationUty::CDeviceCommunicationUty;
using RpcServicesFromDevice::CRpcServicesFromDevice;
using XmlRpc::XmlRpcValue;

namespace
{

constexpr const char* ADDRESS = "127.0.0.121";

// The relay: every value by its request text.
class CValueRelay : public XmlRpc::XmlRpcServerMethod
{
public:
    explicit CValueRelay(BenchSupport::CBenchServerThread& thread)
        : XmlRpcServerMethod("Value_B.GetValue", &thread.Server())
    {
    }
    void execute(XmlRpcValue& params, XmlRpcValue& result) override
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
    std::unordered_map<std::string, std::string> m_Values;
};

// The application as the connection steps see it during a receive: the client, the generated
// relay's model and a parameter-file service without a document of its own.
class CReceiveHost : public CStubDeviceCommunicationHost
{
public:
    CReceiveHost(CDataModelToHMI& model, int port)
        : CStubDeviceCommunicationHost(model, ADDRESS), m_RpcHost("LAN", &model), m_Client(m_RpcHost)
    {
        silent = true;
        receiving = true;
        transferKind = 0;
        selectedDevice = 0;
        m_Client.Connect("LAN", ADDRESS, false, port);
    }
    CRpcServicesFromDevice& GetRpcServices() override { return m_Client; }

private:
    BenchSupport::CBenchHost m_RpcHost;
    CRpcServicesFromDevice m_Client;
};

void BM_Receive_CallsAndStoring(benchmark::State& state)
{
    BenchSupport::GeneratedRelay& relay = BenchSupport::LoadGeneratedRelay(BenchSupport::Parameters(state));
    if (!relay.ok)
    {
        state.SkipWithError("model did not load");
        return;
    }
    BenchSupport::CBenchServerThread thread(ADDRESS);
    CValueRelay values(thread);
    thread.Start();
    CReceiveHost host(relay.model, thread.Port());
    CDeviceCommunicationUty uty(host);
    // The relay answers each value with the model's own text, as a device of these settings would.
    std::vector<dt_value_entry> entries;
    relay.model.GetAllValues(entries, 0);
    for (const dt_value_entry& entry : entries)
        values.m_Values.emplace(
            host.GetRpcServices().MakeValueRequest(relay.model.StripRootPath(entry.path), entry.set, ""),
            entry.value);

    double calls = 0;
    double storing = 0;
    std::size_t received = 0;
    for (auto _ : state)
    {
        for (const int kind : {DeviceCommunicationUty::VALUES_SIGNATURE, DeviceCommunicationUty::VALUES_ALL})
        {
            std::vector<dt_value_entry> list;
            std::vector<std::string> answers;
            auto start = std::chrono::steady_clock::now();
            if (!uty.ReadValuesFromDevice(kind, list, answers))
                state.SkipWithError("the read failed");
            const auto read = std::chrono::steady_clock::now();
            if (!uty.StoreReceivedValues(list, answers))
                state.SkipWithError("the values were not stored");
            const auto stored = std::chrono::steady_clock::now();
            calls += std::chrono::duration<double>(read - start).count();
            storing += std::chrono::duration<double>(stored - read).count();
            received += answers.size();
        }
    }
    thread.Stop();
    const double iterations = static_cast<double>(state.iterations());
    const double total = calls + storing;
    state.counters["values"] = static_cast<double>(received) / iterations;
    state.counters["receive_ms"] = total / iterations * 1e3;
    state.counters["calls_ms"] = calls / iterations * 1e3;
    state.counters["storing_ms"] = storing / iterations * 1e3;
    state.counters["calls_share"] = total > 0 ? calls / total : 0;
    state.counters["storing_share"] = total > 0 ? storing / total : 0;
}
BENCHMARK(BM_Receive_CallsAndStoring)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
