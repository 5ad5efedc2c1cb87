#pragma once

// A text-valued channel that keeps only its changes. Its sample count is its reader's. The text
// "-1" stands for undefined and is stored as the empty text.

#include "recorder_reader/LogicalChannelReader.h"
#include "recorder_reader/TransitionalChannel.h"

#include <cstdint>
#include <string_view>

class TransitionalStoredLogicalChannel : public TransitionalChannel<LogicalChannelReader, LogicalTransition>
{
public:
    TransitionalStoredLogicalChannel(DisturbanceDataReader* reader, std::string_view name, int colour,
                                     int appObjectId, std::string_view key)
        : TransitionalChannel(reader, name, colour, appObjectId, key)
    {
    }

    // Building: the sample must follow the last one added.
    bool AddSample(std::int64_t sample, std::string_view text) { return AddSamples(sample, 1, text); }
    bool AddSamples(std::int64_t sample, std::int64_t count, std::string_view text);

    // The owning reader's count, asked at each call.
    std::uint32_t GetSampleCount() const override;
};
