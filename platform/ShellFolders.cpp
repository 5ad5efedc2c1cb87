/*
 * Derives data folders from the environment, where a variable set to an empty text counts as
 * unset.
 */
#include "platform/ShellFolders.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace ShellFolders
{

std::filesystem::path CommonApplicationDataFolder()
{
    std::filesystem::path folder;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0')
        folder = data;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        folder = std::filesystem::path(home) / ".local" / "share";
    else
        return {};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        return {};
    return folder;
}

std::filesystem::path ProductDataFolder(std::string_view maker, std::string_view product,
                                        std::string_view kind)
{
    const std::filesystem::path base = CommonApplicationDataFolder();
    if (base.empty())
        return {};
    // The final empty element adds the closing separator: maker "A", product "B" and kind
    // "DeviceModels" give "<data folder>/A/Kestrion/DeviceModels/B/". Only the data folder itself
    // is created here, not the levels below it.
    return base / std::string(maker) / SUITE_FOLDER / std::string(kind) / std::string(product) / "";
}

} // namespace ShellFolders
