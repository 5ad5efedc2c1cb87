// The curve charts over currents and voltages: differential, unbalance, voltage restraint and the
// point tables; the oracle checks their formulas, these tests their corners, pairing and labels.
#include "ChartTestSupport.h"

#include <gtest/gtest.h>

using ChartTestSupport::Chart;

namespace
{

// Checks the curves, labels, axes and reasons that CKsn_Chart_Data gives for current and voltage
// kinds against values worked out by hand. Settings are plain strings placed in a
// CChartSettingsTable; the manager is initialised with that table and the menu of the first
// function added, then given a selection, then asked to calculate. Labels, reasons and axis scales
// are read only after CalculateCharts. Cases with one function and the default selection go
// through Chart, while those with several functions, several sets or a switch of kind drive the
// manager directly.
std::vector<std::string> Differential(double m, double a0, double a1, double a2, const std::string& s1 = "2",
                                      const std::string& s2 = "10")
{
    return {"MultiSet/Fct/Id_min=" + std::to_string(m),
            "MultiSet/Fct/Id_Is0=" + std::to_string(a0),
            "MultiSet/Fct/Id_Is1=" + std::to_string(a1),
            "MultiSet/Fct/Id_Is2=" + std::to_string(a2),
            "MultiSet/Fct/Is1=" + s1,
            "MultiSet/Fct/Is2=" + s2};
}

// Pairs can be compared and printed by gtest whatever operators dt_chart_point has. The newSegment
// flag is dropped on the way, so a comparison through Points says nothing about where a curve is
// broken.
std::vector<std::pair<double, double>> Points(const dt_chart_curve& curve)
{
    std::vector<std::pair<double, double>> points;
    for (const dt_chart_point& point : curve.points)
        points.emplace_back(point.x, point.y);
    return points;
}

} // namespace

TEST(DifferentialCharts, TheLineIsTheMinimumOrTheSegmentsWhicheverIsHigherUpToTheSecondBreakpoint)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> settings;
        std::vector<std::pair<double, double>> points;
    };
    // With breakpoints 2 and 10, take minimum 0.3 and settings 0.5, 0.2, 3. The first segment
    // falls 0.3 over 2 and meets the minimum after 2 * 0.2 / 0.3 = 1.33; the second rises 2.8 over
    // 8 and leaves it at 2 + 8 * 0.1 / 2.8 = 2.29. The breakpoint at 2 lies under the minimum
    // between them, so it is no corner of the line. A segment that only touches the minimum adds
    // no corner either, as in the second case.
    const std::vector<Case> cases = {
        {"falling first segment above the minimum",
         Differential(0.3, 0.6, 0.5, 3),
         {{0, 0.6}, {2, 0.5}, {10, 3}}},
        {"second setting equal to the minimum", Differential(0.3, 0.2, 0.3, 0.3), {{0, 0.3}, {10, 0.3}}},
        {"first breakpoint below both",
         Differential(0.3, 0.5, 0.2, 3),
         {{0, 0.5}, {2.0 * 0.2 / 0.3, 0.3}, {2 + 8 * 0.1 / 2.8, 0.3}, {10, 3}}},
        {"both below the minimum at first",
         Differential(0.3, 0.2, 0.25, 3),
         {{0, 0.3}, {2 + 8 * 0.05 / 2.75, 0.3}, {10, 3}}},
        {"rising from below the minimum",
         Differential(0.3, 0.2, 0.5, 3),
         {{0, 0.3}, {2.0 * 0.1 / 0.3, 0.3}, {2, 0.5}, {10, 3}}},
        // Where the formulas of the two crossings would leave their segment:
        {"the minimum above the second setting", Differential(4, 0.2, 0.5, 3), {{0, 4}, {10, 4}}},
        {"a flat second segment below the minimum", Differential(0.5, 0.2, 0.3, 0.3), {{0, 0.5}, {10, 0.5}}},
        {"a falling second segment",
         Differential(0.3, 0.6, 0.5, 0.2),
         {{0, 0.6}, {2, 0.5}, {2 + 8 * 0.2 / 0.3, 0.3}, {10, 0.3}}},
        {"the minimum equal to the second setting above the start",
         Differential(0.3, 0.6, 0.2, 0.3),
         {{0, 0.6}, {2.0 * 0.3 / 0.4, 0.3}, {10, 0.3}}},
    };
    for (const Case& test : cases)
    {
        Chart chart(3, test.settings);
        ASSERT_TRUE(chart.Calculate()) << test.what;
        const std::vector<std::pair<double, double>> points = Points(chart.curves[0]);
        // The size has to be fatal: the loop below indexes both vectors by the same i, and a
        // missing or doubled corner would otherwise shift each later comparison.
        ASSERT_EQ(points.size(), test.points.size()) << test.what;
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            // The crossings come from divisions, so they are compared with a tolerance instead of
            // exactly.
            EXPECT_NEAR(points[i].first, test.points[i].first, 1e-12) << test.what << " point " << i;
            EXPECT_NEAR(points[i].second, test.points[i].second, 1e-12) << test.what << " point " << i;
        }
    }
}

