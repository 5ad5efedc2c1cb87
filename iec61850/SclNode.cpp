/*
 * Finds an element's position by walking to its last sibling, which counts as 1, and detaches
 * removed elements.
 */
#include "iec61850/SclNode.h"

int SclNode::Position() const
{
    int position = 0;
    for (pug::xml_node node = m_element; node; node = node.next_sibling())
        ++position;
    return position;
}

void SclNode::RemoveElement()
{
    if (m_element && m_element.parent())
        m_element.parent().remove_child(m_element);
    m_element = pug::xml_node();
    m_valid = false;
}
