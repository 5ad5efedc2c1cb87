#pragma once

// The impedance characteristic of the loss-of-excitation protection (kind 6) in the R-X plane: an
// offset circle below the R axis and, with the directional element on, a line through the origin
// at the directional angle.

#include "charts/CKsn_Chart_Data.h"

#include <string>
#include <vector>

class CLossOfExcitationCharts : public CKsn_Chart_Data
{
public:
    explicit CLossOfExcitationCharts(CKsn_Chart_Data* owner);
    ~CLossOfExcitationCharts() override;

    void ReadSettings(int kind);
    void ReadCurveSettings(const dt_module_info& function, const std::string& setNumber);
    bool CalculateCharts(std::vector<dt_chart_curve>& curves) override;
    bool GetXAxisScale(dt_chart_axis& axis) override;
    bool GetYAxisScale(dt_chart_axis& axis) override;

    // Where the directional line ends: the lines that leave the chart run to 750 ohms.
    static constexpr double LINE_END = 750.0;

private:
    std::vector<dt_chart_setting> m_Diameter;
    std::vector<dt_chart_setting> m_TopReactance;
    std::vector<dt_chart_setting> m_Directional;
    std::vector<dt_chart_setting> m_DirectionalAngle;
    std::vector<dt_chart_setting> m_Sources;
    dt_chart_range m_Range;
    int m_MarginPercent = 20;
};