TEST(DifferentialCharts, BreakpointsThatGiveNoSegmentGiveNoCurveAndAReason)
{
    // The pairs cover a first breakpoint of zero, a negative one, two equal ones, a reversed order
    // and a value that is not a number. A curve needs 0 < Is1 < Is2, and a comparison with NaN is
    // false, so a check written as a rejection of bad order alone would let the last pair through.
    for (const auto& [s1, s2] : std::vector<std::pair<std::string, std::string>>{
             {"0", "10"}, {"-1", "10"}, {"2", "2"}, {"4", "3"}, {"2", "nan"}})
    {
        Chart chart(3, Differential(0.3, 0.2, 0.5, 3, s1, s2));
        EXPECT_FALSE(chart.Calculate()) << s1 << " " << s2;
        ASSERT_EQ(chart.manager.GetReasons().size(), 1u) << s1 << " " << s2;
        // Without a curve there is nothing for a label to stand on, so the label list has to stay
        // empty as well.
        std::vector<dt_chart_label> labels;
        chart.manager.GetTextLabels(labels);
        EXPECT_TRUE(labels.empty());
    }
}

TEST(DifferentialCharts, MissingBreakpointsAreTwoAndTenAndEachCurveGetsItsLabels)
{
    CChartSettingsTable table;
    const std::string menu = ChartFixture::AddFunction(
        table, 4, "Ide1",
        {"MultiSet/Fct/Ide_min=0.2", "MultiSet/Fct/Ide_Is0=0.1", "MultiSet/Fct/Ide_Is1=0.4",
         "MultiSet/Fct/Ide_Is2=2", "MultiSet/Fct/Is1=1", "MultiSet/Fct/Is2=~8", "MultiSet/Fct/Is2@2=6"},
        "Ide1");
    CKsn_Chart_Data manager;
    ASSERT_TRUE(manager.Initialize(&table, menu));
    // Set 1 is drawn without being asked for; the selection adds set 2, which gives the two curves
    // below.
    manager.SetSelection({}, {2});
    std::vector<dt_chart_curve> curves;
    ASSERT_TRUE(manager.CalculateCharts(curves));
    ASSERT_EQ(curves.size(), 2u);
    // Set 1 has no document value of Is2: both breakpoints fall back; set 2 has both.
    EXPECT_EQ(curves[0].points.back().x, 10.0);
    // Index 2 is the first breakpoint because the line starts below the minimum: 0.1 climbs to 0.4
    // and crosses 0.2 a third of the way along, so the corners are the start, the crossing, the
    // breakpoint and the end. The readable Is1=1 is not mixed with a default Is2, hence 2 here and
    // not 1.
    EXPECT_EQ(curves[0].points[2].x, 2.0);
    EXPECT_EQ(curves[1].points.back().x, 6.0);
    // Set 2 has its own value only for Is2; its first breakpoint is the plain Is1=1.
    EXPECT_EQ(curves[1].points[2].x, 1.0);
    std::vector<dt_chart_label> labels;
    manager.GetTextLabels(labels);
    // Two labels for each of the two curves, the minimum's before the one at the line's upper end.
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].text, "Ide_min");
    EXPECT_EQ(labels[0].y, 0.2);
    EXPECT_EQ(labels[1].text, "Ide_Is2");
    EXPECT_EQ(labels[1].y, 2.0);
    EXPECT_TRUE(labels[1].connector);
    EXPECT_EQ(labels[1].direction, -1);
}

