/*
 * Reads one SCL document into tables keyed by name or id, all within the constructor. It selects
 * /SCL and lets the tree walk hand each node to for_each, which stores elements by tag name. A
 * child finds its parent through the m_current pointers, so the walk has to reach a parent before
 * its children. References to types that are not yet defined wait in the unresolved sets until the
 * definition turns up. An error in the shared document ends the walk, and what was stored up to
 * then stays. The Text methods render the stored items as readable text.
 */
#include "iec61850/ICDTree.h"

#include "iec61850/SclXmlDocument.h"

#include <cstring>

namespace IEC61850_ICD_TREE_COMPARE
{

namespace
{

// Works on maps, since it prints the mapped value of each entry; the order is therefore that of
// the keys, not of the document.
template <typename Item> std::string ListText(const Item& items)
{
    std::string text = "[";
    for (const auto& item : items)
    {
        // The opening bracket alone has size 1, so a larger size means an item has already been
        // written. No items give "[]".
        if (text.size() > 1)
            text += ", ";
        text += item.second.Text();
    }
    return text + "]";
}

// Exact and case-sensitive, so "LN" does not match "LN0" and "DO" does not match "DOType".
bool Is(const char* name, const char* wanted)
{
    return std::strcmp(name, wanted) == 0;
}

} // namespace

std::string dt_logical_device::Text() const
{
    return "LDevice(inst:" + m_inst + ")";
}

std::string dt_data_object::Text() const
{
    return "DataObject(name:" + m_name + ", type:" + m_type + ")";
}

std::string dt_ln_type::Text() const
{
    return "LnType(id:" + m_id + ", lnClass:" + m_lnClass + ", DO:" + ListText(m_dataObjects) + ")";
}

std::string dt_data_attribute::Text() const
{
    return "DataAttribute(name:" + m_name + ", bType:" + m_bType + ", type:" + m_type + ", fc:" + m_fc +
           ", dchg:" + m_dchg + ", qchg:" + m_qchg + ", dupd:" + m_dupd + ")";
}

std::string dt_do_type::Text() const
{
    // Only the attributes are listed; the entries of m_subObjects do not appear in this text.
    return "DoType(id:" + m_id + ", cdc:" + m_cdc + ", DA:" + ListText(m_attributes) + ")";
}

std::string dt_da_type::Text() const
{
    std::string text = "DaType(id:" + m_id + ", BDA:[";
    // The std::string in the middle is needed: the conditional yields a plain character pointer,
    // which cannot be added to a literal.
    for (std::size_t i = 0; i < m_basicAttributes.size(); ++i)
        text += (i > 0 ? ", " : "") + std::string("BasisDataAttribute(name:") + m_basicAttributes[i].m_name +
                ", bType:" + m_basicAttributes[i].m_bType + ")";
    text += "], EnumVal:[";
    for (std::size_t i = 0; i < m_enumValues.size(); ++i)
        text += (i > 0 ? ", " : "") + std::string("EnumVal(ord:") + m_enumValues[i] + ")";
    return text + "])";
}

ICDTree::ICDTree(SclXmlDocument& document, bool deviceSide) : m_deviceSide(deviceSide), m_document(document)
{
    // Pop belongs to a successful Select only, so it stays inside this branch.
    if (m_document.Select("/SCL", true))
    {
        pug::traverse(m_document.Current(), *this);
        m_document.Pop();
    }
}

bool ICDTree::for_each(pug::xml_node node)
{
    // Text, comments and other non-elements leave before the Push, which keeps Push and Pop
    // paired.
    if (!pug::is_element(node))
        return !m_document.HasError();
    m_document.Push(node);
    SclXmlDocument& d = m_document;
    const char* name = node.name();
    if (Is(name, "GSEControl") || Is(name, "ReportControl") || Is(name, "DataSet") || Is(name, "LogControl"))
    {
        // Counts elements under the same key that ReadCapacities uses, so two GSEControl elements
        // give a usage of 2 for "GSEControl.max".
        ++m_usage[std::string(name) + ".max"];
        if (Is(name, "DataSet"))
        {
            std::string dataSet;
            if (d.GetAttribute("name", dataSet, true))
            {
                // Only direct FCDA children count.
                int members = 0;
                for (pug::xml_node child = node.first_child(); child; child = child.next_sibling())
                    members += pug::is_element(child) && Is(child.name(), "FCDA") ? 1 : 0;
                m_dataSetNames.insert(dataSet);
                // A data set name that recurs overwrites its number here, while m_dataSetSizes
                // keeps an entry for each.
                m_usage[dataSet + ".maxAttributes"] = members;
                m_dataSetSizes.emplace_back(dataSet, members);
            }
        }
    }
    else if (Is(name, "Services"))
    {
        if (m_deviceSide)
            ReadCapacities();
    }
    else if (Is(name, "LDevice"))
    {
        std::string inst;
        if (d.GetAttribute("inst", inst, true))
        {
            // The address stays valid while more devices are added, because std::map does not move
            // its elements. The other m_current pointers rely on this too.
            m_currentDevice = &m_logicalDevices[inst];
            m_currentDevice->m_inst = inst;
        }
    }
    else if (Is(name, "LN") || Is(name, "LN0"))
    {
        // No return is needed here: the error makes the HasError test below skip the store, which
        // would otherwise go through a null pointer. The other context checks work the same way.
        if (m_currentDevice == nullptr)
            d.SetErrorText("Found LN/LN0 node out of LDevice context!");
        std::string prefix;
        std::string lnClass;
        std::string inst;
        std::string lnType;
        d.GetAttribute("prefix", prefix, false);
        // lnClass is required for LN only; an LN0 without it gets "LLN0".
        if (!d.GetAttribute("lnClass", lnClass, Is(name, "LN")) && Is(name, "LN0"))
            lnClass = "LLN0";
        d.GetAttribute("inst", inst, true);
        d.GetAttribute("lnType", lnType, true);
        if (!d.HasError())
        {
            // Prefix "Q0", class "XCBR" and inst "1" give the key "Q0XCBR1"; an equal key replaces
            // the earlier lnType.
            m_currentDevice->m_logicalNodes[prefix + lnClass + inst] = lnType;
            // Works in either order: a type defined earlier is not noted, and one defined later is
            // erased from the set by its LNodeType.
            if (m_lnTypes.count(lnType) == 0)
                m_unresolvedLnTypes.insert(lnType);
        }
    }
    else if (Is(name, "LNodeType"))
    {
        std::string id;
        std::string lnClass;
        d.GetAttribute("id", id, true);
        d.GetAttribute("lnClass", lnClass, true);
        if (!d.HasError())
        {
            // A repeated id reuses the entry, so its data objects join those already there.
            m_currentLnType = &m_lnTypes[id];
            m_currentLnType->m_id = id;
            m_currentLnType->m_lnClass = lnClass;
            m_unresolvedLnTypes.erase(id);
        }
    }
    else if (Is(name, "DO") || Is(name, "SDO"))
    {
        const bool sdo = Is(name, "SDO");
        if (sdo ? m_currentDoType == nullptr : m_currentLnType == nullptr)
            d.SetErrorText(sdo ? "Found SDO node out of DataObjectType context!"
                               : "Found DO node out of LNodeType context!");
        dt_data_object object;
        d.GetAttribute("name", object.m_name, true);
        d.GetAttribute("type", object.m_type, true);
        if (!d.HasError())
        {
            if (m_doTypes.count(object.m_type) == 0)
                m_unresolvedDoTypes.insert(object.m_type);
            auto& objects = sdo ? m_currentDoType->m_subObjects : m_currentLnType->m_dataObjects;
            objects[object.m_name] = object;
        }
    }
    else if (Is(name, "DOType"))
    {
        std::string id;
        std::string cdc;
        d.GetAttribute("id", id, true);
        d.GetAttribute("cdc", cdc, true);
        if (!d.HasError())
        {
            m_currentDoType = &m_doTypes[id];
            m_currentDoType->m_id = id;
            m_currentDoType->m_cdc = cdc;
            m_unresolvedDoTypes.erase(id);
        }
    }
    else if (Is(name, "DA"))
    {
        if (m_currentDoType == nullptr)
            d.SetErrorText("Found DA node out of DoType context!");
        dt_data_attribute attribute;
        d.GetAttribute("name", attribute.m_name, true);
        d.GetAttribute("bType", attribute.m_bType, true);
        d.GetAttribute("fc", attribute.m_fc, true);
        d.GetAttribute("type", attribute.m_type, false);
        d.GetAttribute("dchg", attribute.m_dchg, false);
        d.GetAttribute("qchg", attribute.m_qchg, false);
        d.GetAttribute("dupd", attribute.m_dupd, false);
        if (!d.HasError())
        {
            // An attribute without a type, or with a basic type name, needs no definition and is
            // not noted as unresolved.
            if (!attribute.m_type.empty() && !IsBasicTypeName(attribute.m_type) &&
                m_daTypes.count(attribute.m_type) == 0)
                m_unresolvedDaTypes.insert(attribute.m_type);
            m_currentDoType->m_attributes[attribute.m_name] = attribute;
        }
    }
    else if (Is(name, "DAType") || Is(name, "EnumType"))
    {
        std::string id;
        if (d.GetAttribute("id", id, true))
        {
            // DA types and enumerations share one table, so a DA's type is resolved by either of
            // them.
            m_currentDaType = &m_daTypes[id];
            m_currentDaType->m_id = id;
            m_unresolvedDaTypes.erase(id);
        }
    }
    else if (Is(name, "BDA"))
    {
        if (m_currentDaType == nullptr)
            d.SetErrorText("Found BDA node out of DaType context!");
        dt_basic_attribute attribute;
        d.GetAttribute("name", attribute.m_name, true);
        d.GetAttribute("bType", attribute.m_bType, true);
        if (!d.HasError())
            m_currentDaType->m_basicAttributes.push_back(attribute);
    }
    else if (Is(name, "EnumVal"))
    {
        if (m_currentDaType == nullptr)
            d.SetErrorText("Found EnumVal node out of EnumType context!");
        std::string ord;
        d.GetAttribute("ord", ord, true);
        if (!d.HasError())
            m_currentDaType->m_enumValues.push_back(ord);
    }
    m_document.Pop();
    return !m_document.HasError();
}

// Expects Services to be the current node, as for_each has just pushed it, and looks the elements
// up from there.
void ICDTree::ReadCapacities()
{
    struct dt_capacity
    {
        const char* element;
        const char* attribute;
        const char* key;
    };
    // A null attribute means that no number is read: the element is selected, and its capacity is
    // stored as 0.
    static constexpr dt_capacity CAPACITIES[] = {{"GOOSE", "max", "GSEControl.max"},
                                                 {"ConfReportControl", "max", "ReportControl.max"},
                                                 {"ConfDataSet", "max", "DataSet.max"},
                                                 {"ConfDataSet", "maxAttributes", "DataSet.maxAttributes"},
                                                 {"ConfLogControl", nullptr, "LogControl.max"}};
    for (const dt_capacity& capacity : CAPACITIES)
    {
        // Leaving here keeps the capacities of the earlier rows; without a selection there is
        // nothing to pop.
        if (!m_document.Select(capacity.element, true))
            return;
        int value = 0;
        if (capacity.attribute != nullptr)
            m_document.GetAttributeInt(capacity.attribute, value, true);
        // Back to Services before the error test, so that leaving early does not unbalance the
        // document's stack.
        m_document.Pop();
        if (m_document.HasError())
            return;
        m_capacities[capacity.key] = value;
    }
}

bool IsBasicTypeName(const std::string& type)
{
    return type == "Quality" || type == "Check" || type == "Dbpos" || type == "Tcmd";
}

} // namespace IEC61850_ICD_TREE_COMPARE
