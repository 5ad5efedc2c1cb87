// Saving the current parameter data as a parameter container: to its file, under another name with
// the choice of the model version (converting the data when another one is chosen), and for the
// command-line actions.
#include "parameterfiles/CParameterfileUtilities.h"

#include "containers/CParameterContainer.h"
#include "datamodel/CTimeUtilities.h"
#include "parameterfiles/CConvertParameter.h"
#include "parameterfiles/CFileUtilities.h"
#include "parameterfiles/CParameterFileHost.h"
#include "parameterfiles/CWaitIndicator.h"
#include "parameterfiles/MessageText.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <algorithm>
#include <system_error>

namespace
{

constexpr const char* CANNOT_SAVE = "Can not save the file!";

// Checked adds: the first that fails makes the rest of the write pointless.
class CCheckedWrite
{
public:
    // The argument is worked out before the call, so an add after a failed one still runs; only
    // the result is kept, and true, false, true ends as false.
    void operator()(bool added) { m_Ok = m_Ok && added; }
    bool Ok() const { return m_Ok; }

private:
    bool m_Ok = true;
};

bool Start(CParameterContainer& container, const std::filesystem::path& path, std::string_view generator,
           std::string_view created)
{
    if (container.Create(path, generator, created))
        return true;
    LOG_ERROR << "Parameter container not created: " << path.string() << ": " << container.GetErrorText();
    return false;
}

// Completes the container when every add succeeded; otherwise gives it up, so that the target
// stays as it was.
bool Finish(CParameterContainer& container, const CCheckedWrite& write, const std::filesystem::path& path)
{
    if (write.Ok() && container.Close())
        return true;
    if (!write.Ok())
        container.Abandon();
    LOG_ERROR << "Parameter container not written: " << path.string() << ": " << container.GetErrorText();
    return false;
}

} // namespace

// Puts up to three questions before the save: about implausible values, the old file format and
// sending changes to the device. Anything but yes to the first two ends the save; at the third
// only cancel does.
bool CParameterfileUtilities::SaveFile(bool noTransferQuestion)
{
    // Read once, because it also decides further down whether sending is offered: implausible
    // values can be saved after a yes, but their transfer is not offered.
    const bool implausible = m_Host.HasImplausibleValues();
    if (implausible && !m_Host.IsSilent() &&
        ShowMessage(LoadString(IDS_SAVE_IMPLAUSIBLE_QUESTION), MessageButtons::yes_no) != MessageAnswer::yes)
        return false;
    // After a yes the file keeps its path, but WriteContainer builds a new container there in
    // place of the old format. A new document skips the question.
    if (!m_bNewDocument && !IsContainer(m_FilePath) &&
        ShowMessage(LoadString(IDS_OLD_FORMAT_QUESTION), MessageButtons::yes_no) != MessageAnswer::yes)
        return false;
    if (!implausible && m_Host.IsParametersModified() && m_Host.GetDataOrigin() == 1 && !noTransferQuestion &&
        m_Host.IsConnected())
    {
        switch (ShowMessage(LoadString(IDS_SEND_MODIFICATIONS_QUESTION), MessageButtons::yes_no_cancel,
                            MessageIcon::question))
        {
        case MessageAnswer::cancel:
            return false;
        // Nothing is read back from the transfer here, so the save follows in any case.
        case MessageAnswer::yes:
            m_Host.TransferParametersToDevice(3);
            break;
        default:
            break;
        }
    }
    if (m_bNewDocument)
        return SaveFileAs();
    return SaveFileTo(m_FilePath);
}

