#pragma once

// Builds a new parameter document from the device model: the element structure of every
// parameter-set section with the defaults as texts, the sets numbered, and the multi-set
// sections repeated for every further parameter set.

#include "datamodel/CDataModelToHMI.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class CDataModelToParameter : public pug::xml_tree_walker, public CDataModelToHMI
{
public:
    // Writes the declaration and the root element with its attributes into the destination document.
    CDataModelToParameter(pug::xml_node destination, std::int32_t sets, std::string_view device,
                          std::string_view versionContent, std::string_view createdWithDmHandoff,
                          std::string_view generator, std::string_view created,
                          std::string_view versionSyntax);
    ~CDataModelToParameter() override;

    bool begin(pug::xml_node) override { return true; }
    // One node of the device model below its root element, parents before children.
    bool for_each(pug::xml_node node) override;
    bool end(pug::xml_node) override { return true; }

    // Copies a parameter-set section of the model (names and defaults) below the destination.
    void CopyAndAddValueAndSetNumberToDestinationNode(pug::xml_node source, pug::xml_node destination);
    // The element of the new document for a model path below the anchor, made where it is missing;
    // false, with a null destination, when the root has no child element.
    bool CreateDestinationPath(std::string_view modelPath, pug::xml_node& destination);
    // Repeats every element with "setNo" 1 for the sets 2 to the number of sets.
    void ExpandParameterSets(pug::xml_node node);
    // Appends a copy of the source for one set below the parent.
    void CopyNodeForSet(pug::xml_node source, pug::xml_node parent, std::int32_t set);
    static void SetSetNumber(pug::xml_node node, std::int32_t number);

private:
    // Every element the walk appends, by parent and name: the first of them and how many there are.
    struct NamedChildren
    {
        pug::xml_node first;
        int count = 0;
    };
    static std::string ChildKey(pug::xml_node parent, std::string_view name);
    pug::xml_node AppendChild(pug::xml_node parent, const char* name);

    std::unordered_map<std::string, NamedChildren> m_Children;
    pug::xml_node m_Destination;
    pug::xml_node m_Root;
    std::int32_t m_NumberOfSets;
    pug::xml_node m_ModuleSection;
};
