#pragma once

// Where the running program lies. Resource libraries and plug-ins are loaded only from its folder.

#include <filesystem>

// The absolute path of the running program's file; empty when the system does not tell.
std::filesystem::path ProgramFile();

// The folder of ProgramFile().
std::filesystem::path ProgramFolder();
