// The channel objects, their band layout, time axis and coordinates, drawn on the recording canvas
// with the data manager as their view pane.
#include "TestRecording.h"
#include "ViewerFakes.h"

#include "viewer/CDatenVerwaltung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace
{

// One analog channel whose value at sample s is s itself, so a test can tell the expected value
// from the sample number. Tests that need other values, a validity mask or a skew change the
// returned recording before they open it.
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

// The fixture for tests that draw or convert through a real data manager. A test opens a
// recording, lays out the visible range on a width in pixels, draws on the recording canvas and
// then examines the lines, texts and rectangles collected there. The canvas keeps what earlier
// drawings left, so a test that draws more than once clears it in between when it counts or
// searches.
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
        // Without a label width, samples 0 to 100 on a width of 1000 put sample s at x = 10 * s. A
        // label width of 40 moves the start of the plot 40 pixels to the right and takes the same
        // amount from its width.
        m_Manager->SetVisibleRange(first, last);
        m_Manager->GetTimeScale().SetLabelWidth(labelWidth);
        m_Manager->ConfigureTimeScale(0, width, &m_Canvas);
    }
    // The manager was handed a plain pointer to the reader, so it is destroyed first, while the
    // reader still exists.
    void TearDown() override { m_Manager.reset(); }

    // The horizontal lines at y inside the plot, which starts at 0 here (the value axis's ticks
    // lie left of it).
    std::vector<CRecordingCanvas::dt_line> HorizontalLines(int y) const
    {
        std::vector<CRecordingCanvas::dt_line> lines;
        for (const auto& line : m_Canvas.lines)
            if (line.y0 == y && line.y1 == y && std::min(line.x0, line.x1) >= 0)
                lines.push_back(line);
        return lines;
    }
    std::set<int> TickXs(int baseline) const
    {
        // A tick is recognised by its shape, a vertical stroke from 3 above to 3 below the
        // baseline. Half ticks have the same shape and are collected too, and the set drops
        // repeated positions.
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

// The "!" marks a channel whose offset, factor or sample offset differs from the neutral value,
// and a factor other than 1 also stands in front of the name. Each setting goes back to neutral
// before the next one is tried, so each has to bring out the mark by itself.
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
    // The factor separates the two kinds of text: sample 0 stays "3" as raw text but becomes 2 * 3
    // = "6 kV" as value text.
    channel.SetFactor(2.0);
    std::string text;
    ASSERT_TRUE(channel.GetRawValueText(0, text));
    EXPECT_EQ(text, "3");
    ASSERT_TRUE(channel.GetRawValueText(1, text));
    EXPECT_EQ(text, "-0.25");
    ASSERT_TRUE(channel.GetRawValueText(2, text));
    EXPECT_EQ(text, "1000000");
    // Sample 3 is the first one past the three values. The marker text shows that a refused call
    // leaves the caller's string alone.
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
    // The blank between number and unit stays when the unit is missing, hence the trailing space.
    EXPECT_EQ(text, "1 ");
}

TEST_F(ChannelTest, DigitalAndLogicalTexts)
{
    dt_test_recording recording = Ramp(10);
    // The runs are 0 to 2 in state 0, 3 to 5 in state 1 and 6 to 9 in state 2. They read as
    // unknown, off and high, so samples 5 and 6 lie on either side of a change, and 10 is one past
    // the end.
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

    // The reader's "-1" means that the logical state is not known: the value text says so in
    // words, while the plain text is empty.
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
    // The seventh request has to come back to the first colour: from offset 4 the indices run 4,
    // 5, 0, 1, 2, 3, 4.
    for (std::size_t i = 0; i < colours.size(); ++i)
        EXPECT_EQ(colours[i], table[(offset + i) % table.size()]) << i;
}

