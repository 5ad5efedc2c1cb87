#include "datamodel/CDataModelPlausibility.h"

#include <cstdlib>

namespace
{

double ReadDouble(std::string_view text)
{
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
    if (IsSelectionType(m_Parameter))
    {
        // A module selection is plausible exactly when the module it names is there.
        if (IsViewExtensionWithModuleNode(m_Parameter))
            return !m_ModuleAvailable;
        for (const dt_selection_item& item : items)
        {
            if (item.value == m_Value)
                return false;
            if (item.value == max)
                return true;
        }
        return true;
    }
    const std::string_view type = m_Parameter.attribute("type").value();
    if (type == "float")
    {
        const double x = ReadDouble(m_Value);
        return x > ReadDouble(max) || x < ReadDouble(min);
    }
    if (type == "integer")
    {
        const int x = ReadLeadingInt(m_Value);
        return x > ReadLeadingInt(max) || x < ReadLeadingInt(min);
    }
    return false;
}
