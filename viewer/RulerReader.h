#pragma once

// The reader channel of the time ruler, so that the ruler is drawn as the other channels are: the
// recording's sample count and times, no skew, one valid range over every sample.

#include "recorder_reader/GenericChannelReader.h"
#include "recorder_reader/RangeMarker.h"
#include "recorder_reader/ValidityRangeList.h"

class RulerMetadataContainer;

class RulerReader : public GenericChannelReader, public RangeMarker
{
public:
    RulerReader(RulerMetadataContainer* metadata, DisturbanceDataReader* reader);
    RulerReader(const RulerReader&) = delete;
    RulerReader& operator=(const RulerReader&) = delete;

    DisturbanceDataReader* GetReader() const override { return m_Reader; }
    ChannelMetadataReader* GetMetadata() override;
    RangeMarker* GetRangeMarker() override { return this; }
    std::uint32_t GetSampleCount() const override;
    double GetSkew() const override { return 0.0; }
    int GetAppObjectId() const override { return 0; }
    const char* GetKey() const override { return ""; }

    bool HasInvalidRanges() override { return false; }
    RangePosition& RangesBegin(RangePosition& position) override { return position = m_Ranges.Begin(); }
    RangePosition& RangesEnd(RangePosition& position) override { return position = m_Ranges.End(); }

private:
    RulerMetadataContainer* m_Metadata;
    DisturbanceDataReader* m_Reader;
    ValidityRangeList m_Ranges;
};
