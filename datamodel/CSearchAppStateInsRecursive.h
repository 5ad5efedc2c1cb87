#pragma once

// The walker that collects the application state inputs of the model: {input path, related
// parameter path, path of that parameter's selection list} for every input of an active module
// whose related parameter has a menu entry and a list.

#include "datamodel/CDataModelToHMI.h"

#include <vector>

class CSearchAppStateInsRecursive : public pug::xml_tree_walker, public CDataModelToHMI
{
public:
    CSearchAppStateInsRecursive(pug::xml_node modelRoot, pug::xml_node parameterRoot,
                                const CDataModelToHMI* mainModel = nullptr);
    ~CSearchAppStateInsRecursive() override;

    bool begin(pug::xml_node) override { return true; }
    bool for_each(pug::xml_node node) override;
    bool end(pug::xml_node) override { return true; }

    const std::vector<dt_value_entry>& Result() const { return m_Result; }

private:
    const CDataModelToHMI* m_pMainModel;
    pug::xml_node m_ModelRoot;
    pug::xml_node m_ParameterRoot;
    std::vector<dt_value_entry> m_Result;
};
