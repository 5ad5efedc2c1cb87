#pragma once

// Whole-file reading and writing as the parameter-file code needs it: every read bounded, every
// write through a temporary file renamed over the target only when complete, and the one message
// that tells the user why a file could not be opened or written.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace FileAccess
{

enum class ReadResult
{
    ok,
    not_opened, // missing, not accessible, or not a regular file; errorNumber says why
    too_large,  // more bytes than the limit
    read_error, // the file opened but could not be read to its end; errorNumber says why
};

// Reads the whole file into data (replaced). A file larger than limit is refused before anything
// is allocated (errorNumber EFBIG); data is empty after any failure. errorNumber is the errno of the
// failure, or 0.
ReadResult ReadWholeFile(const std::filesystem::path& path, std::uint64_t limit, std::string& data,
                         int& errorNumber);

// Reads at most count bytes from the start of the file; the result may be shorter.
ReadResult ReadFileStart(const std::filesystem::path& path, std::size_t count, std::string& data,
                         int& errorNumber);

// Writes bytes to a temporary file beside the target and renames it over the target; the target
// stays as it was when anything fails. errorNumber is the errno of the failure, or 0.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, int& errorNumber);

// The operating system's reason for a failed open or write, with the file's name, shown to the user.
std::string FileErrorText(const std::filesystem::path& path, int errorNumber);
void ShowFileError(const std::filesystem::path& path, int errorNumber);

} // namespace FileAccess
