#pragma once

// The records that hosts read in place through the positions of a channel or range marker. Their
// field order is part of the reader interface.

#include <cstdint>
#include <string>

struct DigitalTransition
{
    enum : std::int32_t
    {
        UNDEFINED = 0,
        LOW = 1,
        HIGH = 2,
    };
    std::int32_t state;
    std::int32_t startSample; // the first sample at which the state holds
};

struct LogicalTransition
{
    std::string text; // empty: undefined
    std::int32_t startSample;
};

struct ValidityRange
{
    bool valid;
    std::int32_t startSample;
};
