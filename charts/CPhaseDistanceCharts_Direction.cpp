/*
 * Appends the two direction lines of a zone to a point list that already holds its Mho circle or
 * polygon. The Mho and polygon charts call CalculateZone with their own points, after
 * ReadCurveSettings has filled the three lists for the same function and set. A zone that is not
 * directional, or has an angle that is not finite, leaves the points as they were.
 */
#include "charts/CPhaseDistanceCharts_Direction.h"

#include "charts/CMathUtilities.h"

CPhaseDistanceCharts_Direction::CPhaseDistanceCharts_Direction(CKsn_Chart_Data* owner)
{
    m_pOwner = owner;
}

CPhaseDistanceCharts_Direction::~CPhaseDistanceCharts_Direction() = default;

void CPhaseDistanceCharts_Direction::ClearSettings()
{
    m_Directional.clear();
    m_FirstAngle.clear();
    m_SecondAngle.clear();
}

void CPhaseDistanceCharts_Direction::ReadCurveSettings(const dt_module_info& function,
                                                       const std::string& setNumber)
{
    CKsn_Chart_Data& owner = *m_pOwner;
    owner.ReadFunctionSetting(function, "MultiSet/Fct/Direction", setNumber, m_Directional);
    owner.ReadFunctionSetting(function, "MultiSet/Fct/DirChrAng1", setNumber, m_FirstAngle);
    owner.ReadFunctionSetting(function, "MultiSet/Fct/DirChrAng2", setNumber, m_SecondAngle);
}

std::vector<const std::vector<dt_chart_setting>*> CPhaseDistanceCharts_Direction::Settings() const
{
    return {&m_Directional, &m_FirstAngle, &m_SecondAngle};
}

bool CPhaseDistanceCharts_Direction::CalculateZone(std::vector<dt_chart_point>& points,
                                                   const dt_chart_setting& zone)
{
    if (CurveText(m_Directional, zone) != "true")
        return !points.empty();
    const double a1 = CurveValue(m_FirstAngle, zone);
    const double a2 = CurveValue(m_SecondAngle, zone);
    if (!RequireFinite(zone, "first directional angle", a1) ||
        !RequireFinite(zone, "second directional angle", a2))
        return !points.empty();

    // At -90 degrees the tangent has no finite value, so the end is set directly. An angle of -15
    // gives (750, about -201).
    dt_chart_point outer =
        a1 == -90.0 ? dt_chart_point{0.0, -LINE_END, true}
                    : dt_chart_point{LINE_END, CMathUtilities::TanDegreesTimes(LINE_END, a1), true};
    points.push_back(outer);
    points.push_back({0.0, 0.0, false});

    // The origin is repeated so that each line has its own start and end, four points in all.
    points.push_back({0.0, 0.0, false});
    // 90 and 180 are taken out first: one has no finite tangent, the other would divide by zero
    // below. Past 90 the height is fixed instead of the width: 115 gives 750 / tan(65), so (about
    // -350, 750).
    if (a2 == 90.0)
        outer = {0.0, LINE_END, false};
    else if (a2 == 180.0)
        outer = {-LINE_END, 0.0, false};
    else if (a2 < 90.0)
        outer = {LINE_END, CMathUtilities::TanDegreesTimes(LINE_END, a2), false};
    else
        outer = {-LINE_END / CMathUtilities::TanDegrees(180.0 - a2), LINE_END, false};
    points.push_back(outer);
    return !points.empty();
}
