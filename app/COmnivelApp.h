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
// opening the document, the plausibility checks) and COmnivelApp_Windows.cpp (the windows, the
// commands of the menus and the state they show).

#include "app/CApplicationSettings.h"
#include "app/CApplicationWindows.h"
#include "app/CCommandLineOptions.h"
#include "app/CCommandUpdateRules.h"
#include "app/CDeviceTreeBuilder.h"
#include "app/CLanguageDllManager.h"
#include "app/CMainFrameTexts.h"
#include "app/COemResources.h"
#include "app/CServiceInfo.h"
#include "app/CSiblingPrograms.h"
#include "parameterfiles/CDeviceModelSource.h"
#include "parameterfiles/CParameterFileHost.h"
#include "parameterfiles/CParameterfileUtilities.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class COmnivelApp : public CParameterFileHost, public CDeviceModelSource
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
    void UpdateTitle(const std::string& text) override;
    // The device tree and the document windows are the windowed program's; without them there is
    // nothing to rebuild or close.
    void ResetTree() override;
    void RebuildTree() override;
    void CloseAllDocuments() override;
    void ReloadListViews() override;
    void ClearTreeItemMarks() override;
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
    void ResetAccessControl() override {}
    void LoadAccessControlConfig(const std::string&) override {}

    // The most recent files, newest first, as the recent-file list keeps them.
    const std::vector<std::string>& GetRecentFiles() const { return m_RecentFiles; }
    static constexpr std::size_t RECENT_FILES = 9;

    // ---- The windows and the commands of the menus (COmnivelApp_Windows.cpp) ----

    // The windows the application shows its state in; null (the default) for none.
    void SetWindows(CApplicationWindows* windows) { m_pWindows = windows; }
    CApplicationWindows* GetWindows() const { return m_pWindows; }

    // What the update rules of the commands read, the windows' own part left at its defaults.
    dt_command_state GetCommandState() const;
    dt_tree_context GetTreeContext() const;
    dt_title_state GetTitleState() const;
    dt_connection_state GetConnectionState() const;
    dt_tab_state GetTabState() const;
    // The text of the device pane: type code and version of the loaded data.
    std::string GetDevicePaneText() const;
    bool IsAutoRefreshEnabled() const { return m_bAutoRefresh; }
    bool IsRefreshBusy() const { return m_bRefreshBusy; }
    bool IsLinkUp() const { return m_bLinkUp; }
    void SetLinkUp(bool up) { m_bLinkUp = up; }

    // The device passwords the access manager holds, for the access-level pane and the password
    // timer.
    bool IsPasswordCached() const;
    std::vector<std::string> GetUnlockedLevelNames() const;
    void ClearPasswordCache();

    // File commands.
    void OnFileNew();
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
    // The device commands of the menus.
    void OnTransferAllParameters();
    void OnTransferModifiedParameters();
    void OnReconnect();
    void OnDisconnectKeepData();
    void OnRefresh();
    void OnAutomaticRefresh();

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
    // The frame shows the link as lost: the commands that need a connection are disabled.
    void ClearConnectedFlag() { m_bConnected = false; }

private:
    void SetUpLog();
    void LoadRecentFiles();
    void SaveRecentFiles() const;
    void RunFileBatchActions();
    // After the batch actions changed values: the tree shows them, and the implausible ones.
    void RefreshTreeAfterBatch();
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

    // The windows and the state they show.
    CApplicationWindows* m_pWindows = nullptr;
    bool m_bAutoRefresh = false;
    bool m_bRefreshBusy = false;
    bool m_bReceiving = false;
    bool m_bLinkUp = false;
    bool m_bLinkStatePosted = false;
};
