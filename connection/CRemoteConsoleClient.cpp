/*
 * Runs XML-RPC calls on a worker thread, while the calling thread waits in short slices and pumps
 * window messages and watches the link between them. The data of a call sit in a shared record
 * that both threads hold, so a caller that gives up can return while the worker still writes its
 * answer there. m_pCurrentCall is the busy mark, and normally the side that finishes last clears
 * it under m_Mutex. Connect has to come before the first call; GetDisplayBitmap and KeyEvent only
 * build parameters and read the reply.
 */
#include "connection/CRemoteConsoleClient.h"

#include "connection/CRpcServicesFromDevice.h"
#include "connection/DisplayBitmapReply.h"
#include "platform/BitmapFile.h"
#include "platform/Log.h"
#include "platform/xmlrpc/XmlRpcLogHandler.h"

#include <algorithm>
#include <chrono>
#include <climits>

namespace
{

using RpcServicesFromDevice::CRpcServicesFromDevice;

constexpr const char* BUSY_TEXT = "A previous service call is busy";
constexpr const char* EXECUTE_FUNCTION = "CRemoteConsoleClient::CreateThread_RPC_Execute";
constexpr const char* WORKER_FUNCTION = "CRemoteConsoleClient::ThreadFunction_RPC_Execute";
constexpr const char* BITMAP_FUNCTION = "CRemoteConsoleClient::GetDisplayBitmap";
// How long the waiting thread sleeps on the worker's end before it looks at the window events.
constexpr std::chrono::milliseconds EVENT_CADENCE{10};
// The worker's own bound beyond the call's time-out, as the device service client's.
constexpr unsigned WORKER_MARGIN_MS = CRpcServicesFromDevice::WORKER_TIMEOUT_MARGIN_MS;
constexpr int KIT_LOG_VERBOSITY = 5;

} // namespace

// One call, shared by its waiting caller and its worker; guarded by m_Mutex once the worker runs.
struct CRemoteConsoleClient::dt_console_call
{
    std::string method;
    XmlRpc::XmlRpcValue params;
    XmlRpc::XmlRpcValue result;
    // The worker's bound in milliseconds, longer than the caller's time-out by the margin, so that
    // the caller normally gives up first.
    int limitMs = 0;
    std::stop_source stop;
    // True for any completed exchange, a fault reply included; fault then tells the two apart.
    bool executeOk = false;
    bool fault = false;
    // This flag and the next decide who clears m_pCurrentCall: the side that sets its own second
    // finds the other already set.
    bool ended = false;
    bool callerReturned = false;
};

// A negative time-out becomes 0 because it is later cast to unsigned, where -1 would mean a wait
// of about 49 days.
CRemoteConsoleClient::CRemoteConsoleClient(CRpcServicesHost& host, int port)
    : m_Host(host), m_Port(port), m_Timeout(std::max(host.GetDeviceServiceTimeout(), 0))
{
}

CRemoteConsoleClient::~CRemoteConsoleClient()
{
    // The worker uses the client, the mutex and the condition variable, so it must be gone before
    // the members are; destroying a joinable std::thread would also end the process.
    CloseCallInFlight();
}

void CRemoteConsoleClient::CloseCallInFlight()
{
    std::shared_ptr<dt_console_call> call;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        call = m_pCurrentCall;
    }
    // Stop and join are done without m_Mutex: the worker needs it to mark its end, and joining
    // with the lock held would deadlock.
    if (call)
        call->stop.request_stop();
    if (m_hWorker.joinable())
        m_hWorker.join();
    // The worker clears the mark only when its caller has returned, so it is dropped here in
    // either case.
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_pCurrentCall.reset();
}

