#pragma once

// The folders the shell gives a Windows program, as the user's environment gives them here. Tests
// point the XDG variables at temporary folders.

#include <filesystem>
#include <string_view>

namespace ShellFolders
{

// The machine-wide application data folder, in which each maker keeps its products' data (device
// models, device manuals): $XDG_DATA_HOME, else ~/.local/share. Created when missing; empty when
// neither variable is set or the folder cannot be created.
std::filesystem::path CommonApplicationDataFolder();

// The folder of the suite below each maker's folder.
inline constexpr const char* SUITE_FOLDER = "Kestrion";

// Where a maker keeps the files of one product line, "DeviceModels" or "DeviceManuals" as the kind:
// "<data folder>/<maker>/Kestrion/<kind>/<product>/", ending in a separator. Every program that
// looks for device models (the repository, the recorder decoder) finds them here. Empty when the
// data folder cannot be had.
std::filesystem::path ProductDataFolder(std::string_view maker, std::string_view product,
                                        std::string_view kind);

} // namespace ShellFolders
