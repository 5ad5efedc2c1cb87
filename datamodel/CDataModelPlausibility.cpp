#include "datamodel/CDataModelPlausibility.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

namespace
{

// Whether a text is a plain decimal number ("-12.5"): the form of nearly every value and limit.
bool IsPlainDecimal(std::string_view text)
{
    std::size_t i = !text.empty() && text.front() == '-' ? 1 : 0;
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == digits)
        return false;
    if (i < text.size() && text[i] == '.')
    {
        const std::size_t fraction = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        if (i == fraction)
            return false;
    }
    return i == text.size();
}

// The number as strtod reads it in the C locale, which the programs keep for numbers. A plain
// decimal is read without copying the text; both conversions round correctly, so they agree.
double ReadDouble(std::string_view text)
{
    double value = 0;
    if (IsPlainDecimal(text))
    {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size())
            return value;
    }
    return std::strtod(std::string(text).c_str(), nullptr);
}

} // namespace

CDataModelPlausibility::CDataModelPlausibility(std::string_view value, pug::xml_node parameter,
                                               bool moduleAvailable)
    : m_Parameter(parameter), m_Value(value), m_ModuleAvailable(moduleAvailable)
{
}

bool CDataModelPlausibility::IsOutOfRange(std::string_view min, std::string_view max,
                                          const std::vector<dt_selection_item>& items) const
{
    return IsOutOfRange(m_Value, m_Parameter, m_ModuleAvailable, min, max, items);
}

bool CDataModelPlausibility::IsOutOfRange(std::string_view value, pug::xml_node parameter,
                                          bool moduleAvailable, std::string_view min, std::string_view max,
                                          const std::vector<dt_selection_item>& items)
{
    const std::string_view type = parameter.attribute("type").value();
    if (IsSelectionType(parameter, type))
    {
        // A module selection is plausible exactly when the module it names is there.
        if (IsViewExtensionWithModuleNode(parameter))
            return !moduleAvailable;
        for (const dt_selection_item& item : items)
        {
            if (item.value == value)
                return false;
            if (item.value == max)
                return true;
        }
        return true;
    }
    if (type == "float")
    {
        const double x = ReadDouble(value);
        return x > ReadDouble(max) || x < ReadDouble(min);
    }
    if (type == "integer")
    {
        const int x = ReadLeadingInt(value);
        return x > ReadLeadingInt(max) || x < ReadLeadingInt(min);
    }
    return false;
}
