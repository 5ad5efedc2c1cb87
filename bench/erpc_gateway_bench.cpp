// The serial-line relay through the eRPC gateway against the same relay on the LAN: the receive of
// every value of the sample relay (N keys, as the receive command asks them) and one GetValue of
// the N keys and of 4N keys. The serial relay is tests/peers/serial_relay_sim.py on a
// pseudo-terminal, pacing the line at 57600 baud 8N1 (not in the smoke run) or unpaced; the LAN relay is
// tests/peers/relay_sim.py. Each key costs at least 84 line bytes in turn on the paced line
// (request 30, ACK 2, reply 50, ACK 2): 14.6 ms, given as floor_ms and the run's share of it.
#include "CPeerProcess.h"
#include "CStubDeviceCommunicationHost.h"
#include "SampleParameterDocument.h"
#include "ScopedEnvironment.h"
#include "bench/BenchRpcHost.h"
#include "bench/BenchSupport.h"
#include "connection/CDeviceCommunicationUty.h"
#include "connection/CRpcServicesFromDevice.h"
#include "erpc_gateway/CzuRPC_Proxy_XMLRPC_To_eRPC.h"
#include "platform/ComPortInfo.h"
#include "platform/xmlrpc/XmlRpcClient.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using DeviceCommunicationUty::CDeviceCommunicationUty;
using RpcServicesFromDevice::CRpcServicesFromDevice;

namespace
{

constexpr const char* LAN_ADDRESS = "127.0.7.60";
constexpr const char* GATEWAY_ADDRESS = "127.0.7.61";
constexpr const char* COM_NAME = "COM7";
constexpr double FLOOR_MS_PER_KEY = 84.0 * 10.0 / 57600.0 * 1e3;

enum Relay
{
    RELAY_LAN = 0,
    RELAY_SERIAL_UNPACED = 1,
    RELAY_SERIAL_PACED = 2
};

const std::string& SampleModel()
{
    static const std::string text = SampleParameterDocument::ReadSample("KSR-F400_V1.20.dm");
    return text;
}

// Reads a peer's output while the run lasts, so that its lines never fill the pipe.
class COutputDrain
{
public:
    explicit COutputDrain(CPeerProcess& peer)
        : m_Thread(
              [this, &peer]
              {
                  while (!m_Stop.load())
                      peer.ReadLine(std::chrono::milliseconds(100));
              })
    {
    }
    ~COutputDrain()
    {
        m_Stop = true;
        m_Thread.join();
    }

private:
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

// The application's side of a receive: the sample relay's model and values, and a device
// service client connected as the connection type connects.
class CReceiveHost : public CStubDeviceCommunicationHost
{
public:
    CReceiveHost(CDataModelToHMI& model, const std::string& type)
        : CStubDeviceCommunicationHost(model, LAN_ADDRESS), m_Type(type), m_RpcHost(type, &model),
          m_Client(m_RpcHost)
    {
        silent = true;
        receiving = true;
        transferKind = 0;
        selectedDevice = 0;
    }
    std::string GetConnectionType() const override { return m_Type; }
    CRpcServicesFromDevice& GetRpcServices() override { return m_Client; }

private:
    std::string m_Type;
    BenchSupport::CBenchHost m_RpcHost;
    CRpcServicesFromDevice m_Client;
};

// One relay of the kind given and the client connected to it, made for one benchmark run.
class CRelayUnderTest
{
public:
    explicit CRelayUnderTest(int relay)
    {
        dt_load_result loaded;
        if (!m_Model.LoadDeviceModel(SampleModel(), loaded))
            throw std::runtime_error("the sample model did not load: " + loaded.text);
        std::string device;
        m_Model.LoadParameterFile(SampleParameterDocument::BuildText(SampleModel()), device);
        if (relay == RELAY_LAN)
            StartLan();
        else
            StartSerial(relay == RELAY_SERIAL_PACED);
        m_Uty = std::make_unique<CDeviceCommunicationUty>(*m_Host);
    }
    ~CRelayUnderTest()
    {
        m_Uty.reset();
        m_Host.reset();
        if (m_Gateway)
            m_Gateway->Close();
        m_Gateway.reset();
        m_Drain.reset();
        m_Peer.reset();
    }

