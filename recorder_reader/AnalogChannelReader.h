#pragma once

#include "recorder_reader/GenericChannelReader.h"

// A channel of scaled values, one per sample. A sample outside the stored ones reads as invalid
// with the value 0.0.
class AnalogChannelReader : public GenericChannelReader
{
public:
    virtual bool IsValid(std::uint32_t sample) const = 0;
    virtual double GetValue(std::uint32_t sample) const = 0;
    // Never null.
    virtual const char* GetUnit() const = 0;
    // The largest absolute value stored.
    virtual double GetPeakValue() const = 0;
    // Afterwards sample i shows the stored sample i - offset; returns the offset.
    virtual int SetSampleOffset(int offset) = 0;
};
