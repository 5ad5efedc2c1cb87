#pragma once

// The rows the recorder services read from the device, as the recorder lists and dialogs use
// them. Numbers the device sends as strings (record numbers, sizes, counts) stay strings; the
// display texts of times are made by the client when the row is read. Texts are UTF-8.

#include <string>

namespace RpcServicesFromDevice
{

// One disturbance record of GetDisturbanceInfo.
struct DisturbanceRecordInfo
{
    std::string RecordNumber;
    std::string FaultNumber;
    std::string NetNumber;   // grid-fault number
    std::string Filename;    // the name under which the record is opened for download
    std::string Size;        // as sent
    bool Compressed = false; // the record data is a zlib stream
    std::string Time;        // raw device time
    std::string TimeText;

    bool operator==(const DisturbanceRecordInfo&) const = default;
};

// One event of GetEventInfo.
struct EventRecordInfo
{
    std::string RecordNumber;
    std::string FaultNumber;
    std::string NetNumber;
    std::string Module; // device value key of the module
    std::string ModuleText;
    std::string State; // as sent
    std::string StateText;
    std::string Info;
    std::string Time;
    std::string TimeText;
    int StateValue = 0; // 0 for services 1.0 and older

    bool operator==(const EventRecordInfo&) const = default;
};

// One fault of GetFaultInfo. From services 1.40 on a fault names its pickup and trip; before,
// its module and state.
struct FaultRecordInfo
{
    std::string RecordNumber;
    std::string FaultNumber;
    std::string NetNumber;
    std::string Module;
    std::string State;
    std::string Pickup; // display text of the pickup value key
    std::string Trip;   // display text of the trip value key
    std::string Time;   // raw device time or runtime text
    std::string TimeText;
    int StartupNumber = 0; // behind the "RS:" prefix of Time

    bool operator==(const FaultRecordInfo&) const = default;
};

// One value of a fault's details.
struct FaultDetailEntry
{
    std::string ValueKey;
    bool WithModuleName = false; // the value is shown with the name of its module
    std::string Value;
    std::string Unit;
    bool ValueIsKey = false; // Value is itself a device value key, shown by its name

    bool operator==(const FaultDetailEntry&) const = default;
};

// One motor start record of GetStartRecorderInfo.
struct StartRecordInfo
{
    std::string RecordNumber;
    std::string Time;
    std::string TimeText;

    bool operator==(const StartRecordInfo&) const = default;
};

// One month of the statistic recorder.
struct StatisticRecordInfo
{
    std::string RecordNumber;
    std::string Time; // begins with year and month, YYYYMM
    std::string TimeText;
    std::string Counter; // shown as the number of starts

    bool operator==(const StatisticRecordInfo&) const = default;
};

// One trend record of GetTrendRecorderInfo.
struct TrendRecordInfo
{
    std::string RecordNumber;
    std::string EntryCount;
    std::string Time; // raw start time
    std::string TimeText;

    bool operator==(const TrendRecordInfo&) const = default;
};

// One system or security message of GetSystemRecorder. TypeClass, SubtypeClass and StartupNumber
// are read from services 1.70 on and stay 0 before.
struct SystemRecorderMessage
{
    std::string RecordNumber;
    std::string Time;
    std::string TimeText;
    std::string Info;
    std::string Value;
    std::string ValueKey;
    int TypeClass = 0;    // "E" 0, "W" 2, any other 1
    int SubtypeClass = 0; // "I" 0, "O" 1, any other 2
    std::string Code;
    int StartupNumber = 0;

    bool operator==(const SystemRecorderMessage&) const = default;
};

// One value of a start or statistic record's summary.
struct RecorderSummaryEntry
{
    std::string ValueKey;
    std::string Value;
    std::string Unit;
    // The value is the key of another value ("$ID<key>"), whose name is what the value means.
    bool ValueIsKey = false;

    bool operator==(const RecorderSummaryEntry&) const = default;
};

} // namespace RpcServicesFromDevice
