/*
 * Finds elements and attribute texts in the recorder XML and tidies value text. Lookups report a
 * miss by an empty node or false, so callers can chain them without checking each step. The
 * returned texts are views into the document and last only as long as it does.
 */
#include "recorder_reader/RecorderXml.h"

namespace RecorderXml
{

pug::xml_node GetRootElement(const pug::xml_document& document)
{
    for (pug::xml_node node = document.first_child(); node; node = node.next_sibling())
    {
        if (pug::is_element(node))
            return node;
    }
    return {};
}

pug::xml_node FindChildElement(pug::xml_node node, std::string_view name)
{
    if (name.empty())
        return {};
    for (pug::xml_node child = node.first_child(); child; child = child.next_sibling())
    {
        if (pug::is_element(child) && name == child.name())
            return child;
    }
    return {};
}

pug::xml_node FindElement(pug::xml_node node, std::initializer_list<std::string_view> path)
{
    // An empty path returns the starting node itself.
    for (const std::string_view name : path)
    {
        node = FindChildElement(node, name);
        if (!node)
            return {};
    }
    return node;
}

bool GetAttributeText(pug::xml_node node, const char* name, std::string_view& text)
{
    // A missing attribute reads as an empty string in pugixml, so absent and empty look the same
    // to callers.
    text = node.attribute(name).value();
    return !text.empty();
}

bool GetAttributeAtPath(pug::xml_node node, std::initializer_list<std::string_view> path, const char* name,
                        std::string_view& text)
{
    const pug::xml_node element = FindElement(node, path);
    if (!element)
    {
        text = {};
        return false;
    }
    return GetAttributeText(element, name, text);
}

void CleanValuesText(std::string& text)
{
    std::size_t out = 0;
    for (const char c : text)
    {
        // Compacts in place; out never overtakes the read position.
        if (c != '\b' && c != '\n' && c != '\t')
            text[out++] = c;
    }
    text.resize(out);
    // Must follow the removal, which can expose blanks: "5 " before a line feed ends up as "5".
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
}

} // namespace RecorderXml
