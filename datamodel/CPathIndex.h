#pragma once

// The elements of one document by their node path, in document order, built on first use. It
// answers a plain path the way the kit's search does (the first element with that path, or the
// first within a given subtree) without scanning siblings by name, which makes lookups in large
// models independent of their width. Whoever changes the document's elements clears it.

#include "platform/XmlKit.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CPathIndex
{
public:
    void Clear();

    // The first element of the document at an absolute path of plain names; null when none.
    pug::xml_node First(const pug::xml_document& document, std::string_view path);
    // The first element at that path that lies inside the subtree of `within`.
    pug::xml_node FirstWithin(const pug::xml_document& document, std::string_view path, pug::xml_node within);
    // The element at a path of the document as the kit's search finds it, through the index where
    // the path is plain; null without a document or for an empty path.
    pug::xml_node Element(const pug::xml_document* document, std::string_view path);

    // "/A/B" for a path of plain element names ("/A//B/" and "A/B" alike); false when the path has
    // wildcards or "." and ".." steps and needs the kit's own search.
    static bool NormalisePlainPath(std::string_view path, std::string& normalised);

private:
    const std::vector<pug::xml_node>* Find(const pug::xml_document& document, std::string_view path);

    bool m_Built = false;
    std::unordered_map<std::string, std::vector<pug::xml_node>> m_Elements;
};
