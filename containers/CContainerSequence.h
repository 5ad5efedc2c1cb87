#pragma once

// The sequence every verified container goes through, whatever it holds: create, add entries and
// finish with the MetaData last (through a temporary file, so a failed save leaves the old file);
// open, check the archive, read the MetaData and the known entries, compare the data digest; show
// a failure with the container's name. The container keeps what differs: its entry names, its
// MetaData and the order its digest covers.

#include "containers/CContainerEntries.h"
#include "platform/ZipArchive.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

class CContainerMetaData;

class CContainerSequence
{
public:
    // The name the failure message gives ("ParameterContainer", "DeviceContainer").
    explicit CContainerSequence(const char* containerName) : m_ContainerName(containerName) {}
    CContainerSequence(const CContainerSequence&) = delete;
    CContainerSequence& operator=(const CContainerSequence&) = delete;

    // Starts writing a new archive at path; the target is replaced only by a successful Finish.
    bool Create(const std::filesystem::path& path);
    // Adds one entry; false, with the reason kept, when not writing or the archive refuses it.
    bool Add(std::string_view name, std::string_view text);
    // Adds the MetaData as the last entry and completes the file; a failure is logged and leaves
    // the target as it was.
    bool Finish(const CContainerMetaData& metaData);
    // Gives up a write in progress; the target stays as it was.
    void Abandon();

    // Opens the archive for reading (its reason goes to the log on failure).
    bool Open(const std::filesystem::path& path);
    bool ReadMetaData(std::string& text);
    // Reads the known entries and the language variants into entries; a failure is logged with the
    // archive's own reason.
    bool ReadEntries(CContainerEntries& entries, std::span<const CContainerEntries::dt_entry_name> known);
    // Whether the digest computed over the entries read is the one the MetaData holds.
    bool CheckDataChecksum(std::string_view computed, std::string_view stored);
    void CloseReading();

    // The whole opening of a container: the archive, then the container's own checks; only then do
    // the entries become readable. A failed check is shown; an archive that does not open is shown
    // with notZipText, or not at all without one.
    bool OpenVerified(const std::filesystem::path& path, const char* notZipText,
                      const std::function<bool()>& validate);
    // Finishes a write with the MetaData, or ends reading; false when nothing was open.
    bool Close(const CContainerMetaData& metaData);

    // In writing the texts a container added, in reading those verified.
    CContainerEntries& Entries() { return m_Entries; }
    const CContainerEntries& Entries() const { return m_Entries; }

    // "Internal Error from <container>!\nFile: <path>\nError Details: <detail or Unknown>".
    void ShowError(const std::filesystem::path& path) const;

    bool IsOpen() const { return m_Archive.IsOpen(); }
    bool IsWriting() const { return m_Writing; }
    const std::filesystem::path& GetPath() const { return m_Path; }
    const std::string& GetErrorText() const { return m_ErrorText; }
    void SetErrorText(std::string text) { m_ErrorText = std::move(text); }
    std::uint64_t GetEntrySizeLimit() const { return m_EntrySizeLimit; }
    void SetEntrySizeLimit(std::uint64_t limit) { m_EntrySizeLimit = limit; }

private:
    const char* m_ContainerName;
    CZipArchive m_Archive;
    std::filesystem::path m_Path;
    std::string m_ErrorText;
    bool m_Writing = false;
    std::uint64_t m_EntrySizeLimit = CZipArchive::DEFAULT_ENTRY_LIMIT;
    CContainerEntries m_Entries;
};
