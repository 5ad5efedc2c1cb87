/*
 * Finds the average and maximum current entries of a node and turns their device texts into
 * pointer values, units and labels on a scale. ReadDiagramEntries must succeed first, since it
 * sets the keys and their order; RefreshValues then determines the scale, reads the keys in one
 * call and updates both pointers. The scale comes from mapped values for the presentation mode and
 * the transformer rating. What cannot be read leaves the previous scale or pointer value in place.
 */
#include "views/CGaugeViewLogic.h"

#include "datamodel/CDataModelToHMI.h"
#include "views/CDeviceDataList.h"
#include "views/CViewHost.h"
#include "views/DiagramValues.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

constexpr const char* AVERAGE = "Iavg";
constexpr const char* MAXIMUM = "Imax";
constexpr const char* INVALID = "Iavg_invalid";

constexpr double RELATIVE_MAXIMUM = 1.2001;
constexpr double NOMINAL_FACTOR = 1.2;
// Keeps a reading at the very top of the scale from counting as over range: a rating of 400 gives
// a maximum of 480.0001, which 480 does not exceed.
constexpr double SCALE_MARGIN = 0.0001;
constexpr double FIVE_AMPERE_MAXIMUM = 6.0001;

// The rating of a secondary text such as "_1_A": its first number.
double RatingOf(std::string_view text)
{
    // Skips what stands before the first digit, so "_1_A" is read from "1_A". A text without a
    // digit gives 0.0, which GetScaleMaximum treats as no rating.
    const std::size_t digit = text.find_first_of("0123456789");
    return digit == std::string_view::npos ? 0.0 : DiagramValues::ReadDecimal(text.substr(digit));
}

} // namespace

bool CGaugeViewLogic::ReadDiagramEntries(const std::string& nodePath)
{
    CDataModelToHMI* model = m_Host.GetModel();
    if (model == nullptr || nodePath.empty())
        return false;
    std::string type;
    const std::string element = GetEntryElement(*model, nodePath, "values", type);
    std::string average, maximum, invalid, averageName, maximumName;
    for (const dt_parameter_info& entry : GetKeptEntries(*model, element, type))
    {
        if (entry.elementName == AVERAGE)
        {
            average = entry.valuePath;
            averageName = entry.shortText;
        }
        else if (entry.elementName == MAXIMUM)
        {
            maximum = entry.valuePath;
            maximumName = entry.shortText;
        }
        else if (entry.elementName == INVALID)
            invalid = entry.valuePath;
    }
    // Members are set only after this test, so a failed search keeps the keys, names and path
    // found earlier.
    if (average.empty() || maximum.empty())
        return false;
    // RefreshValues relies on this order: average at 0, maximum at 1 and, when there is one, the
    // invalid flag at 2.
    m_ValueKeys = {model->StripRootPath(average), model->StripRootPath(maximum)};
    // Without an invalid flag the device is not asked for one.
    if (!invalid.empty())
        m_ValueKeys.push_back(model->StripRootPath(invalid));
    m_strAverageName = averageName;
    m_strMaximumName = maximumName;
    m_strNodePath = nodePath;
    return true;
}

bool CGaugeViewLogic::HasDiagramData(CDataModelToHMI& model, const std::string& nodePath)
{
    // One of the three names is enough here, and the walk covers the node's own entry list, not
    // its "values" child. A true result therefore does not promise that ReadDiagramEntries will
    // succeed.
    const std::vector<std::string> names = GetKeptListNames(model, nodePath);
    return std::any_of(names.begin(), names.end(),
                       [](const std::string& name)
                       { return name == AVERAGE || name == MAXIMUM || name == INVALID; });
}

std::string CGaugeViewLogic::GetMappedValue(std::string_view name)
{
    CDataModelToHMI* model = m_Host.GetModel();
    if (model == nullptr)
        return {};
    const std::string path = model->GetMappedPath(name);
    if (path.empty())
        return {};
    std::string section;
    std::string value;
    // Values of this section are asked from the device; others come from the model without a
    // device call.
    if (model->GetSectionOfPath(path, section) && section == "sectionValues")
    {
        std::vector<std::string> values;
        if (ReadKeys({model->StripRootPath(path)}, values) == ReadResult::read && values.size() == 1)
            value = values.front();
        // A failed read leaves the value empty, and a "?" sent by the device is made empty too, so
        // callers have one case to test.
        return value == "?" ? std::string() : value;
    }
    model->GetParameterValue(path, true, value, "0");
    return value;
}

