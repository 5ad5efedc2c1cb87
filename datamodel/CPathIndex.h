#pragma once

// The elements of one document by their node path, in document order, built on first use. It
// answers a plain path the way the kit's search does (the first element with that path, or the
// first within a given subtree) without scanning siblings by name, which makes lookups in large
// models independent of their width. Whoever changes the document's elements clears it.

#include "platform/XmlKit.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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
    // pug::node_path of an element of the document, kept with the index; empty for a node that is no
    // element of it.
    std::string_view PathOf(const pug::xml_document& document, pug::xml_node element);

    // "/A/B" for a path of plain element names ("/A//B/" and "A/B" alike); false when the path has
    // wildcards or "." and ".." steps and needs the kit's own search.
    static bool NormalisePlainPath(std::string_view path, std::string& normalised);
    // The same "/A/B" as a view: of the path itself when it is written that way (with or without
    // one trailing "/"), else of `buffer`, which holds the normalised path then.
    static bool PlainPath(std::string_view path, std::string& buffer, std::string_view& plain);

    // The document's root element as its owner found it, kept until the index is cleared: it stays
    // the same while the document's elements do. Null until one is kept.
    pug::xml_node KeptRoot() const { return m_Root; }
    void KeepRoot(pug::xml_node root) { m_Root = root; }

private:
    // Where the elements of one path stand in the list of all elements.
    struct dt_path_group
    {
        std::uint32_t begin = 0;
        std::uint32_t count = 0;
        // The first of them, which most lookups want, without a visit to the list.
        pug::xml_node first;
    };

    // The tables are open-addressed arrays of a power of two slots, at most half of them used: a
    // lookup mostly reads one slot and the text it compares, where a node-based map follows a
    // chain of separately allocated nodes through a model too big for the processor's caches.
    // Slots are small (32 and 16 bytes) for the same reason; places in the path text and the
    // element list are 32 bits, which Build checks.
    struct dt_group_slot
    {
        // The hash's upper half: the lower one chose the slot.
        std::uint32_t hashTag = 0;
        std::uint32_t pathOffset = 0;
        std::uint32_t pathLength = 0;
        // A slot without elements is free.
        dt_path_group group;
    };
    struct dt_element_slot
    {
        const void* element = nullptr;
        std::uint32_t pathOffset = 0;
        std::uint32_t pathLength = 0;
    };

    void Build(const pug::xml_document& document);
    const dt_path_group* Find(const pug::xml_document& document, std::string_view path);
    // The slot of the path's group, or the free slot where it goes.
    dt_group_slot& GroupSlot(std::string_view path, std::size_t hash);
    std::string_view PathAt(std::size_t offset, std::size_t length) const
    {
        return std::string_view(m_Paths).substr(offset, length);
    }

    // The last plain paths Element answered. The rows of a list ask for the few paths of their
    // parameter again and again, and comparing a path costs less than its test and hash.
    struct dt_recent_element
    {
        std::string path;
        std::uint64_t tail = 0;
        pug::xml_node element;
    };

    bool m_Built = false;
    // Every element path once, back to back; the slots hold places in it.
    std::string m_Paths;
    // The elements, those of each path together and in document order.
    std::vector<pug::xml_node> m_Nodes;
    std::vector<dt_group_slot> m_Groups;
    // The path of each element, by the element.
    std::vector<dt_element_slot> m_PathOf;
    std::array<dt_recent_element, 8> m_Recent;
    pug::xml_node m_Root;
    std::size_t m_RecentNext = 0;
};
