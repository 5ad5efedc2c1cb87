#pragma once

// The out-of-step (power swing) characteristic in the impedance plane: for every swing zone a
// Mho circle through its forward and offset reach points and two blinders parallel to the
// impedance line that cross the R axis at the blinder settings.

#include "charts/CKsn_Chart_Data.h"

#include <string>
#include <vector>

class COutOfStepCharts : public CKsn_Chart_Data
{
public:
    explicit COutOfStepCharts(CKsn_Chart_Data* owner);
    ~COutOfStepCharts() override;

    void ClearSettings();
    void ReadSettings(int kind, const dt_module_info& function);
    void ReadCurveSettings(const dt_module_info& function, const std::string& setNumber);
    bool CalculateCharts(std::vector<dt_chart_curve>& curves) override;
    bool GetXAxisScale(dt_chart_axis& axis) override;
    bool GetYAxisScale(dt_chart_axis& axis) override;

    // Where the blinders end above and below the R axis.
    static constexpr double LINE_END = 750.0;
    // The rise over the reach points' distance below which the impedance line counts as horizontal.
    static constexpr double HORIZONTAL = 1e-12;

private:
    std::vector<dt_chart_setting> m_Reach;
    std::vector<dt_chart_setting> m_ReachAngle;
    std::vector<dt_chart_setting> m_OffsetReach;
    std::vector<dt_chart_setting> m_OffsetAngle;
    std::vector<dt_chart_setting> m_BlinderA;
    std::vector<dt_chart_setting> m_BlinderB;
    std::vector<dt_chart_setting> m_Sources;
    std::vector<dt_chart_point> m_ExtremePoints;
    dt_chart_range m_Range;
    int m_MarginPercent = 50;
};
