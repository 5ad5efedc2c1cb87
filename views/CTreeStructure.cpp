/*
 * Turns the parent number of each node into arrays for walking down and sideways. Build counts the
 * children per parent, sums the counts into start positions and then places each child, so
 * siblings keep the order of their node numbers. The walks read these arrays and hold no state of
 * their own.
 */
#include "views/CTreeStructure.h"

void CTreeStructure::Build(const dt_device_tree& tree)
{
    const std::size_t count = tree.nodes.size();
    m_Parent.assign(count, -1);
    m_NextSibling.assign(count, -1);
    // One entry more than there are nodes, so that the last node also has an end position.
    m_ChildStart.assign(count + 1, 0);
    m_Children.assign(count, 0);
    m_TopLevel.clear();
    // A parent that does not come before its child makes the child a top-level node, so that the
    // walks always end.
    for (std::size_t i = 0; i < count; ++i)
    {
        const int parent = tree.nodes[i].parent;
        m_Parent[i] = parent >= 0 && static_cast<std::size_t>(parent) < i ? parent : -1;
        if (m_Parent[i] >= 0)
            ++m_ChildStart[Index(m_Parent[i]) + 1];
    }
    // The counts stand one place to the right, so summing turns them into starts. Parents -1, 0,
    // 0, 1 give counts 0, 2, 1, 0, 0 and starts 0, 2, 3, 3, 3: node 0 owns slots 0 and 1, node 1
    // owns slot 2.
    for (std::size_t i = 0; i < count; ++i)
        m_ChildStart[i + 1] += m_ChildStart[i];
    // The next free slot of each parent; a copy, because the starts themselves must stay
    // unchanged.
    std::vector<int> fill(m_ChildStart.begin(), m_ChildStart.end() - 1);
    std::vector<int> last(count, -1);
    int lastTop = -1;
    for (std::size_t i = 0; i < count; ++i)
    {
        const int node = static_cast<int>(i);
        const int parent = m_Parent[i];
        // Top-level nodes share one predecessor and are thereby chained as siblings too.
        int& previous = parent >= 0 ? last[Index(parent)] : lastTop;
        if (previous >= 0)
            m_NextSibling[Index(previous)] = node;
        previous = node;
        if (parent >= 0)
            m_Children[Index(fill[Index(parent)]++)] = node;
        else
            m_TopLevel.push_back(node);
    }
}

// The span points into m_Children and must not be used after another Build.
std::span<const int> CTreeStructure::GetChildren(int node) const
{
    if (!IsNode(node))
        return {};
    const int begin = m_ChildStart[Index(node)];
    const int end = m_ChildStart[Index(node) + 1];
    return std::span<const int>(m_Children).subspan(Index(begin), Index(end - begin));
}

int CTreeStructure::GetFirstChild(int node) const
{
    const std::span<const int> children = GetChildren(node);
    return children.empty() ? -1 : children.front();
}

std::vector<int> CTreeStructure::GetBranch(int node) const
{
    std::vector<int> branch;
    if (!IsNode(node))
        return branch;
    // Children are pushed last to first so that the first is popped next: with children 1 and 2 of
    // node 0, and 3 below 1, the result is 0, 1, 3, 2.
    std::vector<int> stack{node};
    while (!stack.empty())
    {
        const int current = stack.back();
        stack.pop_back();
        branch.push_back(current);
        const std::span<const int> children = GetChildren(current);
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            stack.push_back(*child);
    }
    return branch;
}

std::vector<int> CTreeStructure::GetPreOrder() const
{
    std::vector<int> order;
    order.reserve(m_Parent.size());
    for (int top : m_TopLevel)
    {
        std::vector<int> branch = GetBranch(top);
        order.insert(order.end(), branch.begin(), branch.end());
    }
    return order;
}
