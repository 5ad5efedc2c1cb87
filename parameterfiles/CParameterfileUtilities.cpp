// Opening a parameter file, loading its device model and companion data, and new parameter data.
#include "parameterfiles/CParameterfileUtilities.h"

#include "containers/CParameterContainer.h"
#include "datamodel/CSLVP_Decoder.h"
#include "datamodel/CTimeUtilities.h"
#include "parameterfiles/CDeviceModelSource.h"
#include "parameterfiles/CFileUtilities.h"
#include "parameterfiles/CParameterFileHost.h"
#include "parameterfiles/CWaitIndicator.h"
#include "parameterfiles/FileAccess.h"
#include "parameterfiles/FileNames.h"
#include "parameterfiles/MessageText.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <algorithm>
#include <exception>
#include <system_error>

namespace
{

// Families 3 and 4 share the ZU file kind in the open dialog, but only 4 selects the product-line
// text "Zu_Line_V2".
constexpr int FAMILY_ZU_LINE_V2 = 4;

// The product-line text a loaded file's family selects.
const char* ProductLineOfFamily(int family)
{
    switch (family)
    {
    case FAMILY_TORMALYN:
        return "Tormalyn";
    case FAMILY_ZU_LINE_V2:
        return "Zu_Line_V2";
    // A family without a text of its own gives an empty one, so SetLoadedFamily also replaces the
    // product line left by the previous file.
    default:
        return "";
    }
}

void ShowParameterFileFailure(const std::filesystem::path& path, const std::string& failure)
{
    ShowMessage(
        MessageText::Format("Failure in parameter file:\n'%s'\n\nFailure:\n%s", {path.string(), failure}));
}

} // namespace

// The container of the file being opened, opened and verified once for all the steps that read it.
struct CParameterfileUtilities::dt_open_container
{
    // The key of the shared container: ReadContainer uses it only for an equal path. The
    // comparison is by spelling, so a relative and an absolute path of the same file count as
    // different.
    std::filesystem::path path;
    CParameterContainer container;
    // Kept apart from `opened` so that a failed opening is remembered: later steps then fail at
    // once instead of reading the file again.
    bool tried = false;
    bool opened = false;
};

// Keeps one shared container alive for a scope. The outermost session creates and drops it; a
// session started inside another finds it present, owns nothing and leaves it alone, even when its
// own path differs. Being a stack object, it also frees the container on every early return.
class CParameterfileUtilities::CContainerSession
{
public:
    // Ownership is decided before the container is created, otherwise the session would find its
    // own container and never release it. Nothing is opened here; the first ReadContainer for this
    // path does that.
    CContainerSession(CParameterfileUtilities& owner, const std::filesystem::path& path)
        : m_Owner(owner), m_Owns(!owner.m_pOpenContainer)
    {
        if (!m_Owns)
            return;
        m_Owner.m_pOpenContainer = std::make_unique<dt_open_container>();
        m_Owner.m_pOpenContainer->path = path;
    }
    ~CContainerSession()
    {
        if (m_Owns)
            m_Owner.m_pOpenContainer.reset();
    }
    // A copy of an owning session would drop the container at its own end while the first session
    // is still in use.
    CContainerSession(const CContainerSession&) = delete;
    CContainerSession& operator=(const CContainerSession&) = delete;

private:
    CParameterfileUtilities& m_Owner;
    bool m_Owns;
};

CParameterfileUtilities::CParameterfileUtilities(CParameterFileHost& host, CDeviceModelSource& device)
    : m_Host(host), m_Device(device)
{
}

// Defined here because dt_open_container is complete only in this file, and the owning pointer
// needs the full type to delete it.
CParameterfileUtilities::~CParameterfileUtilities() = default;

