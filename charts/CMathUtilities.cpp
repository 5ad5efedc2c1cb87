/*
 * Supplies the trigonometry, line intersection and point lists from which the impedance curves are
 * built. Circles and arcs are walked along X with a step that CircleStep derives from the
 * diameter, and CircleHeight gives the Y of each step. StepCount bounds those walks and also the
 * point count that CirclePointCount reports, so a change to the step or the bound affects all of
 * them together. The class keeps no data between calls, and points are appended to the caller's
 * vector.
 */
#include "charts/CMathUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{

constexpr double RADIANS_PER_DEGREE = 0.017453292519943295;

bool IsVertical(double slope)
{
    return slope > CMathUtilities::VERTICAL_SLOPE || slope < -CMathUtilities::VERTICAL_SLOPE;
}

// The height of the circle of radius r about the origin at x, written so that neither r² nor a
// rounding error below zero can spoil it.
double CircleHeight(double r, double x)
{
    // For r = 10 and x = 6, u is 0.6, the product 0.4 * 1.6 is 0.64 and the height is 8. The
    // radius must not be zero; the walks make sure of that by rejecting such diameters first.
    const double u = x / r;
    return r * std::sqrt(std::max(0.0, (1.0 - u) * (1.0 + u)));
}

// How many steps of s fit into a length, plus the one that passes its end: a loop bound.
std::size_t StepCount(double length, double s)
{
    // The length must be finite and not negative, since the quotient is converted to an unsigned
    // count.
    return static_cast<std::size_t>(length / s) + 2;
}

} // namespace

double CMathUtilities::DegreesToRadians(double angle)
{
    return angle * RADIANS_PER_DEGREE;
}

double CMathUtilities::TanDegrees(double angle)
{
    return std::tan(angle * RADIANS_PER_DEGREE);
}

double CMathUtilities::TanDegreesTimes(double factor, double angle)
{
    return factor * std::tan(angle * RADIANS_PER_DEGREE);
}

double CMathUtilities::GetDistance(const dt_chart_point& a, const dt_chart_point& b)
{
    // Without squaring the differences, which would overflow long before the distance does.
    return std::hypot(a.x - b.x, a.y - b.y);
}

double CMathUtilities::GetSlope(const dt_chart_point& a, const dt_chart_point& b)
{
    return (b.y - a.y) / (b.x - a.x);
}

void CMathUtilities::PolarToCartesian(double magnitude, double angle, dt_chart_point& point) const
{
    const double radians = DegreesToRadians(angle);
    point.x = magnitude * std::cos(radians);
    point.y = magnitude * std::sin(radians);
    point.newSegment = false;
}

bool CMathUtilities::IntersectLines(double slope1, double x1, double y1, double slope2, double x2, double y2,
                                    dt_chart_point& point) const
{
    // This test has to come first: a slope that is not a number fails both comparisons in
    // IsVertical and would pass as an ordinary line.
    if (std::isnan(slope1) || std::isnan(slope2))
        return false;
    const bool vertical1 = IsVertical(slope1);
    const bool vertical2 = IsVertical(slope2);
    if ((vertical1 && vertical2) || slope1 == slope2)
        return false;
    // For a vertical line the intercept may be infinite or not a number, so the branches below use
    // only the intercept of the other line.
    const double b1 = y1 - slope1 * x1;
    const double b2 = y2 - slope2 * x2;
    if (vertical1)
        point = {x1, slope2 * x1 + b2, false};
    else if (vertical2)
        point = {x2, slope1 * x2 + b1, false};
    else
    {
        // Slope 2 through (0, 1) and slope -1 through (3, 1) have the intercepts 1 and 4, which
        // gives x = 3 / 3 = 1 and y = 3.
        const double x = (b2 - b1) / (slope1 - slope2);
        point = {x, slope1 * x + b1, false};
    }
    return true;
}

double CMathUtilities::CircleStep(double diameter)
{
    // A diameter of 20 gets the step 0.02, 500 gets 0.1 and 5,000 gets 0.5. A half circle thus
    // takes about 10,000 steps at most.
    return std::max(std::min(diameter / 1000.0, 0.1), diameter / 10000.0);
}

std::size_t CMathUtilities::CirclePointCount(double diameter)
{
    if (!(diameter > 0.0) || !std::isfinite(diameter))
        return 0;
    return 2 * StepCount(diameter, CircleStep(diameter)) + 1;
}

void CMathUtilities::AddCirclePoints(double diameter, double centreX, double centreY,
                                     std::vector<dt_chart_point>& points) const
{
    // Written as a negation so that a diameter that is not a number is turned away too.
    if (!(diameter > 0.0) || !std::isfinite(diameter))
        return;
    const double r = diameter / 2.0;
    const double s = CircleStep(diameter);
    const std::size_t steps = StepCount(diameter, s);
    points.reserve(points.size() + 2 * steps + 1);
    for (std::size_t i = 0; i < steps; ++i)
    {
        // Each x comes from the index and not from a running sum, so rounding errors do not build
        // up along the walk.
        const double x = -r + static_cast<double>(i) * s;
        if (x > r)
            break;
        points.push_back({centreX + x, centreY + CircleHeight(r, x), false});
    }
    for (std::size_t i = 0; i < steps; ++i)
    {
        const double x = r - static_cast<double>(i) * s;
        if (x < -r)
            break;
        points.push_back({centreX + x, centreY - CircleHeight(r, x), false});
    }
    points.push_back({centreX - r, centreY, false});
}

void CMathUtilities::AddArcPoints(double diameter, double startX, double endX,
                                  std::vector<dt_chart_point>& points) const
{
    if (!(diameter > 0.0) || !std::isfinite(diameter))
        return;
    const double r = diameter / 2.0;
    const double s = CircleStep(diameter);
    // Left of the circle there is no arc: the walk starts and ends on it.
    if (startX <= r)
    {
        const double start = std::max(startX, -r);
        const std::size_t steps = StepCount(r - start, s);
        for (std::size_t i = 0; i < steps; ++i)
        {
            const double x = start + static_cast<double>(i) * s;
            if (x > r)
                break;
            points.push_back({x, CircleHeight(r, x), false});
        }
    }
    if (endX <= r)
    {
        const double end = std::max(endX, -r);
        const std::size_t steps = StepCount(r - end, s);
        for (std::size_t i = 0; i < steps; ++i)
        {
            // The lower walk starts exactly at the radius and so closes the gap the upper one may
            // leave. With diameter 20 and both ends at 8.66025, the upper walk stops near 9.98 and
            // the lower one near 8.68, just short of endX; a caller that needs the exact end must
            // add that point itself.
            const double x = r - static_cast<double>(i) * s;
            if (x < end)
                break;
            points.push_back({x, -CircleHeight(r, x), false});
        }
    }
}
