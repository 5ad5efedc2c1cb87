/*
 * Gathers the information rows of one IED in a walk that the constructor runs, writing into a row
 * list owned by the caller. The list must already hold the labels, as EmptyRows supplies them,
 * because values are only written into existing rows. The walk carries the IED name it met last in
 * m_visited, and this decides whether the elements that follow belong to the wanted IED.
 */
#include "iec61850/MetaDataCollector.h"

#include "iec61850/SclXmlDocument.h"

#include <cstring>

MetaDataCollector::MetaDataCollector(std::string iedName, SclXmlDocument& document, SclRows& rows)
    : m_target(std::move(iedName)), m_document(document), m_rows(rows)
{
    if (!m_document.Select("/SCL", false))
        return;
    pug::traverse(m_document.Current(), *this);
    std::string revision;
    std::string version;
    // Both rows are filled or neither: a document with a revision but no version gets two empty
    // values.
    const bool both = m_document.GetAttribute("revision", revision, false) &&
                      m_document.GetAttribute("version", version, false);
    SetRow("SCL-Revision", both ? revision : std::string());
    SetRow("SCL-Version", both ? version : std::string());
    m_document.Pop();
}

SclRows MetaDataCollector::EmptyRows()
{
    SclRows rows;
    for (const char* label : {"Name", "Type", "Manufacturer", "IP-Address", "Config Version", "Substation",
                              "SCL-Revision", "SCL-Version"})
        rows.emplace_back(label, std::string());
    return rows;
}

void MetaDataCollector::SetRow(const std::string& label, const std::string& value)
{
    // A label without a row is dropped silently; nothing is appended.
    for (auto& row : m_rows)
        if (row.first == label)
            row.second = value;
}

bool MetaDataCollector::for_each(pug::xml_node node)
{
    if (!pug::is_element(node))
        return !m_document.HasError();
    m_document.Push(node);
    const char* name = node.name();
    std::string value;
    if (std::strcmp(name, "Substation") == 0)
    {
        if (m_document.GetAttribute("name", value, true))
            SetRow("Substation", value);
    }
    else if (std::strcmp(name, "IED") == 0)
        m_document.GetAttribute("name", m_visited, true);
    else if (std::strcmp(name, "ConnectedAP") == 0)
        m_document.GetAttribute("iedName", m_visited, true);
    // A P element names no IED itself, so it relies on the name left by the ConnectedAP around it.
    // If the IED has several IP entries, the last one stays in the row.
    if (m_visited == m_target && !m_document.HasError())
    {
        if (std::strcmp(name, "P") == 0 && std::string_view(node.attribute("type").value()) == "IP")
            SetRow("IP-Address", node.child_value());
        else if (std::strcmp(name, "IED") == 0)
        {
            for (const auto& [attribute, label] :
                 {std::pair{"name", "Name"}, std::pair{"type", "Type"},
                  std::pair{"manufacturer", "Manufacturer"}, std::pair{"configVersion", "Config Version"}})
                if (m_document.GetAttribute(attribute, value, true))
                    SetRow(label, value);
        }
    }
    m_document.Pop();
    return !m_document.HasError();
}
