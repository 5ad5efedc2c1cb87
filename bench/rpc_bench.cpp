// Device calls through CreateThread_RPC_Execute to our own loopback XmlRpcServer, against python's
// xmlrpc.client making the same calls to the same server and against the kit's client alone; and
// one GetValue call of 50,000 request strings taken apart: encoding, the whole exchange and
// decoding per value, with pugixml's raw parse of the same reply as the baseline.
#include "bench/BenchRpcHost.h"
#include "bench/BenchSupport.h"
#include "connection/CRpcServicesFromDevice.h"
#include "platform/XmlKit.h"
#include "platform/xmlrpc/XmlRpcClient.h"
#include "platform/xmlrpc/XmlRpcMessage.h"
#include "platform/xmlrpc/XmlRpcServer.h"
#include "platform/xmlrpc/XmlRpcServerMethod.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

using BenchSupport::CBenchHost;
using RpcServicesFromDevice::CRpcServicesFromDevice;
using XmlRpc::XmlRpcValue;

namespace
{

constexpr const char* ADDRESS = "127.0.0.70";

class CPingMethod : public XmlRpc::XmlRpcServerMethod
{
public:
    explicit CPingMethod(XmlRpc::XmlRpcServer* server) : XmlRpcServerMethod("ping", server) {}
    void execute(XmlRpcValue&, XmlRpcValue& result) override { result = "pong"; }
};

// Answers every request string with a value text of the same length, as a device would.
class CGetValueMethod : public XmlRpc::XmlRpcServerMethod
{
public:
    explicit CGetValueMethod(XmlRpc::XmlRpcServer* server) : XmlRpcServerMethod("Value_B.GetValue", server) {}
    void execute(XmlRpcValue& params, XmlRpcValue& result) override { result = std::move(params); }
};

// The one server of the run, served by a thread of its own.
class CBenchServer
{
public:
    CBenchServer() : m_Thread(ADDRESS), m_Ping(&m_Thread.Server()), m_GetValue(&m_Thread.Server())
    {
        m_Thread.Start();
    }
    ~CBenchServer() { m_Thread.Stop(); }
    int Port() const { return m_Thread.Port(); }

private:
    BenchSupport::CBenchServerThread m_Thread;
    CPingMethod m_Ping;
    CGetValueMethod m_GetValue;
};

CBenchServer& Server()
{
    static CBenchServer server;
    return server;
}

std::size_t TrivialCalls()
{
    return BenchSupport::IsSmokeRun() ? 20 : 2000;
}

double RunOurs(CRpcServicesFromDevice& client, std::size_t calls, benchmark::State& state)
{
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < calls; ++i)
    {
        XmlRpcValue result;
        int code = 0;
        if (!client.CreateThread_RPC_Execute("ping", XmlRpcValue(), result, code))
            state.SkipWithError(("call failed with code " + std::to_string(code)).c_str());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The seconds python's client needs for the calls, measured inside python (its start-up left out).
double RunPython(std::size_t calls)
{
    const std::string command = std::string("'") + KESTRION_PYTHON3 + "' '" + KESTRION_SOURCE_DIR +
                                "/tests/peers/xmlrpc_client_peer.py' --url http://" + ADDRESS + ":" +
                                std::to_string(Server().Port()) + "/RPC2 --bench " + std::to_string(calls);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        throw std::runtime_error("cannot start python");
    double seconds = -1;
    if (std::fscanf(pipe, "elapsed %lf", &seconds) != 1)
        seconds = -1;
    ::pclose(pipe);
    return seconds;
}

void BM_TrivialCalls_OursVsPython(benchmark::State& state)
{
    CBenchHost host;
    CRpcServicesFromDevice client(host);
    client.Connect("ZU Line (V2)", ADDRESS, false, Server().Port());
    const std::size_t calls = TrivialCalls();
    double ours = 0;
    double python = 0;
    for (auto _ : state)
    {
        const double seconds = RunOurs(client, calls, state);
        state.SetIterationTime(seconds);
        ours += seconds;
        const double theirs = RunPython(calls);
        if (theirs < 0)
            state.SkipWithError("python's client failed");
        python += theirs;
    }
    // The python client's own keep-alive connection would hold up nothing: the server multiplexes.
    state.counters["us_per_call"] = ours / static_cast<double>(state.iterations() * calls) * 1e6;
    state.counters["python_us_per_call"] = python / static_cast<double>(state.iterations() * calls) * 1e6;
    state.counters["python_over_ours"] = ours > 0 ? python / ours : 0;
}
BENCHMARK(BM_TrivialCalls_OursVsPython)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The kit's client alone, on this thread: what the worker thread and the wait add is the difference.
void BM_TrivialCalls_KitOnly(benchmark::State& state)
{
    XmlRpc::XmlRpcClient client(ADDRESS, Server().Port());
    const std::size_t calls = TrivialCalls();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < calls; ++i)
        {
            XmlRpcValue result;
            if (!client.execute("ping", XmlRpcValue(), result, 60000))
                state.SkipWithError(client.getError().c_str());
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["us_per_call"] = seconds / static_cast<double>(state.iterations() * calls) * 1e6;
}
BENCHMARK(BM_TrivialCalls_KitOnly)->Unit(benchmark::kMillisecond);

// n value requests as the value transfer sends them: a device key, a blank and the set number.
XmlRpcValue Requests(std::size_t n)
{
    XmlRpcValue params;
    params.setSize(static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i)
        params[static_cast<int>(i)] = std::to_string(-1'000'000'000 + static_cast<long>(i) * 40'503) + " 1";
    return params;
}

std::size_t Values(const benchmark::State& state)
{
    return BenchSupport::Scaled(static_cast<std::size_t>(state.range(0)));
}

// Nanoseconds per value of the loop that began at start.
void PerValue(benchmark::State& state, std::size_t n, std::chrono::steady_clock::time_point start)
{
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_value"] = seconds / static_cast<double>(state.iterations() * n) * 1e9;
}

void BM_GetValue_Encode(benchmark::State& state)
{
    const std::size_t n = Values(state);
    const XmlRpcValue params = Requests(n);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(XmlRpc::XmlRpcMessage::buildCall("Value_B.GetValue", params));
    PerValue(state, n, start);
}
BENCHMARK(BM_GetValue_Encode)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_GetValue_Decode(benchmark::State& state)
{
    const std::size_t n = Values(state);
    const std::string reply = XmlRpc::XmlRpcMessage::buildResponse(Requests(n));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        std::string body = reply;
        XmlRpcValue result;
        bool fault = false;
        std::string error;
        if (!XmlRpc::XmlRpcMessage::parseResponse(body, result, fault, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(result);
    }
    PerValue(state, n, start);
}
BENCHMARK(BM_GetValue_Decode)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The baseline of decoding: pugixml's own parse of the same reply, copy of the text included.
void BM_GetValue_RawPugixmlParse(benchmark::State& state)
{
    const std::size_t n = Values(state);
    const std::string reply = XmlRpc::XmlRpcMessage::buildResponse(Requests(n));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        std::string body = reply;
        pug::xml_document document;
        const pug::xml_parse_result parsed = document.load_buffer_inplace(
            body.data(), body.size(), pug::parse_default | pug::parse_ws_pcdata, pug::encoding_utf8);
        if (!parsed)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(document.first_child());
    }
    PerValue(state, n, start);
}
BENCHMARK(BM_GetValue_RawPugixmlParse)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The whole call: encoding, the loopback exchange, the server's decoding and reply, our decoding.
void BM_GetValue_Exchange(benchmark::State& state)
{
    const std::size_t n = Values(state);
    const XmlRpcValue params = Requests(n);
    CBenchHost host;
    CRpcServicesFromDevice client(host);
    client.Connect("ZU Line (V2)", ADDRESS, false, Server().Port());
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        XmlRpcValue result;
        int code = 0;
        if (!client.CreateThread_RPC_Execute("Value_B.GetValue", params, result, code) ||
            result.size() != static_cast<int>(n))
            state.SkipWithError(("GetValue failed with code " + std::to_string(code)).c_str());
    }
    PerValue(state, n, start);
}
BENCHMARK(BM_GetValue_Exchange)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
