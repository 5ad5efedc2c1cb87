#pragma once

// The min/max envelope of an analog reader channel: per block of samples the extremes of its valid
// values, its first and last valid value and whether it holds valid and invalid samples, in levels
// of blocks that grow by a factor of four. It is built in one pass over the samples and lets a
// caller ask, for a sample range cut into columns, the same figures per column at a cost set by the
// number of columns, not by the samples in the range; where a column would hold one sample or
// none, it hands out the samples themselves. It knows nothing of views: a view maps its columns to
// pixels. A valid sample whose value is not finite counts as invalid.
//
// Below the blocks, a byte per eight samples tells where among them the lowest and the highest
// valid value lie and whether they hold valid and invalid samples: a column border inside a block
// then reads two samples per eight, not all eight.
//
// It keeps about 0.82 bytes per sample, less than an eighth of the eight bytes of a sample's double.

#include "recorder_reader/AnalogChannelReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CSampleEnvelope
{
public:
    static constexpr std::uint32_t BASE_BLOCK = 64;
    static constexpr std::uint32_t GROWTH = 4;
    static constexpr std::uint32_t FINE_BLOCK = 8;

    struct dt_column
    {
        std::uint32_t firstSample = 0; // the samples the column covers
        std::uint32_t lastSample = 0;
        double minimum = 0.0; // of the valid values; meaningful only when valid
        double maximum = 0.0;
        double first = 0.0; // the first and last valid value
        double last = 0.0;
        bool valid = false; // holds a valid sample
        bool gap = false;   // holds an invalid sample
    };

    struct dt_sample
    {
        std::uint32_t sample = 0;
        double value = 0.0;
        bool valid = false;
    };

    struct dt_result
    {
        bool perSample = false; // samples holds the samples; otherwise columns the columns
        std::vector<dt_column> columns;
        std::vector<dt_sample> samples;
    };

    explicit CSampleEnvelope(const AnalogChannelReader& channel) : m_Channel(&channel) {}

    // Reads every sample of the channel once.
    void Build();
    // The channel's samples changed (a new sample offset): the next use builds again.
    void Invalidate();
    bool IsBuilt() const { return m_Built; }

    // The samples first to last (inclusive) in columns columns: the columns split the range evenly,
    // their inner borders moved by at most a quarter of a column onto block borders. False, with
    // the result emptied, for an empty or out-of-range request. Builds first when needed.
    bool Query(std::uint32_t first, std::uint32_t last, int columns, dt_result& result);

    // The figures of the samples first to last (inclusive) as one column; false, with the column
    // emptied, for an empty or out-of-range request. Builds first when needed.
    bool Summarize(std::uint32_t first, std::uint32_t last, dt_column& column);

    // The extremes of all valid values; false when there is none. Builds first when needed.
    bool GetRange(double& minimum, double& maximum);

    std::uint32_t GetSampleCount() const { return m_SampleCount; }
    // What the envelope keeps, in bytes.
    std::size_t GetMemoryBytes() const;

private:
    static constexpr std::uint8_t HAS_VALID = 1;
    static constexpr std::uint8_t HAS_INVALID = 2;
    // A fine byte: the offsets of the lowest and the highest valid value, then its flags.
    static constexpr std::uint8_t FINE_OFFSET = 7;
    static constexpr int FINE_HIGH_SHIFT = 3;
    static constexpr std::uint8_t FINE_VALID = 0x40;
    static constexpr std::uint8_t FINE_INVALID = 0x80;

    struct dt_block
    {
        double minimum;
        double maximum;
        double first;
        double last;
    };

    struct dt_level
    {
        std::uint64_t blockSize;
        std::vector<dt_block> blocks;
        std::vector<std::uint8_t> flags;
    };

    struct dt_accumulator
    {
        dt_block block{};
        std::uint8_t flags = 0;
        bool unknownEnds = false; // a fine block gave the extremes but not first and last

        void AddValue(double value);
        void AddExtremes(double minimum, double maximum);
        void AddInvalid() { flags |= HAS_INVALID; }
        void AddBlock(const dt_block& other, std::uint8_t otherFlags);
    };

    void BuildIfNeeded()
    {
        if (!m_Built)
            Build();
    }
    // The value of a valid sample with a finite value.
    bool ReadSample(std::uint32_t sample, double& value) const;
    void AddSample(dt_accumulator& accumulator, std::uint32_t sample) const;
    // The samples from start to end (exclusive), in the coarsest blocks that fit; with fine, the
    // fine blocks that hold no invalid sample give their extremes alone.
    void Accumulate(std::uint64_t start, std::uint64_t end, dt_accumulator& accumulator, bool fine) const;
    // The figures of the samples from start to end (exclusive), start < end.
    void Column(std::uint64_t start, std::uint64_t end, dt_column& column) const;

    const AnalogChannelReader* m_Channel;
    std::uint32_t m_SampleCount = 0;
    std::vector<dt_level> m_Levels;
    std::vector<std::uint8_t> m_Fine; // a byte per FINE_BLOCK samples
    bool m_Built = false;
};
