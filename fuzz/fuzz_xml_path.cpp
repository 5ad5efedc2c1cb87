// Paths in attribute values (ref, entryRef, _link) come from device models: the first line of the
// input is a path, the rest a document.
#include "platform/XmlKit.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t line = input.find('\n');
    const std::string_view path = input.substr(0, line);
    const std::string_view text =
        line == std::string_view::npos ? std::string_view() : input.substr(line + 1);
    pug::xml_document document;
    if (!pug::parse(document, text))
        return 0;
    const pug::xml_node found = pug::first_element_by_path(document, path);
    pug::node_path(found);
    pug::first_element_by_path(document.first_child(), path);
    pug::serialize(document);
    return 0;
}
