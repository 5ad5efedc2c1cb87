// The connection lifecycle: connecting for each connection type, the clean-up and disconnection,
// re-connecting on demand, the link check, the reachability test and the address lookup, and the
// connection-state and auto-refresh threads with the events they post.
#include "app/COmnivelApp.h"

#include "connection/CDeviceCommunicationUty.h"
#include "connection/CSelectConnectedDeviceList.h"
#include "connection/MessageText.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/EntryPlogObject.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/ShellFolders.h"
#include "platform/StringIds.h"
#include "platform/TcpProbe.h"
#include "platform/dialup/CPppdDialup.h"

#include <chrono>

namespace
{

using RpcServicesFromDevice::FormatText;

constexpr const char* STATE_THREAD_FUNCTION = "COmnivelApp::ThreadFunction_CheckConnectionState";
constexpr const char* AUTO_REFRESH_FUNCTION = "COmnivelApp::ThreadFunction_AutoRefresh";
constexpr std::chrono::milliseconds AFTER_TEST_CONNECTION{100};

// Sleeps the period unless the thread is asked to stop first; false when it was.
bool SleepFor(std::stop_token stop, std::chrono::milliseconds period)
{
    std::mutex mutex;
    std::condition_variable_any woken;
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate is constantly false, so wait_for() returns false after a timeout and after a
    // stop alike; the stop token then tells the two apart. Nothing notifies the condition
    // variable: a stop request wakes it through the token, so joining a sleeping thread need not
    // wait out the period.
    return !woken.wait_for(lock, stop, period, [] { return false; }) && !stop.stop_requested();
}

} // namespace

// ---- The client, the gateways and the events ----

RpcServicesFromDevice::CRpcServicesFromDevice& COmnivelApp::GetRpcServices()
{
    // The state thread reads the same pointer in IsRpcClientAlive(), so building the client
    // happens under the lock. The returned reference outlives the lock but not the client:
    // ConnectionCleanup() moves the client out and deletes it, so don't keep the reference across
    // a disconnect.
    std::lock_guard<std::mutex> lock(m_hConnectionMutex);
    if (!m_pRpcServices)
        m_pRpcServices = std::make_unique<RpcServicesFromDevice::CRpcServicesFromDevice>(
            static_cast<CRpcServicesHost&>(*this));
    return *m_pRpcServices;
}

// A null argument leaves the gateway already in place, so one can be exchanged without supplying
// the other three.
void COmnivelApp::SetGateways(std::unique_ptr<CTlsProxy> tls, std::unique_ptr<CErpcGateway> erpc,
                              std::unique_ptr<CLegacyGateway> legacy, std::unique_ptr<CModbusTunnel> modbus)
{
    if (tls)
        m_pTlsProxy = std::move(tls);
    if (erpc)
        m_pErpcProxy = std::move(erpc);
    if (legacy)
        m_LegacyProxy = std::move(legacy);
    if (modbus)
        m_ModbusTunnel = std::move(modbus);
}

void COmnivelApp::SetDialup(std::unique_ptr<CDialup> dialup)
{
    // The entry survives the change of backend.
    const std::string entry = m_pRasDialup ? m_pRasDialup->GetEntryName() : std::string();
    const bool usb = m_pRasDialup && m_pRasDialup->IsUsbDevice();
    // CRasDialup is built over *m_pDialup, so it goes before the backend is replaced and is
    // rebuilt over the new one, with the entry and USB mark read above. A null backend falls back
    // to CPppdDialup.
    m_pRasDialup.reset();
    m_pDialup = dialup ? std::move(dialup) : std::make_unique<CPppdDialup>();
    m_pRasDialup = std::make_unique<CRasDialup>(*m_pDialup);
    m_pRasDialup->SetEntry(entry, usb, m_strProgramFolder);
}

std::string COmnivelApp::GetDialupPreferredPort()
{
    std::string port;
    m_pRasDialup->GetPreferredPort(port);
    return port;
}

