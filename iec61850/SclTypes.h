#pragma once

// The numbers every part of the SCL library shares: the levels and validation contexts of the
// message log, one stored message, and the device information rows of a configuration.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace IEC61850
{

enum MessageLevel : int
{
    ML_DEBUG = 0,
    ML_INFO = 1,
    ML_WARNING = 2,
    ML_ERROR = 3,
    // In filters: any level.
    ML_ANY = 4,
};

enum ValidationContext : int
{
    VC_DEFAULT = 0,
    VC_XML_SCHEMA = 1,
    VC_XML_SYNTAX = 2,
    VC_DATA_POINT = 3,
    VC_MASTER_ICD = 4,
    VC_SCD_FILE = 5,
    VC_SCD_FILE_INTERNAL = 6,
    VC_DEVICE_CONFIG = 7,
    VC_DEVICE_CONFIG_INTERNAL = 8,
    VC_ICD_FILE = 9,
    VC_ICD_FILE_INTERNAL = 10,
    VC_ADDRESS_VALIDATOR = 11,
    VC_LDEVICE_COMPARISON = 12,
    VC_SUMMARY = 13,
    // In filters: any context.
    VC_ANY = 14,
};

// The groups whose checked items the validation summary counts.
enum SummaryGroup : int
{
    SG_FCDA_REFERENCES = 0,
    SG_EXTREF_ENTRIES = 1,
    SG_REPORT_CONTROL = 2,
    SG_GSE_CONTROL = 3,
    SG_LOGICAL_NODES = 4,
    SG_DATA_SETS = 5,
};
inline constexpr int SUMMARY_GROUPS = 6;

} // namespace IEC61850

// One message of the log.
struct SclLogEntry
{
    std::int64_t m_time = 0;
    std::int32_t m_context = 0;
    std::int32_t m_level = 0;
    std::int32_t m_code = 0;
    std::string m_text;
};

// Label and value of each row that describes the device of a configuration.
using SclRows = std::vector<std::pair<std::string, std::string>>;
