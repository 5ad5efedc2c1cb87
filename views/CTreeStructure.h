#pragma once

// The shape of a device tree as its rules walk it: the children of every node in their order, the
// next sibling of each node and the top-level nodes, found once when the tree is set. A node's
// branch is the node and its descendants, walked in pre-order.

#include "views/dt_device_tree.h"

#include <span>
#include <vector>

class CTreeStructure
{
public:
    CTreeStructure() = default;
    explicit CTreeStructure(const dt_device_tree& tree) { Build(tree); }

    void Build(const dt_device_tree& tree);

    int GetCount() const { return static_cast<int>(m_Parent.size()); }
    bool IsNode(int node) const { return node >= 0 && node < GetCount(); }
    // The first top-level node: the root item of the tree; -1 for an empty tree.
    int GetRoot() const { return m_TopLevel.empty() ? -1 : m_TopLevel.front(); }
    int GetParent(int node) const { return IsNode(node) ? m_Parent[Index(node)] : -1; }
    std::span<const int> GetChildren(int node) const;
    std::span<const int> GetTopLevel() const { return m_TopLevel; }
    bool HasChildren(int node) const { return !GetChildren(node).empty(); }
    int GetFirstChild(int node) const;
    // The next node of the same parent (of the top level for a top-level node); -1 after the last.
    int GetNextSibling(int node) const { return IsNode(node) ? m_NextSibling[Index(node)] : -1; }
    // Every node of the branch below node, the node first, in pre-order.
    std::vector<int> GetBranch(int node) const;
    // Every node in pre-order from the root, then the top-level nodes after it with their branches.
    std::vector<int> GetPreOrder() const;

private:
    static std::size_t Index(int node) { return static_cast<std::size_t>(node); }

    std::vector<int> m_Parent;
    std::vector<int> m_NextSibling;
    // The children of node n are m_Children[m_ChildStart[n] .. m_ChildStart[n + 1]).
    std::vector<int> m_ChildStart;
    std::vector<int> m_Children;
    std::vector<int> m_TopLevel;
};
