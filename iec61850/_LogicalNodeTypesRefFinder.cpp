/*
 * Gathers the distinct lnType values into m_types; returning true continues the walk.
 */
#include "iec61850/_LogicalNodeTypesRefFinder.h"

bool _LogicalNodeTypesRefFinder::for_each(pug::xml_node node)
{
    if (const pug::xml_attribute type = node.attribute("lnType"))
        m_types.insert(type.value());
    return true;
}
