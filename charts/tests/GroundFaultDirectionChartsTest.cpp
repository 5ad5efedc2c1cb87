// The direction charts of kinds 22 to 24: side labels, the cos/sin axes without a threshold, the
// adaptive sets of the phase angle and the limit angle of 0. The oracle checks the angles.
#include "ChartTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using ChartTestSupport::Chart;

namespace
{

// Checks the arrows, boundaries, side labels and axes that the direction kinds 22 to 24 give for
// chosen phase and earth system angles. Each test puts one function's settings into a Chart,
// calculates, and then reads curves, labels, reasons and axes from it. Angles are recovered from
// the drawn arrows and not from any stored value, which works because an arrow is taken to start
// at the origin with its tip as the second point. Curves are found by index, so the order in which
// the manager adds arrows, boundaries and the polarizing arrow is part of what is tested.
double ArrowAngle(const dt_chart_curve& arrow)
{
    const double angle = std::atan2(arrow.points[1].y, arrow.points[1].x) * 180.0 / M_PI;
    return angle < 0.0 ? angle + 360.0 : angle;
}

// To be called after Calculate, as the labels belong to the chart just drawn.
std::vector<dt_chart_label> Labels(const CKsn_Chart_Data& manager)
{
    std::vector<dt_chart_label> labels;
    manager.GetTextLabels(labels);
    return labels;
}

} // namespace

TEST(GroundFaultDirectionCharts, TheSideLabelsStandOnTheSidesOfTheBoundary)
{
    struct Case
    {
        std::vector<std::string> settings;
        double forwardX, forwardY, reverseX, reverseY;
    };
    // The four values are insets from the edges of a chart that runs from -1 to 1: x is -0.95 or
    // 0.5 and y is -0.8 or 0.95. Each label takes one x and one y, which puts it in one of the
    // four quadrants.
    const double x1 = -1.0 + 1.0 / 20.0;
    const double x2 = 0.5;
    const double y1 = -1.0 + 1.0 / 5.0;
    const double y2 = 1.0 - 1.0 / 20.0;
    // The forward label stands in the quadrant of the phase angle plus 90, and the reverse label
    // in the opposite one. So 45 gives 135 and the upper left, 120 gives 210 and the lower left,
    // -45 gives 45 and the upper right. A left rotary field adds half a turn, which exchanges the
    // two sides.
    const std::vector<Case> cases = {
        // 45 + 180 + 90 = 315 degrees.
        {{"SingleSet/Directional/PhaseSystemMTA=45", "/root/MDM/theDSP/SingleSet/Common/RotaryField@0=Left"},
         x2,
         y1,
         x1,
         y2},
        {{"SingleSet/Directional/PhaseSystemMTA=45"}, x1, y2, x2, y1},
        {{"SingleSet/Directional/PhaseSystemMTA=120"}, x1, y1, x2, y2},
        {{"SingleSet/Directional/PhaseSystemMTA=-45"}, x2, y2, x1, y1},
        // 400 + 90 turns once round to 130 degrees.
        {{"SingleSet/Directional/PhaseSystemMTA=400"}, x1, y2, x2, y1},
    };
    for (const Case& test : cases)
    {
        Chart chart(22, test.settings);
        ASSERT_TRUE(chart.Calculate()) << test.settings[0];
        EXPECT_TRUE(chart.manager.GetAlwaysShowLabels());
        const std::vector<dt_chart_label> labels = Labels(chart.manager);
        ASSERT_EQ(labels.size(), 2u);
        // The side is told by the direction number, 0 for forward and 1 for reverse; the text
        // itself stays empty.
        EXPECT_EQ(labels[0].direction, 0);
        EXPECT_EQ(labels[1].direction, 1);
        EXPECT_TRUE(labels[0].text.empty());
        EXPECT_FALSE(labels[0].connector);
        EXPECT_DOUBLE_EQ(labels[0].x, test.forwardX) << test.settings[0];
        EXPECT_DOUBLE_EQ(labels[0].y, test.forwardY) << test.settings[0];
        EXPECT_DOUBLE_EQ(labels[1].x, test.reverseX) << test.settings[0];
        EXPECT_DOUBLE_EQ(labels[1].y, test.reverseY) << test.settings[0];
        EXPECT_EQ(chart.XAxis().maximum, 1.0);
        EXPECT_EQ(chart.YAxis().minimum, -1.0);
        EXPECT_EQ(chart.XAxis().quantity, -1);
    }
}

TEST(GroundFaultDirectionCharts, ACosCharacteristicWithoutThresholdDrawsOnlyThePolarizingArrow)
{
    Chart chart(23, {"SingleSet/Directional/PhaseSystemMTA=30", "SingleSet/Directional/IRDirCtrl=IRCOS"});
    ASSERT_TRUE(chart.Calculate());
    ASSERT_EQ(chart.curves.size(), 1u);
    // The one curve left is the polarizing arrow, so success here does not mean that a
    // characteristic was drawn.
    EXPECT_EQ(chart.curves[0].legendKind, 11);
    EXPECT_EQ(chart.curves[0].colourIndex, 4);
    const dt_chart_axis x = chart.XAxis();
    const dt_chart_axis y = chart.YAxis();
    // With no threshold to scale by, the axes take fixed bounds, 3 to either side and 4 upwards.
    EXPECT_EQ(x.maximum, 3.0);
    EXPECT_EQ(x.minimum, -3.0);
    EXPECT_EQ(x.quantity, 15);
    EXPECT_EQ(y.maximum, 4.0);
    EXPECT_EQ(y.quantity, -1);
    // A threshold that was not set is no error, so nothing is reported, unlike the limit angle of
    // 0 in the next test.
    EXPECT_TRUE(chart.manager.GetReasons().empty());
}

