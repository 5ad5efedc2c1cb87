/*
 * Visits the model's nodes and records each application state input that passes a chain of tests.
 * A node that fails one is skipped, and for_each returns true in either case because false would
 * end the whole traversal.
 */
#include "datamodel/CSearchAppStateInsRecursive.h"

CSearchAppStateInsRecursive::CSearchAppStateInsRecursive(pug::xml_node modelRoot, pug::xml_node parameterRoot,
                                                         const CDataModelToHMI* mainModel)
    : m_pMainModel(mainModel), m_ModelRoot(modelRoot), m_ParameterRoot(parameterRoot)
{
}

CSearchAppStateInsRecursive::~CSearchAppStateInsRecursive() = default;

bool CSearchAppStateInsRecursive::for_each(pug::xml_node node)
{
    if (!HasType(node, "appStateIn"))
        return true;
    pug::xml_node module;
    // The enclosing module must be installed, licenced and projected; one state that is not set
    // excludes its inputs.
    if (!FindEnclosingModule(node, module) || !IsStateSet(module, "installed") ||
        !IsStateSet(module, "licenced") || !IsStateSet(module, "projected"))
        return true;
    std::string related;
    if (!GetAttribute(node, "relatedParameter", related))
        return true;
    const std::string parameterPath = ResolvePath(m_ModelRoot, related);
    // Only a parameter the user can reach through a menu entry can feed the input.
    const CDataModelToHMI& lookup = m_pMainModel != nullptr ? *m_pMainModel : *this;
    if (std::string entryList;
        lookup.FindEntryListPath(entryList, m_ModelRoot, m_ParameterRoot, parameterPath, "0").empty())
        return true;
    // The main model finds the element through its own lookup; without one, the path is searched
    // from the document root. A null result fails the "ref" test below.
    const pug::xml_node parameter = m_pMainModel != nullptr
                                        ? m_pMainModel->FindElementInDocumentOf(m_ModelRoot, parameterPath)
                                        : pug::first_element_by_path(m_ModelRoot.root(), parameterPath);
    std::string ref;
    if (!GetAttribute(parameter, "ref", ref))
        return true;
    m_Result.push_back({pug::node_path(node), parameterPath, ResolvePath(m_ModelRoot, ref)});
    return true;
}
