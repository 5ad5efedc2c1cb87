/*
 * Prepares protection charts for drawing: texts and colours, point lists split into pieces, axis
 * ranges, ticks and labels. BuildSeries turns the curve records into series, and MakeAxis derives
 * a range from those series and the axis record. EqualScale and SquareAboutOrigin may then change
 * the ranges, and Clip cuts the series to them, so the ranges must be final before Clip runs. The
 * functions share no changing state; they work on their arguments and on constant tables.
 */
#include "views/CChartPresentation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace CChartPresentation
{
namespace
{

constexpr std::size_t MAX_DECADES = 40;
// Coordinates beyond this are open ends, never part of a range the points give.
constexpr double LARGEST_DRAWN = 1e15;

const char* const DIRECTION_ANGLE = "Direction Angle";
const char* const DIRECTION_CHARACTERISTIC = "Direction Characteristic";

// Kinds 0 to 4 and 5 to 9 use the same five variants behind two different base texts: kind 7 takes
// variant 2 and gives "Direction Characteristic\nIG calc IPol (IG meas)". Any kind outside 0 to 14
// gives an empty text.
std::string FixedSeriesText(int kind)
{
    static const std::array<const char*, 5> variants = {"", "\nI2.V2", "\nIG calc IPol (IG meas)",
                                                        "\nIG calc 3V0", "\nIG meas 3V0"};
    if (kind >= 0 && kind <= 4)
        return std::string(DIRECTION_ANGLE) + variants[static_cast<std::size_t>(kind)];
    if (kind >= 5 && kind <= 9)
        return std::string(DIRECTION_CHARACTERISTIC) + variants[static_cast<std::size_t>(kind - 5)];
    switch (kind)
    {
    case 10:
        return "Polarizing Quantity";
    case 11:
        return "3V0";
    case 12:
        return "IG limit angle 1";
    case 13:
        return "IG limit angle 2";
    case 14:
        return "IG min";
    default:
        return {};
    }
}

// Replaces the first "%" and the one character after it, so "Set %s" with "2" becomes "Set 2". The
// letter is not interpreted, and a second placeholder would stay as it is.
std::string Format(const char* format, const std::string& value)
{
    std::string text(format);
    const std::size_t at = text.find('%');
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

// The test for finite values also rejects NaN.
bool Usable(double value)
{
    return std::isfinite(value) && std::fabs(value) < LARGEST_DRAWN;
}

// The chart coordinate of a value on an axis: its decimal logarithm on a logarithmic one.
double ToChart(const dt_axis& axis, double value)
{
    return axis.logarithmic ? std::log10(value) : value;
}

double FromChart(const dt_axis& axis, double value)
{
    // The inverse of ToChart.
    return axis.logarithmic ? std::pow(10.0, value) : value;
}

// Cuts the segment a-b to the rectangle (Liang-Barsky); false when nothing of it lies inside.
bool ClipSegment(dt_point& a, dt_point& b, double x0, double y0, double x1, double y1)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double t0 = 0.0;
    double t1 = 1.0;
    // One entry per side, in the order left, right, lower, upper. p tells how the segment moves
    // against the side (negative when entering, positive when leaving), q how far inside the side
    // its start lies. Example: from (-5, 5) to (15, 5) in a rectangle of 0 to 10, the left side
    // gives t = -5 / -20 = 0.25 and the right side 15 / 20 = 0.75, which leaves (0, 5) to (10, 5).
    const std::array<double, 4> p = {-dx, dx, -dy, dy};
    const std::array<double, 4> q = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
    for (std::size_t i = 0; i < 4; ++i)
    {
        // Parallel to this side: the segment lies wholly outside it or is not limited by it, and a
        // division by zero is avoided.
        if (p[i] == 0.0)
        {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // The segment leaves through one side before it enters through another. Equal values pass,
        // so a mere touch yields a segment of no length.
        if (t0 > t1)
            return false;
    }
    // Both ends are computed from the old start, so neither may be written back before the other
    // is known.
    const dt_point start{a.x + t0 * dx, a.y + t0 * dy};
    const dt_point end{a.x + t1 * dx, a.y + t1 * dy};
    a = start;
    b = end;
    return true;
}

// A point in chart coordinates, its huge values held at a bound far outside any range; false
// when it cannot be placed (not a number, or 0 and below on a logarithmic axis without a fixed
// minimum).
bool ToChartPoint(const dt_point& point, const dt_axis& x, const dt_axis& y, bool xFixed, bool yFixed,
                  dt_point& out)
{
    const auto one = [](const dt_axis& axis, bool fixed, double value, double& result)
    {
        if (std::isnan(value))
            return false;
        // Such a value has no logarithm. With a fixed minimum it is placed on the lower edge of
        // the axis, so the curve runs to the edge instead of breaking off.
        if (axis.logarithmic && value <= 0.0)
        {
            if (!fixed)
                return false;
            result = ToChart(axis, axis.min);
            return true;
        }
        // Far enough outside for the clip, near enough to keep its arithmetic exact.
        const double span = std::max(std::fabs(ToChart(axis, axis.max) - ToChart(axis, axis.min)), 1.0);
        // For a linear axis from 0 to 10 the bound is 1e6 * 10 + 10 = 10000010. For a logarithmic
        // one from 1 to 1000 the chart span is 3 and the bound 3000003.
        const double bound = 1e6 * span + std::fabs(ToChart(axis, axis.max));
        result = std::clamp(ToChart(axis, std::clamp(value, -std::numeric_limits<double>::max(),
                                                     std::numeric_limits<double>::max())),
                            -bound, bound);
        return true;
    };
    // When x fails, y is not computed, so the output may be used only after a true result.
    return one(x, xFixed, point.x, out.x) && one(y, yFixed, point.y, out.y);
}

} // namespace

std::uint32_t Colour(int index)
{
    static const std::array<std::uint32_t, 10> colours = {0x4169E1, 0x8A2BE2, 0x006400, 0xB8860B, 0xFF7F50,
                                                          0x00FFFF, 0xFF00FF, 0x90EE90, 0x800000, 0x008B8B};
    // Index 0 and every index outside 1 to 9 share the first colour.
    return index >= 1 && index <= 9 ? colours[static_cast<std::size_t>(index)] : colours[0];
}

// The fixed text of the legend kind wins over the curve's own name. Example: kind 3, set "2" of
// two sets and adaptive set 1 in use give "Direction Angle\nIG calc 3V0\nSet 2; AdaptSet 1".
std::string SeriesName(const dt_chart_curve& curve, int multiSets)
{
    std::string name = FixedSeriesText(curve.legendKind);
    if (curve.legendKind < 0 || curve.legendKind > 14)
        name = curve.name;
    // The set is named only when there are at least two to tell apart; "0" counts as no set.
    if (!curve.setNumber.empty() && curve.setNumber != "0" && multiSets >= 2)
        name += "\n" + Format("Set %s", curve.setNumber);
    if (curve.adaptiveValuesInUse)
        name += "; " + (curve.adaptiveSet != 0 ? Format("AdaptSet %d", std::to_string(curve.adaptiveSet))
                                               : std::string("DefaultSet"));
    return name;
}

std::vector<dt_series> BuildSeries(const std::vector<dt_chart_curve>& curves, int multiSets)
{
    std::vector<dt_series> series;
    series.reserve(curves.size());
    int counter = 0;
    for (const dt_chart_curve& curve : curves)
    {
        // The automatic colours repeat after ten curves, so the eleventh takes the first colour
        // again.
        if (counter >= 10)
            counter = 0;
        dt_series one;
        one.name = SeriesName(curve, multiSets);
        // A curve with its own colour still advances the counter, so an automatic colour depends
        // on the curve's position in the list.
        one.rgb = Colour(curve.colourIndex >= 0 ? curve.colourIndex : counter);
        ++counter;
        one.lineWidth = std::clamp(curve.lineWidth, 1, 10);
        one.dashed = curve.dashed;
        for (const dt_chart_point& point : curve.points)
        {
            // The first point opens a piece even without the segment mark, so no piece is ever
            // empty. A curve without points becomes a series without pieces.
            if (one.pieces.empty() || point.newSegment)
                one.pieces.emplace_back();
            one.pieces.back().push_back({point.x, point.y});
        }
        series.push_back(std::move(one));
    }
    return series;
}

dt_axis MakeAxis(const dt_chart_axis& record, const std::vector<dt_series>& series, bool x, int minorUnits)
{
    dt_axis axis;
    axis.name = AxisName(record.quantity);
    axis.logarithmic = record.logarithmic;
    axis.crossAtZero = record.placement != 0;
    axis.minorUnits = minorUnits;
    // The range of the points that can be drawn on this axis.
    double low = std::numeric_limits<double>::infinity();
    // Low starts above high, so the range stays reversed when no point qualifies; that is how
    // missing points are recognised below.
    double high = -low;
    for (const dt_series& one : series)
        for (const std::vector<dt_point>& piece : one.pieces)
            for (const dt_point& point : piece)
            {
                const double value = x ? point.x : point.y;
                if (Usable(value) && (!axis.logarithmic || value > 0.0))
                {
                    low = std::min(low, value);
                    high = std::max(high, value);
                }
            }
    const bool havePoints = low <= high;
    const auto valid = [&](double value) { return Usable(value) && (!axis.logarithmic || value > 0.0); };
    // Each limit is chosen on its own: the fixed value if it can be placed on this axis, else that
    // of the points, else a default. Without points the defaults are 1 to 10 on a logarithmic axis
    // and 0 to 1 on a linear one.
    axis.min = record.fixedMinimum && valid(record.minimum) ? record.minimum
               : havePoints                                 ? low
               : axis.logarithmic                           ? 1.0
                                                            : 0.0;
    axis.max = record.fixedMaximum && valid(record.maximum) ? record.maximum
               : havePoints                                 ? high
               : axis.logarithmic                           ? 10.0
                                                            : 1.0;
    // Example: a fixed minimum of 50 with points from 1 to 20 and no fixed maximum gives 50 to 20.
    // Both limits are then replaced and the range is 1 to 20, so a fixed limit is not guaranteed
    // to survive.
    if (!(axis.min < axis.max))
    {
        // An empty or reversed range: that of the points, widened when they all lie on one value.
        axis.min = havePoints ? low : (axis.logarithmic ? 1.0 : 0.0);
        axis.max = havePoints ? high : (axis.logarithmic ? 10.0 : 1.0);
        if (!(axis.min < axis.max))
        {
            if (axis.logarithmic)
            {
                // One decade to each side: a single value of 5 gives 0.5 to 50.
                axis.min /= 10.0;
                axis.max *= 10.0;
            }
            else
            {
                // A tenth of the value to each side, but at least 0.5: 20 gives 18 to 22, and 0
                // gives -0.5 to 0.5.
                const double half = std::max(std::fabs(axis.min) * 0.1, 0.5);
                axis.min -= half;
                axis.max += half;
            }
        }
    }
    return axis;
}

// Gives both axes the same number of units per pixel, so that circles and angles keep their shape.
// Logarithmic axes or a plot without an area leave the ranges as they are.
void EqualScale(dt_axis& x, dt_axis& y, double width, double height)
{
    if (x.logarithmic || y.logarithmic || !(width > 0.0) || !(height > 0.0))
        return;
    // The coarser scale wins, so no range shrinks. Example: 0 to 10 on both axes in 100 by 50
    // pixels gives 0.1 and 0.2 units per pixel; with 0.2, x grows to -5 to 15 and y stays.
    const double perPixel = std::max((x.max - x.min) / width, (y.max - y.min) / height);
    const auto grow = [](dt_axis& axis, double span)
    {
        const double middle = (axis.min + axis.max) / 2.0;
        axis.min = middle - span / 2.0;
        axis.max = middle + span / 2.0;
    };
    grow(x, perPixel * width);
    grow(y, perPixel * height);
}

void SquareAboutOrigin(dt_axis& x, dt_axis& y)
{
    if (x.logarithmic || y.logarithmic)
        return;
    // The largest distance from zero on either axis serves for both: x from -2 to 5 and y from -8
    // to 3 both become -8 to 8.
    const double reach = std::max({std::fabs(x.min), std::fabs(x.max), std::fabs(y.min), std::fabs(y.max)});
    x.min = y.min = -reach;
    x.max = y.max = reach;
    x.crossAtZero = y.crossAtZero = true;
}

void Clip(std::vector<dt_series>& series, const dt_axis& x, const dt_axis& y, bool xMinimumFixed,
          bool yMinimumFixed)
{
    // The cutting is done in chart coordinates, because a segment is taken as straight there, on a
    // logarithmic axis too. The results are converted back to values before they are stored.
    const double x0 = ToChart(x, x.min);
    const double x1 = ToChart(x, x.max);
    const double y0 = ToChart(y, y.min);
    const double y1 = ToChart(y, y.max);
    for (dt_series& one : series)
    {
        std::vector<std::vector<dt_point>> pieces;
        for (const std::vector<dt_point>& piece : one.pieces)
        {
            std::vector<dt_point> current;
            // Ends the line collected so far. The clear after the move puts the vector back into a
            // known empty state for the next line.
            const auto flush = [&]
            {
                if (!current.empty())
                    pieces.push_back(std::move(current));
                current.clear();
            };
            bool havePrevious = false;
            dt_point previous;
            for (const dt_point& point : piece)
            {
                dt_point chart;
                if (!ToChartPoint(point, x, y, xMinimumFixed, yMinimumFixed, chart))
                {
                    // A point that cannot be placed breaks the line: nothing joins its neighbours
                    // across the gap.
                    flush();
                    havePrevious = false;
                    continue;
                }
                // The first point after a start or a gap is only remembered, as it takes a second
                // one to make a segment.
                if (!havePrevious)
                {
                    // A single point inside is kept; a segment from it follows.
                    if (piece.size() == 1 && chart.x >= x0 && chart.x <= x1 && chart.y >= y0 && chart.y <= y1)
                        current.push_back({FromChart(x, chart.x), FromChart(y, chart.y)});
                    previous = chart;
                    havePrevious = true;
                    continue;
                }
                // ClipSegment overwrites its arguments, so it works on copies. The next segment
                // must start from the uncut point, or its direction would change.
                dt_point a = previous;
                dt_point b = chart;
                previous = chart;
                if (!ClipSegment(a, b, x0, y0, x1, y1))
                {
                    flush();
                    continue;
                }
                const dt_point start{FromChart(x, a.x), FromChart(y, a.y)};
                const dt_point end{FromChart(x, b.x), FromChart(y, b.y)};
                // A start that differs from the last stored end means that the curve left the
                // range and came back in, so a new piece begins. An equal start continues the line
                // and is not stored twice.
                if (current.empty() || current.back().x != start.x || current.back().y != start.y)
                {
                    flush();
                    current.push_back(start);
                }
                current.push_back(end);
            }
            flush();
        }
        // One piece may have become several or none. The series itself stays in the list even when
        // nothing of it is visible, so positions in the list do not shift.
        one.pieces = std::move(pieces);
    }
}

// The powers of ten within the range: 0.5 to 200 gives 1, 10 and 100. A range inside one decade,
// such as 2 to 8, gives none.
std::vector<double> DecadeTicks(double min, double max)
{
    std::vector<double> ticks;
    // Written as negated comparisons so that NaN is turned away too.
    if (!(min > 0.0) || !(max > min) || !std::isfinite(max))
        return ticks;
    // The small tolerance keeps a limit that is itself a power of ten from being lost when its
    // logarithm is rounded.
    const double first = std::ceil(std::log10(min) - 1e-9);
    const double last = std::floor(std::log10(max) + 1e-9);
    for (double decade = first; decade <= last && ticks.size() < MAX_DECADES; decade += 1.0)
        ticks.push_back(std::pow(10.0, decade));
    return ticks;
}

std::string AxisName(int quantity)
{
    static const std::array<const char*, 17> names = {"",
                                                      "I/Ib",
                                                      "Id/Ib",
                                                      "IS/Ib",
                                                      "Pickup/%",
                                                      "R/Ohm",
                                                      "t/s",
                                                      "V/V",
                                                      "V/Vn",
                                                      "X/Ohm",
                                                      "Number of Operations",
                                                      "Interrupted Current in kA per operation",
                                                      "I2/Ib",
                                                      "I2/In",
                                                      "I2/Ib or I2/In",
                                                      "I/In",
                                                      "V/f / %"};
    // Entry 0 is only a placeholder that lets the quantity serve directly as the index; it and
    // unknown quantities give an empty name.
    if (quantity < 1 || quantity > 16)
        return {};
    // The name is followed by two heavy line characters and a pointer, which together form an
    // arrow.
    return std::string(names[static_cast<std::size_t>(quantity)]) + "  \u2501\u2501\u25BA";
}

std::string ChartTitle(int kind)
{
    // The position in the table is the chart kind, so entries must not be moved. Kinds 14 and 15
    // repeat the titles of 1 and 2.
    static const std::array<const char*, 25> titles = {"Switchgear Wear",
                                                       "Trip Overcurrent",
                                                       "Reset Overcurrent",
                                                       "Phase Differential",
                                                       "Earth Fault Differential",
                                                       "Load Blinder",
                                                       "Loss of Excitation",
                                                       "LVRT",
                                                       "Unbalance",
                                                       "Generator Unbalance",
                                                       "Out of Step",
                                                       "Overexcitation",
                                                       "Power Swing Blocking",
                                                       "Phase Distance Protection",
                                                       "Trip Overcurrent",
                                                       "Reset Overcurrent",
                                                       "Voltage Restraint Overcurrent",
                                                       "Thermal Model",
                                                       "Thermal Overload",
                                                       "Time Dependent Undervoltage",
                                                       "Overcurrent Differential Protection",
                                                       "Open CT Supervision",
                                                       "Phase Fault Direction",
                                                       "Ground Fault Direction IG calculated",
                                                       "Ground Fault Direction IG measured"};
    return kind >= 0 && kind <= 24 ? titles[static_cast<std::size_t>(kind)] : std::string();
}

// Coarser than ChartTitle: known kinds without a case of their own share "Trip Curve", as kind 7
// does, whose title is "LVRT". Kinds outside 0 to 24 give an empty text.
std::string CurveTypeName(int kind)
{
    switch (kind)
    {
    case 0:
        return "Switchgear Wear";
    case 1:
    case 14:
        return "Trip Overcurrent";
    case 2:
    case 15:
        return "Reset Overcurrent";
    case 16:
        return "Voltage Restraint Overcurrent";
    case 22:
    case 23:
    case 24:
        return ChartTitle(kind);
    default:
        return kind >= 0 && kind <= 24 ? "Trip Curve" : std::string();
    }
}

bool IsImpedancePlane(int kind)
{
    // By their titles: Load Blinder, Loss of Excitation, Out of Step, Power Swing Blocking and
    // Phase Distance Protection.
    return kind == 5 || kind == 6 || kind == 10 || kind == 12 || kind == 13;
}

bool IsDirectionDiagram(int kind)
{
    // The three fault direction charts at the end of the title table.
    return kind >= 22 && kind <= 24;
}

bool AreLabelsConsidered(std::size_t shownSeries, bool alwaysShowLabels)
{
    // With no series shown, only the setting can turn the labels on.
    return shownSeries == 1 || alwaysShowLabels;
}

std::vector<dt_label> MakeLabels(const std::vector<dt_chart_label>& labels)
{
    std::vector<dt_label> made;
    for (const dt_chart_label& label : labels)
    {
        // Labels without a finite position are dropped, so the result can be shorter than the
        // input and its indexes need not match.
        if (!std::isfinite(label.x) || !std::isfinite(label.y))
            continue;
        std::string text = label.text;
        // The direction only stands in for a missing text. With a direction other than 0 or 1 the
        // label is kept with an empty text.
        if (text.empty())
            text = label.direction == 0 ? "forward" : label.direction == 1 ? "reverse" : "";
        made.push_back({text, {label.x, label.y}, label.connector});
    }
    return made;
}

std::string PositionText(double x, double y)
{
    char text[128];
    // Six decimals each: 1.5 and 2 give "X/Y: 1.500000 / 2.000000". Very large values need more
    // digits than the buffer holds and are cut off at its end.
    std::snprintf(text, sizeof text, "X/Y: %f / %f", x, y);
    return text;
}

// One text per reason, in the same order.
std::vector<std::string> MissingCurves(const std::vector<std::string>& reasons)
{
    std::vector<std::string> texts;
    texts.reserve(reasons.size());
    for (const std::string& reason : reasons)
        texts.push_back("No curve: " + reason);
    return texts;
}

} // namespace CChartPresentation
