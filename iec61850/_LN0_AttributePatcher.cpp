/*
 * Fills in lnClass on visited LN0 elements; an existing value stays, and true continues the walk.
 */
#include "iec61850/_LN0_AttributePatcher.h"

#include <cstring>

bool _LN0_AttributePatcher::for_each(pug::xml_node node)
{
    if (pug::is_element(node) && std::strcmp(node.name(), "LN0") == 0 && !node.attribute("lnClass"))
        node.append_attribute("lnClass").set_value("LLN0");
    return true;
}
