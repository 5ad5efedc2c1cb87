/*
 * Compares two parsed trees from the top down: logical devices, logical nodes, node types, data
 * objects, attributes and attribute types. What the other tree names must be found in this one
 * with matching properties, while additional devices, nodes, objects and attributes here go
 * unreported. Each level returns a verdict and hands its explanation up in a string, which the
 * caller nests in its own message. Two separate checks report unresolved type references and hold
 * the other tree's usage against this tree's capacities.
 */
#include "iec61850/ICDTree.h"

#include "iec61850/LoggerEngine.h"
#include "iec61850/SclMessageCatalogue.h"
#include "iec61850/SclText.h"

namespace IEC61850_ICD_TREE_COMPARE
{

using IEC61850::LoggerEngine;

namespace
{

std::string Message(int code, std::initializer_list<SclArg> args)
{
    return FormatText(SclCatalogueText(code), args);
}

// The set's entries joined, after the text that names their kind.
std::string Unresolved(int code, const std::set<std::string>& ids)
{
    std::string text(SclCatalogueText(code));
    bool first = true;
    // The set gives the ids sorted and without duplicates, so "B" and "A" come out as "A, B".
    for (const std::string& id : ids)
    {
        text += (first ? "" : ", ") + id;
        first = false;
    }
    return text;
}

} // namespace

// A difference does not end the loop, so the text covers the differing devices together.
// CompareLogicalNodes fills a fresh detail string for each device, which keeps one device's
// findings out of another's message.
bool ICDTree::Compare(const ICDTree& other, std::string& text) const
{
    LoggerEngine& log = LoggerEngine::GetInstance();
    bool ok = true;
    std::string findings;
    for (const auto& [inst, theirs] : other.m_logicalDevices)
    {
        log.LogDebug(209, SclCatalogueText(209), {inst});
        const auto mine = m_logicalDevices.find(inst);
        if (mine == m_logicalDevices.end())
        {
            findings += Message(151, {theirs.Text()});
            ok = false;
            continue;
        }
        std::string detail;
        if (!CompareLogicalNodes(mine->second, other, theirs, detail))
        {
            findings += Message(153, {inst, mine->second.Text(), theirs.Text(), detail}) + "\r\n";
            ok = false;
        }
    }
    // Whatever the caller had in text is replaced, with an empty string on success. The
    // device-side flag only chooses the heading.
    text = ok ? std::string() : std::string(SclCatalogueText(m_deviceSide ? 150 : 170)) + findings;
    return ok;
}

bool ICDTree::CompareLogicalNodes(const dt_logical_device& mine, const ICDTree& other,
                                  const dt_logical_device& theirs, std::string& detail) const
{
    bool ok = true;
    for (const auto& [name, type] : theirs.m_logicalNodes)
    {
        // Counted before the lookup, so a node this tree lacks counts too. Nodes of a device
        // missing here do not, as Compare skips that device.
        LoggerEngine::GetInstance().CountGroup(IEC61850::SG_LOGICAL_NODES);
        const auto found = mine.m_logicalNodes.find(name);
        if (found == mine.m_logicalNodes.end())
        {
            detail += Message(151, {name});
            ok = false;
        }
        else if (!CompareLnTypes(found->second, other, type, detail))
            ok = false;
    }
    return ok;
}

// Each name is looked up in its own tree, so the two type names may differ as long as the contents
// agree. This method appends to detail because CompareLogicalNodes collects several nodes in it;
// the levels below stop at their first difference and assign.
bool ICDTree::CompareLnTypes(const std::string& mine, const ICDTree& other, const std::string& theirs,
                             std::string& detail) const
{
    const auto own = m_lnTypes.find(mine);
    const auto their = other.m_lnTypes.find(theirs);
    if (own == m_lnTypes.end())
    {
        detail += Message(151, {mine});
        return false;
    }
    if (their == other.m_lnTypes.end())
    {
        detail += Message(152, {theirs});
        return false;
    }
    std::string inner;
    // The class is tested first; when it differs, the data objects are not compared and the
    // message gets an empty inner part.
    if (own->second.m_lnClass == their->second.m_lnClass &&
        CompareDataObjects(own->second.m_dataObjects, other, their->second.m_dataObjects, inner))
        return true;
    detail += Message(154, {own->second.Text(), their->second.Text(), inner});
    return false;
}

// Serves both the data objects of a node type and the sub-objects of an object type. It and
// CompareDoTypes call each other, so the recursion goes as deep as the sub-objects nest. detail is
// written only on failure.
bool ICDTree::CompareDataObjects(const std::map<std::string, dt_data_object>& mine, const ICDTree& other,
                                 const std::map<std::string, dt_data_object>& theirs,
                                 std::string& detail) const
{
    for (const auto& [name, object] : theirs)
    {
        const auto found = mine.find(name);
        if (found == mine.end())
        {
            detail = Message(151, {name});
            return false;
        }
        std::string inner;
        if (!CompareDoTypes(found->second.m_type, other, object.m_type, inner))
        {
            detail = Message(155, {found->second.Text(), object.Text(), inner});
            return false;
        }
    }
    return true;
}

bool ICDTree::CompareDoTypes(const std::string& mine, const ICDTree& other, const std::string& theirs,
                             std::string& detail) const
{
    const auto own = m_doTypes.find(mine);
    const auto their = other.m_doTypes.find(theirs);
    if (own == m_doTypes.end())
    {
        detail = Message(151, {mine});
        return false;
    }
    if (their == other.m_doTypes.end())
    {
        detail = Message(152, {theirs});
        return false;
    }
    std::string inner;
    // A successful sub-object comparison leaves inner empty, so the text there comes from the one
    // step that failed, or stays empty when the classes differ.
    if (own->second.m_cdc == their->second.m_cdc &&
        CompareDataObjects(own->second.m_subObjects, other, their->second.m_subObjects, inner) &&
        CompareAttributes(own->second.m_attributes, other, their->second.m_attributes, inner))
        return true;
    detail = Message(156, {own->second.Text(), their->second.Text(), inner});
    return false;
}

bool ICDTree::CompareAttributes(const std::map<std::string, dt_data_attribute>& mine, const ICDTree& other,
                                const std::map<std::string, dt_data_attribute>& theirs,
                                std::string& detail) const
{
    for (const auto& [name, attribute] : theirs)
    {
        const auto found = mine.find(name);
        if (found == mine.end())
        {
            detail = Message(151, {name});
            return false;
        }
        const dt_data_attribute& own = found->second;
        std::string inner;
        bool ok = true;
        // The other tree's attribute decides whether a type is followed. If it names a non-basic
        // type, the own type name is looked up as it stands, even if empty, and a failed lookup
        // counts as a difference.
        if (!attribute.m_type.empty() && !IsBasicTypeName(attribute.m_type))
            ok = CompareDaTypes(own.m_type, other, attribute.m_type, inner);
        // Starting with ok keeps a type mismatch from being overwritten. If only a flag or the
        // basic type differs, inner stays empty and the two attribute texts carry the explanation.
        ok = ok && own.m_bType == attribute.m_bType && own.m_fc == attribute.m_fc &&
             own.m_dchg == attribute.m_dchg && own.m_qchg == attribute.m_qchg &&
             own.m_dupd == attribute.m_dupd;
        if (!ok)
        {
            detail = Message(157, {own.Text(), attribute.Text(), inner});
            return false;
        }
    }
    return true;
}

// The recursion ends here: basic attributes and enum values are compared as wholes, not entry by
// entry from the other side. For own types named Beh2 or Mod2, four values here against five there
// pass, but five against four do not.
bool ICDTree::CompareDaTypes(const std::string& mine, const ICDTree& other, const std::string& theirs,
                             std::string& detail) const
{
    const auto own = m_daTypes.find(mine);
    const auto their = other.m_daTypes.find(theirs);
    if (own == m_daTypes.end())
    {
        detail = Message(151, {mine});
        return false;
    }
    if (their == other.m_daTypes.end())
    {
        detail = Message(152, {theirs});
        return false;
    }
    bool equal = own->second.m_basicAttributes == their->second.m_basicAttributes &&
                 own->second.m_enumValues == their->second.m_enumValues;
    // The device may offer fewer behaviour and mode values than a configuration names.
    if (!equal && (mine == "Beh2" || mine == "Mod2") &&
        own->second.m_enumValues.size() < their->second.m_enumValues.size())
        equal = true;
    if (!equal)
        detail = Message(158, {own->second.Text(), their->second.Text(), ""});
    return equal;
}

// code changes only when something is unresolved, so the return value must be read first. With
// several kinds unresolved the last one sets the code: node and attribute types together give 117,
// while the text lists both.
bool ICDTree::CheckReferences(int& code, std::string& text) const
{
    text.clear();
    if (!m_unresolvedLnTypes.empty())
    {
        code = 115;
        text += Unresolved(115, m_unresolvedLnTypes);
    }
    if (!m_unresolvedDoTypes.empty())
    {
        code = 116;
        text += Unresolved(116, m_unresolvedDoTypes);
    }
    if (!m_unresolvedDaTypes.empty())
    {
        code = 117;
        text += Unresolved(117, m_unresolvedDaTypes);
    }
    return text.empty();
}

// Reaching a capacity is allowed; only exceeding it fails. A capacity the other tree has no usage
// for passes, and text is left untouched on success.
bool ICDTree::CheckCapacities(const ICDTree& other, std::string& text) const
{
    for (const auto& [key, capacity] : m_capacities)
    {
        const auto used = other.m_usage.find(key);
        if (used != other.m_usage.end() && used->second > capacity)
        {
            text = Message(114, {key, capacity, used->second});
            return false;
        }
    }
    // This capacity is mandatory: without it the check fails even if the configuration has no data
    // sets.
    const auto members = m_capacities.find("DataSet.maxAttributes");
    if (members == m_capacities.end())
    {
        text = Message(113, {});
        return false;
    }
    // Every data set of the configuration, whatever its name.
    for (const auto& [name, size] : other.m_dataSetSizes)
    {
        if (size > members->second)
        {
            text = Message(114, {name + ".maxAttributes", members->second, size});
            return false;
        }
    }
    return true;
}

} // namespace IEC61850_ICD_TREE_COMPARE
