#pragma once

// The records in which the chart classes hand curves, axes and point texts to the chart view, and
// in which they keep the settings they read.

#include <limits>
#include <string>
#include <vector>

// The open end of a curve: a coordinate at the largest finite double runs off the chart.
inline constexpr double CHART_OPEN_END = std::numeric_limits<double>::max();

struct dt_chart_point
{
    double x = 0.0;
    double y = 0.0;
    // The point begins a further line inside the same curve.
    bool newSegment = false;
};

struct dt_chart_curve
{
    std::string name;
    std::string setNumber;
    int adaptiveSet = 0;
    bool adaptiveValuesInUse = false;
    std::vector<dt_chart_point> points;
    // -1 for an ordinary curve; 0 to 14 select a fixed legend text of the chart view.
    int legendKind = -1;
    int lineWidth = 1;
    bool dashed = false;
    // 1 to 9 one of the view's fixed colours, -1 the next colour of its rotation.
    int colourIndex = -1;
};

struct dt_chart_axis
{
    bool logarithmic = false;
    // -1 for every axis but one; 0 gives the axis the chart kit's alternative placement.
    int placement = 0;
    bool fixedMinimum = false;
    bool fixedMaximum = false;
    double minimum = 0.0;
    double maximum = 0.0;
    // The axis title (1 "I/Ib" to 16 "V/f / %"); any other value leaves the axis without one.
    int quantity = 0;
};

struct dt_chart_label
{
    std::string text;
    // -1 for none; with an empty text 0 shows "forward" and 1 "reverse".
    int direction = -1;
    double x = 0.0;
    double y = 0.0;
    double spare = 0.0;
    // The view draws the text away from the point, with a connector.
    bool connector = false;
};

// One value of one setting as the chart classes read it.
struct dt_chart_setting
{
    std::string value;
    std::string shortText;
    std::string curveName;
    std::string setNumber;
    int adaptiveSet = 0;
    // The model path of the function the value belongs to: the settings of one curve are paired
    // by function, set number and adaptive set.
    std::string functionPath;
};

struct dt_chart_kind
{
    int kind = -1;
    std::vector<std::string> settingPaths;
    std::string className;
    std::string alternativeClassName;
    // Empty: no condition; only the empty string: only modules without a doc group.
    std::vector<std::string> docGroups;
    std::string minimumVersion;
    std::string maximumVersion;
};

struct dt_chart_range
{
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
};
