/*
 * Draws a circle that has the line between the forward and offset reach points as its diameter,
 * then lets the direction chart append its lines to the same curve. CalculateZone also gathers
 * square extreme points, which CPhaseDistanceCharts reads through GetExtremePoints to size the
 * axes. They add up over the zones until ClearSettings.
 */
#include "charts/CPhaseDistanceCharts_Mho.h"

#include "charts/CMathUtilities.h"
#include "charts/CPhaseDistanceCharts_Direction.h"
#include "charts/ImpedancePlaneAxes.h"

#include <algorithm>
#include <cmath>

CPhaseDistanceCharts_Mho::CPhaseDistanceCharts_Mho(CKsn_Chart_Data* owner)
{
    m_pOwner = owner;
}

CPhaseDistanceCharts_Mho::~CPhaseDistanceCharts_Mho() = default;

void CPhaseDistanceCharts_Mho::ClearSettings()
{
    m_Reach.clear();
    m_ReachAngle.clear();
    m_OffsetReach.clear();
    m_OffsetAngle.clear();
    m_ExtremePoints.clear();
}

void CPhaseDistanceCharts_Mho::ReadCurveSettings(const dt_module_info& function, const std::string& setNumber)
{
    CKsn_Chart_Data& owner = *m_pOwner;
    owner.ReadFunctionSetting(function, "MultiSet/Fct/Mho/PsImpRch", setNumber, m_Reach);
    owner.ReadFunctionSetting(function, "MultiSet/Fct/Mho/PsImpAng", setNumber, m_ReachAngle);
    owner.ReadFunctionSetting(function, "MultiSet/Fct/Mho/OfsImpRch", setNumber, m_OffsetReach);
    owner.ReadFunctionSetting(function, "MultiSet/Fct/Mho/OfsImpAng", setNumber, m_OffsetAngle);
}

std::vector<const std::vector<dt_chart_setting>*> CPhaseDistanceCharts_Mho::Settings() const
{
    return {&m_Reach, &m_ReachAngle, &m_OffsetReach, &m_OffsetAngle};
}

bool CPhaseDistanceCharts_Mho::CalculateZone(std::vector<dt_chart_curve>& curves,
                                             const dt_chart_setting& zone,
                                             CPhaseDistanceCharts_Direction& direction)
{
    // The forward reach decides whether there is a zone; the other three values are just checked
    // for being finite.
    if (!HasZone(zone))
        return !curves.empty();
    const double zp = CurveValue(m_Reach, zone);
    const double ap = CurveValue(m_ReachAngle, zone);
    const double zo = CurveValue(m_OffsetReach, zone);
    const double ao = CurveValue(m_OffsetAngle, zone);
    if (!RequireFinite(zone, "forward reach", zp) || !RequireFinite(zone, "forward reach angle", ap) ||
        !RequireFinite(zone, "offset reach", zo) || !RequireFinite(zone, "offset reach angle", ao))
        return !curves.empty();

    const CMathUtilities math;
    dt_chart_point forward;
    dt_chart_point offset;
    math.PolarToCartesian(zp, ap, forward);
    math.PolarToCartesian(zo, ao, offset);
    // A reach of 10 at 90 degrees and an offset of 2 at -90 give (0, 10) and (0, -2): diameter 12,
    // centre (0, 4).
    const double diameter = CMathUtilities::GetDistance(forward, offset);
    dt_chart_curve curve;
    // The circle and the two direction lines.
    curve.points.reserve(CMathUtilities::CirclePointCount(diameter) + 4);
    math.AddCirclePoints(diameter, (forward.x + offset.x) / 2.0, (forward.y + offset.y) / 2.0, curve.points);
    // Neither case returns: the reason is noted, and a directional zone can still show its lines.
    // Finite reaches can give an infinite diameter when the distance overflows.
    if (!(diameter > 0.0))
        AddReason(zone, "the forward and offset reach points are equal: no Mho circle");
    else if (!std::isfinite(diameter))
        AddReason(zone, "the reach points lie too far apart for a number: no Mho circle");
    // The axes of a Mho zone are square and symmetric about the origin; the direction lines do
    // not widen them.
    std::vector<dt_chart_point> extremes;
    // The reach points go in by themselves, so the axes cover them even when there is no circle.
    ImpedancePlaneAxes::AddSquareExtremes({forward, offset}, extremes);
    if (!curve.points.empty())
        ImpedancePlaneAxes::AddSquareExtremes(curve.points, extremes);
    // Has to follow the extremes, because it appends to the same points they are taken from.
    direction.CalculateZone(curve.points, zone);
    if (curve.points.empty() || !RequireFinitePoints(zone, curve))
        return !curves.empty();
    SetCurveLabel(zone, curve);
    curves.push_back(std::move(curve));

    // Reached only by zones that were drawn, so a rejected one does not affect the axes.
    m_ExtremePoints.insert(m_ExtremePoints.end(), extremes.begin(), extremes.end());
    return !curves.empty();
}
