#pragma once

// The application object of Quarrow: one per process, holding every long-lived service (settings,
// command line, OEM and language resources, the parameter-file service with the current device
// model, service information, the sibling programs) and the document and connection state. It
// runs the start-up, the unattended batch actions of the command line and the shutdown, and it is
// the host the lower layers call up to.
//
// This part has no windows: the windowed program builds its main frame on it, and with "quit" on
// the command line it runs to its end without any window.
//
// The sections follow the source files: COmnivelApp.cpp (construction, start-up, shutdown,
// accessors, the hosts of the lower layers), COmnivelApp_Document.cpp (closing, releasing and
// opening the document, the plausibility checks), COmnivelApp_Connection.cpp (the connection
// lifecycle and its two threads), COmnivelApp_DeviceData.cpp (receiving, refreshing and
// transferring parameters, and the device side of the parameter-file service),
// COmnivelApp_Access.cpp (the device access manager's host), COmnivelApp_Windows.cpp (the
// windows, the commands of the menus and the state they show) and COmnivelApp_Views.cpp (the host
// of the device tree and the value lists).

#include "app/CAppEventSink.h"
#include "app/CApplicationDialogs.h"
#include "app/CApplicationSettings.h"
#include "app/CApplicationWindows.h"
#include "app/CCommandLineOptions.h"
#include "app/CCommandUpdateRules.h"
#include "app/CDeviceTreeBuilder.h"
#include "app/CLanguageDllManager.h"
#include "app/CMainFrameHooks.h"
#include "app/CMainFrameTexts.h"
#include "app/COemResources.h"
#include "app/CServiceInfo.h"
#include "app/CSiblingPrograms.h"
#include "app/CStartRecordWindows.h"
#include "connection/CDeviceAccessHost.h"
#include "connection/CDeviceAccessManager.h"
#include "connection/CDeviceCommunicationHost.h"
#include "connection/CErpcGateway.h"
#include "connection/CLegacyGateway.h"
#include "connection/CModbusTunnel.h"
#include "connection/CRasDialup.h"
#include "connection/CRpcServicesFromDevice.h"
#include "connection/CRpcServicesHost.h"
#include "connection/CTlsProxy.h"
#include "connection/CUnattendedPasswordDialogs.h"
#include "legacy_gateway/CLegacyProxyGateway.h"
#include "parameterfiles/CDeviceModelSource.h"
#include "parameterfiles/CParameterFileHost.h"
#include "parameterfiles/CParameterfileUtilities.h"
#include "platform/dialup/CDialup.h"
#include "views/CViewHost.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class CModbusTunnelAppHost;

