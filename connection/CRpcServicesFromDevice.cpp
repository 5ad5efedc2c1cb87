/*
 * Sends device service calls through one long-lived worker thread, while the calling thread pumps
 * messages, moves the progress display and watches for cancel, abort and a lost link.
 * CreateThread_RPC_Execute claims the busy flag, RunCall hands the call over, the worker executes
 * it, and WaitForWorker reports how the wait ended. Method, parameters, result and outcome flags
 * are plain members shared by both threads; the rule of one call at a time keeps them to a single
 * call. Connect must have created the XML-RPC client, or the execute step fails.
 */
#include "connection/CRpcServicesFromDevice.h"

#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/xmlrpc/XmlRpcException.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace RpcServicesFromDevice
{
namespace
{

constexpr const char* BUSY_TEXT = "A previous service call is busy";
constexpr const char* ABORTED_TEXT = "Abort by other user request";
// Looked for anywhere in a fault's text, not compared with the whole of it.
constexpr const char* READ_TIMEOUT_FAULT = "Read Timeout failure!";
// The longest gap between two looks at messages, cancel and link; the worker's end cuts it short.
constexpr std::chrono::milliseconds WAIT_CADENCE{50};
// Putting a thread to sleep and waking it costs tens of microseconds, as much as a whole call to a
// local gateway: the waiting call and the idle worker first watch for the other side this long.
constexpr std::chrono::microseconds HANDOFF_SPIN{200};

constexpr const char* EXECUTE_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::CreateThread_RPC_Execute";
constexpr const char* WORKER_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::ThreadFunction_RPC_Execute";
constexpr const char* WORKER_LOOP_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::ThreadFunction_RPC_Worker";
constexpr const char* BOOLEAN_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::CheckBooleanResult";

// Whether done() came true within the bound, watched without sleeping. Yielding rather than
// spinning on the processor leaves it to the threads being waited for when all are busy.
template <typename Done> bool SpinUntil(Done done, std::chrono::microseconds bound)
{
    const auto end = std::chrono::steady_clock::now() + bound;
    // The condition is tested before the time, so one that is already true succeeds even with a
    // bound of zero.
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace

// One device call, shared by its waiting caller and its worker.
struct CRpcServicesFromDevice::dt_rpc_call
{
    // Guarded by m_CallMutex.
    bool workerStarted = false;
    // Once set, the worker has finished with the shared members for this call, or will never be
    // given it.
    bool ended = false;
    // Tells the worker that the caller is gone and that the busy flag is now the worker's to
    // clear.
    bool callerReturned = false;
    // ended, for watching without the lock.
    std::atomic<bool> finished{false};
    // Set by AbortCallInProgress; read by the call's own wait.
    std::atomic<bool> aborted{false};
    // Ends the call's execute at once.
    std::stop_source stop;
    // The worker's own bound: the call's time-out and the margin.
    int limitMs = 0;
};

CRpcServicesFromDevice::CRpcServicesFromDevice(CRpcServicesHost& host)
    : m_Host(host), m_DefaultTimeout(host.GetDeviceServiceTimeout())
{
}

CRpcServicesFromDevice::~CRpcServicesFromDevice()
{
    // Waits until the running call has ended, so the join below meets a worker that is idle or
    // about to be, which the stop request wakes. Joining here rather than in the jthread's own
    // destructor keeps the other members alive until the worker is gone.
    AbortCallInProgress();
    if (m_hWorkerThread.joinable())
    {
        m_hWorkerThread.request_stop();
        m_hWorkerThread.join();
    }
}

// The three named connection types take their port from the host whatever remoteDevice says. It
// counts only for the rest: PPP, for example, gives REMOTE_DEVICE_PORT when it is true and the
// host's TCP/IP port when it is false.
int CRpcServicesFromDevice::GetPortForConnection(const std::string& connectionType, bool remoteDevice) const
{
    if (connectionType == "ModbusTcpIpGateway")
        return m_Host.GetModbusTunnelPort();
    if (connectionType == "TML3SL")
        return m_Host.GetTml3SlProxyPort();
    if (connectionType == "ZU Line (V2)")
        return m_Host.GetErpcProxyPort();
    return remoteDevice ? REMOTE_DEVICE_PORT : m_Host.GetTcpIpPort();
}

// ZU Line (V2) has a proxy port of its own but keeps the given host; only the two types named here
// are redirected to this machine. The returned reference is out itself.
std::string& CRpcServicesFromDevice::GetHostAddress(std::string& out, const std::string& connectionType,
                                                    const std::string& host) const
{
    out = (connectionType == "ModbusTcpIpGateway" || connectionType == "TML3SL") ? "localhost" : host;
    return out;
}

void CRpcServicesFromDevice::Connect(const std::string& connectionType, const std::string& host,
                                     bool remoteDevice, int port)
{
    // A port above 0 overrides the one that belongs to the connection type.
    if (port <= 0)
        port = GetPortForConnection(connectionType, remoteDevice);
    std::string address;
    GetHostAddress(address, connectionType, host);
    if (m_pXmlRpcClient)
    {
        // The worker may be inside execute on the old client, so the call has to end before that
        // object is destroyed.
        AbortCallInProgress();
        m_pXmlRpcClient.reset();
    }
    m_pXmlRpcClient = std::make_unique<XmlRpc::XmlRpcClient>(address, port);
    m_pXmlRpcClient->setMaxReplySize(m_Host.GetDeviceServiceReplyLimit());
    // Asks the host for its connection type instead of using the argument; the keep-open choice
    // below takes both into account.
    m_bOlderSerialLine = m_Host.GetConnectionType() == "TML3SL";
    // The device time counts as unreadable only when the older serial line is used together with
    // Modbus.
    m_bDeviceTimeReadable = !(m_bOlderSerialLine && m_Host.IsTml3SlModbusUsed());
    // The local gateways and the TLS proxy keep their connection; a device is sent every call on
    // a connection of its own.
    const bool keepOpen = connectionType == "ModbusTcpIpGateway" || connectionType == "ZU Line (V2)" ||
                          connectionType == "PPP-TlsProxy" || m_bOlderSerialLine;
    m_pXmlRpcClient->setKeepOpen(keepOpen);
}

// Version 1.05 gives A for both groups, 1.10 gives B for the recorder and A for the values, and
// 1.20 gives B for both. A is set explicitly too, so a client that moves from a newer device to an
// older one goes back.
void CRpcServicesFromDevice::SetServiceRevisions(double servicesVersion)
{
    const std::string recorder = servicesVersion >= 1.10 ? "B" : "A";
    for (RpcServiceDescriptor* descriptor :
         {&m_Recorder.GetDisturbanceInfo, &m_Recorder.OpenDisturbanceDataForRead,
          &m_Recorder.ReadDisturbanceData, &m_Recorder.CloseDisturbanceData,
          &m_Recorder.DeleteDisturbanceData, &m_Recorder.GetEventInfo, &m_Recorder.GetFaultInfo,
          &m_Recorder.GetFaultDetails})
        descriptor->SetRevision(recorder);
    const std::string value = servicesVersion >= 1.20 ? "B" : "A";
    m_Value.GetValue.SetRevision(value);
    m_Value.SetValue.SetRevision(value);
}

// Only stores the request. RunCall creates the dialog for the next call and then drops the
// request, as does a call refused as busy, so it has to be made again for each call that wants a
// dialog.
void CRpcServicesFromDevice::RequestProgressDialog(const std::string& caption, const std::string& message,
                                                   int animation, bool showCancel)
{
    m_bShowProgressDialog = true;
    m_strProgressCaption = caption;
    m_strProgressMessage = message;
    m_ProgressAnimation = animation;
    m_bProgressFlag = showCancel;
}

bool CRpcServicesFromDevice::IsCallInFlight() const
{
    std::lock_guard<std::mutex> lock(m_CallMutex);
    return m_bBusy;
}

// The caller's half of the release. While the worker is still executing, the busy flag stays set
// and the worker clears it at its end. The comparison with m_pCurrentCall keeps a late caller from
// freeing the busy state of a newer call.
void CRpcServicesFromDevice::EndCall(const std::shared_ptr<dt_rpc_call>& call)
{
    std::lock_guard<std::mutex> lock(m_CallMutex);
    call->callerReturned = true;
    if (call->ended && m_pCurrentCall == call)
    {
        m_bBusy = false;
        m_pCurrentCall.reset();
    }
}

// Returns at once when nothing is in flight, and otherwise only when the call has ended, so that
// the XML-RPC client may then be replaced. It blocks without pumping messages.
void CRpcServicesFromDevice::AbortCallInProgress()
{
    std::shared_ptr<dt_rpc_call> call;
    {
        std::lock_guard<std::mutex> lock(m_CallMutex);
        if (!m_bBusy)
            return;
        // Not null here, because m_bBusy and m_pCurrentCall are set and cleared together under
        // this lock.
        call = m_pCurrentCall;
        call->aborted = true;
        m_bPreempted = true;
        // A call aborted before it was handed to the worker is never handed over.
        if (!call->workerStarted)
        {
            // RunCall tests ended under the same lock before it hands a call over. Without this
            // mark the wait below would have no worker to end it.
            call->ended = true;
            call->finished = true;
        }
    }
    // The stop request makes the pending execute fail at once; the worker closes the connection.
    call->stop.request_stop();
    std::unique_lock<std::mutex> lock(m_CallMutex);
    m_CallEnded.wait(lock, [&] { return call->ended; });
    // The aborted caller may still be in its wait loop, even further up this thread's stack if a
    // pumped message led here. Freeing the busy state now lets a new call start before that caller
    // returns.
    if (m_pCurrentCall == call)
    {
        m_bBusy = false;
        m_pCurrentCall.reset();
    }
}

void CRpcServicesFromDevice::ThreadFunction_RPC_Worker(std::stop_token stop)
{
    for (;;)
    {
        std::shared_ptr<dt_rpc_call> call;
        try
        {
            std::unique_lock<std::mutex> lock(m_CallMutex);
            // Gives false only when a stop is requested and nothing is pending; a call handed over
            // before the stop is still executed.
            if (!m_WorkToDo.wait(lock, stop, [&] { return m_pPendingCall != nullptr; }))
                return;
            call = std::move(m_pPendingCall);
            // Mirrors m_pPendingCall so that the spin below can watch for work without the lock;
            // the two change together under it.
            m_bCallPending = false;
        }
        catch (...)
        {
            // The worker must stay: a call handed over and never taken would keep the client busy.
            Log::Write(Log::Severity::error, this, WORKER_LOOP_FUNCTION, "Exception thrown! ");
            continue;
        }
        ThreadFunction_RPC_Execute(call);
        // Calls often follow each other closely (a transfer in steps, a refresh of several views).
        SpinUntil([&] { return m_bCallPending.load() || stop.stop_requested(); }, HANDOFF_SPIN);
    }
}

void CRpcServicesFromDevice::ThreadFunction_RPC_Execute(const std::shared_ptr<dt_rpc_call>& call)
{
    // The caller may start another call as soon as the end is signalled: keep the name here.
    const std::string method = m_strMethodName;
    // The inner try turns a failed exchange into a failed call, and the outer one catches the
    // rest, such as a failure while logging. Either way control reaches the locked block below;
    // without it the caller would wait for its time-out and the client would stay busy.
    try
    {
        if (Log::IsEnabled(Log::Severity::verbose))
            Log::Write(Log::Severity::verbose, this, WORKER_FUNCTION, "start Servicemethod= " + method);
        bool ok = false;
        bool fault = false;
        try
        {
            if (m_pXmlRpcClient)
            {
                // The members are used without the lock: RunCall fills them before the handover,
                // and no other call may write them until this one has ended.
                ok = m_pXmlRpcClient->execute(method, m_Params, m_Result, call->limitMs,
                                              call->stop.get_token());
                fault = ok && m_pXmlRpcClient->isFault();
            }
        }
        catch (...)
        {
            Log::Write(Log::Severity::error, this, WORKER_FUNCTION,
                       "Throws an exception! Servicemethod= " + method);
            ok = false;
        }
        // Both flags are written before ended and finished are set, so a caller that sees either
        // of those also sees the right outcome.
        m_bFaultResponse = fault;
        m_bExecuteOk = ok;
    }
    catch (...)
    {
        m_bExecuteOk = false;
    }
    {
        std::lock_guard<std::mutex> lock(m_CallMutex);
        call->ended = true;
        call->finished = true;
        // A caller that gave up left the busy state to the worker.
        if (call->callerReturned && m_pCurrentCall == call)
        {
            m_bBusy = false;
            m_pCurrentCall.reset();
        }
    }
    // Wakes all waiters, since the call's own caller and a thread in AbortCallInProgress may both
    // be waiting.
    m_CallEnded.notify_all();
    if (Log::IsEnabled(Log::Severity::verbose))
        Log::Write(Log::Severity::verbose, this, WORKER_FUNCTION, "Exit Servicemethod= " + method);
}

CRpcServicesFromDevice::WaitOutcome
CRpcServicesFromDevice::WaitForWorker(const std::shared_ptr<dt_rpc_call>& call, unsigned timeout,
                                      std::chrono::steady_clock::time_point start, CProgressDialog* dialog)
{
    // Each pass looks at the worker's end first and the time-out second, so a call that has
    // finished wins over a time-out reached in the same pass. Cancel and link are looked at only
    // after a slice of waiting.
    bool firstPass = true;
    for (;;)
    {
        {
            std::lock_guard<std::mutex> lock(m_CallMutex);
            if (call->ended)
                return WaitOutcome::workerEnded;
        }
        const auto elapsed = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count());
        // Has to come before the division below. A time-out of 0 thus gives up at the first look
        // unless the call has already ended.
        if (timeout == 0)
            return WaitOutcome::timeout;
        // The share of the time-out used up, in percent: 1500 ms of 5000 give 30.
        m_Host.SetActivityAnimation(static_cast<int>(std::min<std::uint64_t>(elapsed * 100 / timeout, 100)));
        if (elapsed >= timeout)
            return WaitOutcome::timeout;
        // Waiting on the worker's end rather than sleeping: an answer is taken the moment it is in.
        if (firstPass && SpinUntil([&] { return call->finished.load(); }, HANDOFF_SPIN))
            return WaitOutcome::workerEnded;
        // Only the first pass spins, which catches the quick answers; a longer call sleeps between
        // its looks.
        firstPass = false;
        {
            // At 4980 ms of 5000 the slice is 20 ms instead of 50. The difference cannot wrap,
            // because elapsed is below timeout here.
            const auto cadence = std::min(WAIT_CADENCE, std::chrono::milliseconds(timeout - elapsed));
            std::unique_lock<std::mutex> lock(m_CallMutex);
            if (m_CallEnded.wait_for(lock, cadence, [&] { return call->ended; }))
                return WaitOutcome::workerEnded;
        }
        // The lock is free again at this point: a handler may call AbortCallInProgress, which
        // takes it and ends this call, and the next pass then finds ended set.
        m_Host.PumpPendingMessage();
        if (dialog != nullptr && dialog->IsCancelled())
            return WaitOutcome::cancelled;
        if (!m_Host.CheckConnectionState())
            return WaitOutcome::connectionLost;
    }
}

// Puts the claim and the release of the busy flag around RunCall, and follows the row for the sent
// call with a second one holding the outcome, whichever way the call went.
bool CRpcServicesFromDevice::CreateThread_RPC_Execute(const std::string& methodName,
                                                      const XmlRpc::XmlRpcValue& params,
                                                      XmlRpc::XmlRpcValue& result, int& code,
                                                      unsigned timeout)
{
    code = RPC_CALL_SENT;
    std::string text;
    const auto start = std::chrono::steady_clock::now();
    bool timed = false;
    std::shared_ptr<dt_rpc_call> call;
    try
    {
        m_Host.AddDiagnosticEntry(RPC_CALL_SENT, methodName, -1, text);
        {
            std::lock_guard<std::mutex> lock(m_CallMutex);
            // Tested and set under one lock, so only one of two callers gets the client; the other
            // leaves with RPC_BUSY.
            if (!m_bBusy)
            {
                call = std::make_shared<dt_rpc_call>();
                m_bBusy = true;
                m_pCurrentCall = call;
            }
        }
        if (!call)
        {
            text = BUSY_TEXT;
            code = RPC_BUSY;
            // A refused call uses up the dialog request too, or the dialog would appear on some
            // later call.
            m_bShowProgressDialog = false;
        }
        else
        {
            // A refused call is entered with 0 ms, as it never ran.
            timed = true;
            RunCall(call, methodName, params, result, code, text, timeout, start);
        }
    }
    catch (...)
    {
        Log::Write(Log::Severity::error, this, EXECUTE_FUNCTION, "Exception thrown! ");
        if (call)
        {
            std::lock_guard<std::mutex> lock(m_CallMutex);
            // An exception before the handover leaves no worker to end the call. Marking it here
            // lets EndCall free the busy flag; after the handover that is the worker's part.
            if (!call->workerStarted)
            {
                call->ended = true;
                call->finished = true;
            }
        }
    }
    if (call)
        EndCall(call);
    const int elapsed = timed ? static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                     std::chrono::steady_clock::now() - start)
                                                     .count())
                              : 0;
    // Guarded separately, so that a failure while reporting does not leave this method as an
    // exception after the call has been released.
    try
    {
        m_Host.AddDiagnosticEntry(code, methodName, elapsed, text);
        m_Host.SetActivityAnimation(-1);
    }
    catch (...)
    {
        Log::Write(Log::Severity::error, this, EXECUTE_FUNCTION, "Exception thrown! ");
    }
    return code == RPC_OK;
}

