#include "recorder_reader/Trevalin.h"

#include "datamodel/TextConversion.h"
#include "platform/Log.h"
#include "recorder_reader/CRecorderFileOpener.h"

#include <exception>
#include <iostream>
#include <string>

namespace
{

// The plug-in keeps a log of its own that no host sets up, so the reason of a refusal also goes to
// standard error, where a person running a host from a terminal sees it.
void ReportRefusal(const std::string& file, const std::string& reason)
{
    LOG_ERROR << "Recording not opened: " << file << ": " << reason;
    std::cerr << "Trevalin: recording not opened: " << file << ": " << reason << std::endl;
}

} // namespace

extern "C"
{

    bool CreateDisturbanceDataReaderInstance(DisturbanceDataReader** reader, const char16_t* path,
                                             const char* language, const char16_t* options)
    {
        if (reader == nullptr || path == nullptr)
            return false;
        const std::string file = WideToUtf8(path);
        try
        {
            // The display switches come from the viewer's settings in the user's settings store.
            static const CRegistryChannelNamingSettings settings;
            const auto models = CRecorderModelSource::Get();
            CRecorderFileOpener opener(settings, *models);
            auto loaded = opener.Open(file, language != nullptr && *language != '\0' ? language : "ENG",
                                      options != nullptr ? WideToUtf8(options) : std::string());
            if (!loaded)
            {
                ReportRefusal(file, opener.GetErrorText());
                return false;
            }
            *reader = loaded.release();
            return true;
        }
        catch (const std::exception& exception)
        {
            ReportRefusal(file, exception.what());
        }
        catch (...)
        {
            ReportRefusal(file, "unknown failure");
        }
        return false;
    }

    void FreeDisturbanceDataReaderInstance(DisturbanceDataReader* reader)
    {
        delete reader;
    }
}
