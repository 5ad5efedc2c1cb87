// A view-settings file beside a recording is outside data: whatever it holds, the data manager
// applies what is sound in it to the recording's channels or nothing, and the rows it adds name
// channels of the recording. With FUZZ_VIEW_SETTINGS_SEEDS naming a folder, the files of the
// tests' table of sound and hostile view settings are written there first, as seeds.
#include "ViewSettingsCases.h"

#include "platform/MessageBox.h"
#include "viewer/CDatenVerwaltung.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

class CSilentPresenter : public CMessagePresenter
{
public:
    MessageAnswer Present(const dt_message& message) override { return message.defaultAnswer; }
};

struct dt_fixture
{
    std::filesystem::path folder;
    std::string recording;
    std::string settings;
    CSilentPresenter presenter;
};

// Made once and never destroyed, so that the removal of its folder at exit can still read it.
dt_fixture& Fixture()
{
    static dt_fixture* fixture = []
    {
        auto* made = new dt_fixture;
        made->folder =
            std::filesystem::temp_directory_path() / ("fuzz-view-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made->folder);
        made->recording = (made->folder / "fault.KsnDr").string();
        made->settings = (made->folder / "fault.snp").string();
        std::ofstream(made->recording) << "recording";
        return made;
    }();
    return *fixture;
}

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(Fixture().folder, ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetMessagePresenter(&Fixture().presenter);
    std::atexit(RemoveFolder);
    if (const char* seeds = std::getenv("FUZZ_VIEW_SETTINGS_SEEDS"))
    {
        for (const ViewSettingsCases::dt_case& entry : ViewSettingsCases::Table())
            std::ofstream(std::filesystem::path(seeds) / ("view-settings-" + entry.name + ".snp"),
                          std::ios::binary)
                << entry.bytes;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dt_fixture& fixture = Fixture();
    std::ofstream(fixture.settings, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CTestReader reader(ViewSettingsCases::Recording(), fixture.recording);
    CDatenVerwaltung manager;
    if (manager.AttachReader(&reader) != 0)
        return 0;
    manager.SetFilePath(fixture.recording);
    manager.LoadViewSettings();
    // Every row names channels of this recording, and the frozen range lies inside it.
    for (const auto& view : manager.GetViews())
        for (CChannelBase* channel : view->channels)
        {
            const auto& all = manager.GetAllChannels();
            if (std::find(all.begin(), all.end(), channel) == all.end())
                std::abort();
        }
    if (manager.GetFrozenLast() >= static_cast<int>(reader.GetSampleCount()))
        std::abort();
    std::string text;
    for (int row = 0; row < static_cast<int>(manager.GetViews().size()); ++row)
        manager.GetRowText(row, text);
    manager.ClearData();
    return 0;
}
