/*
 * Feeds samples straight into the digital, logical and analog channel classes and compares what
 * comes out with short literal lists. The channels are built over CCountingReader, so no recording
 * has to be loaded. Digital and logical channels reduce a stream of samples to records of changes,
 * which the Records helpers collect by walking positions; Ranges does the same for stretches of
 * valid and invalid samples. Analog channels hold a value and a validity per sample, addressed
 * through a movable offset. Samples go in before records or ranges are read, and digital and
 * logical channels refuse a gap.
 */
#include "recorder_reader/RegularDigitalChannel.h"
#include "recorder_reader/StaticSampleRateAnalogChannel.h"
#include "recorder_reader/TransitionalStoredLogicalChannel.h"

#include "recorder_reader/DisturbanceDataReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

// A reader that answers only its sample count, which a test may change.
class CCountingReader : public DisturbanceDataReader
{
public:
    // Matters to the logical channel, which passes this on as its own sample count; the digital
    // and analog tests leave it at 0 and still expect their own counts.
    std::uint32_t m_Count = 0;

    int GetAnalogChannelCount() const override { return 0; }
    AnalogChannelReader* GetAnalogChannel(int) const override { return nullptr; }
    int GetDigitalChannelCount() const override { return 0; }
    DigitalChannelReader* GetDigitalChannel(int) const override { return nullptr; }
    int GetLogicalChannelCount() const override { return 0; }
    LogicalChannelReader* GetLogicalChannel(int) const override { return nullptr; }
    std::uint32_t GetSampleCount() const override { return m_Count; }
    std::uint32_t GetTriggerSample() const override { return 0; }
    double GetSampleTime(std::uint32_t) const override { return 0.0; }
    double GetSamplePeriod() const override { return 1.0; }
    bool GetStartTime(std::tm&, double&) const override { return false; }
    bool GetTriggerTime(std::tm&, double&) const override { return false; }
    const char* GetLanguage() const override { return "ENG"; }
    FileMetadataReader* GetMetadataReader() override { return nullptr; }
    bool GetTimeZone(int&, int&) const override { return false; }
};

// Digital and logical channels share one position type, so the position itself does not tell the
// kind of record. TransitionAt of the matching reader class must be used, hence one overload for
// each kind.
std::vector<std::pair<std::int32_t, std::int32_t>> Records(const DigitalChannelReader& channel)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> records;
    TransitionalChannelReader::TransitionPosition position = nullptr, end = nullptr;
    for (channel.Begin(position), channel.End(end); position != end; ++position)
    {
        const DigitalTransition& record = DigitalChannelReader::TransitionAt(position);
        records.emplace_back(record.state, record.startSample);
    }
    return records;
}

std::vector<std::pair<std::string, std::int32_t>> Records(const LogicalChannelReader& channel)
{
    std::vector<std::pair<std::string, std::int32_t>> records;
    TransitionalChannelReader::TransitionPosition position = nullptr, end = nullptr;
    for (channel.Begin(position), channel.End(end); position != end; ++position)
    {
        const LogicalTransition& record = LogicalChannelReader::TransitionAt(position);
        // Building a std::string here makes the later comparison go by characters, not by pointer.
        records.emplace_back(record.text, record.startSample);
    }
    return records;
}

// Takes the marker by non-const reference. A range position points at a pointer to a range, as in
// ValidityRangeList, which is why each step needs (*position)->.
std::vector<std::pair<bool, std::int32_t>> Ranges(RangeMarker& marker)
{
    std::vector<std::pair<bool, std::int32_t>> ranges;
    RangeMarker::RangePosition position = nullptr, end = nullptr;
    for (marker.RangesBegin(position), marker.RangesEnd(end); position != end; ++position)
        ranges.emplace_back((*position)->valid, (*position)->startSample);
    return ranges;
}

