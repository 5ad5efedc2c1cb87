/*
 * Turns values, menu paths and device type codes into display texts and picture numbers.
 * FormatValue takes the first case that fits, from selection through temperature, labels and long
 * decimals to the raw text, and passes the result to ComposeDisplayText, which decides whether a
 * module name goes with it; GetDisplayName ends in the same step. FormatAdaptiveValues builds on
 * FormatValue, piece by piece. The model pointer may be null, and the methods that use it have a
 * plain answer for that case.
 */
#include "datamodel/CDeviceData.h"

#include "datamodel/CDataModelToHMI.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{

// A number read from a value text as the C library reads it, whatever the locale (0 when none).
double ReadNumber(std::string_view text)
{
    double value = 0.0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin != end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand.
    if (begin != end && *begin == '+')
        ++begin;
    // On failure value is left untouched and stays 0. Text after the number is ignored: "+2.5 mm"
    // gives 2.5.
    std::from_chars(begin, end, value);
    return value;
}

// Fixed-point notation with the given decimals and a point for the separator.
std::string FixedPoint(double value, int decimals)
{
    // The largest double has 309 digits before the point, which leaves room for sign, point and
    // some 89 decimals. A text that does not fit comes back empty.
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (written.ec != std::errc())
        return {};
    // With one decimal, -0.04 is first written as "-0.0" and leaves here as "0.0".
    std::string text(buffer, written.ptr);
    // The C library writes no minus sign before a zero that was rounded from below.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::size_t DecimalsAfterPoint(std::string_view text)
{
    // "12.345" has 3, "12." and "12" have 0.
    const std::size_t point = text.find('.');
    return point == std::string_view::npos ? 0 : text.size() - point - 1;
}

// The device types of the older line that have a picture of their own, in the order compared.
struct dt_device_picture
{
    const char* code;
    std::uint32_t bitmap;
};
constexpr dt_device_picture DEVICE_PICTURES[] = {
    {"TLR-110", 470}, {"TLR-120", 470}, {"TLR-210", 471}, {"TLR-220", 471}, {"TLR-310", 472},
    {"TLR-410", 473}, {"TLR-420", 473}, {"TMR-100", 474}, {"TMR-200", 475}, {"TGR-300", 476},
};
constexpr std::uint32_t DEFAULT_DEVICE_PICTURE = 481;

} // namespace

CDeviceData::CDeviceData(const CDataModelToHMI* model, std::string path)
    : m_path(std::move(path)), m_model(model)
{
}

// Climbs from m_path to the menu root by cutting the path at its last slash and puts each level's
// text in front of the result. For levels A and B below the root this gives "A/B/".
std::string CDeviceData::GetMenuPathText() const
{
    if (m_model == nullptr)
        return {};
    const std::string root = m_model->GetText(m_model->GetMenuTreeRoot());
    std::string result;
    std::string path = m_path;
    while (!path.empty())
    {
        const std::string text = m_model->GetText(path);
        // The root is recognised by its text and not by its path; it is not part of the result.
        if (text == root)
            break;
        result = result.empty() ? text : text + "/" + result;
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos)
            break;
        // A slash at position 0 leaves an empty path, which ends the loop.
        path.resize(slash);
    }
    if (!result.empty())
        result += "/";
    return result;
}

