/*
 * Carries one received record to its place on disk and from there to a viewer. SaveRecord asks for
 * the target in a dialog, SaveRecordToFolder builds it from device name, serial number and time,
 * and both leave it in m_RecordFile. Each sets m_bOlderLine first, because StoreRecord chooses by
 * it between moving received files and writing a container. The container also gets texts taken
 * from the document's single-line pages, when there are some. The display step needs only
 * m_RecordFile, so it also works for a file passed to the constructor.
 */
#include "parameterfiles/CRecorderUtilities.h"

#include "containers/CRecorderContainer.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CSLVP_Decoder.h"
#include "datamodel/CTimeUtilities.h"
#include "parameterfiles/CFileUtilities.h"
#include "parameterfiles/CParameterFileHost.h"
#include "parameterfiles/CParameterfileUtilities.h"
#include "parameterfiles/CWaitIndicator.h"
#include "parameterfiles/MessageText.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/TextCase.h"

#include <climits>
#include <cstdint>
#include <system_error>

namespace fs = std::filesystem;

namespace
{

constexpr const char* CANNOT_SAVE = "Can not save recorder file!\nError Message:\n%s";
constexpr int VIEWER_CHOSEN = 1;
constexpr int MOTOR_CURVE_CHOSEN = 2;

// Plain ranges instead of isalnum keep the result independent of the locale. Bytes of 0x80 and
// above match none of them, whether char is signed or not.
bool IsSafeCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

// Moves a file, replacing the target; across file systems it is copied beside the target first, so
// that the target is replaced only by a complete copy.
bool MoveFile(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::rename(from, to, error);
    if (!error)
        return true;
    if (error != std::errc::cross_device_link)
    {
        LOG_ERROR << "Received file not moved: " << from.string() << " to " << to.string() << ": "
                  << error.message();
        return false;
    }
    // Beside the target means on its file system, so the second rename does not meet the
    // cross-device error again; "rec.dsb" is first built up as "rec.dsb.part".
    fs::path temporary = to;
    temporary += ".part";
    if (fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error))
        fs::rename(temporary, to, error);
    if (error)
    {
        LOG_ERROR << "Received file not copied: " << from.string() << " to " << to.string() << ": "
                  << error.message();
        // The outcome of this removal does not matter: a copy that failed early may have left no
        // temporary file.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    // The record is in place; a source that stays behind only costs space.
    if (!fs::remove(from, error))
    {
        LOG_WARNING << "Received file not removed: " << from.string() << ": " << error.message();
    }
    return true;
}

} // namespace

CRecorderUtilities::CRecorderUtilities(CParameterfileUtilities& service, CParameterFileHost& host,
                                       fs::path recordFile)
    : m_Service(service), m_Host(host), m_RecordFile(std::move(recordFile))
{
}

// Goes byte by byte but replaces character by character: "Q1/M3" becomes "Q1_M3", and "Größe"
// becomes "Gr__e", one underscore for each two-byte letter. The result is at most as long as the
// input, so the reserved size is enough.
std::string CRecorderUtilities::MakeSafeFileNamePart(std::string_view text)
{
    std::string safe;
    safe.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (IsSafeCharacter(c))
        {
            safe += c;
            continue;
        }
        // A lead byte has its top two bits set, a continuation byte only the first of them: for
        // "ö", 0xC3 gives the underscore and 0xB6 is skipped. A continuation byte without a lead
        // byte gets an underscore of its own.
        safe += '_';
        // The continuation bytes of a UTF-8 character go with it.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0xC0)
        {
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
                ++i;
        }
    }
    return safe;
}

std::string CRecorderUtilities::MakeRecordFileName(std::string_view rawTime) const
{
    const std::string device = MakeSafeFileNamePart(m_Host.GetDeviceName());
    const std::string serial = MakeSafeFileNamePart(m_Host.GetDeviceSerialNumber());
    const std::string time = MakeSafeFileNamePart(CTimeUtilities().GetRecorderFileTime(rawTime));
    std::string name = serial.empty() ? MessageText::Format("%s_%s", {device, time})
                                      : MessageText::Format("%s_SN%s_%s", {device, serial, time});
    // Neither a hidden file nor "." or "..".
    if (name.front() == '.')
        name.front() = '_';
    return name;
}