// A channel of twelve samples that are 0 except for 10 at sample 10 and 20 at sample 11. Around
// sample 10 the values 0, 10, 20 rise by 10 per sample on both sides, so a quarter of a sample is
// worth 2.5, and sample 11 has no later neighbour.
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
    // Sets factor, switch and reference on each call, so the calls in a test do not depend on
    // their order. The check is an EXPECT because googletest's fatal checks cannot be used in a
    // function that returns a value.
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
    // The difference is 0 - (-0.25) = 0.25, a quarter of the way to sample 11: 10 + 0.25 * (20 -
    // 10) = 12.5. The case before goes the other way, towards the 0 of sample 9.
    EXPECT_EQ(ValueAt(10, -0.25), "12.5 A");
    // The last sample has nothing after it to interpolate with, so its own value stays.
    EXPECT_EQ(ValueAt(11, -0.25), "20 A");
    EXPECT_EQ(ValueAt(10, 0.0), "10 A");
}

TEST_F(SkewTest, TheFactorAppliesAlsoToInterpolatedValues)
{
    EXPECT_EQ(ValueAt(10, 0.0, 2.0), "20 A");
    // The interpolated 7.5 and the 12.5 of the next case are doubled, not just the stored sample.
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
    // One uncut line is expected; separate pieces that meet end to end would fail here.
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].x0, 0);
    EXPECT_EQ(lines[0].x1, 1000);
    EXPECT_EQ(lines[0].pen.style, PenStyle::solid);
}

TEST_F(ChannelTest, AnInvalidRangeGivesThreeSegments)
{
    dt_test_recording recording = Ramp(101);
    recording.analog[0].valid.assign(101, 1);
    // The end of the fill is exclusive: samples 40 to 59 are invalid and 60 is valid again. The
    // dotted piece therefore reaches from the last valid sample before the gap, at x 390, to the
    // first one after it, at x 600.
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
    // The last visible sample is placed on the plot's last pixel, 999, whereas the uncut baseline
    // of a channel without gaps runs to 1000.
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
    // The band's left edge 10 plus the label width 40.
    EXPECT_EQ(channel.GetPlotLeft(), 50);
    // A band lower than the text lines draws nothing.
    m_Canvas.Clear();
    // A height of 24 is just the two text lines and leaves 0 for the curve.
    channel.Draw(&m_Canvas, {0, 0, 1000, 24});
    EXPECT_TRUE(m_Canvas.lines.empty());
    // A null canvas has to be tolerated; the call only needs to return.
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
    // The order matters in this comparison: from the trigger to the right first, then from the
    // trigger to the left. With tick labels on, the right end at 1000 gets no tick.
    EXPECT_EQ(ruler.GetTickPositions(), expected);
    EXPECT_TRUE(m_Canvas.HasText("[ms]"));
    EXPECT_TRUE(m_Canvas.HasText("0.0"));
    // The labels carry no sign, so 25 ms before and 25 ms after the trigger both read "25.0". The
    // trigger's x of 500 tells which side a label belongs to.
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
    // Midway between 375 and 500 is 437.5, cut down to 437; in the same way 562 lies between 500
    // and 625, and 62 between 0 and 125.
    EXPECT_TRUE(ticks.count(437) != 0);
    EXPECT_TRUE(ticks.count(562) != 0);
    EXPECT_TRUE(ticks.count(62) != 0);
}

TEST_F(ChannelTest, ALabelReachingIntoTheUnitLabelIsLeftOutButItsTickDrawn)
{
    // Sample 75 is the middle of 0 to 150, so the trigger lies at x 500 and the ticks run out
    // alike on both sides. Seven steps of 66.7 pixels lead to 966 on the right and to about 33 on
    // the left, where nothing is in the label's way.
    Open(Ramp(151, 75));
    Layout(0, 150, 1000);
    CRuler& ruler = *m_Manager->GetRuler();
    ruler.SetTickLabels(true);
    ruler.Draw(&m_Canvas, {0, 0, 1000, 60});
    // Step 10 ms, 66.7 pixels apart: the tick 70 ms right of the trigger lies at 966, its label
    // would end at 978, right of the unit label's left edge 976.
    const auto& positions = ruler.GetTickPositions();
    // Text on this canvas is 6 pixels wide per character. "70.0" takes 24 pixels and, centred on
    // 966, reaches 978, while "[ms]" fills the last 24 of the 1000 pixels.
    EXPECT_NE(std::find(positions.begin(), positions.end(), 966), positions.end());
    int seventies = 0;
    for (const auto& text : m_Canvas.texts)
        seventies += text.text == "70.0" ? 1 : 0;
    EXPECT_EQ(seventies, 1); // only the one left of the trigger
}

