/*
 * Builds an object view over the XML of a capability description and cuts both down to what a
 * device model supports. Constructors descend from the Server through devices and nodes to
 * selectors, each reading the document's current element, so the caller pushes that element first
 * and pops it afterwards. An error recorded in the document stops the loops, and Build passes it
 * to the model's status. Reduction works on a newly parsed copy and removes objects and XML
 * elements together.
 */
#include "iec61850/IcdModel.h"

#include "datamodel/CDataModelToHMI.h"
#include "iec61850/SclMessageCatalogue.h"
#include "iec61850/SclText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

namespace
{

// Text and comments between the elements are passed over. The name must match exactly, including
// case and any namespace prefix.
bool IsNamed(pug::xml_node node, const char* name)
{
    return pug::is_element(node) && std::strcmp(node.name(), name) == 0;
}

bool ReadGroup(const std::string& text, int& group)
{
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "12" passes, "12a" and "" fail. The range test matters
    // where long has 64 bits, as 3000000000 fits there but not in an int. group is written only on
    // success.
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return false;
    group = static_cast<int>(value);
    return true;
}

} // namespace

// ---- SclSelectorNode

SclSelectorNode::SclSelectorNode(SclXmlDocument& document) : SclNode(document.Current())
{
    const std::string text = document.GetText();
    std::vector<std::string> pieces;
    SplitText(text, '|', pieces);
    int count = 0;
    for (const std::string& piece : pieces)
    {
        // Empty pieces do not count towards the position, so the next non-empty piece takes their
        // place. A fourth non-empty piece makes the selector invalid.
        if (piece.empty())
            continue;
        ++count;
        if (count == 1)
            m_valid = ReadGroup(piece, m_group);
        else if (count == 2)
            m_path = piece;
        else if (count == 3)
            m_value = piece;
        else
            m_valid = false;
    }
    // An error already recorded is not replaced. Since an invalid selector leaves an error in the
    // document, the loops of the enclosing constructors stop as well.
    if (!m_valid && !document.HasError())
        document.SetError(141, std::string(SclCatalogueText(141)) + text);
    m_valid = m_valid && !document.HasError();
}

// A selector without a path never matches. Values are compared as text, so "1" and "1.0" differ.
bool SclSelectorNode::Matches(const CDataModelToHMI& model) const
{
    std::string value;
    return !m_path.empty() && model.GetParameterDefault(m_path, 0, value, "0") && value == m_value;
}

// ---- SclLnNode

SclLnNode::SclLnNode(SclXmlDocument& document, const std::string& manufacturer) : SclNode(document.Current())
{
    if (document.HasError())
    {
        m_valid = false;
        return;
    }
    std::string lnType;
    std::string inst;
    document.GetAttribute("lnType", lnType, true);
    document.GetAttribute("inst", inst, true);
    m_typeKey = lnType + inst;

    const std::string instanceType = manufacturer + "-InstanceKey";
    // The Private with the maker's own type is preferred; a Private selected without regard to
    // type is the fallback. Either selection is popped again before the selectors are read.
    if (document.SelectWhere("Private", "type", instanceType, false) || document.Select("Private", false))
    {
        m_instanceKey = document.GetText();
        document.Pop();
    }
    else if (!document.HasError())
        document.SetError(149, FormatText(SclCatalogueText(149), {instanceType, m_typeKey}));

    const std::string selectorType = manufacturer + "-Selector";
    for (pug::xml_node child = m_element.first_child(); child && !document.HasError();
         child = child.next_sibling())
    {
        if (!IsNamed(child, "Private"))
            continue;
        // SclSelectorNode takes the current element as its own, so the child is pushed before and
        // popped after, whatever its type turns out to be.
        document.Push(child);
        std::string type;
        if (document.GetAttribute("type", type, true) && type == selectorType)
        {
            auto selector = std::make_unique<SclSelectorNode>(document);
            if (selector->IsValid())
                m_selectors.push_back(std::move(selector));
            else
                m_valid = false;
        }
        document.Pop();
    }
    m_valid = m_valid && !document.HasError();
}

bool SclLnNode::IsLn0() const
{
    return IsNamed(m_element, "LN0");
}

bool SclLnNode::SelectorsKeep(const CDataModelToHMI& model) const
{
    if (m_selectors.empty())
        return true;
    // Consecutive selectors of a group must all match, one matching group suffices, and each
    // selector of group 0 stands alone.
    bool result = false;
    int group = 0;
    // Selectors of group 1 (match), group 1 (no match) and group 2 (match) give true, then false,
    // then true, so the node stays. The order of the list matters, as a group number that returns
    // after another one starts a new run.
    for (const auto& selector : m_selectors)
    {
        const bool matches = selector->Matches(model);
        // A changed group number closes the previous run, so its result must be used here, before
        // the assignment below overwrites it. The last run has no successor and is returned after
        // the loop.
        if (selector->m_group != group && result)
            return true;
        if (selector->m_group == 0 && matches)
            return true;
        result = selector->m_group == group ? result && matches : matches;
        group = selector->m_group;
    }
    return result;
}

