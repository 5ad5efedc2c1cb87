// The min/max envelope against the samples themselves.
#include "TestRecording.h"

#include "viewer/CAnalogChannel.h"
#include "viewer/CDatenVerwaltung.h"
#include "viewer/CSampleEnvelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace
{

// A channel that counts how often its samples are read.
class CCountingChannel : public AnalogChannelReader
{
public:
    std::vector<double> values;
    std::vector<std::uint8_t> valid;
    // Counts GetValue calls only; IsValid lookups are not counted. It is mutable so that the const
    // GetValue can count and a test can reset it on a const channel.
    mutable std::uint64_t reads = 0;

    DisturbanceDataReader* GetReader() const override { return nullptr; }
    ChannelMetadataReader* GetMetadata() override { return nullptr; }
    RangeMarker* GetRangeMarker() override { return nullptr; }
    std::uint32_t GetSampleCount() const override { return static_cast<std::uint32_t>(values.size()); }
    double GetSkew() const override { return 0.0; }
    int GetAppObjectId() const override { return 0; }
    const char* GetKey() const override { return ""; }
    // A sample past the end of valid is invalid, so valid may be shorter than values without an
    // access out of range.
    bool IsValid(std::uint32_t sample) const override { return sample < valid.size() && valid[sample] != 0; }
    double GetValue(std::uint32_t sample) const override
    {
        ++reads;
        return sample < values.size() ? values[sample] : 0.0;
    }
    const char* GetUnit() const override { return ""; }
    double GetPeakValue() const override { return 0.0; }
    int SetSampleOffset(int offset) override { return offset; }
};

// The fixed seed makes a failure repeatable. The gap state flips with a chance of invalidShare /
// 50 per sample: for 0.05 that is 0.001, so a run lasts 1000 samples on average. With 0.0 no gap
// ever starts, but the NaN samples are still mixed in.
CCountingChannel RandomChannel(std::uint32_t count, unsigned seed, double invalidShare)
{
    CCountingChannel channel;
    std::mt19937 random(seed);
    std::normal_distribution<double> value(0.0, 100.0);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    channel.values.resize(count);
    channel.valid.resize(count);
    bool inGap = false;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // Gaps come in runs.
        if (share(random) < invalidShare / 50.0)
            inGap = !inGap;
        channel.values[i] = value(random);
        channel.valid[i] = inGap ? 0 : 1;
        // The NaN replaces the value and leaves the valid flag alone, so about one sample in 2000
        // can be flagged valid without being a finite number.
        if (share(random) < 0.0005)
            channel.values[i] = std::numeric_limits<double>::quiet_NaN();
    }
    return channel;
}

// Recomputes one column by walking its samples. The values 3, NaN, -1, 2 give minimum -1, maximum
// 3, first 3, last 2, with valid and gap both true. It reads the vectors directly and so leaves
// the read counter alone. A failed ASSERT returns from this helper only, and the calling loop goes
// on.
void ExpectColumnMatchesSamples(const CCountingChannel& channel, const CSampleEnvelope::dt_column& column)
{
    bool valid = false, gap = false;
    double minimum = 0.0, maximum = 0.0, first = 0.0, last = 0.0;
    for (std::uint32_t s = column.firstSample; s <= column.lastSample; ++s)
    {
        const double value = channel.values[s];
        if (channel.valid[s] == 0 || !std::isfinite(value))
        {
            gap = true;
            continue;
        }
        // The first usable sample seeds all three values; starting from 0.0 would give a wrong
        // minimum for a column of positive samples.
        if (!valid)
            minimum = maximum = first = value;
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
        last = value;
        valid = true;
    }
    ASSERT_EQ(column.valid, valid) << column.firstSample;
    ASSERT_EQ(column.gap, gap) << column.firstSample;
    if (valid)
    {
        // Exact comparison is right here, because each expected number is a copy of a stored
        // sample and not the result of arithmetic.
        ASSERT_EQ(column.minimum, minimum);
        ASSERT_EQ(column.maximum, maximum);
        ASSERT_EQ(column.first, first);
        ASSERT_EQ(column.last, last);
    }
}

