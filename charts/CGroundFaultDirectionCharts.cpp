/*
 * Draws the directional characteristic as a diagram about the origin. ReadSettings empties the
 * setting lists and ReadCurveSettings fills them; CalculateCharts then walks the curve keys, takes
 * the mode from the direction control setting and appends curves and text labels. The mode,
 * threshold and axis ratio it leaves in the members feed GetRange, which gives the line lengths,
 * label positions and both axis scales. Ask for the axis scales after CalculateCharts, because
 * they follow the latest record that set those members.
 */
#include "charts/CGroundFaultDirectionCharts.h"

#include "charts/CMathUtilities.h"

#include <algorithm>
#include <cmath>

namespace
{

// Indexed by the Setting enum, so the order must match it entry for entry; the IX angles and
// threshold come before the IR ones.
const char* const SUFFIXES[] = {
    "SingleSet/Directional/PhaseSystemMTA",   "SingleSet/Common/RotaryField",
    "SingleSet/Directional/IREarthSystemMTA", "SingleSet/Directional/IRDirCtrl",
    "SingleSet/Directional/IXDirCtrl",        "SingleSet/Directional/CosSinIXAngle1",
    "SingleSet/Directional/CosSinIXAngle2",   "SingleSet/Directional/CosSinIXDir",
    "SingleSet/Directional/CosSinIRAngle1",   "SingleSet/Directional/CosSinIRAngle2",
    "SingleSet/Directional/CosSinIRDir",
};

dt_chart_curve StyledCurve(int legendKind, int lineWidth, bool dashed, int colourIndex)
{
    dt_chart_curve curve;
    curve.legendKind = legendKind;
    curve.lineWidth = lineWidth;
    curve.dashed = dashed;
    curve.colourIndex = colourIndex;
    return curve;
}

dt_chart_point Polar(double magnitude, double angle)
{
    dt_chart_point point;
    CMathUtilities().PolarToCartesian(magnitude, angle, point);
    return point;
}

} // namespace

CGroundFaultDirectionCharts::CGroundFaultDirectionCharts(CKsn_Chart_Data* owner)
{
    m_pOwner = owner;
}

CGroundFaultDirectionCharts::~CGroundFaultDirectionCharts() = default;

// Starts from nothing because the manager calls this for each calculation; records left from the
// last round would otherwise be there twice. With the mode off, GetRange gives 1.
void CGroundFaultDirectionCharts::ReadSettings(int kind)
{
    m_Kind = kind;
    for (std::vector<dt_chart_setting>& list : m_Settings)
        list.clear();
    m_Sources.clear();
    m_CosSinMode = false;
    m_Cosine = false;
    m_Threshold = 1.0;
    m_AxisRatio = 1.0;
    m_pOwner->SetAlwaysShowLabels();
    ReadCurveSettings(m_pOwner->GetCurrentFunction(), m_pOwner->GetCurrentSetNumber());
}

void CGroundFaultDirectionCharts::ReadCurveSettings(const dt_module_info& function,
                                                    const std::string& setNumber)
{
    CKsn_Chart_Data& owner = *m_pOwner;
    m_Sources.push_back(MakeSource(function, setNumber));
    owner.ReadFunctionSetting(function, SUFFIXES[PHASE_SYSTEM_MTA], setNumber, m_Settings[PHASE_SYSTEM_MTA]);

    // The rotary field is the device's: its record belongs to this function all the same.
    std::string rotaryField;
    JoinSettingPath(rotaryField, owner.GetModel()->GetModelRootPath() + "/theDSP", SUFFIXES[ROTARY_FIELD]);
    std::vector<dt_chart_setting>& rotary = m_Settings[ROTARY_FIELD];
    // Marks where the records of this call begin; earlier ones may belong to another function and
    // keep their path.
    const std::size_t first = rotary.size();
    owner.ReadSetting(rotaryField, function.text, setNumber, rotary);
    for (std::size_t i = first; i < rotary.size(); ++i)
        rotary[i].functionPath = function.path;

    // Relies on the two settings read above being first in the enum. The rest are optional: one
    // without a value adds no record, which CalculateCharts detects with FindCurveSetting.
    for (int setting = EARTH_SYSTEM_MTA; setting < SETTING_COUNT; ++setting)
    {
        std::string path;
        JoinSettingPath(path, function.path, SUFFIXES[setting]);
        if (owner.HasSettingValue(path, setNumber))
            owner.ReadFunctionSetting(function, SUFFIXES[setting], setNumber, m_Settings[setting]);
    }
}

