#pragma once

// The application's eRPC gateway for the serial-line relay family ("ZU Line (V2)"): Init opens the
// COM port and builds the eRPC client stack, Connect runs device discovery and its version check
// on the listening thread and then the gateway's XML-RPC server there, Close takes it all down.
// One gateway per process (the stack behind it is process-wide).

#include "connection/CErpcGateway.h"
#include "erpc_gateway/eRPC_Client.h"
#include "erpc_gateway/server/CProxy_XMLRPC_To_eRPC.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class CzuRPC_Proxy_XMLRPC_To_eRPC : public CErpcGateway
{
public:
    static constexpr int DEFAULT_LISTEN_PORT = 52164;
    // "A-B" (or "A"): the loopback addresses the server tries instead of 127.0.0.1 to 127.0.0.254.
    static constexpr const char* ADDRESSES_VARIABLE = "QUARROW_ERPC_ADDRESSES";

    // What the listening thread found: the value GetConnectState maps.
    static constexpr int CONNECT_OK = 0;
    static constexpr int CONNECT_DISCOVERY_FAILED = 100;
    static constexpr int CONNECT_VERSION_MISMATCH = 102;
    static constexpr int CONNECT_NOT_BOUND = 103;
    static constexpr int CONNECT_PENDING = -1;

    // `pump` is run while Connect waits, so that the windows keep answering.
    explicit CzuRPC_Proxy_XMLRPC_To_eRPC(std::function<void()> pump = {},
                                         const eRPC_Client::dt_stack_waits& waits = {});
    ~CzuRPC_Proxy_XMLRPC_To_eRPC() override;
    CzuRPC_Proxy_XMLRPC_To_eRPC(const CzuRPC_Proxy_XMLRPC_To_eRPC&) = delete;
    CzuRPC_Proxy_XMLRPC_To_eRPC& operator=(const CzuRPC_Proxy_XMLRPC_To_eRPC&) = delete;

    bool IsAvailable() const override { return true; }
    std::string GetUnavailableText() const override { return {}; }

    bool Init(const std::string& portName, int traceLevel, int listenPort) override;
    // Waits until the server is bound or the listening thread has ended; true when bound.
    bool Connect() override;
    // Throws the kit's exception when the work loop did not end.
    void Close() override;
    int GetPortOpenState() override;
    int GetConnectState() override;
    std::string GetListenAddress() override { return GetListenIp(); }
    std::string GetListenIp() const;
    void SetDataModel(CDataModelToHMI* model) override;

    int GetListenPort() const { return m_Port; }
    int GetConnectResult() const { return m_ConnectResult.load(); }

    // The relay's discovery and the version check: 0, 100 or 102.
    static int CheckDiscovery();

private:
    void TakeStack();
    void ThreadFunction_Listen_RPC_Calls();

    std::unique_ptr<CProxy_XMLRPC_To_eRPC> m_pServer;
    int m_Port = DEFAULT_LISTEN_PORT;
    CProxy_XMLRPC_To_eRPC::dt_address_range m_Range;
    eRPC_Client::dt_stack_waits m_Waits;
    std::function<void()> m_Pump;
    std::thread m_Listener;
    std::atomic<int> m_ConnectResult{CONNECT_PENDING};
    std::mutex m_Mutex;
    std::condition_variable m_StateChanged;
    bool m_ThreadEnded = false;
    bool m_OwnsStack = false;
};