// Runs `read` on the opened container. The result is false both when the container does not open
// and when `read` itself returns false; in the first case `read` is not called, so the variables
// it would fill keep their earlier contents.
bool CParameterfileUtilities::ReadContainer(const std::filesystem::path& path,
                                            const std::function<bool(const CParameterContainer&)>& read)
{
    if (m_pOpenContainer && m_pOpenContainer->path == path)
    {
        dt_open_container& open = *m_pOpenContainer;
        if (!open.tried)
        {
            open.tried = true;
            // The limit is set before Open so that it is already in force while the container is
            // opened. The path without a session below keeps the same order.
            open.container.SetEntrySizeLimit(m_Repository.GetFileSizeLimit());
            open.opened = open.container.Open(path);
        }
        return open.opened && read(open.container);
    }
    // Without a session for this path, the container lives for this one call and the next call
    // opens the file again.
    CParameterContainer container;
    container.SetEntrySizeLimit(m_Repository.GetFileSizeLimit());
    return container.Open(path) && read(container);
}

bool CParameterfileUtilities::OnFileOpen()
{
    std::string path;
    if (!OpenParameterFileDlg(path, IDS_OPEN_PARAMETER_FILE))
        return false;
    // A cancelled dialog returns before this call, so the held document stays as it is.
    return CreateAndOpenFile(path);
}

// Builds the filter as pairs of description and pattern separated by bars, with the most likely
// kind in front. `path` is written only when true is returned.
bool CParameterfileUtilities::OpenParameterFileDlg(std::string& path, std::uint32_t titleId)
{
    const CFileUtilities files(m_Host);
    struct dt_filter_entry
    {
        int kind;
        std::string text;
    };
    const auto entry = [&](int kind)
    {
        const std::string extension = files.GetFileExtension(kind);
        return dt_filter_entry{kind, files.GetParameterDescription(kind) + " (*." + extension + ")|*." +
                                         extension + "|"};
    };
    std::vector<dt_filter_entry> entries{entry(CFileUtilities::KIND_PARAMETER_FILE),
                                         entry(CFileUtilities::KIND_ZU_PARAMETER_FILE)};
    const bool tml3sl = m_Host.IsProductLineEnabled(1);
    const bool tml = tml3sl && m_Host.IsProductLineEnabled(3);
    if (tml3sl)
        entries.push_back(entry(CFileUtilities::KIND_TML3SL_PARAMETER_FILE));
    if (tml)
        entries.push_back(entry(CFileUtilities::KIND_TML_PARAMETER_FILE));

    // The kind of the last loaded file's family first.
    int first = -1;
    if (m_ModelFamily == 1 || m_ModelFamily == 2)
        first = CFileUtilities::KIND_TML3SL_PARAMETER_FILE;
    else if (m_ModelFamily == 3 || m_ModelFamily == FAMILY_ZU_LINE_V2)
        first = CFileUtilities::KIND_ZU_PARAMETER_FILE;
    else if (m_ModelFamily == FAMILY_TORMALYN)
        first = CFileUtilities::KIND_TML_PARAMETER_FILE;
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [first](const dt_filter_entry& e) { return e.kind == first; });
    // Moves the found entry to the front and keeps the order of the others: A, B, C, D with C
    // found becomes C, A, B, D. If the family's kind is not offered, nothing is moved.
    if (found != entries.end())
        std::rotate(entries.begin(), found, found + 1);

    std::string filter;
    // The collective entry for all parameter files is put in front only while no device model is
    // loaded. With a model loaded the filter starts with the entry sorted to the front above.
    if (!IsDeviceModelLoaded())
    {
        std::vector<int> kinds{CFileUtilities::KIND_PARAMETER_FILE, CFileUtilities::KIND_ZU_PARAMETER_FILE};
        if (tml)
            kinds = {CFileUtilities::KIND_PARAMETER_FILE, CFileUtilities::KIND_TML_PARAMETER_FILE,
                     CFileUtilities::KIND_TML3SL_PARAMETER_FILE, CFileUtilities::KIND_ZU_PARAMETER_FILE};
        else if (tml3sl)
            kinds = {CFileUtilities::KIND_PARAMETER_FILE, CFileUtilities::KIND_TML3SL_PARAMETER_FILE,
                     CFileUtilities::KIND_ZU_PARAMETER_FILE};
        std::string patterns;
        // The first pattern goes in without a semicolon, so two extensions a and b give "*.a;*.b".
        for (const int kind : kinds)
            patterns += (patterns.empty() ? "*." : ";*.") + files.GetFileExtension(kind);
        filter = LoadString(IDS_ALL_PARAMETER_FILES) + " (" + patterns + ")|" + patterns + "|";
    }
    for (const dt_filter_entry& e : entries)
        filter += e.text;
    filter += LoadString(IDS_ALL_FILES) + " (*.*)|*.*||";

    dt_file_dialog dialog;
    dialog.filter = filter;
    dialog.defaultExtension = files.GetFileExtension(CFileUtilities::KIND_PARAMETER_FILE);
    dialog.overwritePrompt = true;
    dialog.title = LoadString(titleId);
    std::string chosen;
    // A confirmed dialog with an empty path counts as cancelled.
    if (!m_Host.ShowOpenFileDialog(dialog, chosen) || chosen.empty())
        return false;
    path = chosen;
    return true;
}

