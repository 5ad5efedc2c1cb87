#pragma once

// A channel stored as its changes: records in ascending order of their start sample, the first at
// sample 0, neighbours never equal. A position is the address of one element of the channel's
// sequence of record pointers; DigitalChannelReader and LogicalChannelReader say what a record is.

#include "recorder_reader/GenericChannelReader.h"

class TransitionalChannelReader : public GenericChannelReader
{
public:
    using TransitionPosition = const void* const*;

    virtual int GetTransitionCount() const = 0;
    // Unchecked: 0 <= index < GetTransitionCount().
    virtual int GetTransitionSample(int index) const = 0;
    // The record in force at the sample is undefined.
    virtual bool IsUndefinedAt(std::uint32_t sample) const = 0;
    virtual TransitionPosition& Begin(TransitionPosition& position) const = 0;
    virtual TransitionPosition& End(TransitionPosition& position) const = 0;
    // The last record whose start sample is not after the sample.
    virtual TransitionPosition& FindAt(TransitionPosition& position, std::uint32_t sample) const = 0;
};
