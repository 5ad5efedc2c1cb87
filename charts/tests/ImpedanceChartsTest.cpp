// The impedance-plane charts: loss of excitation, distance zones, out of step and load blinder.
// The oracle checks their geometry; these tests the zones' forms, the bounds and the reasons.
#include "ChartTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using ChartTestSupport::Chart;

namespace
{

// Checks the circles, polygons and lines drawn in the impedance plane, and the limits that keep
// steep, huge or degenerate settings from giving endless coordinates. A Mho circle is fixed by two
// points, the forward and the offset reach, which are the ends of a diameter; several tests
// rebuild it from there. Tests calculate first and then read curves, axes and reasons, with an
// ASSERT on the result before the first curve is touched. Separate strokes within one curve are
// told apart by newSegment, which is how the tests find and count lines beside a circle.
std::vector<std::string> Mho(const std::string& reach, const std::string& angle = "75")
{
    return {"MultiSet/Fct/Mho/PsImpRch=" + reach, "MultiSet/Fct/Mho/PsImpAng=" + angle,
            "MultiSet/Fct/Mho/OfsImpRch=1", "MultiSet/Fct/Mho/OfsImpAng=255"};
}

} // namespace

TEST(LossOfExcitationCharts, ASteepDirectionalLineIsCutAtTheChartsEdge)
{
    // At 90 and -90 the line is vertical, and at 89.9999 its slope is about 573,000, so a line run
    // out to a fixed R would leave the chart by far. 45 is the ordinary case.
    for (const char* angle : {"90", "-90", "89.9999", "45"})
    {
        Chart chart(6, {"MultiSet/Fct/LOE_ZP=4", "MultiSet/Fct/LOE_XD=-1", "MultiSet/Fct/LOE_ZDIR=true",
                        std::string("MultiSet/Fct/LOE_ZDIRANG=") + angle});
        ASSERT_TRUE(chart.Calculate()) << angle;
        const std::vector<dt_chart_point>& points = chart.curves[0].points;
        // The directional line is added last, so its two ends are the last two points, and the
        // flag on the first keeps it from being joined to the circle.
        const dt_chart_point& start = points[points.size() - 2];
        const dt_chart_point& end = points.back();
        EXPECT_TRUE(start.newSegment);
        EXPECT_LE(std::fabs(end.y), 750.0 + 1e-9) << angle;
        EXPECT_DOUBLE_EQ(start.x, -end.x);
        // Taken from start to end, the angle keeps its sign: swapped ends would turn 90 into -90
        // and fail.
        EXPECT_NEAR(std::atan2(end.y - start.y, end.x - start.x) * 180.0 / M_PI, std::atof(angle), 1e-6);
        const dt_chart_axis y = chart.YAxis();
        EXPECT_LT(y.maximum, 1100.0) << angle;
        EXPECT_GT(y.minimum, -1100.0) << angle;
    }
    // With the direction switched off, the unreadable angle is not needed, so it must neither stop
    // the curve nor give a reason.
    Chart plain(6, {"MultiSet/Fct/LOE_ZP=4", "MultiSet/Fct/LOE_XD=-1", "MultiSet/Fct/LOE_ZDIR=false",
                    "MultiSet/Fct/LOE_ZDIRANG=nan"});
    ASSERT_TRUE(plain.Calculate());
    EXPECT_TRUE(plain.manager.GetReasons().empty());
    for (const dt_chart_point& point : plain.curves[0].points)
        EXPECT_FALSE(point.newSegment);
    // The circle of diameter 4 starts at -1 and ends at -5; the axis adds a fifth of the diameter,
    // 0.8, which makes -5.8.
    EXPECT_NEAR(plain.YAxis().minimum, -5.0 - 4.0 * 0.2, 1e-12);
}

TEST(PhaseDistanceCharts, AZoneWithMhoSettingsButNoPolygonReachDrawsItsMhoCircle)
{
    for (const bool withSelection : {true, false})
    {
        std::vector<std::string> settings = Mho("10");
        if (withSelection)
            settings.push_back("MultiSet/Fct/ImpChrSelection=Mho");
        Chart chart(13, settings);
        ASSERT_TRUE(chart.initialised);
        ASSERT_TRUE(chart.Calculate()) << withSelection;
        ASSERT_EQ(chart.curves.size(), 1u);
        EXPECT_GT(chart.curves[0].points.size(), 100u);
        EXPECT_TRUE(chart.manager.GetReasons().empty());
        const dt_chart_axis x = chart.XAxis();
        EXPECT_NEAR(x.maximum, -x.minimum, 1e-12);
        // The circle's own largest x is 4.5 * cos 75 + 5.5, about 6.7. A maximum above 10 shows
        // that the axis has room for the whole reach and not just for the circle's width.
        EXPECT_GT(x.maximum, 10.0);
    }
}

