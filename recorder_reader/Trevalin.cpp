#include "recorder_reader/Trevalin.h"

#include "datamodel/TextConversion.h"
#include "platform/Log.h"
#include "recorder_reader/CRecorderFileOpener.h"

#include <exception>
#include <string>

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
                LOG_ERROR << "Recording not opened: " << file << ": " << opener.GetErrorText();
                return false;
            }
            *reader = loaded.release();
            return true;
        }
        catch (const std::exception& exception)
        {
            LOG_ERROR << "Recording not opened: " << file << ": " << exception.what();
        }
        catch (...)
        {
            LOG_ERROR << "Recording not opened: " << file;
        }
        return false;
    }

    void FreeDisturbanceDataReaderInstance(DisturbanceDataReader* reader)
    {
        delete reader;
    }
}
