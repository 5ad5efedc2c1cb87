/*
 * Keeps one mark per tree node, with structure, paths and states all indexed by the same node
 * number. SetTree fills the three together, so a node number from the structure or from the path
 * index is also a valid index into the states. Path lookups go through a table that is built on
 * the first search after SetTree and reused until the next one.
 */
#include "views/CTreeItemMarks.h"

#include <algorithm>

void CTreeItemMarks::SetTree(const dt_device_tree& tree)
{
    m_Structure.Build(tree);
    m_Paths.clear();
    m_Paths.reserve(tree.nodes.size());
    for (const dt_tree_node& node : tree.nodes)
        m_Paths.push_back(node.path);
    m_States.assign(tree.nodes.size(), STATE_NONE);
    m_FirstByPath.clear();
    // The table holds node numbers of the previous tree; if the flag stayed set, lookups in the
    // new tree would find nothing.
    m_bPathsIndexed = false;
}

std::uint8_t CTreeItemMarks::GetState(int node) const
{
    return m_Structure.IsNode(node) ? m_States[static_cast<std::size_t>(node)] : STATE_NONE;
}

void CTreeItemMarks::SetState(int node, std::uint8_t state)
{
    // Numbers outside the tree are ignored, and larger states are cut to the highest: 7 is stored
    // as 2.
    if (m_Structure.IsNode(node))
        m_States[static_cast<std::size_t>(node)] = std::min(state, STATE_MARKED);
}

void CTreeItemMarks::SetItemMark(int node, bool modified, bool marked)
{
    SetState(node, marked ? STATE_MARKED : modified ? STATE_MODIFIED : STATE_NONE);
}

// try_emplace keeps the entry already there, so of several nodes sharing a path the first in
// pre-order wins.
void CTreeItemMarks::IndexPaths() const
{
    if (m_bPathsIndexed)
        return;
    // One lookup table for every path: marking many paths stays linear in the tree.
    for (int node : m_Structure.GetPreOrder())
        m_FirstByPath.try_emplace(m_Paths[static_cast<std::size_t>(node)], node);
    m_bPathsIndexed = true;
}

int CTreeItemMarks::FindItemByPath(const std::string& path) const
{
    IndexPaths();
    const auto found = m_FirstByPath.find(path);
    return found != m_FirstByPath.end() ? found->second : -1;
}

std::vector<int>
CTreeItemMarks::MarkModifiedItems(const std::map<std::string, std::vector<std::string>>& entryListIndex)
{
    std::vector<int> marked;
    if (entryListIndex.empty())
        return marked;
    for (int node : m_Structure.GetPreOrder())
    {
        // Unlike MarkItems, this marks each node that has the path, not just the first.
        if (entryListIndex.count(m_Paths[static_cast<std::size_t>(node)]) == 0)
            continue;
        m_States[static_cast<std::size_t>(node)] = STATE_MODIFIED;
        marked.push_back(node);
    }
    return marked;
}

std::vector<int> CTreeItemMarks::MarkItems(const std::vector<std::string>& paths)
{
    std::vector<int> found;
    for (const std::string& path : paths)
    {
        const int node = FindItemByPath(path);
        if (node < 0)
            continue;
        m_States[static_cast<std::size_t>(node)] = STATE_MARKED;
        found.push_back(node);
    }
    return found;
}

void CTreeItemMarks::ClearItemMarks()
{
    for (std::uint8_t& state : m_States)
        if (state == STATE_MODIFIED)
            state = STATE_NONE;
}

void CTreeItemMarks::OnCollapse(int node)
{
    if (!m_Structure.HasChildren(node))
        return;
    std::uint8_t highest = STATE_NONE;
    const std::vector<int> branch = m_Structure.GetBranch(node);
    // Index 0 is the node itself and is skipped. Descendants in states 0, 1, 0 give 1; a 2 ends
    // the search early.
    for (std::size_t i = 1; i < branch.size() && highest < STATE_MARKED; ++i)
        highest = std::max(highest, m_States[static_cast<std::size_t>(branch[i])]);
    if (highest != STATE_NONE)
        m_States[static_cast<std::size_t>(node)] = highest;
}

void CTreeItemMarks::OnExpand(int node)
{
    // The descendants keep their states, so a later collapse can bring the mark back.
    SetState(node, STATE_NONE);
}
