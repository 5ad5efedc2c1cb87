// The helpers of the chart classes: reading settings, pairing them per curve, point ranges, curve
// labels and the reasons why settings give no curve.
#include "charts/CKsn_Chart_Data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

// Replaces whatever the path held, so one string can serve several reads. The separator is added
// unconditionally: module path "a/b" and suffix "c" give "a/b/c". The suffix must not view the
// path string itself, which is overwritten first.
void CKsn_Chart_Data::JoinSettingPath(std::string& path, std::string_view modulePath, std::string_view suffix)
{
    path.assign(modulePath);
    path += '/';
    path += suffix;
}

// The calls come in a fixed order: the function itself, then the accepted curves, then the
// selected sets. Selected curves are not read at the selected sets. Repeated sources are passed on
// as they are; CurveKeys drops them later.
void CKsn_Chart_Data::ForEachCurveSource(
    const dt_module_info& function, const std::function<bool(const dt_module_info&)>& accept,
    const std::function<void(const dt_module_info&, const std::string&)>& read)
{
    const CKsn_Chart_Data& owner = *m_pOwner;
    read(function, owner.m_CurrentSetNumber);
    for (const dt_module_info& curve : owner.m_SelectedCurves)
    {
        // An empty std::function throws when called, so it is tested first and then accepts every
        // curve.
        if (!accept || accept(curve))
            read(curve, owner.m_CurrentSetNumber);
    }
    for (const int set : owner.m_SelectedSets)
        read(function, std::to_string(set));
}

// Leaves functionPath unset in the records. FindCurveSetting compares that field, so settings that
// are to be paired with a function's curves go through ReadFunctionSetting, which fills it in.
bool CKsn_Chart_Data::ReadSetting(const std::string& path, const std::string& curveName,
                                  const std::string& setNumber, std::vector<dt_chart_setting>& settings)
{
    CKsn_Chart_Data& owner = *m_pOwner;
    dt_parameter_info descriptor;
    if (owner.m_pModel == nullptr || !owner.m_pModel->GetParameter(path, setNumber, descriptor))
        return false;
    dt_chart_setting setting;
    setting.shortText = descriptor.shortText;
    setting.curveName = curveName;
    setting.setNumber = setNumber;
    if (descriptor.adaptive && !descriptor.adaptiveValues.empty())
    {
        for (std::size_t i = 0; i < descriptor.adaptiveValues.size(); ++i)
        {
            const dt_adaptive_value& adaptive = descriptor.adaptiveValues[i];
            // Index 0 is the default and is kept whatever its switch says; the others need an
            // active switch. Switches off, off, on give records for the adaptive sets 0 and 2: the
            // index stays the set's number and is not closed up.
            if (i != 0 && !adaptive.switchActive)
                continue;
            // Reading only ever raises this flag. SetCurveLabel copies its state at that moment,
            // so settings are read before curves are labelled.
            if (adaptive.switchActive)
                owner.m_AdaptiveValuesInUse = true;
            setting.value = adaptive.value;
            setting.adaptiveSet = static_cast<int>(i);
            settings.push_back(setting);
        }
        return true;
    }
    setting.value = descriptor.value;
    settings.push_back(setting);
    return true;
}

bool CKsn_Chart_Data::ReadFunctionSetting(const dt_module_info& function, std::string_view suffix,
                                          const std::string& setNumber,
                                          std::vector<dt_chart_setting>& settings)
{
    std::string path;
    JoinSettingPath(path, function.path, suffix);
    // Marks where the new records begin, because the list may already hold records of other
    // functions whose path must stay.
    const std::size_t first = settings.size();
    if (!ReadSetting(path, function.text, setNumber, settings))
        return false;
    for (std::size_t i = first; i < settings.size(); ++i)
        settings[i].functionPath = function.path;
    return true;
}

// An unknown path leaves the value at 0. The adaptive set is an index into the adaptive values:
// with three of them, 2 reads the third, while 3 or -1 falls back to the plain value. The switches
// are not consulted here.
bool CKsn_Chart_Data::ReadSettingValue(const std::string& path, const std::string& setNumber, double& value,
                                       int adaptiveSet)
{
    CKsn_Chart_Data& owner = *m_pOwner;
    value = 0.0;
    dt_parameter_info descriptor;
    if (owner.m_pModel != nullptr && owner.m_pModel->GetParameter(path, setNumber, descriptor))
    {
        const bool adaptive =
            adaptiveSet >= 0 && descriptor.adaptiveValues.size() > static_cast<std::size_t>(adaptiveSet);
        value = ToDouble(adaptive ? descriptor.adaptiveValues[static_cast<std::size_t>(adaptiveSet)].value
                                  : descriptor.value);
    }
    return true;
}

