/*
 * Checks an access-control XML document and turns it into two flat lists, which the lookup methods
 * then search from the front. Load works on its own copy of the text and tests length, XML syntax,
 * root type, digest and syntax version in that order, and fills the lists only after the last
 * test. A failed test therefore leaves both lists empty, and the lookups give their defaults.
 * Display texts are resolved through the model while entries are read, so the lookups themselves
 * never use the model.
 */
#include "connection/CAccessControlConfig.h"

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CMD5.h"
#include "datamodel/ChecksummedXml.h"
#include "platform/Log.h"

#include <exception>

namespace
{

constexpr const char* TRUE_TEXT = "true";

} // namespace

CAccessControlConfig::CAccessControlConfig(const CDataModelToHMI* model) : m_pModel(model) {}

bool CAccessControlConfig::Load(std::string_view text)
{
    m_Text.assign(text);
    m_LoadResult = {};
    // Both lists are emptied before the first test, so an early return cannot leave entries of an
    // earlier text behind.
    m_Entries.clear();
    m_Assignments.clear();
    auto fail = [this](std::string error)
    {
        m_LoadResult = {false, std::move(error)};
        return false;
    };

    // The digest covers everything before the checksum comment line at the end.
    const bool longEnough = m_Text.size() >= ChecksummedXml::TAIL_LENGTH;
    // The length is tested first because the subtraction below is unsigned and would wrap to a
    // huge count for a shorter text.
    if (!longEnough)
        return fail(CHECKSUM_ERROR);
    // Computed over the raw bytes, so even a changed blank or line break before the tail gives
    // another digest.
    const std::string digest = CalcChecksum(m_Text.data(), m_Text.size() - ChecksummedXml::TAIL_LENGTH);

    if (!pug::parse(m_Document, m_Text))
        return fail({});
    m_DocumentNode = m_Document;
    // Declaration, root, checksum comment: anything placed before the root shifts it out of place.
    m_RootNode = m_DocumentNode.first_child().next_sibling();
    std::string type;
    // A document without a second top-level node ends here too: the null node has no attributes,
    // so the type reads as missing.
    if (!GetAttributeValue(m_RootNode, "type", type) || type != "AccessControl")
        return fail({});
    if (GetChecksumText(m_RootNode.next_sibling()) != digest)
        return fail(CHECKSUM_ERROR);

    std::string version;
    if (!GetAttributeValue(m_RootNode, "versionSyntax", version))
        return fail({});
    const int syntax = ReadLeadingInt(version);
    // Both bounds are 1, so 0 is refused just as 2 is.
    if (syntax < MIN_SYNTAX_VERSION || syntax > MAX_SYNTAX_VERSION)
        return fail("Syntax format '" + version +
                    "' not supported.\r\nPlease update the application which supports this syntax format.");

    ReadAccessLevels(m_Entries);
    ReadAssignments(m_Assignments);
    // A document that passes every test but has no entries reports failure with an empty message,
    // while its assignments stay loaded.
    m_LoadResult = {!m_Entries.empty(), {}};
    return m_LoadResult.ok;
}

std::string CAccessControlConfig::TypeOf(pug::xml_node element) const
{
    std::string type;
    GetAttributeValue(element, "type", type);
    return type;
}

