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
#include "connection/DeviceServiceTypes.h"
#include "connection/RecorderServiceTypes.h"
#include "connection/RpcServiceGroups.h"
#include "connection/TcpIpConfiguration.h"
#include "platform/xmlrpc/XmlRpcClient.h"
#include "platform/xmlrpc/XmlRpcValue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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

    // The device operations' own texts and thresholds.
    static constexpr const char* BUILD_NUMBER_NOT_AVAILABLE = "not available";
    static constexpr const char* READ_MAX = "8192";
    static constexpr std::size_t READ_MAX_BYTES = 8192;
    // A model transfer may bring at most this many times the size the device announced.
    static constexpr std::uint64_t TRANSFER_SIZE_FACTOR = 2;
    // A chunk below an eighth of ReadMax is short. A device answers what was asked, or what its
    // buffer holds, and only the end of a transfer is short; a transfer of more short chunks than
    // this would take a call for every few bytes of the transfer limit, and ends as a failure.
    static constexpr std::size_t SHORT_CHUNK_BYTES = READ_MAX_BYTES / 8;
    static constexpr int SHORT_CHUNK_LIMIT = 16;

    static constexpr int MODBUS_GATEWAY_PORT = 52157;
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
    // Virtual so that a fuzzer can answer every device service's calls with its own replies.
    virtual bool CreateThread_RPC_Execute(const std::string& methodName, const XmlRpc::XmlRpcValue& params,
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

    // ---- Device information, login and passwords (CRpcServicesFromDevice_Device.cpp) ----

    // Reads what the device is and adapts the client to it: services revisions and feature flags.
    // False when the call failed, the reply was malformed or the device's services are newer than
    // this program supports (with a message).
    bool GetDeviceInfo(DeviceInfo& info);
    DeviceInfo GetStoredDeviceInfo() const { return m_DeviceInfo; }
    bool Login();
    bool Logout();
    // A boolean reply, or a text holding a number (0 accepted; otherwise, for example, the seconds
    // the device delays the next check). The password never reaches a log.
    bool CheckPassword(const std::string& password, const std::string& category, int& code, int& number);
    bool ChangePassword(const std::string& oldPassword, const std::string& newPassword,
                        const std::string& category, int& number);

    double GetServicesVersion() const { return m_ServicesVersion; }
    bool IsServices140() const { return m_bServices140; }
    bool HasAlarmRecorder() const { return m_bAlarmRecorder; }
    bool IsServices170() const { return m_bServices170; }
    // Whether the device's services version reaches a threshold written as a decimal text.
    bool ServicesAtLeast(const char* threshold) const;

    // ---- Values (CRpcServicesFromDevice_Values.cpp) ----

    // The key by which the device knows the value of a path relative to the model root: the path
    // itself for the gateways that resolve paths, else the decimal text of its object id.
    std::string ToDeviceValueKey(const std::string& relativePath) const;
    // "key set" to read, "key value set" to write; blanks in the value stay as they are.
    std::string MakeValueRequest(const std::string& relativePath, const std::string& setNumber,
                                 const std::string& value) const;
    // Device value key -> relative model path, built on first use. A key that two different paths
    // give maps to neither.
    const std::map<std::string, std::string>& GetValueKeyMap();
    bool BuildValueKeyMap();
    // The time-out of a call carrying n requests.
    unsigned BulkCallTimeout(std::size_t requests) const;

    bool GetValues(const std::vector<std::string>& requests, std::vector<std::string>& values,
                   bool withoutProgress);
    // One call for the paths; a bulk read (every row of a list) waits as long as a bulk call.
    bool GetValue(const std::vector<std::string>& paths, std::vector<std::string>& values, bool bulk = false);
    std::string& ReadNodeValue(std::string& value, const std::string& modelPath);
    bool SetValues(const std::vector<std::string>& requests, const SlvpFileData& page, int& code, int count);
    bool SetValue(const std::string& relativePath, const std::string& value);
    // The message of a rejected write; the message box's answer (IDOK and the like), or 0.
    int ReportSetValueError(const XmlRpc::XmlRpcValue& reply);

    // ---- Device model, single-line page, access control and configuration transfers
    // (CRpcServicesFromDevice_Transfers.cpp) ----

    // The device model in chunks, decompressed or as the device sends it; a language asks for that
    // variant ("ENG" in any case is the default model).
    bool TransferDeviceModel(std::string& data, bool decompress, const std::string& language);
    // The model as sent, written to the file.
    bool ReadDeviceModel(const std::string& filePath, const std::string& language);
    bool GetSLVP(std::string& fileName, std::string& data, std::string& errorText, bool defaultRequested);
    bool GetAccessControlConfig(AccessControlFileData& file, std::string& errorText, bool defaultRequested);
    void GetIec61850Configuration(std::string& data, std::string& extendedData);
    bool GetMasterICD(std::string& icd, bool decompress);

    // ---- Disturbance, event and fault recorders (CRpcServicesFromDevice_Recorders.cpp) ----
    // Every output list is emptied first and filled in reply order; a reply of another form than
    // the service states makes the operation fail.

    // The display text of a raw device time, or of a runtime text (first character a letter).
    std::string FormatDeviceTime(const std::string& raw, bool withMilliseconds) const;
    bool GetDisturbanceInfo(std::vector<DisturbanceRecordInfo>& rows);
    // One record in chunks, with its progress dialog; handle is the device's resource handle.
    bool ReadDisturbanceData(const std::string& recordText, const std::string& fileName, bool decompress,
                             std::string& data, std::string& handle);
    // True only when the device confirmed every batch of records; the log names those not deleted.
    bool DeleteDisturbanceData(const std::vector<std::string>& records);
    // The events from the given record number on; with none given, every event read from this
    // device so far, newest first (the client keeps them and asks the device only for new ones).
    bool GetEventInfo(const std::string& from, std::vector<EventRecordInfo>& rows);
    bool GetFaultInfo(const std::string& from, std::vector<FaultRecordInfo>& rows);
    // Answered from the client's cache when the same record (number and time) was read before.
    bool GetFaultDetails(const std::string& recordNumber, const std::string& recordTime,
                         std::vector<FaultDetailEntry>& entries);
    // The name of the value behind a device value key, the module's text for a module, or the key
    // itself when the loaded model does not know it.
    std::string GetValueTextByKey(const std::string& key);

    // ---- Start, statistic, trend and system recorders (CRpcServicesFromDevice_RecorderLogs.cpp) ----

    bool GetStartRecorderInfo(std::vector<StartRecordInfo>& rows);
    // The inflated record; data is empty on every failure.
    bool ReadStartRecorderData(const std::string& record, std::string& data);
    bool GetStartRecorderSummary(const std::string& record, std::vector<RecorderSummaryEntry>& entries);
    bool DeleteStartRecorderData(const std::vector<std::string>& records);
    bool GetStatisticRecorderInfo(std::vector<StatisticRecordInfo>& rows);
    bool GetStatisticRecorderSummary(const std::string& record, std::vector<RecorderSummaryEntry>& entries);
    bool GetTrendRecorderInfo(std::vector<TrendRecordInfo>& rows);
    // The inflated record, read in chunks with its progress dialog; data is empty on failure.
    bool ReadTrendRecorderData(const std::string& record, std::string& data);
    bool DeleteTrendRecorderData(const std::vector<std::string>& records);
    // Category 1 asks for the security messages, any other for the system messages.
    bool GetSystemRecorder(int category, std::vector<SystemRecorderMessage>& rows);
    // Deletes the messages from the given number downwards.
    bool DeleteSystemRecorderMessages(const std::string& record);

    // ---- IEC 61850 and SCADA configuration (CRpcServicesFromDevice_Configuration.cpp) ----
    // The documents travel as the caller gives them (compressed by the caller) and come back
    // inflated. GetMasterICD lies with the transfers.

    // The result is the call's success; accepted is the device's answer.
    bool SetIec61850Configuration(std::string_view data, std::string_view extendedData, bool& accepted);
    // received: the device delivered a mapping. errorDetails: the device's text of a refusal.
    bool GetScadaConfiguration(const std::string& protocolType, bool& received, std::string& mapping,
                               std::string& errorDetails);
    bool SetScadaConfiguration(std::string_view data, std::string_view extendedData,
                               const std::string& protocolType, const std::string& versiontagName,
                               const std::string& versiontagVersion, bool& accepted,
                               std::string& errorDetails);

    // ---- Device time and TCP/IP configuration (CRpcServicesFromDevice_Time.cpp) ----

    // The device's local time and, when it sends one (secondTime set), its UTC time; month 1 to 12.
    bool GetTime(int& year, int& month, int& day, int& hour, int& minute, bool& secondTime, int& utcYear,
                 int& utcMonth, int& utcDay, int& utcHour, int& utcMinute);
    // The runtime text of a device that counts runtime instead of a clock.
    bool GetTimeText(std::string& text);
    // The device's answer; false when the call failed.
    bool SetTime(int year, int month, int day, int hour, int minute, int second);
    // The record is left as it was when the call fails.
    bool GetTcpIpConfiguration(TcpIpConfiguration& configuration);
    // The result is the call's success; accepted is the device's answer.
    bool SetTcpIpConfiguration(const TcpIpConfiguration& configuration, bool& accepted);

    // ---- Remote console over the secured link (CRpcServicesFromDevice_RemoteHMI.cpp) ----

    // The inflated BMP file image of the device's screen.
    bool GetDisplayBitmap(std::string& image);
    // Presses the panel key of that name ("KEY1" to "KEY4", "INFO", "C", "OK", "CTRL"); true when
    // the device answered true.
    bool SetKeyEvent(const std::string& keyName);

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

    // CheckPassword and ChangePassword: the call and the reading of its reply.
    bool CallPasswordMethod(const RpcServiceDescriptor& method, const XmlRpc::XmlRpcValue& params, int& code,
                            int& number, const char* function);
    // GetSLVP and GetAccessControlConfig: a data reply's file, inflated.
    bool ReadDataReply(const RpcServiceDescriptor& method, bool defaultRequested, const char* failureText,
                       const char* function, std::string& fileName, std::string& data,
                       std::string& errorText);
    bool Inflate(const std::string& compressed, std::string& out) const;
    std::uint64_t TransferLimit() const;
    // Reads the chunks of an opened model into data; true when the end came after at least one chunk.
    bool ReadModelChunks(const std::string& handle, std::uint64_t announced, CProgressDialog* dialog,
                         std::string& data);

    // A chunked read of an opened model or record: the method with its parameters for the bytes
    // received so far, the size the device announced (0: none), the time-out of each call and the
    // dialog whose position follows the bytes. endWithoutData: a first ReadCount of 0 is a success
    // (the older serial line's gateway fetches the record itself).
    struct dt_chunk_read
    {
        std::string method;
        std::function<XmlRpc::XmlRpcValue(std::uint64_t received)> params;
        std::uint64_t announced = 0;
        unsigned timeout = 0;
        CProgressDialog* dialog = nullptr;
        bool endWithoutData = false;
        const char* function = "";
        const char* what = "";
    };
    // True when the end came after at least one chunk (or at once, with endWithoutData); every chunk
    // must hold the bytes it counts, at most SHORT_CHUNK_LIMIT chunks may be short, and the whole
    // stays within the transfer limit and a small multiple of the announced size.
    bool ReadChunks(const dt_chunk_read& read, std::string& data);
    // The call of a recorder method and its list reply read element by element; false, with rows
    // empty, when the call fails or an element is malformed.
    // skipEmpty: empty elements (the older-line gateway's record numbers that were not found)
    // are no rows; otherwise an element that is not a struct refuses the reply.
    bool ReadRecorderList(const RpcServiceDescriptor& method, const XmlRpc::XmlRpcValue& params,
                          const char* function,
                          const std::function<void(const XmlRpc::XmlRpcValue& element)>& readElement,
                          bool skipEmpty = false);
    bool ReadSummary(const RpcServiceDescriptor& method, const std::string& record, const char* function,
                     std::vector<RecorderSummaryEntry>& entries);
    bool DeleteRecords(const RpcServiceDescriptor& method, const XmlRpc::XmlRpcValue& params);
    // Drops the oldest cached events beyond the limit of the settings.
    void TrimEventRecordCache();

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
    DeviceInfo m_DeviceInfo;
    double m_ServicesVersion = 0;
    std::map<std::string, std::string> m_ValueKeyMap;
    bool m_bOlderSerialLine = false;
    bool m_bDeviceTimeReadable = false;
    bool m_bServices140 = false;
    bool m_bAlarmRecorder = false;
    bool m_bServices170 = false;

    // The recorder caches of the connected device, emptied by GetDeviceInfo. Events newest first.
    std::deque<EventRecordInfo> m_EventRecordCache;
    std::map<std::string, std::vector<FaultDetailEntry>> m_FaultDetailsCache;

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
