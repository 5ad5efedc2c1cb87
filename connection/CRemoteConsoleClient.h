#pragma once

// The client of the device's own console service: "GetDisplayBitmap" gives the front-panel screen
// as a BMP file image, "KeyEvent" presses one of the panel's keys by its code. It talks to the
// console port of the host the device services use, one call at a time, each on a worker thread
// of its own while the user-interface thread waits on the worker's end and handles window events
// meanwhile. After a time-out the worker may still be in its exchange; the client stays busy until
// it ends. Destroying the client ends such an exchange at once, closing its connection, and joins
// the worker first.
//
// Result codes as the device service client's: 1 ok, 2 time-out, 3 fault reply, 5 no response,
// 6 connection lost, 7 busy.

#include "connection/CRpcServicesHost.h"
#include "platform/xmlrpc/XmlRpcClient.h"
#include "platform/xmlrpc/XmlRpcValue.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace RpcServicesFromDevice
{
class CRpcServicesFromDevice;
}

class CRemoteConsoleClient
{
public:
    static constexpr int DEFAULT_CONSOLE_PORT = 52155;

    // host gives the time-out ("DeviceServiceTimeout", read here), the wait loop's events and
    // connection state, and the diagnostic window's rows.
    explicit CRemoteConsoleClient(CRpcServicesHost& host, int port = DEFAULT_CONSOLE_PORT);
    CRemoteConsoleClient(const CRemoteConsoleClient&) = delete;
    CRemoteConsoleClient& operator=(const CRemoteConsoleClient&) = delete;
    virtual ~CRemoteConsoleClient();

    // Points the client at the console port of the host the device services use for the
    // connection type; the connection stays open between calls only for the Modbus gateway.
    void Connect(const RpcServicesFromDevice::CRpcServicesFromDevice& services,
                 const std::string& connectionType, const std::string& deviceAddress);
    // The inflated BMP file image of the screen.
    bool GetDisplayBitmap(std::string& image);
    bool KeyEvent(int keyCode);

    // One call; a timeout of 0 is the client's. result is written only on code 1.
    bool CreateThread_RPC_Execute(const std::string& method, const XmlRpc::XmlRpcValue& params,
                                  XmlRpc::XmlRpcValue& result, int& code, unsigned timeout = 0);
    // A call is in flight: its caller waits, or its worker outlives a time-out.
    bool IsBusy() const;
    // Why the last GetDisplayBitmap failed after its call succeeded; empty otherwise.
    const std::string& GetImageError() const { return m_strImageError; }
    const XmlRpc::XmlRpcClient* GetXmlRpcClient() const { return m_pClient.get(); }
    int GetTimeout() const { return m_Timeout; }

private:
    struct dt_console_call;
    void ThreadFunction_RPC_Execute(const std::shared_ptr<dt_console_call>& call);
    // Ends the exchange in flight at once and joins its worker.
    void CloseCallInFlight();

    CRpcServicesHost& m_Host;
    int m_Port;
    int m_Timeout;
    std::unique_ptr<XmlRpc::XmlRpcClient> m_pClient;
    std::string m_strImageError;

    mutable std::mutex m_Mutex;
    std::condition_variable m_Ended;
    std::shared_ptr<dt_console_call> m_pCurrentCall; // set while busy
    std::thread m_hWorker;
};
