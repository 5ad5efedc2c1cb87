// The channel objects, their band layout, time axis and coordinates, drawn on the recording canvas
// with the data manager as their view pane.
#include "TestRecording.h"
#include "ViewerFakes.h"

#include "viewer/CDatenVerwaltung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{

dt_test_recording Ramp(std::uint32_t count, std::uint32_t trigger = 0)
{
    dt_test_recording recording;
    recording.sampleCount = count;
    recording.triggerSample = trigger;
    dt_test_analog analog;
    analog.name = "U L1";
    analog.unit = "kV";
    for (std::uint32_t i = 0; i < count; ++i)
        analog.values.push_back(static_cast<double>(i));
    recording.analog.push_back(analog);
    return recording;
}

class ChannelTest : public ::testing::Test
{
protected:
    void Open(dt_test_recording recording)
    {
        m_Reader = std::make_unique<CTestReader>(std::move(recording));
        m_Manager = std::make_unique<CDatenVerwaltung>();
        ASSERT_EQ(m_Manager->AttachReader(m_Reader.get()), 0);
    }
    // Visible range, label width and time scale for a band of the given width.
    void Layout(int first, int last, int width, int labelWidth = 0)
    {
        m_Manager->SetVisibleRange(first, last);
        m_Manager->GetTimeScale().SetLabelWidth(labelWidth);
        m_Manager->ConfigureTimeScale(0, width, &m_Canvas);
    }
    void TearDown() override { m_Manager.reset(); }

    std::vector<CRecordingCanvas::dt_line> HorizontalLines(int y) const
    {
        std::vector<CRecordingCanvas::dt_line> lines;
        for (const auto& line : m_Canvas.lines)
            if (line.y0 == y && line.y1 == y)
                lines.push_back(line);
        return lines;
    }
    std::set<int> TickXs(int baseline) const
    {
        std::set<int> xs;
        for (const auto& line : m_Canvas.lines)
            if (line.x0 == line.x1 && line.y0 == baseline - 3 && line.y1 == baseline + 3)
                xs.insert(line.x0);
        return xs;
    }

    std::unique_ptr<CTestReader> m_Reader;
    std::unique_ptr<CDatenVerwaltung> m_Manager;
    CRecordingCanvas m_Canvas;
};

TEST_F(ChannelTest, AnalogLabelShowsFactorAndChanges)
{
    Open(Ramp(10));
    CAnalogChannel& channel = *m_Manager->GetAnalogChannels()[0];
    EXPECT_EQ(channel.GetLabelText(), "U L1");
    channel.SetOffset(0.5);
    EXPECT_EQ(channel.GetLabelText(), "U L1 !");
    channel.SetOffset(0.0);
    channel.SetFactor(10.0);
    EXPECT_EQ(channel.GetLabelText(), "10 * U L1 !");
    channel.SetFactor(1.0);
    channel.SetSampleOffset(2);
    EXPECT_EQ(channel.GetLabelText(), "U L1 !");
}

TEST_F(ChannelTest, RawTextIsTheTrimmedReaderValue)
{
    dt_test_recording recording = Ramp(3);
    recording.analog[0].values = {3.0, -0.25, 1e6};
    Open(recording);
    CAnalogChannel& channel = *m_Manager->GetAnalogChannels()[0];
    channel.SetFactor(2.0);
    std::string text;
    ASSERT_TRUE(channel.GetRawValueText(0, text));
    EXPECT_EQ(text, "3");
    ASSERT_TRUE(channel.GetRawValueText(1, text));
    EXPECT_EQ(text, "-0.25");
    ASSERT_TRUE(channel.GetRawValueText(2, text));
    EXPECT_EQ(text, "1000000");
    text = "untouched";
    EXPECT_FALSE(channel.GetRawValueText(3, text));
    EXPECT_EQ(text, "untouched");
    ASSERT_TRUE(channel.GetValueText(0, text));
    EXPECT_EQ(text, "6 kV");
}