TEST(PhaseDistanceCharts, EachZoneTakesTheFormOfItsOwnSelection)
{
    CChartSettingsTable table;
    std::vector<std::string> polygon = ChartFixture::GoodSettings(13).settings;
    const std::string menu = ChartFixture::AddFunction(table, 13, "Z1", polygon, "Zone 1");
    ChartFixture::AddFunction(
        table, 13, "Z2", ChartTestSupport::With(Mho("20"), "MultiSet/Fct/ImpChrSelection=Mho"), "Zone 2");
    // A zone without a selection is a Mho zone, whatever the zones before it were.
    std::vector<std::string> third = Mho("30");
    // Only settings under /Polygon/ are copied, so zone 3 has everything a polygon needs but no
    // selection. That proves the form is not chosen by which settings happen to be present.
    for (const std::string& setting : polygon)
    {
        if (setting.find("/Polygon/") != std::string::npos)
            third.push_back(setting);
    }
    ChartFixture::AddFunction(table, 13, "Z3", third, "Zone 3");
    CKsn_Chart_Data manager;
    ASSERT_TRUE(manager.Initialize(&table, menu));
    std::vector<dt_module_info> available;
    ASSERT_TRUE(manager.GetAvailableCharts(available));
    // The zone that owns the menu is not listed among the available ones but is drawn anyway,
    // hence two here and three curves below.
    ASSERT_EQ(available.size(), 2u);
    manager.SetSelection(available, {});
    std::vector<dt_chart_curve> curves;
    ASSERT_TRUE(manager.CalculateCharts(curves));
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0].name, "Zone 1");
    // Nine polygon points and the two direction lines of two points each.
    EXPECT_EQ(curves[0].points.size(), 13u);
    for (std::size_t i = 1; i < curves.size(); ++i)
    {
        // Every point of a Mho zone lies on its circle.
        const double reach = i == 1 ? 20.0 : 30.0;
        const double angle = 75.0 * M_PI / 180.0;
        const double back = 255.0 * M_PI / 180.0;
        // The centre is the midpoint of the two reach points. The offset reach is 1, so its factor
        // is left out.
        const double cx = (reach * std::cos(angle) + std::cos(back)) / 2.0;
        const double cy = (reach * std::sin(angle) + std::sin(back)) / 2.0;
        // Half the distance between the reach points. They lie opposite each other at 75 and 255
        // degrees, so reach 20 gives (20 + 1) / 2 = 10.5 and reach 30 gives 15.5.
        const double r =
            std::hypot(reach * std::cos(angle) - std::cos(back), reach * std::sin(angle) - std::sin(back)) /
            2;
        for (const dt_chart_point& point : curves[i].points)
            EXPECT_NEAR(std::hypot(point.x - cx, point.y - cy), r, 1e-9) << curves[i].name;
    }
    dt_chart_axis x;
    manager.GetXAxisScale(x);
    EXPECT_GT(x.maximum, 30.0);
}

