#include "recorder_reader/RecorderXml.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace RecorderXml
{

namespace
{

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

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

std::int64_t ToInt64(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Accumulated as a negative number, which reaches the lowest value without overflow.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        const int digit = text[i] - '0';
        if (value < (lowest + digit) / 10)
            saturated = true;
        else if (!saturated)
            value = value * 10 - digit;
    }
    if (saturated)
        return negative ? lowest : std::numeric_limits<std::int64_t>::max();
    if (negative)
        return value;
    return value == lowest ? std::numeric_limits<std::int64_t>::max() : -value;
}

std::int32_t ToInt32(std::string_view text)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ToInt64(text))));
}

double ToReal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    if (i < text.size() && text[i] == '+' && (i + 1 >= text.size() || text[i + 1] != '-'))
        ++i;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range)
        return value;
    return error == std::errc() ? value : 0.0;
}

void CleanValuesText(std::string& text)
{
    std::size_t out = 0;
    for (const char c : text)
    {
        if (c != '\b' && c != '\n' && c != '\t')
            text[out++] = c;
    }
    text.resize(out);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
}

} // namespace RecorderXml
