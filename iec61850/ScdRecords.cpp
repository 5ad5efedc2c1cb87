/*
 * Turns single SCD elements into plain records by reading attributes through the document's
 * current element, so a caller has to make the element current before constructing its record.
 * Another element is reached by a Push that a Pop must balance, or later reads would go to the
 * wrong element. ExtRef and FCDA join prefix, lnClass and lnInst into a logical node name in the
 * same way, which lets a published member be compared with a subscription. A match files the
 * subscription in the member under the subscribing IED, where it can be looked up later.
 */
#include "iec61850/ScdRecords.h"

#include "iec61850/SclMessageCatalogue.h"
#include "iec61850/SclText.h"
#include "iec61850/SclXmlDocument.h"

#include <algorithm>
#include <cstring>

namespace
{

// The comparison is exact, and pugixml keeps a namespace prefix in the name, so "scl:LN" does not
// count as "LN".
bool IsNamed(pug::xml_node node, const char* name)
{
    return pug::is_element(node) && std::strcmp(node.name(), name) == 0;
}

// An attribute of another element than the current one, read through the document.
bool AttributeOf(SclXmlDocument& document, pug::xml_node node, const char* name, std::string& value,
                 bool required)
{
    document.Push(node);
    // The result is kept until after the Pop, which has to run for a missing attribute too.
    const bool found = document.GetAttribute(name, value, required);
    document.Pop();
    return found;
}

// The name of an LN or LN0 element: prefix, lnClass and inst joined, "LLN0" for an LN0 without class.
std::string LogicalNodeName(pug::xml_node node)
{
    std::string lnClass = node.attribute("lnClass").value();
    if (lnClass.empty() && IsNamed(node, "LN0"))
        lnClass = "LLN0";
    // Prefix "Q0", lnClass "XCBR" and inst "1" give "Q0XCBR1". pugixml returns an empty string for
    // an absent attribute, so a missing part adds nothing.
    return std::string(node.attribute("prefix").value()) + lnClass + node.attribute("inst").value();
}

// GetSubscriptions returns a reference, so it needs an empty list that outlives the call.
const std::vector<dt_subscription> NO_SUBSCRIPTIONS;

} // namespace

// ---- ScdExtRef

ScdExtRef::ScdExtRef(SclXmlDocument& document, std::string ownerIed)
    : SclNode(document.Current()), m_ownerIed(std::move(ownerIed))
{
    std::string prefix;
    std::string lnClass;
    std::string lnInst;
    const bool hasIedName = document.GetAttribute("iedName", m_iedName, false);
    document.GetAttribute("prefix", prefix, false);
    bool others = document.GetAttribute("lnClass", lnClass, false);
    // The read stands left of the ||, otherwise short-circuiting would skip it once an earlier
    // attribute was found. The prefix is left out of this flag.
    others = document.GetAttribute("lnInst", lnInst, false) || others;
    others = document.GetAttribute("ldInst", m_ldInst, false) || others;
    others = document.GetAttribute("doName", m_doName, false) || others;
    others = document.GetAttribute("daName", m_daName, false) || others;
    m_lnName = prefix + lnClass + lnInst;
    if (document.GetAttribute("intAddr", m_intAddr, false))
        NormaliseIntAddr(document);
    m_sourceIed = m_iedName;
    // IED2, PROT, PTOC1, Op and general give "IED2PROT/PTOC1$ST$Op$general". The constraint is
    // fixed to ST because an ExtRef is read without one.
    m_sourceReference = m_iedName + m_ldInst + "/" + m_lnName + "$ST$" + m_doName + "$" + m_daName;
    // Has to follow the joining of m_lnName, which the check tests in place of lnClass and lnInst.
    CheckEmptyAttributes(document, hasIedName, others);
    m_valid = !document.HasError();
}

// Completes a short internal address from the elements around the ExtRef. In LN GGIO3 of LDevice
// CTRL, owned by IED1, "Ind1$stVal" first becomes "GGIO3$ST$Ind1$stVal" and then
// "IED1CTRL/GGIO3$ST$Ind1$stVal".
void ScdExtRef::NormaliseIntAddr(SclXmlDocument& document)
{
    // A value that names its logical device already is complete.
    if (m_intAddr.find('/', 1) != std::string::npos)
        return;
    const pug::xml_node second = m_element.parent().parent();
    // A single '$' means just data object and attribute, so the logical node and ST are put in
    // front. With another count the text is kept and gets the device part alone.
    if (std::count(m_intAddr.begin(), m_intAddr.end(), '$') == 1)
    {
        if (!IsNamed(second, "LN"))
        {
            document.SetError(160, "Unexpected node name <" + std::string(second.name()) +
                                       "> found as second parent for <ExtRef>. Expected <LN> instead!");
            return;
        }
        m_intAddr = LogicalNodeName(second) + "$ST$" + m_intAddr;
    }
    const pug::xml_node third = second.parent();
    if (!IsNamed(third, "LDevice"))
    {
        document.SetError(160, FormatText(SclCatalogueText(160), {third.name()}));
        return;
    }
    m_intAddr = m_ownerIed + third.attribute("inst").value() + "/" + m_intAddr;
}

