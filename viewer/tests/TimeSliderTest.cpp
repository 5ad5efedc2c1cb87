// The rows of the time slider's list: the fixed rows, a row per channel, the values at the marker
// with the channels' skews, and the separators a selection skips.
#include "TestRecording.h"

#include "viewer/CDatenVerwaltung.h"
#include "viewer/CTimeSliderRows.h"

#include <gtest/gtest.h>

namespace
{

class TimeSliderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dt_test_recording recording;
        recording.sampleCount = 10;
        recording.period = 0.5;
        for (const double skew : {0.0, -0.3, 0.3})
        {
            dt_test_analog analog;
            analog.name = "I skew " + std::to_string(skew);
            analog.unit = "A";
            for (int s = 0; s < 10; ++s)
                analog.values.push_back(s * 10.0);
            analog.skew = skew;
            recording.analog.push_back(analog);
        }
        recording.analog[2].valid.assign(10, 1);
        recording.analog[2].valid[5] = 0;
        m_Reader = std::make_unique<CTestReader>(recording);
        m_Manager = std::make_unique<CDatenVerwaltung>();
        ASSERT_EQ(m_Manager->AttachReader(m_Reader.get()), 0);
    }
    void TearDown() override { m_Manager.reset(); }
    CChannelBase* Channel(int index) const
    {
        return m_Manager->GetAnalogChannels()[static_cast<std::size_t>(index)].get();
    }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (const auto& row : m_Rows.GetRows())
            labels.push_back(row.label);
        return labels;
    }
    std::string Value(int channel) const
    {
        return m_Rows.GetRows()[static_cast<std::size_t>(m_Rows.GetFixedRows() + channel)].value;
    }

    std::unique_ptr<CTestReader> m_Reader;
    std::unique_ptr<CDatenVerwaltung> m_Manager;
    CTimeSliderRows m_Rows;
};

TEST_F(TimeSliderTest, FixedRowsThenOneRowPerChannel)
{
    m_Rows.ShowValuesAt(3);
    EXPECT_TRUE(m_Rows.GetRows().empty());
    m_Rows.AddChannel(Channel(0));
    m_Rows.AddChannel(Channel(0));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Sample", "Time", "--------", Channel(0)->GetName()}));
    EXPECT_EQ(m_Rows.GetRows()[3].colour, Channel(0)->GetColour());

    m_Rows.Clear();
    m_Rows.SetDefaultOffset(5);
    m_Rows.AddChannel(Channel(1));
    m_Rows.ShowValuesAt(4);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Sample", "Remote Delay (Samples)", "Time", "--------",
                                                  Channel(1)->GetName()}));
    EXPECT_EQ(m_Rows.GetRows()[0].value, "4");
    EXPECT_EQ(m_Rows.GetRows()[1].value, "5");
    EXPECT_EQ(m_Rows.GetChannelCount(), 1);
}

TEST_F(TimeSliderTest, ASkewOfHalfAPeriodShowsTheNeighbouringSample)
{
    for (int i = 0; i < 3; ++i)
        m_Rows.AddChannel(Channel(i));
    std::string expected;
    m_Rows.ShowValuesAt(3);
    ASSERT_TRUE(Channel(0)->GetValueText(3, expected));
    EXPECT_EQ(Value(0), expected);
    // -0.3 ms at a period of 0.5 ms: the sample before, at sample 0 sample 0.
    ASSERT_TRUE(Channel(1)->GetValueText(2, expected));
    EXPECT_EQ(Value(1), expected);
    ASSERT_TRUE(Channel(2)->GetValueText(4, expected));
    EXPECT_EQ(Value(2), expected);
    m_Rows.ShowValuesAt(0);
    ASSERT_TRUE(Channel(1)->GetValueText(0, expected));
    EXPECT_EQ(Value(1), expected);
    // At the sample count a channel without skew shows the last sample.
    m_Rows.ShowValuesAt(10);
    ASSERT_TRUE(Channel(0)->GetValueText(9, expected));
    EXPECT_EQ(Value(0), expected);
}

TEST_F(TimeSliderTest, AChannelWithoutTextShowsNoValue)
{
    for (int i = 0; i < 3; ++i)
        m_Rows.AddChannel(Channel(i));
    m_Rows.ShowValuesAt(3);
    EXPECT_FALSE(Value(2).empty());
    // Channel 2 takes sample 5, which is invalid: its text is "Unknown", not the value of sample 4.
    m_Rows.ShowValuesAt(4);
    std::string unknown;
    Channel(2)->GetValueText(5, unknown);
    EXPECT_EQ(Value(2), unknown);
    // Past the last sample there is no text at all.
    m_Rows.ShowValuesAt(9);
    EXPECT_EQ(Value(2), "");
}

TEST_F(TimeSliderTest, ASelectionSkipsTheSeparator)
{
    m_Rows.AddChannel(Channel(0));
    m_Rows.AddChannel(Channel(1));
    EXPECT_TRUE(m_Rows.IsSeparator(2));
    EXPECT_EQ(m_Rows.SkipSeparators(2, true), 3);
    EXPECT_EQ(m_Rows.SkipSeparators(2, false), 1);
    EXPECT_EQ(m_Rows.SkipSeparators(3, false), 3);
    EXPECT_FALSE(m_Rows.IsSeparator(99));
}

} // namespace
