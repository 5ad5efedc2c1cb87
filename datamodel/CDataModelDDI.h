#pragma once

// The assignments of one DDI entry to the application state inputs of the model: which inputs can
// take it, which of them are free and which are assigned to it, and the writing of assignments and
// releases into the parameter document. Built on the caller's stack over the main model's documents.

#include "datamodel/CDataModelToHMI.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class CDataModelDDI : public CDataModelToHMI
{
public:
    CDataModelDDI(CDataModelToHMI* mainModel, pug::xml_node modelRoot, pug::xml_node parameterRoot,
                  std::string_view entryRef);
    ~CDataModelDDI() override;

    // The three lists for the entry; the application state entries are collected first when empty.
    void GetAssignmentLists(std::vector<dt_value_entry>& all, std::vector<dt_value_entry>& free,
                            std::vector<dt_value_entry>& assigned,
                            std::vector<dt_value_entry>& appStateEntries);
    void ClassifyAssignments(const std::vector<dt_value_entry>& candidates, std::vector<dt_value_entry>& all,
                             std::vector<dt_value_entry>& free, std::vector<dt_value_entry>& assigned) const;
    // Free: the parameter holds the first item of its list, which is not the entry; assigned: it
    // holds the entry's item.
    void GetParameterAssignmentInfo(std::string_view path, bool& free, bool& assigned) const;
    void ApplyAssignments(const std::vector<dt_value_entry>& assign,
                          const std::vector<dt_value_entry>& release, CChangeRecords& records);
    void SetParameterValue(std::string_view value, std::string_view path, CChangeRecords& records);

private:
    pug::xml_node ModelElement(std::string_view path) const;
    // The element at an absolute path in the document that holds `inDocument`.
    pug::xml_node ElementIn(pug::xml_node inDocument, std::string_view path) const;

    CDataModelToHMI* m_pMainModel;
    pug::xml_node m_ModelRoot;
    pug::xml_node m_ParameterRoot;
    std::string m_EntryRef;
};
