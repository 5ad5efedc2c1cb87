/*
 * Builds the time-over-current curves for two protection functions, chosen by kind: 9 takes the
 * generator branch and any other value the negative-sequence branch. ReadSettings has to run
 * first; it fills one settings list per quantity through the owner and notes in m_XQuantity which
 * unit the pickups use. CalculateCharts then goes through the keys made from m_Sources, looks up
 * each key's values in those lists, checks them and appends one curve per key that passes. The
 * axis methods rely on the same state, so they too belong after ReadSettings.
 */
#include "charts/CUnbalancedCharts.h"

#include <algorithm>
#include <cmath>

CUnbalancedCharts::CUnbalancedCharts(CKsn_Chart_Data* owner)
{
    m_pOwner = owner;
}

CUnbalancedCharts::~CUnbalancedCharts() = default;

void CUnbalancedCharts::ReadSettings(int kind)
{
    m_Kind = kind;
    // The readers append to m_Sources, so without this a second call would still carry the sources
    // of the first.
    for (std::vector<dt_chart_setting>* list : {&m_Pickup, &m_Characteristic, &m_DefiniteTime, &m_MaximumTime,
                                                &m_MinimumTime, &m_TimeFactor, &m_Sources})
        list->clear();
    // -1 means no pickup unit seen yet; the negative-sequence reader builds on this value from one
    // function to the next.
    m_XQuantity = -1;
    m_pOwner->ForEachCurveSource(m_pOwner->GetCurrentFunction(), {},
                                 [this](const dt_module_info& function, const std::string& set)
                                 {
                                     if (m_Kind == 9)
                                         ReadGeneratorUnbalanceSettings(function, set);
                                     else
                                         ReadNegativeSequenceSettings(function, set);
                                 });
}

// Picks the pickup setting by which of the two is shown, I2 being asked first, so a function
// showing both counts as I2. The unit is merged over all functions read: 13 for I2, 12 for I2FLA,
// 14 once both occur. For example I2, I2FLA, I2 gives 13, then 14, and stays 14.
void CUnbalancedCharts::ReadNegativeSequenceSettings(const dt_module_info& function,
                                                     const std::string& setNumber)
{
    CKsn_Chart_Data& owner = *m_pOwner;
    const auto shown = [&](const char* suffix)
    {
        std::string path;
        JoinSettingPath(path, function.path, suffix);
        return owner.IsSettingShown(path, setNumber);
    };
    const char* pickup = nullptr;
    if (shown("MultiSet/Fct/I2"))
    {
        pickup = "MultiSet/Fct/I2";
        m_XQuantity = m_XQuantity == -1 ? 13 : m_XQuantity == 12 ? 14 : m_XQuantity;
    }
    else if (shown("MultiSet/Fct/I2FLA"))
    {
        pickup = "MultiSet/Fct/I2FLA";
        m_XQuantity = m_XQuantity == -1 ? 12 : m_XQuantity == 13 ? 14 : m_XQuantity;
    }
    // Leaving before m_Sources is extended keeps a function with neither pickup shown from
    // contributing a source.
    if (pickup == nullptr)
        return;
    m_Sources.push_back(MakeSource(function, setNumber));
    owner.ReadFunctionSetting(function, pickup, setNumber, m_Pickup);
    owner.ReadFunctionSetting(function, "MultiSet/Fct/INV/K", setNumber, m_TimeFactor);
    owner.ReadFunctionSetting(function, "MultiSet/Fct/Char", setNumber, m_Characteristic);
    owner.ReadFunctionSetting(function, "MultiSet/Fct/DEFT/t", setNumber, m_DefiniteTime);
}

