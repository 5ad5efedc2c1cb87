// The application's side of its windows: what it shows in them, and the commands of the menus that
// the application carries.
#include "app/COmnivelApp.h"

#include "connection/CDeviceCommunicationUty.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/EntryPlogObject.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <system_error>

namespace
{

// The overload with the error code does not throw: a folder that is missing or cannot be queried
// counts as not existing. An empty path is turned down without asking the file system.
bool FolderExists(const std::filesystem::path& folder)
{
    std::error_code ignored;
    return !folder.empty() && std::filesystem::is_directory(folder, ignored);
}

} // namespace

// ---- The host's calls that reach the windows ----

void COmnivelApp::UpdateTitle(const std::string& text)
{
    // The title is kept even when there are no windows.
    m_strTitle = text;
    if (m_pWindows != nullptr)
        m_pWindows->UpdateTitle(text);
}

// Without windows this call and the four after it do nothing, so closing or opening a document
// takes the same path with and without a user interface.
void COmnivelApp::ResetTree()
{
    if (m_pWindows != nullptr)
        m_pWindows->ResetTree();
}

void COmnivelApp::RebuildTree()
{
    if (m_pWindows != nullptr)
        m_pWindows->RebuildTree();
}

void COmnivelApp::CloseAllDocuments()
{
    if (m_pWindows != nullptr)
        m_pWindows->CloseAllDocuments();
}

void COmnivelApp::ReloadListViews()
{
    if (m_pWindows != nullptr)
        m_pWindows->ReloadListViews();
}

void COmnivelApp::ClearTreeItemMarks()
{
    if (m_pWindows != nullptr)
        m_pWindows->ClearItemMarks();
}

// ---- The state the windows show ----

dt_command_state COmnivelApp::GetCommandState() const
{
    // The state is a copy taken at the time of the call and does not follow later changes, so it
    // has to be fetched again whenever the commands are updated.
    dt_command_state state;
    const CDataModelToHMI* model = GetModel();
    state.modelLoaded = model != nullptr && model->HasDeviceModel();
    // Without a device model these fields keep the initial values of the structure; the model
    // pointer may be null then and must not be used outside this branch.
    if (state.modelLoaded)
    {
        state.numericVersion = m_ParameterfileUtilities.GetNumericVersion() != 0;
        state.parameterSets = model->GetMultiSets();
        state.modelHasAnsiNumbers = model->HasAnsiDeviceNumbers();
    }
    state.implausible = HasImplausibleValues();
    state.parametersModified = m_bParametersModified;
    state.newDocument = m_ParameterfileUtilities.IsNewDocument();
    state.transferAllRequired = m_bTransferAllRequired;
    state.productLine = m_ProductLine;

    // The flags are loaded one after the other, not under a common lock. A change made by another
    // thread in between can show in one field and not yet in another.
    state.connected = m_bConnected.load();
    state.linkStatePresent = m_bLinkStatePosted.load();
    state.receiving = m_bReceiving;
    state.deviceOperationRunning = IsDeviceOperationRunning();
    state.passwordCached = m_DeviceAccessManager.IsPasswordKnown();
    state.autoRefresh = m_bAutoRefresh.load();

    if (m_pWindows != nullptr)
    {
        state.documentWindowActive = m_pWindows->HasActiveDocumentWindow();
        state.selectedSet = m_pWindows->GetSelectedSetNumber();
    }
    state.displayShortcuts = m_Settings.GetDisplayShortcutsWindow();
    state.displayAnsiNumbers = m_Settings.GetDisplayAnsiDeviceNumbers();

    state.oemLibraryLoaded = m_OemResources.m_bOemLibraryLoaded;
    state.languagesAvailable = m_pLanguageManager != nullptr && m_pLanguageManager->EnumerateLanguages() > 0;
    // The file system is asked on each call, so a manuals folder added while the program runs is
    // noticed at the next query.
    state.programManualsExist = FolderExists(m_SiblingPrograms.GetProgramManualsFolder());
    state.deviceManualsExist = FolderExists(m_strDeviceManualsFolder);
    state.viewerExists = m_SiblingPrograms.ViewerExists();
    state.diagnosticWindowOpen = IsDiagnosticWindowOpen();
    state.pageToolExists = m_SiblingPrograms.PageToolExists();
    state.scadaToolExists = m_SiblingPrograms.ScadaToolExists();
    state.viewerName = m_OemResources.m_strViewerTitle;
    return state;
}