TEST(EnvelopeTest, ColumnsMatchTheSamplesTheyCover)
{
    const CCountingChannel channel = RandomChannel(300000, 7, 0.05);
    CSampleEnvelope envelope(channel);
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round)
    {
        std::uniform_int_distribution<std::uint32_t> position(0, channel.GetSampleCount() - 1);
        std::uint32_t first = position(random), last = position(random);
        if (first > last)
            std::swap(first, last);
        const int columns = std::uniform_int_distribution<int>(1, 2000)(random);
        CSampleEnvelope::dt_result result;
        ASSERT_TRUE(envelope.Query(first, last, columns, result));
        // Both ends are inclusive, hence the + 1. Widening first keeps the sum from wrapping at
        // the 32-bit limit.
        const std::uint64_t count = std::uint64_t{last} - first + 1;
        // With at least one column per sample the envelope returns the samples themselves, for
        // example 500 samples in 2000 columns.
        if (count <= static_cast<std::uint64_t>(columns))
        {
            ASSERT_TRUE(result.perSample);
            ASSERT_EQ(result.samples.size(), count);
            for (const auto& sample : result.samples)
            {
                ASSERT_EQ(sample.valid,
                          channel.valid[sample.sample] != 0 && std::isfinite(channel.values[sample.sample]));
                if (sample.valid)
                {
                    ASSERT_EQ(sample.value, channel.values[sample.sample]);
                }
            }
            continue;
        }
        ASSERT_FALSE(result.perSample);
        ASSERT_EQ(result.columns.size(), static_cast<std::size_t>(columns));
        // The first sample the next column must start at; it proves that the columns follow each
        // other without a hole or an overlap.
        std::uint32_t next = first;
        const double perColumn = static_cast<double>(count) / columns;
        for (std::size_t c = 0; c < result.columns.size(); ++c)
        {
            const auto& column = result.columns[c];
            ASSERT_EQ(column.firstSample, next);
            ASSERT_LE(column.firstSample, column.lastSample);
            // Every border lies within a quarter of a column of the even split.
            const double ideal = first + perColumn * static_cast<double>(c + 1);
            if (c + 1 < result.columns.size())
            {
                // lastSample + 1 is the border after the column. With 1000 samples from 0 in 100
                // columns the first border is ideally 10 and may be off by 10 / 4 + 1 = 3.5
                // samples. The last column is left out, since its end must match exactly.
                ASSERT_LE(std::fabs(column.lastSample + 1.0 - ideal), perColumn / 4.0 + 1.0);
            }
            ExpectColumnMatchesSamples(channel, column);
            next = column.lastSample + 1;
        }
        ASSERT_EQ(next, last + 1);
    }
}

TEST(EnvelopeTest, KeepsLessThanAnEighthOfTheSamples)
{
    for (const std::uint32_t count : {1U, 63U, 64U, 65U, 1000U, 100000U, 1000000U})
    {
        const CCountingChannel channel = RandomChannel(count, 3, 0.0);
        CSampleEnvelope envelope(channel);
        envelope.Build();
        // The bound is an eighth of the bytes of the samples, so 1000 samples allow 1000 bytes.
        // The smaller counts only check that Build copes with them.
        if (count >= 1000)
        {
            EXPECT_LE(envelope.GetMemoryBytes(), count * sizeof(double) / 8) << count;
        }
    }
}

TEST(EnvelopeTest, BuildsInOnePassAndQueriesAtTheCostOfTheColumns)
{
    const CCountingChannel channel = RandomChannel(1000000, 5, 0.02);
    CSampleEnvelope envelope(channel);
    envelope.Build();
    EXPECT_LE(channel.reads, 1000000U);
    // Build has been counted by now; the reset makes the next limit apply to the query alone.
    channel.reads = 0;
    CSampleEnvelope::dt_result result;
    ASSERT_TRUE(envelope.Query(17, 999990, 1600, result));
    // Each column spans about 625 samples here. The limit does not grow with the 1600 columns: it
    // leaves room for one block at either end of the request.
    EXPECT_LE(channel.reads, 2U * CSampleEnvelope::BASE_BLOCK);
    channel.reads = 0;
    ASSERT_TRUE(envelope.Query(1000, 201000, 1600, result));
    // With about 125 samples per column the limit is two blocks for each column.
    EXPECT_LE(channel.reads, 1600U * 2U * CSampleEnvelope::BASE_BLOCK);
    // Columns of about 62 samples, every border inside a block: the fine blocks read two samples
    // of eight, the full walk would read nearly all 100,000.
    channel.reads = 0;
    ASSERT_TRUE(envelope.Query(1000, 101000, 1600, result));
    // 40000 reads over 1600 columns are 25 per column.
    EXPECT_LE(channel.reads, 40000U);
}