void CUnbalancedCharts::ReadGeneratorUnbalanceSettings(const dt_module_info& function,
                                                       const std::string& setNumber)
{
    CKsn_Chart_Data& owner = *m_pOwner;
    m_Sources.push_back(MakeSource(function, setNumber));
    owner.ReadFunctionSetting(function, "MultiSet/Fct/I2FLA", setNumber, m_Pickup);
    // The settings read here decide which pass of CalculateGeneratorUnbalanceCharts draws the
    // function: the first looks for a definite time, the second for Tmax.
    if (function.docGroup == "46G_DEFT")
        owner.ReadFunctionSetting(function, "MultiSet/Fct/DEFT/t", setNumber, m_DefiniteTime);
    else
    {
        owner.ReadFunctionSetting(function, "MultiSet/Fct/INV/K", setNumber, m_TimeFactor);
        owner.ReadFunctionSetting(function, "MultiSet/Fct/INV/Tmax", setNumber, m_MaximumTime);
        owner.ReadFunctionSetting(function, "MultiSet/Fct/INV/Tmin", setNumber, m_MinimumTime);
    }
    m_XQuantity = 12;
}

// Draws the step from the open top down to the time at the pickup, then right to the open end. A
// time of 0 leaves just the vertical part, as a logarithmic axis has no place for a level at 0.
void CUnbalancedCharts::AddDefiniteTimeCurve(double time, double pickup, std::vector<dt_chart_point>& points)
{
    points.push_back({pickup, CHART_OPEN_END, false});
    points.push_back({pickup, time, false});
    if (time > 0.0)
        points.push_back({CHART_OPEN_END, time, false});
}

// Samples t = k / (x² - pickup²) on a grid that coarsens as x grows: steps of 0.001 up to 0.109,
// 0.01 up to 1.09, then 0.1 up to 12.0. The ranges meet without repeating an x, so the points stay
// in ascending order.
void CUnbalancedCharts::AddInverseTimeCurve(double k, double pickup, std::vector<dt_chart_point>& points)
{
    const auto add = [&](double x)
    {
        const double t = k / (x * x - pickup * pickup);
        // Below the pickup t is negative and at the pickup it is infinite, so both drop out here.
        // With k = 10 and pickup 0.1, x = 0.14 gives about 1042 and is dropped, while x = 0.15
        // gives 800 and becomes the first point.
        if (t > 0.0 && t <= 1000.01)
            points.push_back({x, t, false});
    };
    for (int i = 0; i <= 99; ++i)
        add(0.010 + 0.001 * i);
    for (int i = 1; i <= 99; ++i)
        add(0.1 + 0.01 * i);
    // Ends at 2.0 after the third loop and is the base from which the last loop goes on to 12.0.
    double last = 1.0;
    for (int i = 1; i <= 10; ++i)
    {
        last = 1.0 + 0.1 * i;
        add(last);
    }
    for (int i = 1; i <= 100; ++i)
        add(last + 0.1 * i);
}

// Moves the curve into the list, so the caller must not use it afterwards; the label therefore has
// to be set before the move. A curve that fails the check is left out.
void CUnbalancedCharts::AppendCurve(const dt_chart_setting& key, dt_chart_curve& curve,
                                    std::vector<dt_chart_curve>& curves)
{
    if (!RequireFinitePoints(key, curve))
        return;
    SetCurveLabel(key, curve);
    curves.push_back(std::move(curve));
}

void CUnbalancedCharts::CalculateNegativeSequenceCharts(std::vector<dt_chart_curve>& curves)
{
    for (const dt_chart_setting& key :
         CurveKeys(m_Sources, {&m_Pickup, &m_TimeFactor, &m_Characteristic, &m_DefiniteTime}))
    {
        if (FindCurveSetting(m_Pickup, key) == nullptr)
            continue;
        const double pickup = CurveValue(m_Pickup, key);
        const std::string characteristic = CurveText(m_Characteristic, key);
        if (!RequirePositive(key, "pickup", pickup))
            continue;
        dt_chart_curve curve;
        if (characteristic == "DEFT")
        {
            const double time = CurveValue(m_DefiniteTime, key);
            if (!RequireFinite(key, "definite time", time))
                continue;
            AddDefiniteTimeCurve(time, pickup, curve.points);
        }
        else if (characteristic == "INVS")
        {
            const double k = CurveValue(m_TimeFactor, key);
            if (!RequirePositive(key, "K", k))
                continue;
            AddInverseTimeCurve(k, pickup, curve.points);
        }
        else
        {
            // Records why this key has no curve and goes on, so the other keys are still drawn.
            AddReason(key, "characteristic \"" + characteristic + "\" is unknown: no curve");
            continue;
        }
        AppendCurve(key, curve, curves);
    }
}

