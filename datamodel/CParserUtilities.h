#pragma once

// Owner of the search walkers: built on the stack for one or a few searches.

#include "datamodel/SearchWalkers.h"

#include <string>
#include <string_view>
#include <vector>

class CParserUtilities : public CDataModelToHMI
{
public:
    explicit CParserUtilities(pug::xml_node start = {}, const CDataModelToHMI* mainModel = nullptr);

    bool FindElementByAttribute(pug::xml_node node, std::string_view name, std::string_view value,
                                pug::xml_node& found);
    std::vector<dt_value_entry> GetAllElements(pug::xml_node start, pug::xml_node other, bool moduleCheck,
                                               std::string_view setFilter);
    std::vector<std::string> GetAllMdmPathes(pug::xml_node start, bool keepRoot);
    std::vector<std::string> GetAllProjectedModules(pug::xml_node start, bool keepRoot);

private:
    const CDataModelToHMI* m_pMainModel;
    CSearchAttributeRecursive m_SearchAttribute;
    CGetAllElements m_GetAllElements;
    CGetAllMdmPathes m_GetAllMdmPathes;
    CGetAllProjectedModules m_GetAllProjectedModules;
    pug::xml_node m_StartNode;
};

// The first descendant of the node (not the node itself) whose attribute has exactly the text.
pug::xml_node FindElementByAttribute(pug::xml_node node, std::string_view name, std::string_view value);
