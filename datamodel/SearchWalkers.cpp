#include "datamodel/SearchWalkers.h"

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
}

bool CGetAllElements::for_each(pug::xml_node node)
{
    if (node.first_child())
        return true;

    const std::string path = pug::node_path(node);
    const std::string text = node.type() == pug::node_element ? std::string() : std::string(node.value());
    pug::xml_node setNode;
    std::string set;
    if (!m_ModuleCheck)
    {
        FindSetNode(node, setNode, set);
        m_Result.push_back({path, text, set});
        return true;
    }

    const std::string otherPath = m_OtherPath + path.substr(std::min(path.size(), m_StartPath.size()));
    pug::xml_node module = m_pMainModel ? m_pMainModel->FindElementInDocumentOf(m_OtherNode, otherPath)
                                        : pug::first_element_by_path(m_OtherNode, otherPath);
    while (module && module.type() != pug::node_document && !IsModuleNode(module))
        module = module.parent();
    if (module.type() == pug::node_document)
        module = pug::xml_node();
    if (IsInstalled(module) && IsLicenced(module))
    {
        FindSetNode(node, setNode, set);
        if (m_SetFilter.empty() || m_SetFilter == set)
            m_Result.push_back({path, text, set});
    }
    return true;
}

void CGetAllMdmPathes::Append(pug::xml_node node)
{
    std::string path = pug::node_path(node);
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
    if (node && IsModuleNode(node) && IsProjected(node))
        Append(node);
    return true;
}
