/*
 * Resolves a reference against the SCD by walking from the IED to its logical device and node, and
 * from there through the data type templates. The constructor runs the whole check, so the outcome
 * can be read from the status and the basic type as soon as the object exists. Each step moves the
 * document's current element and must undo that on failure as well, so that the caller finds the
 * IED current again. The first finding ends the check.
 */
#include "iec61850/SclAddressValidator.h"

#include "iec61850/LogicalNodeFinder.h"
#include "iec61850/SclMessageCatalogue.h"
#include "iec61850/SclXmlDocument.h"

namespace
{

// Written from the root, because a logical device or another template is current when they are
// used.
constexpr const char* LNODE_TYPES = "/SCL/DataTypeTemplates/LNodeType";
constexpr const char* DO_TYPES = "/SCL/DataTypeTemplates/DOType";
constexpr const char* DA_TYPES = "/SCL/DataTypeTemplates/DAType";

} // namespace

SclAddressValidator::SclAddressValidator(SclXmlDocument& document, std::string reference, std::string prefix,
                                         int code)
    : m_status(IEC61850::VC_ADDRESS_VALIDATOR, SclResult::Kind::internalHolder), m_document(document),
      m_reference(std::move(reference)), m_prefix(std::move(prefix)), m_code(code)
{
    m_status.Report(0);
    std::string ldInst;
    // A successful CheckLogicalDevice leaves the LDevice current, hence the Pop in this branch
    // alone. CheckAttributePath therefore has to return with the LDevice current on every path.
    if (CheckName() && CheckLogicalDevice(ldInst))
    {
        CheckAttributePath();
        m_document.Pop();
    }
}

// messageCode merely picks the text; the finding is filed under the caller's m_code.
void SclAddressValidator::Fail(int messageCode, std::initializer_list<SclArg> args)
{
    m_status.ReportText(m_code, m_prefix + FormatText(SclCatalogueText(messageCode), args));
}

void SclAddressValidator::FailWithDocumentError()
{
    m_status.ReportText(m_code, m_prefix + m_document.GetErrorText());
}

bool SclAddressValidator::CheckName()
{
    m_status.Report(208, {m_reference});
    if (!m_document.GetAttribute("name", m_iedName, true))
    {
        FailWithDocumentError();
        return false;
    }
    // This is a prefix test. For IED1 the reference "IED10LD0/..." passes, and "0LD0" is then
    // looked up as the logical device.
    if (m_reference.compare(0, m_iedName.size(), m_iedName) != 0)
    {
        Fail(142, {m_reference, m_iedName});
        return false;
    }
    return true;
}

bool SclAddressValidator::CheckLogicalDevice(std::string& ldInst)
{
    // With IED name "IED2", "IED2PROT/PTOC1$ST$Op$general" yields "PROT". No slash, or one right
    // behind the IED name, leaves ldInst empty.
    const std::size_t slash = m_reference.find('/', m_iedName.size());
    if (slash != std::string::npos)
        ldInst = m_reference.substr(m_iedName.size(), slash - m_iedName.size());
    if (ldInst.empty())
    {
        Fail(143, {m_reference});
        return false;
    }
    if (!m_document.SelectWhere("AccessPoint/Server/LDevice", "inst", ldInst, true))
    {
        FailWithDocumentError();
        return false;
    }
    return true;
}

// An empty result can stem from either lookup, so callers test the document's error before they
// rely on it. What was selected is popped here.
std::string SclAddressValidator::TypeOfMember(const char* templates, const std::string& id,
                                              const char* member, const std::string& name)
{
    std::string type;
    if (m_document.SelectWhere(templates, "id", id, true))
    {
        if (m_document.SelectWhere(member, "name", name, true))
        {
            m_document.GetAttribute("type", type, true);
            m_document.Pop();
        }
        m_document.Pop();
    }
    return type;
}

