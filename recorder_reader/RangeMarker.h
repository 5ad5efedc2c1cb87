#pragma once

// The validity ranges of a channel's samples: the first starts at sample 0, each further one at
// the first sample whose validity differs from the range before. Built on first use and kept.

#include "recorder_reader/ReaderRecords.h"

class RangeMarker
{
public:
    // The address of one element of the marker's sequence of range pointers.
    using RangePosition = const ValidityRange* const*;

    // More than one range, or the only range invalid.
    virtual bool HasInvalidRanges() = 0;
    virtual RangePosition& RangesBegin(RangePosition& position) = 0;
    virtual RangePosition& RangesEnd(RangePosition& position) = 0;
    virtual ~RangeMarker() = default;
};