std::string COmnivelApp::GetTlsDataFolder()
{
    const std::filesystem::path common = ShellFolders::CommonApplicationDataFolder();
    // Without a base folder or a maker name no path can be formed, and the result is empty.
    // Otherwise a base of /x, maker M and application A give /x/M/A. Just the base folder is
    // created here, and a failure to create it doesn't change the returned path.
    if (common.empty() || m_OemResources.m_strMakerName.empty())
        return {};
    std::error_code ignored;
    std::filesystem::create_directories(common, ignored);
    return (common / m_OemResources.m_strMakerName / m_OemResources.GetApplicationName()).string();
}

void COmnivelApp::SetEventSink(CAppEventSink* sink)
{
    // Posting calls the sink under this same mutex, so once this returns no other thread is still
    // inside the former sink. Events already in m_Events are not handed to a new sink; they wait
    // for ProcessPendingEvents().
    std::lock_guard<std::mutex> lock(m_EventMutex);
    m_pEventSink = sink;
}

void COmnivelApp::PostAppEvent(const dt_app_event& event)
{
    // The sink is called with the mutex held, which keeps it from being exchanged in mid-call. Its
    // PostAppEvent() must therefore not post again or change the sink on the same thread, as
    // std::mutex is not recursive.
    std::lock_guard<std::mutex> lock(m_EventMutex);
    if (m_pEventSink != nullptr)
        m_pEventSink->PostAppEvent(event);
    else
        m_Events.push_back(event);
}

int COmnivelApp::ProcessPendingEvents()
{
    int handled = 0;
    for (;;)
    {
        // The lock covers just the removal of one event. The handlers run without it because
        // OnTunnelReports() takes the same mutex and a handler may post. Such a new event is
        // handled in this call too: two queued events, one of which queues another, return 3.
        dt_app_event event;
        {
            std::lock_guard<std::mutex> lock(m_EventMutex);
            if (m_Events.empty())
                return handled;
            event = m_Events.front();
            m_Events.pop_front();
        }
        ++handled;
        if (event.kind == AppEventKind::UpdateConnectStatus)
            OnLinkStateChanged(event.value != 0);
        else if (event.kind == AppEventKind::AutoRefresh)
            OnRefresh();
        else if (event.kind == AppEventKind::TunnelReports)
            OnTunnelReports();
    }
}

void COmnivelApp::PostTunnelReport(bool message, const std::string& text, const std::string& details)
{
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(m_EventMutex);
        // Tested before the push, so it is true just for the report that finds the list empty.
        // Three reports in a row post one event; after OnTunnelReports() has emptied the list, the
        // next report posts again. The posting stays outside this block because PostAppEvent()
        // locks the same mutex.
        first = m_TunnelReports.empty();
        m_TunnelReports.push_back({message, text, details});
    }
    // One event takes every report queued before it is handled.
    if (first)
        PostAppEvent({AppEventKind::TunnelReports, 0});
}

void COmnivelApp::OnTunnelReports()
{
    std::deque<dt_tunnel_report> reports;
    {
        std::lock_guard<std::mutex> lock(m_EventMutex);
        // The whole list is taken at once, so other threads can go on reporting while a message
        // box is open. Connect() also calls this directly, so the event posted for those reports
        // may later find an empty list and do nothing.
        reports.swap(m_TunnelReports);
    }
    for (const dt_tunnel_report& report : reports)
    {
        if (report.message)
            ShowMessage(report.text, MessageButtons::ok, MessageIcon::error);
        else
            AddDiagnosticText(report.text, report.details);
    }
}

void COmnivelApp::PumpPendingMessage()
{
    // Handlers can run inside whatever wait calls this, and a lost link clears m_bConnected there.
    // Callers must not assume that the connection state is the same afterwards.
    m_pHooks->PumpPendingMessage();
    ProcessPendingEvents();
}

