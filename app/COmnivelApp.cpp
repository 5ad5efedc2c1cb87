/*
 * Carries the application object from start-up through the command line's batch work to the saved
 * settings and the exit code. InitInstance builds the state step by step, with each step reading
 * what an earlier one stored: the command line sets up the log, the OEM resources name the folders
 * and the registry key, and the settings feed the gateways and the dial-up. The batch part then
 * opens, changes, checks, receives, sends and saves parameter data in that order, and reports
 * failures through exit codes kept in the command-line object. ExitInstance is meant to run last,
 * as it writes back the settings and returns that code. The remaining methods answer the lower
 * layers from the same members and forward window requests only when m_pWindows is set.
 */
#include "app/COmnivelApp.h"

#include "app/CModbusTunnelAppHost.h"
#include "app/CVersionInfo.h"
#include "datamodel/CDataModelToHMI.h"
#include "erpc_gateway/CzuRPC_Proxy_XMLRPC_To_eRPC.h"
#include "modbus_tunnel/CModbusTunnelManager.h"
#include "platform/ComPortInfo.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/ProgramPaths.h"
#include "platform/Registry.h"
#include "platform/RegistryChanges.h"
#include "platform/RegistryHive.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/TextCase.h"
#include "tls_proxy/CTlsProxyGateway.h"

#include <clocale>
#include <system_error>

namespace
{

const char* const RECENT_FILE_SECTION = "Recent File List";
const char* const NOT_CONNECTED =
    "No device is connected: the device actions of this run were not carried out.";

// An empty path stays empty, because adding the separator would turn it into the root folder.
// "/data" becomes "/data/", and "/data/" is left as it is.
std::filesystem::path WithSeparator(std::filesystem::path folder)
{
    if (!folder.empty() && !folder.native().ends_with('/'))
        folder += "/";
    return folder;
}

} // namespace

// The file service receives this object twice, as its host and as its source of device models. The
// tunnel host is created before the tunnel, which takes a reference to it.
COmnivelApp::COmnivelApp()
    : m_ParameterfileUtilities(*this, *this),
      m_pModbusTunnelHost(std::make_unique<CModbusTunnelAppHost>(*this)),
      m_ModbusTunnel(std::make_unique<CModbusTunnelManager>(*m_pModbusTunnelHost))
{
    dt_tls_proxy_options options;
    // The login's wait keeps the windows answering.
    options.pump = [this] { PumpPendingMessage(); };
    // The identities are looked up when the gateway calls the function, not here: the settings are
    // not loaded until InitInstance. Each call builds a new map from version to chain and key
    // file.
    m_pTlsProxy = std::make_unique<CTlsProxyGateway>(
        [this]
        {
            tls_data_mapping identities;
            for (const auto& [version, files] : m_Settings.GetTlsIdentityFiles())
                identities[version] = {files.chain, files.key};
            return identities;
        },
        options);
    // Null selects the default backend. InitInstance uses m_pRasDialup without a check, so it has
    // to exist from construction on.
    SetDialup(nullptr);
}

// The document and the connection are taken down while all members still exist. Only then are the
// retired client threads waited for, as the cleanup may still involve clients.
COmnivelApp::~COmnivelApp()
{
    ReleaseDocumentData();
    ConnectionCleanup();
    // The late calls of retired clients end at once when their clients go.
    std::vector<std::jthread> retired;
    {
        // The threads are moved out under the lock but joined after it is released. Destroying a
        // std::jthread waits for its end, and a thread that needed this mutex to finish would
        // otherwise never get it.
        std::lock_guard<std::mutex> lock(m_RetiredMutex);
        retired.swap(m_RetiredClients);
    }
    retired.clear();
}

// Needs the parsed command line, since the trace option decides the path.
void COmnivelApp::SetUpLog()
{
    // serviceTrace names the log file; a relative path is relative to the current folder.
    std::filesystem::path path = m_CommandLine.GetServiceTrace();
    if (path.empty())
        path = Log::DefaultLogPath();
    Log::Init(path);
    // The first record names the start-up, which the log is set up for.
    if (Log::IsEnabled(Log::Severity::info))
        Log::Write(Log::Severity::info, this, "COmnivelApp::InitInstance", "Hello plog! ");
}

