/*
 * Plots tripping time over the excitation ratio, either as a definite-time step or as an inverse
 * curve computed point by point. ReadSettings fills the lists from the owner's current function,
 * and CalculateCharts picks the form from the curve shape text of each key. Unlike the curves, the
 * axes do not depend on the settings: their limits are fixed, so they can be asked for at any
 * time.
 */
#include "charts/COverExcitationCharts.h"

#include <cmath>

COverExcitationCharts::COverExcitationCharts(CKsn_Chart_Data* owner)
{
    m_pOwner = owner;
}

COverExcitationCharts::~COverExcitationCharts() = default;

void COverExcitationCharts::ReadSettings(int /*kind*/)
{
    for (std::vector<dt_chart_setting>* list :
         {&m_Pickup, &m_CurveShape, &m_DefiniteTime, &m_TimeMultiplier, &m_Sources})
        list->clear();
    m_pOwner->ForEachCurveSource(m_pOwner->GetCurrentFunction(), {},
                                 [this](const dt_module_info& function, const std::string& set)
                                 { ReadCurveSettings(function, set); });
}

void COverExcitationCharts::ReadCurveSettings(const dt_module_info& function, const std::string& setNumber)
{
    CKsn_Chart_Data& owner = *m_pOwner;
    m_Sources.push_back(MakeSource(function, setNumber));
    owner.ReadFunctionSetting(function, "MultiSet/Fct/v2f_PickUp", setNumber, m_Pickup);
    owner.ReadFunctionSetting(function, "MultiSet/Fct/CurveShape", setNumber, m_CurveShape);
    owner.ReadFunctionSetting(function, "MultiSet/Fct/t", setNumber, m_DefiniteTime);
    owner.ReadFunctionSetting(function, "MultiSet/Fct/TimeMultiplier", setNumber, m_TimeMultiplier);
}

double COverExcitationCharts::ShapeExponent(const std::string& shape)
{
    if (shape == "INV_B")
        return 1.0;
    if (shape == "INV_C")
        return 0.5;
    return 2.0;
}

bool COverExcitationCharts::CalculateCharts(std::vector<dt_chart_curve>& curves)
{
    for (const dt_chart_setting& key :
         CurveKeys(m_Sources, {&m_Pickup, &m_CurveShape, &m_DefiniteTime, &m_TimeMultiplier}))
    {
        // The curve shape decides whether a key gets a curve at all; a missing pickup or time is
        // left to the checks that follow.
        if (FindCurveSetting(m_CurveShape, key) == nullptr)
            continue;
        const double p = CurveValue(m_Pickup, key);
        const std::string shape = CurveText(m_CurveShape, key);
        if (!RequirePositive(key, "pickup", p))
            continue;
        dt_chart_curve curve;
        if (shape == "DEFT")
        {
            const double t = CurveValue(m_DefiniteTime, key);
            if (!RequireFinite(key, "time", t))
                continue;
            // The step comes down at the pickup to the set time and then runs right to 600, the
            // end of the X axis. A time of zero or less gets no horizontal part, as the time axis
            // is logarithmic.
            curve.points.push_back({p, CHART_OPEN_END, false});
            curve.points.push_back({p, t, false});
            if (t > 0.0)
                curve.points.push_back({600.0, t, false});
        }
        else
        {
            const double multiplier = CurveValue(m_TimeMultiplier, key);
            if (!RequirePositive(key, "time multiplier", multiplier))
                continue;
            // Any shape text other than "DEFT" ends up here, and one that ShapeExponent does not
            // know is drawn with exponent 2.
            const double exponent = ShapeExponent(shape);
            // The walk starts one unit above the pickup, because at the pickup itself the ratio is
            // 1 and the divisor 0. Beyond it the divisor is positive, which keeps the times above
            // zero for the logarithmic axis. With pickup 100, multiplier 1 and exponent 2, x = 101
            // gives 1 / 0.0201, about 49.75, and x = 200 gives 1 / 3.
            for (int n = 1; n <= 600; ++n)
            {
                const double x = p + n;
                curve.points.push_back({x, multiplier / (std::pow(x / p, exponent) - 1.0), false});
            }
        }
        if (!RequireFinitePoints(key, curve))
            continue;
        SetCurveLabel(key, curve);
        curves.push_back(std::move(curve));
    }
    return !curves.empty();
}

bool COverExcitationCharts::GetXAxisScale(dt_chart_axis& axis)
{
    axis.logarithmic = false;
    axis.placement = -1;
    axis.fixedMinimum = true;
    axis.minimum = 1.0;
    axis.fixedMaximum = true;
    axis.maximum = 600.0;
    axis.quantity = 16;
    return true;
}

bool COverExcitationCharts::GetYAxisScale(dt_chart_axis& axis)
{
    axis.logarithmic = true;
    axis.placement = -1;
    axis.fixedMinimum = true;
    // A logarithmic axis needs a minimum above zero.
    axis.minimum = 0.01;
    axis.fixedMaximum = true;
    axis.maximum = 10000.01;
    axis.quantity = 6;
    return true;
}