// Reports the first attribute that is present but empty, and only for a partly filled reference.
// With iedName "IED2" and daName "" the error names daName; with daName absent nothing is reported
// here, and IsComplete tells the gap.
void ScdExtRef::CheckEmptyAttributes(SclXmlDocument& document, bool hasIedName, bool hasOthers)
{
    // Without an iedName, one of the other parts is enough to make the reference partial. An
    // ExtRef with none of them passes as unassigned.
    const bool partial =
        hasIedName ? m_ldInst.empty() || m_lnName.empty() || m_doName.empty() || m_daName.empty() : hasOthers;
    if (!partial)
        return;
    for (const char* name : {"iedName", "lnClass", "lnInst", "ldInst", "doName", "daName"})
    {
        const pug::xml_attribute attribute = m_element.attribute(name);
        if (attribute && *attribute.value() == '\0')
        {
            document.SetError(127, "ExtRef attribute '" + std::string(name) + "' is empty!");
            return;
        }
    }
}

bool ScdExtRef::IsComplete() const
{
    return !m_iedName.empty() && !m_ldInst.empty() && !m_lnName.empty() && !m_doName.empty() &&
           !m_daName.empty();
}

// ---- ScdFcda

ScdFcda::ScdFcda(SclXmlDocument& document, int index, std::string iedName)
    : SclNode(document.Current()), m_index(index), m_iedName(std::move(iedName))
{
    document.GetAttribute("ldInst", m_ldInst, true);
    document.GetAttribute("prefix", m_prefix, false);
    document.GetAttribute("lnClass", m_lnClass, true);
    // lnClass must be read before this line, since LLN0 is the one class that may go without an
    // lnInst.
    document.GetAttribute("lnInst", m_lnInst, m_lnClass != "LLN0");
    document.GetAttribute("doName", m_doName, true);
    document.GetAttribute("fc", m_fc, true);
    document.GetAttribute("daName", m_daName, false);
    m_lnName = m_prefix + m_lnClass + m_lnInst;
    m_valid = !document.HasError();
}

// With daName "general" the result is "IED2PROT/PTOC1$ST$Op$general"; without a daName it ends at
// "$Op", with no trailing '$'.
std::string ScdFcda::GetReference() const
{
    std::string reference = m_iedName + m_ldInst + "/" + m_lnName + "$" + m_fc + "$" + m_doName;
    if (!m_daName.empty())
        reference += "$" + m_daName;
    return reference;
}

// The functional constraint is not compared, as an ExtRef holds none. A member without daName
// matches an ExtRef whose daName is empty too.
bool ScdFcda::Matches(const ScdExtRef& extRef) const
{
    return extRef.m_iedName == m_iedName && extRef.m_lnName == m_lnName && extRef.m_ldInst == m_ldInst &&
           extRef.m_doName == m_doName && extRef.m_daName == m_daName;
}

bool ScdFcda::MatchExtRef(const ScdExtRef& extRef)
{
    if (!Matches(extRef))
        return false;
    // The map entry is created by the first match of a subscriber. Further ExtRefs of that IED are
    // appended in call order, duplicates included.
    m_subscriptions[extRef.m_ownerIed].push_back(
        {extRef.m_intAddr, extRef.m_sourceIed, extRef.m_sourceReference});
    return true;
}

// The returned reference points into this record, so it must not be kept beyond the record's life,
// and a later match can add to the list.
const std::vector<dt_subscription>& ScdFcda::GetSubscriptions(const std::string& subscriber) const
{
    const auto found = m_subscriptions.find(subscriber);
    return found == m_subscriptions.end() ? NO_SUBSCRIPTIONS : found->second;
}

// ---- ScdDataSet