// A path the model does not know counts as not shown. Any view text other than the two exact words
// counts as shown, an empty one too.
bool CKsn_Chart_Data::IsSettingShown(const std::string& path, const std::string& setNumber)
{
    CKsn_Chart_Data& owner = *m_pOwner;
    dt_parameter_info descriptor;
    return owner.m_pModel != nullptr && owner.m_pModel->GetParameter(path, setNumber, descriptor) &&
           descriptor.view != "disable" && descriptor.view != "hidden";
}

bool CKsn_Chart_Data::HasSettingValue(const std::string& path, const std::string& setNumber)
{
    CKsn_Chart_Data& owner = *m_pOwner;
    return owner.m_pModel != nullptr && owner.m_pModel->HasParameterValue(path, setNumber);
}

// Ignores function path and adaptive set, so two functions with the same text are not told apart.
// For a setting read by ReadSetting the first match is the default value, since that is appended
// first.
dt_chart_setting CKsn_Chart_Data::FindSetting(const std::vector<dt_chart_setting>& settings,
                                              const std::string& setNumber, const std::string& curveName)
{
    for (const dt_chart_setting& setting : settings)
    {
        if (setting.setNumber == setNumber && setting.curveName == curveName)
            return setting;
    }
    // The record of another function or set never stands in for a missing one.
    return {};
}

// With records for the adaptive sets 0 and 2, a curve of set 2 gets its own record and a curve of
// set 1 gets that of set 0. The pointer goes into the given list and is invalid once that list
// grows.
const dt_chart_setting* CKsn_Chart_Data::FindCurveSetting(const std::vector<dt_chart_setting>& settings,
                                                          const dt_chart_setting& curve)
{
    const dt_chart_setting* plain = nullptr;
    for (const dt_chart_setting& setting : settings)
    {
        // The adaptive set first: the lists of many adaptive sets differ mostly in it.
        if ((setting.adaptiveSet != curve.adaptiveSet && setting.adaptiveSet != 0) ||
            setting.functionPath != curve.functionPath || setting.curveName != curve.curveName ||
            setting.setNumber != curve.setNumber)
            continue;
        if (setting.adaptiveSet == curve.adaptiveSet)
            return &setting;
        if (setting.adaptiveSet == 0 && plain == nullptr)
            plain = &setting;
    }
    return plain;
}

// Fills the same three fields that ReadFunctionSetting gives its records, so CurveKeys can match
// sources and records by equality.
dt_chart_setting CKsn_Chart_Data::MakeSource(const dt_module_info& function, const std::string& setNumber)
{
    dt_chart_setting source;
    source.curveName = function.text;
    source.setNumber = setNumber;
    source.functionPath = function.path;
    return source;
}

std::vector<dt_chart_setting>
CKsn_Chart_Data::CurveKeys(const std::vector<dt_chart_setting>& sources,
                           const std::vector<const std::vector<dt_chart_setting>*>& lists)
{
    std::vector<dt_chart_setting> keys;
    const auto sameSource = [](const dt_chart_setting& a, const dt_chart_setting& b)
    { return a.functionPath == b.functionPath && a.curveName == b.curveName && a.setNumber == b.setNumber; };
    for (std::size_t i = 0; i < sources.size(); ++i)
    {
        const dt_chart_setting& source = sources[i];
        // A source equal to an earlier one, such as a selected set that is also the current one,
        // would otherwise yield its curves twice.
        if (std::any_of(sources.begin(), sources.begin() + static_cast<std::ptrdiff_t>(i),
                        [&](const dt_chart_setting& earlier) { return sameSource(earlier, source); }))
            continue;
        // Collects across all lists, distinct and ascending: one list with sets 0 and 2 and
        // another with 0 and 1 give the keys 0, 1, 2.
        std::set<int> adaptiveSets;
        for (const std::vector<dt_chart_setting>* list : lists)
        {
            for (const dt_chart_setting& setting : *list)
            {
                if (sameSource(setting, source))
                    adaptiveSets.insert(setting.adaptiveSet);
            }
        }
        if (adaptiveSets.empty())
            continue;
        adaptiveSets.insert(0);
        for (const int adaptiveSet : adaptiveSets)
        {
            dt_chart_setting key = source;
            key.adaptiveSet = adaptiveSet;
            keys.push_back(std::move(key));
        }
    }
    return keys;
}