TEST_F(ChannelTest, ASingleVisibleSampleDrawsNoTicks)
{
    Open(Ramp(101, 50));
    // The wide range comes first, so that a scale left over from it would show up as ticks. With
    // sample 50 as both first and last sample, the visible time span is zero.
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
    // All samples of the analog channel are invalid, which must not carry over to the ruler: its
    // own reader channel reports no invalid range and still has the full 20 samples.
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
    // A grid line is told from a time tick, which is vertical as well, by its dotted pen. The
    // eight positions from 0 to 875, 125 pixels apart, and the right end make nine.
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
    // 1040 less the label width of 40 leaves 1000 pixels for 100 sample steps, 10 pixels each:
    // sample 10 lies at 40 + 10 * 10 = 140.
    Layout(0, 100, 1040, 40);
    CAnalogChannel& channel = *m_Manager->GetAnalogChannels()[0];
    channel.Draw(&m_Canvas, {0, 0, 1040, 100});
    int x = 0;
    ASSERT_TRUE(channel.SampleToX(10, &x));
    EXPECT_EQ(x, 140);
    // Samples outside the visible range are clamped: sample 5, left of the new first sample 20,
    // lands on the plot's left edge 40. The last visible sample gets the plot's last pixel, 1039,
    // not 1040.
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
    // x 0 lies in the label area, left of the plot, and gives the first visible sample; 5000, far
    // to the right, gives the last. The second result may be left out by passing null.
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
    // x 143 is 103 pixels into the plot, or 10.3 samples; the nearest sample is 10, and 0.3 ms are
    // left over. The skew starts at -1 to show that the call really writes the channel's 0.
    EXPECT_NEAR(channel.GetTimeOffsetAtX(143, &skew), 0.3, 1e-9);
    EXPECT_EQ(skew, 0.0);
}

TEST_F(ChannelTest, WithoutPlotWidthConversionsInsideThePlotFail)
{
    Open(Ramp(101));
    // The label width uses up the whole band, which leaves a plot of 0 pixels. Sample 50 inside
    // the range then has no position, while the last visible sample still converts.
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
    // Samples 2, 3 and 4 share the time 2.0, so a time nearest to it, such as 1.6, yields the last
    // of them, 4. Between 2 and 10, the time 5.9 is still nearer to 2, and 6.0 is 4 away from both
    // and goes to sample 5.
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
    // The answer also stays within the visible range: time 0.0 belongs to sample 0 but gives 1,
    // and 100.0 gives 3.
    m_Manager->SetVisibleRange(1, 3);
    EXPECT_EQ(m_Manager->TimeToSample(0.0), 1);
    EXPECT_EQ(m_Manager->TimeToSample(100.0), 3);
}

// ---- Curves ----

using PixelSet = std::set<std::pair<int, int>>;

// The pixels of a line with both ends, as a one-pixel pen sets them.
void RasterLine(int x0, int y0, int x1, int y1, PixelSet& pixels)
{
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Bresenham's line algorithm in whole numbers, with dy kept negative so that one error term
    // serves both directions. From (0,0) to (2,1) it starts with error 1 and sets (0,0), (1,1) and
    // (2,1).
    int error = dx + dy;
    for (;;)
    {
        // Set before the end test, so that a line whose ends coincide still gives its one pixel.
        pixels.insert({x0, y0});
        if (x0 == x1 && y0 == y1)
            return;
        // Taken once, before either step changes the error, so both tests judge the same state and
        // a diagonal step can move x and y together.
        const int twice = 2 * error;
        if (twice >= dy)
        {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx)
        {
            error += dx;
            y0 += sy;
        }
    }
}

