#pragma once

// The small access rules every reader of the recorder XML follows; its attribute texts are read as
// numbers by NumberText.

#include "platform/XmlKit.h"
#include "recorder_reader/NumberText.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace RecorderXml
{

// The document's first child that is an element; an empty node when there is none.
pug::xml_node GetRootElement(const pug::xml_document& document);
// The first child element with exactly that name; never found for an empty name.
pug::xml_node FindChildElement(pug::xml_node node, std::string_view name);
// Walks the names from node, each step taking the first child element of that name.
pug::xml_node FindElement(pug::xml_node node, std::initializer_list<std::string_view> path);
// True only for a present attribute with a non-empty value.
bool GetAttributeText(pug::xml_node node, const char* name, std::string_view& text);
bool GetAttributeAtPath(pug::xml_node node, std::initializer_list<std::string_view> path, const char* name,
                        std::string_view& text);

using NumberText::ToInt32;
using NumberText::ToInt64;
using NumberText::ToReal;

// Removes every backspace, line feed and tab character, then the trailing blanks.
void CleanValuesText(std::string& text);

} // namespace RecorderXml
