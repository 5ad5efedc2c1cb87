#pragma once

// A device container (".DeCon"): one device model with its language variants, single-line page,
// master ICD and access-control configuration, closed by a "MetaData" entry whose digest covers the
// other entries in archive order. Like the parameter container it serves only verified texts and
// writes through a temporary file.

#include "containers/CContainerEntries.h"
#include "containers/CDeviceContainer_MetaData.h"
#include "containers/dt_container_entry.h"
#include "platform/ZipArchive.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class CDeviceContainer
{
public:
    CDeviceContainer() = default;
    CDeviceContainer(const CDeviceContainer&) = delete;
    CDeviceContainer& operator=(const CDeviceContainer&) = delete;
    ~CDeviceContainer();

    bool Create(const std::filesystem::path& path, std::string_view generator, std::string_view created);
    bool AddDeviceModel(std::string_view text);
    bool AddMasterICD(std::string_view text);
    bool AddDeviceModelLanguage(std::string_view code, std::string_view text);
    bool AddSLVP(std::string_view sourcePath, std::string_view text);
    bool AddAccessControlConfig(std::string_view sourcePath, std::string_view text);
    bool Close();

    // A file that is no zip archive gives false without a message; a failed check is shown.
    bool Open(const std::filesystem::path& path);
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
    // The language variants read, also after a close; none while writing.
    bool GetLanguageEntries(std::vector<dt_container_entry>& list) const
    {
        return m_Entries.GetLanguageEntries(list);
    }
    const std::string& GetErrorText() const { return m_ErrorText; }

    // An archive with an entry, or entries together, declaring more bytes than this is refused.
    void SetEntrySizeLimit(std::uint64_t limit) { m_EntrySizeLimit = limit; }

private:
    using Text = CContainerEntries::Text;

    bool AddEntry(const std::string& name, std::string_view text);
    bool Validate();

    CZipArchive m_Archive;
    std::filesystem::path m_Path;
    std::string m_ErrorText;
    bool m_WriteMode = false;
    CDeviceContainer_MetaData m_MetaData;
    // The texts verified by Open; writing keeps none of them.
    CContainerEntries m_Entries;
    // Every text added since Create, in archive order: what the data digest covers.
    std::string m_WriteBuffer;
    std::uint64_t m_EntrySizeLimit = CZipArchive::DEFAULT_ENTRY_LIMIT;
};
