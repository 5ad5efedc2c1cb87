#pragma once

// The depth-first walkers with which the model searches its documents. Each lends the attribute
// and path operations of an empty model object and overrides for_each only.

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CLeafCursor.h"

#include <string>
#include <vector>

// Finds the first element below the start node whose attribute has exactly the given text.
class CSearchAttributeRecursive : public pug::xml_tree_walker, public CDataModelToHMI
{
public:
    bool for_each(pug::xml_node node) override;

    std::string m_AttributeName;
    std::string m_AttributeValue;
    bool m_Found = false;
    pug::xml_node m_FoundNode;
};

// Collects {path, text, set} of every leaf below the start node, optionally only those whose
// module in the other document is installed and licenced and whose set matches a filter. The
// path and the set are carried down the walk (CLeafCursor) rather than found again for every
// leaf, and the set filter is tried before the module.
class CGetAllElements : public pug::xml_tree_walker, public CDataModelToHMI
{
public:
    void Init(pug::xml_node start, pug::xml_node other, bool moduleCheck, std::string_view setFilter,
              const CDataModelToHMI* mainModel);
    bool for_each(pug::xml_node node) override;

    std::vector<dt_value_entry> m_Result;
    // Finds the other document's elements through its index, so the walk stays linear.
    const CDataModelToHMI* m_pMainModel = nullptr;
    pug::xml_node m_OtherNode;
    std::string m_StartPath;
    std::string m_OtherPath;
    bool m_ModuleCheck = false;
    std::string m_SetFilter;

    // Whether the module of the other document's element of the leaf at `path` is installed and
    // licenced (after Init). Neighbouring leaves share their module, so the last answers are kept.
    bool IsModuleOfLeafOn(const std::string& path);

private:
    CLeafCursor m_Trail;
    std::string m_OtherBuffer;
    pug::xml_node m_LastParent;
    pug::xml_node m_LastModule;
    pug::xml_node m_LastCheckedModule;
    bool m_LastModuleOn = false;
    bool m_ModuleKnown = false;
    bool m_CheckKnown = false;
};

// Collects the paths of all nodes below the start node (relative to the model root unless the
// root is kept).
class CGetAllMdmPathes : public pug::xml_tree_walker, public CDataModelToHMI
{
public:
    bool for_each(pug::xml_node node) override;

    pug::xml_node m_StartNode;
    bool m_KeepRoot = false;
    std::vector<std::string> m_Result;
    const CDataModelToHMI* m_pMainModel = nullptr;
    std::string m_CurrentPath;

protected:
    void Append(pug::xml_node node);
};

// The same for the projected module elements only.
class CGetAllProjectedModules : public CGetAllMdmPathes
{
public:
    bool for_each(pug::xml_node node) override;
};
