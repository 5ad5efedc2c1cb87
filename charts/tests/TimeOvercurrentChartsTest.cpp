// The time-overcurrent charts: what the oracle of tests/peers/chart_curves.py leaves out, the
// time axis, the sensitive earth pickup and the pairing of each curve's own settings.
#include "ChartTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using ChartTestSupport::Chart;

TEST(TimeOvercurrentCharts, TheTimeAxisEndsAtTheDecadeAboveTheLongestTime)
{
    struct Case
    {
        const char* time;
        double maximum;
    };
    // The maximum is the next power of ten above the longest time plus 0.01: 250 gives 1000.01. It
    // does not fall below 100.01, so 0.5 gives that and not 1.01. For 1e308 the next decade would
    // be 1e309, beyond the range of a double, and the axis stops at the largest finite value.
    for (const Case& test : std::vector<Case>{{"250", 1000.01},
                                              {"50", 100.01},
                                              {"0.5", 100.01},
                                              {"1e300", 1e301 + 0.01},
                                              {"1e308", std::numeric_limits<double>::max()}})
    {
        Chart chart(14, {"MultiSet/Fct/I=1.5", "MultiSet/Fct/Char=DEFT",
                         std::string("MultiSet/Fct/DEFT/t=") + test.time});
        ASSERT_TRUE(chart.Calculate()) << test.time;
        // A definite time is drawn with three points: down from the open end at the pickup, and
        // along the set time to the open end on the right. The open ends must not count as times
        // when the axis is worked out.
        ASSERT_EQ(chart.curves[0].points.size(), 3u);
        EXPECT_EQ(chart.curves[0].points[0].y, CHART_OPEN_END);
        EXPECT_EQ(chart.curves[0].points[2].x, CHART_OPEN_END);
        const dt_chart_axis y = chart.YAxis();
        EXPECT_DOUBLE_EQ(y.maximum, test.maximum) << test.time;
        EXPECT_TRUE(y.logarithmic);
        EXPECT_EQ(y.quantity, 6);
    }
    // Without points the axis keeps its default.
    Chart empty(14, {"MultiSet/Fct/I=1"});
    // A pickup without a characteristic gives no curve, which Calculate reports as false.
    EXPECT_FALSE(empty.Calculate());
    EXPECT_EQ(empty.YAxis().maximum, 100.01);
    EXPECT_EQ(empty.XAxis().minimum, 0.01);
}

TEST(TimeOvercurrentCharts, ASensitiveEarthPickupMovesTheCurrentAxisForTheLifeOfTheChart)
{
    Chart chart(1, {"MultiSet/Fct/Ie=1", "MultiSet/Fct/Ies=0.005", "MultiSet/Fct/Char=DEFT",
                    "MultiSet/Fct/DEFT/t=1"});
    ASSERT_TRUE(chart.Calculate());
    // The sensitive pickup of 0.005 takes the place of Ie=1. It lies below the usual axis start of
    // 0.01, so the axis has to begin a decade lower.
    EXPECT_EQ(chart.curves[0].points[0].x, 0.005);
    EXPECT_EQ(chart.XAxis().minimum, 0.001);
    // The table changes under the same manager, so the next calculation has to read the settings
    // again. With the exclamation mark the sensitive value no longer applies and the pickup falls
    // back to Ie=1.
    chart.table.SetSetting("/root/MDM/F/MultiSet/Fct/Ies", "*", ChartFixture::ParseSetting("!0.005"));
    ASSERT_TRUE(chart.Calculate());
    EXPECT_EQ(chart.curves[0].points[0].x, 1.0);
    // A pickup of 1.0 would fit the usual axis, but the lower start is kept once it has been used.
    EXPECT_EQ(chart.XAxis().minimum, 0.001);
}

TEST(TimeOvercurrentCharts, OptionalSettingsBelongToTheirOwnSetOnly)
{
    // The minimum time and the measuring channel exist in set 2 only; set 3 has neither.
    CChartSettingsTable table;
    const std::string menu = ChartFixture::AddFunction(
        table, 14, "P1",
        {"MultiSet/Fct/I=1", "MultiSet/Fct/Char=NINV", "MultiSet/Fct/INV/tChar=0.1",
         "MultiSet/Fct/INV/tMin@2=0.5", "MultiSet/Fct/MeasuringChannelV3@2=measured"},
        "P1");
    CKsn_Chart_Data manager;
    ASSERT_TRUE(manager.Initialize(&table, menu));
    manager.SetSelection({}, {2, 3});
    std::vector<dt_chart_curve> curves;
    ASSERT_TRUE(manager.CalculateCharts(curves));
    ASSERT_EQ(curves.size(), 3u);
    // Curves 0 and 2 lie on either side of set 2 in the order of calculation, so a value carried
    // over from set 2 would show in the later one.
    for (const std::size_t plain : {0u, 2u})
    {
        // Up to 39, the last whole number below the measuring range's end of 40.
        EXPECT_EQ(curves[plain].points.back().x, 39.0) << curves[plain].setNumber;
        EXPECT_GT(curves[plain].points.back().y, 0.0);
    }
    EXPECT_EQ(curves[1].setNumber, "2");
    const dt_chart_point last = curves[1].points.back();
    EXPECT_EQ(last.x, 25.0);
    // At 25 times the pickup the formula gives 0.14 / (25^0.02 - 1) * 0.1, about 0.21, so the
    // minimum time of 0.5 takes over.
    EXPECT_EQ(last.y, 0.5);
    EXPECT_TRUE(manager.GetReasons().empty());
}

