/*
 * Builds the tripping line of a differential protection function, differential current over
 * restraint, for each function and parameter set to be shown. ReadSettings must run first: it
 * fills one list per setting, and each entry carries the curve it belongs to. CalculateCharts then
 * joins the lists by that key, checks the numbers and turns them into the corner points of a line
 * that never falls below the minimum current.
 */
#include "charts/CDifferentialProtectionCharts.h"

#include <algorithm>

CDifferentialProtectionCharts::CDifferentialProtectionCharts(CKsn_Chart_Data* owner)
{
    m_pOwner = owner;
}

CDifferentialProtectionCharts::~CDifferentialProtectionCharts() = default;

void CDifferentialProtectionCharts::ReadSettings(int /*kind*/)
{
    // All seven lists are emptied together; entries left from an earlier reading would otherwise
    // be joined with the new ones.
    for (std::vector<dt_chart_setting>* list :
         {&m_MinimumCurrent, &m_CurrentAtZero, &m_CurrentAtFirst, &m_CurrentAtSecond, &m_FirstBreakpoint,
          &m_SecondBreakpoint, &m_Sources})
        list->clear();
    m_pOwner->ForEachCurveSource(m_pOwner->GetCurrentFunction(), {},
                                 [this](const dt_module_info& function, const std::string& set)
                                 { ReadCurveSettings(function, set); });
}

void CDifferentialProtectionCharts::ReadCurveSettings(const dt_module_info& function,
                                                      const std::string& setNumber)
{
    CKsn_Chart_Data& owner = *m_pOwner;
    m_Sources.push_back(MakeSource(function, setNumber));
    // The module name picks the setting family: "Id" reads MultiSet/Fct/Id_min, any other name
    // MultiSet/Fct/Ide_min.
    const std::string prefix = function.mdm == "Id" ? "MultiSet/Fct/Id_" : "MultiSet/Fct/Ide_";
    owner.ReadFunctionSetting(function, prefix + "min", setNumber, m_MinimumCurrent);
    owner.ReadFunctionSetting(function, prefix + "Is0", setNumber, m_CurrentAtZero);
    owner.ReadFunctionSetting(function, prefix + "Is1", setNumber, m_CurrentAtFirst);
    owner.ReadFunctionSetting(function, prefix + "Is2", setNumber, m_CurrentAtSecond);

    std::string first;
    std::string second;
    JoinSettingPath(first, function.path, "MultiSet/Fct/Is1");
    JoinSettingPath(second, function.path, "MultiSet/Fct/Is2");
    // The breakpoints are taken from the settings only as a pair. If either has no value, both
    // fall back to 2.0 and 10.0, so a set value is not mixed with a default.
    if (owner.HasSettingValue(first, setNumber) && owner.HasSettingValue(second, setNumber))
    {
        owner.ReadFunctionSetting(function, "MultiSet/Fct/Is1", setNumber, m_FirstBreakpoint);
        owner.ReadFunctionSetting(function, "MultiSet/Fct/Is2", setNumber, m_SecondBreakpoint);
        return;
    }
    dt_chart_setting breakpoint = MakeSource(function, setNumber);
    breakpoint.value = "2.0";
    m_FirstBreakpoint.push_back(breakpoint);
    breakpoint.value = "10.0";
    m_SecondBreakpoint.push_back(breakpoint);
}