ScdDataSet::ScdDataSet(SclXmlDocument& document, std::string iedName)
    : SclNode(document.Current()), m_iedName(std::move(iedName))
{
    document.GetAttribute("name", m_name, true);
    const pug::xml_node logicalNode = m_element.parent();
    const bool ln0 = IsNamed(logicalNode, "LN0");
    std::string prefix;
    std::string lnClass;
    std::string inst;
    AttributeOf(document, logicalNode, "prefix", prefix, false);
    // lnClass is optional on LN0 alone, where its absence stands for LLN0.
    if (!AttributeOf(document, logicalNode, "lnClass", lnClass, !ln0) && ln0)
        lnClass = "LLN0";
    AttributeOf(document, logicalNode, "inst", inst, true);
    m_lnName = prefix + lnClass + inst;
    // The GOOSE control block is searched among the siblings of the data set, and the first one
    // whose datSet names it wins. With none, the control name, appID and confRev stay empty.
    for (pug::xml_node control = logicalNode.first_child(); control && !document.HasError();
         control = control.next_sibling())
    {
        if (!IsNamed(control, "GSEControl"))
            continue;
        document.Push(control);
        std::string datSet;
        if (document.GetAttribute("datSet", datSet, true) && datSet == m_name)
        {
            document.GetAttribute("name", m_gseControlName, true);
            document.GetAttribute("appID", m_appId, true);
            document.GetAttribute("confRev", m_confRev, true);
            // The break skips the Pop at the end of the loop body, so this path needs its own.
            document.Pop();
            break;
        }
        document.Pop();
    }
    AttributeOf(document, logicalNode.parent(), "inst", m_ldInst, true);
    int index = 0;
    for (pug::xml_node member = m_element.first_child(); member && !document.HasError();
         member = member.next_sibling())
    {
        if (!IsNamed(member, "FCDA"))
            continue;
        document.Push(member);
        // The index counts FCDA elements from 0, so other children between them leave no gap.
        m_fcdas.push_back(std::make_unique<ScdFcda>(document, index++, m_iedName));
        document.Pop();
    }
    m_valid = !document.HasError();
}

std::string ScdDataSet::GetReference() const
{
    return m_iedName + m_ldInst + "/" + m_lnName + "$" + m_name;
}

// ---- ScdGse

ScdGse::ScdGse(SclXmlDocument& document) : SclNode(document.Current())
{
    document.GetAttribute("cbName", m_cbName, true);
    const pug::xml_node connectedAp = m_element.parent();
    if (!IsNamed(connectedAp, "ConnectedAP"))
        document.SetError(159, std::string(SclCatalogueText(159)));
    else
        AttributeOf(document, connectedAp, "iedName", m_iedName, true);
    bool ip = false;
    bool subnet = false;
    // pugixml yields a null node for a missing Address, and the loop then does not run.
    for (pug::xml_node p = m_element.child("Address").first_child(); p; p = p.next_sibling())
    {
        if (!IsNamed(p, "P"))
            continue;
        const std::string_view type = p.attribute("type").value();
        ip = ip || type == "IP";
        subnet = subnet || type == "IP-SUBNET";
    }
    // A routable GOOSE.
    if (ip && subnet)
        document.SetError(186, std::string(SclCatalogueText(181)));
    if (document.SelectWhere("Address/P", "type", "MAC-Address", true))
    {
        m_macAddress = document.GetText();
        document.Pop();
    }
    // MinTime is optional, and without it the default from the class stays in force.
    if (document.Select("MinTime", false))
    {
        document.GetTextUInt(m_minTime);
        document.Pop();
    }
    m_valid = !document.HasError();
}

// The caller supplies device and node, which this record does not keep: "PROT" and "LLN0" with
// cbName "gcb1" give "IED2PROT/LLN0$GO$gcb1".
std::string ScdGse::GetReference(const std::string& ldInst, const std::string& lnName) const
{
    return m_iedName + ldInst + "/" + lnName + "$GO$" + m_cbName;
}

bool ScdGse::Matches(const std::string& iedName, const std::string& cbName) const
{
    return m_iedName == iedName && m_cbName == cbName;
}

// ---- Control blocks

ScdReportControl::ScdReportControl(SclXmlDocument& document, std::string iedName)
    : SclNode(document.Current()), m_iedName(std::move(iedName))
{
    document.GetAttribute("name", m_name, true);
    // A report control without a data set is accepted and leaves m_datSet empty.
    document.GetAttribute("datSet", m_datSet, false);
    m_valid = !document.HasError();
}

ScdGseControl::ScdGseControl(SclXmlDocument& document, std::string iedName)
    : SclNode(document.Current()), m_iedName(std::move(iedName))
{
    document.GetAttribute("name", m_name, true);
    // The value is stored as written and not judged here.
    document.GetAttribute("securityEnable", m_securityEnable, false);
    m_valid = !document.HasError();
}
