#pragma once

// The small access rules every reader of the recorder XML follows, and the number conversions of
// its attribute texts. Numbers are read the same whatever the process locale: a decimal integer
// prefix (leading blanks, a sign, digits up to the first other character, none giving 0) or a
// decimal fraction prefix, a point always being the decimal separator.

#include "platform/XmlKit.h"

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

// Integer prefix; beyond the 64-bit range the value saturates.
std::int64_t ToInt64(std::string_view text);
// The low 32 bits of ToInt64, as a signed integer.
std::int32_t ToInt32(std::string_view text);
// Decimal fraction prefix (an exponent allowed); 0.0 when there is none.
double ToReal(std::string_view text);

// Removes every backspace, line feed and tab character, then the trailing blanks.
void CleanValuesText(std::string& text);

} // namespace RecorderXml
