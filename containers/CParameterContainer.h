#pragma once

// A parameter file: a zip container with the parameter document, its device model and language
// variants, the single-line page, the master ICD and the access-control configuration, closed by a
// "MetaData" entry whose digest covers the other entries in a fixed order.
//
// Reading serves only what was verified: the getters hand out the texts read and checked by Open,
// and a container that failed its checks, or whose entry names clash when letter case is ignored,
// gives nothing. Writing goes through a temporary file, so a failed save leaves the old file as it was.

#include "containers/CContainerEntries.h"
#include "containers/CParameterContainer_MetaData.h"
#include "containers/dt_container_entry.h"
#include "platform/ZipArchive.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CParameterContainer
{
public:
    CParameterContainer() = default;
    CParameterContainer(const CParameterContainer&) = delete;
    CParameterContainer& operator=(const CParameterContainer&) = delete;
    ~CParameterContainer();

    // Writing a new container. The target is replaced only by a successful Close.
    bool Create(const std::filesystem::path& path, std::string_view generator, std::string_view created);
    bool AddParameter(std::string_view text);
    bool AddDeviceModel(std::string_view text);
    bool AddMasterICD(std::string_view text);
    bool AddDeviceModelLanguage(std::string_view code, std::string_view text);
    bool AddSLVP(std::string_view sourcePath, std::string_view text);
    bool AddAccessControlConfig(std::string_view sourcePath, std::string_view text);
    // Writes "MetaData" and completes the file; a container opened for reading is only closed.
    bool Close();

    // Opens and verifies; every failure is shown to the user.
    bool Open(const std::filesystem::path& path);
    bool GetParameter(std::string& text) const { return m_Entries.Get(Text::parameter, text); }
    bool GetDeviceModel(std::string& text) const { return m_Entries.Get(Text::deviceModel, text); }
    bool GetMasterICD(std::string& text) const { return m_Entries.Get(Text::masterICD, text); }
    bool GetSLVP(std::string& name, std::string& text) const { return m_Entries.GetSLVP(name, text); }
    bool GetAccessControlConfig(std::string& name, std::string& text) const
    {
        return m_Entries.GetAccessControlConfig(name, text);
    }
    bool GetDeviceModelLanguage(std::string_view code, std::string& text) const
    {
        return m_Entries.GetDeviceModelLanguage(code, text);
    }
    // The language variants held, also while writing and after a close.
    bool GetLanguageEntries(std::vector<dt_container_entry>& list) const
    {
        return m_Entries.GetLanguageEntries(list);
    }
    const std::string& GetErrorText() const { return m_ErrorText; }

    // Storing a verified container again with new texts, at the path it was opened from.
    bool SetParameter(std::string_view text);
    bool SetSLVP(std::string_view sourcePath, std::string_view text);
    bool Rewrite(std::string_view generator, std::string_view created);

    // An archive with an entry, or entries together, declaring more bytes than this is refused.
    void SetEntrySizeLimit(std::uint64_t limit) { m_EntrySizeLimit = limit; }

    // Helpers shared with the device container.
    // The file name of a path without folder (either separator) and extension.
    static std::string FileTitle(std::string_view path);
    // "DeviceModel" followed by "_l_" and the code, these last two in lower case.
    static std::string LanguageEntryName(std::string_view code);
    // A 17-character name beginning with "DeviceModel".
    static bool IsLanguageEntryName(std::string_view name);
    // The text of an entry up to its first NUL byte.
    static void CutAtNul(std::string& text);

private:
    using Text = CContainerEntries::Text;

    bool AddEntry(const char* name, std::string_view text, std::optional<std::string>& held);
    bool Validate();
    std::string DataChecksum() const;

    CZipArchive m_Archive;
    std::filesystem::path m_Path;
    std::string m_ErrorText;
    bool m_WriteMode = false;
    CParameterContainer_MetaData m_MetaData;
    // In writing the texts added, in reading those verified.
    CContainerEntries m_Entries;
    std::string m_Generator;
    std::string m_Created;
    std::uint64_t m_EntrySizeLimit = CZipArchive::DEFAULT_ENTRY_LIMIT;
};
