#include "app/CDeviceTreeBuilder.h"

#include "datamodel/CDataModelToHMI.h"
#include "platform/StringIds.h"
#include "platform/XmlKit.h"
#include "views/CDeviceDataTreeRules.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace
{

struct dt_style_image
{
    std::string_view style;
    std::uint32_t image;
};

constexpr dt_style_image SHORTCUT_IMAGES[] = {
    {"projectEngineering", IDB_SHORTCUT_PROJECT_ENGINEERING},
    {"operatingData", IDB_SHORTCUT_OPERATING_DATA},
    {"deviceParameter", IDB_SHORTCUT_DEVICE_PARAMETER},
    {"systemParameter", IDB_SHORTCUT_SYSTEM_PARAMETER},
    {"protectionParameter", IDB_SHORTCUT_PROTECTION_PARAMETER},
    {"logicFunctions", IDB_SHORTCUT_LOGIC_FUNCTIONS},
    {"controlParameter", IDB_SHORTCUT_CONTROL_PARAMETER},
    {"systemAlarm", IDB_SHORTCUT_SYSTEM_ALARM},
    {"serviceParameter", IDB_SHORTCUT_SERVICE_PARAMETER},
};

// The names of the children of one menu node met so far. Most nodes have a few children, which a
// short list holds; the names of a wide node go into a hash set.
class dt_sibling_names
{
public:
    // False when the name was met before.
    bool Insert(std::string_view name)
    {
        if (m_Set.empty())
        {
            const auto end = m_List.begin() + static_cast<std::ptrdiff_t>(m_Count);
            if (std::find(m_List.begin(), end, name) != end)
                return false;
            if (m_Count < m_List.size())
            {
                m_List[m_Count++] = name;
                return true;
            }
            m_Set.insert(m_List.begin(), m_List.end());
        }
        return m_Set.insert(name).second;
    }

private:
    std::array<std::string_view, 16> m_List;
    std::size_t m_Count = 0;
    std::unordered_set<std::string_view> m_Set;
};

} // namespace

CDeviceTreeBuilder::CDeviceTreeBuilder(CDataModelToHMI& model, dt_tree_context context)
    : m_Model(model), m_Context(context)
{
}

std::uint32_t CDeviceTreeBuilder::GetShortcutImage(std::string_view style)
{
    for (const dt_style_image& entry : SHORTCUT_IMAGES)
        if (entry.style == style)
            return entry.image;
    return 0;
}

dt_device_tree CDeviceTreeBuilder::Build()
{
    m_Tree = {};
    m_NextShortcutId = FIRST_SHORTCUT_ID;
    if (!m_Model.HasDeviceModel())
        return {};
    m_Tree.menuRoot = m_Model.GetMenuTreeRoot();
    m_LastWalked = m_Tree.menuRoot;
    if (!m_Tree.menuRoot.empty())
        InsertItems(-1, m_Tree.menuRoot, ElementAt(m_Tree.menuRoot), false);
    m_Model.SetCurrentPath(m_LastWalked);
    RemoveEmptyFolders(m_Tree);
    return std::move(m_Tree);
}

bool CDeviceTreeBuilder::IsEntryListHidden(std::string_view path)
{
    return IsEntryListHidden(ElementAt(std::string(path)), path);
}

bool CDeviceTreeBuilder::IsEntryListHidden(pug::xml_node list, std::string_view path)
{
    dt_parameter_info descriptor;
    for (bool more = m_Model.GetFirstListEntry(list, path, descriptor); more;
         more = m_Model.GetNextListEntry(path, descriptor))
    {
        // The same test as for a row of the value list.
        if (descriptor.moduleAvailable && descriptor.projected && descriptor.view != "hidden")
            return false;
        descriptor = {};
    }
    return true;
}

bool CDeviceTreeBuilder::IsShown(const std::string& path, pug::xml_node element, const std::string& type,
                                 const std::string& mode)
{
    bool shown = true;
    if (type == "entryList" && IsEntryListHidden(element, path))
        shown = false;
    if (mode == "accessLevelEdit")
        shown = false;
    // The device's own control page only in service mode, and only where the device offers it.
    if (mode == "controlPage")
        shown = m_Context.serviceInfo && m_Context.connected && m_Context.remoteControl;
    if (type == "diagram")
    {
        const std::string target = m_Model.GetLinkTarget(path);
        if (!target.empty() && m_Model.GetType(target) == "entryList")
            shown = !IsEntryListHidden(target);
    }
    return shown;
}