// Until the user agrees to close the held document nothing changes here. After that the old
// document is gone, so a failed opening ends in the empty state and not with the previous file.
bool CParameterfileUtilities::CreateAndOpenFile(const std::filesystem::path& path)
{
    const CWaitIndicator wait(m_Host);
    if (!m_Host.CloseActualDocument(true))
        return false;
    m_bNewDocument = false;
    m_Title.clear();
    // Must be set before OpenParameterFile: the loading steps read a container through m_FilePath,
    // and only a path equal to the session's finds the shared container.
    m_FilePath = path;

    bool opened = OpenParameterFile(path);
    if (opened)
    {
        std::error_code error;
        // Resolved only after the file has loaded, so that the recent-file list and m_FilePath
        // hold an absolute path independent of the working directory. It can still fail, for
        // instance when the file has vanished meanwhile; the data already loaded is then released
        // below like that of a failed opening.
        const std::filesystem::path fullPath = std::filesystem::canonical(path, error);
        if (error)
        {
            LOG_ERROR_(this) << "CFileException!";
            FileAccess::ShowFileError(path, error.value());
            opened = false;
        }
        else
        {
            m_Host.AddToRecentFileList(fullPath.string());
            m_Title = CFileUtilities::GetFileName(fullPath.string());
            m_FilePath = fullPath;
            m_Host.SetDataOrigin(2);
        }
    }
    if (!opened)
    {
        // Nothing of the file stays half loaded.
        m_Title.clear();
        m_FilePath.clear();
        m_Host.ResetTree();
        m_Host.ReleaseDocumentData();
    }
    // Runs for both outcomes; after a failure the title is empty and the window shows the
    // application's name alone.
    m_Host.UpdateTitle(m_Title);
    return opened;
}

// The text is parsed twice: first into a scratch model to get the header, then into the real model
// once the device model named by that header is loaded. Single-line data and dependencies follow,
// because they work on the loaded values.
bool CParameterfileUtilities::OpenParameterFile(const std::filesystem::path& path)
{
    const CContainerSession session(*this, path);
    std::string text;
    dt_parameter_file_header header;
    if (!CheckParameterFileSyntax(path, text, header))
        return false;
    m_Host.SetParameterDocumentText(text);
    // With no model file named, LoadDeviceModel takes the model from the container or searches the
    // repository.
    if (!LoadParameterFile(header.versionContent, header.device, {}))
        return false;

    CDataModelToHMI& model = *GetModel();
    std::string device;
    const dt_load_result loaded = model.LoadParameterFile(text, device);
    // Success for a parameter document is document_of_device; any other code, even without a text,
    // counts as a failure. In that case the general parse-error message stands in for the missing
    // text.
    if (loaded.code != LoadCode::document_of_device)
    {
        // A document that did not load whole is never opened as if it were.
        LOG_ERROR_(this) << "Parameter document of " << path.string() << " not loaded: " << loaded.code;
        ShowParameterFileFailure(path,
                                 loaded.text.empty() ? LoadCodeMessage(LoadCode::parse_error) : loaded.text);
        return false;
    }
    LoadSingleLineData();
    model.ApplyDependencies(false);
    // The cache is emptied between the two passes so that the second does not work on parameter
    // data cached before or during the first.
    model.ClearParameterCache();
    model.ApplyDependencies(false);
    return true;
}

