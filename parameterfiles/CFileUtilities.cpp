/*
 * Works out extensions, descriptions and dialog filters for numbered file kinds, and reads or
 * writes whole files for those documents. The dialog getters share one builder, which combines the
 * product-line name and model family from the host with texts from the string table. Nothing is
 * cached between calls, so a dialog made after another model is loaded follows the new family. The
 * file helpers are static and leave the disk work to FileAccess; they turn its errors and any
 * standard exception into false, with a message or a log entry.
 */
#include "parameterfiles/CFileUtilities.h"

#include "datamodel/TextConversion.h"
#include "parameterfiles/CDeviceModelRepository.h"
#include "parameterfiles/CParameterFileHost.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <exception>
#include <system_error>

namespace
{

// These repeat the values of FAMILY_M and FAMILY_X in the repository header and are compared with
// the host's family number, so the two sets must stay equal.
constexpr int FAMILY_TML3SL = 1;
constexpr int FAMILY_TML3SL_SECOND = 2;

// Replaces the first "%s" of a string-table format by the text.
std::string Format(std::string format, std::string_view text)
{
    // A format without the mark comes back unchanged and the text is dropped. The inserted text is
    // not searched again, so a "%s" inside it stays as it is.
    if (const std::size_t mark = format.find("%s"); mark != std::string::npos)
        format.replace(mark, 2, text);
    return format;
}

} // namespace

std::string CFileUtilities::GetFileExtension(int kind) const
{
    const int family = m_Host.GetModelFamily();
    const bool tormalyn = family == FAMILY_TORMALYN;
    switch (kind)
    {
    case KIND_PARAMETER_FILE:
        return LoadString(IDS_PARAMETER_EXTENSION);
    case KIND_TML3SL_PARAMETER_FILE:
        return "Tml3SlPara";
    case KIND_TML_PARAMETER_FILE:
        return "TmlPara";
    case KIND_ZU_PARAMETER_FILE:
        return "ZuPara";
    case KIND_DISTURBANCE_RECORD:
        // Families 1 and 2 are the only ones whose extension also depends on the host's Modbus
        // setting.
        if (family == FAMILY_TML3SL || family == FAMILY_TML3SL_SECOND)
            return m_Host.IsTml3SlModbusUsed() ? "CFG" : "DSB";
        return tormalyn ? "TmlDr" : LoadString(IDS_DISTURBANCE_EXTENSION);
    case KIND_START_RECORD:
        return tormalyn ? "TmlSr" : LoadString(IDS_START_RECORDER_EXTENSION);
    case KIND_TREND_RECORD:
        return tormalyn ? "TmlTr" : LoadString(IDS_TREND_RECORDER_EXTENSION);
    case KIND_SINGLE_LINE_PAGE:
        return tormalyn ? "TmlPage" : LoadString(IDS_PAGE_EXTENSION);
    case KIND_SLVP_PAGE:
        return "Slvp";
    case KIND_SCADA_MAPPING:
        return tormalyn ? "TmlSMap" : LoadString(IDS_SCADA_MAP_EXTENSION);
    default:
        return {};
    }
}

std::string CFileUtilities::GetFileKindDescription(int kind) const
{
    switch (kind)
    {
    case KIND_START_RECORD:
        return LoadString(IDS_START_RECORDER_FILE);
    case KIND_SINGLE_LINE_PAGE:
        return LoadString(IDS_SINGLE_LINE_DIAGRAM);
    case KIND_SLVP_PAGE:
        return LoadString(IDS_SINGLE_LINE_SLVP_FORMAT);
    case KIND_SCADA_MAPPING:
        return LoadString(IDS_SCADA_MAPPING_FILE);
    default:
        return {};
    }
}

// The product-line number of a kind is the kind's own number.
std::string CFileUtilities::GetParameterDescription(int kind) const
{
    return Format(LoadString(IDS_PARAMETER_DESCRIPTION), m_Host.GetProductLineName(kind));
}

std::string CFileUtilities::GetFileDialogFilter(int kind) const
{
    const std::string extension = GetFileExtension(kind);
    // The filter is made of pairs of label and pattern separated by bars, and a double bar ends
    // it. Kind 8 gives "<line> <description> (*.Slvp)|*.Slvp|", followed by the pair for all
    // files.
    return m_Host.GetProductLineName(kind) + " " + GetFileKindDescription(kind) + " (*." + extension +
           ")|*." + extension + "|" + LoadString(IDS_ALL_FILES) + " (*.*)|*.*||";
}

