#pragma once

// A record of the newer relay family saved as a recorder container: the device model entries the
// caller supplies, "RecorderData", optionally "ExtendedSettings", and "MetaData" last. Every step
// reports its outcome; the file exists only after a Close that succeeded, and GetErrorText says
// what went wrong.

#include "containers/CContainerFileWriter.h"
#include "containers/CRecorderContainer_ExtendedSettings.h"
#include "containers/dt_extended_settings.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CRecorderContainer
{
public:
    using dt_entries = std::vector<std::pair<std::string, std::string>>;

    CRecorderContainer() = default;
    CRecorderContainer(const CRecorderContainer&) = delete;
    CRecorderContainer& operator=(const CRecorderContainer&) = delete;

    // Starts the container and adds the (name, text) entries in their order; false, with nothing
    // written, when the archive cannot be made or any entry is refused.
    bool Create(const std::filesystem::path& path, std::string_view generator, std::string_view created,
                const dt_entries& entries);
    bool AddRecorderData(std::string_view text);
    // Adds the "ExtendedSettings" entry; with both lists empty it holds no section.
    bool WriteExtendedSettings(const dt_extended_settings& settings);
    // Writes "MetaData" and completes the file.
    bool Close();

    // "Internal error in Kestrion Recorder Container:\n", the detail of the last failure (or
    // "Unknown") and a line feed.
    std::string GetErrorText() const;

private:
    CContainerFileWriter m_Writer;
    CRecorderContainer_ExtendedSettings m_ExtendedSettings;
    std::string m_Generator;
    std::string m_Created;
};