class COmnivelApp : public CParameterFileHost,
                    public CDeviceModelSource,
                    public CRpcServicesHost,
                    public CDeviceCommunicationHost,
                    public CDeviceAccessHost,
                    public CViewHost
{
public:
    COmnivelApp();
    ~COmnivelApp() override;
    COmnivelApp(const COmnivelApp&) = delete;
    COmnivelApp& operator=(const COmnivelApp&) = delete;

    // ---- Start-up, shutdown and accessors (COmnivelApp.cpp) ----

    // The start-up in its fixed order, the batch actions included. False when the program is to end
    // after it: "quit" was given, or there is no window to run in.
    bool InitInstance(int argc, const char* const* argv);
    // Saves the settings and gives the process exit code.
    int ExitInstance();

    // "<application name>, <file version>", written into files as their creator.
    std::string GetCreatorInfo() const override;
    // "<type code>, <version> (<origin>)": the loaded data for titles and print headers.
    std::string GetDeviceDescription() const override;
    std::string GetDataOriginText() const;
    bool HasImplausibleValues() const override;
    void SetParametersModified();
    bool IsParametersModified() const override { return m_bParametersModified; }
    void ClearParametersModified() override { m_bParametersModified = false; }
    dt_service_context GetServiceContext() const;

    // The place of the value edit dialog when it last closed; kept while the program runs.
    struct dt_dialog_rect
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    void SetEditDialogRect(const dt_dialog_rect& rect) { m_EditDialogRect = rect; }
    const std::optional<dt_dialog_rect>& GetEditDialogRect() const { return m_EditDialogRect; }

    CParameterfileUtilities& GetParameterfileUtilities() override { return m_ParameterfileUtilities; }
    CDataModelToHMI* GetModel() const override { return m_ParameterfileUtilities.GetModel(); }
    CCommandLineOptions& GetCommandLine() { return m_CommandLine; }
    CApplicationSettings& GetSettings() { return m_Settings; }
    CServiceInfo& GetServiceInfo() { return m_ServiceInfo; }
    const CSiblingPrograms& GetSiblingPrograms() const { return m_SiblingPrograms; }
    CSiblingPrograms& GetSiblingPrograms() { return m_SiblingPrograms; }
    CSiblingPrograms::dt_options GetSiblingOptions() const;
    const std::string& GetParameterData() const { return m_strParameterData; }
    bool IsMainWindowWanted() const { return m_bMainWindowWanted; }

    // ---- The document (COmnivelApp_Document.cpp) ----

    // Opens a parameter file as the document; false when it could not be opened (shown).
    bool OpenDocumentFile(const std::filesystem::path& path);
    bool CloseActualDocument(bool disconnect) override;
    void ReleaseDocumentData() override;
    // Lets the model search every value; marks and warns (unless silent) when it finds any.
    bool SearchImplausibleValues(bool fromCommandLine, bool typeCodeGiven) override;
    bool CheckPlausibilityAfterOpen();
    void
    CheckTypeCodePlausibility(const std::map<std::string, std::vector<std::string>>& implausible) override;

    // ---- CParameterFileHost ----
    std::string GetProductLineName(int line) const override;
    bool IsProductLineEnabled(int line) const override;
    int GetModelFamily() const override { return m_ParameterfileUtilities.GetModelFamily(); }
    std::string GetProductLine() const override { return m_ProductLine; }
    void SetProductLine(const std::string& productLine) override { m_ProductLine = productLine; }
    bool IsTml3SlModbusUsed() const override { return m_Settings.GetTml3SlModbusUsed(); }
    void SetParameterDocumentText(std::string text) override { m_strParameterData = std::move(text); }
    int GetDataOrigin() const override { return m_nDataOrigin; }
    void SetDataOrigin(int origin) override { m_nDataOrigin = origin; }
    void AddToRecentFileList(const std::string& fullPath) override;
    void UpdateTitle(const std::string& text) override;
    // The device tree and the document windows are the windowed program's; without them there is
    // nothing to rebuild or close.
    void ResetTree() override;
    void RebuildTree() override;
    void CloseAllDocuments() override;
    void ReloadListViews() override;
    void ClearTreeItemMarks() override;
    bool IsConnected() const override { return m_bConnected.load(); }
    bool IsConnectionTypeTML3SL() const override;
    bool IsConnectionTypeZuLineV2() const override;
    std::string GetDeviceSerialNumber() const override;
    void Disconnect() override;
    bool IsSilent() const override { return m_bSilent; }
    bool IsServiceInfo() const override { return m_ServiceInfo.IsEnabled(); }
    std::string GetLanguageCode() const override { return m_strLanguage; }
    bool GetDisplayAnsiDeviceNumbers() const override { return m_Settings.GetDisplayAnsiDeviceNumbers(); }
    std::filesystem::path GetDeviceModelFolder() const override { return m_strDeviceModelFolder; }
    std::filesystem::path ApplyDeviceModelFolderOption(const std::filesystem::path& folder) const override;
    int GetDownloadLimit() const override { return m_Settings.GetMaxDeviceModelDownloads(); }
    void BeginWait(std::string_view statusText) override;
    void EndWait() override;
    bool ShowOpenFileDialog(const dt_file_dialog& dialog, std::string& path) override;
    bool ShowSaveFileDialog(const dt_file_dialog& dialog, std::string& path, int& filterIndex) override;
    void ShowConvertResult(CConvertParameter& converter) override;
    std::string GetConvertInfoItem(const dt_value_entry& entry) const override
    {
        return m_ServiceInfo.GetConvertInfoItem(entry);
    }
    std::string GetDeviceName() const override { return m_strConnectedDeviceName; }
    std::string GetViewerName() const override { return m_OemResources.m_strViewerTitle; }
    bool ViewerExists() const override { return m_SiblingPrograms.ViewerExists(); }
    bool OpenRecorderFileInViewer(const std::filesystem::path& file) override
    {
        return m_SiblingPrograms.OpenRecorderFileInViewer(file.string(), GetSiblingOptions());
    }
    // The viewer choice and the motor protection curve are windows of the recorder lists; without
    // them nothing is chosen and no curve is shown.
    int SelectStartRecordViewer(bool motorCurveEnabled) override
    {
        return m_pStartRecordWindows != nullptr
                   ? m_pStartRecordWindows->SelectStartRecordViewer(motorCurveEnabled)
                   : 0;
    }
    bool ShowMotorProtectionCurve(const std::filesystem::path& file,
                                  const std::vector<std::pair<std::string, std::string>>& objects) override
    {
        return m_pStartRecordWindows != nullptr &&
               m_pStartRecordWindows->ShowMotorProtectionCurve(file, objects);
    }
    void SetStartRecordWindows(CStartRecordWindows* windows) { m_pStartRecordWindows = windows; }

    // ---- CDeviceModelSource: the connected device (COmnivelApp_DeviceData.cpp) ----
    DeviceInfo GetCachedDeviceInfo() const override;
    bool TransferDeviceModel(const std::string& languageCode, std::string& text, bool decompress) override;
    bool GetSLVP(std::string& fileName, std::string& text, std::string& errorDetails,
                 bool defaultValue) override;
    bool GetMasterICD(std::string& text, bool decompress) override;
    bool GetAccessControlConfig(std::string& name, std::string& text, bool defaultValue) override;
    void ResetAccessControl() override;
    void LoadAccessControlConfig(const std::string& text) override;

    // ---- Device access (COmnivelApp_Access.cpp) ----

    CDeviceAccessManager& GetDeviceAccessManager() { return m_DeviceAccessManager; }
    // The windowed program's password dialogs (not owned); nullptr restores the stand-in that asks
    // nobody.
    void SetPasswordDialogs(CPasswordDialogs* dialogs);

    // CDeviceAccessHost (with GetDataModel, GetConnectionType, the refresh flags and
    // OnAutomaticRefresh, which other hosts share)
    RpcServicesFromDevice::CRpcServicesFromDevice* GetConnectedRpcServices() override;
    CPasswordDialogs& GetPasswordDialogs() override { return *m_pPasswordDialogs; }
    bool HasPassword() const override { return m_CommandLine.HasPassword(); }
    CSecretText GetPassword() const override;
    bool HasConnectionPassword() const override { return m_CommandLine.HasConnectionPassword(); }
    CSecretText GetConnectionPassword() const override;
    bool IsDeviceChoiceMade() const override { return m_DeviceSelection.m_bChosen; }
    void LoadAccessControlConfigOfFile() override { m_ParameterfileUtilities.LoadAccessControlConfig(); }
    int GetPasswordClearTime() const override { return m_Settings.GetPasswordClearTime(); }
    std::chrono::steady_clock::time_point Now() const override { return std::chrono::steady_clock::now(); }
    void StartPasswordClearTimer() override { m_pHooks->StartPasswordClearTimer(); }
    void UpdateAccessLevelPane(bool unlocked) override { m_pHooks->UpdateAccessLevelPane(unlocked); }
    std::optional<int> LoginSecureLink(const CSecretText& password) override;

    // ---- The connection lifecycle and its threads (COmnivelApp_Connection.cpp) ----

    // Connects as the settings say; true when connected and logged in (also when it already was).
    bool Connect() override;
    // Tears down what a connection set up, without touching the state flags.
    void ConnectionCleanup();
    // Makes sure a connection exists: nothing while the link is up, else asks to connect and checks
    // the device (reconnect) or connects.
    bool proceed_connection(bool reconnect);
    // Whether the physical link of the connection type is present; callable from any thread.
    bool CheckConnectionState() override;
    bool IsRpcClientAlive();
    bool CheckTcpIpConnection(int port, const std::string& address) override;
    bool CheckEndpointReachable(const std::string& connectionType, const std::string& address);
    std::string GetDeviceIpAddresse(const std::string& connectionType) override;
    void zuRPC_Close_Connection();
    void OnReconnect();
    // Disconnects and keeps the data; nothing while a device operation runs.
    void OnDisconnectKeepData();
    // A receive or a transfer waits for the device.
    bool IsDeviceOperationRunning() const { return m_bReceiving || m_bRefreshBusy.load(); }
    // The main frame's reaction to the state thread's event: its view of the link, and on a loss
    // the connected flag and the eRPC gateway's server.
    void OnLinkStateChanged(bool present);
    bool IsLinkUp() const override { return m_bLinkUp.load(); }
    // Where the threads' events go; null: the application's own queue.
    void SetEventSink(CAppEventSink* sink);
    // Handles the events queued without a sink; the number handled.
    int ProcessPendingEvents();
    void SetMainFrameHooks(CMainFrameHooks* hooks) { m_pHooks = hooks != nullptr ? hooks : &m_DefaultHooks; }
    // The gateways and the TLS proxy (stand-ins until they are built; tests hand in fakes).
    void SetGateways(std::unique_ptr<CTlsProxy> tls, std::unique_ptr<CErpcGateway> erpc,
                     std::unique_ptr<CLegacyGateway> legacy, std::unique_ptr<CModbusTunnel> modbus);
    // The dial-up backend; the pppd backend unless a test hands in its own.
    void SetDialup(std::unique_ptr<CDialup> dialup);
    CRasDialup& GetRasDialup() { return *m_pRasDialup; }
    bool IsStateThreadRunning() const { return m_bStateThreadRunning.load(); }
    bool IsAutoRefreshThreadRunning() const { return m_bAutoRefreshRunning.load(); }
    // Device service clients whose late call has not ended yet; each is deleted once it has.
    std::size_t GetRetiredClientCount();

    // ---- The device data commands (COmnivelApp_DeviceData.cpp) ----

    bool BeginRefresh() override;
    void EndRefresh() override;
    bool IsRefreshBusy() const override { return m_bRefreshBusy.load(); }
    bool IsAutoRefreshEnabled() const override { return m_bAutoRefresh.load(); }
    // "Receive Data from the Device"; false when nothing was received.
    bool OnReceiveParameterFromDevice();
    void OnRefresh();
    void OnAutomaticRefresh() override;
    // The transfer of the loaded parameters into the device: 1 all, 2 the modified ones, 3 without
    // confirmation (from a save).
    bool TransferParametersToDevice(int mode) override;
    void OnTransferAllParameters();
    void OnTransferModifiedParameters();

    // ---- CRpcServicesHost ----
    int GetDeviceServiceTimeout() const override { return m_Settings.GetDeviceServiceTimeout(); }
    int GetTcpIpPort() const override { return m_Settings.GetTcpIpPort(); }
    int GetErpcProxyPort() const override { return m_Settings.GetErpcProxyPort(); }
    std::string GetConnectionType() const override { return m_Settings.GetConnectionType(); }
    std::size_t GetDeviceServiceReplyLimit() const override
    {
        return static_cast<std::size_t>(m_Settings.GetDeviceServiceReplyLimit());
    }
    std::uint64_t GetDeviceTransferLimit() const override { return m_Settings.GetDeviceTransferLimit(); }
    std::size_t GetEventRecordCacheLimit() const override
    {
        return static_cast<std::size_t>(m_Settings.GetEventRecordCacheLimit());
    }
    CDataModelToHMI* GetDataModel() override { return GetModel(); }
    bool IsServiceInfoMode() const override { return m_ServiceInfo.IsEnabled(); }
    void SetActivityAnimation(int progress) override { m_pHooks->SetActivityAnimation(progress); }
    void PumpPendingMessage() override;
    std::unique_ptr<CProgressDialog> CreateProgressDialog(const std::string& caption,
                                                          const std::string& message, int animation) override
    {
        return m_pHooks->CreateProgressDialog(caption, message, animation);
    }
    void SetWaitCursor(bool waiting) override { m_pHooks->SetWaitCursor(waiting); }
    void SetLastCallResult(int code) override
    {
        m_nLastCallResult = code;
        if (code == 2 || code == 4)
            ++m_nRpcAbortCount;
    }
    int GetLastCallResult() const { return m_nLastCallResult; }
    // Calls that ended by a time-out or an abort so far; the Modbus tunnel gives up on each.
    unsigned GetRpcAbortCount() const { return m_nRpcAbortCount; }
    int GetModbusTunnelPort() const override { return m_Settings.GetModbusTunnelPort(); }
    int GetTml3SlProxyPort() const override { return m_Settings.GetTml3SlProxyPort(); }
    // A report (or, with `message`, a socket error for the user) of the Modbus tunnel's thread,
    // handled on the user-interface thread by OnTunnelReports.
    void PostTunnelReport(bool message, const std::string& text, const std::string& details);
    void OnTunnelReports();
    // The calls reach the communication diagnostic window while it is open; else nothing.
    void AddDiagnosticEntry(int code, const std::string& methodName, int elapsedMs,
                            const std::string& details) override
    {
        m_pHooks->AddDiagnosticEntry(code, methodName, elapsedMs, details);
    }
    void AddDiagnosticText(const std::string& text, const std::string& details)
    {
        m_pHooks->AddDiagnosticText(text, details);
    }
    bool IsDiagnosticWindowOpen() const override { return m_pHooks->IsDiagnosticWindowOpen(); }
    // Command 32865: opens the diagnostic window, or closes it when it is open.
    void OnToggleDiagnosticWindow() { m_pHooks->ToggleDiagnosticWindow(); }

    // ---- CDeviceCommunicationHost ----
    RpcServicesFromDevice::CRpcServicesFromDevice& GetRpcServices() override;
    CTlsProxy& GetTlsProxy() override { return *m_pTlsProxy; }
    CErpcGateway& GetErpcGateway() override { return *m_pErpcProxy; }
    int GetTlsProxyPort() const override { return m_Settings.GetTlsProxyPort(); }
    int GetTml3SlComPort() const override { return m_Settings.GetTml3SlComPort(); }
    int GetZuLineV2ComPort() const override { return m_Settings.GetZuLineV2ComPort(); }
    std::string GetDialupPreferredPort() override;
    std::string GetTlsDataFolder() override;
    bool IsReceiving() const override { return m_bReceiving; }
    int GetTransferKind() const override { return m_nTransferKind; }
    DeviceCommunicationUty::ConnectedDeviceSelection& GetDeviceSelection() override
    {
        return m_DeviceSelection;
    }
    bool IsSecureConnection() const override { return m_bSecureConnection.load(); }
    void SetSecureConnection(bool secure) override { m_bSecureConnection = secure; }
    std::string GetTlsListenAddress() const override { return m_strTlsListenAddress; }
    void SetTlsListenAddress(const std::string& address) override { m_strTlsListenAddress = address; }
    void SetConnectedDeviceIdentity(const std::string& deviceName, const std::string& serialNumber) override;
    bool LoginConnection() override;
    int SelectConnectedDevice(DeviceCommunicationUty::CSelectConnectedDeviceList& list) override
    {
        return m_pHooks->SelectConnectedDevice(list);
    }
    void ShowConnectedState() override { m_pHooks->SetConnectionPane(true); }
    void SetSecureConnectionCursor(bool busy) override { m_pHooks->SetSecureConnectionCursor(busy); }

    static constexpr int STATE_CHECK_PERIOD_MS = 500;

    // The most recent files, newest first, as the recent-file list keeps them.
    const std::vector<std::string>& GetRecentFiles() const { return m_RecentFiles; }
    static constexpr std::size_t RECENT_FILES = 9;

    // ---- The windows and the commands of the menus (COmnivelApp_Windows.cpp) ----

    // The windows the application shows its state in; null (the default) for none.
    void SetWindows(CApplicationWindows* windows) { m_pWindows = windows; }
    CApplicationWindows* GetWindows() const { return m_pWindows; }
    // The dialogs of File New, the device configuration and project engineering; null for none.
    void SetDialogs(CApplicationDialogs* dialogs) { m_pDialogs = dialogs; }
    CApplicationDialogs* GetDialogs() const { return m_pDialogs; }

    // What the update rules of the commands read, the windows' own part left at its defaults.
    dt_command_state GetCommandState() const;
    dt_tree_context GetTreeContext() const;
    dt_title_state GetTitleState() const;
    // The connection pane's state; the description comes from the connection's own words.
    dt_connection_state GetConnectionState();
    dt_tab_state GetTabState() const;
    // The text of the device pane: type code and version of the loaded data.
    std::string GetDevicePaneText() const;

    // File commands.
    void OnFileNew();
    // Command 32862: the device configuration of the loaded data.
    void OnEditDeviceConfiguration();
    // The project engineering dialog for the tree's selected entry.
    void ShowProjectEngineeringDialog();
    // The project engineering dialog while it is open (null when none is), and the commands 32922
    // and 32933 routed to it; false when no dialog is open or the command is not one of them.
    void SetOpenProjectEngineering(CProjectEngineeringCommands* dialog) { m_pProjectEngineering = dialog; }
    bool OnProjectEngineeringCommand(std::uint32_t commandId);
    // After a new or changed device configuration only the transfer of all values is offered.
    void SetTransferAllRequired() { m_bTransferAllRequired = true; }
    bool OnFileOpen();
    void OnFileClose();
    bool OnFileSave();
    bool OnFileSaveAs();
    // Opens the file of the recent-file list at index (0 the newest).
    bool OpenRecentFile(std::size_t index);
    void OnCloseAllWindows();
    // Display switches.
    void OnDisplayShortcutsWindow();
    void OnDisplayAnsiDeviceNumbers();
    void OnServiceInfoMode();
    void OnTraceConsole();

    // What the program information, properties and language dialogs read.
    const std::filesystem::path& GetProgramFolder() const { return m_strProgramFolder; }
    const std::filesystem::path& GetDeviceModelFolderPath() const { return m_strDeviceModelFolder; }
    const std::filesystem::path& GetDeviceManualsFolder() const { return m_strDeviceManualsFolder; }
    const std::string& GetFileVersion() const { return m_strFileVersion; }
    const COemResources& GetOemResources() const { return m_OemResources; }
    CLanguageDllManager* GetLanguageManager() const { return m_pLanguageManager.get(); }
    const CParameterfileUtilities& GetParameterfileUtilities() const { return m_ParameterfileUtilities; }
    bool IsDataOriginDevice() const { return m_nDataOrigin == 1; }
    bool IsReleasedInstallation() const { return m_bReleasedInstallation; }
    // An image of the OEM library when there is one, else of the program's resources.
    std::vector<std::uint8_t> LoadBrandImage(std::uint32_t kind, std::uint32_t id);

    // ---- CViewHost: the device tree and the value lists (COmnivelApp_Views.cpp) ----
    // (GetModel, IsConnected, IsAutoRefreshEnabled, GetProductLine, IsServiceInfoMode,
    // GetDeviceDescription and HasImplausibleValues serve it as they serve the other hosts.)

    // A read of device values is a device operation: none begins while another one waits.
    bool BeginDeviceRead() override;
    void EndDeviceRead() override;
    bool ReadDeviceValues(const std::vector<std::string>& keys, std::vector<std::string>& values,
                          bool full) override;
    bool ProceedConnection() override { return proceed_connection(true); }
    bool GetSinglelinePageName(std::string& name) override;
    // The value list of the active document window; null when there is none.
    CDeviceDataList* GetActiveListCtrl() const;
    std::string GetListItemInfo(const dt_parameter_info& descriptor) const override;
    std::string GetTreeItemInfo(const std::string& path) const override;
    bool CopyParameterInfo(const std::vector<dt_parameter_info>& rows, const std::string& treePathText,
                           const dt_parameter_info& selected, int adaptiveSet) override;
    std::string GetApplicationName() const override { return m_OemResources.GetApplicationName(); }
    std::string GetParameterFileName() const override;

private:
    void SetUpLog();
    void LoadRecentFiles();
    void SaveRecentFiles() const;
    void RunFileBatchActions();
    // After the batch actions changed values: the tree shows them, and the implausible ones.
    void RefreshTreeAfterBatch();
    // The batch actions that act on the file named by "file" are not carried out without one.
    void ReportFileActionsWithoutFile() const;
    void ShowNotConnected() const;
    // The connection's two threads, and their starts (each only when it does not run).
    void ThreadFunction_CheckConnectionState(std::stop_token stop);
    void ThreadFunction_AutoRefresh(std::stop_token stop);
    void CreateThread_CheckConnectionState();
    void CreateThread_AutoRefresh();
    void StopThread(std::jthread& thread);
    void PostAppEvent(const dt_app_event& event);
    // Step 4 of Connect: the link of the connection type.
    bool OpenLink(const std::string& connectionType);
    // The access a transfer of the mode needs, asked of the access manager.
    bool RequestTransferAccess(int mode);
    void RetireClient(std::unique_ptr<RpcServicesFromDevice::CRpcServicesFromDevice> client);

    CCommandLineOptions m_CommandLine;
    COemResources m_OemResources;
    CApplicationSettings m_Settings;
    CServiceInfo m_ServiceInfo;
    std::unique_ptr<CLanguageDllManager> m_pLanguageManager;
    CSiblingPrograms m_SiblingPrograms;
    CParameterfileUtilities m_ParameterfileUtilities;

    std::string m_strParameterData;
    int m_nDataOrigin = 0;
    std::filesystem::path m_strProgramFolder;
    std::filesystem::path m_strStartFolder;
    std::filesystem::path m_strDeviceModelFolder;
    std::filesystem::path m_strDeviceManualsFolder;
    std::string m_strFileVersion;
    std::string m_strLanguage = "eng";
    std::string m_strTitle;
    std::string m_ProductLine;
    std::string m_strConnectedDeviceName;
    std::string m_ConnectedDeviceId;
    std::vector<std::string> m_RecentFiles;
    // ---- The connection (COmnivelApp_Connection.cpp) ----
    CMainFrameHooks m_DefaultHooks;
    CMainFrameHooks* m_pHooks = &m_DefaultHooks;
    std::unique_ptr<CTlsProxy> m_pTlsProxy;
    // Made by InitInstance once the settings are loaded (its eRPC stack is process-wide).
    std::unique_ptr<CErpcGateway> m_pErpcProxy;
    std::unique_ptr<CLegacyGateway> m_LegacyProxy = std::make_unique<CLegacyProxyGateway>();
    // Declared before the tunnel, which calls it until it is gone.
    std::unique_ptr<CModbusTunnelAppHost> m_pModbusTunnelHost;
    std::unique_ptr<CModbusTunnel> m_ModbusTunnel;
    std::unique_ptr<CDialup> m_pDialup;
    std::unique_ptr<CRasDialup> m_pRasDialup;
    // Guards the client pointer between the user-interface thread and the state thread; never held
    // across a device call or a thread wait.
    mutable std::mutex m_hConnectionMutex;
    std::unique_ptr<RpcServicesFromDevice::CRpcServicesFromDevice> m_pRpcServices;
    // Clients deleted on a thread of their own once their late call has ended.
    std::mutex m_RetiredMutex;
    std::vector<std::jthread> m_RetiredClients;
    std::atomic<std::size_t> m_nRetiredClients{0};
    std::jthread m_hStateThread;
    std::jthread m_hAutoRefreshThread;
    std::atomic<bool> m_bStateThreadRunning{false};
    std::atomic<bool> m_bAutoRefreshRunning{false};
    std::atomic<bool> m_bConnected{false};
    std::atomic<bool> m_bLinkStatePosted{false};
    std::atomic<bool> m_bLinkUp{false};
    std::atomic<bool> m_bAutoRefresh{false};
    std::atomic<bool> m_bRefreshBusy{false};
    std::atomic<bool> m_bSecureConnection{false};
    bool m_bReceiving = false;
    int m_nTransferKind = 0;
    int m_nLegacySlaveAddress = 0;
    std::atomic<int> m_nLastCallResult{1};
    std::atomic<unsigned> m_nRpcAbortCount{0};
    std::string m_strDeviceAddress;
    std::string m_strTlsListenAddress;
    DeviceCommunicationUty::ConnectedDeviceSelection m_DeviceSelection;
    // Device access: the configuration, the remembered passwords and the password dialogs.
    CDeviceAccessManager m_DeviceAccessManager{*this};
    CUnattendedPasswordDialogs m_UnattendedPasswordDialogs;
    CPasswordDialogs* m_pPasswordDialogs = &m_UnattendedPasswordDialogs;
    CStartRecordWindows* m_pStartRecordWindows = nullptr;
    // The threads' events without a sink.
    std::mutex m_EventMutex;
    CAppEventSink* m_pEventSink = nullptr;
    std::deque<dt_app_event> m_Events;
    struct dt_tunnel_report
    {
        bool message = false;
        std::string text;
        std::string details;
    };
    std::deque<dt_tunnel_report> m_TunnelReports;
    bool m_bParametersModified = false;
    bool m_bTransferAllRequired = false;
    bool m_bSilent = false;
    bool m_bReleasedInstallation = false;
    bool m_bMainWindowWanted = false;
    bool m_bSettingsLoaded = false;
    int m_nWaitDepth = 0;

    // The windows the state is shown in.
    CApplicationWindows* m_pWindows = nullptr;
    CApplicationDialogs* m_pDialogs = nullptr;
    CProjectEngineeringCommands* m_pProjectEngineering = nullptr;
    std::optional<dt_dialog_rect> m_EditDialogRect;
};