// The order of the steps matters, as later ones read what earlier ones stored. Exit codes set
// here: 2 the file did not open in a "quit" run, 3 implausible values, 5 saving failed, 6 there
// was no parameter data to send, 7 the transfer failed.
bool COmnivelApp::InitInstance(int argc, const char* const* argv)
{
    // Times follow the user's locale, numbers always have a decimal point.
    std::setlocale(LC_TIME, "");
    std::setlocale(LC_NUMERIC, "C");

    m_CommandLine.Parse(CCommandLineOptions::JoinArguments(argc, argv));
    SetUpLog();
    const bool quit = m_CommandLine.HasQuit();

    m_strProgramFolder = ProgramFolder();
    // File system errors are not thrown with this argument. A marker file that cannot be examined
    // counts as absent.
    std::error_code ignored;
    m_bReleasedInstallation = std::filesystem::exists(m_strProgramFolder / "ReleasedInstallation", ignored);
    // The maker, product family and application name loaded here determine the repository folders
    // and the registry key below, so this comes before them.
    m_OemResources.Load(m_strProgramFolder, m_bReleasedInstallation);
    m_strFileVersion = CVersionInfo().GetFileVersion(ProgramFile(), "FileVersion");
    if (m_CommandLine.HasServiceTrace())
        m_ServiceInfo.CreateTraceConsoleWindow(GetServiceContext());

    CDeviceModelRepository& repository = m_ParameterfileUtilities.GetRepository();
    m_strDeviceModelFolder =
        repository.GetModelsFolder(m_OemResources.m_strMakerName, m_OemResources.m_strProductFamily);
    m_strDeviceManualsFolder =
        repository.GetManualsFolder(m_OemResources.m_strMakerName, m_OemResources.m_strProductFamily);

    const std::string keyPath = CApplicationSettings::GetSettingsKeyPath(m_OemResources.GetApplicationName());
    m_Settings.Load(CRegistryHive::User(), keyPath, m_OemResources.m_strDefaultRasEntry);
    // ExitInstance saves only once this is set, so the defaults of an unloaded settings object
    // cannot replace the stored ones.
    m_bSettingsLoaded = true;
    // A gateway handed in earlier through SetGateways is kept.
    if (!m_pErpcProxy)
        m_pErpcProxy = std::make_unique<CzuRPC_Proxy_XMLRPC_To_eRPC>([this] { PumpPendingMessage(); });
    m_ServiceInfo.SetEnabled(m_CommandLine.HasServiceInfo() || m_Settings.GetServiceInfo());
    LoadRecentFiles();

    m_pLanguageManager = std::make_unique<CLanguageDllManager>(LoadString(IDR_MAINFRAME), keyPath);
    std::string language = m_pLanguageManager->GetStoredLanguage();
    // A language on the command line takes precedence over the stored one.
    if (const std::string option = m_CommandLine.GetLanguage(); !option.empty())
        language = option;
    if (!language.empty() && m_pLanguageManager->SelectLanguageByCode(language))
        m_OemResources.SetBaseResources(m_pLanguageManager->GetModule());
    // The code is kept even when no language module could be selected for it. With no code at all,
    // the member keeps its initial "eng".
    if (!language.empty())
        m_strLanguage = ToLowerAscii(language);

    m_SiblingPrograms.SetPaths(m_strProgramFolder, CSiblingPrograms::VIEWER_PROGRAM);

    m_strStartFolder = WithSeparator(std::filesystem::current_path(ignored));
    // Without a models folder from the repository the start folder serves instead. The
    // command-line option is applied afterwards, so it acts on whichever folder was chosen.
    if (m_strDeviceModelFolder.empty())
        m_strDeviceModelFolder = m_strStartFolder;
    m_strDeviceModelFolder = ApplyDeviceModelFolderOption(m_strDeviceModelFolder);
    // No installer lays out the repository on this platform: the folder of the product line's
    // models is made on the first start, so a model read from a device has a place to go.
    std::filesystem::create_directories(m_ParameterfileUtilities.GetDeviceModelFolder(), ignored);

    m_bSilent = m_CommandLine.HasSilent();
    // These four may change the connection settings, so they come before the port bindings, the
    // dial-up entry and the service port are read from them.
    m_CommandLine.ApplyTcpIpConnection(m_Settings);
    m_CommandLine.ApplyRasConnection(m_Settings);
    m_CommandLine.ApplyTml3SlConnection(m_Settings);
    m_CommandLine.ApplyZuLineV2Connection(m_Settings);
    SetComPortBindings(m_Settings.GetComPortBindings());
    m_pRasDialup->SetEntry(m_Settings.GetActualRasEntry(), m_Settings.GetUsbDeviceUsed(), m_strProgramFolder);
    m_pRasDialup->SetDeviceServicePort(m_Settings.GetTcpIpPort());

    if (m_CommandLine.HasNewFile())
        m_CommandLine.CreateNewParameterFile(*this);

    // Without "quit" the windowed program shows its main frame from here on.
    m_bMainWindowWanted = !quit;

    // The main frame, when the windowed program gave the application its windows.
    if (m_bMainWindowWanted && m_pWindows != nullptr &&
        !m_pWindows->CreateMainFrame(m_CommandLine.HasMinimize()))
        return false;

    // Without "quit" a file that fails to open leaves the exit code alone, as the user is there to
    // see it. The tree is refreshed after the batch actions, which may have changed values.
    if (const std::string file = m_CommandLine.GetFile(); !file.empty())
    {
        // The actions on the file run all the same; an unattended run that could not open its file
        // has not done its work, which its exit code must say (as for a model that did not load).
        if (!OpenDocumentFile(file) && quit)
            m_CommandLine.SetExitCode(2);
        RunFileBatchActions();
        RefreshTreeAfterBatch();
    }
    else
        ReportFileActionsWithoutFile();

    if (m_CommandLine.HasCheckParameter() && SearchImplausibleValues(true, m_CommandLine.HasTypeCode()))
        m_CommandLine.SetExitCode(3);
    if (m_CommandLine.HasReceiveParameter())
        OnReceiveParameterFromDevice();
    // Events that the connection's threads queued during the receive are handled before the send
    // looks at the state.
    ProcessPendingEvents();
    if (m_CommandLine.HasSendParameter())
    {
        // Implausible data is never sent: the batch reports it instead of a success.
        if (HasImplausibleValues())
        {
            LOG_WARNING_(this) << "Implausible parameter data is not sent to the device";
            m_CommandLine.SetExitCode(3);
        }
        else if (m_strParameterData.empty())
            m_CommandLine.SetExitCode(6);
        else
        {
            const int mode = m_CommandLine.IsSendModifiedOnly() ? 2 : 1;
            // Mode 1 sends everything in any case. Mode 2 needs modified data and, for
            // "Zu_Line_V2", also the user rights option: modified data of that line without the
            // option gives false, so nothing is sent and the exit code stays unchanged.
            const bool wanted =
                mode == 1 ||
                (m_bParametersModified && (m_ProductLine != "Zu_Line_V2" || m_CommandLine.HasXqUserRights()));
            if (wanted && !TransferParametersToDevice(mode))
                m_CommandLine.SetExitCode(7);
        }
    }
    if (m_CommandLine.HasSaveParameter())
    {
        // Without a target name the document is saved through SaveFile; a name sends it to that
        // file instead.
        const std::string target = m_CommandLine.GetSaveParameterFile();
        const bool saved = target.empty() ? m_ParameterfileUtilities.SaveFile(true)
                                          : m_ParameterfileUtilities.SaveFileTo(target);
        if (!saved)
            m_CommandLine.SetExitCode(5);
    }
    m_CommandLine.ExportCSV(*this);
    return !quit;
}