bool CParameterfileUtilities::CheckParameterFileSyntax(const std::filesystem::path& path, std::string& text,
                                                       dt_parameter_file_header& header)
{
    text.clear();
    // IsContainer also sets m_bContainer, which decides where the device model, language,
    // single-line page and access control data are read from later. This check must therefore run
    // before those steps.
    if (IsContainer(path))
        ReadContainer(path,
                      [&](const CParameterContainer& container) { return container.GetParameter(text); });
    else
        text = m_Repository.ReadModelFile(path, false);
    if (text.empty())
        return false;

    // A scratch model takes the text, so a file that is rejected here has not touched the model in
    // use.
    CDataModelToHMI check;
    std::string device;
    const dt_load_result result = check.LoadParameterFile(text, device);
    if (result.code != LoadCode::document_of_device)
    {
        ShowParameterFileFailure(path, result.text);
        return false;
    }
    if (!check.GetParameterFileHeader(header.device, header.versionContent, header.versionSyntax))
        return false;
    const int syntax = ReadLeadingInt(header.versionSyntax);
    // Both limits are inclusive, and only the leading whole numbers are compared.
    if (syntax >= ReadLeadingInt(SYNTAX_MINIMUM) && syntax <= ReadLeadingInt(SYNTAX_MAXIMUM))
        return true;
    ShowMessage(MessageText::Format("Not supported parameter file syntax format!\nParameter syntax format of "
                                    "selected file: %d\n\nPlease update the application\nwhich supports this "
                                    "syntax format.",
                                    {std::to_string(syntax)}));
    return false;
}

// Loads the device model and its companion data, not the parameter text, which OpenParameterFile
// or GenerateNewDocument supplies afterwards. When the model cannot be loaded, a download from the
// connected device is tried before giving up.
bool CParameterfileUtilities::LoadParameterFile(std::string_view versionContent, std::string_view device,
                                                const std::filesystem::path& modelFile)
{
    const CWaitIndicator wait(m_Host);
    const bool loaded = LoadDeviceModel(versionContent, device, modelFile);
    // An edited page belongs to the previous document. If it stayed, LoadSingleLineData would
    // prefer it to the page of the new one.
    m_EditedSLVPData.clear();
    m_EditedSLVPName.clear();
    m_bSLVPEdited = false;
    SetLoadedFamily(versionContent, device);
    if (!loaded && !DownloadMissingModel(versionContent, device))
        return false;
    LoadCompanionData();
    return true;
}

void CParameterfileUtilities::SetLoadedFamily(std::string_view versionContent, std::string_view device)
{
    m_bNumericVersion = CDeviceModelRepository::IsNumericModelVersion(versionContent) ? 1 : 0;
    // The family outlives the document: ClearDocument and ReleaseDocument leave it, so the next
    // open dialog can still sort by it.
    m_ModelFamily = CDeviceModelRepository::GetModelFamily(versionContent, device);
    m_Host.SetProductLine(ProductLineOfFamily(m_ModelFamily));
}

// Three cases: no suitable connection gives a warning and ends; a connection in silent mode
// downloads without asking; otherwise the user decides.
bool CParameterfileUtilities::DownloadMissingModel(std::string_view versionContent, std::string_view device)
{
    const bool possible =
        m_Host.IsConnected() && !m_Host.IsConnectionTypeTML3SL() && !m_Host.IsConnectionTypeZuLineV2();
    const bool unattended = possible && m_Host.IsSilent();
    if (!unattended)
    {
        const std::string text =
            MessageText::Format(LoadString(possible ? IDS_DOWNLOAD_MODEL_QUESTION : IDS_NO_MODEL_FOR_FILE),
                                {device, versionContent});
        const MessageAnswer answer = possible
                                         ? ShowMessage(text, MessageButtons::yes_no, MessageIcon::question)
                                         : ShowMessage(text, MessageButtons::ok, MessageIcon::warning);
        // The warning case leaves here as well, since its box has only an OK button and cannot
        // answer yes.
        if (answer != MessageAnswer::yes)
            return false;
    }

    const DeviceInfo info = m_Device.GetCachedDeviceInfo();
    const std::filesystem::path folder = GetDeviceModelFolder();
    // A device that reports installed languages is read into a container, any other into a plain
    // model file. The same flag picks the file name and the way of reading, so the two always
    // match.
    const bool container = !info.InstalledLanguages.empty();
    const std::filesystem::path file = MakeDeviceModelFileName(folder, versionContent, device, container);
    if (file.empty())
        return false;
    if (!(container ? DownloadDeviceModel(file, info) : ReadDeviceModel(file, {})))
        return false;
    LOG_INFO_(this) << "Device model of \"" << device << "\" version \"" << versionContent
                    << "\" read from the device" << (unattended ? " without asking (silent)" : "")
                    << " and stored as " << file.string();

    dt_load_result result;
    if (!m_Repository.LoadModel(file, true, result))
    {
        ShowLoadFailure(result, file);
        return false;
    }
    m_DeviceModelFile = file;
    return true;
}