std::string CDeviceData::FormatValue(const dt_parameter_info& d, std::string_view raw,
                                     std::string_view presetText, std::string_view presetItemPath) const
{
    if (m_model == nullptr)
        return std::string(raw);
    std::string extension = m_model->GetViewExtension(m_path);
    std::string itemPath(presetItemPath);
    std::string text;
    if (IsSelection(d.type, d.style))
    {
        // For a selection, the list's view extension counts and not that of m_path. The item's
        // path is the list path with the raw value as its last step.
        extension = m_model->GetViewExtension(d.selection.listPath);
        itemPath = d.selection.listPath + "/" + std::string(raw);
        if (d.implausible && presetText.empty() && presetItemPath.empty())
            // The item's own text, even outside the allowed range.
            text = m_model->GetText(itemPath);
        else
        {
            // The preset text remains when no item has the raw value.
            text = presetText;
            for (const dt_selection_item& item : d.selection.items)
            {
                if (item.value == raw)
                {
                    text = item.shortText;
                    break;
                }
            }
        }
    }
    else if (m_model->IsTemperatureValue(d))
        text = FixedPoint(ReadNumber(m_model->ConvertTemperature(raw, true)), 0);
    else if (!d.valueLabels.empty())
    {
        // The raw text remains when no label fits. CompareValues lets a float "1.0" find the label
        // for "1".
        text = raw;
        for (const dt_value_label& label : d.valueLabels)
        {
            if (CDataModelToHMI::CompareValues(label.value, raw, d.type))
            {
                text = label.text;
                break;
            }
        }
    }
    else if (d.type == "float" && !IsValueSection(d.section) && raw.find('.') != std::string_view::npos &&
             d.max.find('.') != std::string::npos)
    {
        // Decimals are only taken away, never added. With d.decimals 0 and a maximum of "10.00",
        // two are allowed: "2.3456" becomes "2.35", while "2.5" stays.
        const std::size_t have = DecimalsAfterPoint(raw);
        const std::size_t allowed =
            d.decimals != 0 ? static_cast<std::size_t>(d.decimals) : DecimalsAfterPoint(d.max);
        text = allowed < have ? FixedPoint(ReadNumber(raw), static_cast<int>(allowed)) : std::string(raw);
    }
    else
        text = raw;
    // Without a selection or a preset item path, itemPath is empty and the text comes back
    // unchanged.
    return ComposeDisplayText(extension, itemPath, text, raw, false);
}

std::string CDeviceData::ComposeDisplayText(std::string_view viewExtension, std::string_view itemPath,
                                            std::string_view text, std::string_view, bool force) const
{
    // Without an item path there is no module to name: the text stays (a value that is not a
    // selection keeps its text in a list that names modules).
    if (m_model == nullptr || itemPath.empty())
        return std::string(text);
    const bool isModule = m_model->IsModulePath(itemPath);
    if (!(viewExtension == "withModuleNode" || force || isModule))
        return std::string(text);
    // A path that is itself a module shows the module's name alone; a path inside a module shows
    // "Module . Text".
    const std::string module = m_model->GetModuleText(itemPath, "");
    if (isModule || module.empty())
        return module;
    return text.empty() ? module : module + " . " + std::string(text);
}

std::string CDeviceData::GetDisplayName(std::string_view name, std::string_view entryPath, bool force) const
{
    const std::string extension = m_model != nullptr ? m_model->GetViewExtension(m_path) : std::string();
    // Without an entry path the name comes back as it is, even with force set.
    return ComposeDisplayText(extension, entryPath, name, {}, force);
}

std::string CDeviceData::GetValueEntryText(std::string_view path) const
{
    if (m_model == nullptr)
        return " . ";
    std::string shortText;
    m_model->GetShortTextPath(path, true, shortText);
    return m_model->GetModuleText(path, "") + " . " + shortText;
}

// No entry gives "- . -", a single one its plain text, and several are each put in quotes with
// four blanks between them.
std::string CDeviceData::FormatDdiAssignment(const std::vector<dt_value_entry>& entries) const
{
    if (entries.empty())
        return "- . -";
    if (entries.size() == 1)
        return GetValueEntryText(entries.front().path);
    std::string text;
    for (const dt_value_entry& entry : entries)
    {
        if (!text.empty())
            text += "    ";
        text += "'" + GetValueEntryText(entry.path) + "'";
    }
    return text;
}

std::string CDeviceData::FormatAdaptiveValues(const dt_parameter_info& d,
                                              const dt_parameter_info* second) const
{
    // The values always come from d; second only lends its type, limits and labels for the
    // formatting.
    const dt_parameter_info& format = second != nullptr ? *second : d;
    std::string first;
    std::string rest;
    for (std::size_t i = 0; i < d.adaptiveValues.size(); ++i)
    {
        const std::string text = FormatValue(format, d.adaptiveValues[i].value) + "; ";
        (i == 0 ? first : rest) += text;
    }
    // The first value stands in front and the others in brackets: 1, 2 and 3 give "1; (", the
    // loaded label, and ": 2; 3; )".
    return first + "(" + LoadString(IDS_ADAPTIVE_VALUES) + ": " + rest + ")";
}

// The whole code must match; any other code gets the default picture.
std::uint32_t CDeviceData::GetDevicePictureId(std::string_view deviceTypeCode)
{
    for (const dt_device_picture& picture : DEVICE_PICTURES)
        if (deviceTypeCode == picture.code)
            return picture.bitmap;
    return DEFAULT_DEVICE_PICTURE;
}
