#pragma once

// The time characteristics of the negative-sequence overcurrent protection (kind 8) and of the
// generator unbalance protection (kind 9): the tripping time over the negative-sequence current,
// a definite-time step or an inverse-time curve t = K / I2².

#include "charts/CKsn_Chart_Data.h"

#include <string>
#include <vector>

class CUnbalancedCharts : public CKsn_Chart_Data
{
public:
    explicit CUnbalancedCharts(CKsn_Chart_Data* owner);
    ~CUnbalancedCharts() override;

    void ReadSettings(int kind);
    void ReadNegativeSequenceSettings(const dt_module_info& function, const std::string& setNumber);
    void ReadGeneratorUnbalanceSettings(const dt_module_info& function, const std::string& setNumber);
    bool CalculateCharts(std::vector<dt_chart_curve>& curves) override;
    bool GetXAxisScale(dt_chart_axis& axis) override;
    bool GetYAxisScale(dt_chart_axis& axis) override;

    static void AddDefiniteTimeCurve(double time, double pickup, std::vector<dt_chart_point>& points);
    static void AddInverseTimeCurve(double k, double pickup, std::vector<dt_chart_point>& points);

private:
    void CalculateNegativeSequenceCharts(std::vector<dt_chart_curve>& curves);
    void CalculateGeneratorUnbalanceCharts(std::vector<dt_chart_curve>& curves);
    void AppendCurve(const dt_chart_setting& key, dt_chart_curve& curve, std::vector<dt_chart_curve>& curves);

    std::vector<dt_chart_setting> m_Pickup;
    std::vector<dt_chart_setting> m_Characteristic;
    std::vector<dt_chart_setting> m_DefiniteTime;
    std::vector<dt_chart_setting> m_MaximumTime;
    std::vector<dt_chart_setting> m_MinimumTime;
    std::vector<dt_chart_setting> m_TimeFactor;
    std::vector<dt_chart_setting> m_Sources;
    int m_Kind = 8;
    int m_XQuantity = -1;
};