// Each choice of model version becomes one entry of the dialog's file type filter, in the same
// order, so the picked index leads back to the choice. Only after a possible conversion does
// SaveDocumentTo write the file.
bool CParameterfileUtilities::SaveFileAs()
{
    const CWaitIndicator wait(m_Host);
    dt_parameter_file_header header;
    if (GetModel() != nullptr)
        GetModel()->GetParameterFileHeader(header.device, header.versionContent, header.versionSyntax);
    CConvertParameter converter(*this, m_Host);

    std::vector<dt_device_model_file> choices;
    // A numeric version gets one choice, its own, so the conversion question below cannot come up.
    const bool numeric = m_bNumericVersion == 1;
    if (numeric)
        choices.push_back({header.device, header.versionContent, {}, {}, false});
    else
    {
        const bool found = converter.GetNewerDeviceModels(choices);
        // For data without a container, a missing model ends the save here. A container goes on
        // and gets its own version appended below, so its list has at least that entry.
        if (!found && !m_bContainer)
        {
            ShowMessage(MessageText::Format(LoadString(IDS_NO_MODEL_FOR_FILE),
                                            {header.device, header.versionContent}),
                        MessageButtons::ok, MessageIcon::warning);
            return false;
        }
        // A container carries its own model, so its own version can always be saved.
        const bool current =
            std::any_of(choices.begin(), choices.end(),
                        [&](const dt_device_model_file& choice)
                        { return choice.type == header.device && choice.version == header.versionContent; });
        if (m_bContainer && !current)
            choices.push_back({header.device, header.versionContent, {}, {}, false});
    }

    const CFileUtilities files(m_Host);
    std::string filter;
    int kind = CFileUtilities::KIND_PARAMETER_FILE;
    int filterIndex = 1;
    for (std::size_t i = 0; i < choices.size(); ++i)
    {
        const dt_device_model_file& choice = choices[i];
        if (numeric)
            kind = IsTml3SlModel() ? CFileUtilities::KIND_TML3SL_PARAMETER_FILE
                                   : CFileUtilities::KIND_ZU_PARAMETER_FILE;
        else
            kind = m_ModelFamily == 5   ? CFileUtilities::KIND_TML_PARAMETER_FILE
                   : m_ModelFamily == 4 ? CFileUtilities::KIND_ZU_PARAMETER_FILE
                                        : CFileUtilities::KIND_PARAMETER_FILE;
        const std::string extension = files.GetFileExtension(kind);
        const std::string description = files.GetParameterDescription(kind);
        filter += numeric
                      ? MessageText::Format("%s (*.%s)|*.%s|", {description, extension, extension})
                      : MessageText::Format("%s %s %s (*.%s)|*.%s|",
                                            {description, choice.type, choice.version, extension, extension});
        // Filter indexes count from 1: with versions 4.0, 4.1 and 4.2, and 4.1 as the current one,
        // i is 1 and the dialog opens on entry 2. Without a match it opens on entry 1.
        if (choice.version == header.versionContent)
            filterIndex = static_cast<int>(i) + 1;
    }
    // Each entry ends with its own bar, and this extra one closes the list: a single entry gives
    // "text (*.ext)|*.ext||".
    filter += "|";

    dt_file_dialog dialog;
    dialog.filter = filter;
    dialog.defaultExtension = files.GetFileExtension(kind);
    dialog.initialPath = !m_bNewDocument ? m_Title : numeric ? header.device : GetDefaultFileName();
    dialog.overwritePrompt = true;
    dialog.filterIndex = filterIndex;
    std::string chosenPath;
    int chosenIndex = filterIndex;
    if (!m_Host.ShowSaveFileDialog(dialog, chosenPath, chosenIndex) || chosenPath.empty())
        return false;
    // An index outside the list falls back to the first choice, which keeps the access below in
    // range; index 3 picks choices[2].
    if (chosenIndex < 1 || chosenIndex > static_cast<int>(choices.size()))
        chosenIndex = 1;
    const dt_device_model_file choice = choices[static_cast<std::size_t>(chosenIndex - 1)];

    std::string failureNote;
    // The conversion changes the data in memory before anything is written, so a save that fails
    // afterwards leaves converted, unsaved data, and the note tells the user so. A no skips the
    // conversion and the save goes on.
    if (choice.version != header.versionContent)
    {
        const std::string question = MessageText::Format(
            LoadString(IDS_CONVERT_VERSION_QUESTION), {header.device, header.versionContent, choice.version});
        if (ShowMessage(question, MessageButtons::yes_no) == MessageAnswer::yes)
        {
            // A conversion that fails leaves the data as it was and has said why; nothing is saved.
            if (!converter.Convert(choice))
                return false;
            failureNote =
                MessageText::Format("\n\nThe parameter data was converted to version \"%s\" and is not "
                                    "saved yet.",
                                    {choice.version});
        }
    }

    const std::filesystem::path path = chosenPath;
    // Worked out while m_FilePath still names the old file, since SaveDocumentTo changes it.
    // WriteContainer reads the flag to choose between a copy and a rewrite in place; it is reset
    // below after success and failure alike.
    m_bSaveToOtherFile = !IsCurrentFile(path);
    const std::string title = CFileUtilities::GetFileName(chosenPath);
    if (m_bNewDocument && GetModel() != nullptr)
        GetModel()->SetParameterOrigin(1);
    const bool saved = SaveDocumentTo(path, failureNote);
    // m_bNewDocument stays true until the write has succeeded: WriteContainer needs it to build a
    // new container, and after a failure the next SaveFile asks for a name again.
    if (saved)
    {
        m_Title = title;
        m_FilePath = path;
        m_Host.UpdateTitle(title);
        m_Host.AddToRecentFileList(path.string());
        m_bNewDocument = false;
    }
    m_bSaveToOtherFile = false;
    return saved;
}