using DigitalRecords = std::vector<std::pair<std::int32_t, std::int32_t>>;
using LogicalRecords = std::vector<std::pair<std::string, std::int32_t>>;
using RangeList = std::vector<std::pair<bool, std::int32_t>>;

// Three samples low, low, high leave two records, starting at 0 and 2; the repeated low at sample
// 1 adds none. The sample count is 3 although the reader reports 0, so it is not taken from the
// reader.
TEST(DigitalChannelTest, KeepsOnlyTheChanges)
{
    CCountingReader reader;
    RegularDigitalChannel channel(&reader, "Trip", 0x800000, 4711, "MDM/Trip", 3);
    EXPECT_TRUE(channel.AddSample(0, false, false));
    EXPECT_TRUE(channel.AddSample(1, false, false));
    EXPECT_TRUE(channel.AddSample(2, true, false));
    EXPECT_EQ(Records(channel), (DigitalRecords{{DigitalTransition::LOW, 0}, {DigitalTransition::HIGH, 2}}));
    EXPECT_EQ(channel.GetTransitionCount(), 2);
    EXPECT_EQ(channel.GetTransitionSample(1), 2);
    EXPECT_EQ(channel.GetSampleCount(), 3u);
    EXPECT_EQ(channel.GetAppObjectId(), 4711);
    EXPECT_STREQ(channel.GetKey(), "MDM/Trip");
    EXPECT_STREQ(channel.GetMetadata()->GetName(), "Trip");
    EXPECT_EQ(channel.GetMetadata()->GetColour(), 0x800000);
    EXPECT_EQ(channel.GetReader(), &reader);
    EXPECT_EQ(channel.GetSkew(), 0.0);
}

// The next sample must be exactly one past the last. After samples 0 to 3 both 5 (a gap) and 3 (a
// repeat) are refused, and a refused call leaves records and end as they were, so 4 is still
// accepted.
TEST(DigitalChannelTest, SamplesMustFollowOneAnother)
{
    CCountingReader reader;
    RegularDigitalChannel undefinedFirst(&reader, "a", 0, 0, "", 10);
    EXPECT_TRUE(undefinedFirst.AddSample(0, false, true));
    EXPECT_EQ(Records(undefinedFirst), (DigitalRecords{{DigitalTransition::UNDEFINED, 0}}));
    EXPECT_TRUE(undefinedFirst.IsUndefinedAt(0));

    RegularDigitalChannel channel(&reader, "b", 0, 0, "", 10);
    EXPECT_FALSE(channel.AddSample(1, true, false)) << "the first sample is 0";
    for (int s = 0; s <= 3; ++s)
        ASSERT_TRUE(channel.AddSample(s, s >= 2, false));
    EXPECT_FALSE(channel.AddSample(5, false, false));
    EXPECT_FALSE(channel.AddSample(3, false, false));
    EXPECT_EQ(Records(channel), (DigitalRecords{{DigitalTransition::LOW, 0}, {DigitalTransition::HIGH, 2}}));
    EXPECT_TRUE(channel.AddSample(4, false, false)) << "the channel still ends at sample 3";
}

// AddSamples must give the same records as one AddSample per sample. The pieces start at 0, 3, 7,
// 8 and 13; the one at 7 is low like its predecessor and merges into it, so five pieces give four
// records. The literal states are 0 for undefined, 1 for low and 2 for high.
TEST(DigitalChannelTest, RunsEqualSingleSamples)
{
    CCountingReader reader;
    RegularDigitalChannel runs(&reader, "a", 0, 0, "", 100);
    RegularDigitalChannel single(&reader, "b", 0, 0, "", 100);
    const struct
    {
        int length;
        bool high;
        bool undefined;
    } pieces[] = {{3, false, true}, {4, false, false}, {1, false, false}, {5, true, false}, {2, false, true}};
    int sample = 0;
    for (const auto& piece : pieces)
    {
        ASSERT_TRUE(runs.AddSamples(sample, piece.length, piece.high, piece.undefined));
        for (int i = 0; i < piece.length; ++i)
            ASSERT_TRUE(single.AddSample(sample + i, piece.high, piece.undefined));
        sample += piece.length;
    }
    EXPECT_EQ(Records(runs), Records(single));
    EXPECT_EQ(Records(runs), (DigitalRecords{{0, 0}, {1, 3}, {2, 8}, {0, 13}}));
}