void CRemoteConsoleClient::Connect(const CRpcServicesFromDevice& services, const std::string& connectionType,
                                   const std::string& deviceAddress)
{
    // The worker of an earlier call uses the client object that is replaced below, so that call
    // must end first.
    CloseCallInFlight();
    std::string host;
    // Gives localhost for ModbusTcpIpGateway and TML3SL and the device's address otherwise; the
    // port is m_Port either way.
    services.GetHostAddress(host, connectionType, deviceAddress);
    m_pClient = std::make_unique<XmlRpc::XmlRpcClient>(host, m_Port);
    m_pClient->setKeepOpen(connectionType == "ModbusTcpIpGateway");
    m_pClient->setMaxReplySize(m_Host.GetDeviceServiceReplyLimit());
    XmlRpc::XmlRpcLogHandler::setVerbosity(KIT_LOG_VERBOSITY);
}

bool CRemoteConsoleClient::IsBusy() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_pCurrentCall != nullptr;
}

// Works on locals and publishes them in one locked step, so the caller sees either no end or a
// complete outcome. The record's method, params and limitMs are read without the lock because they
// are written before the thread starts.
void CRemoteConsoleClient::ThreadFunction_RPC_Execute(const std::shared_ptr<dt_console_call>& call)
{
    bool ok = false;
    bool fault = false;
    XmlRpc::XmlRpcValue result;
    try
    {
        ok = m_pClient->execute(call->method, call->params, result, call->limitMs, call->stop.get_token());
        fault = ok && m_pClient->isFault();
    }
    catch (...)
    {
        // An exception leaving a thread function would terminate the process, so it is turned into
        // a failed execute.
        Log::Write(Log::Severity::error, this, WORKER_FUNCTION,
                   "Exception: Application exits and try to logout from an existing connection.");
        ok = false;
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        call->executeOk = ok;
        call->fault = fault;
        call->result = std::move(result);
        call->ended = true;
        // A caller that gave up left the busy state to the worker.
        if (call->callerReturned && m_pCurrentCall == call)
            m_pCurrentCall.reset();
    }
    // The members are still there even if the caller has left, because the destructor joins this
    // thread first.
    m_Ended.notify_all();
}

