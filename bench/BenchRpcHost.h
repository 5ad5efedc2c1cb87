#pragma once

// The application as the device service client's benchmarks see it: no windows, nothing to pump,
// the link always present, and the model and connection type a benchmark gives it.

#include "connection/CRpcServicesFromDevice.h"
#include "connection/CRpcServicesHost.h"
#include "platform/xmlrpc/XmlRpcServer.h"
#include "platform/xmlrpc/XmlRpcServerMethod.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

namespace BenchSupport
{

class CBenchHost : public CRpcServicesHost
{
public:
    explicit CBenchHost(std::string connectionType = "ZU Line (V2)", CDataModelToHMI* model = nullptr)
        : m_ConnectionType(std::move(connectionType)), m_Model(model)
    {
    }

    int GetDeviceServiceTimeout() const override { return 60000; }
    int GetTcpIpPort() const override { return 52152; }
    int GetErpcProxyPort() const override { return 52164; }
    std::string GetConnectionType() const override { return m_ConnectionType; }
    bool IsTml3SlModbusUsed() const override { return false; }
    std::size_t GetDeviceServiceReplyLimit() const override { return 64u << 20; }
    std::uint64_t GetDeviceTransferLimit() const override { return 256u << 20; }
    std::size_t GetEventRecordCacheLimit() const override { return 20000; }
    CDataModelToHMI* GetDataModel() override { return m_Model; }
    bool IsConnected() const override { return true; }
    bool IsSilent() const override { return true; }
    bool IsServiceInfoMode() const override { return false; }
    void SetActivityAnimation(int) override {}
    void PumpPendingMessage() override {}
    bool CheckConnectionState() override { return true; }
    std::unique_ptr<CProgressDialog> CreateProgressDialog(const std::string&, const std::string&,
                                                          int) override
    {
        return nullptr;
    }
    void SetWaitCursor(bool) override {}
    void SetLastCallResult(int) override {}
    void AddDiagnosticEntry(int, const std::string&, int, const std::string&) override {}
    bool IsLinkUp() const override { return true; }
    bool IsDiagnosticWindowOpen() const override { return false; }

private:
    std::string m_ConnectionType;
    CDataModelToHMI* m_Model;
};

// A method of a bench relay from a function.
class CBenchMethod : public XmlRpc::XmlRpcServerMethod
{
public:
    using Body = std::function<void(XmlRpc::XmlRpcValue&, XmlRpc::XmlRpcValue&)>;
    CBenchMethod(const char* name, XmlRpc::XmlRpcServer* server, Body body)
        : XmlRpcServerMethod(name, server), m_Body(std::move(body))
    {
    }
    void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override
    {
        m_Body(params, result);
    }

private:
    Body m_Body;
};

// Our XmlRpcServer on a loopback address, served by a thread of its own from Start() on. The
// methods are registered with Server() before Start, and the owner stops the server before its
// methods go.
class CBenchServerThread
{
public:
    explicit CBenchServerThread(std::string address) : m_Address(std::move(address)) {}
    CBenchServerThread(const CBenchServerThread&) = delete;
    CBenchServerThread& operator=(const CBenchServerThread&) = delete;
    ~CBenchServerThread() { Stop(); }

    XmlRpc::XmlRpcServer& Server() { return m_Server; }
    void Start()
    {
        if (!m_Server.bindAndListen(m_Address, 0))
            throw std::runtime_error("cannot listen on " + m_Address + ": " + m_Server.getError());
        m_Thread = std::thread([this] { m_Server.work(-1); });
    }
    void Stop()
    {
        if (m_Thread.joinable())
        {
            m_Server.exit();
            m_Thread.join();
        }
    }
    int Port() const { return m_Server.getPort(); }

private:
    std::string m_Address;
    XmlRpc::XmlRpcServer m_Server;
    std::thread m_Thread;
};

// What every bench relay answers: the device information of a relay of the newer family and the
// trivial call "ping".
class CBenchDeviceMethods
{
public:
    explicit CBenchDeviceMethods(XmlRpc::XmlRpcServer& server)
        : m_DeviceInfo("Connection_A.GetDeviceInfo", &server,
                       [](XmlRpc::XmlRpcValue&, XmlRpc::XmlRpcValue& result)
                       {
                           result["DeviceName"] = "KSR-F400";
                           result["DeviceVersion"] = "1.20";
                           result["DeviceID"] = "1";
                           result["ServicesVersion"] = "1.70";
                       }),
          m_Ping("ping", &server, [](XmlRpc::XmlRpcValue&, XmlRpc::XmlRpcValue& result) { result = true; })
    {
    }

private:
    CBenchMethod m_DeviceInfo;
    CBenchMethod m_Ping;
};

// A file of noise that a relay hands out in chunks through its open, read and close methods (the
// device model, a disturbance record). A read starts at its ReadPos where the client sends one,
// else where the last one ended; every call of the three is counted.
class CBenchChunkedFile
{
public:
    CBenchChunkedFile(XmlRpc::XmlRpcServer& server, const char* open, const char* read, const char* close)
        : m_Open(open, &server,
                 [this](XmlRpc::XmlRpcValue&, XmlRpc::XmlRpcValue& result)
                 {
                     ++m_Calls;
                     m_Position = 0;
                     result["ResourceHandle"] = "1";
                     result["Size"] = std::to_string(m_Data.size());
                 }),
          m_Read(read, &server,
                 [this](XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result)
                 { AnswerChunk(params, result); }),
          m_Close(close, &server,
                  [this](XmlRpc::XmlRpcValue&, XmlRpc::XmlRpcValue& result)
                  {
                      ++m_Calls;
                      result = true;
                  })
    {
    }

