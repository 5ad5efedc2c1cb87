// The plane geometry of the impedance and direction charts.
#include "charts/CMathUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

// The check also fails on a point that starts a new segment, so true means one unbroken line of
// finite points. An empty vector passes as well, which is why a test that needs points has to
// check their number separately.
bool AllFinite(const std::vector<dt_chart_point>& points)
{
    for (const dt_chart_point& point : points)
    {
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || point.newSegment)
            return false;
    }
    return true;
}

} // namespace

TEST(MathUtilities, AnglesDistancesAndSlopes)
{
    EXPECT_DOUBLE_EQ(CMathUtilities::DegreesToRadians(180.0), M_PI);
    // The comparison allows four units in the last place, because the tangent of a rounded pi/4
    // need not come out as exactly 1.
    EXPECT_DOUBLE_EQ(CMathUtilities::TanDegrees(45.0), 1.0);
    EXPECT_DOUBLE_EQ(CMathUtilities::TanDegreesTimes(3.0, 45.0), 3.0);
    EXPECT_DOUBLE_EQ(CMathUtilities::GetDistance({0, 0, false}, {3, 4, false}), 5.0);
    EXPECT_DOUBLE_EQ(CMathUtilities::GetSlope({1, 1, false}, {3, 5, false}), 2.0);
    // Equal x with a rise of 4 gives infinity and two equal points give NaN. IntersectLines is
    // tested below with both values as slopes.
    EXPECT_TRUE(std::isinf(CMathUtilities::GetSlope({1, 1, false}, {1, 5, false})));
    EXPECT_TRUE(std::isnan(CMathUtilities::GetSlope({1, 1, false}, {1, 1, false})));
    const CMathUtilities math;
    // The flag starts as true so that the last check can tell that PolarToCartesian cleared it.
    dt_chart_point point{0, 0, true};
    math.PolarToCartesian(2.0, 90.0, point);
    // The cosine of a rounded pi/2 is about 6e-17 and not 0, so x needs an absolute tolerance; a
    // comparison in units of the last place would fail beside zero.
    EXPECT_NEAR(point.x, 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(point.y, 2.0);
    EXPECT_FALSE(point.newSegment);
}

TEST(MathUtilities, IntersectLines)
{
    struct Case
    {
        // Each line is given by its slope and one point on it. The expected x and y are read only
        // when meets is true.
        double slope1, x1, y1, slope2, x2, y2;
        bool meets;
        double x, y;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A slope of 2,000,000 counts as vertical: the line through (3, 5) meets y = 1 at exactly 3,
    // where plain arithmetic would give 2.999998. With an infinite slope y follows from the other
    // line, 0.5 * 3 + 1 = 2.5. Two such steep lines count as parallel even with opposite signs,
    // and a NaN slope on either side gives no intersection.
    const std::vector<Case> cases = {
        {1, 0, 0, -1, 2, 0, true, 1, 1},         {2'000'000, 3, 5, 0, 0, 1, true, 3, 1},
        {0, 0, 1, -2'000'000, 3, 5, true, 3, 1}, {inf, 3, 5, 0.5, 0, 1, true, 3, 2.5},
        {2, 0, 0, 2, 1, 0, false, 0, 0},         {2'000'000, 0, 0, -3'000'000, 1, 0, false, 0, 0},
        {nan, 0, 0, 1, 1, 0, false, 0, 0},       {1, 0, 0, nan, 1, 0, false, 0, 0},
    };
    const CMathUtilities math;
    for (const Case& test : cases)
    {
        // No case expects -7, and success clears the flag, so this one start value shows both
        // whether a hit wrote the point and whether a miss left it alone.
        dt_chart_point point{-7, -7, true};
        EXPECT_EQ(math.IntersectLines(test.slope1, test.x1, test.y1, test.slope2, test.x2, test.y2, point),
                  test.meets)
            << test.slope1 << " " << test.slope2;
        if (test.meets)
        {
            EXPECT_DOUBLE_EQ(point.x, test.x);
            EXPECT_DOUBLE_EQ(point.y, test.y);
            EXPECT_FALSE(point.newSegment);
        }
        else
        {
            // A failed intersection leaves the point as it was.
            EXPECT_EQ(point.x, -7);
            EXPECT_TRUE(point.newSegment);
        }
    }
}

TEST(MathUtilities, CircleStepsAreTheOldOnesUpToAThousandAndNeverFinerThanATenThousandth)
{
    // The values fit a thousandth of the diameter capped at 0.1, replaced by a ten-thousandth
    // where that is larger: 500 gives 0.1 instead of 0.5, and 10,000 gives 1.0 instead of 0.1.
    EXPECT_DOUBLE_EQ(CMathUtilities::CircleStep(2.0), 0.002);
    EXPECT_DOUBLE_EQ(CMathUtilities::CircleStep(500.0), 0.1);
    EXPECT_DOUBLE_EQ(CMathUtilities::CircleStep(1000.0), 0.1);
    EXPECT_DOUBLE_EQ(CMathUtilities::CircleStep(10'000.0), 1.0);
    EXPECT_DOUBLE_EQ(CMathUtilities::CircleStep(1e9), 1e5);
}

TEST(MathUtilities, CirclePoints)
{
    const CMathUtilities math;
    std::vector<dt_chart_point> points;
    math.AddCirclePoints(2.0, 0.0, 0.0, points);
    // 1001 points of the upper half from -1 to 1, as many back and the closing point.
    ASSERT_EQ(points.size(), 2003u);
    EXPECT_DOUBLE_EQ(points.front().x, -1.0);
    EXPECT_DOUBLE_EQ(points.front().y, 0.0);
    // The last point of the way back may carry rounding, but the closing point after it must
    // repeat the start exactly, or the outline would stay open.
    EXPECT_NEAR(points[points.size() - 2].x, -1.0, 1e-9);
    EXPECT_EQ(points.back().x, -1.0);
    EXPECT_EQ(points.back().y, 0.0);
    EXPECT_TRUE(AllFinite(points));
    for (const dt_chart_point& point : points)
        EXPECT_NEAR(std::hypot(point.x, point.y), 1.0, 1e-12);

    // NaN needs a case of its own because it fails every ordered comparison: a check for a
    // diameter of zero or less would let it through.
    for (const double diameter :
         {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    {
        std::vector<dt_chart_point> none;
        math.AddCirclePoints(diameter, 1.0, 1.0, none);
        EXPECT_TRUE(none.empty()) << diameter;
    }
}

TEST(MathUtilities, HugeCirclesStayBoundedAndOnTheirRadius)
{
    const CMathUtilities math;
    // At these sizes the step is a ten-thousandth of the diameter, so two halves of 10,001 points
    // and the closing one make about 20,003. From 1e300 on the square of the radius overflows, so
    // the points stay finite only if it is not squared as it stands.
    for (const double diameter : {1'000.0, 1e6, 1e12, 1e300, std::numeric_limits<double>::max()})
    {
        std::vector<dt_chart_point> points;
        math.AddCirclePoints(diameter, 0.0, 0.0, points);
        EXPECT_LE(points.size(), 20'010u) << diameter;
        EXPECT_GE(points.size(), 19'000u) << diameter;
        EXPECT_TRUE(AllFinite(points)) << diameter;
        const double r = diameter / 2.0;
        // Dividing by the radius makes the tolerance relative; 1e-12 as an absolute distance would
        // mean nothing at 1e300. The stride samples about twenty points of each circle.
        for (std::size_t i = 0; i < points.size(); i += 997)
            EXPECT_NEAR(std::hypot(points[i].x / r, points[i].y / r), 1.0, 1e-12) << diameter;
    }
}

TEST(MathUtilities, ArcPoints)
{
    const CMathUtilities math;
    std::vector<dt_chart_point> points;
    // The first 0.5 is the x where the upper half starts, the second the x where the lower half
    // ends. The arc runs from (0.5, sqrt(1 - 0.25)) round the right side and back below the axis.
    math.AddArcPoints(2.0, 0.5, 0.5, points);
    ASSERT_FALSE(points.empty());
    EXPECT_DOUBLE_EQ(points.front().x, 0.5);
    EXPECT_DOUBLE_EQ(points.front().y, std::sqrt(0.75));
    EXPECT_GE(points.back().x, 0.5);
    EXPECT_LT(points.back().y, 0.0);
    for (const dt_chart_point& point : points)
        EXPECT_NEAR(std::hypot(point.x, point.y), 1.0, 1e-12);

    // Beyond the radius there is no arc on that side.
    std::vector<dt_chart_point> lowerOnly;
    math.AddArcPoints(2.0, 1.5, 0.0, lowerOnly);
    ASSERT_FALSE(lowerOnly.empty());
    for (const dt_chart_point& point : lowerOnly)
        EXPECT_LE(point.y, 0.0);
    std::vector<dt_chart_point> upperOnly;
    math.AddArcPoints(2.0, 0.0, 1.5, upperOnly);
    ASSERT_FALSE(upperOnly.empty());
    for (const dt_chart_point& point : upperOnly)
        EXPECT_GE(point.y, 0.0);

    // A start left of the circle takes no root of a negative number: the arc starts at -r.
    std::vector<dt_chart_point> wide;
    math.AddArcPoints(2.0, -5.0, -5.0, wide);
    EXPECT_TRUE(AllFinite(wide));
    ASSERT_FALSE(wide.empty());
    EXPECT_DOUBLE_EQ(wide.front().x, -1.0);
    // An arc cut to the circle's own width can be no longer than the whole circle, hence its 2003
    // points as the bound.
    EXPECT_LE(wide.size(), 2003u);

    std::vector<dt_chart_point> huge;
    // Walking from -1e300 in steps of 1e196 would take about 1e104 steps. Starting at the circle's
    // left edge keeps the count within that of a full circle.
    math.AddArcPoints(1e200, -1e300, -1e300, huge);
    EXPECT_TRUE(AllFinite(huge));
    EXPECT_LE(huge.size(), 20'010u);

    std::vector<dt_chart_point> none;
    math.AddArcPoints(0.0, 0.0, 0.0, none);
    math.AddArcPoints(-1.0, 0.0, 0.0, none);
    EXPECT_TRUE(none.empty());
}
