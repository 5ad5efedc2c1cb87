// Recorder containers are opened from disk as the plug-in opens them: a hostile archive gives a
// reader or a refusal with its reason, nothing else. Plain recorder files are the other target's.
#include "recorder_reader/CRecorderFileOpener.h"
#include "recorder_reader/RecorderContainerReader.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

// No repository: a container brings its own device model.
class NoModels : public CRecorderModelSource
{
public:
    bool FindModel(const std::filesystem::path&, std::string_view, std::string_view, std::string_view,
                   std::string&, std::string&) const override
    {
        return false;
    }
};

// The file each input is written to, removed when the run ends.
struct dt_input_file
{
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fuzz-recorder-" + std::to_string(::getpid()) + ".KsnDr");
    ~dt_input_file()
    {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CAbsentChannelNamingSettings settings;
    static const NoModels models;
    static const dt_input_file input;
    const std::filesystem::path& file = input.path;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        // The entry getters on their own, in the order the create export asks them.
        RecorderContainerReader container;
        if (!container.IsContainer(file))
            return 0;
        if (container.OpenContainer(file))
        {
            std::string text;
            dt_extended_settings extended;
            container.GetDeviceModel(text);
            container.GetDeviceModelLanguage("deu", text);
            container.GetExtendedSettings(extended);
            container.TakeRecorderData(text);
        }
    }
    CRecorderFileOpener opener(settings, models);
    opener.Open(file, "DEU", "-MaxSamples:1000000");
    return 0;
}
