/*
 * Builds the closed outline of a zone from four fixed points, forward, right, reverse and left,
 * and the corners where the lines through them meet. NAMES, the Setting enum and m_Settings share
 * one index, by which ReadCurveSettings fills the lists and CalculateZone picks the values. The
 * direction lines join the curve last, while m_Corners keeps the outline alone for the axes.
 */
#include "charts/CPhaseDistanceCharts_Polygon.h"

#include "charts/CMathUtilities.h"
#include "charts/CPhaseDistanceCharts_Direction.h"

const std::array<const char*, 14> CPhaseDistanceCharts_Polygon::NAMES = {
    "PsImpRch", "PsImpAng", "PsImpRchAng1", "PsImpRchAng2", "PsRisRch", "PsRisAng1", "PsRisAng2",
    "NgImpRch", "NgImpAng", "NgImpRchAng1", "NgImpRchAng2", "NgRisRch", "NgRisAng1", "NgRisAng2"};

namespace
{

// The order must match NAMES, as these values index the array filled from it. PS_IMP_RCH has to
// stay first, because HasZone tests list 0.
enum Setting
{
    PS_IMP_RCH,
    PS_IMP_ANG,
    PS_IMP_RCH_ANG1,
    PS_IMP_RCH_ANG2,
    PS_RIS_RCH,
    PS_RIS_ANG1,
    PS_RIS_ANG2,
    NG_IMP_RCH,
    NG_IMP_ANG,
    NG_IMP_RCH_ANG1,
    NG_IMP_RCH_ANG2,
    NG_RIS_RCH,
    NG_RIS_ANG1,
    NG_RIS_ANG2,
};

} // namespace

CPhaseDistanceCharts_Polygon::CPhaseDistanceCharts_Polygon(CKsn_Chart_Data* owner)
{
    m_pOwner = owner;
}

CPhaseDistanceCharts_Polygon::~CPhaseDistanceCharts_Polygon() = default;

void CPhaseDistanceCharts_Polygon::ClearSettings()
{
    for (std::vector<dt_chart_setting>& list : m_Settings)
        list.clear();
    m_Corners.clear();
}

void CPhaseDistanceCharts_Polygon::ReadCurveSettings(const dt_module_info& function,
                                                     const std::string& setNumber)
{
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        m_pOwner->ReadFunctionSetting(function, std::string("MultiSet/Fct/Polygon/") + NAMES[i], setNumber,
                                      m_Settings[i]);
}

std::vector<const std::vector<dt_chart_setting>*> CPhaseDistanceCharts_Polygon::Settings() const
{
    std::vector<const std::vector<dt_chart_setting>*> lists;
    for (const std::vector<dt_chart_setting>& list : m_Settings)
        lists.push_back(&list);
    return lists;
}

bool CPhaseDistanceCharts_Polygon::CalculateZone(std::vector<dt_chart_curve>& curves,
                                                 const dt_chart_setting& zone,
                                                 CPhaseDistanceCharts_Direction& direction)
{
    if (!HasZone(zone))
        return !curves.empty();
    std::array<double, 14> v{};
    for (std::size_t i = 0; i < v.size(); ++i)
    {
        // One value that is not finite rejects the whole zone, since each of the fourteen shapes
        // the outline.
        v[i] = CurveValue(m_Settings[i], zone);
        if (!RequireFinite(zone, NAMES[i], v[i]))
            return !curves.empty();
    }
    const auto tan = [](double angle) { return CMathUtilities::TanDegrees(angle); };
    const CMathUtilities math;
    dt_chart_point forward;
    dt_chart_point reverse;
    math.PolarToCartesian(v[PS_IMP_RCH], v[PS_IMP_ANG], forward);
    math.PolarToCartesian(v[NG_IMP_RCH], v[NG_IMP_ANG], reverse);
    const dt_chart_point right{v[PS_RIS_RCH], 0.0, false};
    // The left reach is set as a magnitude and negated here: 5 becomes the point (-5, 0).
    const dt_chart_point left{-v[NG_RIS_RCH], 0.0, false};

    dt_chart_curve curve;
    std::vector<dt_chart_point>& points = curve.points;
    // Each line is given by a slope and a point on it. If they do not meet, no corner is added and
    // the outline runs straight on to the next fixed point.
    const auto corner = [&](double slope1, const dt_chart_point& a, double slope2, const dt_chart_point& b)
    {
        dt_chart_point meeting;
        if (math.IntersectLines(slope1, a.x, a.y, slope2, b.x, b.y, meeting))
            points.push_back(meeting);
    };
    points.push_back(forward);
    // With forward (0, 10), slope 0, and right (5, 0) at 45 degrees, the lines y = 10 and y = x -
    // 5 meet at (15, 10).
    corner(tan(v[PS_IMP_RCH_ANG1]), forward, tan(v[PS_RIS_ANG1]), right);
    points.push_back(right);
    // The tangent repeats every 180 degrees, so 225 gives the slope of 45.
    corner(tan(v[PS_RIS_ANG2] - 180.0), right, tan(v[NG_IMP_RCH_ANG1]), reverse);
    points.push_back(reverse);
    corner(tan(v[NG_IMP_RCH_ANG2]), reverse, tan(v[NG_RIS_ANG2]), left);
    points.push_back(left);
    corner(tan(v[NG_RIS_ANG1]), left, tan(v[PS_IMP_RCH_ANG2]), forward);
    points.push_back(forward);
    // Copied before the direction lines are appended and before the curve is moved away, after
    // which points no longer holds the outline.
    const std::vector<dt_chart_point> polygon = points;

    direction.CalculateZone(points, zone);
    if (!RequireFinitePoints(zone, curve))
        return !curves.empty();
    SetCurveLabel(zone, curve);
    curves.push_back(std::move(curve));
    m_Corners.insert(m_Corners.end(), polygon.begin(), polygon.end());
    return !curves.empty();
}