    const std::string& Data() const { return m_Data; }
    // Set before the server starts, or between transfers.
    void SetNoise(std::size_t size, unsigned seed)
    {
        if (m_Data.size() == size)
            return;
        m_Data.assign(size, '\0');
        std::mt19937 random(seed);
        for (char& c : m_Data)
            c = static_cast<char>(random());
    }
    // Sample lines as a recorder writes them ("<number>,<time>,<eight values>"), cut to size.
    void SetSampleLines(std::size_t size, unsigned seed)
    {
        if (m_Data.size() == size && m_Data.find('\0') == std::string::npos)
            return;
        m_Data.clear();
        m_Data.reserve(size + 128);
        std::mt19937 random(seed);
        for (std::size_t line = 1; m_Data.size() < size; ++line)
        {
            m_Data += std::to_string(line) + ',' + std::to_string(line * 250);
            for (int value = 0; value < 8; ++value)
                m_Data += ',' + std::to_string(static_cast<int>(random() % 65536) - 32768);
            m_Data += '\n';
        }
        m_Data.resize(size);
    }
    std::size_t TakeCalls() { return m_Calls.exchange(0); }

private:
    void AnswerChunk(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result)
    {
        ++m_Calls;
        XmlRpc::XmlRpcValue& request = params[0];
        const std::size_t position =
            request.hasMember("ReadPos") ? std::stoul(request["ReadPos"].asString()) : m_Position;
        const std::size_t most =
            request.hasMember("ReadMax") ? std::stoul(request["ReadMax"].asString()) : 8192;
        const std::size_t start = std::min(position, m_Data.size());
        const std::size_t count = std::min(most, m_Data.size() - start);
        result["ReadCount"] = std::to_string(count);
        result["Data"] = XmlRpc::XmlRpcValue::BinaryData(m_Data.begin() + static_cast<long>(start),
                                                         m_Data.begin() + static_cast<long>(start + count));
        m_Position = start + count;
    }

    std::string m_Data;
    std::size_t m_Position = 0;
    std::atomic<std::size_t> m_Calls{0};
    CBenchMethod m_Open;
    CBenchMethod m_Read;
    CBenchMethod m_Close;
};

// A transfer in chunks against as many trivial calls ("ping") as the relay counted for it, in the
// same run: the transfer's time per iteration is the manual time; the counters give both times,
// their ratio and the transfer's MB/s. transfer() makes one transfer of `bytes` and says whether
// it came whole; takeCalls() returns and resets the relay's count of calls.
template <typename Transfer, typename TakeCalls>
void TransferVsTrivialCalls(benchmark::State& state, RpcServicesFromDevice::CRpcServicesFromDevice& client,
                            std::size_t bytes, Transfer transfer, TakeCalls takeCalls)
{
    double transferred = 0;
    double trivial = 0;
    std::size_t calls = 0;
    for (auto _ : state)
    {
        takeCalls();
        auto start = std::chrono::steady_clock::now();
        if (!transfer())
            state.SkipWithError("transfer failed");
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        transferred += seconds;
        calls = takeCalls();
        start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < calls; ++i)
        {
            XmlRpc::XmlRpcValue result;
            int code = 0;
            if (!client.CreateThread_RPC_Execute("ping", XmlRpc::XmlRpcValue(), result, code))
                state.SkipWithError("ping failed");
        }
        trivial += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["calls"] = static_cast<double>(calls);
    state.counters["transfer_ms"] = transferred / iterations * 1e3;
    state.counters["trivial_ms"] = trivial / iterations * 1e3;
    state.counters["transfer_over_trivial"] = trivial > 0 ? transferred / trivial : 0;
    state.counters["MB_per_s"] = static_cast<double>(bytes) / (transferred / iterations) / 1e6;
}

} // namespace BenchSupport
