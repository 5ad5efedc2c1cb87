#include "datamodel/CParserUtilities.h"

CParserUtilities::CParserUtilities(pug::xml_node start, const CDataModelToHMI* mainModel)
    : m_pMainModel(mainModel), m_StartNode(start)
{
}

bool CParserUtilities::FindElementByAttribute(pug::xml_node node, std::string_view name,
                                              std::string_view value, pug::xml_node& found)
{
    m_SearchAttribute.m_AttributeName = name;
    m_SearchAttribute.m_AttributeValue = value;
    m_SearchAttribute.m_Found = false;
    m_SearchAttribute.m_FoundNode = pug::xml_node();
    pug::traverse(node, m_SearchAttribute);
    found = m_SearchAttribute.m_Found ? m_SearchAttribute.m_FoundNode : pug::xml_node();
    return m_SearchAttribute.m_Found;
}

std::vector<dt_value_entry> CParserUtilities::GetAllElements(pug::xml_node start, pug::xml_node other,
                                                             bool moduleCheck, std::string_view setFilter)
{
    m_GetAllElements.Init(start, other, moduleCheck, setFilter);
    pug::traverse(start, m_GetAllElements);
    return m_GetAllElements.m_Result;
}

std::vector<std::string> CParserUtilities::GetAllMdmPathes(pug::xml_node start, bool keepRoot)
{
    m_GetAllMdmPathes.m_StartNode = start;
    m_GetAllMdmPathes.m_KeepRoot = keepRoot;
    m_GetAllMdmPathes.m_pMainModel = m_pMainModel;
    pug::traverse(start, m_GetAllMdmPathes);
    return m_GetAllMdmPathes.m_Result;
}

std::vector<std::string> CParserUtilities::GetAllProjectedModules(pug::xml_node start, bool keepRoot)
{
    m_GetAllProjectedModules.m_StartNode = start;
    m_GetAllProjectedModules.m_KeepRoot = keepRoot;
    m_GetAllProjectedModules.m_pMainModel = m_pMainModel;
    pug::traverse(start, m_GetAllProjectedModules);
    return m_GetAllProjectedModules.m_Result;
}

pug::xml_node FindElementByAttribute(pug::xml_node node, std::string_view name, std::string_view value)
{
    CParserUtilities search;
    pug::xml_node found;
    search.FindElementByAttribute(node, name, value, found);
    return found;
}