bool CParameterfileUtilities::SaveFileTo(const std::filesystem::path& path)
{
    return SaveDocumentTo(path, {});
}

// Lets the model build the parameter text, writes it, and only then moves the document's state to
// the new path. Building the text also clears the model's unsaved marks, hence the restore when
// the write fails.
bool CParameterfileUtilities::SaveDocumentTo(const std::filesystem::path& path,
                                             const std::string& failureNote)
{
    const CWaitIndicator wait(m_Host);
    // The same two strings go into the text and, by way of m_Generator and m_Created, into the
    // container, so both carry one creator and one time.
    const std::string generator = m_Host.GetCreatorInfo();
    const std::string created = CTimeUtilities().GetTimeStamp();
    CDataModelToHMI* model = GetModel();
    std::string text;
    if (model == nullptr || !model->SaveParameterFile(text, generator, created))
    {
        ShowMessage(CANNOT_SAVE + failureNote);
        return false;
    }
    m_Generator = generator;
    m_Created = created;
    if (!WriteContainer(path, text))
    {
        // What the save cleared is still unsaved.
        model->RestoreUnsavedChanges();
        ShowMessage(CANNOT_SAVE + failureNote);
        return false;
    }
    m_Host.ClearParametersModified();
    m_Title = CFileUtilities::GetFileName(path.string());
    m_FilePath = path;
    m_Host.UpdateTitle(path.string());
    m_Host.ReloadListViews();
    m_Host.ClearTreeItemMarks();
    return true;
}

// For a text that the caller already has. Unlike SaveDocumentTo it shows no message itself and
// leaves the path, title and modified mark of the document alone.
bool CParameterfileUtilities::WriteParameterFile(const std::filesystem::path& path, std::string_view text,
                                                 std::string_view generator, std::string_view created)
{
    m_Generator = generator;
    m_Created = created;
    return WriteContainer(path, text);
}

bool CParameterfileUtilities::IsCurrentFile(const std::filesystem::path& path) const
{
    if (m_FilePath.empty())
        return false;
    // equivalent compares the files themselves, so a link or a relative path to the current file
    // counts as the same file. With the error code it returns false instead of throwing when a
    // file is missing, and the comparison of names decides.
    std::error_code error;
    if (std::filesystem::equivalent(path, m_FilePath, error))
        return true;
    // Works on the text alone: "/data/a/../x" and "/data/x" both become "/data/x".
    return path.lexically_normal() == m_FilePath.lexically_normal();
}