void CUnbalancedCharts::CalculateGeneratorUnbalanceCharts(std::vector<dt_chart_curve>& curves)
{
    const std::vector<dt_chart_setting> keys =
        CurveKeys(m_Sources, {&m_Pickup, &m_DefiniteTime, &m_TimeFactor, &m_MaximumTime, &m_MinimumTime});
    // The definite-time functions first, then the inverse ones, each from its own settings.
    for (const dt_chart_setting& key : keys)
    {
        if (FindCurveSetting(m_DefiniteTime, key) == nullptr)
            continue;
        const double pickup = CurveValue(m_Pickup, key);
        const double time = CurveValue(m_DefiniteTime, key);
        if (!RequirePositive(key, "pickup", pickup) || !RequireFinite(key, "definite time", time))
            continue;
        dt_chart_curve curve;
        AddDefiniteTimeCurve(time, pickup, curve.points);
        AppendCurve(key, curve, curves);
    }
    // The curve t = k / x² is a straight line on two logarithmic axes, so its end points are
    // enough and no sampling is needed. Tmax and Tmin cap it above and below.
    for (const dt_chart_setting& key : keys)
    {
        if (FindCurveSetting(m_MaximumTime, key) == nullptr)
            continue;
        const double p = CurveValue(m_Pickup, key);
        const double k = CurveValue(m_TimeFactor, key);
        const double tMax = CurveValue(m_MaximumTime, key);
        const double tMin = CurveValue(m_MinimumTime, key);
        if (!RequirePositive(key, "pickup", p) || !RequirePositive(key, "K", k) ||
            !RequirePositive(key, "Tmax", tMax) || !RequirePositive(key, "Tmin", tMin))
            continue;
        dt_chart_curve curve;
        const double tp = k / (p * p);
        curve.points.push_back({p, CHART_OPEN_END, false});
        // With k = 10, p = 0.1, Tmax = 500 and Tmin = 5, tp is 1000, so the curve runs flat at 500
        // from 0.1 to about 0.141, falls to 5 at about 1.414 and stays there up to 100. With p =
        // 0.2, tp is 250 and the slope starts directly at the pickup.
        if (tp < tMax)
            curve.points.push_back({p, std::max(tp, tMin), false});
        else
        {
            curve.points.push_back({p, tMax, false});
            curve.points.push_back({std::sqrt(k / tMax), tMax, false});
        }
        curve.points.push_back({std::sqrt(k / tMin), tMin, false});
        curve.points.push_back({100.0, tMin, false});
        AppendCurve(key, curve, curves);
    }
}

bool CUnbalancedCharts::CalculateCharts(std::vector<dt_chart_curve>& curves)
{
    if (m_Kind == 9)
        CalculateGeneratorUnbalanceCharts(curves);
    else
        CalculateNegativeSequenceCharts(curves);
    // The list is not cleared here, so curves the caller already had in it count as well.
    return !curves.empty();
}

bool CUnbalancedCharts::GetXAxisScale(dt_chart_axis& axis)
{
    axis.logarithmic = true;
    axis.placement = -1;
    axis.fixedMinimum = true;
    axis.minimum = 0.01;
    axis.fixedMaximum = true;
    // Kind 9 needs room for its closing point at x = 100. For the other kind the samples reach
    // 12.0 and so run past this end.
    axis.maximum = m_Kind == 9 ? 100.01 : 10.01;
    axis.quantity = m_XQuantity;
    return true;
}

bool CUnbalancedCharts::GetYAxisScale(dt_chart_axis& axis)
{
    axis.logarithmic = true;
    axis.placement = -1;
    axis.fixedMinimum = true;
    axis.minimum = 0.1;
    axis.fixedMaximum = true;
    // The same limit above which AddInverseTimeCurve drops its points.
    axis.maximum = 1000.01;
    axis.quantity = 6;
    return true;
}