void COmnivelApp::OnLinkStateChanged(bool present)
{
    m_bLinkUp = present;
    m_pHooks->SetConnectionPane(present);
    if (!present)
    {
        LOG_WARNING_(this) << "The link to the device is lost";
        // The client, the dial-up link and the threads stay until ConnectionCleanup(). With this
        // flag cleared, that clean-up skips the logout, which would have no link to travel over.
        m_bConnected = false;
        zuRPC_Close_Connection();
    }
}

// ---- Connecting ----

bool COmnivelApp::OpenLink(const std::string& type)
{
    // A connection type whose gateway is not built yet says so, instead of failing obscurely.
    const auto unavailable = [](const std::string& text)
    {
        ShowMessage(text, MessageButtons::ok, MessageIcon::error);
        return false;
    };
    if (type == CONNECTION_TYPE_PPP)
        return m_pRasDialup->Dial(m_bSilent);
    if (type == CONNECTION_TYPE_TML3SL)
    {
        if (!m_LegacyProxy->IsAvailable())
            return unavailable(m_LegacyProxy->GetUnavailableText());
        const int port = m_Settings.GetTml3SlComPort();
        // Zero stands for no device chosen. A failed scan, an empty one or a cancelled selection
        // leaves it at zero, and the test before Start() then turns that into a connection
        // failure.
        m_nLegacySlaveAddress = 0;
        bool ok = m_LegacyProxy->Create(
            port, GetParameterfileUtilities().GetDeviceModelFolderForType("TML3SL").string(),
            m_strLanguage == "deu", m_Settings.GetTml3SlModbusUsed());
        if (ok)
        {
            if (m_Settings.GetTml3SlBusScanUsed())
            {
                std::vector<std::pair<std::string, int>> devices;
                if (m_LegacyProxy->ScanDevices(devices) && !devices.empty())
                {
                    DeviceCommunicationUty::CSelectConnectedDeviceList list(
                        DeviceCommunicationUty::CSelectConnectedDeviceList::MODE_BUS_SCAN, m_nTransferKind);
                    for (const auto& [text, address] : devices)
                        list.AddDevice(FormatText(IDS_SLAVE_ADDRESS_ENTRY, {text, std::to_string(address)}),
                                       text);
                    const int chosen = m_pHooks->SelectConnectedDevice(list);
                    // The answer is an index into the scan result, not an address: 1 takes the
                    // address of the second device found. Negative and too large values are
                    // ignored.
                    if (chosen >= 0 && static_cast<std::size_t>(chosen) < devices.size())
                        m_nLegacySlaveAddress = devices[static_cast<std::size_t>(chosen)].second;
                }
            }
            else
                m_nLegacySlaveAddress = m_Settings.GetTml3SlSlaveId();
            // Start() is called just for a positive address, whether it came from the scan or from
            // the settings.
            ok = m_nLegacySlaveAddress > 0 &&
                 m_LegacyProxy->Start(m_nLegacySlaveAddress, m_Settings.GetTml3SlProxyPort());
        }
        if (!ok)
        {
            std::string text = FormatText(IDS_CANNOT_CONNECT_TML3,
                                          {std::to_string(port), std::to_string(m_nLegacySlaveAddress)});
            // The port states are numbered differently from the eRPC gateway's below: here 0 is an
            // invalid port and 1 a port in use, there they are 1 and 2. Other values add no line
            // to the message.
            const int state = m_LegacyProxy->GetPortState();
            if (state == 0)
                text += "\n" + FormatText(IDS_INVALID_SERIAL_PORT, {std::to_string(port)});
            else if (state == 1)
                text += "\n" + FormatText(IDS_PORT_IN_USE, {std::to_string(port)});
            ShowMessage(text, MessageButtons::ok, MessageIcon::error);
        }
        return ok;
    }
    if (type == CONNECTION_TYPE_ZU_LINE_V2)
    {
        if (!m_pErpcProxy->IsAvailable())
            return unavailable(m_pErpcProxy->GetUnavailableText());
        const int port = m_Settings.GetZuLineV2ComPort();
        const std::string portText = std::to_string(port);
        std::string detail;
        // The gateway takes a port name, so a setting of 3 becomes "COM3".
        if (!m_pErpcProxy->Init("COM" + portText, m_Settings.GetTraceLevel(), m_Settings.GetErpcProxyPort()))
        {
            const int state = m_pErpcProxy->GetPortOpenState();
            if (state == 1)
                detail = FormatText(IDS_INVALID_SERIAL_PORT, {portText});
            else if (state == 2)
                detail = FormatText(IDS_PORT_IN_USE, {portText});
            ShowMessage(FormatText(IDS_CANNOT_CONNECT_ZU_LINE, {portText}) + "\n" + detail,
                        MessageButtons::ok, MessageIcon::error);
            zuRPC_Close_Connection();
            return false;
        }
        if (!m_pErpcProxy->Connect())
        {
            // For state 6 the probe of the gateway's own listening port shows its own message if
            // it fails. Its result is not used: the general message follows in either case, with
            // an empty detail.
            const int state = m_pErpcProxy->GetConnectState();
            if (state == 4)
                detail = LoadString(IDS_ZUC_VERSION_MISMATCH);
            else if (state == 5)
                detail = LoadString(IDS_ZUC_INTERNAL_ERROR);
            else if (state == 6)
                CheckTcpIpConnection(m_Settings.GetErpcProxyPort(), m_pErpcProxy->GetListenAddress());
            ShowMessage(FormatText(IDS_CANNOT_CONNECT_ZU_LINE, {portText}) + "\n" + detail,
                        MessageButtons::ok, MessageIcon::error);
            // The COM port and the gateway's thread are given back as after a failed Init.
            zuRPC_Close_Connection();
            return false;
        }
        return true;
    }
    // The tunnel is just checked here. Connect() starts it later, once the address is known and
    // has been probed.
    if (type == CONNECTION_TYPE_MODBUS_GATEWAY && !m_ModbusTunnel->IsAvailable())
        return unavailable(m_ModbusTunnel->GetUnavailableText());
    return true;
}