pug::xml_node CDeviceTreeBuilder::ElementAt(const std::string& path) const
{
    return m_Model.FindElementInDocumentOf(m_Model.GetModelDocumentNode(), path);
}

void CDeviceTreeBuilder::InsertItems(int parent, const std::string& path, pug::xml_node element,
                                     bool shortcut)
{
    // The element the path names is looked up once and read from here on.
    if (!m_Model.IsMenuNode(element) || !m_Model.IsAvailable(element))
        return;
    const std::string type = CDataModelToHMI::GetAttribute(element, "type");
    const std::string mode = CDataModelToHMI::GetAttribute(element, "mode");
    // The children of a node that is not shown stand at the top level.
    int item = -1;
    if (IsShown(path, element, type, mode))
    {
        const std::string_view style = element.attribute("style").value();
        dt_tree_node node;
        node.parent = parent;
        node.text = m_Model.GetText(element);
        node.image =
            CDeviceDataTreeRules::GetNodeImage(type, style, element.attribute("diagramStyle").value());
        node.path = path;
        node.type = type;
        // A button is made only for a node that is shown, so every button has a node of its own
        // and ids are never shared.
        if (shortcut)
        {
            node.shortcutId = m_NextShortcutId++;
            m_Tree.shortcuts.push_back({node.shortcutId, GetShortcutImage(style), node.text});
        }
        item = static_cast<int>(m_Tree.nodes.size());
        m_Tree.nodes.push_back(std::move(node));
    }
    const bool menuRoot = path == m_Tree.menuRoot;
    // The element this node stands for is the first of its path, so the first child of each name
    // is the first element of the child's path; a later child of the same name stands for the
    // first one, as its path does.
    dt_sibling_names names;
    // Only elements are menu nodes: the path of a comment would name this node again.
    for (pug::xml_node child = element.first_child(); child; child = child.next_sibling())
    {
        if (child.type() != pug::node_element)
            continue;
        const std::string_view name = child.name();
        std::string childPath;
        childPath.reserve(path.size() + 1 + name.size());
        childPath.append(path).append("/").append(name);
        const pug::xml_node childElement = names.Insert(name) ? child : ElementAt(childPath);
        const bool childShortcut = menuRoot && GetShortcutImage(childElement.attribute("style").value()) != 0;
        m_LastWalked = childPath;
        InsertItems(item, childPath, childElement, childShortcut);
    }
}

void CDeviceTreeBuilder::RemoveEmptyFolders(dt_device_tree& tree)
{
    std::vector<dt_tree_node>& nodes = tree.nodes;
    const std::size_t count = nodes.size();
    if (count == 0)
        return;
    // Parents come first, so one pass from the end sees every child before its parent: a folder
    // whose children were all removed is empty by then. The work stays linear in the nodes.
    std::vector<char> inStart(count, 0);
    inStart[0] = 1;
    for (std::size_t i = 1; i < count; ++i)
        inStart[i] = nodes[i].parent >= 0 && inStart[static_cast<std::size_t>(nodes[i].parent)];
    std::vector<int> children(count, 0);
    std::vector<char> removed(count, 0);
    for (std::size_t i = count; i-- > 0;)
    {
        if (inStart[i] && children[i] == 0 && nodes[i].type == "folder")
            removed[i] = 1;
        else if (nodes[i].parent >= 0)
            ++children[static_cast<std::size_t>(nodes[i].parent)];
    }

    std::vector<int> newIndex(count, -1);
    std::vector<int> removedShortcuts;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (removed[i])
        {
            if (nodes[i].parent == 0 && nodes[i].shortcutId != 0)
                removedShortcuts.push_back(nodes[i].shortcutId);
            continue;
        }
        dt_tree_node& node = nodes[i];
        // A kept node's parent has a child and so is kept too.
        if (node.parent >= 0)
            node.parent = newIndex[static_cast<std::size_t>(node.parent)];
        newIndex[i] = static_cast<int>(kept);
        if (kept != i)
            nodes[kept] = std::move(node);
        ++kept;
    }
    nodes.resize(kept);
    if (!removedShortcuts.empty())
        std::erase_if(tree.shortcuts,
                      [&](const dt_shortcut_button& button)
                      {
                          for (int id : removedShortcuts)
                              if (id == button.commandId)
                                  return true;
                          return false;
                      });
}
