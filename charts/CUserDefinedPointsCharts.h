#pragma once

// The curves whose points the user sets as pairs of parameters: the switchgear wear curve (kind 0,
// operations over the interrupted current), the low-voltage ride-through profile (kind 7) and the
// time-dependent undervoltage characteristic (kind 19), both voltage over time. Each curve joins
// its points in the order of the table.

#include "charts/CKsn_Chart_Data.h"

#include <string>
#include <utility>
#include <vector>

class CUserDefinedPointsCharts : public CKsn_Chart_Data
{
public:
    explicit CUserDefinedPointsCharts(CKsn_Chart_Data* owner);
    ~CUserDefinedPointsCharts() override;

    using PathPair = std::pair<std::string, std::string>;

    void ReadSettings(int kind);
    void AddCurveEntry(const dt_module_info& function, const std::string& setNumber);
    void AddPointPaths(const std::string& functionPath, const std::string& xSuffix,
                       const std::string& ySuffix);
    void ReadPoints(const std::vector<PathPair>& pairs, const std::string& setNumber,
                    std::vector<dt_chart_point>& points);
    bool CalculateCharts(std::vector<dt_chart_curve>& curves) override;
    // For kinds 0, 7 and 19; any other kind leaves the axis unchanged and returns false.
    bool GetXAxisScale(dt_chart_axis& axis) override;
    bool GetYAxisScale(dt_chart_axis& axis) override;

private:
    struct CurveEntry
    {
        dt_module_info function;
        std::string setNumber;
        std::vector<PathPair> pairs;
    };

    int m_Kind = -1;
    std::vector<PathPair> m_WorkList;
    std::vector<CurveEntry> m_CurveEntries;
};