// Selector true asks for X, false for Y. The cos mode stretches X and the sin mode Y. With
// threshold 0.1 and ratio 4 the stretched half-width is 4 * (0.1 + 0.3) = 1.6 and the other 0.1 +
// 0.2 = 0.3; a threshold of -0.1 still gives positive widths, 0.8 and 0.1.
double CGroundFaultDirectionCharts::GetRange(bool selector) const
{
    if (!m_CosSinMode || (m_Kind != 23 && m_Kind != 24))
        return 1.0;
    const double t = m_Threshold;
    return m_Cosine == selector ? m_AxisRatio * (t + 3.0 * std::fabs(t)) : t + 2.0 * std::fabs(t);
}

// The line runs from the origin to the tip and on to the first barb; the second barb starts a new
// segment, or a line would join the two barbs.
void CGroundFaultDirectionCharts::AddArrow(double angle, double length, bool withHead,
                                           std::vector<dt_chart_point>& points) const
{
    const dt_chart_point tip = Polar(length, angle);
    points.push_back({0.0, 0.0, false});
    points.push_back(tip);
    if (!withHead)
        return;
    dt_chart_point first;
    dt_chart_point second;
    GetArrowHead(tip, angle, length, first, second);
    points.push_back(first);
    second.newSegment = true;
    points.push_back(second);
    points.push_back(tip);
}

// Each barb is a tenth of the arrow long and runs back from the tip, 30 degrees to either side. In
// the angle modes, angle 90 and length 0.9 give barb ends at (-0.045, 0.822) and (0.045, 0.822).
void CGroundFaultDirectionCharts::GetArrowHead(const dt_chart_point& tip, double angle, double length,
                                               dt_chart_point& first, dt_chart_point& second) const
{
    const double h = length / 10.0;
    const double radians1 = CMathUtilities::DegreesToRadians(angle - 30.0);
    const double radians2 = CMathUtilities::DegreesToRadians(angle + 30.0);
    double dx1 = h * std::cos(radians1);
    double dx2 = h * std::cos(radians2);
    // On the stretched axis of the cos/sin modes the head keeps its shape.
    if (m_CosSinMode && tip.x >= 0.0 && tip.y >= 0.0)
    {
        // X offsets grow by the ratio when X is stretched and shrink by it when Y is. For the
        // polarizing arrow at 90 degrees tan(120) is negative, so both barbs are scaled.
        const double stretch = m_Cosine ? m_AxisRatio : 1.0 / m_AxisRatio;
        dx1 *= stretch;
        if (CMathUtilities::TanDegrees(angle + 30.0) < 0.0)
            dx2 *= stretch;
    }
    first = {tip.x - dx1, tip.y - h * std::sin(radians1), false};
    second = {tip.x - dx2, tip.y - h * std::sin(radians2), false};
}

void CGroundFaultDirectionCharts::AddBoundaryLine(double angle, std::vector<dt_chart_point>& points) const
{
    const double q = GetRange(true);
    points.push_back({0.0, 0.0, false});
    points.push_back(Polar(2.0 * q, angle - 90.0));
    points.push_back({0.0, 0.0, true});
    const double other = angle + 90.0 > 360.0 ? angle + 90.0 - 360.0 : angle + 90.0;
    points.push_back(Polar(2.0 * q, other));
}

// Moves from the curve, so the caller must not use it afterwards. A curve that fails the finite
// check is dropped whole.
void CGroundFaultDirectionCharts::AddCurve(const dt_chart_setting& key, std::vector<dt_chart_curve>& curves,
                                           dt_chart_curve& curve)
{
    if (!RequireFinitePoints(key, curve))
        return;
    SetCurveLabel(key, curve);
    curves.push_back(std::move(curve));
}