bool COmnivelApp::Connect()
{
    EntryPlogObject trace("COmnivelApp::Connect");
    m_pHooks->UpdateAccessLevelPane(false);
    if (m_bConnected)
        return true;
    if (m_bSecureConnection)
    {
        DeviceCommunicationUty::CDeviceCommunicationUty(*this).StopSecureConnection();
        // The selection belongs to the secured connection just stopped; a kept remote mark would
        // still influence the port chosen below.
        m_DeviceSelection = {};
    }
    std::string type = m_Settings.GetConnectionType();
    // A dial-up type whose entry no longer exists counts as no setting at all. The settings dialog
    // opens only after a yes, and the type is read again because the user may have changed it
    // there.
    if (type.empty() || (type == CONNECTION_TYPE_PPP && !m_pRasDialup->EntryExists()))
    {
        if (ShowMessage(LoadString(IDS_NO_CONNECTION_INFORMATION), MessageButtons::yes_no,
                        MessageIcon::question) != MessageAnswer::yes ||
            !m_pHooks->ShowConnectionSettings())
            return false;
        type = m_Settings.GetConnectionType();
    }
    if (!OpenLink(type))
        return false;

    RpcServicesFromDevice::CRpcServicesFromDevice& client = GetRpcServices();
    // Asked after OpenLink(), so that a dial-up server address can come from the link just
    // dialled.
    const std::string address = GetDeviceIpAddresse(type);
    if (address.empty())
    {
        ShowMessage(LoadString(IDS_NO_VALID_DEVICE_NAME), MessageButtons::ok, MessageIcon::error);
        return false;
    }
    m_strDeviceAddress = address;
    if (!CheckEndpointReachable(type, address))
    {
        Disconnect();
        return false;
    }
    if (type == CONNECTION_TYPE_MODBUS_GATEWAY)
    {
        const bool started = m_ModbusTunnel->Start(address);
        // The start's rows and messages belong before the first call's.
        OnTunnelReports();
        if (!started)
            return false;
    }

    client.Connect(type, address, m_DeviceSelection.m_bRemote, 0);
    // The threads start after this flag is set, since both test it: the refresh loop would end at
    // once, and the state check would take the link for lost.
    m_bConnected = client.Login();
    if (m_bConnected)
    {
        CreateThread_CheckConnectionState();
        if (m_bAutoRefresh)
            CreateThread_AutoRefresh();
        return true;
    }
    // Port and host are read before Disconnect(), which deletes the client behind this reference
    // and clears the device selection.
    const int port = client.GetPortForConnection(type, m_DeviceSelection.m_bRemote);
    std::string host;
    client.GetHostAddress(host, type, address);
    // A link that still stands means that the device's services did not answer the login, and the
    // message is chosen by connection type. A Modbus tunnel's own abort text is preferred where
    // there is one.
    if (CheckConnectionState())
    {
        Disconnect();
        std::string text;
        if (type == CONNECTION_TYPE_MODBUS_GATEWAY && m_ModbusTunnel->CheckRpcAbort(text) && !text.empty())
            ShowMessage(text, MessageButtons::ok, MessageIcon::error);
        else if (type == CONNECTION_TYPE_ZU_LINE_V2)
            ShowMessage(
                FormatText(IDS_CANNOT_CONNECT_ZU_LINE, {std::to_string(m_Settings.GetZuLineV2ComPort())}),
                MessageButtons::ok, MessageIcon::error);
        else
            ShowMessage(FormatText(IDS_CANNOT_CONNECT_SERVICES, {host, std::to_string(port)}),
                        MessageButtons::ok, MessageIcon::error);
        return false;
    }
    // The link went while logging in: say so, rather than fail without a word.
    ShowMessage(FormatText(IDS_CANNOT_CONNECT_SERVICES, {host, std::to_string(port)}) + "\n\n" +
                    LoadString(IDS_RESULT_DISCONNECTED),
                MessageButtons::ok, MessageIcon::error);
    return false;
}

