#pragma once

// Opens one recording of the newer relay family, as the create export does: the recorder XML from
// a verified container or a plain file, the device model from the container or the repository,
// then the reader loaded from it all. The process locale is left alone.
//
// Options (keys without regard to case): DeviceModelFolder, companyName, productFamily,
// DisplayAnsiDeviceNumbers ("1" switches the ANSI numbers on) and MaxSamples (the most samples of a
// channel).

#include "recorder_reader/CChannelNamingSettings.h"
#include "recorder_reader/CRecorderModelSource.h"
#include "recorder_reader/Tml4_LoadedDisturbanceFile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class CRecorderFileOpener
{
public:
    CRecorderFileOpener(const CChannelNamingSettings& settings, const CRecorderModelSource& models)
        : m_Settings(settings), m_Models(models)
    {
    }

    // Null when the recording cannot be read or is refused; GetErrorText then says why.
    std::unique_ptr<Tml4_LoadedDisturbanceFile> Open(const std::filesystem::path& path,
                                                     std::string_view language, std::string_view options);

    const std::string& GetErrorText() const { return m_ErrorText; }

private:
    std::unique_ptr<Tml4_LoadedDisturbanceFile> Fail(std::string text);

    const CChannelNamingSettings& m_Settings;
    const CRecorderModelSource& m_Models;
    std::string m_ErrorText;
};
