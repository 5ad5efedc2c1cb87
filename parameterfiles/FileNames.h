#pragma once

// File names that the parameter-file service builds from texts it was given (a device's type and
// version, a serial number): such a text names a file and never a folder, so whatever would lead
// out of the intended folder or could not stand in a file name is replaced.

#include <filesystem>
#include <string>
#include <string_view>

namespace FileNames
{

// The text with path separators, control characters, quotes and ":" replaced by "_", and every
// point of a run of two or more points as well.
std::string SafeNamePart(std::string_view text);

// Whether path, taken lexically, names an entry directly inside folder.
bool IsInsideFolder(const std::filesystem::path& folder, const std::filesystem::path& path);

} // namespace FileNames
