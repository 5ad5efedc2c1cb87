#pragma once

// The series of the motor protection curve dialog without its window: series 0 is the recorded
// start, series i + 1 the settings curve of list row i. Only points with a time and a multiple
// above 0 are drawn (the chart's axes are logarithmic); choosing another parameter set computes
// the settings curves again and shows every one.

#include "recorders/CMotorProtectionCurveUtilities.h"

#include <string>
#include <vector>

class CMotorCurveSeries
{
public:
    struct Series
    {
        std::string name;
        dt_curve_colour colour;
        std::vector<dt_curve_point> points; // the drawn points only
        bool visible = true;
    };

    CMotorCurveSeries(CMotorProtectionCurveUtilities* utilities, const dt_motor_curve& recorded,
                      const std::vector<dt_motor_curve>& curves);

    const std::vector<Series>& GetSeries() const { return m_Series; }
    int GetRowCount() const { return static_cast<int>(m_Series.size()) - 1; }
    const std::string& GetRowName(int row) const
    {
        return m_Series.at(static_cast<std::size_t>(row) + 1).name;
    }
    bool IsRowVisible(int row) const { return m_Series.at(static_cast<std::size_t>(row) + 1).visible; }
    void SetRowVisible(int row, bool visible);

    bool GetShowMarkers() const { return m_bShowMarkers; }
    void SetShowMarkers(bool show) { m_bShowMarkers = show; }

    // Settings curves of parameter set index + 1; every row visible again.
    void SelectParameterSet(int index);

    // The points a logarithmic chart can draw: finite, time and multiple above 0.
    static std::vector<dt_curve_point> DrawnPoints(const std::vector<dt_curve_point>& points);

    // The parameter set count a model's multiSets text gives: 0 for an empty or non-numeric text.
    static int ParameterSetCount(const std::string& multiSets);

private:
    void SetSettingsCurves(const std::vector<dt_motor_curve>& curves);

    CMotorProtectionCurveUtilities* m_pCurveUtilities;
    std::vector<Series> m_Series;
    bool m_bShowMarkers = false;
};
