#pragma once

#include <cstdint>

// What a recording may demand before it is refused: no count read from the file is trusted
// beyond these.
struct dt_recorder_limits
{
    // Samples of one channel, the samples added for a negative trigger offset included.
    std::int64_t maxSamples = DEFAULT_MAX_SAMPLES;
    // Bytes of a container entry, of all entries together, and of a plain recorder file.
    std::uint64_t maxFileBytes = 256ull * 1024 * 1024;

    static constexpr std::int64_t DEFAULT_MAX_SAMPLES = 1 << 24;
    // The analog samples of all channels together may be this many times maxSamples.
    static constexpr std::int64_t ANALOG_CHANNELS_AT_MOST_SAMPLES = 8;

    std::int64_t MaxAnalogSamples() const { return maxSamples * ANALOG_CHANNELS_AT_MOST_SAMPLES; }
};