TEST_F(ChannelTest, AMissingUnitIsEmpty)
{
    dt_test_recording recording = Ramp(3);
    recording.analog[0].nullUnit = true;
    Open(recording);
    ASSERT_EQ(m_Manager->GetAnalogChannels().size(), 1U);
    EXPECT_EQ(m_Manager->GetAnalogChannels()[0]->GetUnit(), "");
    std::string text;
    ASSERT_TRUE(m_Manager->GetAnalogChannels()[0]->GetValueText(1, text));
    EXPECT_EQ(text, "1 ");
}

TEST_F(ChannelTest, DigitalAndLogicalTexts)
{
    dt_test_recording recording = Ramp(10);
    recording.digital.push_back({"Trip", {{0, 0}, {3, 1}, {6, 2}}});
    recording.logical.push_back({"Shots", {{0, "-1"}, {5, "two"}}});
    Open(recording);
    CDigitalChannel& digital = *m_Manager->GetChangedDigitalChannels()[0];
    CLogicalChannel& logical = *m_Manager->GetLogicalChannels()[0];
    std::string text;
    ASSERT_TRUE(digital.GetValueText(1, text));
    EXPECT_EQ(text, "Unknown");
    ASSERT_TRUE(digital.GetRawValueText(1, text));
    EXPECT_EQ(text, "?");
    ASSERT_TRUE(digital.GetValueText(4, text));
    EXPECT_EQ(text, "Off");
    ASSERT_TRUE(digital.GetRawValueText(7, text));
    EXPECT_EQ(text, "1");
    EXPECT_TRUE(digital.IsHighAt(6));
    EXPECT_FALSE(digital.IsHighAt(5));
    EXPECT_FALSE(digital.IsHighAt(10));
    EXPECT_FALSE(digital.GetValueText(10, text));

    ASSERT_TRUE(logical.GetValueText(1, text));
    EXPECT_EQ(text, "Unknown");
    ASSERT_TRUE(logical.GetTextAt(1, text));
    EXPECT_EQ(text, "");
    ASSERT_TRUE(logical.GetValueText(6, text));
    EXPECT_EQ(text, "two");
    EXPECT_FALSE(logical.GetRawValueText(6, text));
}

TEST(ChannelColourTest, AutomaticColoursRepeatAfterSix)
{
    const std::vector<COLORREF> table = {RGB(0, 0, 255),   RGB(0, 175, 0),   RGB(255, 0, 0),
                                         RGB(0, 128, 128), RGB(128, 128, 0), RGB(128, 0, 128)};
    std::vector<COLORREF> colours;
    for (int i = 0; i < 7; ++i)
        colours.push_back(CChannelBase::NextAutomaticColour());
    // The counter is shared: the seven requests run through the table from wherever it stands.
    const auto start = std::find(table.begin(), table.end(), colours[0]);
    ASSERT_NE(start, table.end());
    const std::size_t offset = static_cast<std::size_t>(start - table.begin());
    for (std::size_t i = 0; i < colours.size(); ++i)
        EXPECT_EQ(colours[i], table[(offset + i) % table.size()]) << i;
}

class SkewTest : public ChannelTest
{
protected:
    void SetUp() override
    {
        dt_test_recording recording;
        recording.sampleCount = 12;
        dt_test_analog analog;
        analog.name = "I";
        analog.unit = "A";
        analog.values.assign(12, 0.0);
        analog.values[10] = 10.0;
        analog.values[11] = 20.0;
        recording.analog.push_back(analog);
        Open(recording);
    }
    std::string ValueAt(std::uint32_t sample, double reference, double factor = 1.0)
    {
        CAnalogChannel& channel = *m_Manager->GetAnalogChannels()[0];
        channel.SetFactor(factor);
        channel.SetUseReferenceSkew(true);
        channel.SetReferenceSkew(reference);
        std::string text;
        EXPECT_TRUE(channel.GetValueText(sample, text));
        return text;
    }
};

