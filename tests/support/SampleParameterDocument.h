#pragma once

// A new parameter document of a device model, written for the tests: every parameter-set section
// of the model (based "paraSet") with the names of its ancestors, one copy per set (setNo 1 to
// multiSets for a multi-set section, setNo 0 otherwise), and in it one value element per parameter
// holding the parameter's default (an empty element when the default is empty).

#include "datamodel/ChecksummedXml.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace SampleParameterDocument
{

inline std::string ReadSample(const std::string& name)
{
    std::ifstream in(std::string(KESTRION_SOURCE_DIR) + "/samples/devicemodels/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The child of parent with the name, appended when there is none.
inline pug::xml_node ChildNamed(pug::xml_node parent, const char* name)
{
    pug::xml_node child = parent.child(name);
    return child ? child : parent.append_child(name);
}

inline void CopySection(pug::xml_node section, pug::xml_node copy)
{
    for (pug::xml_node parameter = section.first_child(); parameter; parameter = parameter.next_sibling())
    {
        if (parameter.type() != pug::node_element)
            continue;
        pug::xml_node value = copy.append_child(parameter.name());
        const std::string_view defaultValue = parameter.attribute("default").value();
        if (!defaultValue.empty())
            value.text().set(std::string(defaultValue).c_str());
    }
}

// The parameter document of the model text as a pug document; false when the model does not parse.
inline bool Build(std::string_view modelText, pug::xml_document& document)
{
    pug::xml_document model;
    if (!pug::parse(model, modelText))
        return false;
    const pug::xml_node modelRoot = model.first_child().next_sibling();
    const int sets = std::atoi(modelRoot.attribute("multiSets").value());

    document.reset();
    pug::xml_node declaration = document.append_child(pug::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pug::xml_node root = document.append_child(modelRoot.name());
    for (const char* name : {"device", "versionContent", "versionSyntax", "productLine"})
        root.append_attribute(name) = modelRoot.attribute(name).value();

    // Depth first over the model without recursion; a section's subtree is not entered.
    std::vector<pug::xml_node> stack;
    for (pug::xml_node child = modelRoot.last_child(); child; child = child.previous_sibling())
        stack.push_back(child);
    while (!stack.empty())
    {
        const pug::xml_node node = stack.back();
        stack.pop_back();
        if (node.type() != pug::node_element)
            continue;
        if (std::string_view(node.attribute("based").value()) != "paraSet")
        {
            for (pug::xml_node child = node.last_child(); child; child = child.previous_sibling())
                stack.push_back(child);
            continue;
        }
        std::vector<pug::xml_node> chain;
        for (pug::xml_node up = node.parent(); up != modelRoot; up = up.parent())
            chain.insert(chain.begin(), up);
        pug::xml_node parent = root;
        for (const pug::xml_node ancestor : chain)
            parent = ChildNamed(parent, ancestor.name());
        const bool multiSet = std::string_view(node.attribute("type").value()) == "sectionMultiSet";
        for (int set = multiSet ? 1 : 0; set <= (multiSet ? sets : 0); ++set)
        {
            pug::xml_node copy = parent.append_child(node.name());
            copy.append_attribute("setNo") = set;
            CopySection(node, copy);
        }
    }
    return true;
}

// The checksummed text of the document, after `change` (when given) has edited it.
inline std::string BuildText(std::string_view modelText,
                             const std::function<void(pug::xml_document&)>& change = nullptr)
{
    pug::xml_document document;
    if (!Build(modelText, document))
        return {};
    if (change)
        change(document);
    return ChecksummedXml::WriteDocument(document);
}

} // namespace SampleParameterDocument