TEST(GroundFaultDirectionCharts, ALimitAngleOfZeroGivesNoCosSinCharacteristicButAReason)
{
    // One zero is enough, in either place. The last pair passes through std::to_string as
    // "-0.000000", so the sign of a zero must not matter.
    for (const char* angles : {"0 5", "4 0", "-0 -0"})
    {
        double a1 = 0;
        double a2 = 0;
        std::sscanf(angles, "%lf %lf", &a1, &a2);
        Chart chart(24, {"SingleSet/Directional/PhaseSystemMTA=0", "SingleSet/Directional/IXDirCtrl=IXSIN",
                         "SingleSet/Directional/CosSinIXDir=0.05",
                         "SingleSet/Directional/CosSinIXAngle1=" + std::to_string(a1),
                         "SingleSet/Directional/CosSinIXAngle2=" + std::to_string(a2)});
        // The threshold is present, so the angle alone stops the characteristic. The polarizing
        // arrow can still be drawn, which keeps the result true while the reason tells what was
        // left out.
        ASSERT_TRUE(chart.Calculate()) << angles;
        ASSERT_EQ(chart.curves.size(), 1u) << angles;
        EXPECT_EQ(chart.curves[0].legendKind, 11);
        ASSERT_EQ(chart.manager.GetReasons().size(), 1u);
        EXPECT_NE(chart.manager.GetReasons()[0].find("limit angle of 0"), std::string::npos);
        EXPECT_TRUE(ChartTestSupport::AxisFinite(chart.XAxis()));
        EXPECT_TRUE(ChartTestSupport::AxisFinite(chart.YAxis()));
    }
}

TEST(GroundFaultDirectionCharts, EachAdaptivePhaseAngleDrawsWithThePlainModeSettings)
{
    Chart chart(23, {"SingleSet/Directional/PhaseSystemMTA=30|60*", "SingleSet/Directional/IRDirCtrl=IRNEG",
                     "SingleSet/Directional/IREarthSystemMTA=-60"});
    ASSERT_TRUE(chart.Calculate());
    // Arrow, boundary and polarizing arrow for the default set and for adaptive set 1.
    ASSERT_EQ(chart.curves.size(), 6u);
    // IRNEG puts the arrow half a turn from the phase angle: 30 + 180 = 210 for the default set
    // and 60 + 180 = 240 for adaptive set 1. Index 3 is the first curve of the second group of
    // three.
    EXPECT_NEAR(ArrowAngle(chart.curves[0]), 210.0, 1e-9);
    EXPECT_NEAR(ArrowAngle(chart.curves[3]), 240.0, 1e-9);
    EXPECT_EQ(chart.curves[3].adaptiveSet, 1);
    EXPECT_EQ(chart.curves[5].legendKind, 10);
    // Two labels for each of the two phase angles.
    EXPECT_EQ(Labels(chart.manager).size(), 4u);

    // A dual mode without the earth system angle has no second characteristic to draw.
    Chart dual(24, {"SingleSet/Directional/PhaseSystemMTA=20", "SingleSet/Directional/IXDirCtrl=IXDUAL",
                    "SingleSet/Directional/IREarthSystemMTA=nan"});
    // Here the result is false although the phase angle is readable: a dual mode missing one of
    // its two characteristics is dropped as a whole, with a single reason.
    EXPECT_FALSE(dual.Calculate());
    EXPECT_EQ(dual.manager.GetReasons().size(), 1u);
}

TEST(GroundFaultDirectionCharts, TheDualModesMarkBothDirections)
{
    Chart chart(23, {"SingleSet/Directional/PhaseSystemMTA=30", "SingleSet/Directional/IRDirCtrl=IRDUAL",
                     "SingleSet/Directional/IREarthSystemMTA=60"});
    ASSERT_TRUE(chart.Calculate());
    ASSERT_EQ(chart.curves.size(), 5u);
    EXPECT_EQ(chart.curves[0].legendKind, 2);
    EXPECT_NEAR(ArrowAngle(chart.curves[0]), 90.0, 1e-9);
    // The second arrow follows at index 2. Its own legend kind, the width of 2 and the dashes set
    // it apart from the first.
    EXPECT_EQ(chart.curves[2].legendKind, 3);
    EXPECT_EQ(chart.curves[2].lineWidth, 2);
    EXPECT_TRUE(chart.curves[2].dashed);
    EXPECT_NEAR(ArrowAngle(chart.curves[2]), 150.0, 1e-9);
    const std::vector<dt_chart_label> labels = Labels(chart.manager);
    ASSERT_EQ(labels.size(), 2u);
    // "forward" at 0.6 along each arrow, the one at 150 degrees raised by a tenth.
    EXPECT_NEAR(labels[0].x, 0.0, 1e-12);
    EXPECT_NEAR(labels[0].y, 0.6, 1e-12);
    // At 150 degrees the point 0.6 along the arrow is (-0.52, 0.3), and the raise makes y 0.4. At
    // 90 degrees cos is only nearly 0 in doubles, hence the tolerance on the first label's x too.
    EXPECT_NEAR(labels[1].x, 0.6 * std::cos(150.0 * M_PI / 180.0), 1e-12);
    EXPECT_NEAR(labels[1].y, 0.3 + 0.1, 1e-12);
    EXPECT_EQ(labels[1].direction, 0);
}
