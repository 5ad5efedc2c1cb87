/*
 * Keeps one XML document and a handle to its root, used in two ways. For writing, Init comes
 * first, then AddTextReplacementItems, then ToText; the two changing steps renew the checksum
 * comment, so the text can be stored at once. For reading, Verify fills the same two members from
 * a stored text and GetItems then collects the pairs. An empty m_Root stands for no document.
 */
#include "containers/CRecorderContainer_ExtendedSettings.h"

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/ChecksummedXml.h"

#include <string>

namespace
{

// The number goes into the element name alone, so 3 gives Item3; GetItems goes by the type
// attribute and does not read that name.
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
    // A string_view need not end in a NUL, so it is copied into a string before a C string is
    // taken from it.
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
    // Both loops share this count: two replacements and one overload become Item1, Item2 and
    // Item3. A second call appends another section that starts again at Item1.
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

bool CRecorderContainer_ExtendedSettings::Verify(std::string_view text)
{
    // The handle is cleared along with the document it points into, so after a failure further
    // down ToText finds no document.
    m_Document.reset();
    m_Root = pug::xml_node();
    // A text shorter than the tail has no digested span at all.
    const std::string expected = ChecksummedXml::ExpectedChecksum(text);
    pug::xml_document parsed;
    if (!pug::parse(parsed, text))
        return false;
    // Nodes are taken by position: declaration, root, checksum comment. A further node between
    // them makes the checks below look at the wrong one.
    const pug::xml_node root = parsed.first_child().next_sibling();
    const pug::xml_node comment = root.next_sibling();
    const std::string_view commentText = comment ? comment.value() : "";
    const std::string stored = commentText.find(':') == std::string_view::npos
                                   ? std::string()
                                   : ChecksummedXml::ExtractChecksum(comment);
    // A comment without a colon leaves stored empty and a text that is too short leaves expected
    // empty. The two would compare equal, so an empty expected value is refused by itself.
    if (expected.empty() || stored != expected)
    {
        m_ErrorText = "Invalid Extended Settings checksum";
        return false;
    }
    if (std::string_view(root.attribute("type").value()) != "extendedSettings")
    {
        m_ErrorText = "Extended Settings type not found";
        return false;
    }
    const std::string version = root.attribute("versionSyntax").value();
    if (version.empty())
    {
        m_ErrorText = "Missing version syntax item";
        return false;
    }
    if (ReadLeadingInt(version) != 1)
    {
        m_ErrorText = "Extended Settings Syntax format '" + version +
                      "' not supported.\r\nPlease update the application which supports this syntax format.";
        return false;
    }
    // The parsed document is taken over after the last check has passed. The root is then looked
    // up anew, so that m_Root belongs to m_Document and not to the local object.
    m_Document = std::move(parsed);
    m_Root = m_Document.first_child().next_sibling();
    return true;
}

void CRecorderContainer_ExtendedSettings::GetItems(dt_extended_settings& settings) const
{
    for (pug::xml_node section = m_Root.first_child(); section; section = section.next_sibling())
    {
        // The type attribute decides, not the element name. Pairs from several such sections run
        // together in settings, which is not cleared first.
        if (!pug::is_element(section) ||
            std::string_view(section.attribute("type").value()) != "sectionTextReplacement")
            continue;
        for (pug::xml_node item = section.first_child(); item; item = item.next_sibling())
        {
            const std::string_view type = item.attribute("type").value();
            if (type == "textReplacement")
                settings.textReplacements.emplace_back(item.attribute("name").value(),
                                                       item.attribute("ref").value());
            else if (type == "overload")
                settings.overloads.emplace_back(item.attribute("from").value(), item.attribute("to").value());
        }
    }
}
