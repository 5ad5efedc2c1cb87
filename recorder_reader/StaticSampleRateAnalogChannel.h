#pragma once

// An analog channel of a fixed sampling rate: one value and validity per sample, held in one block
// sized at construction, and its own range marker over the stored samples.

#include "recorder_reader/AnalogChannelReader.h"
#include "recorder_reader/ChannelMetadataContainer.h"
#include "recorder_reader/RangeMarker.h"
#include "recorder_reader/ValidityRangeList.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class StaticSampleRateAnalogChannel : public AnalogChannelReader, public RangeMarker
{
public:
    StaticSampleRateAnalogChannel(DisturbanceDataReader* reader, std::string_view name, int colour,
                                  std::string_view unit, std::string_view key, int appObjectId,
                                  std::uint32_t sampleCount);

    // Building. False, with nothing changed, for an index not below the sample count. The peak
    // follows valid and invalid samples alike.
    bool SetSample(std::uint32_t index, double value, bool valid);
    // All samples at once: both sequences must hold the sample count.
    bool SetSamples(std::vector<double> values, std::vector<std::uint8_t> valid);
    // Building in place: a loader writes the samples where they are kept (all invalid 0.0 at first),
    // then has the peak taken over them.
    std::span<double> ValuesToBuild() { return m_Values; }
    std::span<std::uint8_t> ValidityToBuild() { return m_Valid; }
    void TakePeak();

    // GenericChannelReader
    DisturbanceDataReader* GetReader() const override { return m_Reader; }
    ChannelMetadataReader* GetMetadata() override { return &m_Metadata; }
    RangeMarker* GetRangeMarker() override { return this; }
    std::uint32_t GetSampleCount() const override { return static_cast<std::uint32_t>(m_Values.size()); }
    double GetSkew() const override { return 0.0; }
    int GetAppObjectId() const override { return m_AppObjectId; }
    const char* GetKey() const override { return m_Key.c_str(); }

    // AnalogChannelReader
    bool IsValid(std::uint32_t sample) const override;
    double GetValue(std::uint32_t sample) const override;
    const char* GetUnit() const override { return m_Unit.c_str(); }
    double GetPeakValue() const override { return m_Peak; }
    int SetSampleOffset(int offset) override { return m_SampleOffset = offset; }

    // RangeMarker, over the stored samples (the sample offset does not move the ranges)
    bool HasInvalidRanges() override { return Ranges().HasInvalidRanges(); }
    RangePosition& RangesBegin(RangePosition& position) override { return position = Ranges().Begin(); }
    RangePosition& RangesEnd(RangePosition& position) override { return position = Ranges().End(); }

private:
    // The stored index a requested sample shows, or -1 outside the stored samples.
    std::int64_t StoredIndex(std::uint32_t sample) const;
    const ValidityRangeList& Ranges();

    ChannelMetadataContainer m_Metadata;
    DisturbanceDataReader* m_Reader;
    double m_Peak = 0.0;
    int m_SampleOffset = 0;
    std::string m_Unit;
    int m_AppObjectId;
    std::string m_Key;
    ValidityRangeList m_Ranges;
    std::vector<double> m_Values;
    std::vector<std::uint8_t> m_Valid;
};
