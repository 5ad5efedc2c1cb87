/*
 * Turns the load resistance and the two load angles of each blinder into one curve of the
 * impedance plane. ReadSettings collects the values per source and set number through the owner,
 * CalculateCharts matches them up by key and builds the curves, and the axis methods scale to the
 * range it leaves in m_Range. The calls therefore belong in that order. A key whose values fail a
 * check is skipped, and the loop goes on with the next one.
 */
#include "charts/CLoadBlinderCharts.h"

#include "charts/CMathUtilities.h"
#include "charts/ImpedancePlaneAxes.h"

CLoadBlinderCharts::CLoadBlinderCharts(CKsn_Chart_Data* owner)
{
    m_pOwner = owner;
    GetPointRange({}, m_Range);
}

CLoadBlinderCharts::~CLoadBlinderCharts() = default;

void CLoadBlinderCharts::ClearSettings()
{
    for (std::vector<dt_chart_setting>* list :
         {&m_Resistance, &m_PositiveAngle, &m_NegativeAngle, &m_Sources})
        list->clear();
    // CalculateCharts only appends to the extreme points, so they are dropped with the settings;
    // points of earlier settings would otherwise still count in the axis range.
    m_ExtremePoints.clear();
}

void CLoadBlinderCharts::ReadSettings(int /*kind*/, const dt_module_info& function)
{
    ClearSettings();
    // The first lambda holds for LoadBlinder modules whose text differs from that of the given
    // function; the second reads one set of one source.
    m_pOwner->ForEachCurveSource(
        function,
        [&](const dt_module_info& curve)
        { return curve.mdm == "LoadBlinder" && curve.text != function.text; },
        [this](const dt_module_info& source, const std::string& set) { ReadCurveSettings(source, set); });
}

void CLoadBlinderCharts::ReadCurveSettings(const dt_module_info& function, const std::string& setNumber)
{
    CKsn_Chart_Data& owner = *m_pOwner;
    m_Sources.push_back(MakeSource(function, setNumber));
    owner.ReadFunctionSetting(function, "MultiSet/Fct/RisLoad", setNumber, m_Resistance);
    owner.ReadFunctionSetting(function, "MultiSet/Fct/PsAngLoad", setNumber, m_PositiveAngle);
    owner.ReadFunctionSetting(function, "MultiSet/Fct/NgAngLoad", setNumber, m_NegativeAngle);
}

void CLoadBlinderCharts::AddLoadLine(double reach, double angle, dt_chart_point& inner,
                                     std::vector<dt_chart_point>& points)
{
    const dt_chart_point outer{LINE_END, LINE_END * CMathUtilities::TanDegrees(angle), false};
    const CMathUtilities math;
    math.PolarToCartesian(reach, angle, inner);
    // The order lets line, arc and line form one continuous stroke: a line at a positive angle
    // ends on the circle, where the arc begins, and one at a negative angle starts there. Reach 10
    // at 30 degrees gives (750, 433.01), then (8.66, 5).
    if (angle >= 0.0)
    {
        points.push_back(outer);
        points.push_back(inner);
    }
    else
    {
        points.push_back(inner);
        points.push_back(outer);
    }
}

bool CLoadBlinderCharts::CalculateCharts(std::vector<dt_chart_curve>& curves)
{
    const CMathUtilities math;
    for (const dt_chart_setting& key :
         CurveKeys(m_Sources, {&m_Resistance, &m_PositiveAngle, &m_NegativeAngle}))
    {
        if (FindCurveSetting(m_Resistance, key) == nullptr)
            continue;
        const double r = CurveValue(m_Resistance, key);
        const double positive = CurveValue(m_PositiveAngle, key);
        const double negative = CurveValue(m_NegativeAngle, key);
        if (!RequireFinite(key, "load resistance", r) ||
            !RequireFinite(key, "positive load angle", positive) ||
            !RequireFinite(key, "negative load angle", negative))
            continue;
        std::vector<dt_chart_point> upper;
        std::vector<dt_chart_point> lower;
        std::vector<dt_chart_point> arc;
        dt_chart_point upperInner;
        dt_chart_point lowerInner;
        AddLoadLine(r, positive, upperInner, upper);
        AddLoadLine(r, negative, lowerInner, lower);
        math.AddArcPoints(2.0 * r, upperInner.x, lowerInner.x, arc);

        dt_chart_curve curve;
        for (const std::vector<dt_chart_point>* part : {&upper, &arc, &lower})
            curve.points.insert(curve.points.end(), part->begin(), part->end());
        // The count is taken before the loop, which grows the same vector and would otherwise
        // never reach its end. Only the first mirrored point opens a new segment, so no stroke
        // joins the two regions.
        const std::size_t forward = curve.points.size();
        for (std::size_t i = 0; i < forward; ++i)
            curve.points.push_back({-curve.points[i].x, -curve.points[i].y, i == 0});
        if (!RequireFinitePoints(key, curve))
            continue;
        SetCurveLabel(key, curve);
        curves.push_back(std::move(curve));

        // The axes follow the resistance and not the line ends at 750, which would dwarf the arc:
        // r = 10 gives (10, 10) and (-10, -10). At r = 0 there is no arc to measure, and 500 is
        // used.
        const double extreme = r > 0.0 ? r : 500.0;
        m_ExtremePoints.push_back({extreme, extreme, false});
        m_ExtremePoints.push_back({-extreme, -extreme, false});
    }
    GetPointRange(m_ExtremePoints, m_Range);
    return !curves.empty();
}

bool CLoadBlinderCharts::GetXAxisScale(dt_chart_axis& axis)
{
    ImpedancePlaneAxes::FillX(m_Range, m_MarginPercent, axis);
    return true;
}

bool CLoadBlinderCharts::GetYAxisScale(dt_chart_axis& axis)
{
    ImpedancePlaneAxes::FillY(m_Range, m_MarginPercent, axis);
    return true;
}