bool CParameterfileUtilities::WriteContainer(const std::filesystem::path& path, std::string_view text)
{
    // The result is dropped: the call stands ahead of the m_bContainer test for the state it
    // leaves behind.
    IsContainer(m_FilePath);
    if (m_bNewDocument || !m_bContainer)
        return WriteNewContainer(path, text);
    // The path is compared as well, because WriteParameterFile gets here without setting the flag.
    if (m_bSaveToOtherFile || !IsCurrentFile(path))
        return WriteContainerCopy(path, text);

    CParameterContainer container;
    container.SetEntrySizeLimit(m_Repository.GetFileSizeLimit());
    if (!container.Open(path))
        return false;
    container.SetParameter(text);
    if (m_bSLVPEdited)
        container.SetSLVP(m_EditedSLVPName, m_EditedSLVPData);
    if (!container.Rewrite(m_Generator, m_Created))
    {
        LOG_ERROR_(this) << "Parameter container not stored again: " << path.string() << ": "
                         << container.GetErrorText();
        return false;
    }
    // The edited page counts as written only once the file holds it.
    m_bSLVPEdited = false;
    return true;
}

bool CParameterfileUtilities::WriteNewContainer(const std::filesystem::path& path, std::string_view text)
{
    CParameterContainer container;
    if (!Start(container, path, m_Generator, m_Created))
        return false;
    CCheckedWrite write;
    write(container.AddParameter(text));
    // The model text the document was made with.
    std::string model = m_Repository.GetModelText();
    // GetDeviceModel is called only when the model text is empty, and its false marks the whole
    // write as failed.
    write(!model.empty() || m_Repository.GetDeviceModel(model));
    write(container.AddDeviceModel(model));
    std::vector<LabelKeyPair> languages;
    m_Repository.GetLanguageModels(languages);
    for (const LabelKeyPair& language : languages)
    {
        if (!language.text.empty())
            write(container.AddDeviceModelLanguage(language.languageCode, language.text));
    }
    // An edited page is never dropped, also when the model file has no page of its own.
    std::string pageName;
    std::string page;
    // The test is on the page data and not on m_bSLVPEdited, so a page already written by an
    // earlier save goes in too.
    if (!m_EditedSLVPData.empty())
        write(container.AddSLVP(m_EditedSLVPName, m_EditedSLVPData));
    else if (m_Repository.GetSLVP(pageName, page))
        write(container.AddSLVP(pageName, page));
    std::string accessName;
    std::string access;
    if (m_Repository.GetAccessControlConfig(accessName, access))
        write(container.AddAccessControlConfig(accessName, access));
    if (GetModel() != nullptr && GetModel()->FindModule("IEC61850", false))
    {
        std::string icd;
        m_Repository.GetMasterICD(icd);
        write(container.AddMasterICD(icd));
    }
    return Finish(container, write, path);
}

bool CParameterfileUtilities::WriteContainerCopy(const std::filesystem::path& path, std::string_view text)
{
    std::string model;
    std::vector<dt_container_entry> languages;
    std::string pageName;
    std::string page;
    std::string accessName;
    std::string access;
    std::string icd;
    {
        // The other entries are read into memory first, and the block ends the life of the source
        // container before the target is created, so the two are not open together.
        CParameterContainer current;
        current.SetEntrySizeLimit(m_Repository.GetFileSizeLimit());
        if (!current.Open(m_FilePath))
            return false;
        current.GetDeviceModel(model);
        current.GetLanguageEntries(languages);
        current.GetSLVP(pageName, page);
        current.GetAccessControlConfig(accessName, access);
        if (GetModel() != nullptr && GetModel()->FindModule("IEC61850", false))
            current.GetMasterICD(icd);
    }
    if (m_bSLVPEdited)
    {
        pageName = m_EditedSLVPName;
        page = m_EditedSLVPData;
    }

    CParameterContainer container;
    if (!Start(container, path, m_Generator, m_Created))
        return false;
    CCheckedWrite write;
    write(container.AddParameter(text));
    write(container.AddDeviceModel(model));
    for (const dt_container_entry& language : languages)
        write(container.AddDeviceModelLanguage(language.languageCode, language.text));
    if (!pageName.empty() && !page.empty())
        write(container.AddSLVP(pageName, page));
    if (!accessName.empty() && !access.empty())
        write(container.AddAccessControlConfig(accessName, access));
    if (!icd.empty())
        write(container.AddMasterICD(icd));
    if (!Finish(container, write, path))
        return false;
    // Reached only with a completed container; after a failure the edit stays marked for the next
    // save.
    m_bSLVPEdited = false;
    return true;
}