// ---- Tearing down ----

void COmnivelApp::RetireClient(std::unique_ptr<RpcServicesFromDevice::CRpcServicesFromDevice> client)
{
    std::lock_guard<std::mutex> lock(m_RetiredMutex);
    // Threads of clients deleted earlier have ended by now or end soon; they are joined here.
    std::erase_if(m_RetiredClients, [](std::jthread& thread) { return !thread.joinable(); });
    // Counted before the thread starts, because the thread counts down when the deletion is done
    // and could otherwise do so first. The thread owns the client, so the caller doesn't wait for
    // the late call.
    ++m_nRetiredClients;
    m_RetiredClients.emplace_back(
        [this, retired = std::move(client)]() mutable
        {
            // The destructor ends the late call at once (its exchange watches the stop request) and
            // waits for its worker; at the latest the call's own time limit ends it.
            retired.reset();
            --m_nRetiredClients;
            LOG_INFO_(this) << "A device service client with a late call is deleted";
        });
}

std::size_t COmnivelApp::GetRetiredClientCount()
{
    return m_nRetiredClients.load();
}

void COmnivelApp::StopThread(std::jthread& thread)
{
    // A handle that holds no thread is skipped, and one whose function has already returned is
    // joined at once. Don't call this from the thread itself, nor while holding m_hConnectionMutex
    // or m_EventMutex: the state thread takes both, and the join would wait for ever.
    if (thread.joinable())
    {
        thread.request_stop();
        thread.join();
    }
}

