/*
 * Turns a walk over the device model into a new parameter document. The constructor writes the
 * declaration and the root; for_each then adds the module section below the root and, for every
 * parameter-set section it meets, has CreateDestinationPath find or make the place and copies
 * names and defaults there. Elements made in the walk go through AppendChild, whose index of
 * children speeds up the path search. ExpandParameterSets belongs after the walk: it repeats what
 * is numbered 1 at that time, and its copies do not enter the index.
 */
#include "datamodel/CDataModelToParameter.h"

#include "platform/Log.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

CDataModelToParameter::CDataModelToParameter(pug::xml_node destination, std::int32_t sets,
                                             std::string_view device, std::string_view versionContent,
                                             std::string_view createdWithDmHandoff,
                                             std::string_view generator, std::string_view created,
                                             std::string_view versionSyntax)
    : m_Destination(destination), m_NumberOfSets(sets)
{
    // The declaration is appended before the root because XML allows it only at the start of a
    // document.
    pug::xml_node declaration = m_Destination.append_child(pug::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");

    m_Root = m_Destination.append_child("root");
    // The order of this table is the order of the attributes in the document.
    const std::pair<const char*, std::string_view> attributes[] = {
        {"type", "parameterFile"},
        {"versionSyntax", versionSyntax},
        {"device", device},
        {"versionContent", versionContent},
        {"generator", generator},
        {"created", created},
        {"createdWithDmHandoff", createdWithDmHandoff}};
    for (const auto& [name, value] : attributes)
        m_Root.append_attribute(name).set_value(std::string(value).c_str());
}

CDataModelToParameter::~CDataModelToParameter() = default;

bool CDataModelToParameter::for_each(pug::xml_node node)
{
    if (node.type() != pug::node_element)
        return true;
    // This element becomes the anchor below which CreateDestinationPath builds. A parameter-set
    // section met before the root has any child finds no anchor and is left out.
    if (HasType(node, "sectionMDM"))
    {
        m_ModuleSection = node;
        AppendChild(m_Root, node.name());
    }
    if (IsBasedOnParameterSet(node))
    {
        pug::xml_node destination;
        if (CreateDestinationPath(pug::node_path(node), destination))
            CopyAndAddValueAndSetNumberToDestinationNode(node, destination);
    }
    return true;
}

// The key is the bytes of the parent's node pointer followed by the name. The pointer part has a
// fixed length, so two different pairs cannot give the same key. It stays valid as long as the
// parent node is not removed.
std::string CDataModelToParameter::ChildKey(pug::xml_node parent, std::string_view name)
{
    const void* object = parent.internal_object();
    std::string key(reinterpret_cast<const char*>(&object), sizeof object);
    key.append(name);
    return key;
}

// Elements that CreateDestinationPath has to find must be appended here: one added directly would
// be missing from the index, and the path would be built a second time. Of several children with
// one name, the first is remembered and the rest are only counted.
pug::xml_node CDataModelToParameter::AppendChild(pug::xml_node parent, const char* name)
{
    pug::xml_node child = parent.append_child(name);
    if (child)
    {
        NamedChildren& children = m_Children[ChildKey(parent, name)];
        if (!children.first)
            children.first = child;
        ++children.count;
    }
    return child;
}

bool CDataModelToParameter::CreateDestinationPath(std::string_view modelPath, pug::xml_node& destination)
{
    // The anchor is the root's first element child, whatever its name.
    destination = m_Root.first_child();
    while (destination && destination.type() != pug::node_element)
        destination = destination.next_sibling();
    if (!destination)
        return false;

    // While no element on the way has a sibling of its own name, the path lookup from the document
    // can only end at the first child of that name: the index of appended children answers it
    // without scanning the siblings.
    const auto unique = [this](pug::xml_node parent, std::string_view name)
    {
        const auto found = m_Children.find(ChildKey(parent, name));
        return found != m_Children.end() && found->second.count == 1;
    };
    // True as long as every step so far was the only child of its name; once false, it stays false
    // for the rest of the path.
    bool indexed = unique(m_Root, destination.name());

    // The fields after the leading "/" and the model's root element name.
    std::size_t field = modelPath.find('/', 1);
    const std::string_view moduleSection = m_ModuleSection ? m_ModuleSection.name() : "";
    while (field != std::string_view::npos)
    {
        const std::size_t begin = field + 1;
        field = modelPath.find('/', begin);
        const std::string name(modelPath.substr(
            begin, field == std::string_view::npos ? std::string_view::npos : field - begin));
        // The module section is the anchor already, so its name is no further step: with "mdm" as
        // that section, "/device/mdm/axis/speed" leads to "axis/speed" below the anchor. Empty
        // names come from doubled or trailing slashes.
        if (name.empty() || name == moduleSection)
            continue;
        pug::xml_node found;
        if (indexed)
        {
            // No entry in the index means that there is no such child, so the element is made
            // below without a search.
            const auto children = m_Children.find(ChildKey(destination, name));
            if (children != m_Children.end())
            {
                found = children->second.first;
                // With two children of this name, the first is still right for this step, but the
                // steps after it must use the path lookup, which may end in the other branch.
                indexed = children->second.count == 1;
            }
        }
        else
            found = pug::element_by_path(m_Destination, pug::node_path(destination) + "/" + name);
        if (found)
            destination = found;
        else
        {
            destination = AppendChild(destination, name.c_str());
            indexed = indexed && unique(destination.parent(), name);
        }
    }
    return static_cast<bool>(destination);
}

void CDataModelToParameter::CopyAndAddValueAndSetNumberToDestinationNode(pug::xml_node source,
                                                                         pug::xml_node destination)
{
    // Depth first with a stack of its own: the depth of a model is bounded by memory only.
    std::vector<std::pair<pug::xml_node, pug::xml_node>> pending{{source, destination}};
    while (!pending.empty())
    {
        // Copied out of the stack, because pop_back destroys the pair.
        auto [from, to] = pending.back();
        pending.pop_back();
        if (!from || from.type() != pug::node_element)
            continue;
        // The section has its element already from CreateDestinationPath and only gets its number:
        // 1 marks a multi-set section for ExpandParameterSets, 0 one that stays single.
        if (IsBasedOnParameterSet(from))
            SetSetNumber(to, HasType(from, "sectionMultiSet") ? 1 : 0);
        else
        {
            to = AppendChild(to, from.name());
            if (!to)
                continue;
            const char* defaultValue = from.attribute("default").value();
            if (*defaultValue != '\0')
            {
                // The default is the element's only content: children would go below a text.
                to.append_child(pug::node_pcdata).set_value(defaultValue);
                LOG_DEBUG << "DestinationNode.value: " << pug::node_path(from) << "value: " << defaultValue;
                continue;
            }
        }
        if (!to)
            continue;
        const std::size_t first = pending.size();
        for (pug::xml_node child = from.first_child(); child; child = child.next_sibling())
            pending.emplace_back(child, to);
        // The stack hands out the last pair first. Children a, b, c are stored as c, b, a, so that
        // a and all below it are done before b and the document keeps the model's order.
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
    }
}

// For three sets, an element with "setNo" 1 gets copies numbered 2 and 3, appended at the end of
// its parent. With one set or fewer nothing is added.
void CDataModelToParameter::ExpandParameterSets(pug::xml_node node)
{
    if (!node)
        return;
    const auto expand = [this](pug::xml_node element)
    {
        if (element.type() == pug::node_element &&
            std::string_view(element.attribute("setNo").value()) == "1")
            for (std::int32_t set = 2; set <= m_NumberOfSets; ++set)
                CopyNodeForSet(element, element.parent(), set);
    };
    // Each level visits the children that existed before it began: copies appended meanwhile are
    // already complete.
    struct Level
    {
        pug::xml_node next;
        pug::xml_node last;
    };
    expand(node);
    std::vector<Level> levels{{node.first_child(), node.last_child()}};
    while (!levels.empty())
    {
        Level& level = levels.back();
        if (!level.next)
        {
            levels.pop_back();
            continue;
        }
        const pug::xml_node child = level.next;
        // Moved on before the push_back below, which may reallocate the vector and leave the
        // reference level dangling. Stopping at the remembered last child keeps the walk out of
        // the copies that expand appends.
        level.next = child == level.last ? pug::xml_node() : child.next_sibling();
        expand(child);
        levels.push_back({child.first_child(), child.last_child()});
    }
}

// Copies element names and texts. Of the attributes only "setNo" is made anew, and only where the
// source has 1; for set 3 such an element gets 3.
void CDataModelToParameter::CopyNodeForSet(pug::xml_node source, pug::xml_node parent, std::int32_t set)
{
    std::vector<std::pair<pug::xml_node, pug::xml_node>> pending{{source, parent}};
    while (!pending.empty())
    {
        auto [from, to] = pending.back();
        pending.pop_back();
        if (!from || from.type() != pug::node_element)
            continue;
        const pug::xml_node_type kind = to.type();
        if (kind != pug::node_element && kind != pug::node_document)
            continue;
        pug::xml_node copy = to.append_child(from.name());
        if (!copy)
            continue;
        const pug::xml_node text = from.first_child();
        // An element with a text in front is copied as a pure value. For an element without
        // children the type is node_null, so it falls through and stays empty.
        if (text.type() == pug::node_pcdata)
        {
            copy.append_child(pug::node_pcdata).set_value(text.value());
            continue;
        }
        if (std::string_view(from.attribute("setNo").value()) == "1")
            SetSetNumber(copy, set);
        const std::size_t first = pending.size();
        for (pug::xml_node child = from.first_child(); child; child = child.next_sibling())
            pending.emplace_back(child, copy);
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
    }
}

void CDataModelToParameter::SetSetNumber(pug::xml_node node, std::int32_t number)
{
    if (node.type() != pug::node_element)
        return;
    // An existing attribute is reused, so numbering a node twice replaces the number and adds no
    // second "setNo".
    pug::xml_attribute attribute = node.attribute("setNo");
    if (!attribute)
        attribute = node.append_attribute("setNo");
    attribute.set_value(std::to_string(number).c_str());
}