void CGroundFaultDirectionCharts::AddThresholdCurve(bool cosine, const dt_chart_setting& threshold,
                                                    std::vector<dt_chart_curve>& curves)
{
    // Stored before GetRange is asked, since the line length depends on it. With t = 0.1 and ratio
    // 4 the cos mode draws y = 0.1 and y = -0.1 from x = -1.6 to 1.6.
    m_Threshold = ToDouble(threshold.value);
    const double t = m_Threshold;
    const double c = GetRange(cosine);
    dt_chart_curve curve = StyledCurve(14, 1, false, 1);
    if (cosine)
        curve.points = {{-c, t, false}, {c, t, false}, {-c, -t, true}, {c, -t, false}};
    else
        curve.points = {{-t, c, false}, {-t, -c, false}, {t, c, true}, {t, -c, false}};
    AddCurve(threshold, curves, curve);
}

// Limit angle 1 is laid off on both sides of the positive axis (X for cos, Y for sin), limit angle
// 2 on both sides of the negative one. With both at 5, cos gives rays at 5, 355, 175 and 185
// degrees, sin at 95, 85, 265 and 275.
void CGroundFaultDirectionCharts::AddLimitAngleCurves(bool cosine, const dt_chart_setting& first,
                                                      const dt_chart_setting& second,
                                                      std::vector<dt_chart_curve>& curves)
{
    const double base = cosine ? 0.0 : 90.0;
    const double length = 2.0 * GetRange(cosine);
    const double a1 = ToDouble(first.value);
    const double a2 = ToDouble(second.value);

    dt_chart_curve one = StyledCurve(12, 1, false, 2);
    one.points = {{0.0, 0.0, false},
                  Polar(length, a1 + base),
                  {0.0, 0.0, true},
                  Polar(length, cosine ? 360.0 - a1 : 90.0 - a1)};
    AddCurve(first, curves, one);

    dt_chart_curve two = StyledCurve(13, 1, false, 3);
    two.points = {{0.0, 0.0, false},
                  Polar(length, base + 180.0 - a2),
                  {0.0, 0.0, true},
                  Polar(length, base + 180.0 + a2)};
    AddCurve(second, curves, two);
}

bool CGroundFaultDirectionCharts::AddCosSinCurves(const dt_chart_setting& key, bool cosine, Setting first,
                                                  Setting second, Setting threshold,
                                                  std::vector<dt_chart_curve>& curves)
{
    const dt_chart_setting* thresholdRecord = FindCurveSetting(m_Settings[threshold], key);
    if (thresholdRecord == nullptr)
        return true;
    m_Cosine = cosine;
    const double t = ToDouble(thresholdRecord->value);
    const double a1 = CurveValue(m_Settings[first], key);
    const double a2 = CurveValue(m_Settings[second], key);
    if (!RequireFinite(key, "threshold", t) || !RequireFinite(key, "limit angle 1", a1) ||
        !RequireFinite(key, "limit angle 2", a2))
        return false;
    m_Threshold = t;
    const double smaller = std::min(std::fabs(a1), std::fabs(a2));
    if (smaller == 0.0)
    {
        AddReason(key, "a limit angle of 0 gives no axis ratio: no cos/sin characteristic");
        return false;
    }
    // A smaller limit angle stretches the axis more: 5 degrees gives 4, 20 gives 1. This must be
    // set before the curves below, whose lengths use GetRange.
    m_AxisRatio = 20.0 / smaller;
    AddThresholdCurve(cosine, *thresholdRecord, curves);
    // AddLimitAngleCurves takes its angle from a record's value, so copies of the key carry the
    // two angles and keep this curve's identity for the label.
    dt_chart_setting firstRecord = key;
    dt_chart_setting secondRecord = key;
    firstRecord.value = CurveText(m_Settings[first], key);
    secondRecord.value = CurveText(m_Settings[second], key);
    AddLimitAngleCurves(cosine, firstRecord, secondRecord, curves);
    return true;
}