// Containers are recognised by their type attribute, not by element name. Several matching
// containers add to the same list in document order.
bool CAccessControlConfig::ReadAccessLevels(std::vector<AccessControlEntry>& list) const
{
    list.clear();
    for (pug::xml_node configuration = m_RootNode.first_child(); configuration;
         configuration = configuration.next_sibling())
    {
        if (!pug::is_element(configuration) || TypeOf(configuration) != "configuration")
            continue;
        for (pug::xml_node levels = configuration.first_child(); levels; levels = levels.next_sibling())
        {
            if (!pug::is_element(levels) || TypeOf(levels) != "accessLevels")
                continue;
            for (pug::xml_node element = levels.first_child(); element; element = element.next_sibling())
            {
                AccessControlEntry entry;
                // An element with a missing or empty type is dropped. One of an unknown type is
                // kept, with only its type, name, textRef and text filled.
                if (!pug::is_element(element) || !GetAttributeValue(element, "type", entry.type))
                    continue;
                entry.name = element.name();
                if (entry.type == "level")
                {
                    GetAttributeValue(element, "groups", entry.groups);
                    GetAttributeValue(element, "level", entry.level);
                    GetAttributeValue(element, "show", entry.show);
                }
                else if (entry.type == "password")
                {
                    GetAttributeValue(element, "visibleLocale", entry.visibleLocale);
                    GetAttributeValue(element, "visibleRemote", entry.visibleRemote);
                }
                // Without a reference there is nothing to show: an empty path would name the
                // model's root, whose text is not the entry's.
                if (GetAttributeValue(element, "textRef", entry.textRef) && m_pModel != nullptr)
                    m_pModel->GetShortTextPath(entry.textRef, false, entry.text);
                list.push_back(std::move(entry));
            }
        }
    }
    return !list.empty();
}

// Assignment blocks are direct children of the root, not of a configuration element. A child
// lacking key or al is still listed, with that field empty.
void CAccessControlConfig::ReadAssignments(std::vector<AccessAssignment>& list) const
{
    list.clear();
    for (pug::xml_node assignments = m_RootNode.first_child(); assignments;
         assignments = assignments.next_sibling())
    {
        if (!pug::is_element(assignments) || TypeOf(assignments) != "assignments")
            continue;
        for (pug::xml_node element = assignments.first_child(); element; element = element.next_sibling())
        {
            if (!pug::is_element(element))
                continue;
            AccessAssignment assignment;
            GetAttributeValue(element, "key", assignment.key);
            GetAttributeValue(element, "al", assignment.al);
            list.push_back(std::move(assignment));
        }
    }
}

AccessControlEntry CAccessControlConfig::GetTopShownLevel() const
{
    AccessControlEntry top;
    int best = 0;
    for (const AccessControlEntry& entry : m_Entries)
    {
        const int number = ReadLeadingInt(entry.level);
        // Shown levels 2, 5 and 5 give the first 5, and a hidden 7 is passed over.
        if (entry.show == TRUE_TEXT && number > best)
        {
            top = entry;
            best = number;
        }
    }
    return top;
}

// A hidden entry does not end the search, so a later shown one of the same name is found.
// GetLevelText and GetLevelNumber stop at the first match, shown or not.
AccessControlEntry CAccessControlConfig::FindShownLevel(std::string_view name) const
{
    for (const AccessControlEntry& entry : m_Entries)
        if (entry.name == name && entry.show == TRUE_TEXT)
            return entry;
    return {};
}

std::string CAccessControlConfig::GetLevelText(std::string_view name) const
{
    for (const AccessControlEntry& entry : m_Entries)
        if (entry.name == name)
            return entry.text;
    return {};
}

int CAccessControlConfig::GetLevelNumber(std::string_view name) const
{
    for (const AccessControlEntry& entry : m_Entries)
        if (entry.name == name)
            return ReadLeadingInt(entry.level);
    return -1;
}

bool CAccessControlConfig::GetAttributeValue(pug::xml_node element, const char* attribute,
                                             std::string& out) const
{
    // Cleared up front because many callers ignore the result and rely on an empty string for a
    // missing attribute.
    out.clear();
    try
    {
        if (const pug::xml_attribute value = element.attribute(attribute))
            out = value.value();
    }
    catch (const std::exception&)
    {
        Log::Write(Log::Severity::error, this, "CAccessControlConfig::GetAttributeValue",
                   "Exception thrown.!");
        out.clear();
        return false;
    }
    return !out.empty();
}

std::string CAccessControlConfig::GetChecksumText(pug::xml_node node)
{
    return ChecksummedXml::ExtractChecksum(node);
}

// Load compares this text with the one from the checksum comment character by character, so the
// format of both must agree.
std::string CAccessControlConfig::CalcChecksum(const void* data, std::size_t length)
{
    return CMD5(data, length).ToString();
}
