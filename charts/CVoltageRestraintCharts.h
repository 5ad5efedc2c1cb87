#pragma once

// How the voltage-restrained overcurrent protection (kind 16) lowers its pickup with the voltage:
// 25 % of the setting at low voltage, rising in proportion to the voltage up to 100 % at the
// restraint voltage, and 100 % above it.

#include "charts/CKsn_Chart_Data.h"

#include <string>
#include <vector>

class CVoltageRestraintCharts : public CKsn_Chart_Data
{
public:
    explicit CVoltageRestraintCharts(CKsn_Chart_Data* owner);
    ~CVoltageRestraintCharts() override;

    void ReadSettings(int kind);
    void ReadCurveSettings(const dt_module_info& function, const std::string& setNumber);
    bool CalculateCharts(std::vector<dt_chart_curve>& curves) override;
    bool GetXAxisScale(dt_chart_axis& axis) override;
    bool GetYAxisScale(dt_chart_axis& axis) override;

private:
    std::vector<dt_chart_setting> m_RestraintVoltage;
    std::vector<dt_chart_setting> m_Sources;
    double m_XMaximum = 0.0;
};
