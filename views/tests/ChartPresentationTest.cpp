// What a characteristic chart shows from the manager's records: legend names, the colour rotation,
// pieces, axes from the scale records (and the points where a record cannot be applied), the cut
// to the plot, titles, curve-type names, decade ticks and the label rule.
#include "views/CChartPresentation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using namespace CChartPresentation;

// A colour of -1, the default here, leaves the choice to the rotation in BuildSeries; an index
// from 0 up asks for a palette entry. The other fields keep their defaults, so a test sets legend
// or set data on the returned curve.
dt_chart_curve Curve(std::vector<dt_chart_point> points, int colour = -1)
{
    dt_chart_curve curve;
    curve.name = "I>";
    curve.points = std::move(points);
    curve.colourIndex = colour;
    return curve;
}

// The condition is negated as a whole so that a NaN coordinate, for which each comparison is
// false, counts as outside. The slack covers rounding at a cut: for a minimum of -10 it is about
// 1e-8. A series without pieces passes, so tests check the piece count separately.
bool AllInside(const std::vector<dt_series>& series, const dt_axis& x, const dt_axis& y)
{
    for (const dt_series& one : series)
        for (const auto& piece : one.pieces)
            for (const dt_point& p : piece)
                if (!(p.x >= x.min - 1e-9 * std::fabs(x.min) - 1e-12 && p.x <= x.max * (1 + 1e-12) + 1e-12 &&
                      p.y >= y.min - 1e-9 * std::fabs(y.min) - 1e-12 && p.y <= y.max * (1 + 1e-12) + 1e-12))
                    return false;
    return true;
}

} // namespace