// FindAt picks the last record that starts at or before the sample: 9 gives the record of 5, 10
// the one of 10. A sample beyond the end, such as 1000, gives the last record and not an error.
TEST(DigitalChannelTest, FindAtAnswersTheRecordInForce)
{
    CCountingReader reader;
    RegularDigitalChannel channel(&reader, "a", 0, 0, "", 20);
    channel.AddSamples(0, 5, false, false);
    channel.AddSamples(5, 5, true, false);
    channel.AddSamples(10, 10, false, true);
    const struct
    {
        std::uint32_t sample;
        std::int32_t start;
    } cases[] = {{0, 0}, {4, 0}, {5, 5}, {9, 5}, {10, 10}, {19, 10}, {1000, 10}};
    for (const auto& c : cases)
    {
        TransitionalChannelReader::TransitionPosition position = nullptr;
        channel.FindAt(position, c.sample);
        EXPECT_EQ(DigitalChannelReader::TransitionAt(position).startSample, c.start) << c.sample;
    }
    EXPECT_FALSE(channel.IsUndefinedAt(7));
    EXPECT_TRUE(channel.IsUndefinedAt(12));
    // The change from low to high at sample 5 starts no new range, because both states are valid;
    // only the undefined run from 10 does.
    EXPECT_EQ(Ranges(*channel.GetRangeMarker()), (RangeList{{true, 0}, {false, 10}}));
    EXPECT_TRUE(channel.GetRangeMarker()->HasInvalidRanges());

    RegularDigitalChannel constant(&reader, "c", 0, 0, "", 1000000);
    constant.AddSamples(0, 1000000, true, false);
    EXPECT_EQ(constant.GetTransitionCount(), 1);
    EXPECT_FALSE(constant.GetRangeMarker()->HasInvalidRanges());
}

// The text "-1" is stored as an empty text and marks the sample undefined, even when it is the
// very first one.
TEST(LogicalChannelTest, MinusOneIsUndefined)
{
    CCountingReader reader;
    TransitionalStoredLogicalChannel first(&reader, "Shots", 0x800000, 7, "MDM/Shots");
    EXPECT_TRUE(first.AddSample(0, "-1"));
    EXPECT_EQ(Records(first), (LogicalRecords{{"", 0}}));
    EXPECT_TRUE(first.IsUndefinedAt(0));
}

// Five samples give records at 0, 2 and 4, and the ranges change at the same places because "-1"
// stands between valid texts. Sample 6 is refused since 5 would be next.
TEST(LogicalChannelTest, RecordsAndReaderCount)
{
    CCountingReader reader;
    reader.m_Count = 5;
    TransitionalStoredLogicalChannel channel(&reader, "Shots", 0x800000, 7, "MDM/Shots");
    const char* texts[] = {"7", "7", "-1", "-1", "3"};
    for (int s = 0; s < 5; ++s)
        ASSERT_TRUE(channel.AddSample(s, texts[s]));
    EXPECT_EQ(Records(channel), (LogicalRecords{{"7", 0}, {"", 2}, {"3", 4}}));
    EXPECT_EQ(Ranges(*channel.GetRangeMarker()), (RangeList{{true, 0}, {false, 2}, {true, 4}}));
    EXPECT_FALSE(channel.AddSample(6, "1"));
    EXPECT_EQ(channel.GetSampleCount(), 5u);
    reader.m_Count = 12;
    EXPECT_EQ(channel.GetSampleCount(), 12u) << "the count is the reader's, asked at each call";
}

