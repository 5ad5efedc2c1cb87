/*
 * Computes the limits of the R and X axes. FillX and FillY pick their side of the range and share
 * Fill, while AddSquareExtremes adds two corners to the extreme points from which a symmetric
 * range can then be taken.
 */
#include "charts/ImpedancePlaneAxes.h"

#include "charts/CKsn_Chart_Data.h"

#include <algorithm>
#include <cmath>

namespace
{

void Fill(double minimum, double maximum, bool empty, int marginPercent, int quantity, dt_chart_axis& axis)
{
    axis.logarithmic = false;
    axis.placement = -1;
    axis.fixedMinimum = true;
    axis.fixedMaximum = true;
    axis.quantity = quantity;
    if (empty)
    {
        axis.minimum = -1.0;
        axis.maximum = 1.0;
        return;
    }
    // The margin comes from the limit itself, not from the span: at 50 % a minimum of -20 moves to
    // -30.
    axis.minimum = minimum - CKsn_Chart_Data::GetMargin(minimum, marginPercent);
    axis.maximum = maximum + CKsn_Chart_Data::GetMargin(maximum, marginPercent);
    CKsn_Chart_Data::KeepFinite(axis);
}

} // namespace

void ImpedancePlaneAxes::AddSquareExtremes(const std::vector<dt_chart_point>& box,
                                           std::vector<dt_chart_point>& extremes)
{
    dt_chart_range range;
    CKsn_Chart_Data::GetPointRange(box, range);
    // A box from (-3, -2) to (1, 4) gives r = 4.
    const double r = std::max(
        {std::fabs(range.minX), std::fabs(range.minY), std::fabs(range.maxX), std::fabs(range.maxY)});
    extremes.push_back({r, r, false});
    extremes.push_back({-r, -r, false});
}

void ImpedancePlaneAxes::FillX(const dt_chart_range& range, int marginPercent, dt_chart_axis& axis)
{
    Fill(range.minX, range.maxX, CKsn_Chart_Data::IsEmptyRange(range), marginPercent, 5, axis);
}

void ImpedancePlaneAxes::FillY(const dt_chart_range& range, int marginPercent, dt_chart_axis& axis)
{
    Fill(range.minY, range.maxY, CKsn_Chart_Data::IsEmptyRange(range), marginPercent, 9, axis);
}
