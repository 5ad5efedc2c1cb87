#pragma once

// Collects the application state inputs of a device model with its walker.

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CSearchAppStateInsRecursive.h"

#include <vector>

class CSearchAppStateIns : public CDataModelToHMI
{
public:
    // The main model, where given, answers the path and entry-list lookups from its indexes.
    CSearchAppStateIns(pug::xml_node modelRoot, pug::xml_node parameterRoot,
                       const CDataModelToHMI* mainModel = nullptr);
    ~CSearchAppStateIns() override;

    // Walks the model from its root element; the inputs in document order.
    std::vector<dt_value_entry> Collect();

private:
    pug::xml_node m_ModelRoot;
    CSearchAppStateInsRecursive m_Walker;
};