// Setting angles count from the polarizing arrow, which points up at 90 degrees, so 90 is added
// before drawing. A record with an unusable angle is skipped and the others go on.
bool CGroundFaultDirectionCharts::CalculateCharts(std::vector<dt_chart_curve>& curves)
{
    for (const dt_chart_setting& key : CurveKeys(m_Sources, {&m_Settings[PHASE_SYSTEM_MTA]}))
    {
        const double m = CurveValue(m_Settings[PHASE_SYSTEM_MTA], key);
        if (!RequireFinite(key, "phase system angle", m))
            continue;
        double u = m;
        double v = 0.0;
        bool dual = false;
        m_CosSinMode = false;
        const double e = CurveValue(m_Settings[EARTH_SYSTEM_MTA], key);
        const Setting control = m_Kind == 23 ? IR_DIR_CTRL : IX_DIR_CTRL;
        // Kind 23 follows the IR control and kind 24 the IX control. A mode text that matches no
        // branch below leaves u at the phase system angle.
        if ((m_Kind == 23 || m_Kind == 24) && FindCurveSetting(m_Settings[control], key) != nullptr)
        {
            const std::string mode = CurveText(m_Settings[control], key);
            const std::string prefix = m_Kind == 23 ? "IR" : "IX";
            if (mode == prefix + "COS" || mode == prefix + "SIN")
            {
                m_CosSinMode = true;
                if (m_Kind == 23)
                    AddCosSinCurves(key, mode == "IRCOS", IR_ANGLE1, IR_ANGLE2, IR_THRESHOLD, curves);
                else
                    AddCosSinCurves(key, mode == "IXCOS", IX_ANGLE1, IX_ANGLE2, IX_THRESHOLD, curves);
            }
            else if ((mode == prefix + "3V0" || mode == prefix + "DUAL") &&
                     !RequireFinite(key, "earth system angle", e))
                continue;
            else if (mode == prefix + "3V0")
                u = e;
            else if (mode == prefix + "NEG")
                u = m + 90.0;
            else if (m_Kind == 23 && mode == "IRIPOL")
                u = 0.0;
            else if (mode == prefix + "DUAL")
            {
                // Kind 23 pairs a fixed 0 with the earth system angle. For kind 24, m = 45 and e =
                // 30 put the arrows at 45 + 90 + 90 = 225 and 30 + 90 = 120 degrees.
                dual = true;
                u = m_Kind == 23 ? 0.0 : m + 90.0;
                v = e;
            }
        }
        if (!m_CosSinMode)
        {
            // A left rotary field adds half a turn: m = 45 is drawn at 315 instead of 135 degrees.
            if (m_Kind == 22 && CurveText(m_Settings[ROTARY_FIELD], key) == "Left")
                u = m + 180.0;
            dt_chart_curve arrow = StyledCurve(dual ? (m_Kind == 23 ? 2 : 1) : 0, 1, false, 0);
            AddArrow(u + 90.0, 0.9, true, arrow.points);
            m_FirstAngle = u + 90.0;
            AddCurve(key, curves, arrow);
            dt_chart_curve boundary = StyledCurve(dual ? (m_Kind == 23 ? 7 : 6) : 5, 1, false, 1);
            AddBoundaryLine(u + 90.0, boundary.points);
            AddCurve(key, curves, boundary);
            if (dual)
            {
                dt_chart_curve second = StyledCurve(m_Kind == 23 ? 3 : 4, 2, true, 0);
                AddArrow(v + 90.0, 0.9, true, second.points);
                m_SecondAngle = v + 90.0;
                AddCurve(key, curves, second);
                dt_chart_curve secondBoundary = StyledCurve(m_Kind == 23 ? 8 : 9, 2, true, 1);
                AddBoundaryLine(v + 90.0, secondBoundary.points);
                AddCurve(key, curves, secondBoundary);
            }
        }
        dt_chart_curve polarizing = StyledCurve(m_CosSinMode ? 11 : 10, 1, false, 4);
        // Ends at 95 percent of the Y half-width, just inside the plot. The mode branch above must
        // have settled the range first.
        AddArrow(90.0, 0.95 * std::fabs(GetRange(false)), true, polarizing.points);
        AddCurve(key, curves, polarizing);
        if (dual)
        {
            AddDirectionLabel(m_FirstAngle);
            AddDirectionLabel(m_SecondAngle);
        }
        else
            AddSideLabels();
    }
    return !curves.empty();
}