// The type code comes first and the values follow, with the list after the single value. The files
// and configurations for the station and control system come last, so they are made after the
// values have been changed.
void COmnivelApp::RunFileBatchActions()
{
    m_CommandLine.ApplyTypeCode(*this);
    m_CommandLine.SetValueFromCommandLine(*this);
    m_CommandLine.SetValuesFromListFile(*this);
    m_CommandLine.CreateIEC61850SCD(*this);
    m_CommandLine.SendIEC61850Config(*this);
    m_CommandLine.SendScadaConfig(*this);
}

void COmnivelApp::ReportFileActionsWithoutFile() const
{
    // A new file takes the type code and the single value itself.
    const bool newFile = m_CommandLine.HasNewFile();
    // An option with an empty value counts as not given. For example, a new file with "typeCode"
    // and "iec61850CreateSCD" is warned about the second only.
    for (const char* option : {"typeCode", "paraKey", CCommandLineOptions::LIST_FILE_OPTION,
                               "iec61850CreateSCD", "iec61850SendConfig", "scadaSendConfig"})
    {
        const std::string_view name(option);
        if (m_CommandLine.GetOption(name).empty() || (newFile && (name == "typeCode" || name == "paraKey")))
            continue;
        LOG_WARNING_(this)
            << "The option " << name
            << " acts on the file named by the option file; without one it was not carried out";
    }
}