// Runs on the caller's thread and lets exceptions pass to CreateThread_RPC_Execute, which releases
// the call.
void CRpcServicesFromDevice::RunCall(const std::shared_ptr<dt_rpc_call>& call, const std::string& methodName,
                                     const XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result,
                                     int& code, std::string& text, unsigned timeout,
                                     std::chrono::steady_clock::time_point start)
{
    m_Host.SetActivityAnimation(0);
    std::unique_ptr<CProgressDialog> dialog;
    if (m_bShowProgressDialog)
    {
        dialog = m_Host.CreateProgressDialog(m_strProgressCaption, m_strProgressMessage, m_ProgressAnimation);
        // The host may give no dialog; the call then runs without one and cannot be cancelled by
        // the user through it.
        if (dialog)
        {
            dialog->SetParamFlag(m_bProgressFlag);
            dialog->CreateDialog(false);
        }
    }
    const unsigned callTimeout =
        timeout != 0 ? timeout : static_cast<unsigned>(std::max(m_DefaultTimeout, 0));
    {
        std::lock_guard<std::mutex> lock(m_CallMutex);
        // Unless an operation run from the steps above aborted this call already.
        if (!call->ended)
        {
            // The worker is started by the first call handed over and then serves the later ones.
            if (!m_hWorkerThread.joinable())
                m_hWorkerThread =
                    std::jthread([this](std::stop_token stop) { ThreadFunction_RPC_Worker(stop); });
            m_strMethodName = methodName;
            m_Params = params;
            // Added in 64 bits so that a large time-out cannot wrap, then cut to the int range.
            // The margin makes the caller's time-out come first, while the worker's execute still
            // has a bound of its own.
            const std::uint64_t limit = std::uint64_t{callTimeout} + WORKER_TIMEOUT_MARGIN_MS;
            call->limitMs = static_cast<int>(std::min<std::uint64_t>(limit, INT_MAX));
            call->workerStarted = true;
            m_pPendingCall = call;
            m_bCallPending = true;
        }
    }
    // After an early abort nothing is pending, and the worker's wait condition simply sends it
    // back to sleep.
    m_WorkToDo.notify_one();
    const WaitOutcome outcome = WaitForWorker(call, callTimeout, start, dialog.get());
    dialog.reset();
    if (outcome == WaitOutcome::workerEnded)
        m_Host.SetActivityAnimation(100);
    m_bShowProgressDialog = false;

    // The worker's flags belong to this call only when its worker has ended.
    if (call->aborted)
    {
        // Tested before the other outcomes, because the abort may already have freed the client
        // and the shared flags may belong to a newer call.
        code = RPC_USER_ABORT;
        text = ABORTED_TEXT;
        m_Host.SetLastCallResult(RPC_USER_ABORT);
    }
    else if (outcome == WaitOutcome::timeout)
    {
        // The worker is not stopped here: it goes on until an answer or its own bound, and the
        // client stays busy until then.
        code = RPC_TIMEOUT;
        m_Host.SetLastCallResult(RPC_TIMEOUT);
    }
    else if (outcome == WaitOutcome::cancelled)
    {
        code = RPC_USER_ABORT;
        m_Host.SetLastCallResult(RPC_USER_ABORT);
    }
    else if (outcome == WaitOutcome::connectionLost)
        code = RPC_CONNECTION_LOST;
    else if (m_bExecuteOk && m_bFaultResponse)
    {
        // A fault reply is a completed exchange with m_bExecuteOk true, so it has to be told apart
        // before the call can count as RPC_OK.
        code = RPC_FAULT;
        text = GetFaultText(m_Result);
    }
    else if (!m_bExecuteOk)
        code = RPC_NO_RESPONSE;
    else
        code = RPC_OK;

    // With the link gone, every failure is reported as a lost connection, a time-out or an abort
    // included.
    if (code != RPC_OK && !m_Host.CheckConnectionState())
        code = RPC_CONNECTION_LOST;
    m_bPreempted = false;
    // Moved only on success, so after a failure the caller's result is as it was.
    if (code == RPC_OK)
        result = std::move(m_Result);
}

// A value that cannot be read as a boolean counts as false, so the caller cannot tell it from a
// false sent by the device.
bool CRpcServicesFromDevice::CheckBooleanResult(const XmlRpc::XmlRpcValue& value)
{
    XmlRpc::XmlRpcValue copy = value;
    try
    {
        return copy.asBool();
    }
    catch (const XmlRpc::XmlRpcException&)
    {
        Log::Write(Log::Severity::error, nullptr, BOOLEAN_FUNCTION,
                   "Exception: May be occur if current XmlRpc instance is already invalid ");
        return false;
    }
}

// Returns the text in every case. The message box is a side effect, left out for a read time-out,
// an empty text, a link that is down, or when the diagnostic window is open.
std::string CRpcServicesFromDevice::GetFaultText(const XmlRpc::XmlRpcValue& value)
{
    std::string text = value.toText();
    if (text.find(READ_TIMEOUT_FAULT) == std::string::npos && m_Host.IsLinkUp() &&
        !m_Host.IsDiagnosticWindowOpen() && !text.empty())
        ShowMessage(text, MessageButtons::ok);
    return text;
}

} // namespace RpcServicesFromDevice