TEST(UnbalancedCharts, GeneratorUnbalanceDrawsDefiniteTimeFunctionsFirstEachFromItsOwnSettings)
{
    CChartSettingsTable table;
    // G1 is added first and owns the menu, yet its curves come after those of G2. The order of the
    // curves therefore follows the characteristic and not the order in the table.
    const std::string menu =
        ChartFixture::AddFunction(table, 9, "G1",
                                  {"MultiSet/Fct/I2FLA=0.1", "MultiSet/Fct/INV/K=10|40*",
                                   "MultiSet/Fct/INV/Tmax=600", "MultiSet/Fct/INV/Tmin=1"},
                                  "G1", "1", "46G_INV");
    ChartFixture::AddFunction(table, 9, "G2", {"MultiSet/Fct/I2FLA=0.3", "MultiSet/Fct/DEFT/t=5"}, "G2", "1",
                              "46G_DEFT");
    CKsn_Chart_Data manager;
    ASSERT_TRUE(manager.Initialize(&table, menu));
    std::vector<dt_module_info> available;
    ASSERT_TRUE(manager.GetAvailableCharts(available));
    manager.SetSelection(available, {});
    std::vector<dt_chart_curve> curves;
    ASSERT_TRUE(manager.CalculateCharts(curves));
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0].name, "G2");
    // The definite time curve drops at the pickup 0.3 from the open end to 5 and then runs level
    // to the open end. Both numbers are taken straight from the settings, so exact comparison
    // holds.
    EXPECT_EQ(Points(curves[0]),
              (std::vector<std::pair<double, double>>{{0.3, CHART_OPEN_END}, {0.3, 5}, {CHART_OPEN_END, 5}}));
    EXPECT_EQ(curves[1].name, "G1");
    EXPECT_EQ(curves[2].adaptiveSet, 1);
    // Adaptive set 1 takes K 40 and the plain pickup: 40 / 0.1^2 = 4000 lies above Tmax.
    ASSERT_EQ(curves[2].points.size(), 5u);
    // The time is K / I^2, held at Tmax as long as it would be longer. It comes down to 600 at I =
    // sqrt(K / 600), which is 0.258 for K 40 and 0.129 for the default K 10.
    EXPECT_DOUBLE_EQ(curves[2].points[2].x, std::sqrt(40.0 / 600.0));
    EXPECT_DOUBLE_EQ(curves[1].points[2].x, std::sqrt(10.0 / 600.0));
}

TEST(UnbalancedCharts, TheCurrentAxisNamesWhatThePickupsAreRelativeTo)
{
    // Charts two functions of kind 8 together and returns the quantity of their shared x axis. The
    // checks inside are EXPECT because gtest's ASSERT macros return without a value, which a
    // lambda that returns one cannot do.
    const auto quantity = [](const std::vector<std::string>& first, const std::vector<std::string>& second)
    {
        CChartSettingsTable table;
        const std::string menu = ChartFixture::AddFunction(table, 8, "N1", first, "N1");
        ChartFixture::AddFunction(table, 8, "N2", second, "N2");
        CKsn_Chart_Data manager;
        EXPECT_TRUE(manager.Initialize(&table, menu));
        std::vector<dt_module_info> available;
        manager.GetAvailableCharts(available);
        manager.SetSelection(available, {});
        std::vector<dt_chart_curve> curves;
        manager.CalculateCharts(curves);
        dt_chart_axis axis;
        manager.GetXAxisScale(axis);
        return axis.quantity;
    };
    const std::vector<std::string> rated = {"MultiSet/Fct/I2=0.1", "MultiSet/Fct/Char=DEFT",
                                            "MultiSet/Fct/DEFT/t=1"};
    const std::vector<std::string> base = {"MultiSet/Fct/I2=!0.1", "MultiSet/Fct/I2FLA=0.2",
                                           "MultiSet/Fct/Char=DEFT", "MultiSet/Fct/DEFT/t=1"};
    EXPECT_EQ(quantity(rated, rated), 13);
    EXPECT_EQ(quantity(base, base), 12);
    // A mixture gets a quantity of its own, and swapping the functions shows that neither the
    // first nor the last one decides it.
    EXPECT_EQ(quantity(rated, base), 14);
    EXPECT_EQ(quantity(base, rated), 14);
}

