#pragma once

// The recorder container of one opening: the verified container and its extended settings, with
// the full error text of a failed test or opening.

#include "containers/CRecorderContainer_ExtendedSettings.h"
#include "containers/dt_extended_settings.h"
#include "recorder_reader/Ksn_ContainerFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class RecorderContainerReader
{
public:
    explicit RecorderContainerReader(std::uint64_t entrySizeLimit = CZipArchive::DEFAULT_ENTRY_LIMIT)
        : m_Container(entrySizeLimit)
    {
    }

    bool IsContainer(const std::filesystem::path& path);
    bool OpenContainer(const std::filesystem::path& path);
    // "RecorderData", handed over once.
    bool TakeRecorderData(std::string& text) { return m_Container.TakeEntry("RecorderData", text); }
    bool GetDeviceModel(std::string& text) const { return m_Container.ReadEntry("DeviceModel", text); }
    // The 17-character entry "DeviceModel_l_" whose last three letters are the code, ignoring case;
    // the last of several in name order.
    bool GetDeviceModelLanguage(std::string_view code, std::string& text) const;
    // The pairs of a sound "ExtendedSettings" entry; true when there is at least one.
    bool GetExtendedSettings(dt_extended_settings& settings);

    const std::string& GetLastError() const { return m_LastError; }
    const std::string& GetExtendedSettingsError() const { return m_ExtendedSettings.GetErrorText(); }

private:
    Ksn_ContainerFile m_Container;
    CRecorderContainer_ExtendedSettings m_ExtendedSettings;
    std::string m_LastError;
};