TEST_F(SkewTest, InterpolatesTowardsTheReferenceTime)
{
    // The channel's skew 0 minus the reference skew is the difference.
    EXPECT_EQ(ValueAt(10, 0.25), "7.5 A");
    EXPECT_EQ(ValueAt(10, -0.25), "12.5 A");
    EXPECT_EQ(ValueAt(11, -0.25), "20 A");
    EXPECT_EQ(ValueAt(10, 0.0), "10 A");
}

TEST_F(SkewTest, TheFactorAppliesAlsoToInterpolatedValues)
{
    EXPECT_EQ(ValueAt(10, 0.0, 2.0), "20 A");
    EXPECT_EQ(ValueAt(10, 0.25, 2.0), "15 A");
    EXPECT_EQ(ValueAt(10, -0.25, 2.0), "25 A");
}

TEST_F(ChannelTest, BaselineIsSolidWithoutInvalidRanges)
{
    Open(Ramp(101));
    Layout(0, 100, 1000);
    CAnalogChannel& channel = *m_Manager->GetAnalogChannels()[0];
    channel.Draw(&m_Canvas, {0, 0, 1000, 100});
    const auto lines = HorizontalLines(channel.GetBaseline());
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].x0, 0);
    EXPECT_EQ(lines[0].x1, 1000);
    EXPECT_EQ(lines[0].pen.style, PenStyle::solid);
}

TEST_F(ChannelTest, AnInvalidRangeGivesThreeSegments)
{
    dt_test_recording recording = Ramp(101);
    recording.analog[0].valid.assign(101, 1);
    std::fill(recording.analog[0].valid.begin() + 40, recording.analog[0].valid.begin() + 60, 0);
    Open(recording);
    Layout(0, 100, 1000);
    CAnalogChannel& channel = *m_Manager->GetAnalogChannels()[0];
    channel.Draw(&m_Canvas, {0, 0, 1000, 100});
    const auto lines = HorizontalLines(channel.GetBaseline());
    ASSERT_EQ(lines.size(), 3U);
    // Solid up to sample 39, dotted to sample 60, solid to the last visible sample.
    EXPECT_EQ(lines[0].x0, 0);
    EXPECT_EQ(lines[0].x1, 390);
    EXPECT_EQ(lines[0].pen.style, PenStyle::solid);
    EXPECT_EQ(lines[1].x1, 600);
    EXPECT_EQ(lines[1].pen.style, PenStyle::dotted);
    EXPECT_EQ(lines[2].x1, 999);
    EXPECT_EQ(lines[2].pen.style, PenStyle::solid);
}

TEST_F(ChannelTest, BandLayoutFollowsTheTextHeight)
{
    Open(Ramp(101));
    Layout(0, 100, 1000, 40);
    CAnalogChannel& channel = *m_Manager->GetAnalogChannels()[0];
    channel.Draw(&m_Canvas, {10, 100, 1010, 200});
    // Two text lines of 12 leave 76: half height 38, baseline 200 - 6 - 38.
    EXPECT_EQ(channel.GetHalfHeight(), 38);
    EXPECT_EQ(channel.GetBaseline(), 156);
    EXPECT_EQ(channel.GetPlotLeft(), 50);
    // A band lower than the text lines draws nothing.
    m_Canvas.Clear();
    channel.Draw(&m_Canvas, {0, 0, 1000, 24});
    EXPECT_TRUE(m_Canvas.lines.empty());
    channel.Draw(nullptr, {0, 0, 1000, 100});
}

