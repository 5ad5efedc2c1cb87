#pragma once

// Builds a locale with localedef into a test's folder and points LOCPATH at it, so a test can use a
// locale that the machine has not installed (only the locale sources of the C library are needed).

#include "ScopedEnvironment.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

// source: a locale source name such as "de_DE" or the path of a source file; name: the locale's
// name, with its code set ("de_DE.UTF-8"). True when setlocale(category, name) can then succeed.
inline bool BuildTestLocale(CScopedEnvironment& environment, const std::filesystem::path& folder,
                            const std::string& source, const std::string& name)
{
    const std::string command =
        "localedef -c -f UTF-8 -i '" + source + "' '" + (folder / name).string() + "' >/dev/null 2>&1";
    [[maybe_unused]] const int built = std::system(command.c_str());
    environment.Set("LOCPATH", folder.string());
    return std::filesystem::exists(folder / name);
}