// Needs a loaded model, as GetModel() is used without a check. A missing language variant falls
// back to "eng", and if that fails too the load goes on without one.
void CParameterfileUtilities::LoadCompanionData()
{
    if (!LoadLanguageModel(m_Host.GetLanguageCode()))
        LoadLanguageModel("eng");
    CDataModelToHMI& model = *GetModel();
    if (model.FindModule("IEC61850", false))
    {
        std::string icd;
        // The device is asked only when no master ICD is at hand, and only for models with the
        // IEC61850 module.
        if (!GetMasterICD(icd))
            GetMasterICDDataFromDevice();
    }
    // Reset first, because LoadAccessControlConfig passes on nothing when the new file has no
    // configuration; the previous one would otherwise remain.
    m_Device.ResetAccessControl();
    LoadAccessControlConfig();
    if (model.HasAnsiDeviceNumbers())
        model.SetShowAnsiDeviceNumbers(m_Host.GetDisplayAnsiDeviceNumbers());
}

// Picks one source: the named model file, else the opened container, else the repository search. A
// source that fails is not followed by the next one; the caller decides whether to download.
bool CParameterfileUtilities::LoadDeviceModel(std::string_view versionContent, std::string_view device,
                                              const std::filesystem::path& modelFile)
{
    dt_load_result result;
    if (!modelFile.empty())
    {
        if (m_Repository.LoadModelFile(modelFile, result))
        {
            m_DeviceModelFile = modelFile;
            return true;
        }
        ShowLoadFailure(result, modelFile);
        return false;
    }
    if (m_bContainer)
    {
        m_DeviceModelText.clear();
        // A container without a device model returns false with no message from here;
        // LoadParameterFile then goes on to DownloadMissingModel.
        if (!ReadContainer(m_FilePath, [this](const CParameterContainer& container)
                           { return container.GetDeviceModel(m_DeviceModelText); }) ||
            m_DeviceModelText.empty())
            return false;
        m_Repository.ResetDataModel();
        // The model is the file's own: no model file of the repository belongs to it.
        m_DeviceModelFile.clear();
        if (GetModel()->LoadDeviceModel(m_DeviceModelText, result))
            return true;
        ShowLoadFailure(result, m_FilePath);
        return false;
    }
    bool compressed = false;
    if (m_Repository.FindAndLoadModel(GetDeviceModelFolder(), versionContent, device, m_DeviceModelFile,
                                      compressed, result))
        return true;
    ShowLoadFailure(result, m_DeviceModelFile);
    return false;
}

bool CParameterfileUtilities::LoadLanguageModel(std::string_view code)
{
    if (code.empty() || GetModel() == nullptr)
        return false;
    // A container's language comes from the container alone: neither the repository nor the device
    // is asked.
    if (m_bContainer)
    {
        std::string text;
        return ReadContainer(m_FilePath, [&](const CParameterContainer& container)
                             { return container.GetDeviceModelLanguage(code, text); }) &&
               GetModel()->LoadLanguageModel(text).code == LoadCode::ok;
    }
    std::filesystem::path languagePath;
    bool fromContainer = false;
    if (m_Repository.LoadLanguageModel(code, languagePath, fromContainer))
        return true;
    // Reading from the device makes sense only with a connection, a known target path and a model
    // that is not in a container. A code that SafeNamePart would alter is refused.
    if (!m_Host.IsConnected() || fromContainer || languagePath.empty() ||
        FileNames::SafeNamePart(code) != code)
        return false;
    // The device's file is stored first and then loaded through the repository, the same way as
    // one that was there from the start.
    return ReadDeviceModel(languagePath, std::string(code)) &&
           m_Repository.LoadLanguageModel(code, languagePath, fromContainer);
}

