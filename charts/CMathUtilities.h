#pragma once

// The plane geometry of the impedance and direction charts: angles in degrees, lengths in the
// units of the chart. The operations that append points clear their new-segment flag.

#include "charts/ChartTypes.h"

#include <cstddef>
#include <vector>

class CMathUtilities
{
public:
    virtual ~CMathUtilities() = default;

    static double DegreesToRadians(double angle);
    static double TanDegrees(double angle);
    static double TanDegreesTimes(double factor, double angle);
    static double GetDistance(const dt_chart_point& a, const dt_chart_point& b);
    // Infinite for two points of the same X, not a number for equal points.
    static double GetSlope(const dt_chart_point& a, const dt_chart_point& b);

    void PolarToCartesian(double magnitude, double angle, dt_chart_point& point) const;

    // The meeting point of two lines, each through a point with a slope; a slope of magnitude
    // above VERTICAL_SLOPE is a vertical line. False, with the point unchanged, for two vertical
    // or two parallel lines, or a slope that is not a number.
    bool IntersectLines(double slope1, double x1, double y1, double slope2, double x2, double y2,
                        dt_chart_point& point) const;

    // A full circle: the upper half from left to right, the lower half back and the closing point.
    void AddCirclePoints(double diameter, double centreX, double centreY,
                         std::vector<dt_chart_point>& points) const;

    // An arc of the circle about the origin: the upper part from startX up to the radius, the
    // lower part from the radius down to endX.
    void AddArcPoints(double diameter, double startX, double endX, std::vector<dt_chart_point>& points) const;

    // The step along X of the circles and arcs of a diameter: 0.1 or finer up to 1,000 units,
    // and never finer than a ten-thousandth of the diameter, so that a circle stays bounded.
    static double CircleStep(double diameter);
    // How many points AddCirclePoints appends for a diameter, at most.
    static std::size_t CirclePointCount(double diameter);

    static constexpr double VERTICAL_SLOPE = 1'000'000.0;
};