// Sits 60 percent of the range out along the arrow, raised by a tenth in the second and fourth
// quadrants: 135 degrees at range 1 gives (-0.42, 0.52). The angle is not reduced to one turn,
// hence the test from 450 to 540.
void CGroundFaultDirectionCharts::AddDirectionLabel(double angle)
{
    const double r = GetRange(false);
    dt_chart_point point = Polar(0.6 * std::fabs(r), angle);
    if ((angle > 90.0 && angle < 180.0) || (angle > 270.0 && angle < 360.0) ||
        (angle > 450.0 && angle < 540.0))
        point.y += r / 10.0;
    AddTextLabel({"", 0, point.x, point.y, 0.0, false});
}

// Forward goes into the quadrant the arrow points to and reverse into the opposite one; the
// initial values serve 0 to 90 degrees. With axes from -1 to 1, an angle of -30 becomes 330 and
// puts forward at (0.5, -0.8) and reverse at (-0.95, 0.95). The cos/sin modes have fixed places
// and ignore the angle.
void CGroundFaultDirectionCharts::AddSideLabels()
{
    dt_chart_axis xAxis;
    dt_chart_axis yAxis;
    GetXAxisScale(xAxis);
    GetYAxisScale(yAxis);
    const double x1 = xAxis.minimum + std::fabs(xAxis.minimum) / 20.0;
    const double x2 = xAxis.maximum / 2.0;
    const double y1 = yAxis.minimum + std::fabs(yAxis.minimum) / 5.0;
    const double y2 = yAxis.maximum - yAxis.maximum / 20.0;
    dt_chart_point forward{x2, y2, false};
    dt_chart_point reverse{x1, y1, false};
    // The side of the arrow, whatever whole turns its angle carries.
    const double angle = std::fmod(std::fmod(m_FirstAngle, 360.0) + 360.0, 360.0);
    if (m_CosSinMode && m_Cosine)
        forward = {x1, y1, false}, reverse = {x1, y2, false};
    else if (m_CosSinMode)
        forward = {x2, y1, false}, reverse = {x1, y1, false};
    else if (angle >= 90.0 && angle < 180.0)
        forward = {x1, y2, false}, reverse = {x2, y1, false};
    else if (angle >= 180.0 && angle < 270.0)
        forward = {x1, y1, false}, reverse = {x2, y2, false};
    else if (angle >= 270.0 && angle < 360.0)
        forward = {x2, y1, false}, reverse = {x1, y2, false};
    AddTextLabel({"", 0, forward.x, forward.y, 0.0, false});
    AddTextLabel({"", 1, reverse.x, reverse.y, 0.0, false});
}

// Both ends are fixed so that the origin stays in the middle. The callers pass opposite flags for
// X and Y, so at most one axis carries the current quantity.
void CGroundFaultDirectionCharts::FillAxis(double r, bool currentAxis, dt_chart_axis& axis) const
{
    axis.logarithmic = false;
    axis.placement = -1;
    axis.fixedMinimum = true;
    axis.minimum = -r;
    axis.fixedMaximum = true;
    axis.maximum = r;
    axis.quantity = m_CosSinMode && currentAxis && (m_Kind == 23 || m_Kind == 24) ? 15 : -1;
    KeepFinite(axis);
}

// The current component runs along Y in the cos mode and along X in the sin mode.
bool CGroundFaultDirectionCharts::GetXAxisScale(dt_chart_axis& axis)
{
    FillAxis(GetRange(true), !m_Cosine, axis);
    return true;
}

bool CGroundFaultDirectionCharts::GetYAxisScale(dt_chart_axis& axis)
{
    FillAxis(GetRange(false), m_Cosine, axis);
    return true;
}
