#pragma once

// Evaluates the check blocks of the device model: for one parameter (building its descriptor,
// setting its value) or for the whole model.

#include "datamodel/CDataModelToHMI.h"

#include <map>
#include <string>
#include <vector>

class CDataModelDependency : public pug::xml_tree_walker, public CDataModelToHMI
{
public:
    // One parameter; type-code blocks are included.
    CDataModelDependency(CDataModelToHMI* model, pug::xml_node modelDocument, pug::xml_node parameterDocument,
                         pug::xml_node owner, std::uint32_t origin);
    // The whole model.
    CDataModelDependency(CDataModelToHMI* model, pug::xml_node modelDocument, pug::xml_node parameterDocument,
                         std::uint32_t origin, bool includeTypeCodeBlocks);

    bool for_each(pug::xml_node node) override;

    // Evaluates the check blocks of the descriptor's parameter with its current value and replaces the
    // descriptor's dependent views with those the evaluation registered.
    void EvaluateDescriptor(dt_parameter_info& descriptor);

private:
    CDataModelToHMI* m_pModel;
    pug::xml_node m_ModelDocument;
    pug::xml_node m_ParameterDocument;
    pug::xml_node m_CurrentOwner;
    std::uint32_t m_DocumentOrigin;
    bool m_IncludeTypeCodeBlocks;
    std::map<std::string, std::vector<std::string>> m_DependentViews;
};
