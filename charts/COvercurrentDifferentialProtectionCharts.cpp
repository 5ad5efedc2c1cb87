/*
 * Turns each pair of threshold and time into a step of two lines on linear axes. ReadSettings
 * empties the lists and lets the owner call ReadCurveSettings for the sources and sets, and
 * CalculateCharts then looks the values up by curve key. GetYAxisScale ends the axis at
 * m_YMaximum, which CalculateCharts works out, so the curves have to be calculated before the axis
 * is asked for.
 */
#include "charts/COvercurrentDifferentialProtectionCharts.h"

#include <algorithm>

COvercurrentDifferentialProtectionCharts::COvercurrentDifferentialProtectionCharts(CKsn_Chart_Data* owner)
{
    m_pOwner = owner;
    ClearSettings();
}

COvercurrentDifferentialProtectionCharts::~COvercurrentDifferentialProtectionCharts() = default;

void COvercurrentDifferentialProtectionCharts::ClearSettings()
{
    m_Threshold.clear();
    m_Time.clear();
    m_Sources.clear();
}

void COvercurrentDifferentialProtectionCharts::ReadSettings(int /*kind*/, const dt_module_info& function)
{
    // The sources share the same lists, so they are emptied once here and not in
    // ReadCurveSettings, which runs again for further sources and sets.
    ClearSettings();
    m_pOwner->ForEachCurveSource(function, {},
                                 [this](const dt_module_info& source, const std::string& set)
                                 { ReadCurveSettings(source, set); });
}

void COvercurrentDifferentialProtectionCharts::ReadCurveSettings(const dt_module_info& function,
                                                                 const std::string& setNumber)
{
    m_Sources.push_back(MakeSource(function, setNumber));
    m_pOwner->ReadFunctionSetting(function, "MultiSet/Fct/Vgt", setNumber, m_Threshold);
    m_pOwner->ReadFunctionSetting(function, "MultiSet/Fct/t", setNumber, m_Time);
}

bool COvercurrentDifferentialProtectionCharts::CalculateCharts(std::vector<dt_chart_curve>& curves)
{
    struct Step
    {
        dt_chart_setting key;
        double threshold;
        double time;
    };
    // Two passes are needed: every vertical line starts at m_YMaximum, which is final only after
    // all times have been seen.
    std::vector<Step> steps;
    m_YMaximum = 1.0;
    for (const dt_chart_setting& key : CurveKeys(m_Sources, {&m_Threshold, &m_Time}))
    {
        if (FindCurveSetting(m_Threshold, key) == nullptr)
            continue;
        const double v = CurveValue(m_Threshold, key);
        const double t = CurveValue(m_Time, key);
        if (!RequireFinite(key, "threshold", v) || !RequireFinite(key, "time", t))
            continue;
        m_YMaximum = std::max(m_YMaximum, t + GetMargin(t, 50.0));
        steps.push_back({key, v, t});
    }
    for (const Step& step : steps)
    {
        dt_chart_curve curve;
        // With threshold 200, time 5 and m_YMaximum 8 the line runs (200, 8), (200, 5), (1000, 5).
        curve.points = {{step.threshold, m_YMaximum, false},
                        {step.threshold, step.time, false},
                        {m_XMaximum, step.time, false}};
        if (!RequireFinitePoints(step.key, curve))
            continue;
        SetCurveLabel(step.key, curve);
        curves.push_back(std::move(curve));
        // Not null, since the first pass kept only keys with a threshold. The time may be missing,
        // and its label text is then empty.
        const dt_chart_setting* threshold = FindCurveSetting(m_Threshold, step.key);
        const dt_chart_setting* time = FindCurveSetting(m_Time, step.key);
        AddTextLabel({threshold->shortText, -1, step.threshold, 0.0, 0.0, true});
        AddTextLabel({time != nullptr ? time->shortText : std::string(), -1, 0.0, step.time, 0.0, true});
    }
    return !curves.empty();
}

bool COvercurrentDifferentialProtectionCharts::GetXAxisScale(dt_chart_axis& axis)
{
    axis.logarithmic = false;
    axis.placement = -1;
    axis.fixedMinimum = true;
    axis.minimum = 0.0;
    axis.fixedMaximum = true;
    axis.maximum = m_XMaximum;
    axis.quantity = 7;
    return true;
}

bool COvercurrentDifferentialProtectionCharts::GetYAxisScale(dt_chart_axis& axis)
{
    axis.logarithmic = false;
    axis.placement = -1;
    axis.fixedMinimum = true;
    axis.minimum = 0.0;
    axis.fixedMaximum = true;
    axis.maximum = m_YMaximum;
    axis.quantity = 6;
    // A finite time can still overflow when its margin is added.
    KeepFinite(axis);
    return true;
}
