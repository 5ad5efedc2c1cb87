/*
 * Builds one curve per swing zone from two reach points and two blinder settings: a circle with
 * the reach points at opposite ends of its diameter, followed by the blinder lines. Settings are
 * read into lists per source and set, CalculateCharts joins them by key, and the axis methods use
 * the range it derives last. That range comes from a separate list of extreme points, which leaves
 * out the far ends of the blinders. A zone without a usable circle is skipped with a reason.
 */
#include "charts/COutOfStepCharts.h"

#include "charts/CMathUtilities.h"
#include "charts/ImpedancePlaneAxes.h"

#include <algorithm>
#include <cmath>

COutOfStepCharts::COutOfStepCharts(CKsn_Chart_Data* owner)
{
    m_pOwner = owner;
    GetPointRange({}, m_Range);
}

COutOfStepCharts::~COutOfStepCharts() = default;

void COutOfStepCharts::ClearSettings()
{
    for (std::vector<dt_chart_setting>* list :
         {&m_Reach, &m_ReachAngle, &m_OffsetReach, &m_OffsetAngle, &m_BlinderA, &m_BlinderB, &m_Sources})
        list->clear();
    // CalculateCharts appends to this list and never empties it, so reading new settings has to.
    m_ExtremePoints.clear();
}

void COutOfStepCharts::ReadSettings(int /*kind*/, const dt_module_info& function)
{
    ClearSettings();
    // The first lambda tells the sources apart by path: it is false for the module with the same
    // path as the given function.
    m_pOwner->ForEachCurveSource(
        function, [&](const dt_module_info& curve) { return curve.path != function.path; },
        [this](const dt_module_info& source, const std::string& set) { ReadCurveSettings(source, set); });
}

void COutOfStepCharts::ReadCurveSettings(const dt_module_info& function, const std::string& setNumber)
{
    CKsn_Chart_Data& owner = *m_pOwner;
    m_Sources.push_back(MakeSource(function, setNumber));
    owner.ReadFunctionSetting(function, "MultiSet/Zone/Mho/PsImpRch", setNumber, m_Reach);
    owner.ReadFunctionSetting(function, "MultiSet/Zone/Mho/PsImpAng", setNumber, m_ReachAngle);
    owner.ReadFunctionSetting(function, "MultiSet/Zone/Mho/OfsImpRch", setNumber, m_OffsetReach);
    owner.ReadFunctionSetting(function, "MultiSet/Zone/Mho/OfsImpAng", setNumber, m_OffsetAngle);
    owner.ReadFunctionSetting(function, "MultiSet/Zone/Blinder/BlinderA_Z", setNumber, m_BlinderA);
    owner.ReadFunctionSetting(function, "MultiSet/Zone/Blinder/BlinderB_Z", setNumber, m_BlinderB);
}

bool COutOfStepCharts::CalculateCharts(std::vector<dt_chart_curve>& curves)
{
    const CMathUtilities math;
    for (const dt_chart_setting& key : CurveKeys(
             m_Sources, {&m_Reach, &m_ReachAngle, &m_OffsetReach, &m_OffsetAngle, &m_BlinderA, &m_BlinderB}))
    {
        if (FindCurveSetting(m_Reach, key) == nullptr)
            continue;
        const double zp = CurveValue(m_Reach, key);
        const double ap = CurveValue(m_ReachAngle, key);
        const double zo = CurveValue(m_OffsetReach, key);
        const double ao = CurveValue(m_OffsetAngle, key);
        const double ba = CurveValue(m_BlinderA, key);
        const double bb = CurveValue(m_BlinderB, key);
        if (!RequireFinite(key, "forward reach", zp) || !RequireFinite(key, "forward reach angle", ap) ||
            !RequireFinite(key, "offset reach", zo) || !RequireFinite(key, "offset reach angle", ao) ||
            !RequireFinite(key, "blinder A", ba) || !RequireFinite(key, "blinder B", bb))
            continue;
        dt_chart_point forward;
        dt_chart_point offset;
        math.PolarToCartesian(zp, ap, forward);
        math.PolarToCartesian(zo, ao, offset);
        const double diameter = CMathUtilities::GetDistance(forward, offset);
        // Equal points have to stop here: AddCirclePoints would add nothing for a zero diameter,
        // and the slope between the points would not be a number.
        if (!(diameter > 0.0))
        {
            AddReason(key, "the forward and offset reach points are equal: no curve");
            continue;
        }
        if (!std::isfinite(diameter))
        {
            AddReason(key, "the reach points lie too far apart for a number: no curve");
            continue;
        }
        dt_chart_curve curve;
        // The centre is the midpoint of the two reach points. A forward reach of 10 at 90 degrees
        // and an offset reach of 2 at -90 degrees give the points (0, 10) and (0, -2), hence
        // diameter 12 and centre (0, 4).
        math.AddCirclePoints(diameter, (forward.x + offset.x) / 2.0, (forward.y + offset.y) / 2.0,
                             curve.points);
        // Copied before the blinders are added, so that their ends at 750 above and below the R
        // axis stay out of the axis range.
        std::vector<dt_chart_point> box = curve.points;

        // The blinders run parallel to the impedance line; a horizontal line (to the rounding of
        // the angles) never crosses the R axis at a blinder setting, so it has none.
        const double slope = CMathUtilities::GetSlope(offset, forward);
        // The run is how far a blinder moves along R while it rises by 750. Slope 2 gives 375, so
        // a blinder at 5 goes from (380, 750) to (-370, -750) and crosses the R axis at 5. Reach
        // points with the same X give an infinite slope and a run of 0, which makes the blinders
        // vertical.
        const double run = LINE_END / slope;
        // A horizontal impedance line costs only the blinders; the circle is still plotted. The
        // second test catches a run that overflows.
        if (std::fabs(forward.y - offset.y) <= HORIZONTAL * diameter || !std::isfinite(run))
            AddReason(key, "the impedance line through the reach points is horizontal: no blinders");
        else
        {
            for (const double blinder : {ba, bb})
            {
                curve.points.push_back({run + blinder, LINE_END, true});
                curve.points.push_back({-run + blinder, -LINE_END, false});
            }
        }
        if (!RequireFinitePoints(key, curve))
            continue;
        SetCurveLabel(key, curve);
        curves.push_back(std::move(curve));

        // The reach points and the places where the blinders cross the R axis are kept in view.
        // This happens only after the curve has been accepted, so a rejected zone does not affect
        // the axes.
        for (const dt_chart_point& point :
             {forward, offset, dt_chart_point{ba, 0.0, false}, dt_chart_point{bb, 0.0, false}})
            box.push_back(point);
        ImpedancePlaneAxes::AddSquareExtremes(box, m_ExtremePoints);
    }
    GetPointRange(m_ExtremePoints, m_Range);
    return !curves.empty();
}

bool COutOfStepCharts::GetXAxisScale(dt_chart_axis& axis)
{
    ImpedancePlaneAxes::FillX(m_Range, m_MarginPercent, axis);
    return true;
}

bool COutOfStepCharts::GetYAxisScale(dt_chart_axis& axis)
{
    ImpedancePlaneAxes::FillY(m_Range, m_MarginPercent, axis);
    return true;
}
