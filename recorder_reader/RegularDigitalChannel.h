#pragma once

// A two-state channel that keeps only its changes, so a constant channel of any length holds one
// record. Samples are added in order from sample 0.

#include "recorder_reader/DigitalChannelReader.h"
#include "recorder_reader/TransitionalChannel.h"

#include <cstdint>
#include <string_view>

class RegularDigitalChannel : public TransitionalChannel<DigitalChannelReader, DigitalTransition>
{
public:
    RegularDigitalChannel(DisturbanceDataReader* reader, std::string_view name, int colour, int appObjectId,
                          std::string_view key, std::uint32_t sampleCount)
        : TransitionalChannel(reader, name, colour, appObjectId, key), m_SampleCount(sampleCount)
    {
    }

    // Building: the sample must follow the last one added. State undefined, else high or low.
    bool AddSample(std::int64_t sample, bool high, bool undefined)
    {
        return AddSamples(sample, 1, high, undefined);
    }
    // count samples from sample on, all of one state.
    bool AddSamples(std::int64_t sample, std::int64_t count, bool high, bool undefined);

    // The count given at construction.
    std::uint32_t GetSampleCount() const override { return m_SampleCount; }

private:
    std::uint32_t m_SampleCount;
};