void SclAddressValidator::CheckAttributePath()
{
    m_status.Report(223, {m_reference});
    std::vector<std::string> parts;
    // The part behind the slash, "PTOC1$ST$Op$general", splits into node, constraint, data object
    // and attribute; deeper attributes add further parts.
    SplitText(m_reference.substr(m_reference.find('/') + 1), '$', parts);
    if (parts.size() < 4)
    {
        Fail(144, {m_reference});
        return;
    }
    // Only inside the reference's own logical device.
    const LogicalNodeFinder finder(parts[0], m_document);
    if (m_document.HasError())
        return FailWithDocumentError();
    if (!finder.m_found)
        return Fail(145, {parts[0]});

    std::vector<std::string> objects;
    SplitText(parts[2], '.', objects);
    // A dotted object such as "A.phsA" takes two lookups, DO "A" and then SDO "phsA" in the type
    // found.
    std::string type = TypeOfMember(LNODE_TYPES, finder.m_lnType, "DO", objects[0]);
    if (objects.size() > 1 && !m_document.HasError())
        type = TypeOfMember(DO_TYPES, type, "SDO", objects[1]);
    if (m_document.HasError())
        return FailWithDocumentError();

    // The attribute path may name sub-objects first, down to a DOType with attributes.
    std::size_t next = 3;
    // For "MMXU1$MX$A$phsA$cVal$mag$f", a type of A without DA children makes phsA be followed as
    // an SDO, and the search for cVal starts in the type of phsA. Each turn uses up one part, so
    // types that refer to each other cannot loop forever. The break leaves the DOType current for
    // the DA lookup.
    for (;;)
    {
        if (!m_document.SelectWhere(DO_TYPES, "id", type, true))
            return FailWithDocumentError();
        if (m_document.HasChild("DA"))
            break;
        m_document.Pop();
        if (next >= parts.size())
            return Fail(147, {m_reference, type});
        type = TypeOfMember(DO_TYPES, type, "SDO", parts[next++]);
        if (m_document.HasError())
            return FailWithDocumentError();
    }
    if (next >= parts.size())
    {
        m_document.Pop();
        return Fail(147, {m_reference, type});
    }
    std::string basicType;
    std::string attributeType;
    std::string fc;
    if (m_document.SelectWhere("DA", "name", parts[next], true))
    {
        m_document.GetAttribute("bType", basicType, true);
        m_document.GetAttribute("type", attributeType, false);
        m_document.GetAttribute("fc", fc, true);
        m_document.Pop();
    }
    m_document.Pop();
    if (m_document.HasError())
        return FailWithDocumentError();
    // The constraint stands on the DA and not on its BDA members, so it is compared before
    // descending.
    if (fc != parts[1])
        return Fail(146, {m_reference, fc, parts[1]});

    // Continuing the example, mag is looked up in the DAType of cVal, and f in the DAType of mag.
    // A part left over below an attribute without a type is an error.
    for (++next; next < parts.size(); ++next)
    {
        if (attributeType.empty())
            return Fail(147, {m_reference, parts[next]});
        // The id is copied because attributeType is cleared for the next level, where a BDA
        // without a type must leave it empty.
        const std::string structure = attributeType;
        attributeType.clear();
        if (m_document.SelectWhere(DA_TYPES, "id", structure, true))
        {
            if (m_document.SelectWhere("BDA", "name", parts[next], true))
            {
                m_document.GetAttribute("bType", basicType, true);
                m_document.GetAttribute("type", attributeType, false);
                m_document.Pop();
            }
            m_document.Pop();
        }
        if (m_document.HasError())
            return FailWithDocumentError();
    }
    // A type still set here means the path stopped at a structure, as "...$cVal$mag" would. Enum
    // and Dbpos may carry a type and still be final values.
    if (basicType != "Enum" && basicType != "Dbpos" && !attributeType.empty())
        return Fail(148, {m_reference, parts.back(), attributeType});
    m_basicType = basicType;
}
