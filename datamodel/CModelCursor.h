#pragma once

// The entry-list cursor. The device model keeps one node position for the whole process, shared by
// every model object and every helper: loading a device model puts it on the menu-tree root, and
// selecting an entry list, its iteration and the mapping lookups move it. An iteration is valid
// only until the next of these operations, on any model object.

#include "platform/XmlKit.h"

class CModelCursor
{
public:
    // The one cursor of the process.
    static CModelCursor& Shared()
    {
        static CModelCursor cursor;
        return cursor;
    }

    pug::xml_node Get() const { return m_Node; }
    void Set(pug::xml_node node) { m_Node = node; }
    // To the next sibling; false, with the cursor at no node, after the last one.
    bool MoveNext()
    {
        if (m_Node)
            m_Node = m_Node.next_sibling();
        return static_cast<bool>(m_Node);
    }

private:
    CModelCursor() = default;
    pug::xml_node m_Node;
};