// Sets what open and save dialogs have in common; the callers change only the fields that differ.
// Filter and default extension both come from GetFileExtension, so they agree.
dt_file_dialog CFileUtilities::MakeDialog(int kind) const
{
    dt_file_dialog dialog;
    dialog.filter = GetFileDialogFilter(kind);
    dialog.defaultExtension = GetFileExtension(kind);
    return dialog;
}

dt_file_dialog CFileUtilities::GetOpenFileDialog(std::string_view path, int kind) const
{
    dt_file_dialog dialog = MakeDialog(kind);
    dialog.initialPath = path;
    dialog.fileMustExist = true;
    dialog.explorerStyle = path.empty();
    return dialog;
}

dt_file_dialog CFileUtilities::GetSaveFileDialog(std::string_view defaultName, int kind) const
{
    dt_file_dialog dialog = MakeDialog(kind);
    dialog.initialPath = defaultName;
    dialog.overwritePrompt = true;
    return dialog;
}

bool CFileUtilities::SaveDataToFile(const std::filesystem::path& path, std::string_view data)
{
    try
    {
        int error = 0;
        if (FileAccess::ReplaceFile(path, data, error))
            return true;
        FileAccess::ShowFileError(path, error);
    }
    catch (const std::exception& e)
    {
        LOG_ERROR << "Exception thrown! " << e.what();
    }
    return false;
}

bool CFileUtilities::OpenAndReadFile(const std::filesystem::path& path, std::string& data,
                                     std::uint64_t limit)
{
    // Cleared first so that the caller's earlier content cannot pass for the file's.
    data.clear();
    try
    {
        int error = 0;
        switch (FileAccess::ReadWholeFile(path, limit, data, error))
        {
        case FileAccess::ReadResult::ok:
            // An empty file was read without error but still gives false, and no message is shown
            // for it.
            return !data.empty();
        case FileAccess::ReadResult::not_opened:
        case FileAccess::ReadResult::too_large:
            FileAccess::ShowFileError(path, error);
            return false;
        case FileAccess::ReadResult::read_error:
            // Unlike the two cases above, a failure during reading goes only to the log.
            LOG_ERROR << "Exception thrown! " << FileAccess::FileErrorText(path, error);
            return false;
        }
    }
    catch (const std::exception& e)
    {
        // The exception may have come after part of the bytes had arrived, so they are dropped.
        data.clear();
        LOG_ERROR << "Exception thrown! " << e.what();
    }
    return false;
}

bool CFileUtilities::WriteFile(const std::filesystem::path& path, std::string_view text)
{
    try
    {
        const std::u16string wide = Utf8ToWide(text);
        std::string bytes;
        // Two bytes for the mark and two for each UTF-16 unit; an empty text still produces a file
        // of two bytes.
        bytes.reserve(2 + 2 * wide.size());
        bytes += '\xFF';
        bytes += '\xFE';
        for (const char16_t unit : wide)
        {
            // Low byte first, by arithmetic and so independent of the machine's byte order: the
            // unit 0x20AC is written as AC 20.
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        int error = 0;
        if (FileAccess::ReplaceFile(path, bytes, error))
            return true;
        FileAccess::ShowFileError(path, error);
    }
    catch (const std::exception& e)
    {
        LOG_ERROR << "Exception thrown! " << e.what();
    }
    return false;
}

std::string CFileUtilities::GetCurrentDirectory()
{
    // With the error code passed in, a failed query is reported here instead of thrown.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

namespace
{

// Where the file name of a path begins: after its last folder separator.
std::size_t FileNameStart(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

} // namespace

std::string CFileUtilities::GetPathWithoutExtension(std::string_view path)
{
    const std::size_t start = FileNameStart(path);
    // The search covers the whole path, so the point found may belong to a folder. In
    // "data.v2/model" the point is at 4 and the name starts at 8, so the path is returned whole;
    // in "data/model.dm" they are at 10 and 5, which gives "data/model".
    const std::size_t point = path.rfind('.');
    if (point == std::string_view::npos || point < start)
        return std::string(path);
    return std::string(path.substr(0, point));
}

std::string CFileUtilities::GetFileName(std::string_view path)
{
    // A path that ends in a slash gives an empty name, because the start then equals the length,
    // which substr accepts.
    return std::string(path.substr(FileNameStart(path)));
}