// Example: m 0.3, a0 0, a1 1, a2 5, s1 2 and s2 10 give (0, 0.3), (0.6, 0.3), (2, 1), (10, 5). The
// caller must ensure 0 < s1 < s2, as the slopes divide by those distances.
void CDifferentialProtectionCharts::AddCharacteristicPoints(double m, double a0, double a1, double a2,
                                                            double s1, double s2,
                                                            std::vector<dt_chart_point>& points)
{
    // The corners of the two segments and where they cross the minimum, each raised to it.
    std::vector<dt_chart_point> corners;
    const auto crossing = [&](double x0, double y0, double x1, double y1)
    {
        // Negative only when the ends lie strictly on opposite sides of the minimum, so y1 differs
        // from y0 and the slope is not zero. An end exactly on the minimum is already a corner.
        if ((y0 - m) * (y1 - m) < 0.0)
            corners.push_back({x0 + (m - y0) / ((y1 - y0) / (x1 - x0)), m, false});
    };
    corners.push_back({0.0, std::max(m, a0), false});
    crossing(0.0, a0, s1, a1);
    corners.push_back({s1, std::max(m, a1), false});
    crossing(s1, a1, s2, a2);
    corners.push_back({s2, std::max(m, a2), false});

    // A corner inside a run along the minimum is no corner of the line.
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        // Exact comparison works because these heights are copies of m, not results of arithmetic.
        // With m 0.3, a0 and a1 0.2, a2 1, s1 2 and s2 10, the corner at 2 is dropped and those at
        // 0 and 3 stay.
        const bool inside = i > 0 && i + 1 < corners.size() && corners[i - 1].y == m && corners[i].y == m &&
                            corners[i + 1].y == m;
        if (!inside)
            points.push_back(corners[i]);
    }
}

bool CDifferentialProtectionCharts::CalculateCharts(std::vector<dt_chart_curve>& curves)
{
    for (const dt_chart_setting& key :
         CurveKeys(m_Sources, {&m_MinimumCurrent, &m_CurrentAtZero, &m_CurrentAtFirst, &m_CurrentAtSecond,
                               &m_FirstBreakpoint, &m_SecondBreakpoint}))
    {
        // A curve without a minimum setting is passed over, with no reason recorded here.
        const dt_chart_setting* minimum = FindCurveSetting(m_MinimumCurrent, key);
        if (minimum == nullptr)
            continue;
        const double m = ToDouble(minimum->value);
        const double a0 = CurveValue(m_CurrentAtZero, key);
        const double a1 = CurveValue(m_CurrentAtFirst, key);
        const double a2 = CurveValue(m_CurrentAtSecond, key);
        const double s1 = CurveValue(m_FirstBreakpoint, key);
        const double s2 = CurveValue(m_SecondBreakpoint, key);
        if (!RequireFinite(key, "minimum differential current", m) ||
            !RequireFinite(key, "differential current at restraint 0", a0) ||
            !RequireFinite(key, "differential current at the first breakpoint", a1) ||
            !RequireFinite(key, "differential current at the second breakpoint", a2) ||
            !RequirePositive(key, "first breakpoint", s1) || !RequireFinite(key, "second breakpoint", s2))
            continue;
        // Equal breakpoints are refused too, since the second segment would have no width to
        // divide by.
        if (!(s2 > s1))
        {
            AddReason(key, "the second breakpoint is not above the first: no curve");
            continue;
        }
        dt_chart_curve curve;
        AddCharacteristicPoints(m, a0, a1, a2, s1, s2, curve.points);
        // Finite settings can still overflow in the slope arithmetic, so the finished points are
        // checked as well.
        if (!RequireFinitePoints(key, curve))
            continue;
        SetCurveLabel(key, curve);
        curves.push_back(std::move(curve));

        const dt_chart_setting* second = FindCurveSetting(m_CurrentAtSecond, key);
        AddTextLabel({minimum->shortText, -1, 0.0, m, 0.0, true});
        AddTextLabel({second != nullptr ? second->shortText : std::string(), -1, 0.0, a2, 0.0, true});
    }
    // Looks at the whole list, so curves the caller had already put there also make the result
    // true.
    return !curves.empty();
}

// Both axes start at a fixed zero and leave the upper end open.
bool CDifferentialProtectionCharts::GetXAxisScale(dt_chart_axis& axis)
{
    axis.logarithmic = false;
    axis.placement = -1;
    axis.fixedMinimum = true;
    axis.minimum = 0.0;
    axis.fixedMaximum = false;
    axis.quantity = 3;
    return true;
}

bool CDifferentialProtectionCharts::GetYAxisScale(dt_chart_axis& axis)
{
    axis.logarithmic = false;
    axis.placement = -1;
    axis.fixedMinimum = true;
    axis.minimum = 0.0;
    axis.fixedMaximum = false;
    axis.quantity = 2;
    return true;
}
