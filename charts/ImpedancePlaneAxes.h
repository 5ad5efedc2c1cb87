#pragma once

// The axes of the impedance-plane charts (distance zones, out of step, load blinder): R and X in
// ohms, the range of the chart's extreme points widened by a margin of each limit's magnitude.

#include "charts/ChartTypes.h"

#include <vector>

namespace ImpedancePlaneAxes
{

// The R axis (quantity 5) and the X axis (quantity 9); a range without points gives -1 to 1.
void FillX(const dt_chart_range& range, int marginPercent, dt_chart_axis& axis);
void FillY(const dt_chart_range& range, int marginPercent, dt_chart_axis& axis);

// Appends the corners (r, r) and (-r, -r) of the square about the origin that holds every point of
// the box: the axes of a circular zone are square and symmetric.
void AddSquareExtremes(const std::vector<dt_chart_point>& box, std::vector<dt_chart_point>& extremes);

} // namespace ImpedancePlaneAxes
