#pragma once

// What the chart tests share: a fixture function charted in one call, and the check that no
// coordinate left a chart class infinite or not a number.

#include "ChartFixture.h"
#include "charts/CKsn_Chart_Data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ChartTestSupport
{

// Every coordinate finite, the largest finite double (the open end) included.
inline bool AllFinite(const std::vector<dt_chart_curve>& curves)
{
    for (const dt_chart_curve& curve : curves)
    {
        for (const dt_chart_point& point : curve.points)
        {
            if (!std::isfinite(point.x) || !std::isfinite(point.y))
                return false;
        }
    }
    return true;
}

inline bool AxisFinite(const dt_chart_axis& axis)
{
    return std::isfinite(axis.minimum) && std::isfinite(axis.maximum) && axis.minimum <= axis.maximum;
}

// A fixture function of a kind with the settings, initialised with its kind current.
struct Chart
{
    CChartSettingsTable table;
    CKsn_Chart_Data manager;
    std::vector<dt_chart_curve> curves;
    bool result = false;

    Chart(int kind, const std::vector<std::string>& settings, const std::string& versionDiagram = "1",
          const char* docGroup = nullptr)
    {
        const std::string menu =
            ChartFixture::AddFunction(table, kind, "F", settings, "F", versionDiagram, docGroup);
        initialised = manager.Initialize(&table, menu);
        for (const dt_chart_kind& matched : manager.GetMatchedKinds())
        {
            if (matched.kind == kind)
                manager.SetCurrentKind(matched);
        }
    }
    bool Calculate()
    {
        result = manager.CalculateCharts(curves);
        return result;
    }
    dt_chart_axis XAxis()
    {
        dt_chart_axis axis;
        manager.GetXAxisScale(axis);
        return axis;
    }
    dt_chart_axis YAxis()
    {
        dt_chart_axis axis;
        manager.GetYAxisScale(axis);
        return axis;
    }
    bool initialised = false;
};

// The settings of a kind's good set with one assignment replaced (or added).
inline std::vector<std::string> With(std::vector<std::string> settings, const std::string& assignment)
{
    const std::string suffix = assignment.substr(0, assignment.find('=') + 1);
    for (std::string& setting : settings)
    {
        if (setting.starts_with(suffix))
        {
            setting = assignment;
            return settings;
        }
    }
    settings.push_back(assignment);
    return settings;
}

} // namespace ChartTestSupport
