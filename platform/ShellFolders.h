#pragma once

// The folders the shell gives a Windows program, as the user's environment gives them here. Tests
// point the XDG variables at temporary folders.

#include <filesystem>

namespace ShellFolders
{

// The machine-wide application data folder, in which each maker keeps its products' data (device
// models, device manuals): $XDG_DATA_HOME, else ~/.local/share. Created when missing; empty when
// neither variable is set or the folder cannot be created.
std::filesystem::path CommonApplicationDataFolder();

} // namespace ShellFolders
