#pragma once

// What a characteristic chart shows, from the curves, axes and labels of the chart manager, without
// a window: the series with their legend names, colours, widths and pieces; the axis ranges that
// the scale records give (or the drawn points, where a record cannot be applied); the title and the
// curve-type name of each chart kind; which labels are drawn and their texts. The pieces are cut to
// the axis ranges in chart coordinates, so nothing huge or non-finite reaches a painter.

#include "charts/ChartTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace CChartPresentation
{

struct dt_point
{
    double x = 0.0;
    double y = 0.0;
};

struct dt_series
{
    std::string name;
    // Red in the high byte.
    std::uint32_t rgb = 0;
    int lineWidth = 1;
    bool dashed = false;
    // The lines of the curve, each drawn on its own.
    std::vector<std::vector<dt_point>> pieces;
};

struct dt_axis
{
    std::string name;
    bool logarithmic = false;
    double min = 0.0;
    double max = 1.0;
    // The other axis crosses this one at zero where this range holds it, else at its edge.
    bool crossAtZero = false;
    int minorUnits = 2;
};

struct dt_label
{
    std::string text;
    dt_point at;
    bool connector = false;
};

// The colour of an index: 1 to 9 the named colours, anything else RoyalBlue.
std::uint32_t Colour(int index);
// The legend name of a curve: its fixed text or name, "Set %s" in a model of several sets, and
// the adaptive set.
std::string SeriesName(const dt_chart_curve& curve, int multiSets);
// The series of one build: automatic colours from RoyalBlue on, wrapping after ten; a point that
// begins a segment starts a new piece. Nothing of an earlier build stays.
std::vector<dt_series> BuildSeries(const std::vector<dt_chart_curve>& curves, int multiSets);

// The axis a scale record gives over the series' points (x or y). A record whose range is empty,
// reversed, not finite or (logarithmic) not above 0 takes the range of the drawn points, 0 .. 1
// (1 .. 10 logarithmic) without any.
dt_axis MakeAxis(const dt_chart_axis& record, const std::vector<dt_series>& series, bool x, int minorUnits);
// The impedance plane: one unit as long on both axes; each range grows about its middle until the
// ranges have the ratio of the plot's width to its height.
void EqualScale(dt_axis& x, dt_axis& y, double width, double height);
// The direction diagram: both axes the same range about the origin.
void SquareAboutOrigin(dt_axis& x, dt_axis& y);
// Cuts every piece to the axes' ranges; on a logarithmic axis a coordinate of 0 or below lies on
// the minimum's edge when the record fixed it, else it is left out and breaks the line.
void Clip(std::vector<dt_series>& series, const dt_axis& x, const dt_axis& y, bool xMinimumFixed,
          bool yMinimumFixed);

// The decade ticks of a logarithmic range (powers of ten within it, at most 40).
std::vector<double> DecadeTicks(double min, double max);

std::string AxisName(int quantity);
std::string ChartTitle(int kind);
std::string CurveTypeName(int kind);
// The impedance plane kinds (5, 6, 10, 12, 13) and the direction diagrams (22 to 24).
bool IsImpedancePlane(int kind);
bool IsDirectionDiagram(int kind);

// Labels are drawn with exactly one curve shown, or always where the manager says so.
bool AreLabelsConsidered(std::size_t shownSeries, bool alwaysShowLabels);
std::vector<dt_label> MakeLabels(const std::vector<dt_chart_label>& labels);

// "X/Y: %f / %f".
std::string PositionText(double x, double y);
// "No curve: name, Set n: reason" for each reason of the manager.
std::vector<std::string> MissingCurves(const std::vector<std::string>& reasons);

} // namespace CChartPresentation
