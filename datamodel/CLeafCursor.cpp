/*
 * Walks a tree depth first and stops at the nodes without children, keeping the path and the set
 * number current on the way. Start lays down the start node's own values as level 0 of a trail.
 * Put derives a node's values from its parent's entry there, whether Next chose the node or a
 * caller handed it to Enter.
 */
#include "datamodel/CLeafCursor.h"

#include "datamodel/CDataModelToHMI.h"

void CLeafCursor::Start(pug::xml_node start)
{
    m_Start = start;
    m_Node = pug::xml_node();
    m_Child = pug::xml_node();
    m_Level = 0;
    m_Done = !start;
    // Below the document node the paths start at "/".
    m_Path = pug::is_element(start) ? pug::node_path(start) : std::string();
    // Every set text is a view of the document's own attribute, so a copied cursor stays valid.
    pug::xml_node setNode;
    std::string set;
    CDataModelToHMI::FindSetNode(start, setNode, set);
    m_Set = setNode ? setNode.attribute("setNo").value() : "";
    m_Levels.assign(1, {m_Path.size(), m_Set});
}

bool CLeafCursor::Enter(std::size_t level, pug::xml_node node)
{
    // The trail has entries for the start node and for open nodes with children, so a level beyond
    // its size has no parent to derive from.
    if (level == 0 || level > m_Levels.size())
        return false;
    Put(level, node, node.first_child());
    return true;
}

void CLeafCursor::Put(std::size_t level, pug::xml_node node, pug::xml_node child)
{
    const dt_level parent = m_Levels[level - 1];
    m_Node = node;
    m_Child = child;
    // Cutting back to the parent's length drops what the previous node left: after "/A/B/", B's
    // sibling C starts again from "/A" and gives "/A/C".
    m_Path.resize(parent.pathLength);
    m_Path += '/';
    m_Set = parent.set;
    if (pug::is_element(node))
    {
        m_Path += node.name();
        const char* own = node.attribute("setNo").value();
        if (*own != '\0')
            m_Set = own;
    }
    m_Levels.resize(level);
    if (child)
        m_Levels.push_back({m_Path.size(), m_Set});
}

bool CLeafCursor::Next()
{
    while (!m_Done)
    {
        pug::xml_node next = m_Node ? m_Child : m_Start.first_child();
        if (next)
            ++m_Level;
        else if (m_Node)
        {
            // Up to the first open node with a sibling still to come.
            pug::xml_node node = m_Node;
            // Stopping at level 0 keeps the walk below the start node, whose own siblings are not
            // visited.
            while (m_Level > 0 && !(next = node.next_sibling()))
            {
                node = node.parent();
                --m_Level;
            }
        }
        if (!next)
        {
            m_Done = true;
            m_Node = pug::xml_node();
            return false;
        }
        const pug::xml_node child = next.first_child();
        Put(m_Level, next, child);
        if (!child)
            return true;
    }
    return false;
}

std::string_view CLeafCursor::Key() const
{
    std::string_view key = m_Path;
    if (!key.empty() && key.back() == '/')
        key.remove_suffix(1);
    return key;
}

const char* CLeafCursor::Text() const
{
    return pug::is_element(m_Node) ? "" : m_Node.value();
}

dt_value_entry CLeafCursor::Entry() const
{
    return {m_Path, Text(), std::string(m_Set)};
}