void COmnivelApp::ConnectionCleanup()
{
    EntryPlogObject trace("COmnivelApp::ConnectionCleanup");
    m_pHooks->SetWaitCursor(true);
    std::unique_ptr<RpcServicesFromDevice::CRpcServicesFromDevice> client;
    {
        std::lock_guard<std::mutex> lock(m_hConnectionMutex);
        // Taking the client out under the lock makes IsRpcClientAlive() answer false from here on.
        // The logout and the deletion then run without the lock, so the state thread isn't held up
        // by them.
        client = std::move(m_pRpcServices);
    }
    if (client)
    {
        // The logout goes first, while the links closed further down still stand, and is left out
        // if another call is still under way.
        if (m_bConnected && !client->IsCallInFlight())
            client->Logout();
        // Asked again because the logout itself may have left a late call. Such a client is
        // deleted on a thread of its own, so the clean-up can go on.
        if (client->IsCallInFlight())
            RetireClient(std::move(client));
        else
            client.reset();
    }
    if (m_bSecureConnection)
        DeviceCommunicationUty::CDeviceCommunicationUty(*this).StopSecureConnection();
    m_pRasDialup->HangUp();
    m_LegacyProxy->Close();
    // Stopped and joined: a thread of this connection can never outlive it into the next one.
    StopThread(m_hStateThread);
    StopThread(m_hAutoRefreshThread);
    zuRPC_Close_Connection();
    m_ModbusTunnel->Stop();
    m_pHooks->SetWaitCursor(false);
}

void COmnivelApp::Disconnect()
{
    EntryPlogObject trace("COmnivelApp::Disconnect");
    ConnectionCleanup();
    // Cleared after the clean-up, which needs the old value to decide on the logout.
    m_bConnected = false;
    ResetAccessControl();
    // The state thread is joined by now, so nothing else writes this mark. With it false, the next
    // connection's first check that finds the link up posts an event.
    m_bLinkStatePosted = false;
    m_bLinkUp = false;
    m_DeviceSelection = {};
    m_pHooks->SetConnectionPane(false);
    m_pHooks->UpdateAccessLevelPane(false);
}

bool COmnivelApp::proceed_connection(bool reconnect)
{
    EntryPlogObject trace("COmnivelApp::proceed_connection");
    // This flag follows the posted link events, not Connect() itself. Between a login and the
    // handling of its first event it is still false; Connect() then returns true at once because
    // m_bConnected is set.
    if (m_bLinkUp)
        return true;
    Log::Write(Log::Severity::debug, this, "COmnivelApp::proceed_connection",
               std::string("Connection closed detected: IsReconnected?") + (reconnect ? "1" : "0"));
    return reconnect ? DeviceCommunicationUty::CDeviceCommunicationUty(*this).Reconnect() : Connect();
}

void COmnivelApp::OnReconnect()
{
    if (!m_bConnected && proceed_connection(true))
    {
        m_pHooks->RefreshListWindows();
        m_pHooks->UpdateTreeTabCaption();
    }
}

void COmnivelApp::OnDisconnectKeepData()
{
    // The operation waits for its call inside the client, pumping the window's events: deleting
    // the client under it would leave the wait in freed memory.
    if (IsDeviceOperationRunning())
        return;
    if (CheckConnectionState() || m_bSecureConnection)
        Disconnect();
}

// ---- The link ----

bool COmnivelApp::CheckConnectionState()
{
    const std::string type = m_Settings.GetConnectionType();
    // A secured connection over dial-up needs both layers: an open TLS link doesn't count once the
    // dial-up link is gone.
    if (m_bSecureConnection)
        return m_pTlsProxy->GetState() != CTlsProxy::STATE_CLOSED &&
               (type != CONNECTION_TYPE_PPP || m_pRasDialup->IsConnected());
    if (type == CONNECTION_TYPE_PPP)
        return m_pRasDialup->IsConnected();
    if (type == CONNECTION_TYPE_ZU_LINE_V2)
        return DeviceCommunicationUty::CDeviceCommunicationUty(*this).IsZuLineComPortPresent();
    if (type == CONNECTION_TYPE_TML3SL)
        return m_LegacyProxy->IsPortOpen();
    // LAN and the Modbus gateway have no local link to look at, so they count as present; a dead
    // device is not noticed here. The state thread therefore also asks IsRpcClientAlive().
    return true;
}