TEST(EnvelopeTest, RangeSkipsInvalidSamplesAndStartsAtTheFirstValid)
{
    CCountingChannel channel;
    // The usable samples -7, -3 and -5 are all negative, so a maximum that started at 0.0 or took
    // in the invalid 1e9 would show up.
    channel.values = {0.0, -7.0, -3.0, 1e9, -5.0};
    channel.valid = {0, 1, 1, 0, 1};
    CSampleEnvelope envelope(channel);
    double minimum = 1.0, maximum = 1.0;
    ASSERT_TRUE(envelope.GetRange(minimum, maximum));
    EXPECT_EQ(minimum, -7.0);
    EXPECT_EQ(maximum, -3.0);

    CCountingChannel none;
    none.values = {1.0, 2.0};
    none.valid = {0, 0};
    CSampleEnvelope empty(none);
    EXPECT_FALSE(empty.GetRange(minimum, maximum));
    // The variables still held -7 and -3 from the first channel, so the zeros show that a failed
    // GetRange overwrites its outputs.
    EXPECT_EQ(minimum, 0.0);
    EXPECT_EQ(maximum, 0.0);
}

TEST(EnvelopeTest, RefusesEmptyAndOutOfRangeRequests)
{
    const CCountingChannel channel = RandomChannel(100, 1, 0.0);
    CSampleEnvelope envelope(channel);
    CSampleEnvelope::dt_result result;
    EXPECT_FALSE(envelope.Query(10, 5, 10, result));
    // The last sample is inclusive, so 100 is one past the end of 100 samples.
    EXPECT_FALSE(envelope.Query(0, 100, 10, result));
    EXPECT_FALSE(envelope.Query(0, 99, 0, result));
    EXPECT_TRUE(result.columns.empty());
    EXPECT_TRUE(result.samples.empty());
}

TEST(EnvelopeTest, ASampleOffsetRenewsTheChannelsEnvelope)
{
    dt_test_recording recording;
    recording.sampleCount = 1000;
    dt_test_analog analog;
    analog.name = "I";
    for (int i = 0; i < 1000; ++i)
        analog.values.push_back(i == 999 ? 5000.0 : 1.0);
    recording.analog.push_back(analog);
    // Declared before the manager, so the reader is destroyed after the manager that holds a
    // pointer to it.
    CTestReader reader(recording);
    CDatenVerwaltung manager;
    ASSERT_EQ(manager.AttachReader(&reader), 0);
    CAnalogChannel& channel = *manager.GetAnalogChannels()[0];
    double minimum = 0.0, maximum = 0.0;
    ASSERT_TRUE(channel.GetEnvelope().GetRange(minimum, maximum));
    EXPECT_EQ(maximum, 5000.0);
    // Shifted by one sample, the last stored sample falls outside the channel.
    channel.SetSampleOffset(1);
    // The envelope is fetched again after the shift, and the maximum of 5000 must be gone from it.
    ASSERT_TRUE(channel.GetEnvelope().GetRange(minimum, maximum));
    EXPECT_EQ(maximum, 1.0);
    CSampleEnvelope::dt_result result;
    ASSERT_TRUE(channel.GetEnvelope().Query(0, 9, 100, result));
    ASSERT_TRUE(result.perSample);
    // With an offset of 1, sample 0 has no stored sample behind it and sample 1 shows stored
    // sample 0.
    EXPECT_FALSE(result.samples[0].valid);
    EXPECT_TRUE(result.samples[1].valid);
}

} // namespace