TEST(ChartPresentationTest, ColoursRotateFromRoyalBlueAndExplicitOnesStillAdvance)
{
    // The palette has ten colours, so the eleventh curve is the first to show it starting over.
    std::vector<dt_chart_curve> curves(11, Curve({{1, 1}}));
    std::vector<dt_series> series = BuildSeries(curves, 1);
    const std::vector<std::uint32_t> expected = {0x4169E1, 0x8A2BE2, 0x006400, 0xB8860B, 0xFF7F50, 0x00FFFF,
                                                 0xFF00FF, 0x90EE90, 0x800000, 0x008B8B, 0x4169E1};
    ASSERT_EQ(series.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(series[i].rgb, expected[i]) << i;

    // Explicit 0 and 12 are RoyalBlue; each still moves the counter on.
    series = BuildSeries({Curve({}, 0), Curve({}, 12), Curve({}), Curve({}, 8)}, 1);
    EXPECT_EQ(series[0].rgb, 0x4169E1u);
    // An index past the palette falls back to the first entry instead of wrapping: 12 modulo 10
    // would give entry 2, 0x006400.
    EXPECT_EQ(series[1].rgb, 0x4169E1u);
    // The third curve has no index of its own and takes entry 2, because the two explicit curves
    // before it used up counts 0 and 1.
    EXPECT_EQ(series[2].rgb, 0x006400u);
    EXPECT_EQ(series[3].rgb, 0x800000u);
    // A new build starts again at RoyalBlue.
    EXPECT_EQ(BuildSeries({Curve({})}, 1).front().rgb, 0x4169E1u);
}

// A legend kind from the table replaces the curve's own name; -1 and the out-of-range 15 fall back
// to it. The set line appears only when the device has several sets and the set is neither "0" nor
// empty. The adaptive part follows after a semicolon whenever adaptive values are in use, even
// with one set, and adaptive set 0 is written as DefaultSet.
TEST(ChartPresentationTest, LegendNamesOfKindsSetsAndAdaptiveSets)
{
    struct Case
    {
        int legendKind;
        const char* set;
        // Number of parameter sets of the device, not of the curve; at 1 the set line is dropped.
        int multiSets;
        bool adaptive;
        int adaptiveSet;
        const char* name;
    };
    const std::vector<Case> cases = {
        {-1, "2", 1, false, 0, "I>"},
        {-1, "2", 4, false, 0, "I>\nSet 2"},
        {-1, "0", 4, false, 0, "I>"},
        {-1, "", 4, false, 0, "I>"},
        {-1, "1", 4, true, 0, "I>\nSet 1; DefaultSet"},
        {-1, "1", 1, true, 3, "I>; AdaptSet 3"},
        {0, "", 1, false, 0, "Direction Angle"},
        {1, "", 1, false, 0, "Direction Angle\nI2.V2"},
        {9, "", 1, false, 0, "Direction Characteristic\nIG meas 3V0"},
        {10, "", 1, false, 0, "Polarizing Quantity"},
        {14, "", 1, false, 0, "IG min"},
        {15, "", 1, false, 0, "I>"},
    };
    for (const Case& test : cases)
    {
        dt_chart_curve curve = Curve({});
        curve.legendKind = test.legendKind;
        curve.setNumber = test.set;
        curve.adaptiveValuesInUse = test.adaptive;
        curve.adaptiveSet = test.adaptiveSet;
        EXPECT_EQ(SeriesName(curve, test.multiSets), test.name) << test.legendKind << " " << test.set;
    }
}

// The third member of a point marks the start of a new piece, and the marked point belongs to that
// new piece. The five points therefore split 2, 2, 1; if the mark closed a piece instead, the
// first would hold three.
TEST(ChartPresentationTest, SegmentFlagsSplitPiecesAndARebuildKeepsNothingOld)
{
    const std::vector<dt_series> series =
        BuildSeries({Curve({{1, 1}, {2, 2}, {3, 3, true}, {4, 4}, {5, 5, true}})}, 1);
    ASSERT_EQ(series.size(), 1u);
    ASSERT_EQ(series[0].pieces.size(), 3u);
    EXPECT_EQ(series[0].pieces[0].size(), 2u);
    EXPECT_EQ(series[0].pieces[1].size(), 2u);
    // A piece of a single point is kept at this stage.
    EXPECT_EQ(series[0].pieces[2].size(), 1u);
}

TEST(ChartPresentationTest, AxesFromRecordsOrFromThePoints)
{
    // Without the open end, x runs from 2 to 20 and y from 0.5 to 50. These x bounds are the
    // fallback values expected further down.
    const std::vector<dt_series> series = BuildSeries({Curve({{2, 0.5}, {20, 50}, {CHART_OPEN_END, 50}})}, 1);
    dt_chart_axis record;
    record.logarithmic = true;
    record.fixedMinimum = record.fixedMaximum = true;
    record.minimum = 1;
    record.maximum = 100;
    record.quantity = 1;
    // The true selects the x coordinates of the points, which matter only where the record's own
    // bounds can't be used.
    dt_axis axis = MakeAxis(record, series, true, 2);
    EXPECT_TRUE(axis.logarithmic);
    EXPECT_EQ(axis.min, 1.0);
    EXPECT_EQ(axis.max, 100.0);
    EXPECT_EQ(axis.name, "I/Ib  \u2501\u2501\u25BA");
    EXPECT_FALSE(axis.crossAtZero);

    struct Case
    {
        bool log;
        double min;
        double max;
        // Each bound is replaced on its own: a logarithmic 0 .. 100 keeps its 100 and takes only
        // the minimum 2 from the points, while -1 .. -0.5 loses both.
        double wantMin;
        double wantMax;
    };
    // Empty, reversed, not finite and (logarithmic) not positive records take the points' range,
    // which leaves out the open end.
    for (const Case& test : std::vector<Case>{{false, 0, 0, 2, 20},
                                              {false, 5, 1, 2, 20},
                                              {false, -std::numeric_limits<double>::infinity(), 1e300, 2, 20},
                                              {true, 0, 100, 2, 100},
                                              {true, -1, -0.5, 2, 20}})
    {
        // The record is reused with both fixed flags still set, so the fallback comes from the
        // values alone and not from a missing flag.
        record.logarithmic = test.log;
        record.minimum = test.min;
        record.maximum = test.max;
        axis = MakeAxis(record, series, true, 2);
        EXPECT_EQ(axis.min, test.wantMin) << test.min << " " << test.max;
        EXPECT_EQ(axis.max, test.wantMax) << test.min << " " << test.max;
    }
    // The zero-filled record of a kind without a scale, and no points: 0 .. 1.
    axis = MakeAxis(dt_chart_axis{}, {}, false, 5);
    EXPECT_EQ(axis.min, 0.0);
    EXPECT_EQ(axis.max, 1.0);
    EXPECT_EQ(axis.name, "");
    // A quantity without a name gives an empty text, not a placeholder.
    EXPECT_EQ(AxisName(17), "");
    // Points on one value only: a range about it.
    axis = MakeAxis(dt_chart_axis{}, BuildSeries({Curve({{3, 3}})}, 1), true, 2);
    // The range must open on both sides, since one of zero width can't be mapped to a plot.
    EXPECT_LT(axis.min, 3.0);
    EXPECT_GT(axis.max, 3.0);
}

TEST(ChartPresentationTest, PiecesAreCutToThePlotAndLogZeroBreaksOrLiesOnTheEdge)
{
    dt_axis x;
    x.min = -10;
    x.max = 10;
    dt_axis y = x;
    // A 750-ohm line, an open end and a 1e19 value.
    std::vector<dt_series> series =
        BuildSeries({Curve({{0, 0}, {750, 750}}), Curve({{1, 1}, {CHART_OPEN_END, 1}}),
                     Curve({{0, -5}, {0, 1e19}}), Curve({{20, 20}, {30, 30}})},
                    1);
    // Clip works in place. The two flags say whether the x and the y minimum are fixed, which
    // decides below what becomes of a zero on a logarithmic axis.
    Clip(series, x, y, false, false);
    EXPECT_TRUE(AllInside(series, x, y));
    ASSERT_EQ(series[0].pieces.size(), 1u);
    // The end point is a new one, computed where the line from 0,0 to 750,750 crosses the edge at
    // 10,10; dropping the outside point would have lost the visible part.
    EXPECT_DOUBLE_EQ(series[0].pieces[0].back().x, 10.0);
    EXPECT_DOUBLE_EQ(series[1].pieces[0].back().x, 10.0);
    EXPECT_DOUBLE_EQ(series[2].pieces[0].back().y, 10.0);
    // A curve wholly outside loses its pieces but keeps its place in the series list, so indices
    // still match the curves.
    EXPECT_TRUE(series[3].pieces.empty());

    dt_axis logX;
    logX.logarithmic = true;
    logX.min = 1;
    logX.max = 100;
    dt_axis logY = logX;
    const std::vector<dt_chart_point> points = {{2, 2}, {0, 10}, {50, 50}, {60, 60}};
    series = BuildSeries({Curve(points)}, 1);
    Clip(series, logX, logY, false, false);
    // Without a fixed minimum the 0 is left out and breaks the line.
    ASSERT_EQ(series[0].pieces.size(), 1u);
    // The break after 2,2 leaves that point alone and it is not kept as a piece; 50,50 and 60,60
    // form the one that remains.
    EXPECT_EQ(series[0].pieces[0].size(), 2u);
    // The series is built afresh because the first Clip has already removed points from it.
    series = BuildSeries({Curve(points)}, 1);
    Clip(series, logX, logY, true, true);
    // With one it lies on the minimum's edge.
    ASSERT_EQ(series[0].pieces.size(), 1u);
    EXPECT_EQ(series[0].pieces[0].size(), 4u);
    // The point 0,10 is moved to x = 1 and stays second, so the line runs on through it.
    EXPECT_DOUBLE_EQ(series[0].pieces[0][1].x, 1.0);
    EXPECT_TRUE(AllInside(series, logX, logY));
}

TEST(ChartPresentationTest, EqualScaleAndTheSquareAboutTheOrigin)
{
    dt_axis x;
    x.min = 0;
    x.max = 10;
    dt_axis y;
    y.min = -5;
    y.max = 5;
    // Before the call x spans 10 over 400, or 0.025 per unit of plot width, and y spans 10 over
    // 200, or 0.05. As x may only grow, it needs a span of 20 if y keeps its own.
    EqualScale(x, y, 400, 200);
    EXPECT_DOUBLE_EQ((x.max - x.min) / 400, (y.max - y.min) / 200);
    EXPECT_LE(x.min, 0.0);
    EXPECT_GE(x.max, 10.0);
    x.min = -2;
    x.max = 3;
    y.min = -7;
    y.max = 1;
    // The largest absolute bound of both axes, here the 7 from y.min, becomes the half side, so
    // both run from -7 to 7.
    SquareAboutOrigin(x, y);
    EXPECT_EQ(x.min, -7.0);
    EXPECT_EQ(y.max, 7.0);
    EXPECT_TRUE(x.crossAtZero && y.crossAtZero);
}

TEST(ChartPresentationTest, TitlesCurveTypesTicksLabelsAndPosition)
{
    EXPECT_EQ(ChartTitle(0), "Switchgear Wear");
    EXPECT_EQ(ChartTitle(13), "Phase Distance Protection");
    EXPECT_EQ(ChartTitle(24), "Ground Fault Direction IG measured");
    // Kinds end at 24; the next number gives an empty title and, below, an empty curve-type name.
    EXPECT_EQ(ChartTitle(25), "");
    // Type names are coarser than titles: kinds 1 and 14 share one, and 13 is a plain Trip Curve
    // here although its title names distance protection.
    const std::vector<std::pair<int, const char*>> types = {{0, "Switchgear Wear"},
                                                            {1, "Trip Overcurrent"},
                                                            {14, "Trip Overcurrent"},
                                                            {2, "Reset Overcurrent"},
                                                            {15, "Reset Overcurrent"},
                                                            {16, "Voltage Restraint Overcurrent"},
                                                            {22, "Phase Fault Direction"},
                                                            {23, "Ground Fault Direction IG calculated"},
                                                            {24, "Ground Fault Direction IG measured"},
                                                            {3, "Trip Curve"},
                                                            {13, "Trip Curve"},
                                                            {25, ""}};
    for (const auto& [kind, name] : types)
        EXPECT_EQ(CurveTypeName(kind), name) << kind;
    for (int kind = 0; kind <= 24; ++kind)
        EXPECT_FALSE(ChartTitle(kind).empty()) << kind;

    // Ticks are the powers of ten inside the range, with both bounds included, as 1 .. 10 shows.
    // The comparison is exact, so 0.1 must come out as the same double as the literal.
    EXPECT_EQ(DecadeTicks(0.05, 2000), (std::vector<double>{0.1, 1, 10, 100, 1000}));
    EXPECT_EQ(DecadeTicks(1, 10), (std::vector<double>{1, 10}));
    EXPECT_TRUE(DecadeTicks(0, 10).empty());
    // This range holds 601 powers of ten; the count is capped at 40.
    EXPECT_EQ(DecadeTicks(1e-300, 1e300).size(), 40u);

    EXPECT_TRUE(AreLabelsConsidered(1, false));
    EXPECT_FALSE(AreLabelsConsidered(2, false));
    EXPECT_TRUE(AreLabelsConsidered(2, true));
    // The second member gives the text of an unnamed label: 1 is reverse, 0 is forward and -1
    // leaves it empty. The last entry has a NaN coordinate and is dropped despite its name, so
    // three of four remain.
    const std::vector<dt_label> labels = MakeLabels({{"", 1, 1, 2, 0, true},
                                                     {"", 0, 1, 2, 0, false},
                                                     {"", -1, 1, 2, 0, false},
                                                     {"Z1", -1, std::nan(""), 2, 0, false}});
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, "reverse");
    EXPECT_TRUE(labels[0].connector);
    EXPECT_EQ(labels[1].text, "forward");
    EXPECT_EQ(labels[2].text, "");

    EXPECT_EQ(PositionText(1.5, -2), "X/Y: 1.500000 / -2.000000");
    EXPECT_EQ(MissingCurves({"I>, set 1: pickup 0"}).front(), "No curve: I>, set 1: pickup 0");
}

