#pragma once

#include "recorder_reader/StaticSampleRateAnalogChannel.h"

// An analog channel of a COMTRADE recording: no key and no application object id, and the time
// skew its configuration line gives.
class AnalogChannelWithSkew : public StaticSampleRateAnalogChannel
{
public:
    AnalogChannelWithSkew(DisturbanceDataReader* reader, std::string_view name, int colour,
                          std::string_view unit, std::uint32_t sampleCount, double skew)
        : StaticSampleRateAnalogChannel(reader, name, colour, unit, "", 0, sampleCount), m_Skew(skew)
    {
    }

    double GetSkew() const override { return m_Skew; }

private:
    double m_Skew; // milliseconds
};
