#pragma once

// A device container (".DeCon"): one device model with its language variants, single-line page,
// master ICD and access-control configuration, closed by a "MetaData" entry whose digest covers the
// other entries in archive order. Like the parameter container it serves only verified texts and
// writes through a temporary file.

#include "containers/CDeviceContainer_MetaData.h"
#include "containers/dt_container_entry.h"
#include "platform/ZipArchive.h"

#include <cstdint>
#include <filesystem>
#include <optional>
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
    bool GetDeviceModel(std::string& text) const { return Get(m_DeviceModel, text); }
    bool GetMasterICD(std::string& text) const { return Get(m_MasterICD, text); }
    bool GetSLVP(std::string& name, std::string& text) const;
    bool GetAccessControlConfig(std::string& name, std::string& text) const;
    bool GetDeviceModelLanguage(std::string_view code, std::string& text) const;
    bool GetLanguageEntries(std::vector<dt_container_entry>& list) const;
    const std::string& GetErrorText() const { return m_ErrorText; }

    void SetEntrySizeLimit(std::uint64_t limit) { m_EntrySizeLimit = limit; }

private:
    bool Get(const std::optional<std::string>& held, std::string& text) const;
    bool AddEntry(const std::string& name, std::string_view text);
    bool Validate();
    bool Readable() const;
    void ClearHeld();

    CZipArchive m_Archive;
    std::filesystem::path m_Path;
    std::string m_ErrorText;
    bool m_WriteMode = false;
    bool m_Verified = false;
    CDeviceContainer_MetaData m_MetaData;
    std::optional<std::string> m_DeviceModel;
    std::optional<std::string> m_SLVP;
    std::optional<std::string> m_MasterICD;
    std::optional<std::string> m_AccessControlConfig;
    std::string m_SLVPName;
    std::string m_AccessControlName;
    std::vector<dt_container_entry> m_Languages;
    // Every text added since Create, in archive order: what the data digest covers.
    std::string m_WriteBuffer;
    std::uint64_t m_EntrySizeLimit = CZipArchive::DEFAULT_ENTRY_LIMIT;
};