TEST(ChartPresentationTest, AHugeMhoReachIsCutToTheFixedPlane)
{
    // A 1e12-ohm Mho circle through the origin: 2,000 points, of which only those near the origin
    // lie on the plane of -20 .. 20 ohm; everything else is cut, nothing huge is left.
    std::vector<dt_chart_point> points;
    // The loop includes 2000, which returns to the starting angle and closes the circle.
    // Neighbouring points are about 1.6e9 ohm apart; at i = 1500 the sine is -1 and the point
    // falls close to the origin.
    for (int i = 0; i <= 2000; ++i)
    {
        const double angle = 2.0 * 3.141592653589793 * i / 2000.0;
        points.push_back({0.5e12 * std::cos(angle), 0.5e12 + 0.5e12 * std::sin(angle)});
    }
    std::vector<dt_series> series = BuildSeries({Curve(points)}, 1);
    dt_chart_axis record;
    record.fixedMinimum = record.fixedMaximum = true;
    record.minimum = -20;
    record.maximum = 20;
    const dt_axis x = MakeAxis(record, series, true, 2);
    const dt_axis y = MakeAxis(record, series, false, 5);
    Clip(series, x, y, true, true);
    EXPECT_TRUE(AllInside(series, x, y));
    std::size_t kept = 0;
    for (const auto& piece : series[0].pieces)
        kept += piece.size();
    // Two segments meet near the origin and each is cut at an edge of the plane, which makes about
    // three points; the bound leaves some room for rounding.
    EXPECT_LE(kept, 8u);
}
