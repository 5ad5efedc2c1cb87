#pragma once

// The definite-time step of the overcurrent differential protection (kind 20) and of the open CT
// supervision (kind 21): above the threshold "Vgt" the function operates after the time "t".

#include "charts/CKsn_Chart_Data.h"

#include <string>
#include <vector>

class COvercurrentDifferentialProtectionCharts : public CKsn_Chart_Data
{
public:
    explicit COvercurrentDifferentialProtectionCharts(CKsn_Chart_Data* owner);
    ~COvercurrentDifferentialProtectionCharts() override;

    void ClearSettings();
    void ReadSettings(int kind, const dt_module_info& function);
    void ReadCurveSettings(const dt_module_info& function, const std::string& setNumber);
    bool CalculateCharts(std::vector<dt_chart_curve>& curves) override;
    bool GetXAxisScale(dt_chart_axis& axis) override;
    bool GetYAxisScale(dt_chart_axis& axis) override;

private:
    std::vector<dt_chart_setting> m_Threshold;
    std::vector<dt_chart_setting> m_Time;
    std::vector<dt_chart_setting> m_Sources;
    double m_XMaximum = 1000.0;
    double m_YMaximum = 1.0;
};
