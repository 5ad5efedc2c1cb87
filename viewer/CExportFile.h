#pragma once

// A file the viewer writes (an export, the view settings): written to a new file beside the target
// and put in the target's place only when it is complete, so that a failed write leaves neither a
// partial file nor a damaged old one. Every write is checked, the close too. A target that exists
// and is no regular file (a device such as /dev/full, a pipe) is written in place.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

class CExportFile
{
public:
    CExportFile() = default;
    CExportFile(const CExportFile&) = delete;
    CExportFile& operator=(const CExportFile&) = delete;
    // Removes the new file when it did not take the target's place.
    ~CExportFile();

    // False, with the reason in GetErrorNumber, when the new file cannot be made.
    bool Open(const std::filesystem::path& target);
    // Buffered; a failure sticks, and every later call reports it.
    bool Write(std::string_view bytes);
    bool IsFailed() const { return m_Failed; }
    // Writes what is buffered, syncs and closes; false when anything of the file failed.
    bool Complete();
    // Puts the completed file in the target's place (the target's permissions kept).
    bool Replace();
    // Complete and Replace.
    bool Commit() { return Complete() && Replace(); }
    // Gives the file up: the new file is removed, the target stays as it was.
    void Abandon();

    // The new file's path, for a writer that opens it by its path (after CloseForPathWriter).
    const std::filesystem::path& GetWorkingPath() const { return m_Working; }
    // Closes the descriptor, so that another writer can open the working path; Complete then only
    // checks what that writer reported through MarkFailed.
    void CloseForPathWriter();
    void MarkFailed() { m_Failed = true; }
    int GetErrorNumber() const { return m_ErrorNumber; }

private:
    bool Flush();
    void Fail(int errorNumber);

    std::filesystem::path m_Target;
    std::filesystem::path m_Working;
    int m_Descriptor = -1;
    bool m_InPlace = false;
    bool m_Completed = false;
    bool m_Replaced = false;
    bool m_Failed = false;
    int m_ErrorNumber = 0;
    std::string m_Buffer;
};