// ---- SclLDeviceNode

SclLDeviceNode::SclLDeviceNode(SclXmlDocument& document, const std::string& manufacturer)
    : SclNode(document.Current())
{
    document.GetAttribute("inst", m_inst, true);
    for (pug::xml_node child = m_element.first_child(); child && !document.HasError();
         child = child.next_sibling())
    {
        if (!IsNamed(child, "LN") && !IsNamed(child, "LN0"))
            continue;
        document.Push(child);
        auto node = std::make_unique<SclLnNode>(document, manufacturer);
        if (node->IsValid())
            m_logicalNodes.push_back(std::move(node));
        else
            m_valid = false;
        document.Pop();
    }
    m_valid = m_valid && !document.HasError();
}

// ---- IcdModel

IcdModel::IcdModel(const std::string& text)
    : m_status(IEC61850::VC_ICD_FILE_INTERNAL, SclResult::Kind::internalHolder)
{
    m_document.ParseTree(text);
    Build();
}

// The text is parsed again because nodes refer to elements of their own document; shared handles
// would tie the copy to the other model's tree.
IcdModel::IcdModel(const IcdModel& other)
    : SclPayload(), m_status(IEC61850::VC_ICD_FILE_INTERNAL, SclResult::Kind::internalHolder)
{
    m_document.ParseTree(other.m_document.DocumentText());
    Build();
}

IcdModel::~IcdModel() = default;

void IcdModel::Build()
{
    if (m_document.Select("/SCL/IED/AccessPoint/Server", true))
    {
        std::string manufacturer;
        // Two levels up from Server is the IED, which carries the manufacturer. The pop returns to
        // Server, whose children are read next.
        if (m_document.Select("../..", true))
        {
            m_document.GetAttribute("manufacturer", manufacturer, true);
            m_document.Pop();
        }
        for (pug::xml_node child = m_document.Current().first_child(); child && !m_document.HasError();
             child = child.next_sibling())
        {
            if (!IsNamed(child, "LDevice"))
                continue;
            m_document.Push(child);
            auto device = std::make_unique<SclLDeviceNode>(m_document, manufacturer);
            if (device->IsValid())
                m_logicalDevices.push_back(std::move(device));
            m_document.Pop();
        }
        m_document.Pop();
    }
    if (m_document.HasError())
        m_status.ReportText(m_document.GetErrorCode(), m_document.GetErrorText());
    else
        m_status.Report(0);
}

std::unique_ptr<IcdModel> IcdModel::ReduceToDeviceModel(const CDataModelToHMI& model) const
{
    auto reduced = std::make_unique<IcdModel>(*this);
    std::vector<std::string> paths;
    model.GetAllProjectedModules(paths, false);
    std::set<std::string> projected;
    // Paths get a leading slash, so "A/B" becomes "/A/B". The instance key is compared as it
    // stands and must have that form.
    for (std::string& path : paths)
        projected.insert(path.find('/') == 0 ? path : "/" + path);

    auto& devices = reduced->m_logicalDevices;
    for (auto device = devices.begin(); device != devices.end();)
    {
        auto& nodes = (*device)->m_logicalNodes;
        std::vector<bool> keep;
        bool anyLn = false;
        // All decisions are made before anything is removed, as an LN0 may precede the node that
        // keeps it. An LN0 does not count for anyLn, but stays if it qualifies itself.
        for (const auto& node : nodes)
        {
            keep.push_back(projected.count(node->m_instanceKey) != 0 && node->SelectorsKeep(model));
            anyLn = anyLn || (keep.back() && !node->IsLn0());
        }
        std::vector<std::unique_ptr<SclLnNode>> kept;
        for (std::size_t i = 0; i < nodes.size(); ++i)
        {
            // A logical device keeps its LN0 while any of its other nodes stays.
            if (keep[i] || (nodes[i]->IsLn0() && anyLn))
                kept.push_back(std::move(nodes[i]));
            else
                nodes[i]->RemoveElement();
        }
        nodes = std::move(kept);
        if (nodes.empty())
        {
            (*device)->RemoveElement();
            // erase returns the next device, so the iterator advances only in the other branch.
            device = devices.erase(device);
        }
        else
            ++device;
    }
    return reduced;
}