CGaugeViewLogic::dt_scale CGaugeViewLogic::GetScaleMaximum(double previousStepBase)
{
    dt_scale scale;
    scale.stepBase = previousStepBase;
    const std::string mode = GetMappedValue("valuePresentationMode");
    if (mode == "Relative")
    {
        scale = {true, RELATIVE_MAXIMUM, 1.0};
    }
    else if (mode == "Primary")
    {
        const std::string primary = GetMappedValue("fieldPara_IA_CTprim");
        scale.determined = true;
        if (primary.empty())
            scale.maximum = SCALE_MARGIN;
        else
        {
            const double rating = DiagramValues::ReadDecimal(primary);
            scale.maximum = NOMINAL_FACTOR * rating + SCALE_MARGIN;
            scale.stepBase = rating;
        }
    }
    else if (mode == "Secondary")
    {
        const std::string secondary = GetMappedValue("fieldPara_IA_CTsec");
        scale.determined = true;
        // The general formula would give the same maximum, 1.2 * 5 + 0.0001 = 6.0001, but a step
        // base of 5 instead of 1. For "_1_A" the branch below gives 1.2001 and 1.
        if (secondary == "_5_A")
            scale = {true, FIVE_AMPERE_MAXIMUM, 1.0};
        else if (const double rating = RatingOf(secondary); rating > 0.0)
        {
            // Any other rating scales like the other modes: 1.2 times the rating.
            scale.maximum = NOMINAL_FACTOR * rating + SCALE_MARGIN;
            scale.stepBase = rating;
        }
        else
            scale.maximum = SCALE_MARGIN;
    }
    // A rating of 0, a negative or a huge one gives no scale that can be drawn: the mode counts as
    // not determined, and the previous scale stays.
    const double range = OVER_RANGE * scale.maximum;
    if (scale.determined && (!std::isfinite(range) || scale.maximum <= 0.0))
        scale = {false, m_dScaleMaximum, previousStepBase};
    // Guards the step base on its own: a primary rating of "0" would make it 0, so the previous
    // one is kept.
    if (!std::isfinite(scale.stepBase) || scale.stepBase <= 0.0)
        scale.stepBase = previousStepBase;
    return scale;
}

bool CGaugeViewLogic::RefreshValues()
{
    // The scale must be settled before the pointers are updated, since UpdatePointer compares each
    // reading with m_dScaleMaximum.
    const dt_scale scale = GetScaleMaximum(m_dStepBase);
    if (scale.determined)
    {
        m_dScaleMaximum = scale.maximum;
        m_dStepBase = scale.stepBase;
        m_nFailedModes = 0;
    }
    else
        m_nFailedModes = std::min(m_nFailedModes + 1, MAX_FAILED_MODES);
    std::vector<std::string> values;
    const ReadResult result = ReadValues(values);
    // False tells the caller that the view no longer exists, so no member may be used after it.
    if (result == ReadResult::gone)
        return false;
    if (result == ReadResult::noKeys)
        return true;
    m_bLive = result == ReadResult::read;
    // Without a third key, or after a failed read that filled in "?", the flag is false.
    m_bInvalid = values.size() > 2 && values[2] == "true";
    // Both indexes exist because ReadDiagramEntries sets at least two keys and ReadKeys returns
    // one text per key.
    UpdatePointer(values[0], m_Average, m_strAverageUnit);
    UpdatePointer(values[1], m_Maximum, m_strMaximumUnit);
    return true;
}

void CGaugeViewLogic::UpdatePointer(std::string_view text, dt_pointer& pointer, std::string& unit)
{
    std::string number;
    std::string valueUnit;
    CDeviceDataList::SplitDeviceValue("float", text, number, valueUnit);
    if (number.empty())
        return;
    if (number.find('?') != std::string::npos)
    {
        // The pointer keeps its last value and only the unit is set. Both pointers share the last
        // unit, so an average read in "A" also gives "A" to a maximum that comes as "?".
        unit = m_strLastUnit;
        return;
    }
    m_strLastUnit = valueUnit;
    unit = valueUnit;
    const double value = DiagramValues::ReadDecimal(number);
    // A reading above the scale is put at one fixed place, however large it is. With a maximum of
    // 480.0001, readings of 500 and 5000 give the same pointer value.
    pointer.value = value > m_dScaleMaximum ? OVER_RANGE * m_dScaleMaximum : value;
}

std::string CGaugeViewLogic::GetAverageLabel() const
{
    // The name is fixed when the entries are found, while the unit follows the readings, so the
    // label can change after a refresh.
    return m_strAverageName + " / " + m_strAverageUnit;
}

std::string CGaugeViewLogic::GetMaximumLabel() const
{
    return m_strMaximumName + " / " + m_strMaximumUnit;
}