TEST(VoltageRestraintCharts, AllCurvesEndTenPercentBeyondTheLargestSetting)
{
    CChartSettingsTable table;
    const std::string menu = ChartFixture::AddFunction(
        table, 16, "P2", {"MultiSet/Fct/VrestrainedMAX=0.8", "MultiSet/Fct/VrestrainedMAX@2=0.5"}, "P2");
    CKsn_Chart_Data manager;
    ASSERT_TRUE(manager.Initialize(&table, menu));
    // The phase overcurrent function's trip curves come first; the view switches to kind 16.
    ASSERT_EQ(manager.GetMatchedKinds().size(), 3u);
    EXPECT_EQ(manager.GetCurrentKind().kind, 14);
    // The switch has to come before CalculateCharts, which draws the current kind; after
    // Initialize that is still 14.
    manager.SetCurrentKind(manager.GetMatchedKinds()[2]);
    manager.SetSelection({}, {2});
    std::vector<dt_chart_curve> curves;
    ASSERT_TRUE(manager.CalculateCharts(curves));
    ASSERT_EQ(curves.size(), 2u);
    // Set 2 has the setting 0.5: the pickup stays at 25 percent up to a quarter of it, 0.125, and
    // reaches 100 at 0.5. The curve still runs on to 0.88, a tenth beyond the 0.8 of set 1, so
    // that both curves end together. The pairs are compared exactly, which is why the end is
    // spelled as a sum and not as 0.88.
    EXPECT_EQ(Points(curves[1]), (std::vector<std::pair<double, double>>{
                                     {0, 25}, {0.125, 25}, {0.5, 100}, {0.8 + 0.8 / 100.0 * 10.0, 100}}));
    dt_chart_axis axis;
    manager.GetXAxisScale(axis);
    EXPECT_DOUBLE_EQ(axis.maximum, 0.88);

    // A largest setting of 0 leaves no range to draw, and the axis then falls back to a maximum of
    // 1 instead of collapsing to zero width.
    Chart none(16, {"MultiSet/Fct/VrestrainedMAX=0"});
    EXPECT_FALSE(none.Calculate());
    EXPECT_EQ(none.XAxis().maximum, 1.0);
}

TEST(PointTableCharts, ReadTheDefaultValuesOfEachSetAndDropACurveWithAnUnreadablePoint)
{
    const ChartFixture::KindSettings good = ChartFixture::GoodSettings(7);
    CChartSettingsTable table;
    std::vector<std::string> settings = good.settings;
    settings.push_back("MultiSet/LVRTProfile/vt3/t3=0.45|9*");
    settings.push_back("MultiSet/LVRTProfile/vt4/t4@3=nan");
    const std::string menu = ChartFixture::AddFunction(table, 7, "LVRT1", settings, "LVRT1");
    CKsn_Chart_Data manager;
    ASSERT_TRUE(manager.Initialize(&table, menu));
    // Together with set 1 this asks for three curves, of which set 3 cannot be drawn because its
    // t4 is not a number.
    manager.SetSelection({}, {2, 3});
    std::vector<dt_chart_curve> curves;
    ASSERT_TRUE(manager.CalculateCharts(curves));
    // One unreadable point removes the whole curve of its set, since a profile with a gap would
    // show a different limit. The other sets are unaffected, and CalculateCharts still reports
    // success.
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[1].setNumber, "2");
    ASSERT_EQ(curves[0].points.size(), 12u);
    EXPECT_EQ(curves[0].points[0].x, 0.0);
    EXPECT_EQ(curves[0].points[1].y, 0.85);
    // The adaptive set in use does not move the point: the default value is drawn.
    EXPECT_DOUBLE_EQ(curves[0].points[4].x, 0.45);
    // The reason names the set, so the one curve that is absent can be told from the two that are
    // drawn.
    ASSERT_EQ(manager.GetReasons().size(), 1u);
    EXPECT_NE(manager.GetReasons()[0].find("set 3"), std::string::npos);

    dt_chart_axis axis;
    manager.GetXAxisScale(axis);
    // The curves begin at x 0, so the axis leaves half a unit to the left of them, and the fixed
    // flag goes with that minimum.
    EXPECT_EQ(axis.minimum, -0.5);
    EXPECT_TRUE(axis.fixedMinimum);
    manager.GetYAxisScale(axis);
    EXPECT_EQ(axis.placement, 0);
}