// A noisy wave of 2,000 samples with an invalid stretch from 1,200 to 1,299.
dt_test_recording GapRecording()
{
    dt_test_recording recording;
    recording.sampleCount = 2000;
    dt_test_analog analog;
    analog.name = "I L1";
    analog.unit = "A";
    // A colour of its own lets the test pick the curve's lines out of everything else on the
    // canvas.
    analog.colour = 0x123456;
    analog.peak = 110.0;
    // The remainder modulo 13 less 6 adds a repeatable jitter from -6 to 6. With the wave's 100
    // the values stay within 106, below the stated peak of 110.
    for (std::uint32_t i = 0; i < recording.sampleCount; ++i)
        analog.values.push_back(100.0 * std::sin(i / 30.0) + static_cast<double>((i * 7919) % 13) - 6.0);
    analog.valid.assign(recording.sampleCount, 1);
    std::fill(analog.valid.begin() + 1200, analog.valid.begin() + 1300, 0);
    recording.analog.push_back(analog);
    return recording;
}

// The parameter is the band width in pixels, and with it the number of samples that share a
// column.
class CurvePixelTest : public ChannelTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(CurvePixelTest, SetsThePixelsOfTheFullPolyline)
{
    const dt_test_recording recording = GapRecording();
    Open(recording);
    const int width = GetParam();
    Layout(0, 1999, width);
    CAnalogChannel& channel = *m_Manager->GetAnalogChannels()[0];
    channel.Draw(&m_Canvas, {0, 0, width, 300});

    PixelSet drawn;
    // The recorded lines are turned into pixels before the comparison, so the drawing may join or
    // leave out points as long as the same pixels get set.
    for (const auto& line : m_Canvas.lines)
        if (line.pen.colour == 0x123456)
            RasterLine(line.x0, line.y0, line.x1, line.y1, drawn);

    // Every sample a point of its own, joined to the previous one when both are valid.
    const double perSample = static_cast<double>(m_Manager->GetPlotWidth()) / 1999.0;
    PixelSet expected;
    std::optional<std::pair<int, int>> previous;
    for (std::uint32_t s = 0; s < recording.sampleCount; ++s)
    {
        if (recording.analog[0].valid[s] == 0)
        {
            // An invalid sample ends the stroke, and the next valid one starts afresh without a
            // line across the gap.
            previous.reset();
            continue;
        }
        // The comparison is exact, so each coordinate is summed as a double and cut to an integer
        // only at the end. Rounding, or cutting the parts before adding them, would move single
        // pixels.
        const int x = static_cast<int>(channel.GetPlotLeft() + s * perSample);
        const int y = static_cast<int>(channel.GetBaseline() -
                                       recording.analog[0].values[s] * channel.GetPixelsPerUnit());
        if (previous)
            RasterLine(previous->first, previous->second, x, y, expected);
        previous = {x, y};
    }
    EXPECT_EQ(drawn, expected);
    // A column holds at most four points, whatever the samples.
    EXPECT_LE(channel.GetCurvePoints().GetPointCount(), static_cast<std::size_t>(4 * width + 8));
}

// For 2,000 samples, 1600 columns mean a little over one sample per column and 400 columns about
// five.
INSTANTIATE_TEST_SUITE_P(Columns, CurvePixelTest, ::testing::Values(1600, 400));

