#pragma once

#include "recorder_reader/RangeMarker.h"
#include "recorder_reader/ValidityRangeList.h"

class TransitionalChannelReader;

// The range marker of a transitional channel: a sample is valid where the record in force is not
// undefined. The channel owns it.
class SeparatedRangeStorage : public RangeMarker
{
public:
    explicit SeparatedRangeStorage(const TransitionalChannelReader& channel) : m_Channel(channel) {}
    SeparatedRangeStorage(const SeparatedRangeStorage&) = delete;
    SeparatedRangeStorage& operator=(const SeparatedRangeStorage&) = delete;

    bool HasInvalidRanges() override { return Ranges().HasInvalidRanges(); }
    RangePosition& RangesBegin(RangePosition& position) override { return position = Ranges().Begin(); }
    RangePosition& RangesEnd(RangePosition& position) override { return position = Ranges().End(); }

private:
    const ValidityRangeList& Ranges();

    const TransitionalChannelReader& m_Channel;
    ValidityRangeList m_Ranges;
};