// With offset 3, sample s reads stored value s - 3, so the ten values answer for samples 3 to 12.
// Anything outside is invalid and reads as 0.0, and 0xFFFFFFFF checks that the subtraction does
// not wrap into the stored range.
TEST(AnalogChannelTest, SampleOffsetShiftsTheAddressing)
{
    CCountingReader reader;
    StaticSampleRateAnalogChannel channel(&reader, "IL1", 0xFF, "A", "MDM/IL1", 11, 10);
    for (std::uint32_t i = 0; i < 10; ++i)
        ASSERT_TRUE(channel.SetSample(i, 100.0 + i, true));
    EXPECT_FALSE(channel.SetSample(10, 1.0, true));
    EXPECT_EQ(channel.SetSampleOffset(3), 3);
    for (std::uint32_t s : {0u, 1u, 2u, 13u, 14u, 0xFFFFFFFFu})
    {
        EXPECT_FALSE(channel.IsValid(s)) << s;
        EXPECT_EQ(channel.GetValue(s), 0.0) << s;
    }
    EXPECT_TRUE(channel.IsValid(3));
    EXPECT_EQ(channel.GetValue(3), 100.0);
    EXPECT_EQ(channel.GetValue(12), 109.0);
    // A new offset replaces the old one and is not added to it: with -2 sample 0 reads value 2,
    // which is 102.0, and sample 8 would need value 10, one past the end.
    channel.SetSampleOffset(-2);
    EXPECT_EQ(channel.GetValue(0), 102.0);
    EXPECT_FALSE(channel.IsValid(8));
    EXPECT_EQ(channel.GetSampleCount(), 10u);
    EXPECT_STREQ(channel.GetUnit(), "A");
    EXPECT_EQ(channel.GetRangeMarker(), static_cast<RangeMarker*>(&channel));
}

// The peak is the largest magnitude, so -5.0 alone gives 5.0. Values 1.0, -5.0, 7.5 and 2.0 with
// only the third invalid give ranges starting at 0, 2 and 3.
TEST(AnalogChannelTest, RangesAndPeak)
{
    CCountingReader reader;
    StaticSampleRateAnalogChannel channel(&reader, "IE", 0, "A", "", 0, 4);
    channel.SetSample(0, 1.0, true);
    channel.SetSample(1, -5.0, true);
    channel.SetSample(2, 7.5, false);
    channel.SetSample(3, 2.0, true);
    EXPECT_EQ(channel.GetPeakValue(), 7.5) << "invalid samples count for the peak too";
    EXPECT_EQ(Ranges(channel), (RangeList{{true, 0}, {false, 2}, {true, 3}}));
    EXPECT_TRUE(channel.HasInvalidRanges());

    StaticSampleRateAnalogChannel negative(&reader, "IE", 0, "A", "", 0, 1);
    negative.SetSample(0, -5.0, true);
    EXPECT_EQ(negative.GetPeakValue(), 5.0);
    EXPECT_FALSE(negative.HasInvalidRanges());

    StaticSampleRateAnalogChannel unset(&reader, "IE", 0, "A", "", 0, 3);
    EXPECT_EQ(Ranges(unset), (RangeList{{false, 0}}));
    EXPECT_TRUE(unset.HasInvalidRanges()) << "samples never set are invalid";

    StaticSampleRateAnalogChannel bulk(&reader, "IE", 0, "A", "", 0, 3);
    // Bulk setting needs as many values and flags as the channel has samples; one of each for
    // three samples is refused.
    EXPECT_FALSE(bulk.SetSamples({1.0}, {1}));
    EXPECT_TRUE(bulk.SetSamples({1.0, -9.0, 2.0}, {1, 1, 0}));
    EXPECT_EQ(bulk.GetPeakValue(), 9.0);
    EXPECT_FALSE(bulk.IsValid(2));
}

} // namespace