    // The receive's reading of every value; the number of values read.
    std::size_t Receive()
    {
        std::vector<dt_value_entry> entries;
        std::vector<std::string> values;
        if (!m_Uty->ReadValuesFromDevice(DeviceCommunicationUty::VALUES_ALL, entries, values))
            throw std::runtime_error("the receive failed");
        return values.size();
    }

    // The keys the receive asks, each `copies` times over, as one GetValue call's parameters (the
    // smoke run asks a sixty-fourth of them).
    XmlRpc::XmlRpcValue Keys(int copies)
    {
        std::vector<dt_value_entry> entries;
        m_Model.GetAllValues(entries, 0);
        entries.resize(std::max<std::size_t>(1, BenchSupport::Scaled(entries.size())));
        XmlRpc::XmlRpcValue::ValueArray keys;
        for (int copy = 0; copy < copies; ++copy)
            for (const dt_value_entry& entry : entries)
                keys.emplace_back(m_Host->GetRpcServices().MakeValueRequest(
                    m_Model.StripRootPath(CDataModelToHMI::StripTrailingSlash(entry.path)), entry.set, ""));
        return XmlRpc::XmlRpcValue(std::move(keys));
    }

    // One GetValue call; the number of values answered.
    int GetValue(const XmlRpc::XmlRpcValue& keys)
    {
        XmlRpc::XmlRpcValue result;
        if (!m_Caller->execute("Value_B.GetValue", keys, result, 600000) || m_Caller->isFault() ||
            result.getType() != XmlRpc::XmlRpcValue::TypeArray)
            throw std::runtime_error("GetValue failed: " + result.toText());
        return result.size();
    }

private:
    void StartLan()
    {
        m_Peer = std::make_unique<CPeerProcess>(
            "relay_sim.py", std::vector<std::string>{"--address", LAN_ADDRESS, "--port", "0", "--lifetime",
                                                     "600", "--max-calls", "1000000"});
        const std::string port = m_Peer->ReadLineStartingWith("port ");
        if (port.empty())
            throw std::runtime_error("relay_sim.py did not start");
        m_Drain = std::make_unique<COutputDrain>(*m_Peer);
        m_Host = std::make_unique<CReceiveHost>(m_Model, "LAN");
        m_Host->GetRpcServices().Connect("LAN", LAN_ADDRESS, false, std::stoi(port));
        m_Caller = std::make_unique<XmlRpc::XmlRpcClient>(LAN_ADDRESS, std::stoi(port));
    }

    void StartSerial(bool paced)
    {
        std::vector<std::string> options = {"--quiet",
                                            "--max-seconds",
                                            "600",
                                            "--max-frames",
                                            "10000000",
                                            "--value",
                                            "Comm_Modbus/Settings/Modbus_Address@0=17"};
        if (paced && !BenchSupport::IsSmokeRun())
            options.push_back("--pace");
        m_Peer = std::make_unique<CPeerProcess>("serial_relay_sim.py", options);
        const std::string pty = m_Peer->ReadLineStartingWith("PTY ");
        if (pty.empty())
            throw std::runtime_error("serial_relay_sim.py did not start");
        m_Drain = std::make_unique<COutputDrain>(*m_Peer);
        m_Environment.Set(ComPortInfo::BINDINGS_VARIABLE, std::string(COM_NAME) + "=" + pty);
        m_Environment.Set(CzuRPC_Proxy_XMLRPC_To_eRPC::ADDRESSES_VARIABLE, GATEWAY_ADDRESS);
        m_Gateway = std::make_unique<CzuRPC_Proxy_XMLRPC_To_eRPC>(std::function<void()>{});
        m_Gateway->SetDataModel(&m_Model);
        if (!m_Gateway->Init(COM_NAME, 0, 0) || !m_Gateway->Connect())
            throw std::runtime_error("the gateway did not connect");
        m_Host = std::make_unique<CReceiveHost>(m_Model, "ZU Line (V2)");
        m_Host->GetRpcServices().Connect("ZU Line (V2)", m_Gateway->GetListenIp(), false,
                                         m_Gateway->GetListenPort());
        m_Caller =
            std::make_unique<XmlRpc::XmlRpcClient>(m_Gateway->GetListenIp(), m_Gateway->GetListenPort());
    }

