#pragma once

// Gives every LN0 element below the walked one that has no lnClass the class "LLN0".

#include "platform/XmlKit.h"

class _LN0_AttributePatcher : public pug::xml_tree_walker
{
public:
    ~_LN0_AttributePatcher() override = default;
    bool for_each(pug::xml_node node) override;
};