void CKsn_Chart_Data::GetPointRange(const std::vector<dt_chart_point>& points, dt_chart_range& range)
{
    // Starts inverted so that the first point replaces both limits. Without points it stays
    // inverted, which is what IsEmptyRange tests for.
    range.minX = CHART_OPEN_END;
    range.minY = CHART_OPEN_END;
    range.maxX = -CHART_OPEN_END;
    range.maxY = -CHART_OPEN_END;
    for (const dt_chart_point& point : points)
    {
        range.minX = std::min(range.minX, point.x);
        range.minY = std::min(range.minY, point.y);
        range.maxX = std::max(range.maxX, point.x);
        range.maxY = std::max(range.maxY, point.y);
    }
}

// Uses the magnitude, so -50 with 10 percent gives 5, and a value of 0 gives no margin. Dividing
// before multiplying keeps the largest finite double from overflowing for percentages up to 100.
double CKsn_Chart_Data::GetMargin(double value, double percent)
{
    return std::fabs(value) / 100.0 * percent;
}

void CKsn_Chart_Data::SetCurveLabel(const dt_chart_setting& setting, dt_chart_curve& curve) const
{
    curve.name = setting.curveName;
    curve.setNumber = setting.setNumber;
    curve.adaptiveSet = setting.adaptiveSet;
    curve.adaptiveValuesInUse = m_pOwner->m_AdaptiveValuesInUse;
}

std::string CKsn_Chart_Data::CurveText(const dt_chart_setting& curve)
{
    std::string text = curve.curveName.empty() ? curve.functionPath : curve.curveName;
    text += ", set " + curve.setNumber;
    if (curve.adaptiveSet != 0)
        text += ", adaptive set " + std::to_string(curve.adaptiveSet);
    return text;
}

void CKsn_Chart_Data::AddReason(const dt_chart_setting& curve, const std::string& why)
{
    m_pOwner->m_Reasons.push_back(CurveText(curve) + ": " + why);
}

// Trailing text is ignored: "12.5 A" gives 12.5. Texts like "inf" or "nan" and numbers too large
// for a double give values that are not finite, which RequireFinite catches.
double CKsn_Chart_Data::ToDouble(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

double CKsn_Chart_Data::CurveValue(const std::vector<dt_chart_setting>& settings,
                                   const dt_chart_setting& curve)
{
    const dt_chart_setting* setting = FindCurveSetting(settings, curve);
    return setting != nullptr ? ToDouble(setting->value) : 0.0;
}

std::string CKsn_Chart_Data::CurveText(const std::vector<dt_chart_setting>& settings,
                                       const dt_chart_setting& curve)
{
    const dt_chart_setting* setting = FindCurveSetting(settings, curve);
    return setting != nullptr ? setting->value : std::string();
}

namespace
{

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

bool CKsn_Chart_Data::RequireFinite(const dt_chart_setting& curve, std::string_view name, double value)
{
    if (std::isfinite(value))
        return true;
    AddReason(curve, std::string(name) + " " + Number(value) + " is not a finite number: no curve");
    return false;
}

// The finite check comes first because infinity would pass the comparison with 0. A refused value
// adds exactly one reason.
bool CKsn_Chart_Data::RequirePositive(const dt_chart_setting& curve, std::string_view name, double value)
{
    if (!RequireFinite(curve, name, value))
        return false;
    if (value > 0.0)
        return true;
    AddReason(curve, std::string(name) + " " + Number(value) + " is not above 0: no curve");
    return false;
}

// A curve without points passes. However many points are not finite, one reason is added.
bool CKsn_Chart_Data::RequireFinitePoints(const dt_chart_setting& curve, const dt_chart_curve& result)
{
    const bool finite = std::all_of(result.points.begin(), result.points.end(),
                                    [](const dt_chart_point& point)
                                    { return std::isfinite(point.x) && std::isfinite(point.y); });
    if (!finite)
        AddReason(curve, "a coordinate is not a finite number: no curve");
    return finite;
}

void CKsn_Chart_Data::KeepFinite(dt_chart_axis& axis)
{
    // Tested before clamping, since std::clamp hands a NaN back unchanged. One NaN limit replaces
    // both, so the axis keeps a proper order.
    if (std::isnan(axis.minimum) || std::isnan(axis.maximum))
    {
        axis.minimum = -1.0;
        axis.maximum = 1.0;
        return;
    }
    axis.minimum = std::clamp(axis.minimum, -CHART_OPEN_END, CHART_OPEN_END);
    axis.maximum = std::clamp(axis.maximum, -CHART_OPEN_END, CHART_OPEN_END);
}