// 400,000 samples with spikes and an invalid stretch on 1,600 and 7 columns: the columns are made
// of whole envelope blocks, so a redraw reads no more than the few samples of the range's ends and
// of the columns beside the stretch. Against a computation over every sample: a column shows no
// value beyond its neighbours' samples, every sample lies on its column's stroke or a neighbour's,
// and a sample more than half a block from its column's borders lies on its own column's stroke.
TEST_F(ChannelTest, ManySamplesPerColumnAreDrawnFromWholeBlocksWithinAPixel)
{
    constexpr std::uint32_t COUNT = 400'003;
    // The counter is shared because Open takes the recording by value: the copies of the compute
    // function must all count in the same place for the test to see their reads.
    auto reads = std::make_shared<std::uint64_t>(0);
    // A slow climb with a wave, a jitter and single-sample spikes, up by 60 and down by 70, which
    // would be missed if a column were drawn from a selection of its samples. The result depends
    // on s alone, so the reference computation can call it without adding to the read count. Even
    // at 400,002 the product s * 7919 still fits 32 unsigned bits.
    const auto value = [](std::uint32_t s)
    {
        return 0.5 * s + 100.0 * std::sin(s / 900.0) + static_cast<double>((s * 7919U) % 13U) - 6.0 +
               (s % 4099U == 0 ? 60.0 : 0.0) - (s % 6151U == 5 ? 70.0 : 0.0);
    };
    dt_test_recording recording;
    recording.sampleCount = COUNT;
    dt_test_analog analog;
    analog.name = "I L1";
    analog.unit = "A";
    analog.colour = 0x123456;
    analog.peak = 180.0;
    analog.compute = [reads, value](std::uint32_t s)
    {
        ++*reads;
        return value(s);
    };
    analog.computedCount = COUNT;
    analog.valid.assign(COUNT, 1);
    std::fill(analog.valid.begin() + 200'017, analog.valid.begin() + 201'000, 0);
    recording.analog.push_back(analog);
    const std::vector<std::uint8_t> valid = analog.valid;

    // Around 250 samples share a column at 1600 pixels, and around 57,000 at 7.
    for (const int width : {1600, 7})
    {
        SCOPED_TRACE(width);
        Open(recording);
        CAnalogChannel& channel = *m_Manager->GetAnalogChannels()[0];
        // The first drawing builds the envelope; the next one, a sample further, builds the points.
        Layout(16, 399'989, width);
        channel.Draw(&m_Canvas, {0, 0, width, 300});
        constexpr std::uint32_t FIRST = 17, LAST = 399'990;
        Layout(FIRST, LAST, width);
        m_Canvas.Clear();
        *reads = 0;
        // The count was set back to 0 after the first drawing, so the reads made while the
        // envelope was built are left out. The limit of 2,000 compares with 399,974 visible
        // samples.
        channel.Draw(&m_Canvas, {0, 0, width, 300});
        EXPECT_LT(*reads, 2000U) << *reads;

        // The drawn extremes of every column.
        std::map<int, std::pair<int, int>> drawn;
        const auto addDrawn = [&drawn](int x, int y)
        {
            // The first point of a column sets both ends of its span, and later ones only widen
            // it.
            auto [it, added] = drawn.try_emplace(x, y, y);
            it->second = {std::min(it->second.first, y), std::max(it->second.second, y)};
        };
        // Only the end points of the lines are noted, so a line between two columns counts in each
        // of them with the end that lies there.
        for (const auto& line : m_Canvas.lines)
            if (line.pen.colour == 0x123456)
            {
                addDrawn(line.x0, line.y0);
                addDrawn(line.x1, line.y1);
            }

        // The columns of the samples, as the full polyline would put them.
        const double perSample = static_cast<double>(m_Manager->GetPlotWidth()) / (LAST - FIRST);
        std::vector<int> ys(LAST + 1, 0);
        std::map<int, std::pair<std::uint32_t, std::uint32_t>> columns;
        // The samples come in ascending order, so the first one to reach a column fixes its start
        // and each later one moves its end. The y values are stored because neighbouring columns
        // look at the same samples again.
        for (std::uint32_t s = FIRST; s <= LAST; ++s)
        {
            const int x = static_cast<int>(channel.GetPlotLeft() + (s - FIRST) * perSample);
            ys[s] = static_cast<int>(channel.GetBaseline() - value(s) * channel.GetPixelsPerUnit());
            auto [it, added] = columns.try_emplace(x, s, s);
            it->second.second = s;
        }
        ASSERT_GE(columns.size(), static_cast<std::size_t>(width));
        // The extremes of the valid samples first to last, clamped to the visible ones.
        const auto extremes = [&](std::int64_t first, std::int64_t last)
        {
            // Empty when the span holds no valid sample or has no length. The bounds are signed
            // 64-bit numbers, since a column's start less the margin can fall below zero.
            std::optional<std::pair<int, int>> span;
            for (std::int64_t s = std::max<std::int64_t>(first, FIRST);
                 s <= std::min<std::int64_t>(last, LAST); ++s)
                if (valid[static_cast<std::size_t>(s)] != 0)
                {
                    const int y = ys[static_cast<std::size_t>(s)];
                    span = span ? std::pair{std::min(span->first, y), std::max(span->second, y)}
                                : std::pair{y, y};
                }
            return span;
        };
        // Half a block, and one sample for a border that the times put a sample apart.
        constexpr std::int64_t MOVE = CSampleEnvelope::BASE_BLOCK / 2 + 1;
        for (const auto& [x, samples] : columns)
        {
            SCOPED_TRACE(x);
            // The inner span leaves out a margin at both borders and is what the stroke must
            // cover; the outer one adds the margin and is what the stroke must not exceed. Samples
            // near a border may thus be drawn in either of two adjoining columns. A column
            // narrower than two margins has no inner span and demands nothing.
            const auto inner =
                extremes(std::int64_t{samples.first} + MOVE, std::int64_t{samples.second} - MOVE);
            const auto outer =
                extremes(std::int64_t{samples.first} - MOVE, std::int64_t{samples.second} + MOVE);
            const auto stroke = drawn.find(x);
            // A column may stay blank only if it has no valid samples well inside it. The invalid
            // stretch of 983 samples is nearly four columns wide at 1600 pixels.
            if (stroke == drawn.end())
            {
                EXPECT_FALSE(inner);
                continue;
            }
            ASSERT_TRUE(outer);
            EXPECT_LE(outer->first, stroke->second.first);
            EXPECT_GE(outer->second, stroke->second.second);
            if (inner)
            {
                EXPECT_LE(stroke->second.first, inner->first);
                EXPECT_GE(stroke->second.second, inner->second);
            }
        }
    }
}

// Values far beyond any screen, infinite or not numbers, drawn one per column and many per column:
// every coordinate stays within what a painter's integer arithmetic takes, the finite samples keep
// their line and the others break it.
TEST_F(ChannelTest, CurveCoordinatesAreClampedBeforeTheyBecomeIntegers)
{
    // In C++, turning a double that is out of range or not a number into an int is undefined, so
    // the limit has to be applied while the coordinate is still a double.
    const double extremes[] = {1e300, -1e300, INFINITY, -INFINITY, NAN, 5e9, -5e9, 1e-300};
    for (const int width : {16000, 40})
    {
        SCOPED_TRACE(width);
        dt_test_recording recording = Ramp(400);
        // Every third sample, beginning with 1, takes the next of the eight values: sample 1 gets
        // 1e300, sample 4 gets -1e300, and sample 25 starts over. The two ordinary samples between
        // them keep a line of their own to draw.
        for (std::size_t i = 0; i < recording.analog[0].values.size(); ++i)
            if (i % 3 == 1)
                recording.analog[0].values[i] = extremes[(i / 3) % std::size(extremes)];
        recording.analog[0].peak = 10.0;
        recording.analog[0].colour = 0x00ff00;
        Open(recording);
        Layout(0, 399, width);
        CAnalogChannel& channel = *m_Manager->GetAnalogChannels()[0];
        m_Canvas.Clear();
        channel.Draw(&m_Canvas, {0, 0, width, 200});
        std::size_t curveLines = 0;
        for (const auto& line : m_Canvas.lines)
        {
            // Checked for the lines of the axis and ticks as well, not just for those of the
            // curve.
            for (const int coordinate : {line.x0, line.y0, line.x1, line.y1})
                ASSERT_LE(std::abs(coordinate), 1'000'000);
            curveLines += line.pen.colour == 0x00ff00 ? 1 : 0;
        }
        // Without this, a drawing that left out the curve altogether would pass the limit above.
        EXPECT_GT(curveLines, 0U);
    }
}

TEST_F(ChannelTest, ThePeakChoosesTheValueScale)
{
    dt_test_recording recording = Ramp(11);
    recording.analog[0].peak = 80.0;
    // The second channel is a copy of the first and differs only in its peak of 0, which the
    // reader gives when there is nothing to scale by.
    recording.analog.push_back(recording.analog[0]);
    recording.analog[1].peak = 0.0;
    Open(recording);
    Layout(0, 10, 400, 60);
    CAnalogChannel& eighty = *m_Manager->GetAnalogChannels()[0];
    eighty.Draw(&m_Canvas, {0, 0, 400, 200});
    // A peak of 80 needs steps of 25 up to 100, and only the zero label carries the unit.
    for (const char* label : {"0 kV", "25", "50", "75", "100", "-25", "-50", "-75", "-100"})
        EXPECT_TRUE(m_Canvas.HasText(label)) << label;
    EXPECT_FALSE(m_Canvas.HasText("125"));
    // A label ends 12 pixels left of the axis.
    const auto hundred = std::find_if(m_Canvas.texts.begin(), m_Canvas.texts.end(),
                                      [](const CRecordingCanvas::dt_text& t) { return t.text == "100"; });
    // "100" is three characters of 6 pixels, so its right end is x + 18.
    EXPECT_EQ(hundred->x + 18, eighty.GetPlotLeft() - 12);
    CAnalogChannel& zero = *m_Manager->GetAnalogChannels()[1];
    zero.AutoScale();
    EXPECT_EQ(zero.GetScaleIndex(), 0);
    // Scale index 0 is the smallest step, 1e-9, shown with 2 - (-9) = 11 decimals. The longest
    // label has 14 characters, which makes the axis 12 + 6 * 14 = 96 pixels wide.
    EXPECT_EQ(zero.GetAxisWidth(&m_Canvas), 12 + 6 * static_cast<int>(std::string("-0.00000000100").size()));
}

TEST_F(ChannelTest, APositiveSkewShiftsTheCurveLeftButNotTheTicks)
{
    dt_test_recording recording = Ramp(101);
    recording.analog[0].colour = 0x123456;
    recording.analog.push_back(recording.analog[0]);
    recording.analog[1].skew = 5.0;
    Open(recording);
    Layout(0, 100, 1000);
    // Gives the leftmost x of the curve and the ticks of one channel. The canvas is cleared first,
    // because both channels have the same colour and the lines of the other would be mixed in.
    auto firstX = [this](CAnalogChannel& channel)
    {
        m_Canvas.Clear();
        channel.Draw(&m_Canvas, {0, 0, 1000, 200});
        int x = INT32_MAX;
        for (const auto& line : m_Canvas.lines)
            if (line.pen.colour == 0x123456)
                x = std::min({x, line.x0, line.x1});
        return std::make_pair(x, TickXs(channel.GetBaseline()));
    };
    const auto [plainX, plainTicks] = firstX(*m_Manager->GetAnalogChannels()[0]);
    const auto [skewedX, skewedTicks] = firstX(*m_Manager->GetAnalogChannels()[1]);
    EXPECT_EQ(plainX, 0);
    // A skew of 5 ms at 10 pixels per ms moves the curve's start 50 pixels to the left, out of the
    // plot.
    EXPECT_EQ(skewedX, -50);
    EXPECT_EQ(plainTicks, skewedTicks);
}

TEST_F(ChannelTest, DigitalBarsFollowTheStateAndTheOffsetSwitch)
{
    dt_test_recording recording = Ramp(101);
    // A channel that stays in one state is found among the static ones, and the one with changes
    // among the changed ones, which is why the two are fetched from different lists.
    recording.digital.push_back({"High", {{0, 2}}});
    recording.digital.push_back({"Mixed", {{0, 1}, {40, 0}, {60, 2}}});
    Open(recording);
    Layout(0, 100, 1000);
    CDigitalChannel& high = *m_Manager->GetStaticDigitalChannels()[0];
    high.Draw(&m_Canvas, {0, 0, 1000, 40});
    ASSERT_EQ(m_Canvas.rectangles.size(), 1U);
    EXPECT_EQ(m_Canvas.rectangles[0].left, 0);
    EXPECT_EQ(m_Canvas.rectangles[0].right, 1000);
    EXPECT_EQ(m_Canvas.rectangles[0].Height(), 12);

    CDigitalChannel& mixed = *m_Manager->GetChangedDigitalChannels()[0];
    m_Canvas.Clear();
    mixed.Draw(&m_Canvas, {0, 0, 1000, 40});
    // Without the offset switch only the "1" run from sample 60 has a bar.
    ASSERT_EQ(m_Canvas.rectangles.size(), 1U);
    EXPECT_EQ(m_Canvas.rectangles[0].left, 600);
    // Inverted, the bar marks the off run from 0 to 40 and ends at x 400. The unknown run from 40
    // to 60 has no bar either way, and the label gets a "!" in front.
    mixed.SetInverted(true);
    m_Canvas.Clear();
    mixed.Draw(&m_Canvas, {0, 0, 1000, 40});
    ASSERT_EQ(m_Canvas.rectangles.size(), 1U);
    EXPECT_EQ(m_Canvas.rectangles[0].right, 400);
    EXPECT_EQ(m_Canvas.rectangles[0].Height(), 12);
    EXPECT_TRUE(m_Canvas.HasText("!  Mixed"));
}

TEST_F(ChannelTest, ManyChangesOnAColumnAreDrawnOnce)
{
    // 100,000 changes on 400 columns.
    dt_test_recording recording;
    recording.sampleCount = 200000;
    recording.analog.push_back(Ramp(1).analog[0]);
    dt_test_digital toggling{"Toggle", {}};
    dt_test_logical counting{"Count", {}};
    // A change on every second sample, with the digital state alternating between high and off,
    // puts 250 changes on each of the 400 columns.
    for (std::int64_t s = 0; s < 200000; s += 2)
    {
        toggling.changes.push_back({s, (s / 2) % 2 == 0 ? 2 : 1});
        counting.changes.push_back({s, std::to_string(s)});
    }
    recording.digital.push_back(toggling);
    recording.logical.push_back(counting);
    Open(recording);
    Layout(0, 199999, 400);
    m_Manager->GetChangedDigitalChannels()[0]->Draw(&m_Canvas, {0, 0, 400, 40});
    // The two limits allow about one bar per column: far more would mean that changes are drawn
    // one by one, and fewer that columns are lost.
    EXPECT_LE(m_Canvas.rectangles.size(), 401U);
    EXPECT_GE(m_Canvas.rectangles.size(), 399U);
    m_Canvas.Clear();
    m_Manager->GetLogicalChannels()[0]->Draw(&m_Canvas, {0, 0, 400, 40});
    // Four lines per column for the boxes, with 200 spare for the baseline, the ticks and the
    // like.
    EXPECT_LE(m_Canvas.lines.size(), 4U * 401U + 200U);
}

TEST_F(ChannelTest, LogicalBoxesGetSlantsWhenWideEnoughAndTextsThatFit)
{
    dt_test_recording recording = Ramp(101);
    recording.logical.push_back(
        {"Mode", {{0, "-"}, {20, "auto"}, {21, "a text far wider than its box"}, {25, "wide"}, {90, "-1"}}});
    Open(recording);
    Layout(0, 100, 1000);
    // At 10 pixels per sample the boxes run from 200 to 210, 210 to 250 and 250 to 900. "auto"
    // needs 24 pixels and has 10, the long text needs 174 and has 40, and "wide" fits easily.
    CLogicalChannel& mode = *m_Manager->GetLogicalChannels()[0];
    mode.Draw(&m_Canvas, {0, 0, 1000, 40});
    EXPECT_TRUE(m_Canvas.HasText("wide"));
    EXPECT_FALSE(m_Canvas.HasText("auto"));
    EXPECT_FALSE(m_Canvas.HasText("a text far wider than its box"));
    const int top = mode.GetBaseline() - 12;
    // Matches a line by its two x values and by ending on the box's upper edge, 12 above the
    // baseline. Equal x values mean a vertical end, and a difference of 6 means a slanted one.
    auto hasLine = [&](int x0, int x1)
    {
        return std::any_of(m_Canvas.lines.begin(), m_Canvas.lines.end(),
                           [&](const CRecordingCanvas::dt_line& l)
                           { return l.x0 == x0 && l.x1 == x1 && l.y1 == top; });
    };
    // The box from sample 20 is 10 pixels wide, less than twice the slant of 6: vertical ends.
    EXPECT_TRUE(hasLine(200, 200));
    // The wider box from sample 21 rises with a slant.
    EXPECT_TRUE(hasLine(210, 216));
    // The "-1" state from sample 90 draws no box.
    EXPECT_FALSE(std::any_of(m_Canvas.lines.begin(), m_Canvas.lines.end(),
                             [&](const CRecordingCanvas::dt_line& l) { return l.x0 > 900 && l.y1 == top; }));
}

} // namespace