void CParameterfileUtilities::ShowLoadFailure(const dt_load_result& result,
                                              const std::filesystem::path& file) const
{
    if (result.text.empty())
        return;
    std::string text =
        MessageText::Format("Failure in file:\n'%s'\n\nFailure:\n%s", {file.string(), result.text});
    if (result.code == LoadCode::unsupported_syntax)
        text += MessageText::Format("\nPlease use an updated version of \"%s\"", {LoadString(IDS_APP_TITLE)});
    ShowMessage(text);
}

// Takes the page from the edited data, else the container, else the repository. True means only
// that a page was found; whether it could be decoded is told by m_bSingleLineInvalid. Without a
// page the flag stays false.
bool CParameterfileUtilities::LoadSingleLineData()
{
    m_bSingleLineInvalid = false;
    if (GetModel() == nullptr)
        return false;
    std::string name;
    std::string page;
    if (!m_EditedSLVPData.empty() && !m_EditedSLVPName.empty())
        page = m_EditedSLVPData;
    else if (m_bContainer)
        ReadContainer(m_FilePath,
                      [&](const CParameterContainer& container) { return container.GetSLVP(name, page); });
    else
        m_Repository.GetSLVP(name, page);
    if (page.empty())
        return false;
    m_bSingleLineInvalid = !DecodeSingleLinePage(*GetModel(), page);
    return true;
}

bool CParameterfileUtilities::DecodeSingleLinePage(CDataModelToHMI& model, std::string_view page)
{
    CSLVP_Decoder decoder(&model);
    // What the page implies for the switchgears is part of the file, not a change of the user's.
    const bool recording = model.IsRecordingChanges();
    // Switched off for both decoding and resolving, and the earlier state is put back before the
    // result is looked at, so a page that fails to decode restores it too.
    model.SetRecordChanges(false);
    const bool decoded = decoder.Load(page);
    if (decoded)
        decoder.ResolveSwitchgears(false);
    model.SetRecordChanges(recording);
    if (decoded)
        return true;

    std::string message = "Invalid Single-line data!";
    if (m_Host.IsServiceInfo())
        message += MessageText::Format("\nError Details: %s", {decoder.GetSwitchgearData().errorText});
    LOG_WARNING_(this) << message;
    // Silent mode suppresses only the box; the warning is in the log either way.
    if (!m_Host.IsSilent())
        ShowMessage(message);
    return false;
}

void CParameterfileUtilities::LoadAccessControlConfig()
{
    std::string name;
    std::string data;
    if (m_bContainer)
        ReadContainer(m_FilePath, [&](const CParameterContainer& container)
                      { return container.GetAccessControlConfig(name, data); });
    else
        m_Repository.GetAccessControlConfig(name, data);
    if (!data.empty())
        m_Device.LoadAccessControlConfig(data);
}

// Tells a container by its first two bytes, "PK", with which ZIP files begin, and not by the
// extension. The answer is also kept in m_bContainer. A missing file gives false without a
// message, an unreadable one shows the file error and gives false.
bool CParameterfileUtilities::IsContainer(const std::filesystem::path& path)
{
    m_bContainer = false;
    try
    {
        std::error_code error;
        if (!std::filesystem::exists(path, error))
            return false;
        std::string start;
        int errorNumber = 0;
        if (FileAccess::ReadFileStart(path, 2, start, errorNumber) != FileAccess::ReadResult::ok)
            FileAccess::ShowFileError(path, errorNumber);
        else
            m_bContainer = start == "PK";
    }
    catch (const std::exception& e)
    {
        LOG_ERROR_(this) << "Exception thrown! " << e.what();
    }
    return m_bContainer;
}

bool CParameterfileUtilities::IsDeviceModelLoaded() const
{
    return GetModel() != nullptr && GetModel()->HasDeviceModel();
}

bool CParameterfileUtilities::GenerateNewDocument(bool fromDevice)
{
    CDataModelToHMI* model = GetModel();
    return model != nullptr &&
           model->GenerateParameterFile(m_Host.GetCreatorInfo(), CTimeUtilities().GetTimeStamp(),
                                        fromDevice ? 2 : 0);
}