TEST_F(ChannelTest, TicksLeftOfTheTriggerRepeatTheLabelsAndGetHalfTicks)
{
    Open(Ramp(201, 100));
    Layout(0, 200, 1000);
    CRuler& ruler = *m_Manager->GetRuler();
    ruler.SetTickLabels(true);
    ruler.Draw(&m_Canvas, {0, 0, 1000, 60});
    const int baseline = ruler.GetBaseline();
    // 5 pixels per ms: the step 25 ms lies 125 pixels apart; the trigger at x 500.
    const std::vector<int> expected = {500, 625, 750, 875, 375, 250, 125, 0};
    EXPECT_EQ(ruler.GetTickPositions(), expected);
    EXPECT_TRUE(m_Canvas.HasText("[ms]"));
    EXPECT_TRUE(m_Canvas.HasText("0.0"));
    int left25 = 0, right25 = 0;
    for (const auto& text : m_Canvas.texts)
    {
        if (text.text == "25.0")
            (text.x < 500 ? left25 : right25) += 1;
    }
    EXPECT_EQ(left25, 1);
    EXPECT_EQ(right25, 1);
    // The tick at x 0 keeps no label: "100.0" would start left of the label limit.
    EXPECT_FALSE(m_Canvas.HasText("100.0"));
    // Half ticks between neighbours, among them midway between the trigger and its left neighbour.
    const std::set<int> ticks = TickXs(baseline);
    EXPECT_TRUE(ticks.count(437) != 0);
    EXPECT_TRUE(ticks.count(562) != 0);
    EXPECT_TRUE(ticks.count(62) != 0);
}

TEST_F(ChannelTest, ALabelReachingIntoTheUnitLabelIsLeftOutButItsTickDrawn)
{
    Open(Ramp(151, 75));
    Layout(0, 150, 1000);
    CRuler& ruler = *m_Manager->GetRuler();
    ruler.SetTickLabels(true);
    ruler.Draw(&m_Canvas, {0, 0, 1000, 60});
    // Step 10 ms, 66.7 pixels apart: the tick 70 ms right of the trigger lies at 966, its label
    // would end at 978, right of the unit label's left edge 976.
    const auto& positions = ruler.GetTickPositions();
    EXPECT_NE(std::find(positions.begin(), positions.end(), 966), positions.end());
    int seventies = 0;
    for (const auto& text : m_Canvas.texts)
        seventies += text.text == "70.0" ? 1 : 0;
    EXPECT_EQ(seventies, 1); // only the one left of the trigger
}

TEST_F(ChannelTest, ASingleVisibleSampleDrawsNoTicks)
{
    Open(Ramp(101, 50));
    Layout(0, 100, 1000);
    Layout(50, 50, 1000);
    CRuler& ruler = *m_Manager->GetRuler();
    ruler.SetTickLabels(true);
    ruler.Draw(&m_Canvas, {0, 0, 1000, 60});
    EXPECT_TRUE(ruler.GetTickPositions().empty());
    EXPECT_TRUE(TickXs(ruler.GetBaseline()).empty());
}

TEST_F(ChannelTest, TheRulerHasNoInvalidRanges)
{
    dt_test_recording recording = Ramp(20);
    recording.analog[0].valid.assign(20, 0);
    Open(recording);
    RangeMarker* marker = m_Manager->GetRuler()->GetReaderChannel()->GetRangeMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->HasInvalidRanges());
    EXPECT_EQ(m_Manager->GetRuler()->GetReaderChannel()->GetSampleCount(), 20U);
    Layout(0, 19, 1000);
    m_Manager->GetRuler()->Draw(&m_Canvas, {0, 0, 1000, 60});
    const auto lines = HorizontalLines(m_Manager->GetRuler()->GetBaseline());
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].pen.style, PenStyle::solid);
}

TEST_F(ChannelTest, TheGridUsesTheTickPositions)
{
    Open(Ramp(201, 100));
    Layout(0, 200, 1000);
    CAnalogChannel& channel = *m_Manager->GetAnalogChannels()[0];
    channel.SetGrid(true);
    channel.Draw(&m_Canvas, {0, 0, 1000, 124});
    int gridLines = 0;
    for (const auto& line : m_Canvas.lines)
        if (line.pen.style == PenStyle::dotted && line.x0 == line.x1)
            ++gridLines;
    // Without tick labels the right end of the plot takes a tick too.
    EXPECT_EQ(gridLines, 9);
}

