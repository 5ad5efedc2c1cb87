#pragma once

// The records a recording's parse context builds from the recorder XML before the channels are
// made: analog traces with their scale records, signal definitions, the state image, events, and
// the per-sample sequences of the two-state and multi-valued signals (kept as runs of one value).

#include <cstdint>
#include <string>
#include <vector>

struct ScaleRecord
{
    double factor;
    std::int32_t offset;
    std::int32_t reference; // application object id of a digital channel; 0 for none
};

struct AnalogTraceRecord
{
    std::string name;
    std::string displayKey;
    std::string key;
    std::string unit;
    std::int32_t appObjectId = 0;
    bool scaleApplied = false;
    bool xOffsetEnabled = false;
    std::int32_t xOffset = 0;
    std::vector<double> values;
    std::vector<std::uint8_t> valid;
    std::vector<ScaleRecord> scales;
};

struct SignalDefinition
{
    std::string name;
    std::int32_t id = 0;
    std::string key;
    std::int32_t dataLength = 0;
    std::int32_t normalState = 0;
    std::int32_t stateValue = 0;
};

struct StateImageEntry
{
    std::string idText;
    std::int32_t id;
    std::int32_t value;
};

struct SignalEvent
{
    std::int32_t id;
    std::int32_t no;
    std::int32_t value;
    std::int32_t previousValue;
    std::string key;
};

struct EventSetRecord
{
    std::int64_t timeSample;
    std::vector<SignalEvent> events;
};

struct FlatEvent
{
    std::int32_t id;
    std::int64_t timeSample;
    std::int32_t no;
    std::int32_t value;
    std::int32_t previousValue;
};

struct SignalChange
{
    std::int64_t timeSample;
    std::int32_t no;
    std::int32_t value;
    std::int32_t previousValue;
};

struct SignalEventGroup
{
    SignalDefinition definition;
    std::vector<SignalChange> changes;
};

// length samples of one value. Two-state values: 1 high, 0 low, -1 undefined.
struct dt_value_run
{
    std::int32_t value;
    std::int64_t length;
};

struct DigitalChannelRecord
{
    std::string name;
    std::vector<dt_value_run> states;
    std::int32_t id = 0;
    std::string key;
};

struct LogicalChannelRecord
{
    std::int32_t id = 0;
    std::string name;
    std::string key;
    std::vector<dt_value_run> values;
};