dt_tree_context COmnivelApp::GetTreeContext() const
{
    dt_tree_context context;
    context.serviceInfo = m_ServiceInfo.IsEnabled();
    context.connected = m_bConnected.load();
    // Uses the value loaded just above instead of loading it again, so remoteControl cannot be
    // true while connected is false. GetCachedDeviceInfo locks the connection mutex, which is not
    // recursive: a caller must not hold it already.
    context.remoteControl = context.connected && !GetCachedDeviceInfo().RemoteControlVersion.empty();
    return context;
}

dt_title_state COmnivelApp::GetTitleState() const
{
    dt_title_state state;
    state.applicationName = m_OemResources.GetApplicationName();
    state.filePath = m_ParameterfileUtilities.GetFilePath().string();
    state.documentName = m_ParameterfileUtilities.GetTitle();
    state.modified = m_bParametersModified;
    state.connected = m_bConnected.load();
    state.selectionStatus = m_DeviceSelection.m_strStatus;
    return state;
}

dt_connection_state COmnivelApp::GetConnectionState()
{
    dt_connection_state state;
    state.connected = m_bConnected.load();
    state.secure = m_bSecureConnection.load();
    state.olderSerialLine = IsConnectionTypeTML3SL();
    state.description = DeviceCommunicationUty::CDeviceCommunicationUty(*this).GetConnectionDescription();
    state.slaveAddress = m_nLegacySlaveAddress;
    state.serialNumber = GetDeviceSerialNumber();
    state.deviceAddress = m_strDeviceAddress;
    state.serviceInfo = m_ServiceInfo.IsEnabled();
    state.tlsListenAddress = m_strTlsListenAddress;
    return state;
}

dt_tab_state COmnivelApp::GetTabState() const
{
    dt_tab_state state;
    // 0 after a document was closed, 1 after data was received from a device.
    state.dataOrigin = m_nDataOrigin;
    state.remoteDevice = m_DeviceSelection.m_bRemote;
    state.connected = m_bConnected.load();
    return state;
}

std::string COmnivelApp::GetDevicePaneText() const
{
    const CDataModelToHMI* model = GetModel();
    std::string device, version, syntax;
    // True only with a loaded model whose header could be read, which is also why the model can be
    // used without another null test below. Of the three texts only the version is passed on.
    const bool header =
        model != nullptr && model->HasDeviceModel() && model->GetParameterFileHeader(device, version, syntax);
    return CMainFrameTexts::MakeDevicePaneText(header, header ? model->GetTypeCode() : std::string(),
                                               version);
}

// ---- File commands ----

void COmnivelApp::OnFileNew()
{
    EntryPlogObject trace("COmnivelApp::OnFileNew");
    // Cancel at the save question ends the command here, before the sheet opens. True also ends
    // the connection to the device.
    if (!CloseActualDocument(true))
        return;
    // The sheet of the device families creates the new data; its result is not needed here.
    if (m_pDialogs != nullptr)
        m_pDialogs->RunNewFileSheet();
}

void COmnivelApp::OnEditDeviceConfiguration()
{
    EntryPlogObject trace("COmnivelApp::OnEditDeviceConfiguration");
    if (m_pDialogs != nullptr)
        m_pDialogs->RunDeviceConfiguration();
}

void COmnivelApp::ShowProjectEngineeringDialog()
{
    EntryPlogObject trace("COmnivelApp::ShowProjectEngineeringDialog");
    if (m_pDialogs != nullptr)
        m_pDialogs->RunProjectEngineering();
}

// The result tells whether the command was handled. Another command id, or no project engineering
// object, gives false and has no effect.
bool COmnivelApp::OnProjectEngineeringCommand(std::uint32_t commandId)
{
    if (m_pProjectEngineering == nullptr)
        return false;
    if (commandId == ID_PROJECT_MODIFY_PARAMETERS)
        m_pProjectEngineering->OnEditValue();
    else if (commandId == ID_PROJECT_COPY_SERVICE_INFO)
        m_pProjectEngineering->CopyServiceInfo();
    else
        return false;
    return true;
}

// The same steps as OpenDocumentFile, except that no path is given here. A failed or cancelled
// opening leaves the tree as it is.
bool COmnivelApp::OnFileOpen()
{
    EntryPlogObject trace("COmnivelApp::OnFileOpen");
    if (!m_ParameterfileUtilities.OnFileOpen())
        return false;
    RebuildTree();
    CheckPlausibilityAfterOpen();
    return true;
}

