#pragma once

// The range check of one value of one parameter: against its limits, or against the items a
// selection may take.

#include "datamodel/CDataModelToHMI.h"

#include <string>
#include <string_view>
#include <vector>

class CDataModelPlausibility : public CDataModelToHMI
{
public:
    CDataModelPlausibility(std::string_view value, pug::xml_node parameter, bool moduleAvailable);

    // Whether the value lies outside min and max (floats and integers) or names none of the items
    // (selections); values of other types are never out of range.
    bool IsOutOfRange(std::string_view min, std::string_view max,
                      const std::vector<dt_selection_item>& items) const;
    // The same check without a check object, for the descriptors, which check every value they build.
    static bool IsOutOfRange(std::string_view value, pug::xml_node parameter, bool moduleAvailable,
                             std::string_view min, std::string_view max,
                             const std::vector<dt_selection_item>& items);

private:
    pug::xml_node m_Parameter;
    std::string m_Value;
    bool m_ModuleAvailable;
};