// Claims the busy mark, starts the worker, waits in slices and translates the outcome into a code.
// A message handler run during the wait may call in here again on the same thread; that inner call
// finds the mark set and gets RPC_BUSY.
bool CRemoteConsoleClient::CreateThread_RPC_Execute(const std::string& method,
                                                    const XmlRpc::XmlRpcValue& params,
                                                    XmlRpc::XmlRpcValue& result, int& code, unsigned timeout)
{
    code = CRpcServicesFromDevice::RPC_CALL_SENT;
    std::string text;
    int elapsedMs = 0;
    std::shared_ptr<dt_console_call> call;
    try
    {
        m_Host.AddDiagnosticEntry(CRpcServicesFromDevice::RPC_CALL_SENT, method, -1, text);
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Test and claim share one lock, so two callers cannot both get through.
            if (m_pCurrentCall == nullptr && m_pClient)
            {
                call = std::make_shared<dt_console_call>();
                m_pCurrentCall = call;
            }
        }
        if (!call)
        {
            code = m_pClient ? CRpcServicesFromDevice::RPC_BUSY : CRpcServicesFromDevice::RPC_NO_RESPONSE;
            text = m_pClient ? BUSY_TEXT : "The console is not connected";
        }
        else
        {
            const unsigned callTimeout = timeout != 0 ? timeout : static_cast<unsigned>(m_Timeout);
            call->method = method;
            call->params = params;
            // The sum is made in 64 bits, since a time-out near the top of unsigned would
            // otherwise wrap to a tiny bound, and is then cut to what an int holds.
            call->limitMs = static_cast<int>(
                std::min<std::uint64_t>(std::uint64_t{callTimeout} + WORKER_MARGIN_MS, INT_MAX));
            // The worker of the previous call has ended (the client was not busy): joining is at once.
            if (m_hWorker.joinable())
                m_hWorker.join();
            const auto start = std::chrono::steady_clock::now();
            // The lambda holds its own share of the record, which keeps it alive after a caller
            // that timed out has returned.
            m_hWorker = std::thread([this, call] { ThreadFunction_RPC_Execute(call); });

            bool timedOut = false;
            bool linkLost = false;
            for (;;)
            {
                {
                    std::unique_lock<std::mutex> lock(m_Mutex);
                    const auto elapsed = std::chrono::steady_clock::now() - start;
                    const auto left = std::chrono::milliseconds(callTimeout) - elapsed;
                    // Waits for the shorter of 10 ms and the time left: with 3 ms left the slice
                    // is 3 ms, so the time-out is not overrun by a whole slice.
                    if (m_Ended.wait_for(lock,
                                         std::min<std::chrono::steady_clock::duration>(EVENT_CADENCE, left),
                                         [&] { return call->ended; }))
                        break;
                }
                if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(callTimeout))
                {
                    timedOut = true;
                    m_Host.SetLastCallResult(CRpcServicesFromDevice::RPC_TIMEOUT);
                    break;
                }
                // Called without m_Mutex, which is not recursive: a handler may ask IsBusy or
                // start a call.
                m_Host.PumpPendingMessage();
                if (!m_Host.CheckConnectionState())
                {
                    linkLost = true;
                    break;
                }
            }
            elapsedMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - start)
                                             .count());

            std::lock_guard<std::mutex> lock(m_Mutex);
            // The order matters. A time-out stands even if the worker ended just afterwards, and a
            // fault reply that came in as the link dropped is still reported as a fault at this
            // point.
            if (timedOut)
                code = CRpcServicesFromDevice::RPC_TIMEOUT;
            else if (call->ended && call->executeOk && call->fault)
            {
                code = CRpcServicesFromDevice::RPC_FAULT;
                text = call->result.toText();
            }
            else if (linkLost || !call->ended || !call->executeOk)
                code = CRpcServicesFromDevice::RPC_NO_RESPONSE;
            else
            {
                code = CRpcServicesFromDevice::RPC_OK;
                result = std::move(call->result);
            }
            call->callerReturned = true;
            // If the worker is still running, the mark stays and the worker clears it when it
            // finds callerReturned set.
            if (call->ended)
                m_pCurrentCall.reset();
        }
        // A failure is put down to the connection when the link is gone, so a time-out may become
        // RPC_CONNECTION_LOST. Busy is left out because it says nothing about the link.
        if (code != CRpcServicesFromDevice::RPC_OK && code != CRpcServicesFromDevice::RPC_BUSY &&
            !m_Host.CheckConnectionState())
            code = CRpcServicesFromDevice::RPC_CONNECTION_LOST;
        m_Host.AddDiagnosticEntry(code, method, elapsedMs, text);
    }
    catch (...)
    {
        Log::Write(Log::Severity::error, this, EXECUTE_FUNCTION, "May be occur, if application is closing.");
        return false;
    }
    return code == CRpcServicesFromDevice::RPC_OK;
}

bool CRemoteConsoleClient::GetDisplayBitmap(std::string& image)
{
    m_strImageError.clear();
    image.clear();
    XmlRpc::XmlRpcValue result;
    int code = 0;
    if (!CreateThread_RPC_Execute("GetDisplayBitmap", XmlRpc::XmlRpcValue(), result, code))
        return false;
    // The image may be no larger than the smaller of the device transfer limit and the largest
    // file SCREEN_LIMITS allows.
    const std::size_t limit = static_cast<std::size_t>(std::min<std::uint64_t>(
        m_Host.GetDeviceTransferLimit(), CBitmapFile::MaxFileSize(CBitmapFile::SCREEN_LIMITS)));
    if (RpcServicesFromDevice::ReadDisplayBitmapReply(result, limit, image, m_strImageError))
        return true;
    Log::Write(Log::Severity::warning, this, BITMAP_FUNCTION, m_strImageError);
    return false;
}

bool CRemoteConsoleClient::KeyEvent(int keyCode)
{
    XmlRpc::XmlRpcValue params;
    // Indexing an empty value makes it an array, the form in which the call carries its arguments.
    params[0] = keyCode;
    XmlRpc::XmlRpcValue result;
    int code = 0;
    return CreateThread_RPC_Execute("KeyEvent", params, result, code);
}
