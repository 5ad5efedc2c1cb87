#pragma once

// A program folder of a test's own: the running test program, linked in as "Quarrow", with copies
// of the resource libraries the test names beside it.

#include "platform/ProgramPaths.h"

#include <filesystem>
#include <initializer_list>

inline std::filesystem::path MakeProgramFolder(const std::filesystem::path& folder,
                                               std::initializer_list<const char*> libraries)
{
    std::filesystem::create_directories(folder);
    const std::filesystem::path program = folder / "Quarrow";
    std::filesystem::create_symlink(ProgramFile(), program);
    for (const char* library : libraries)
        std::filesystem::copy_file(library, folder / std::filesystem::path(library).filename());
    return program;
}
