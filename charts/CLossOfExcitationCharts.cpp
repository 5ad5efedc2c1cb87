/*
 * Draws a circle on the X axis for each set of loss-of-excitation settings and, where the
 * directional setting is on, a line through the origin. The settings of the owner's current
 * function are read first, then CalculateCharts builds the curves and records the range of their
 * points, and the axis methods add a margin to that range. Until a calculation has run, the axes
 * rest on the range the constructor takes from an empty point list.
 */
#include "charts/CLossOfExcitationCharts.h"

#include "charts/CMathUtilities.h"

#include <cmath>

CLossOfExcitationCharts::CLossOfExcitationCharts(CKsn_Chart_Data* owner)
{
    m_pOwner = owner;
    GetPointRange({}, m_Range);
}

CLossOfExcitationCharts::~CLossOfExcitationCharts() = default;

void CLossOfExcitationCharts::ReadSettings(int /*kind*/)
{
    for (std::vector<dt_chart_setting>* list :
         {&m_Diameter, &m_TopReactance, &m_Directional, &m_DirectionalAngle, &m_Sources})
        list->clear();
    m_pOwner->ForEachCurveSource(m_pOwner->GetCurrentFunction(), {},
                                 [this](const dt_module_info& function, const std::string& set)
                                 { ReadCurveSettings(function, set); });
}

void CLossOfExcitationCharts::ReadCurveSettings(const dt_module_info& function, const std::string& setNumber)
{
    CKsn_Chart_Data& owner = *m_pOwner;
    m_Sources.push_back(MakeSource(function, setNumber));
    owner.ReadFunctionSetting(function, "MultiSet/Fct/LOE_ZP", setNumber, m_Diameter);
    owner.ReadFunctionSetting(function, "MultiSet/Fct/LOE_XD", setNumber, m_TopReactance);
    std::string directional;
    JoinSettingPath(directional, function.path, "MultiSet/Fct/LOE_ZDIR");
    // The directional pair is read only where the set has a value for the switch. A set without
    // one adds nothing to either list, and its circle is still drawn.
    if (owner.HasSettingValue(directional, setNumber))
    {
        owner.ReadFunctionSetting(function, "MultiSet/Fct/LOE_ZDIR", setNumber, m_Directional);
        owner.ReadFunctionSetting(function, "MultiSet/Fct/LOE_ZDIRANG", setNumber, m_DirectionalAngle);
    }
}

bool CLossOfExcitationCharts::CalculateCharts(std::vector<dt_chart_curve>& curves)
{
    const CMathUtilities math;
    std::vector<dt_chart_point> all;
    for (const dt_chart_setting& key :
         CurveKeys(m_Sources, {&m_Diameter, &m_TopReactance, &m_Directional, &m_DirectionalAngle}))
    {
        if (FindCurveSetting(m_Diameter, key) == nullptr)
            continue;
        const double zp = CurveValue(m_Diameter, key);
        const double xd = CurveValue(m_TopReactance, key);
        if (!RequirePositive(key, "diameter", zp) || !RequireFinite(key, "reactance", xd))
            continue;
        dt_chart_curve curve;
        // The circle hangs from the reactance setting: its top lies at xd and its bottom at xd -
        // zp. A diameter of 20 with xd = -2 puts the centre at -12, and the circle runs from -2
        // down to -22.
        math.AddCirclePoints(zp, 0.0, xd - zp / 2.0, curve.points);
        if (CurveText(m_Directional, key) == "true")
        {
            const double angle = CurveValue(m_DirectionalAngle, key);
            // An angle that fails the check drops the whole curve, the circle included, because
            // nothing has been added to curves yet.
            if (!RequireFinite(key, "directional angle", angle))
                continue;
            const double half = zp / 2.0 + GetMargin(zp / 2.0, m_MarginPercent);
            dt_chart_point end{half, CMathUtilities::TanDegreesTimes(half, angle), false};
            // A steep line is cut where it leaves the chart, so that it cannot widen the axes.
            if (std::fabs(end.y) > LINE_END)
            {
                // Both coordinates shrink by the same factor, so the line keeps its angle. With
                // half = 12 and 89.5 degrees, end.y is about 1375; the factor 0.545 brings the end
                // to (6.55, 750).
                const double scale = LINE_END / std::fabs(end.y);
                end.x *= scale;
                end.y *= scale;
            }
            // The flag starts a new segment; without it a stroke would run from the closing point
            // of the circle to the line.
            curve.points.push_back({-end.x, -end.y, true});
            curve.points.push_back(end);
        }
        if (!RequireFinitePoints(key, curve))
            continue;
        SetCurveLabel(key, curve);
        all.insert(all.end(), curve.points.begin(), curve.points.end());
        curves.push_back(std::move(curve));
    }
    GetPointRange(all, m_Range);
    return !curves.empty();
}

bool CLossOfExcitationCharts::GetXAxisScale(dt_chart_axis& axis)
{
    axis.logarithmic = false;
    axis.placement = -1;
    axis.fixedMinimum = true;
    axis.fixedMaximum = true;
    axis.quantity = 5;
    if (IsEmptyRange(m_Range))
    {
        axis.minimum = -1.0;
        axis.maximum = 1.0;
        return true;
    }
    // The left edge alone is enough for the margin, as circle and line are both symmetrical about
    // x = 0.
    const double margin = GetMargin(m_Range.minX, m_MarginPercent);
    axis.minimum = m_Range.minX - margin;
    axis.maximum = m_Range.maxX + margin;
    KeepFinite(axis);
    return true;
}

bool CLossOfExcitationCharts::GetYAxisScale(dt_chart_axis& axis)
{
    axis.logarithmic = false;
    axis.placement = -1;
    axis.fixedMinimum = true;
    axis.fixedMaximum = true;
    axis.quantity = 9;
    if (IsEmptyRange(m_Range))
    {
        axis.minimum = -1.0;
        axis.maximum = 1.0;
        return true;
    }
    const double margin = GetMargin(m_Range.maxY - m_Range.minY, m_MarginPercent);
    axis.minimum = m_Range.minY - margin;
    axis.maximum = m_Range.maxY + margin;
    KeepFinite(axis);
    return true;
}
