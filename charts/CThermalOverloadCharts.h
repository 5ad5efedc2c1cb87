#pragma once

// The tripping curve of the thermal overload protection (kind 18) from a cold state,
// t = Tw · ln(x² / (x² - (IB · K)²)), over the current on logarithmic axes.

#include "charts/CKsn_Chart_Data.h"

#include <string>
#include <vector>

class CThermalOverloadCharts : public CKsn_Chart_Data
{
public:
    explicit CThermalOverloadCharts(CKsn_Chart_Data* owner);
    ~CThermalOverloadCharts() override;

    void ReadSettings(int kind);
    void ReadCurveSettings(const dt_module_info& function, const std::string& setNumber);
    // The points of one curve; true when there are any.
    static bool CalculateTripCurve(double ib, double k, double tw, std::vector<dt_chart_point>& points);
    bool CalculateCharts(std::vector<dt_chart_curve>& curves) override;
    bool GetXAxisScale(dt_chart_axis& axis) override;
    bool GetYAxisScale(dt_chart_axis& axis) override;

private:
    std::vector<dt_chart_setting> m_BaseCurrent;
    std::vector<dt_chart_setting> m_Factor;
    std::vector<dt_chart_setting> m_TimeConstant;
    std::vector<dt_chart_setting> m_Sources;
};
