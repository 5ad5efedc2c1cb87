/*
 * Gathers nodes, paths and values while pugixml walks a tree depth first and calls for_each on the
 * nodes below the start. Returning false ends a walk, which only the attribute search does, at its
 * first hit. The leaf collector needs Init before each walk, while the other walkers are set up
 * through their public fields and do not reset their results.
 */
#include "datamodel/SearchWalkers.h"

#include <algorithm>

bool CSearchAttributeRecursive::for_each(pug::xml_node node)
{
    if (HasAttributeValue(node, m_AttributeName.c_str(), m_AttributeValue))
    {
        m_FoundNode = node;
        m_Found = true;
        return false;
    }
    return true;
}

void CGetAllElements::Init(pug::xml_node start, pug::xml_node other, bool moduleCheck,
                           std::string_view setFilter, const CDataModelToHMI* mainModel)
{
    m_pMainModel = mainModel;
    m_StartPath = pug::node_path(start);
    m_OtherNode = other;
    m_OtherPath = pug::node_path(other);
    m_ModuleCheck = moduleCheck;
    m_SetFilter = setFilter;
    m_Result.clear();

    m_Trail.Start(start);
    // Clearing the two flags is enough to drop the answers of an earlier walk, since the
    // remembered nodes are used only while their flag is set.
    m_ModuleKnown = false;
    m_CheckKnown = false;
}

bool CGetAllElements::IsModuleOfLeafOn(const std::string& path)
{
    m_OtherBuffer.assign(m_OtherPath);
    // Swaps the start path for the other path: with start "/A" and other "/B", "/A/x/y" becomes
    // "/B/x/y". The min keeps append from throwing when the path is shorter than the start path.
    m_OtherBuffer.append(path, std::min(path.size(), m_StartPath.size()));
    const pug::xml_node element = m_pMainModel
                                      ? m_pMainModel->FindElementInDocumentOf(m_OtherNode, m_OtherBuffer)
                                      : pug::first_element_by_path(m_OtherNode, m_OtherBuffer);
    pug::xml_node module;
    if (element && element.type() != pug::node_document)
    {
        // Tested before the remembered parent, because an element that is a module itself must not
        // take the module its siblings share.
        if (IsModuleNode(element))
            module = element;
        else if (m_ModuleKnown && element.parent() == m_LastParent)
            module = m_LastModule;
        else
        {
            // Climbs to the nearest enclosing module. The answer holds for all children of this
            // parent that are not modules, and "no module" is remembered too.
            m_LastParent = element.parent();
            module = m_LastParent;
            while (module && module.type() != pug::node_document && !IsModuleNode(module))
                module = module.parent();
            if (module.type() == pug::node_document)
                module = pug::xml_node();
            m_LastModule = module;
            m_ModuleKnown = true;
        }
    }
    // The flag is needed beside the node comparison, since a null module is a valid last answer
    // and equals the initial value.
    if (!m_CheckKnown || module != m_LastCheckedModule)
    {
        m_LastCheckedModule = module;
        m_LastModuleOn = IsInstalled(module) && IsLicenced(module);
        m_CheckKnown = true;
    }
    return m_LastModuleOn;
}

// The trail has to enter inner nodes as well as leaves, so Enter stands before the leaf test in
// the condition.
bool CGetAllElements::for_each(pug::xml_node node)
{
    // The walk calls this for the children of the start node at depth 1.
    if (!m_Trail.Enter(static_cast<std::size_t>(depth()), node) || node.first_child())
        return true;
    const std::string_view set = m_Trail.Set();
    // The set filter counts only together with the module check; an empty filter lets every set
    // through.
    if (m_ModuleCheck && !m_SetFilter.empty() && m_SetFilter != set)
        return true;
    if (m_ModuleCheck && !IsModuleOfLeafOn(m_Trail.Path()))
        return true;
    m_Result.push_back(m_Trail.Entry());
    return true;
}

void CGetAllMdmPathes::Append(pug::xml_node node)
{
    std::string path = pug::node_path(node);
    // Without a main model the full path is kept, even if the root was not asked for.
    if (!m_KeepRoot && m_pMainModel != nullptr)
        path = m_pMainModel->StripRootPath(path);
    m_Result.push_back(std::move(path));
}

bool CGetAllMdmPathes::for_each(pug::xml_node node)
{
    if (node)
        Append(node);
    return true;
}

bool CGetAllProjectedModules::for_each(pug::xml_node node)
{
    // A module that fails the test does not end the descent, so a projected module nested inside
    // it is still found.
    if (node && IsModuleNode(node) && IsProjected(node))
        Append(node);
    return true;
}
