#pragma once

// The records that the relay's device services return, as the service client hands them to the
// gateway's methods. Fixed-width texts of the wire are kept up to their first zero byte, never
// beyond their width.

#include <array>
#include <cstdint>
#include <string>

namespace ZucServices
{

// The width on the wire of each fixed text and the record sizes a list reply is checked against.
inline constexpr std::size_t DEVICE_VERSION_TEXT = 20;
inline constexpr std::size_t DEVICE_SECOND_TEXT = 10;
inline constexpr std::size_t DEVICE_NAME_TEXT = 20;
inline constexpr std::size_t DEVICE_ID_TEXT = 40;
inline constexpr std::size_t SYSTEM_INFO_TEXT = 41;
inline constexpr std::size_t SYSTEM_CODE_TEXT = 5;
inline constexpr std::size_t PRESENTATION_UNIT_TEXT = 8;
inline constexpr std::size_t SYSTEM_MESSAGE_WIRE_SIZE = 72;
inline constexpr std::size_t FAULT_RECORD_WIRE_SIZE = 22;
inline constexpr std::size_t PRESENTATION_ENTRY_WIRE_SIZE = 16;

// Connection GetDeviceInfo.
struct dt_device_info
{
    std::string versionText;
    std::string secondText;
    std::string deviceVersion;
    std::string deviceName;
    std::string deviceId;
    std::int32_t buildNumber = 0;
};

// Value GetValue: one word per set, the first for set 1.
struct dt_value_record
{
    std::array<std::uint32_t, 4> words{};
    std::uint16_t count = 0;
    std::uint8_t spare = 0;
};

// Value GetValuePresentation.
struct dt_presentation_entry
{
    std::string unit;
    float factor = 0.0F;
    std::uint16_t formatIndex = 0;
    std::uint16_t spare = 0;
};

// SystemRecorder GetSystemRecorder.
struct dt_system_message
{
    std::uint64_t timeStamp = 0;
    std::int32_t value = 0;
    std::int32_t valueId = 0;
    std::uint16_t recordNumber = 0;
    std::uint16_t subRecordNumber = 0;
    std::int32_t infoId = 0;
    std::string infoText;
    std::string codeText;
    char type = 0;
    char subtype = 0;
};

// FaultRecorder rpc_get_records and rpc_get_record.
struct dt_fault_record
{
    std::uint64_t timeStamp = 0;
    std::uint32_t unused = 0;
    std::uint32_t timeToTrip = 0;
    std::uint16_t faultNumber = 0;
    std::uint8_t pickupCode = 0;
    std::uint8_t tripCode = 0;
    std::uint16_t recordNumber = 0;
};

// FaultRecorder rpc_get_descriptor.
struct dt_fault_descriptor
{
    std::uint16_t unused = 0;
    std::uint16_t analogCount = 0;
    std::uint16_t groupCount = 0;
    std::uint32_t tickRate = 0;
};

} // namespace ZucServices
