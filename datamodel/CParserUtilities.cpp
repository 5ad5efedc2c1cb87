/*
 * Runs searches over an XML subtree by setting up a walker, letting pug::traverse drive it and
 * reading what it gathered. The member functions reuse the walkers held by the object, so they set
 * up the walker before each traversal, while the free function makes a new one.
 */
#include "datamodel/CParserUtilities.h"

#include <utility>

CParserUtilities::CParserUtilities(pug::xml_node start, const CDataModelToHMI* mainModel)
    : m_pMainModel(mainModel), m_StartNode(start)
{
}

bool CParserUtilities::FindElementByAttribute(pug::xml_node node, std::string_view name,
                                              std::string_view value, pug::xml_node& found)
{
    // All four fields are set again because the walker is reused: a flag left from the last search
    // could make an unsuccessful one report the old node.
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
    m_GetAllElements.Init(start, other, moduleCheck, setFilter, m_pMainModel);
    pug::traverse(start, m_GetAllElements);
    // Moved out to spare a copy of the list; the walker's own list has no dependable content
    // afterwards.
    return std::move(m_GetAllElements.m_Result);
}

namespace
{

// Both path walkers collect the same way; they differ only in which nodes they keep.
std::vector<std::string> CollectPaths(CGetAllMdmPathes& walker, pug::xml_node start, bool keepRoot,
                                      const CDataModelToHMI* mainModel)
{
    walker.m_StartNode = start;
    walker.m_KeepRoot = keepRoot;
    walker.m_pMainModel = mainModel;
    pug::traverse(start, walker);
    return walker.m_Result;
}

} // namespace

std::vector<std::string> CParserUtilities::GetAllMdmPathes(pug::xml_node start, bool keepRoot)
{
    return CollectPaths(m_GetAllMdmPathes, start, keepRoot, m_pMainModel);
}

std::vector<std::string> CParserUtilities::GetAllProjectedModules(pug::xml_node start, bool keepRoot)
{
    // This walker has to remain a kind of CGetAllMdmPathes, because CollectPaths sets it up and
    // reads its result through that type.
    return CollectPaths(m_GetAllProjectedModules, start, keepRoot, m_pMainModel);
}

pug::xml_node FindElementByAttribute(pug::xml_node node, std::string_view name, std::string_view value)
{
    // One walker is all a single search needs.
    CSearchAttributeRecursive search;
    search.m_AttributeName = name;
    search.m_AttributeValue = value;
    pug::traverse(node, search);
    return search.m_Found ? search.m_FoundNode : pug::xml_node();
}
