/*
 * Turns the restraint voltages of the chosen curve sources into curves of the pickup in percent
 * over the voltage. ReadSettings asks the owner for the sources and collects their settings in the
 * members, so it has to run before CalculateCharts. CalculateCharts leaves the common x end in
 * m_XMaximum, from which GetXAxisScale takes its limit afterwards.
 */
#include "charts/CVoltageRestraintCharts.h"

#include <algorithm>
#include <cmath>

CVoltageRestraintCharts::CVoltageRestraintCharts(CKsn_Chart_Data* owner)
{
    m_pOwner = owner;
}

CVoltageRestraintCharts::~CVoltageRestraintCharts() = default;

void CVoltageRestraintCharts::ReadSettings(int /*kind*/)
{
    // Emptied first because ReadCurveSettings appends to the lists; a second read would otherwise
    // add to the first.
    m_RestraintVoltage.clear();
    m_Sources.clear();
    m_pOwner->ForEachCurveSource(m_pOwner->GetCurrentFunction(), {},
                                 [this](const dt_module_info& function, const std::string& set)
                                 { ReadCurveSettings(function, set); });
}

void CVoltageRestraintCharts::ReadCurveSettings(const dt_module_info& function, const std::string& setNumber)
{
    m_Sources.push_back(MakeSource(function, setNumber));
    m_pOwner->ReadFunctionSetting(function, "MultiSet/Fct/VrestrainedMAX", setNumber, m_RestraintVoltage);
}

bool CVoltageRestraintCharts::CalculateCharts(std::vector<dt_chart_curve>& curves)
{
    // The settings that give a curve, with the common end 10 % beyond the largest of them.
    std::vector<std::pair<dt_chart_setting, double>> restraints;
    m_XMaximum = 0.0;
    for (const dt_chart_setting& key : CurveKeys(m_Sources, {&m_RestraintVoltage}))
    {
        const double v = CurveValue(m_RestraintVoltage, key);
        if (!RequirePositive(key, "restraint voltage", v))
            continue;
        m_XMaximum = std::max(m_XMaximum, v + GetMargin(v, 10.0));
        restraints.emplace_back(key, v);
    }
    // A second loop, because the common end has to be known first: voltages of 80 and 100 both run
    // to 110.
    for (const auto& [key, v] : restraints)
    {
        dt_chart_curve curve;
        // With v = 100 as the largest setting the points are (0, 25), (25, 25), (100, 100) and
        // (110, 100).
        curve.points = {{0.0, 25.0, false},
                        {std::fabs(v) * 25.0 / 100.0, 25.0, false},
                        {v, 100.0, false},
                        {m_XMaximum, 100.0, false}};
        if (!RequireFinitePoints(key, curve))
            continue;
        SetCurveLabel(key, curve);
        curves.push_back(std::move(curve));
    }
    // Curves already in the list on entry count as well.
    return !curves.empty();
}

bool CVoltageRestraintCharts::GetXAxisScale(dt_chart_axis& axis)
{
    axis.logarithmic = false;
    axis.placement = -1;
    axis.fixedMinimum = true;
    axis.minimum = 0.0;
    axis.fixedMaximum = true;
    // Without a curve the axis keeps a span of its own.
    axis.maximum = m_XMaximum > 0.0 ? m_XMaximum : 1.0;
    axis.quantity = 8;
    KeepFinite(axis);
    return true;
}

bool CVoltageRestraintCharts::GetYAxisScale(dt_chart_axis& axis)
{
    axis.logarithmic = false;
    axis.placement = -1;
    axis.fixedMinimum = true;
    axis.minimum = 0.0;
    axis.fixedMaximum = true;
    axis.maximum = 100.0;
    axis.quantity = 4;
    return true;
}