int COmnivelApp::ExitInstance()
{
    // A run whose settings were never loaded writes nothing back, neither the settings nor the
    // recent files.
    if (m_bSettingsLoaded)
    {
        m_Settings.Save();
        SaveRecentFiles();
    }
    LOG_INFO_(this) << "Exit code " << m_CommandLine.GetExitCode();
    return m_CommandLine.GetExitCode();
}

std::string COmnivelApp::GetCreatorInfo() const
{
    return m_OemResources.GetApplicationName() + ", " + m_strFileVersion;
}

std::string COmnivelApp::GetDataOriginText() const
{
    // Origin 1 is the device and 2 a file; any other value, including the initial 0, reads as
    // unknown.
    const std::uint32_t id = m_nDataOrigin == 1   ? IDS_ORIGIN_DEVICE
                             : m_nDataOrigin == 2 ? IDS_ORIGIN_FILE
                                                  : IDS_ORIGIN_UNKNOWN;
    return LoadString(id);
}

// The type code is filled in only when the parameter file header can be read. The serial number is
// added for data from a device, giving a form such as "T1, 2.0 (Device S/N: 123)". Without a model
// the first two parts stay empty but the comma and the brackets remain.
std::string COmnivelApp::GetDeviceDescription() const
{
    std::string typeCode, version;
    if (const CDataModelToHMI* model = GetModel(); model != nullptr && model->HasDeviceModel())
    {
        std::string device, syntax;
        if (model->GetParameterFileHeader(device, version, syntax))
            typeCode = model->GetTypeCode();
    }
    std::string origin = GetDataOriginText();
    if (m_nDataOrigin == 1)
        origin += " S/N: " + m_ConnectedDeviceId;
    return typeCode + ", " + version + " (" + origin + ")";
}

// False also means that there is no model to ask, so it does not prove that data is loaded.
bool COmnivelApp::HasImplausibleValues() const
{
    const CDataModelToHMI* model = GetModel();
    return model != nullptr && model->HasDeviceModel() && !model->GetImplausibleValues().empty();
}

// Only the first change after the flag was cleared updates the title. The flag is set beforehand,
// so code reached from UpdateTitle already sees the change.
void COmnivelApp::SetParametersModified()
{
    if (m_bParametersModified)
        return;
    m_bParametersModified = true;
    UpdateTitle(m_ParameterfileUtilities.GetTitle());
}

// A snapshot of the current state, except for the model, which is a plain pointer to the one the
// file service holds. The context must not be used after that model is released.
dt_service_context COmnivelApp::GetServiceContext() const
{
    dt_service_context context;
    context.model = GetModel();
    context.creatorInfo = GetCreatorInfo();
    context.deviceModelPath = m_ParameterfileUtilities.GetDeviceModelFile().string();
    context.parameterFilePath = m_ParameterfileUtilities.GetFilePath().string();
    context.parameterFileIsContainer = m_ParameterfileUtilities.IsContainerFile();
    context.dataOrigin = m_nDataOrigin;
    context.deviceSerialNumber = m_ConnectedDeviceId;
    return context;
}

CSiblingPrograms::dt_options COmnivelApp::GetSiblingOptions() const
{
    CSiblingPrograms::dt_options options;
    options.language = m_strLanguage;
    options.displayAnsiDeviceNumbers = m_Settings.GetDisplayAnsiDeviceNumbers();
    options.serviceInfo = m_ServiceInfo.IsEnabled();
    // The folder is passed on only when it was given on the command line; otherwise the field
    // keeps its default.
    if (m_CommandLine.HasOption("DeviceModelFolder"))
        options.deviceModelFolder = m_CommandLine.GetDeviceModelFolder(m_strDeviceModelFolder.string());
    return options;
}

std::string COmnivelApp::GetProductLineName(int line) const
{
    return m_OemResources.GetProductLineName(line, m_ParameterfileUtilities.GetModelFamily() == 5);
}

bool COmnivelApp::IsProductLineEnabled(int line) const
{
    return m_OemResources.IsProductLineEnabled(line);
}

bool COmnivelApp::IsConnectionTypeTML3SL() const
{
    return m_Settings.GetConnectionType() == CONNECTION_TYPE_TML3SL;
}

bool COmnivelApp::IsConnectionTypeZuLineV2() const
{
    return m_Settings.GetConnectionType() == CONNECTION_TYPE_ZU_LINE_V2;
}