bool CRecorderUtilities::SaveRecord(int kind, std::string_view rawTime, std::string_view data,
                                    const fs::path& temporaryFile)
{
    // Must come before the dialog, which takes the product line from it, and before StoreRecord,
    // which chooses the way of storing by it.
    m_bOlderLine = m_Service.IsTml3SlModel();
    if (!SelectTargetFile(kind, rawTime) || !StoreRecord(data, temporaryFile))
        return false;
    // The answer is ignored on purpose of the return value: true means stored, even when the user
    // does not want to see the record.
    OfferToDisplayRecord(kind);
    return true;
}

bool CRecorderUtilities::SaveRecordToFolder(int kind, const fs::path& folder, std::string_view rawTime,
                                            std::string_view data, const fs::path& temporaryFile)
{
    m_bOlderLine = m_Service.IsTml3SlModel();
    const std::string name =
        MakeRecordFileName(rawTime) + "." + CFileUtilities(m_Host).GetFileExtension(kind);
    const fs::path path = folder / name;
    // NAME_MAX limits the single name with its extension, while PATH_MAX counts the terminating
    // null as well, hence > and >=. With the Linux values 255 and 4096, a name of 255 bytes and a
    // path of 4095 still pass. m_RecordFile is set only after this test.
    if (name.size() > NAME_MAX || path.native().size() >= PATH_MAX)
    {
        LOG_ERROR_(this) << "Record file name too long: " << path.string();
        ShowMessage(MessageText::Format(CANNOT_SAVE, {"The file name is too long:\n" + path.string()}));
        return false;
    }
    m_RecordFile = path;
    return StoreRecord(data, temporaryFile);
}

// Only one argument counts for each family: the older line uses the temporary file and ignores the
// data, the others the reverse.
bool CRecorderUtilities::StoreRecord(std::string_view data, const fs::path& temporaryFile)
{
    return m_bOlderLine ? MoveReceivedFiles(temporaryFile) : WriteRecorderContainer(data);
}

bool CRecorderUtilities::SelectTargetFile(int kind, std::string_view rawTime)
{
    const CFileUtilities files(m_Host);
    const std::string extension = files.GetFileExtension(kind);
    const std::string line = m_bOlderLine                                    ? std::string("TML3")
                             : m_Service.GetModelFamily() == FAMILY_TORMALYN ? m_Host.GetProductLineName(2)
                                                                             : m_Host.GetProductLineName(0);
    std::uint32_t filter = IDS_DISTURBANCE_FILES_FILTER;
    if (kind == CFileUtilities::KIND_START_RECORD)
        filter = IDS_START_RECORDER_FILES_FILTER;
    else if (kind == CFileUtilities::KIND_TREND_RECORD)
        filter = IDS_TREND_RECORDER_FILES_FILTER;

    dt_file_dialog dialog;
    dialog.filter = MessageText::Format(LoadString(filter), {line, extension, extension});
    dialog.defaultExtension = extension;
    dialog.initialPath = MakeRecordFileName(rawTime);
    dialog.hideReadOnly = true;
    dialog.overwritePrompt = true;
    dialog.resizable = true;
    std::string path;
    int filterIndex = 1;
    // An empty path counts as a cancelled dialog, and m_RecordFile keeps its former value.
    if (!m_Host.ShowSaveFileDialog(dialog, path, filterIndex) || path.empty())
        return false;
    m_RecordFile = path;
    return true;
}

bool CRecorderUtilities::MoveReceivedFiles(const fs::path& temporaryFile)
{
    const std::string received = temporaryFile.string();
    // The gateway names its files in lower case (".dsb", ".cfg"), whatever the case of the saved
    // record's extension: on Linux the names must match exactly.
    const std::string extension =
        ToLowerAscii(CFileUtilities(m_Host).GetFileExtension(CFileUtilities::KIND_DISTURBANCE_RECORD));
    bool moved = MoveFile(received + "." + extension, m_RecordFile);
    // A COMTRADE configuration file has its data file beside it.
    if (m_Host.IsTml3SlModbusUsed())
        moved = MoveFile(received + ".dat",
                         CFileUtilities::GetPathWithoutExtension(m_RecordFile.string()) + ".dat") &&
                moved;
    return moved;
}

