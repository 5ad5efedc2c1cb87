#pragma once

// Finds a logical node by its name (prefix, lnClass and inst joined; "LLN0" for the LN0) below the
// walked element, the logical device of a reference, and reads its lnType.

#include "platform/XmlKit.h"

#include <string>

class SclXmlDocument;

class LogicalNodeFinder : public pug::xml_tree_walker
{
public:
    // Walks the current element of the document.
    LogicalNodeFinder(std::string lnName, SclXmlDocument& document);
    ~LogicalNodeFinder() override = default;
    bool for_each(pug::xml_node node) override;

    std::string m_lnName;
    SclXmlDocument& m_document;
    bool m_found = false;
    std::string m_lnType;
};