void COmnivelApp::OnFileClose()
{
    EntryPlogObject trace("COmnivelApp::OnFileClose");
    // The shortcuts go only once the document is really closed; after Cancel they still belong to
    // the open document.
    if (CloseActualDocument(true) && m_pWindows != nullptr)
        m_pWindows->RemoveAllShortcuts();
}

bool COmnivelApp::OnFileSave()
{
    return m_ParameterfileUtilities.SaveFile(false);
}

bool COmnivelApp::OnFileSaveAs()
{
    EntryPlogObject trace("COmnivelApp::OnFileSaveAs");
    // The question comes only with implausible values, and every answer but yes gives up the save.
    // OnFileSave does not ask it.
    if (HasImplausibleValues() &&
        ShowMessage(LoadString(IDS_SAVE_IMPLAUSIBLE_QUESTION), MessageButtons::yes_no,
                    MessageIcon::warning) != MessageAnswer::yes)
        return false;
    return m_ParameterfileUtilities.SaveFileAs();
}

bool COmnivelApp::OpenRecentFile(std::size_t index)
{
    if (index >= m_RecentFiles.size())
        return false;
    // A copy, not a reference: the list may change while the file is opened, and the erase below
    // compares with this text while it moves the entries. If "b" in {a, b, c} fails to open, {a,
    // c} remains.
    const std::string file = m_RecentFiles[index];
    if (OpenDocumentFile(file))
        return true;
    // A file that does not open any more leaves the list.
    std::erase(m_RecentFiles, file);
    return false;
}

void COmnivelApp::OnCloseAllWindows()
{
    // Closes the windows only. The document data, the modified flag and the connection stay,
    // unlike with OnFileClose.
    CloseAllDocuments();
}

// ---- Display switches ----

void COmnivelApp::OnDisplayShortcutsWindow()
{
    const bool show = !m_Settings.GetDisplayShortcutsWindow();
    m_Settings.SetDisplayShortcutsWindow(show);
    if (m_pWindows != nullptr)
        m_pWindows->ShowShortcutsBar(show);
}

void COmnivelApp::OnDisplayAnsiDeviceNumbers()
{
    // The new setting is stored at once, but a model that is already loaded shows it only after a
    // reload; without a model there is nothing to reload and no message.
    m_Settings.SetDisplayAnsiDeviceNumbers(!m_Settings.GetDisplayAnsiDeviceNumbers());
    if (const CDataModelToHMI* model = GetModel(); model != nullptr && model->HasDeviceModel())
        ShowMessage(LoadString(IDS_CHANGE_AFTER_RELOAD), MessageButtons::ok, MessageIcon::information);
}

void COmnivelApp::OnServiceInfoMode()
{
    const bool on = !m_Settings.GetServiceInfo();
    m_Settings.SetServiceInfo(on);
    // The stored setting and the running state are changed together, because the switch reads the
    // setting while GetTreeContext and GetConnectionState read m_ServiceInfo.
    m_ServiceInfo.SetEnabled(on);
    if (m_pWindows != nullptr)
        m_pWindows->SetServiceInfoPane(on);
}

void COmnivelApp::OnTraceConsole()
{
    m_ServiceInfo.CreateTraceConsoleWindow(GetServiceContext());
}

void COmnivelApp::RefreshTreeAfterBatch()
{
    const CDataModelToHMI* model = GetModel();
    if (model == nullptr || !model->HasDeviceModel())
        return;
    // An empty key index skips the rebuild but not the marking. The marks come last so that they
    // are set on the rebuilt tree.
    if (!model->GetKeyIndex().empty())
        RebuildTree();
    if (m_pWindows != nullptr)
        m_pWindows->MarkImplausibleItems();
}

std::vector<std::uint8_t> COmnivelApp::LoadBrandImage(std::uint32_t kind, std::uint32_t id)
{
    // The image has to be loaded between selecting and restoring, since the selection decides
    // where it is taken from. The base resources are restored only if the selection succeeded; the
    // returned bytes are a copy of their own and outlast the switch back.
    const bool oem = m_OemResources.SelectOemResources();
    std::vector<std::uint8_t> image = LoadImage(kind, id);
    if (oem)
        m_OemResources.RestoreBaseResources();
    return image;
}
