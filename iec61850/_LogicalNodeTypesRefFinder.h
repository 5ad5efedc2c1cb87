#pragma once

// Collects the lnType of every element below the walked one: the logical-node types in use, so
// that the unused LNodeType templates can be dropped.

#include "platform/XmlKit.h"

#include <set>
#include <string>

class _LogicalNodeTypesRefFinder : public pug::xml_tree_walker
{
public:
    ~_LogicalNodeTypesRefFinder() override = default;
    bool for_each(pug::xml_node node) override;

    std::set<std::string> m_types;
};
