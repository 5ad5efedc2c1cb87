#pragma once

// The application as the device service client's benchmarks see it: no windows, nothing to pump,
// the link always present, and the model and connection type a benchmark gives it.

#include "connection/CRpcServicesHost.h"
#include "platform/xmlrpc/XmlRpcServer.h"

#include <cstdint>
#include <memory>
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

} // namespace BenchSupport
