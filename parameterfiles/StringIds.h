#pragma once

// The string-table entries the parameter-file code shows, with the English text compiled in for
// when the application's table has none.

#include <cstdint>
#include <string>

class CParameterFileHost;

namespace StringIds
{

inline constexpr std::uint32_t PARAMETER_DESCRIPTION = 134; // "%s Parameter"
inline constexpr std::uint32_t ALL_FILES = 324;
inline constexpr std::uint32_t PARAMETER_FILE_EXTENSION = 353;
inline constexpr std::uint32_t DISTURBANCE_RECORD_EXTENSION = 354;
inline constexpr std::uint32_t START_RECORD_EXTENSION = 370;
inline constexpr std::uint32_t TREND_RECORD_EXTENSION = 379;
inline constexpr std::uint32_t SINGLE_LINE_DIAGRAM = 422;
inline constexpr std::uint32_t START_RECORDER_FILE = 430;
inline constexpr std::uint32_t SINGLE_LINE_SLVP_FORMAT = 482;
inline constexpr std::uint32_t SINGLE_LINE_PAGE_EXTENSION = 490;
inline constexpr std::uint32_t SCADA_MAPPING_EXTENSION = 546;
inline constexpr std::uint32_t SCADA_MAPPING_FILE = 547;

// The English text of an entry above; empty for any other id.
const char* EnglishText(std::uint32_t id);

// The host's text of an entry, or the English one when the host has none.
std::string Text(const CParameterFileHost& host, std::uint32_t id);

} // namespace StringIds
