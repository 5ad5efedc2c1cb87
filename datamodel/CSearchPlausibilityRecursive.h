#pragma once

// The walker of the plausibility scan: builds the descriptor of every menu entry below the start
// node, which runs the plausibility check of the main model on the entry's value.

#include "datamodel/CDataModelToHMI.h"

#include <string>
#include <unordered_set>
#include <vector>

class CSearchPlausibilityRecursive : public pug::xml_tree_walker, public CDataModelToHMI
{
public:
    // Without type-code entries the type-code values of the model are read once, here.
    CSearchPlausibilityRecursive(CDataModelToHMI* model, bool includeTypeCodeEntries);
    ~CSearchPlausibilityRecursive() override;

    bool for_each(pug::xml_node node) override;

private:
    // Whether the entry shows a type-code value: its reference names the value's element or one
    // of the elements above it, as a whole path.
    bool IsTypeCodeEntry(pug::xml_node entry) const;

    CDataModelToHMI* m_pModel;
    bool m_IncludeTypeCodeEntries;
    std::vector<dt_value_entry> m_TypeCodeValues;
    // The model paths of the type-code values and of every element above them up to the root.
    std::unordered_set<std::string> m_TypeCodePaths;
};