bool COmnivelApp::IsRpcClientAlive()
{
    std::lock_guard<std::mutex> lock(m_hConnectionMutex);
    // The lock keeps ConnectionCleanup() from taking the client away between the null test and the
    // call.
    return m_bStateThreadRunning && m_pRpcServices && m_pRpcServices->IsCallOk();
}

bool COmnivelApp::CheckTcpIpConnection(int port, const std::string& address)
{
    EntryPlogObject trace("COmnivelApp::CheckTcpIpConnection");
    m_pHooks->SetWaitCursor(true);
    // The probe gets a fifth of the service timeout, but at least 1000: a setting of 30000 gives
    // 6000, while 3000 would give 600 and is raised to 1000.
    const dt_tcp_probe_result probe =
        ProbeTcpConnection(address, port, std::max(m_Settings.GetDeviceServiceTimeout() / 5, 1000));
    m_pHooks->SetWaitCursor(false);
    if (probe.connected)
    {
        LOG_INFO_(this) << "CheckSocket.create() successful. ";
        // Leaves a short gap between the probe's connection and whatever the caller opens next to
        // the same address.
        std::this_thread::sleep_for(AFTER_TEST_CONNECTION);
        return true;
    }
    LOG_WARNING_(this) << "Cannot connect to the necessary TCP/IP address: "
                       << (address.empty() ? "(null)" : address) << "Port, " << port
                       << "System error code:" << probe.errorCode << " (" << probe.errorText << ")";
    // The system's text beside its number tells the user what happened.
    ShowMessage(
        FormatText(IDS_CANNOT_CONNECT_ADDRESS,
                   {address, std::to_string(port), std::to_string(probe.errorCode) + ", " + probe.errorText}),
        MessageButtons::ok, MessageIcon::error);
    return false;
}

bool COmnivelApp::CheckEndpointReachable(const std::string& type, const std::string& address)
{
    // For the Modbus gateway the probe goes to the gateway's own TCP port from the settings. The
    // other types use the port the client will connect to, which depends on whether the device is
    // remote.
    const int port = type == CONNECTION_TYPE_MODBUS_GATEWAY
                         ? m_Settings.GetModbusTcpPort()
                         : GetRpcServices().GetPortForConnection(type, m_DeviceSelection.m_bRemote);
    return CheckTcpIpConnection(port, address);
}

std::string COmnivelApp::GetDeviceIpAddresse(const std::string& type)
{
    EntryPlogObject trace("COmnivelApp::GetDeviceIpAddresse");
    // An unknown type or a missing setting leaves this empty, and Connect() then reports that
    // there is no valid device name.
    std::string address;
    if (type == CONNECTION_TYPE_PPP)
        m_pRasDialup->GetServerIpAddress(address);
    else if (type == CONNECTION_TYPE_LAN)
        address = m_Settings.GetTcpIpAddress();
    else if (type == CONNECTION_TYPE_ZU_LINE_V2)
    {
        address = m_pErpcProxy->GetListenAddress();
        if (address.empty())
        {
            LOG_ERROR_(this) << "Listen Ip not defined.";
        }
    }
    else if (type == CONNECTION_TYPE_TML3SL)
        address = "localhost";
    else if (type == CONNECTION_TYPE_MODBUS_GATEWAY)
        address = m_Settings.GetTcpIpAddressModbusGateway();
    return address;
}

void COmnivelApp::zuRPC_Close_Connection()
{
    if (!m_pErpcProxy)
        return;
    // Nothing thrown by Close() may leave here: ConnectionCleanup() still has the tunnel to stop
    // and the wait cursor to restore. This can run more than once for a connection, for example
    // after a lost link and again in the clean-up.
    try
    {
        m_pErpcProxy->Close();
    }
    catch (...)
    {
        LOG_ERROR_(this) << "COmnivelApp::zuRPC_Close_Connection() throws a xmlRPC exception!";
    }
}

