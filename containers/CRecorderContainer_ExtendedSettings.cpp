#include "containers/CRecorderContainer_ExtendedSettings.h"

#include "datamodel/ChecksummedXml.h"

#include <string>

namespace
{

void AppendItem(pug::xml_node section, int number, const char* firstName, const std::string& first,
                const char* secondName, const std::string& second, const char* type)
{
    pug::xml_node item = section.append_child(("Item" + std::to_string(number)).c_str());
    item.append_attribute(firstName).set_value(first.c_str());
    item.append_attribute(secondName).set_value(second.c_str());
    item.append_attribute("type").set_value(type);
}

} // namespace

bool CRecorderContainer_ExtendedSettings::Init(std::string_view generator, std::string_view created)
{
    m_Document.reset();
    pug::xml_node declaration = m_Document.append_child(pug::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    m_Root = m_Document.append_child("extendedSettings");
    m_Root.append_attribute("type").set_value("extendedSettings");
    m_Root.append_attribute("versionSyntax").set_value("1");
    m_Root.append_attribute("generator").set_value(std::string(generator).c_str());
    m_Root.append_attribute("created").set_value(std::string(created).c_str());
    UpdateChecksum();
    return true;
}

bool CRecorderContainer_ExtendedSettings::AddTextReplacementItems(const dt_extended_settings& settings)
{
    if (!m_Root || (settings.textReplacements.empty() && settings.overloads.empty()))
        return false;
    pug::xml_node section = m_Root.append_child("TextReplacementItems");
    section.append_attribute("type").set_value("sectionTextReplacement");
    int number = 1;
    for (const auto& [name, ref] : settings.textReplacements)
        AppendItem(section, number++, "name", name, "ref", ref, "textReplacement");
    for (const auto& [from, to] : settings.overloads)
        AppendItem(section, number++, "from", from, "to", to, "overload");
    UpdateChecksum();
    return true;
}

void CRecorderContainer_ExtendedSettings::UpdateChecksum()
{
    if (m_Root)
        ChecksummedXml::UpdateChecksum(m_Document);
}

bool CRecorderContainer_ExtendedSettings::ToText(std::string& text) const
{
    if (!m_Root)
        return false;
    text = pug::serialize(m_Document);
    return true;
}