TEST_F(ChannelTest, CoordinatesConvertBothWays)
{
    Open(Ramp(101));
    Layout(0, 100, 1040, 40);
    CAnalogChannel& channel = *m_Manager->GetAnalogChannels()[0];
    channel.Draw(&m_Canvas, {0, 0, 1040, 100});
    int x = 0;
    ASSERT_TRUE(channel.SampleToX(10, &x));
    EXPECT_EQ(x, 140);
    m_Manager->SetVisibleRange(20, 100);
    ASSERT_TRUE(channel.SampleToX(5, &x));
    EXPECT_EQ(x, 40);
    ASSERT_TRUE(channel.SampleToX(100, &x));
    EXPECT_EQ(x, 1039);
    m_Manager->SetVisibleRange(0, 100);
    int sample = -1, sample2 = -1;
    ASSERT_TRUE(channel.XToSample(140, &sample, &sample2));
    EXPECT_EQ(sample, 10);
    EXPECT_EQ(sample2, 10);
    ASSERT_TRUE(channel.XToSample(0, &sample, nullptr));
    EXPECT_EQ(sample, 0);
    ASSERT_TRUE(channel.XToSample(5000, &sample, nullptr));
    EXPECT_EQ(sample, 100);
    // Halfway between two samples goes to the later one.
    ASSERT_TRUE(channel.XToSample(145, &sample, nullptr));
    EXPECT_EQ(sample, 11);
    std::string text;
    ASSERT_TRUE(channel.XToTimeText(140, 0, text));
    EXPECT_EQ(text, "10.00ms");
    ASSERT_TRUE(channel.GetSampleTimeText(25, text, true));
    EXPECT_EQ(text, "25.00ms");
    double skew = -1.0;
    EXPECT_NEAR(channel.GetTimeOffsetAtX(143, &skew), 0.3, 1e-9);
    EXPECT_EQ(skew, 0.0);
}

TEST_F(ChannelTest, WithoutPlotWidthConversionsInsideThePlotFail)
{
    Open(Ramp(101));
    Layout(0, 100, 40, 40);
    CAnalogChannel& channel = *m_Manager->GetAnalogChannels()[0];
    channel.Draw(&m_Canvas, {0, 0, 40, 100});
    int x = 0, sample = 0;
    EXPECT_FALSE(channel.SampleToX(50, &x));
    EXPECT_TRUE(channel.SampleToX(100, &x));
    EXPECT_FALSE(channel.XToSample(40, &sample, nullptr));
    std::string text;
    EXPECT_FALSE(channel.XToTimeText(40, 0, text));
}

TEST_F(ChannelTest, TimeToSampleTakesTheNearestAndTheLaterOnATie)
{
    dt_test_recording recording = Ramp(6);
    recording.sampleTimes = {0.0, 1.0, 2.0, 2.0, 2.0, 10.0};
    Open(recording);
    m_Manager->SetVisibleRange(0, 5);
    EXPECT_EQ(m_Manager->TimeToSample(0.4), 0);
    EXPECT_EQ(m_Manager->TimeToSample(0.5), 1);
    EXPECT_EQ(m_Manager->TimeToSample(1.6), 4);
    EXPECT_EQ(m_Manager->TimeToSample(5.9), 4);
    EXPECT_EQ(m_Manager->TimeToSample(6.0), 5);
    EXPECT_EQ(m_Manager->TimeToSample(1e9), 5);
    EXPECT_EQ(m_Manager->TimeToSample(-3.0), 0);
    m_Manager->SetVisibleRange(1, 3);
    EXPECT_EQ(m_Manager->TimeToSample(0.0), 1);
    EXPECT_EQ(m_Manager->TimeToSample(100.0), 3);
}

} // namespace
