#pragma once

// The small steps on a zip archive and on entry names that every container kind takes the same
// way: the checks of an opened archive, reading an entry's text, closing a written one with its
// MetaData, and the names of language entries and single-line pages.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CContainerMetaData;
class CZipArchive;

namespace ContainerArchive
{

inline constexpr const char* METADATA = "MetaData";

// The checks on an opened archive before anything is read (entry names unique ignoring case, sizes
// within the limit), then the text of its "MetaData" entry up to the first NUL byte. On failure
// errorText holds the detail shown to the user.
bool ReadMetaData(CZipArchive& archive, std::uint64_t entrySizeLimit, std::string& text,
                  std::string& errorText);

// The text of the entry at index up to its first NUL byte. A size above the limit is told as the archive
// tells it, any other failure, a missing entry included, as failureText.
bool ReadText(CZipArchive& archive, std::optional<std::size_t> index, std::uint64_t entrySizeLimit,
              const char* failureText, std::string& text, std::string& errorText);

// Adds the MetaData as the last entry and completes the written archive. On failure the archive is
// abandoned, so the target stays as it was, and errorText holds the archive's reason.
bool AddMetaDataAndClose(CZipArchive& archive, const CContainerMetaData& metaData, std::string& errorText);

// The file name of a path without folder (either separator) and extension.
std::string FileTitle(std::string_view path);
// "DeviceModel" followed by "_l_" and the code, these last two in lower case.
std::string LanguageEntryName(std::string_view code);
// A 17-character name beginning with "DeviceModel".
bool IsLanguageEntryName(std::string_view name);
// The text of an entry up to its first NUL byte.
void CutAtNul(std::string& text);

} // namespace ContainerArchive