TEST(TimeOvercurrentCharts, TheCurrentTransformerLimitEndsEveryCurve)
{
    CChartSettingsTable table;
    const std::string menu =
        ChartFixture::AddFunction(table, 14, "P1",
                                  {"MultiSet/Fct/I=1", "MultiSet/Fct/Char=VINV", "MultiSet/Fct/INV/tChar=0.5",
                                   "MultiSet/Fct/I@3=2", "/root/MDM/CT1/SingleSet/Rated/In_relative@0=4"},
                                  "P1");
    CKsn_Chart_Data manager;
    ASSERT_TRUE(manager.Initialize(&table, menu));
    manager.SetSelection({}, {3});
    std::vector<dt_chart_curve> curves;
    ASSERT_TRUE(manager.CalculateCharts(curves));
    ASSERT_EQ(curves.size(), 2u);
    // The pickups are 1 and 2, yet both curves end at 18: the limit is a current and not a
    // multiple of the pickup.
    for (const dt_chart_curve& curve : curves)
    {
        // 72 / 4 = 18: the end point there and the line on to the end of the measuring range.
        const std::vector<dt_chart_point>& points = curve.points;
        ASSERT_GE(points.size(), 2u);
        EXPECT_EQ(points[points.size() - 2].x, 18.0) << curve.setNumber;
        EXPECT_EQ(points.back().x, 40.0);
        EXPECT_EQ(points.back().y, points[points.size() - 2].y);
    }
    const double p = 2.0;
    // Set 3 has the pickup 2, so the time at the limit is 13.5 / (9 - 1) * 0.5 = 0.84375.
    EXPECT_DOUBLE_EQ(curves[1].points.back().y, 13.5 / (18.0 / p - 1.0) * 0.5);
}

TEST(TimeOvercurrentCharts, AnAdaptivePickupGivesACurveOfItsOwnWithThePlainMultiplier)
{
    // The pickup is 1 by default, with 2 and 3 as adaptive values, and the star marks the 2 as in
    // use. The 3 gets no curve, which leaves two in all.
    Chart chart(14, {"MultiSet/Fct/I=1|2*|3", "MultiSet/Fct/Char=NINV", "MultiSet/Fct/INV/tChar=0.2"});
    ASSERT_TRUE(chart.Calculate());
    ASSERT_EQ(chart.curves.size(), 2u);
    EXPECT_EQ(chart.curves[1].adaptiveSet, 1);
    EXPECT_TRUE(chart.curves[1].adaptiveValuesInUse);
    EXPECT_TRUE(chart.manager.GetAdaptiveValuesInUse());
    const dt_chart_point first = chart.curves[1].points.front();
    EXPECT_DOUBLE_EQ(first.x, 2.1);
    // The adaptive pickup 2 is the divisor, while the time multiplier stays at the plain 0.2: the
    // ratio 1.05 gives about 28.7.
    EXPECT_DOUBLE_EQ(first.y, 0.14 / (std::pow(2.1 / 2.0, 0.02) - 1.0) * 0.2);
}

TEST(TimeOvercurrentCharts, TheResetCurveLeavesOutThePoleAtTheSetting)
{
    Chart chart(15, {"MultiSet/Fct/I=0.5", "MultiSet/Fct/Char=EINV", "MultiSet/Fct/INV/tChar=1",
                     "MultiSet/Fct/INV/ResetMode=exponentially"});
    ASSERT_TRUE(chart.Calculate());
    const std::vector<dt_chart_point>& points = chart.curves[0].points;
    // The 49 points fit steps of 0.01 that end at 0.49. A fiftieth would lie on the setting 0.5,
    // where the reset time has its pole and would not be finite.
    ASSERT_EQ(points.size(), 49u);
    EXPECT_DOUBLE_EQ(points.back().x, 0.49);
    EXPECT_TRUE(ChartTestSupport::AllFinite(chart.curves));
    // Leaving out the pole is part of drawing the curve and must not be reported as a reason for a
    // missing one.
    EXPECT_TRUE(chart.manager.GetReasons().empty());
}
