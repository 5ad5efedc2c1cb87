#pragma once

// The device service client: the one object through which every device service reaches the
// connected device. It owns the XML-RPC kit client of one endpoint and the service catalogue,
// and runs each device call on its worker thread while the user-interface thread waits in a loop
// that keeps the program responsive, shows progress and enforces the call's time-out. The worker
// is made once and kept: starting a thread costs as much as a whole call to a local gateway.
//
// Call results: 1 ok, 2 time-out, 3 fault reply, 4 user abort or aborted by another operation,
// 5 no response, 6 connection lost, 7 busy (a previous call is still in progress); 0 is only the
// start event of the diagnostic window.
//
// All operations run on the user-interface thread, except IsCallOk, which the connection-state
// thread reads.

#include "connection/CRpcServicesHost.h"
#include "connection/RpcServiceGroups.h"
#include "platform/xmlrpc/XmlRpcClient.h"
#include "platform/xmlrpc/XmlRpcValue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace RpcServicesFromDevice
{

class CRpcServicesFromDevice
{
public:
    enum : int
    {
        RPC_CALL_SENT = 0,
        RPC_OK = 1,
        RPC_TIMEOUT = 2,
        RPC_FAULT = 3,
        RPC_USER_ABORT = 4,
        RPC_NO_RESPONSE = 5,
        RPC_CONNECTION_LOST = 6,
        RPC_BUSY = 7,
    };

    // The worker's own bound beyond the call's time-out: a call the caller gave up on ends by then
    // at the latest, with its connection closed.
    static constexpr unsigned WORKER_TIMEOUT_MARGIN_MS = 1000;

    static constexpr int MODBUS_GATEWAY_PORT = 52157;
    static constexpr int OLDER_SERIAL_LINE_PORT = 52158;
    static constexpr int REMOTE_DEVICE_PORT = 52160;

    explicit CRpcServicesFromDevice(CRpcServicesHost& host);
    CRpcServicesFromDevice(const CRpcServicesFromDevice&) = delete;
    CRpcServicesFromDevice& operator=(const CRpcServicesFromDevice&) = delete;
    // Aborts a call in progress and waits for its worker first.
    virtual ~CRpcServicesFromDevice();

    // Points the client at the endpoint of the connection type; a port <= 0 follows from the
    // type. No connection is opened yet.
    void Connect(const std::string& connectionType, const std::string& host, bool remoteDevice, int port);
    // The host as the kit gets it: "localhost" for the Modbus gateway and the older serial line.
    std::string& GetHostAddress(std::string& out, const std::string& connectionType,
                                const std::string& host) const;
    int GetPortForConnection(const std::string& connectionType, bool remoteDevice) const;

    // Sends one call and waits for its outcome. params stays invalid for a method without
    // parameters; result is written only on code 1; a timeout of 0 is the default time-out.
    bool CreateThread_RPC_Execute(const std::string& methodName, const XmlRpc::XmlRpcValue& params,
                                  XmlRpc::XmlRpcValue& result, int& code, unsigned timeout = 0);
    // Ends the call in progress at once (its own wait reports 4) and waits for its worker.
    void AbortCallInProgress();
    // The next call shows a progress dialog with these texts.
    void RequestProgressDialog(const std::string& caption, const std::string& message, int animation,
                               bool showCancel);

    // The value read as a boolean; false for another type (with an ERROR record) and for none.
    static bool CheckBooleanResult(const XmlRpc::XmlRpcValue& value);
    // The last ended execute received a reply, or an abort by another operation is going on.
    bool IsCallOk() const { return m_bExecuteOk.load() || m_bPreempted.load(); }
    // The reply in the kit's text form; shown to the user where the rule says so.
    std::string GetFaultText(const XmlRpc::XmlRpcValue& value);
    std::string GetCurrentMethodName() const { return m_strMethodName; }
    // A call is in progress: its caller still waits, or its worker still runs after the caller
    // gave up.
    bool IsCallInFlight() const;

    // The revisions of the services version the device reported.
    void SetServiceRevisions(double servicesVersion);

    bool IsOlderSerialLine() const { return m_bOlderSerialLine; }
    bool IsDeviceTimeReadable() const { return m_bDeviceTimeReadable; }
    int GetDefaultTimeout() const { return m_DefaultTimeout; }
    const XmlRpc::XmlRpcClient* GetXmlRpcClient() const { return m_pXmlRpcClient.get(); }

    const RpcServiceGroup_App& App() const { return m_App; }
    const RpcServiceGroup_Connection& Connection() const { return m_Connection; }
    const RpcServiceGroup_IEC61850& IEC61850() const { return m_IEC61850; }
    const RpcServiceGroup_Password& Password() const { return m_Password; }
    const RpcServiceGroup_Recorder& Recorder() const { return m_Recorder; }
    const RpcServiceGroup_Value& Value() const { return m_Value; }
    const RpcServiceGroup_Time& Time() const { return m_Time; }
    const RpcServiceGroup_SCADA& SCADA() const { return m_SCADA; }
    const RpcServiceGroup_RemoteHMI& RemoteHMI() const { return m_RemoteHMI; }

private:
    struct dt_rpc_call;
    enum class WaitOutcome
    {
        workerEnded,
        timeout,
        cancelled,
        connectionLost,
    };

    // The worker: started by the first call and kept for the life of the client, it runs the
    // calls handed to it one after the other.
    void ThreadFunction_RPC_Worker(std::stop_token stop);
    void ThreadFunction_RPC_Execute(const std::shared_ptr<dt_rpc_call>& call);
    WaitOutcome WaitForWorker(const std::shared_ptr<dt_rpc_call>& call, unsigned timeout,
                              std::chrono::steady_clock::time_point start, CProgressDialog* dialog);
    void RunCall(const std::shared_ptr<dt_rpc_call>& call, const std::string& methodName,
                 const XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result, int& code, std::string& text,
                 unsigned timeout, std::chrono::steady_clock::time_point start);
    // The caller of the call has returned: the busy state ends now if its worker has ended.
    void EndCall(const std::shared_ptr<dt_rpc_call>& call);

    CRpcServicesHost& m_Host;
    std::unique_ptr<XmlRpc::XmlRpcClient> m_pXmlRpcClient;
    RpcServiceGroup_App m_App;
    RpcServiceGroup_Connection m_Connection;
    RpcServiceGroup_IEC61850 m_IEC61850;
    RpcServiceGroup_Password m_Password;
    RpcServiceGroup_Recorder m_Recorder;
    RpcServiceGroup_Value m_Value;
    RpcServiceGroup_Time m_Time;
    RpcServiceGroup_SCADA m_SCADA;
    RpcServiceGroup_RemoteHMI m_RemoteHMI;
    std::jthread m_hWorkerThread;
    std::atomic<bool> m_bExecuteOk{false};
    bool m_bFaultResponse = false;
    std::string m_strMethodName;
    XmlRpc::XmlRpcValue m_Params;
    XmlRpc::XmlRpcValue m_Result;
    int m_DefaultTimeout;
    bool m_bShowProgressDialog = false;
    std::string m_strProgressCaption;
    std::string m_strProgressMessage;
    int m_ProgressAnimation = 0;
    bool m_bProgressFlag = false;
    std::atomic<bool> m_bPreempted{false};
    bool m_bOlderSerialLine = false;
    bool m_bDeviceTimeReadable = false;

    // The busy state, the call handed to the worker and the end signals of the calls.
    mutable std::mutex m_CallMutex;
    std::condition_variable_any m_WorkToDo;
    std::condition_variable m_CallEnded;
    bool m_bBusy = false;
    std::shared_ptr<dt_rpc_call> m_pCurrentCall;
    std::shared_ptr<dt_rpc_call> m_pPendingCall;
    std::atomic<bool> m_bCallPending{false};
};

} // namespace RpcServicesFromDevice