// The number remains available after a disconnect as long as the data came from the device. For
// data from a file without a connection the result is empty, so an earlier device's number is not
// attached to it.
std::string COmnivelApp::GetDeviceSerialNumber() const
{
    return m_bConnected || m_nDataOrigin == 1 ? m_ConnectedDeviceId : std::string();
}

std::filesystem::path COmnivelApp::ApplyDeviceModelFolderOption(const std::filesystem::path& folder) const
{
    return m_CommandLine.GetDeviceModelFolder(folder.string());
}

// A path already in the list moves to the front instead of appearing twice. The comparison is on
// the exact text, so two spellings of one path are two entries. With nine entries a new path makes
// ten, and the resize drops the oldest.
void COmnivelApp::AddToRecentFileList(const std::string& fullPath)
{
    std::erase(m_RecentFiles, fullPath);
    m_RecentFiles.insert(m_RecentFiles.begin(), fullPath);
    if (m_RecentFiles.size() > RECENT_FILES)
        m_RecentFiles.resize(RECENT_FILES);
}

// Needs the OEM resources for the key path. A missing key leaves the list empty, and empty or
// unreadable values are skipped, so File1 and File3 alone become positions 0 and 1.
void COmnivelApp::LoadRecentFiles()
{
    m_RecentFiles.clear();
    CRegistry key(HKEY_CURRENT_USER);
    const std::string path =
        "Software\\Vok\\Kestrion\\" + m_OemResources.GetApplicationName() + "\\" + RECENT_FILE_SECTION;
    if (!key.OpenExistingKey(HKEY_CURRENT_USER, path))
        return;
    for (std::size_t i = 1; i <= RECENT_FILES; ++i)
    {
        std::string file;
        if (key.ReadString("File" + std::to_string(i), file) && !file.empty())
            m_RecentFiles.push_back(file);
    }
}

// Writes all nine names, the unused ones as empty text, which LoadRecentFiles skips. With three
// files, File4 to File9 become empty, so entries of a longer earlier list do not come back. The
// changes go out in one commit, and a failure is logged without changing the exit code.
void COmnivelApp::SaveRecentFiles() const
{
    const std::string path =
        "Software\\Vok\\Kestrion\\" + m_OemResources.GetApplicationName() + "\\" + RECENT_FILE_SECTION;
    CRegistryChanges changes;
    for (std::size_t i = 1; i <= RECENT_FILES; ++i)
    {
        const std::string name = "File" + std::to_string(i);
        changes.SetString(path, name, i <= m_RecentFiles.size() ? m_RecentFiles[i - 1] : std::string());
    }
    std::string error;
    if (!CRegistryHive::User().Commit(changes, &error))
    {
        LOG_ERROR_(this) << "The recent-file list was not saved: " << error;
    }
}

// Waits may be nested, so they are counted and each call needs its EndWait. The windows are told
// of each call, not just the outermost.
void COmnivelApp::BeginWait(std::string_view statusText)
{
    ++m_nWaitDepth;
    if (!statusText.empty())
    {
        LOG_INFO_(this) << statusText;
    }
    if (m_pWindows != nullptr)
        m_pWindows->BeginWait(statusText);
}

void COmnivelApp::EndWait()
{
    // A surplus EndWait leaves the depth at zero instead of making it negative, though the windows
    // are still told of it.
    if (m_nWaitDepth > 0)
        --m_nWaitDepth;
    if (m_pWindows != nullptr)
        m_pWindows->EndWait();
}

bool COmnivelApp::ShowOpenFileDialog(const dt_file_dialog& dialog, std::string& path)
{
    // Without windows there is no dialog: an unattended run names its files on the command line.
    return m_pWindows != nullptr && m_pWindows->ShowOpenFileDialog(dialog, path);
}

// Without windows the result is false, as for a dialog that was not confirmed, and path and
// filterIndex keep the caller's values.
bool COmnivelApp::ShowSaveFileDialog(const dt_file_dialog& dialog, std::string& path, int& filterIndex)
{
    return m_pWindows != nullptr && m_pWindows->ShowSaveFileDialog(dialog, path, filterIndex);
}

void COmnivelApp::ShowConvertResult(CConvertParameter& converter)
{
    // The result dialog is the windowed program's; an unattended conversion shows nothing.
    if (m_pWindows != nullptr)
        m_pWindows->ShowConvertResult(converter);
}

void COmnivelApp::ShowNotConnected() const
{
    ShowMessage(NOT_CONNECTED, MessageButtons::ok, MessageIcon::warning);
}
