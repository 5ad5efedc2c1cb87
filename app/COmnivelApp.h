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
// opening the document, the plausibility checks) and COmnivelApp_Access.cpp (the device access
// manager's host).

#include "app/CApplicationSettings.h"
#include "app/CCommandLineOptions.h"
#include "app/CLanguageDllManager.h"
#include "app/COemResources.h"
#include "app/CServiceInfo.h"
#include "app/CSiblingPrograms.h"
#include "connection/CDeviceAccessHost.h"
#include "connection/CDeviceAccessManager.h"
#include "connection/CUnattendedPasswordDialogs.h"
#include "parameterfiles/CDeviceModelSource.h"
#include "parameterfiles/CParameterFileHost.h"
#include "parameterfiles/CParameterfileUtilities.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class COmnivelApp : public CParameterFileHost, public CDeviceModelSource, public CDeviceAccessHost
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
    std::string GetDeviceDescription() const;
    std::string GetDataOriginText() const;
    bool HasImplausibleValues() const override;
    void SetParametersModified();
    bool IsParametersModified() const override { return m_bParametersModified; }
    void ClearParametersModified() override { m_bParametersModified = false; }
    dt_service_context GetServiceContext() const;

    CParameterfileUtilities& GetParameterfileUtilities() { return m_ParameterfileUtilities; }
    CDataModelToHMI* GetModel() const { return m_ParameterfileUtilities.GetModel(); }
    CCommandLineOptions& GetCommandLine() { return m_CommandLine; }
    CApplicationSettings& GetSettings() { return m_Settings; }
    CServiceInfo& GetServiceInfo() { return m_ServiceInfo; }
    const CSiblingPrograms& GetSiblingPrograms() const { return m_SiblingPrograms; }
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
    // The transfer of the loaded parameters into the device (1 all, 2 the modified ones); until the
    // connection exists it fails with the not-connected message.
    bool TransferParametersToDevice(int mode) override;
    // "Receive Data from the Device"; until the connection exists it fails with the not-connected
    // message.
    bool OnReceiveParameterFromDevice();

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
    void UpdateTitle(const std::string& text) override { m_strTitle = text; }
    // The device tree and the document windows are the windowed program's; without them there is
    // nothing to rebuild or close.
    void ResetTree() override {}
    void RebuildTree() override {}
    void CloseAllDocuments() override {}
    void ReloadListViews() override {}
    void ClearTreeItemMarks() override {}
    bool IsConnected() const override { return m_bConnected; }
    bool IsConnectionTypeTML3SL() const override;
    bool IsConnectionTypeZuLineV2() const override;
    std::string GetDeviceSerialNumber() const override;
    void Disconnect() override { m_bConnected = false; }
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

    // ---- CDeviceModelSource: nothing until a device is connected ----
    DeviceInfo GetCachedDeviceInfo() const override { return {}; }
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

    // CDeviceAccessHost
    RpcServicesFromDevice::CRpcServicesFromDevice* GetRpcServices() override;
    CDataModelToHMI* GetDataModel() override { return GetModel(); }
    CPasswordDialogs& GetPasswordDialogs() override { return *m_pPasswordDialogs; }
    bool HasPassword() const override { return m_CommandLine.HasPassword(); }
    CSecretText GetPassword() const override;
    bool HasConnectionPassword() const override { return m_CommandLine.HasConnectionPassword(); }
    CSecretText GetConnectionPassword() const override;
    bool IsRefreshBusy() const override { return m_bRefreshBusy; }
    void BeginRefresh() override { m_bRefreshBusy = true; }
    void EndRefresh() override { m_bRefreshBusy = false; }
    bool IsAutoRefreshEnabled() const override { return m_bAutoRefresh; }
    void OnAutomaticRefresh() override { m_bAutoRefresh = !m_bAutoRefresh; }
    std::string GetConnectionType() const override { return m_Settings.GetConnectionType(); }
    bool IsDeviceChoiceMade() const override { return false; }
    void LoadAccessControlConfigOfFile() override { m_ParameterfileUtilities.LoadAccessControlConfig(); }
    int GetPasswordClearTime() const override { return m_Settings.GetPasswordClearTime(); }
    std::chrono::steady_clock::time_point Now() const override { return std::chrono::steady_clock::now(); }
    // The timer and the pane are the main frame's; without one there is nothing to show.
    void StartPasswordClearTimer() override {}
    void UpdateAccessLevelPane(bool) override {}
    std::optional<int> LoginSecureLink(const CSecretText& password) override;

    // The most recent files, newest first, as the recent-file list keeps them.
    const std::vector<std::string>& GetRecentFiles() const { return m_RecentFiles; }
    static constexpr std::size_t RECENT_FILES = 9;

private:
    void SetUpLog();
    void LoadRecentFiles();
    void SaveRecentFiles() const;
    void RunFileBatchActions();
    void ShowNotConnected() const;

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
    bool m_bConnected = false;
    bool m_bParametersModified = false;
    bool m_bTransferAllRequired = false;
    bool m_bSilent = false;
    bool m_bReleasedInstallation = false;
    bool m_bMainWindowWanted = false;
    bool m_bSettingsLoaded = false;
    int m_nWaitDepth = 0;

    // Device access. The auto-refresh thread reads the two flags.
    CDeviceAccessManager m_DeviceAccessManager{*this};
    CUnattendedPasswordDialogs m_UnattendedPasswordDialogs;
    CPasswordDialogs* m_pPasswordDialogs = &m_UnattendedPasswordDialogs;
    std::atomic<bool> m_bRefreshBusy{false};
    std::atomic<bool> m_bAutoRefresh{false};
};
