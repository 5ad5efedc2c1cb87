/*
 * Holds one XML document and gives access to the attributes of its MetaData element. The document
 * comes either from BuildNew, for writing, or from VerifyDocument, for reading. m_Element is a
 * handle into m_Document, so both renew it when they reset the document. A change made through
 * SetAttributeValue alone leaves the checksum comment out of date until UpdateChecksum runs.
 */
#include "containers/CContainerMetaData.h"

#include "datamodel/ChecksummedXml.h"
#include "platform/Log.h"

#include <climits>
#include <string>

namespace
{

// The leading decimal integer of a text, read the way atoi reads it (saturating instead of overflowing).
long long LeadingInteger(std::string_view text)
{
    std::size_t i = 0;
    // The range from tab to carriage return takes in the line feed, vertical tab and form feed as
    // well.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        // Below this bound, value * 10 + 9 still fits. Once it is reached, further digits are
        // dropped and the value stays huge. " -12x" gives -12, and a text without leading digits
        // gives 0.
        if (value < LLONG_MAX / 10)
            value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

} // namespace

void CContainerMetaData::BuildNew()
{
    m_Document.reset();
    // The declaration takes top-level position 0 and the element position 1; a kind that verifies
    // such a document needs an elementPosition of 1. The checksum comment is not added here but
    // left to UpdateChecksum.
    pug::xml_node declaration = m_Document.append_child(pug::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    m_Element = m_Document.append_child("MetaData");
    m_Element.append_attribute("versionSyntax").set_value(m_Kind.writtenSyntax);
    m_HasDocument = true;
}

bool CContainerMetaData::SetAttributeValue(std::string_view name, std::string_view value)
{
    try
    {
        if (!m_Element)
            return false;
        // A string_view need not end in a NUL, so name and value are copied into strings before
        // c_str() is taken.
        const std::string key(name);
        pug::xml_attribute attribute = m_Element.attribute(key.c_str());
        // An attribute already present is overwritten, so setting a name twice leaves one
        // attribute.
        if (!attribute)
            attribute = m_Element.append_attribute(key.c_str());
        return attribute.set_value(std::string(value).c_str());
    }
    catch (...)
    {
        if (m_Kind.logExceptions)
            Log::Write(Log::Severity::error, this, std::string(m_Kind.className) + "::SetAttributeValue",
                       "Exception thrown!");
        return false;
    }
}

bool CContainerMetaData::GetAttributeValue(std::string_view name, std::string& value) const
{
    value.clear();
    try
    {
        if (m_Element)
            value = m_Element.attribute(std::string(name).c_str()).value();
    }
    catch (...)
    {
        value.clear();
        if (m_Kind.logExceptions)
            Log::Write(Log::Severity::error, this, std::string(m_Kind.className) + "::GetAttributeValue",
                       "Exception thrown!");
        return false;
    }
    return !value.empty();
}

bool CContainerMetaData::SetNameSLVP(std::string_view value)
{
    const bool result = SetAttributeValue("nameSLVP", value);
    // For a kind without settersUpdateChecksum the comment stays as it was, so the name must be
    // set before SetChecksumContainerData or be followed by UpdateChecksum.
    if (m_Kind.settersUpdateChecksum)
        UpdateChecksum();
    return result;
}

bool CContainerMetaData::SetNameAccessControlConfig(std::string_view value)
{
    const bool result = SetAttributeValue("nameAccessControlConfig", value);
    if (m_Kind.settersUpdateChecksum)
        UpdateChecksum();
    return result;
}

bool CContainerMetaData::SetChecksumContainerData(std::string_view value)
{
    const bool result = SetAttributeValue("checksumContainerData", value);
    // Runs whatever the kind's flag says, as this is the step that brings the comment up to date
    // for kinds whose other setters do not.
    UpdateChecksum();
    return result;
}

void CContainerMetaData::SetGeneratorAndCreated(std::string_view generator, std::string_view created)
{
    SetAttributeValue("generator", generator);
    SetAttributeValue("created", created);
    if (m_Kind.settersUpdateChecksum)
        UpdateChecksum();
}

void CContainerMetaData::UpdateChecksum()
{
    if (m_HasDocument)
        ChecksummedXml::UpdateChecksum(m_Document);
}

bool CContainerMetaData::ToText(std::string& text) const
{
    if (!m_HasDocument)
        return false;
    text = pug::serialize(m_Document);
    return true;
}

bool CContainerMetaData::VerifyDocument(std::string_view text)
{
    // Kept before any check, so GetRawText also serves after a failure.
    m_RawText = text;
    m_Document.reset();
    m_HasDocument = false;
    m_Element = pug::xml_node();
    // A text shorter than the tail has no digested span at all.
    if (text.size() < m_Kind.tail)
    {
        m_ErrorText = "Invalid meta data checksum";
        return false;
    }
    // Computed from the text as received, not from the parsed document, because serializing again
    // could change bytes that the digest covers.
    const std::string expected = ChecksummedXml::ExpectedChecksum(text, m_Kind.tail);
    std::string parseError;
    if (!pug::parse(m_Document, text, &parseError))
        return false;
    m_HasDocument = true;

    pug::xml_node node = m_Document.first_child();
    // With elementPosition 1 this steps once, from the first node to the second. If there are too
    // few nodes, node ends up empty, no comment is found and stored stays empty.
    for (std::size_t i = 0; node && i < m_Kind.elementPosition; ++i)
        node = node.next_sibling();
    m_Element = node;
    const pug::xml_node comment = node ? node.next_sibling() : pug::xml_node();
    // The digest stands between the first ":" and " LENGTH:"; without the colon there is none.
    const std::string_view commentText = comment ? comment.value() : "";
    const std::string stored = commentText.find(':') == std::string_view::npos
                                   ? std::string()
                                   : ChecksummedXml::ExtractChecksum(comment);
    if (stored != expected)
    {
        m_ErrorText = "Invalid meta data checksum";
        return false;
    }
    return true;
}

bool CContainerMetaData::CheckVersionSyntax(const char* missingText)
{
    std::string version;
    if (!GetAttributeValue("versionSyntax", version))
    {
        if (missingText)
            m_ErrorText = missingText;
        return false;
    }
    const long long value = LeadingInteger(version);
    // Only the leading integers are compared: with a range of 1 to 1, "1" and "1.5" pass, while
    // "2" and "abc", which reads as 0, are refused.
    if (value < LeadingInteger(m_Kind.minimumSyntax) || value > LeadingInteger(m_Kind.maximumSyntax))
    {
        m_ErrorText = std::string(m_Kind.syntaxPrefix) + version +
                      "' not supported.\r\nPlease update the application which supports this syntax format.";
        return false;
    }
    return true;
}
