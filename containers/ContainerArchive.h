#pragma once

// The steps on a zip archive that the parameter, device and generic containers take the same way.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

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

} // namespace ContainerArchive
