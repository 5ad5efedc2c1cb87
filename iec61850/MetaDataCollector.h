#pragma once

// Fills the device information rows of one IED from an SCD: its name, type, maker, IP address and
// configuration version, the substation, and the SCL revision and version of the document.

#include "iec61850/SclTypes.h"
#include "platform/XmlKit.h"

#include <string>

class SclXmlDocument;

class MetaDataCollector : public pug::xml_tree_walker
{
public:
    MetaDataCollector(std::string iedName, SclXmlDocument& document, SclRows& rows);
    ~MetaDataCollector() override = default;
    bool for_each(pug::xml_node node) override;

    // The rows a device configuration starts with, all empty.
    static SclRows EmptyRows();

private:
    void SetRow(const std::string& label, const std::string& value);

    std::string m_target;
    std::string m_visited;
    SclXmlDocument& m_document;
    SclRows& m_rows;
};
