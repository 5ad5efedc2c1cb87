#pragma once

// The directional characteristic of the directional settings of class "VT_2_1": phase fault
// direction (kind 22) and ground fault direction with the earth current calculated (kind 23) or
// measured (kind 24). A diagram about the origin: in the angle modes the direction arrow, the
// boundary between forward and reverse and, in the dual modes, a second pair; in the cos/sin
// modes the threshold lines and the limit-angle lines; always the polarizing arrow.

#include "charts/CKsn_Chart_Data.h"

#include <string>
#include <vector>

class CGroundFaultDirectionCharts : public CKsn_Chart_Data
{
public:
    explicit CGroundFaultDirectionCharts(CKsn_Chart_Data* owner);
    ~CGroundFaultDirectionCharts() override;

    void ReadSettings(int kind);
    void ReadCurveSettings(const dt_module_info& function, const std::string& setNumber);
    bool CalculateCharts(std::vector<dt_chart_curve>& curves) override;
    bool GetXAxisScale(dt_chart_axis& axis) override;
    bool GetYAxisScale(dt_chart_axis& axis) override;

    // The half-width of an axis: 1 outside the cos/sin modes of kinds 23 and 24.
    double GetRange(bool selector) const;
    void AddArrow(double angle, double length, bool withHead, std::vector<dt_chart_point>& points) const;
    void GetArrowHead(const dt_chart_point& tip, double angle, double length, dt_chart_point& first,
                      dt_chart_point& second) const;
    void AddBoundaryLine(double angle, std::vector<dt_chart_point>& points) const;
    void AddThresholdCurve(bool cosine, const dt_chart_setting& threshold,
                           std::vector<dt_chart_curve>& curves);
    void AddLimitAngleCurves(bool cosine, const dt_chart_setting& first, const dt_chart_setting& second,
                             std::vector<dt_chart_curve>& curves);
    void AddDirectionLabel(double angle);
    void AddSideLabels();

private:
    // An axis from -r to r, titled "I/In" when it carries the current of the cos/sin modes.
    void FillAxis(double r, bool currentAxis, dt_chart_axis& axis) const;

    enum Setting
    {
        PHASE_SYSTEM_MTA,
        ROTARY_FIELD,
        EARTH_SYSTEM_MTA,
        IR_DIR_CTRL,
        IX_DIR_CTRL,
        IX_ANGLE1,
        IX_ANGLE2,
        IX_THRESHOLD,
        IR_ANGLE1,
        IR_ANGLE2,
        IR_THRESHOLD,
        SETTING_COUNT,
    };

    // Draws the cos/sin characteristic of one record; false, with a reason, when its limit
    // angles make it meaningless.
    bool AddCosSinCurves(const dt_chart_setting& key, bool cosine, Setting first, Setting second,
                         Setting threshold, std::vector<dt_chart_curve>& curves);
    void AddCurve(const dt_chart_setting& key, std::vector<dt_chart_curve>& curves, dt_chart_curve& curve);

    std::vector<dt_chart_setting> m_Settings[SETTING_COUNT];
    std::vector<dt_chart_setting> m_Sources;
    int m_Kind = 22;
    bool m_CosSinMode = false;
    bool m_Cosine = false;
    double m_Threshold = 1.0;
    double m_AxisRatio = 1.0;
    double m_FirstAngle = 0.0;
    double m_SecondAngle = 0.0;
};
