#pragma once

// Stores a record received from the device where the user wants it, in the form of the device's
// family, and offers to show it. The older line's records arrive as files the connection wrote to
// a temporary place and are moved; the others arrive as data and are written into a recorder
// container with the current device model and the text replacements of the device's single-line
// pages. The record's file name is built from device texts and keeps only characters that are safe
// in a file name, so it never leaves the chosen folder.
//
// One object serves one receive or display command on the user-interface thread.

#include "containers/dt_extended_settings.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CParameterFileHost;
class CParameterfileUtilities;

class CRecorderUtilities
{
public:
    // The record file is the file to show (a saved start record), or empty for a save.
    CRecorderUtilities(CParameterfileUtilities& service, CParameterFileHost& host,
                       std::filesystem::path recordFile = {});
    virtual ~CRecorderUtilities() = default;
    CRecorderUtilities(const CRecorderUtilities&) = delete;
    CRecorderUtilities& operator=(const CRecorderUtilities&) = delete;

    // Asks for the target, stores the record and offers to show it; true when it was stored. The
    // kind is a record kind of CFileUtilities (disturbance, start or trend record), rawTime the
    // device's time of the record, temporaryFile the older line's received file without extension.
    bool SaveRecord(int kind, std::string_view rawTime, std::string_view data,
                    const std::filesystem::path& temporaryFile);
    // Stores the record under its built name in the folder, without a dialog or an offer to show
    // it; a path too long for the file system is an error, never cut short.
    bool SaveRecordToFolder(int kind, const std::filesystem::path& folder, std::string_view rawTime,
                            std::string_view data, const std::filesystem::path& temporaryFile);
    // The recorder viewer (or for a start record the viewer choice) on the record file; true when
    // something was shown.
    bool OfferToDisplayRecord(int kind);

    // "<device>_SN<serial>_<time>", or "<device>_<time>" without a serial number, without extension.
    std::string MakeRecordFileName(std::string_view rawTime) const;
    // The save dialog of the kind; true when a path was chosen, which becomes the record file.
    bool SelectTargetFile(int kind, std::string_view rawTime);
    // Moves the older line's received files to the record file; false when any move failed.
    bool MoveReceivedFiles(const std::filesystem::path& temporaryFile);
    // The recorder container at the record file; false, after a message with the reason, when it
    // could not be written completely (the target then stays as it was).
    bool WriteRecorderContainer(std::string_view data);
    // The text replacements and overloads of the current document's single-line pages; true when
    // there is at least one text replacement.
    bool GetTextReplacements(dt_extended_settings& settings);

    const std::filesystem::path& GetRecordFile() const { return m_RecordFile; }
    const std::vector<std::pair<std::string, std::string>>& GetStartRecorderObjects() const
    {
        return m_StartRecorderObjects;
    }

    // The part of a device text that may stand in a file name: ASCII letters, digits, "-", "_" and
    // ".", every other character as one "_".
    static std::string MakeSafeFileNamePart(std::string_view text);

private:
    bool StoreRecord(std::string_view data, const std::filesystem::path& temporaryFile);

    CParameterfileUtilities& m_Service;
    CParameterFileHost& m_Host;
    std::filesystem::path m_RecordFile;
    std::vector<std::pair<std::string, std::string>> m_StartRecorderObjects;
    bool m_bOlderLine = false;
};