    CScopedEnvironment m_Environment;
    CDataModelToHMI m_Model;
    std::unique_ptr<CPeerProcess> m_Peer;
    std::unique_ptr<COutputDrain> m_Drain;
    std::unique_ptr<CzuRPC_Proxy_XMLRPC_To_eRPC> m_Gateway;
    std::unique_ptr<CReceiveHost> m_Host;
    std::unique_ptr<CDeviceCommunicationUty> m_Uty;
    std::unique_ptr<XmlRpc::XmlRpcClient> m_Caller;
};

void PerKey(benchmark::State& state, double seconds, double keys)
{
    const double msPerKey = keys > 0 ? seconds / keys * 1e3 : 0;
    state.counters["keys"] = keys / static_cast<double>(state.iterations());
    state.counters["ms_per_key"] = msPerKey;
    if (state.range(0) == RELAY_SERIAL_PACED)
    {
        state.counters["floor_ms"] = FLOOR_MS_PER_KEY;
        state.counters["of_floor"] = msPerKey / FLOOR_MS_PER_KEY;
    }
}

// The relay of the runs in progress: the runs of one relay follow each other and share it, and a
// run of another relay replaces it (the gateway's stack is one per process).
std::unique_ptr<CRelayUnderTest>& CurrentRelay()
{
    static std::unique_ptr<CRelayUnderTest> relay;
    return relay;
}

CRelayUnderTest& RelayFor(const benchmark::State& state)
{
    static int kind = -1;
    if (!CurrentRelay() || kind != state.range(0))
    {
        CurrentRelay().reset();
        kind = static_cast<int>(state.range(0));
        CurrentRelay() = std::make_unique<CRelayUnderTest>(kind);
    }
    return *CurrentRelay();
}

// Arg: the relay (0 LAN, 1 serial unpaced, 2 serial paced).
void BM_Receive(benchmark::State& state)
{
    CRelayUnderTest& relay = RelayFor(state);
    double seconds = 0;
    double keys = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        keys += static_cast<double>(relay.Receive());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    PerKey(state, seconds, keys);
}

// Args: the relay, and how many times over the GetValue asks the receive's keys (1: N, 4: 4N).
void BM_GetValue(benchmark::State& state)
{
    CRelayUnderTest& relay = RelayFor(state);
    const XmlRpc::XmlRpcValue keys = relay.Keys(static_cast<int>(state.range(1)));
    double seconds = 0;
    double answered = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        answered += relay.GetValue(keys);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    PerKey(state, seconds, answered);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The runs of each relay in a row; the paced runs take seconds per call and run once, and the
    // smoke run paces nothing.
    for (const int relay : {RELAY_LAN, RELAY_SERIAL_UNPACED, RELAY_SERIAL_PACED})
    {
        const int iterations = relay == RELAY_SERIAL_PACED || BenchSupport::IsSmokeRun() ? 1 : 3;
        benchmark::RegisterBenchmark("BM_Receive", BM_Receive)
            ->ArgName("relay")
            ->Arg(relay)
            ->Iterations(iterations)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_GetValue", BM_GetValue)
            ->ArgNames({"relay", "times"})
            ->Args({relay, 1})
            ->Args({relay, 4})
            ->Iterations(iterations)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    CurrentRelay().reset();
    benchmark::Shutdown();
    return 0;
}
