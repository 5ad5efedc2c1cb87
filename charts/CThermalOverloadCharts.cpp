/*
 * Samples the thermal trip formula over a grid of currents and draws one curve for each key whose
 * base current, factor and time constant are positive. ReadSettings takes the function from the
 * owner and collects the values of its sources, CalculateCharts checks them, and
 * CalculateTripCurve works from its arguments alone. Both axes are fixed and do not depend on the
 * curves.
 */
#include "charts/CThermalOverloadCharts.h"

#include <cmath>

CThermalOverloadCharts::CThermalOverloadCharts(CKsn_Chart_Data* owner)
{
    m_pOwner = owner;
}

CThermalOverloadCharts::~CThermalOverloadCharts() = default;

void CThermalOverloadCharts::ReadSettings(int /*kind*/)
{
    for (std::vector<dt_chart_setting>* list : {&m_BaseCurrent, &m_Factor, &m_TimeConstant, &m_Sources})
        list->clear();
    m_pOwner->ForEachCurveSource(m_pOwner->GetCurrentFunction(), {},
                                 [this](const dt_module_info& function, const std::string& set)
                                 { ReadCurveSettings(function, set); });
}

void CThermalOverloadCharts::ReadCurveSettings(const dt_module_info& function, const std::string& setNumber)
{
    CKsn_Chart_Data& owner = *m_pOwner;
    m_Sources.push_back(MakeSource(function, setNumber));
    owner.ReadFunctionSetting(function, "MultiSet/Fct/IB", setNumber, m_BaseCurrent);
    owner.ReadFunctionSetting(function, "MultiSet/Fct/K", setNumber, m_Factor);
    owner.ReadFunctionSetting(function, "MultiSet/Fct/Tw", setNumber, m_TimeConstant);
}

bool CThermalOverloadCharts::CalculateTripCurve(double ib, double k, double tw,
                                                std::vector<dt_chart_point>& points)
{
    const double threshold = (ib * k) * (ib * k);
    // The curve ends at 40 / ib: a base current of 0.5 stops it at 80, one of 0.2 gives 200 and
    // lets the grid run to its end at 100.
    const double limit = 40.0 / ib;
    // False once a current passes the limit: the rest of the grid is left out.
    const auto add = [&](double x)
    {
        if (x > limit)
            return false;
        // Below the threshold the logarithm has a negative argument and at it a division by zero;
        // both fail the test that follows. With ib 1, k 1.1, tw 10 and x 2 the time is 10 · ln(4 /
        // 2.79), about 3.6.
        const double t = tw * std::log(x * x / (x * x - threshold));
        if (std::isfinite(t) && t < CHART_OPEN_END && x * x > threshold)
            points.push_back({x, t, false});
        // A skipped current does not stop the grid, since valid ones may follow.
        return true;
    };
    // The grid takes thousandths from 0.101 to 1.1, tenths to 2, then whole numbers from 3.
    bool going = true;
    for (int i = 1; i <= 900 && going; ++i)
        going = add(0.1 + 0.001 * i);
    for (int j = 1; j <= 100 && going; ++j)
        going = add(1.0 + 0.001 * j);
    double last = 1.0;
    for (int j = 1; j <= 10 && going; ++j)
    {
        last = 1.0 + 0.1 * j;
        going = add(last);
    }
    for (int j = static_cast<int>(last + 1.0); j <= 100 && going; ++j)
        going = add(j);
    return !points.empty();
}

bool CThermalOverloadCharts::CalculateCharts(std::vector<dt_chart_curve>& curves)
{
    for (const dt_chart_setting& key : CurveKeys(m_Sources, {&m_BaseCurrent, &m_Factor, &m_TimeConstant}))
    {
        if (FindCurveSetting(m_BaseCurrent, key) == nullptr)
            continue;
        const double ib = CurveValue(m_BaseCurrent, key);
        const double k = CurveValue(m_Factor, key);
        const double tw = CurveValue(m_TimeConstant, key);
        if (!RequirePositive(key, "IB", ib) || !RequirePositive(key, "K", k) ||
            !RequirePositive(key, "Tw", tw))
            continue;
        dt_chart_curve curve;
        // No points remain when the limit lies below the threshold: ib 20 and k 1.1 need more than
        // 22, but the grid stops at 2.
        if (!CalculateTripCurve(ib, k, tw, curve.points) || !RequireFinitePoints(key, curve))
            continue;
        SetCurveLabel(key, curve);
        curves.push_back(std::move(curve));
    }
    return !curves.empty();
}

bool CThermalOverloadCharts::GetXAxisScale(dt_chart_axis& axis)
{
    axis.logarithmic = true;
    axis.placement = -1;
    axis.fixedMinimum = true;
    axis.minimum = 0.1;
    axis.fixedMaximum = true;
    // Slightly above 100, the last current of the grid.
    axis.maximum = 100.01;
    axis.quantity = 1;
    return true;
}

bool CThermalOverloadCharts::GetYAxisScale(dt_chart_axis& axis)
{
    axis.logarithmic = true;
    axis.placement = -1;
    axis.fixedMinimum = true;
    axis.minimum = 0.01;
    axis.fixedMaximum = true;
    axis.maximum = 1000.01;
    axis.quantity = 6;
    return true;
}