TEST(PhaseDistanceCharts, HugeReachesStayBounded)
{
    for (const char* reach : {"1000", "1e9", "1e300", "1e308"})
    {
        Chart chart(13, Mho(reach));
        ASSERT_TRUE(chart.Calculate()) << reach;
        // The number of points must not grow with the circle, or a reach of 1e9 would exhaust
        // memory before anything is drawn.
        EXPECT_LE(chart.curves[0].points.size(), 20'010u) << reach;
        EXPECT_TRUE(ChartTestSupport::AllFinite(chart.curves));
        EXPECT_TRUE(ChartTestSupport::AxisFinite(chart.XAxis())) << reach;
        EXPECT_TRUE(ChartTestSupport::AxisFinite(chart.YAxis())) << reach;
    }
    // Each reach fits a double, but they point in opposite directions and their distance of 3e308
    // does not: it overflows to infinity, so no circle can be computed.
    Chart apart(13, {"MultiSet/Fct/Mho/PsImpRch=1.5e308", "MultiSet/Fct/Mho/PsImpAng=0",
                     "MultiSet/Fct/Mho/OfsImpRch=1.5e308", "MultiSet/Fct/Mho/OfsImpAng=180"});
    EXPECT_FALSE(apart.Calculate());
    ASSERT_EQ(apart.manager.GetReasons().size(), 1u);
    EXPECT_NE(apart.manager.GetReasons()[0].find("too far apart"), std::string::npos);
    // Two reaches of 0 put both points on the origin, whatever their angles, and leave a circle
    // without a radius.
    Chart equal(13, {"MultiSet/Fct/Mho/PsImpRch=0", "MultiSet/Fct/Mho/OfsImpRch=0"});
    EXPECT_FALSE(equal.Calculate());
    ASSERT_EQ(equal.manager.GetReasons().size(), 1u);
    EXPECT_NE(equal.manager.GetReasons()[0].find("no Mho circle"), std::string::npos);
}

TEST(OutOfStepCharts, EqualReachPointsGiveNoSwingZone)
{
    // Both reach points coincide, so there is neither a circle nor a direction for the blinders,
    // and the axes fall back to a maximum of 1.
    Chart chart(10, {"MultiSet/Zone/Mho/PsImpRch=5", "MultiSet/Zone/Mho/PsImpAng=80",
                     "MultiSet/Zone/Mho/OfsImpRch=5", "MultiSet/Zone/Mho/OfsImpAng=80",
                     "MultiSet/Zone/Blinder/BlinderA_Z=2", "MultiSet/Zone/Blinder/BlinderB_Z=-2"});
    EXPECT_FALSE(chart.Calculate());
    ASSERT_EQ(chart.manager.GetReasons().size(), 1u);
    EXPECT_TRUE(ChartTestSupport::AxisFinite(chart.XAxis()));
    EXPECT_EQ(chart.XAxis().maximum, 1.0);
}

TEST(OutOfStepCharts, AHorizontalImpedanceLineKeepsTheCircleButDropsTheBlinders)
{
    // The first two pairs lay the impedance line along the R axis from either side. In doubles the
    // sine of 180 degrees is about 1.2e-16 and not 0, so the line is level only up to rounding.
    // The last pair is tilted by 10 degrees and keeps its blinders.
    for (const char* angles : {"0 180", "180 0", "10 190"})
    {
        double forwardAngle = 0;
        double offsetAngle = 0;
        std::sscanf(angles, "%lf %lf", &forwardAngle, &offsetAngle);
        Chart chart(10, {"MultiSet/Zone/Mho/PsImpRch=10",
                         "MultiSet/Zone/Mho/PsImpAng=" + std::to_string(forwardAngle),
                         "MultiSet/Zone/Mho/OfsImpRch=5",
                         "MultiSet/Zone/Mho/OfsImpAng=" + std::to_string(offsetAngle),
                         "MultiSet/Zone/Blinder/BlinderA_Z=3", "MultiSet/Zone/Blinder/BlinderB_Z=-3"});
        ASSERT_TRUE(chart.Calculate()) << angles;
        const bool horizontal = forwardAngle == 0 || forwardAngle == 180;
        // The circle comes first and has no flagged point, so each flagged point is the start of
        // one blinder.
        const std::size_t lines = std::count_if(chart.curves[0].points.begin(), chart.curves[0].points.end(),
                                                [](const dt_chart_point& point) { return point.newSegment; });
        EXPECT_EQ(lines, horizontal ? 0u : 2u) << angles;
        // Both blinders fail for the same cause, which is reported once.
        EXPECT_EQ(chart.manager.GetReasons().size(), horizontal ? 1u : 0u) << angles;
        // A nearly level line treated as an ordinary one would give blinder points at enormous R
        // values; this bound would catch them.
        for (const dt_chart_point& point : chart.curves[0].points)
            EXPECT_LE(std::fabs(point.x), 1e4) << angles;
    }
}

TEST(LoadBlinderCharts, TheReverseRegionMirrorsTheForwardOne)
{
    Chart chart(5, ChartFixture::GoodSettings(5).settings);
    ASSERT_TRUE(chart.Calculate());
    const std::vector<dt_chart_point>& points = chart.curves[0].points;
    const std::size_t half = points.size() / 2;
    ASSERT_EQ(points.size(), 2 * half);
    for (std::size_t i = 0; i < half; ++i)
    {
        // Mirrored here means turned half round the origin, with both signs changed. Negation
        // loses no digits, so the halves are compared exactly.
        EXPECT_EQ(points[half + i].x, -points[i].x);
        EXPECT_EQ(points[half + i].y, -points[i].y);
        // Only the first reverse point starts a new stroke; without it a line would join the two
        // regions across the chart.
        EXPECT_EQ(points[half + i].newSegment, i == 0);
    }
    // The outer ends lie on the load lines at R 750; the axes show the reach with half again.
    EXPECT_EQ(points[0].x, 750.0);
    EXPECT_NEAR(points[0].y, 750.0 * std::tan(30.0 * M_PI / 180.0), 1e-9);
    // 18 is one and a half times the reach of 12. The ends at R 750 do not count towards the axis,
    // or the region near the origin would shrink to nothing.
    EXPECT_DOUBLE_EQ(chart.XAxis().maximum, 18.0);
}
