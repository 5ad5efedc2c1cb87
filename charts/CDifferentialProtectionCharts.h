#pragma once

// The tripping characteristic of the phase differential (kind 3, class "Id") and the earth fault
// differential protection (kind 4, class "Ide"): the differential current at which the function
// trips over the restraint current, both in multiples of the base current.

#include "charts/CKsn_Chart_Data.h"

#include <string>
#include <vector>

class CDifferentialProtectionCharts : public CKsn_Chart_Data
{
public:
    explicit CDifferentialProtectionCharts(CKsn_Chart_Data* owner);
    ~CDifferentialProtectionCharts() override;

    void ReadSettings(int kind);
    void ReadCurveSettings(const dt_module_info& function, const std::string& setNumber);
    bool CalculateCharts(std::vector<dt_chart_curve>& curves) override;
    bool GetXAxisScale(dt_chart_axis& axis) override;
    bool GetYAxisScale(dt_chart_axis& axis) override;

    // The characteristic: the larger of the minimum differential current m and the two segments
    // (0, a0) to (s1, a1) to (s2, a2), from restraint 0 up to s2; s1 > 0 and s2 > s1.
    static void AddCharacteristicPoints(double m, double a0, double a1, double a2, double s1, double s2,
                                        std::vector<dt_chart_point>& points);

private:
    std::vector<dt_chart_setting> m_MinimumCurrent;
    std::vector<dt_chart_setting> m_CurrentAtZero;
    std::vector<dt_chart_setting> m_CurrentAtFirst;
    std::vector<dt_chart_setting> m_CurrentAtSecond;
    std::vector<dt_chart_setting> m_FirstBreakpoint;
    std::vector<dt_chart_setting> m_SecondBreakpoint;
    std::vector<dt_chart_setting> m_Sources;
};
