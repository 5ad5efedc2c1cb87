#pragma once

// Steps through the leaves below a node in document order: the values of a parameter document
// (an element without children, whose text is empty, or a text). The path and the set number are
// carried down level by level, so a step costs no lookup and copies nothing. A walker that steps
// itself (pug::traverse) hands its nodes to Enter and reads the same path and set.

#include "datamodel/DataModelTypes.h"
#include "platform/XmlKit.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CLeafCursor
{
public:
    CLeafCursor() = default;
    explicit CLeafCursor(pug::xml_node start) { Start(start); }

    // Before the first leaf below start.
    void Start(pug::xml_node start);
    // To the first leaf, then from leaf to leaf: false after the last.
    bool Next();
    // Puts a node met in document order at `level` below the start node (its children at 1) on
    // the way down; false when its parent was not put there before.
    bool Enter(std::size_t level, pug::xml_node node);

    pug::xml_node Node() const { return m_Node; }
    // The path as pug::node_path gives it: "/" and the element names, a text's with a "/" after.
    const std::string& Path() const { return m_Path; }
    // The path without a text's trailing "/": the same value whether empty or not.
    std::string_view Key() const;
    // The setNo of the nearest element at or above the node ("" in none).
    std::string_view Set() const { return m_Set; }
    // The node's text ("" for an element).
    const char* Text() const;
    // {path, text, set}.
    dt_value_entry Entry() const;

private:
    struct dt_level
    {
        std::size_t pathLength = 0;
        std::string_view set;
    };

    // Puts the node, whose first child is given, on the trail.
    void Put(std::size_t level, pug::xml_node node, pug::xml_node child);

    pug::xml_node m_Start;
    pug::xml_node m_Node;
    pug::xml_node m_Child;
    std::size_t m_Level = 0;
    bool m_Done = false;
    std::vector<dt_level> m_Levels;
    std::string m_Path;
    std::string_view m_Set;
};
