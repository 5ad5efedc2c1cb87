#pragma once

// The file kinds of the documents the program reads and writes through file dialogs, with their
// extensions, descriptions and dialog filters, and the whole-file helpers and path functions built
// beside them. Extensions and names that depend on the product line, the loaded file's model
// family or the application's own texts come from the host; nothing else is kept.

#include "parameterfiles/FileAccess.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class CParameterFileHost;

// What a file dialog for one kind needs; the window layer shows it.
struct dt_file_dialog
{
    // "<line> <description> (*.<ext>)|*.<ext>|All Files (*.*)|*.*||"
    std::string filter;
    std::string defaultExtension;
    // The preset path of an open dialog, the default file name of a save dialog.
    std::string initialPath;
    bool fileMustExist = false;
    bool overwritePrompt = false;
    bool hideReadOnly = true;
    bool resizable = true;
    // The newer dialog style; an open dialog with a preset path uses the classic one.
    bool explorerStyle = true;
    // The dialog's title; empty for the system's own.
    std::string title;
    // The filter entry shown first, counted from 1; the dialog hands back the one chosen.
    int filterIndex = 1;
};

class CFileUtilities
{
public:
    static constexpr int KIND_PARAMETER_FILE = 0;
    static constexpr int KIND_TML3SL_PARAMETER_FILE = 1;
    static constexpr int KIND_TML_PARAMETER_FILE = 2;
    static constexpr int KIND_ZU_PARAMETER_FILE = 3;
    static constexpr int KIND_DISTURBANCE_RECORD = 4;
    static constexpr int KIND_START_RECORD = 5;
    static constexpr int KIND_TREND_RECORD = 6;
    static constexpr int KIND_SINGLE_LINE_PAGE = 7;
    static constexpr int KIND_SLVP_PAGE = 8;
    static constexpr int KIND_SCADA_MAPPING = 9;

    // Files read whole are refused above this size unless the caller gives another limit.
    static constexpr std::uint64_t DEFAULT_READ_LIMIT = 256ull * 1024 * 1024;

    explicit CFileUtilities(const CParameterFileHost& host) : m_Host(host) {}

    // The extension of a kind without the point; empty for a kind that does not exist.
    std::string GetFileExtension(int kind) const;
    // The description of kinds 5, 7, 8 and 9; empty for the others.
    std::string GetFileKindDescription(int kind) const;
    // "<product line> Parameter" for the kind's product line.
    std::string GetParameterDescription(int kind) const;
    std::string GetFileDialogFilter(int kind) const;
    dt_file_dialog GetOpenFileDialog(std::string_view path, int kind) const;
    dt_file_dialog GetSaveFileDialog(std::string_view defaultName, int kind) const;

    // Creates or replaces the file chosen in a save dialog with the data; a failure is shown.
    static bool SaveDataToFile(const std::filesystem::path& path, std::string_view data);
    // The whole file as bytes; false, with a message for a file that cannot be opened or is larger
    // than the limit, when nothing was read.
    static bool OpenAndReadFile(const std::filesystem::path& path, std::string& data,
                                std::uint64_t limit = DEFAULT_READ_LIMIT);
    // The UTF-8 text written as UTF-16 little-endian after the byte-order mark FF FE, characters
    // beyond the basic plane as surrogate pairs, without a terminating zero.
    static bool WriteFile(const std::filesystem::path& path, std::string_view text);

    // The process's current folder; empty when it cannot be read.
    static std::string GetCurrentDirectory();
    // The path without the extension of its file name (the part from its last point).
    static std::string GetPathWithoutExtension(std::string_view path);
    // The file name with its extension, without the folders.
    static std::string GetFileName(std::string_view path);

private:
    dt_file_dialog MakeDialog(int kind) const;

    const CParameterFileHost& m_Host;
};