bool CRecorderUtilities::WriteRecorderContainer(std::string_view data)
{
    const CWaitIndicator wait(m_Host);
    CRecorderContainer::dt_entries entries;
    m_Service.GetDeviceModelEntries(entries);
    CRecorderContainer container;
    bool written =
        container.Create(m_RecordFile, m_Host.GetCreatorInfo(), CTimeUtilities().GetTimeStamp(), entries) &&
        container.AddRecorderData(data);
    // No replacements, for instance without a model or a page, is not an error: the container is
    // then completed without extended settings. Overloads alone do not lead to this write either,
    // as GetTextReplacements answers by the text replacements only.
    if (dt_extended_settings settings; written && GetTextReplacements(settings))
        written = container.WriteExtendedSettings(settings);
    // Only a close that succeeded replaces the target; otherwise it stays as it was.
    written = written && container.Close();
    if (written)
        return true;
    LOG_ERROR_(this) << "Recorder container not written: " << m_RecordFile.string() << ": "
                     << container.GetErrorText();
    ShowMessage(MessageText::Format(CANNOT_SAVE, {container.GetErrorText()}));
    return false;
}

bool CRecorderUtilities::GetTextReplacements(dt_extended_settings& settings)
{
    settings = {};
    std::string name;
    std::string page;
    CDataModelToHMI* model = m_Service.GetModel();
    if (model == nullptr || !m_Service.GetSLVP(name, page) || page.empty())
        return false;
    CSLVP_Decoder decoder(model);
    if (!decoder.Load(page))
        return false;
    const dt_slvp_data pages = decoder.GetSwitchgearData();
    for (const dt_page_element& switchgear : pages.switchgears)
    {
        const dt_element_ref& element = switchgear.element;
        settings.overloads.insert(settings.overloads.end(), element.overloads.begin(),
                                  element.overloads.end());
        settings.textReplacements.emplace_back(element.name, element.ref);
    }

    // The modules below a switchgear's module, child after child, show its name as well.
    std::vector<std::pair<std::string, std::string>> parents;
    model->GetModuleParents(parents);
    for (const dt_page_element& switchgear : pages.switchgears)
    {
        // Pages write the module with or without its leading "/"; the parents carry it.
        std::string reference = switchgear.element.ref;
        if (!reference.starts_with('/'))
            reference.insert(0, 1, '/');
        // One pass follows a chain downwards, because reference moves on to each child found: from
        // "/A", the pairs ("/B", "/A") and ("/C", "/B") give the switchgear's name to "/B" and
        // then "/C". This needs the pair of a parent to stand before the pairs of its children.
        for (const auto& [modulePath, parentPath] : parents)
        {
            if (parentPath != reference)
                continue;
            settings.textReplacements.emplace_back(switchgear.element.name, modulePath);
            reference = modulePath;
        }
    }
    return !settings.textReplacements.empty();
}

bool CRecorderUtilities::OfferToDisplayRecord(int kind)
{
    if (kind == CFileUtilities::KIND_START_RECORD)
    {
        // Emptied first, so that objects of an earlier call do not offer a curve when there is no
        // model now.
        m_StartRecorderObjects.clear();
        if (const CDataModelToHMI* model = m_Service.GetModel(); model != nullptr)
            model->GetStartRecorderObjects(m_StartRecorderObjects);
        const bool curve = !m_StartRecorderObjects.empty();
        const int choice = m_Host.SelectStartRecordViewer(curve);
        // The curve choice counts only when there are objects to draw it from; without them it
        // falls through to the next test and nothing is shown. The curve comes from the host and
        // does not need the viewer checked below.
        if (choice == MOTOR_CURVE_CHOSEN && curve)
            return m_Host.ShowMotorProtectionCurve(m_RecordFile, m_StartRecorderObjects);
        if (choice != VIEWER_CHOSEN)
            return false;
    }
    else if (ShowMessage(MessageText::Format(LoadString(IDS_DISPLAY_RECEIVED_DATA), {m_Host.GetViewerName()}),
                         MessageButtons::yes_no, MessageIcon::question) != MessageAnswer::yes)
        return false;
    if (!m_Host.ViewerExists())
    {
        LOG_WARNING_(this) << "No recorder viewer beside the program to show " << m_RecordFile.string();
        return false;
    }
    return m_Host.OpenRecorderFileInViewer(m_RecordFile);
}
