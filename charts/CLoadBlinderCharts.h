#pragma once

// The load blinder (load encroachment) characteristic in the impedance plane: the boundary of the
// forward load region (a load line at the positive load angle, an arc of the load resistance
// circle and a load line at the negative load angle) and its mirror image through the origin for
// the reverse load region.

#include "charts/CKsn_Chart_Data.h"

#include <string>
#include <vector>

class CLoadBlinderCharts : public CKsn_Chart_Data
{
public:
    explicit CLoadBlinderCharts(CKsn_Chart_Data* owner);
    ~CLoadBlinderCharts() override;

    void ClearSettings();
    void ReadSettings(int kind, const dt_module_info& function);
    void ReadCurveSettings(const dt_module_info& function, const std::string& setNumber);
    bool CalculateCharts(std::vector<dt_chart_curve>& curves) override;
    // One load line from 750 ohms in to the reach on the load circle (the other way round for a
    // negative angle); the inner point is handed back.
    static void AddLoadLine(double reach, double angle, dt_chart_point& inner,
                            std::vector<dt_chart_point>& points);
    bool GetXAxisScale(dt_chart_axis& axis) override;
    bool GetYAxisScale(dt_chart_axis& axis) override;

    static constexpr double LINE_END = 750.0;

private:
    std::vector<dt_chart_setting> m_Resistance;
    std::vector<dt_chart_setting> m_PositiveAngle;
    std::vector<dt_chart_setting> m_NegativeAngle;
    std::vector<dt_chart_setting> m_Sources;
    std::vector<dt_chart_point> m_ExtremePoints;
    dt_chart_range m_Range;
    int m_MarginPercent = 50;
};
