#include "app/ui/CDeviceTreeModel.h"

#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <utility>

CDeviceTreeModel::CDeviceTreeModel(QObject* parent) : QAbstractItemModel(parent)
{
    for (int image = 0; image < CDeviceTreeBuilder::IMAGE_COUNT; ++image)
        m_Icons.push_back(CUiResources::NodeIcon(image));
}

void CDeviceTreeModel::SetTree(dt_device_tree tree)
{
    beginResetModel();
    m_Tree = std::move(tree);
    m_bNoData = false;
    m_Implausible.clear();
    m_Modified.clear();
    IndexChildren();
    endResetModel();
}

void CDeviceTreeModel::SetNoDataItem(const QString& text)
{
    beginResetModel();
    m_Tree = {};
    IndexChildren();
    m_bNoData = true;
    m_NoDataText = text;
    endResetModel();
}

void CDeviceTreeModel::Clear()
{
    beginResetModel();
    m_Tree = {};
    IndexChildren();
    m_bNoData = false;
    endResetModel();
}

void CDeviceTreeModel::IndexChildren()
{
    const std::size_t count = m_Tree.nodes.size();
    m_ChildStart.assign(count + 1, 0);
    m_Row.assign(count, 0);
    m_TopLevel.clear();
    for (std::size_t i = 0; i < count; ++i)
    {
        const int parent = m_Tree.nodes[i].parent;
        if (parent >= 0)
            ++m_ChildStart[static_cast<std::size_t>(parent) + 1];
    }
    for (std::size_t i = 0; i < count; ++i)
        m_ChildStart[i + 1] += m_ChildStart[i];
    m_Children.assign(m_ChildStart[count], 0);
    std::vector<int> filled(count, 0);
    for (std::size_t i = 0; i < count; ++i)
    {
        const int parent = m_Tree.nodes[i].parent;
        if (parent < 0)
        {
            m_Row[i] = static_cast<int>(m_TopLevel.size());
            m_TopLevel.push_back(static_cast<int>(i));
            continue;
        }
        const std::size_t p = static_cast<std::size_t>(parent);
        m_Row[i] = filled[p];
        m_Children[static_cast<std::size_t>(m_ChildStart[p] + filled[p]++)] = static_cast<int>(i);
    }
}

const int* CDeviceTreeModel::ChildrenOf(int node, int& count) const
{
    if (node < 0)
    {
        count = static_cast<int>(m_TopLevel.size());
        return m_TopLevel.data();
    }
    const std::size_t n = static_cast<std::size_t>(node);
    count = m_ChildStart[n + 1] - m_ChildStart[n];
    return m_Children.data() + m_ChildStart[n];
}

const dt_tree_node* CDeviceTreeModel::GetNode(const QModelIndex& index) const
{
    const int node = GetNodeNumber(index);
    return node >= 0 ? &m_Tree.nodes[static_cast<std::size_t>(node)] : nullptr;
}

int CDeviceTreeModel::GetNodeNumber(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() == NO_DATA_ID)
        return -1;
    return static_cast<int>(index.internalId());
}

QModelIndex CDeviceTreeModel::IndexOfNode(int node) const
{
    if (node < 0 || static_cast<std::size_t>(node) >= m_Tree.nodes.size())
        return {};
    return createIndex(m_Row[static_cast<std::size_t>(node)], 0, static_cast<quintptr>(node));
}

std::vector<int> CDeviceTreeModel::GetRootChildren() const
{
    if (m_TopLevel.empty())
        return {};
    int count = 0;
    const int* children = ChildrenOf(m_TopLevel.front(), count);
    return {children, children + count};
}

void CDeviceTreeModel::SetMarks(std::set<std::string> implausible, std::set<std::string> modified)
{
    m_Implausible = std::move(implausible);
    m_Modified = std::move(modified);
    // Only the looks change: the view paints itself again (CTreeCtrlBar), no item moves.
}

bool CDeviceTreeModel::IsMarked(const std::set<std::string>& marks, const dt_tree_node& node) const
{
    if (marks.empty())
        return false;
    // The marks name view paths, with or without the closing "/".
    return marks.count(node.path) != 0 || marks.count(node.path + "/") != 0;
}

QModelIndex CDeviceTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (m_bNoData)
        return !parent.isValid() && row == 0 ? createIndex(0, 0, NO_DATA_ID) : QModelIndex();
    if (parent.isValid() && parent.internalId() == NO_DATA_ID)
        return {};
    int count = 0;
    const int* children = ChildrenOf(parent.isValid() ? static_cast<int>(parent.internalId()) : -1, count);
    if (row >= count)
        return {};
    return createIndex(row, 0, static_cast<quintptr>(children[row]));
}

QModelIndex CDeviceTreeModel::parent(const QModelIndex& child) const
{
    const int node = GetNodeNumber(child);
    if (node < 0)
        return {};
    return IndexOfNode(m_Tree.nodes[static_cast<std::size_t>(node)].parent);
}

int CDeviceTreeModel::rowCount(const QModelIndex& parent) const
{
    if (m_bNoData)
        return parent.isValid() ? 0 : 1;
    if (parent.isValid() && (parent.column() != 0 || parent.internalId() == NO_DATA_ID))
        return 0;
    int count = 0;
    ChildrenOf(parent.isValid() ? static_cast<int>(parent.internalId()) : -1, count);
    return count;
}

int CDeviceTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant CDeviceTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.internalId() == NO_DATA_ID)
    {
        if (role == Qt::DisplayRole)
            return m_NoDataText;
        if (role == Qt::DecorationRole)
            return m_Icons[CDeviceTreeBuilder::IMAGE_NO_DATA];
        return {};
    }
    const dt_tree_node* node = GetNode(index);
    if (node == nullptr)
        return {};
    switch (role)
    {
    case Qt::DisplayRole:
        return ToQString(node->text);
    case Qt::DecorationRole:
        return node->image >= 0 && node->image < CDeviceTreeBuilder::IMAGE_COUNT
                   ? m_Icons[static_cast<std::size_t>(node->image)]
                   : QIcon();
    case Qt::ForegroundRole:
        if (IsMarked(m_Implausible, *node))
            return QBrush(QColor(200, 0, 0));
        return {};
    case Qt::FontRole:
        if (IsMarked(m_Modified, *node))
        {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ToolTipRole:
        if (m_bInfoTips)
            return ToQString(node->path);
        return {};
    default:
        return {};
    }
}