bool CParameterfileUtilities::NewParameterData(std::string_view versionContent, std::string_view device,
                                               bool fromDevice, const std::filesystem::path& modelFile)
{
    // Cleared before loading, otherwise the model and its companion data would be looked for in
    // the container opened last.
    m_bContainer = false;
    if (!LoadParameterFile(versionContent, device, modelFile) || !GenerateNewDocument(fromDevice))
        return false;
    LoadSingleLineData();
    m_Title = LoadString(IDS_UNTITLED);
    m_Host.UpdateTitle(m_Title);
    m_bNewDocument = true;
    return true;
}

// Reuses the model already loaded, and leaves the title and the new-document flag alone.
bool CParameterfileUtilities::NewParameterDataForBatch(bool fromDevice)
{
    if (!IsDeviceModelLoaded())
        return false;
    // The result is held back so that the single-line data is loaded even when generating failed.
    const bool generated = GenerateNewDocument(fromDevice);
    LoadSingleLineData();
    return generated;
}

// Builds everything in the repository inside `data`, so the open document stays untouched until
// AdoptNewParameterData. ApplySingleLinePage, if there is a page, belongs between the two.
bool CParameterfileUtilities::PrepareNewParameterData(const dt_device_model_file& modelFile,
                                                      dt_new_parameter_data& data, dt_load_result& result)
{
    data.modelFile = modelFile;
    data.repository.SetFileSizeLimit(m_Repository.GetFileSizeLimit());
    if (!data.repository.LoadModelFile(modelFile.fullPath, result))
        return false;
    // The variant comes from the repository only: a connected device runs another version.
    std::filesystem::path languagePath;
    bool fromContainer = false;
    if (!data.repository.LoadLanguageModel(m_Host.GetLanguageCode(), languagePath, fromContainer))
        data.repository.LoadLanguageModel("eng", languagePath, fromContainer);
    CDataModelToHMI& model = *data.repository.GetFirstMember();
    if (model.HasAnsiDeviceNumbers())
        model.SetShowAnsiDeviceNumbers(m_Host.GetDisplayAnsiDeviceNumbers());
    return model.GenerateParameterFile(m_Host.GetCreatorInfo(), CTimeUtilities().GetTimeStamp(), 0);
}

void CParameterfileUtilities::ApplySingleLinePage(dt_new_parameter_data& data, std::string_view name,
                                                  std::string_view page)
{
    data.pageName = name;
    data.page = page;
    // No page is not an invalid page. An undecodable page is still stored in `data` and only
    // marked by the flag.
    data.singleLineInvalid = !page.empty() && !DecodeSingleLinePage(*data.repository.GetFirstMember(), page);
}

void CParameterfileUtilities::AdoptNewParameterData(dt_new_parameter_data& data)
{
    m_Repository.AdoptModel(data.repository);
    m_DeviceModelFile = data.modelFile.fullPath;
    // Must be false before LoadAccessControlConfig below, which then reads from the repository
    // that has just taken over the prepared model.
    m_bContainer = false;
    // Stored in the fields for an edited page so that a later LoadSingleLineData prefers it to the
    // repository's, provided its name is not empty either. m_bSLVPEdited stays false because the
    // user has changed nothing yet.
    m_EditedSLVPData = data.page;
    m_EditedSLVPName = data.pageName;
    m_bSLVPEdited = false;
    m_bSingleLineInvalid = data.singleLineInvalid;
    SetLoadedFamily(data.modelFile.version, data.modelFile.type);
    m_Device.ResetAccessControl();
    LoadAccessControlConfig();
    m_Title = LoadString(IDS_UNTITLED);
    m_Host.UpdateTitle(m_Title);
    m_bNewDocument = true;
}

// Forgets only the name, path and new-document flag; the model stays until ReleaseDocument, which
// in turn leaves the title and path.
void CParameterfileUtilities::ClearDocument()
{
    m_bNewDocument = false;
    m_Title.clear();
    m_FilePath.clear();
}

void CParameterfileUtilities::ReleaseDocument()
{
    m_bNewDocument = false;
    m_Repository.DeleteHeldObject();
}