// ---- The threads ----

void COmnivelApp::CreateThread_CheckConnectionState()
{
    if (m_bStateThreadRunning)
        return;
    // A thread that has ended is joined before the next starts, so no two ever share the handle.
    StopThread(m_hStateThread);
    // Set before the thread starts because IsRpcClientAlive() tests it. If the first pass still
    // saw false, it would take the link for lost and the loop would end.
    m_bStateThreadRunning = true;
    m_hStateThread =
        std::jthread([this](std::stop_token stop) { ThreadFunction_CheckConnectionState(stop); });
}

void COmnivelApp::CreateThread_AutoRefresh()
{
    if (m_bAutoRefreshRunning)
        return;
    // The running mark can be false while the handle still holds a finished thread, so that one is
    // joined before the handle is reused.
    StopThread(m_hAutoRefreshThread);
    m_bAutoRefreshRunning = true;
    m_hAutoRefreshThread = std::jthread([this](std::stop_token stop) { ThreadFunction_AutoRefresh(stop); });
}

void COmnivelApp::ThreadFunction_CheckConnectionState(std::stop_token stop)
{
    try
    {
        bool state = false;
        do
        {
            state = false;
            if (IsRpcClientAlive() && m_bConnected)
                state = CheckConnectionState();
            // Just changes are posted. With the mark at false, a first check that finds the link
            // up posts 1, further good checks post nothing, and a lost link posts 0. The loop then
            // ends after one more sleep, so a new connection needs a new thread.
            if (state != m_bLinkStatePosted)
            {
                PostAppEvent({AppEventKind::UpdateConnectStatus, state ? 1 : 0});
                m_bLinkStatePosted = state;
            }
            // A requested stop leaves without posting; Disconnect() updates the flags and the pane
            // itself.
            if (!SleepFor(stop, std::chrono::milliseconds(STATE_CHECK_PERIOD_MS)))
                break;
            if (Log::IsEnabled(Log::Severity::verbose))
                Log::Write(Log::Severity::verbose, this, STATE_THREAD_FUNCTION, "Sleep wake up.");
        } while (state);
    }
    catch (...)
    {
        Log::Write(Log::Severity::error, this, STATE_THREAD_FUNCTION,
                   "COmnivelApp::ThreadFunction_CheckConnectionState() throws a catched exception!\n");
    }
    Log::Write(Log::Severity::debug, this, STATE_THREAD_FUNCTION,
               "COmnivelApp::ThreadFunction_CheckConnectionState() finished!\n");
    // Placed after the catch, so that an exception also clears the mark and the next connect can
    // start a thread.
    m_bStateThreadRunning = false;
}

void COmnivelApp::ThreadFunction_AutoRefresh(std::stop_token stop)
{
    // Every way out ends the running mark, so the next switch-on or connect starts the thread again.
    struct CRunning
    {
        // A reference to the member, so the destructor clears the application's own flag, also
        // when the loop is left by break or after an exception.
        std::atomic<bool>& running;
        ~CRunning() { running = false; }
    } running{m_bAutoRefreshRunning};
    try
    {
        // Read once, so a changed setting takes effect when the thread next starts. The lower
        // limit of 1 keeps a zero or negative setting from turning the loop into one without any
        // pause.
        const auto period = std::chrono::milliseconds(std::max(m_Settings.GetAutoRefreshTime(), 1));
        while (m_bConnected && m_bAutoRefresh && !stop.stop_requested())
        {
            // While a refresh is still running this round is skipped, so slow refreshes don't pile
            // up events. The first event is posted at once, before the first sleep.
            if (!m_bRefreshBusy)
                PostAppEvent({AppEventKind::AutoRefresh, 0});
            if (!SleepFor(stop, period))
                break;
        }
    }
    catch (...)
    {
        Log::Write(Log::Severity::error, this, AUTO_REFRESH_FUNCTION, "AutoRefresh exception!");
    }
}
