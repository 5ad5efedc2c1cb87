#pragma once

// The time characteristic of the over-excitation protection (kind 11): the tripping time over the
// voltage-to-frequency ratio in percent, a definite-time step or one of three inverse curves.

#include "charts/CKsn_Chart_Data.h"

#include <string>
#include <vector>

class COverExcitationCharts : public CKsn_Chart_Data
{
public:
    explicit COverExcitationCharts(CKsn_Chart_Data* owner);
    ~COverExcitationCharts() override;

    void ReadSettings(int kind);
    void ReadCurveSettings(const dt_module_info& function, const std::string& setNumber);
    bool CalculateCharts(std::vector<dt_chart_curve>& curves) override;
    bool GetXAxisScale(dt_chart_axis& axis) override;
    bool GetYAxisScale(dt_chart_axis& axis) override;

    // The exponent of an inverse curve shape: 1 for "INV_B", 0.5 for "INV_C", else 2 ("INV_A").
    static double ShapeExponent(const std::string& shape);

private:
    std::vector<dt_chart_setting> m_Pickup;
    std::vector<dt_chart_setting> m_CurveShape;
    std::vector<dt_chart_setting> m_DefiniteTime;
    std::vector<dt_chart_setting> m_TimeMultiplier;
    std::vector<dt_chart_setting> m_Sources;
};
