/*
 * Serves a flat list of nodes to Qt as a tree. A node's number in the list is the internal id of
 * its index, so going from an index to its node needs no search, and a row table gives the way
 * back. The three methods that change the content do so between the reset calls and rebuild the
 * row table each time. The single no-data item is no node: it has a reserved id, which must be
 * tested before an id is used as a node number.
 */
#include "app/ui/CDeviceTreeModel.h"

#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"

#include "views/CDeviceDataTreeRules.h"

#include <QtGui/QPainter>

#include <utility>

namespace
{

constexpr int IMAGE_SIZE = 16;
constexpr int STATE_SIZE = 10;
// The mark stands left of the image with this gap.
constexpr int STATE_GAP = 2;

} // namespace

CDeviceTreeModel::CDeviceTreeModel(QObject* parent)
    : QAbstractItemModel(parent), m_NoDataIcon(CUiResources::NoDataIcon())
{
    // The position in each list is the image or state number that MarkedIcon looks up, so the
    // order of loading matters.
    for (int image = 0; image < CDeviceDataTreeRules::IMAGE_COUNT; ++image)
        m_Images.push_back(CUiResources::NodeIcon(image).pixmap(IMAGE_SIZE, IMAGE_SIZE));
    for (const std::uint32_t icon : CDeviceDataTreeRules::STATE_ICONS)
        m_States.push_back(CUiResources::Icon(icon).pixmap(STATE_SIZE, STATE_SIZE));
}

QIcon CDeviceTreeModel::MarkedIcon(int image, std::uint8_t state) const
{
    // An unknown image number falls back to the entry list image and an unknown state to no mark,
    // so the lookups below stay within their lists.
    if (image < 0 || image >= static_cast<int>(m_Images.size()))
        image = CDeviceDataTreeRules::IMAGE_ENTRY_LIST;
    if (state >= m_States.size())
        state = CTreeItemMarks::STATE_NONE;
    // Four keys are reserved per image: image 5 with state 2 gives 22. A state above 3 would run
    // into the keys of the next image.
    const int key = image * 4 + state;
    if (const auto found = m_MarkedIcons.constFind(key); found != m_MarkedIcons.constEnd())
        return *found;
    // Every item keeps the room of the mark, so that the texts line up.
    QPixmap pixmap(STATE_SIZE + STATE_GAP + IMAGE_SIZE, IMAGE_SIZE);
    // A new pixmap has undefined content, so it is cleared first. It is 10 + 2 + 16 = 28 pixels
    // wide, and the mark sits (16 - 10) / 2 = 3 pixels from the top.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (state != CTreeItemMarks::STATE_NONE)
        painter.drawPixmap(0, (IMAGE_SIZE - STATE_SIZE) / 2, m_States[state]);
    painter.drawPixmap(STATE_SIZE + STATE_GAP, 0, m_Images[static_cast<std::size_t>(image)]);
    // Painting must be finished before the pixmap is copied into the icon.
    painter.end();
    return *m_MarkedIcons.insert(key, QIcon(pixmap));
}

void CDeviceTreeModel::SetTree(dt_device_tree tree)
{
    beginResetModel();
    m_Tree = std::move(tree);
    m_bNoData = false;
    IndexChildren();
    endResetModel();
}

void CDeviceTreeModel::SetNoDataItem(const QString& text)
{
    beginResetModel();
    // The old nodes go and the row table is emptied, so no node of the earlier tree can be reached
    // while the no-data item stands.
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
    // The structure read below comes from the marks, so they must get the new tree first.
    m_Marks.SetTree(m_Tree);
    const CTreeStructure& structure = m_Marks.GetStructure();
    m_Row.assign(m_Tree.nodes.size(), 0);
    // Writes each node's position in the given list: children 4, 7 and 9 get the rows 0, 1 and 2.
    const auto number = [this](std::span<const int> nodes)
    {
        for (std::size_t row = 0; row < nodes.size(); ++row)
            m_Row[static_cast<std::size_t>(nodes[row])] = static_cast<int>(row);
    };
    number(structure.GetTopLevel());
    for (int node = 0; node < structure.GetCount(); ++node)
        number(structure.GetChildren(node));
}

std::span<const int> CDeviceTreeModel::ChildrenOf(int node) const
{
    const CTreeStructure& structure = m_Marks.GetStructure();
    return node < 0 ? structure.GetTopLevel() : structure.GetChildren(node);
}

// The pointer leads into the stored tree and is valid only until the tree is replaced or cleared.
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
    // A negative number, such as the parent of a node that has none, gives an invalid index, which
    // Qt takes for the top level.
    if (node < 0 || static_cast<std::size_t>(node) >= m_Tree.nodes.size())
        return {};
    return createIndex(m_Row[static_cast<std::size_t>(node)], 0, static_cast<quintptr>(node));
}

std::vector<int> CDeviceTreeModel::GetRootChildren() const
{
    // Without a root the number is negative and ChildrenOf would answer with the top level, hence
    // the second test that returns an empty list instead.
    const std::span<const int> children = ChildrenOf(m_Marks.GetStructure().GetRoot());
    return m_Marks.GetStructure().GetRoot() < 0 ? std::vector<int>()
                                                : std::vector<int>(children.begin(), children.end());
}

QModelIndex CDeviceTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    // The no-data item exists only as row 0 of the top level and has no children.
    if (m_bNoData)
        return !parent.isValid() && row == 0 ? createIndex(0, 0, NO_DATA_ID) : QModelIndex();
    if (parent.isValid() && parent.internalId() == NO_DATA_ID)
        return {};
    const std::span<const int> children =
        ChildrenOf(parent.isValid() ? static_cast<int>(parent.internalId()) : -1);
    if (static_cast<std::size_t>(row) >= children.size())
        return {};
    return createIndex(row, 0, static_cast<quintptr>(children[static_cast<std::size_t>(row)]));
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
    return static_cast<int>(ChildrenOf(parent.isValid() ? static_cast<int>(parent.internalId()) : -1).size());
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
            return m_NoDataIcon;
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
        return MarkedIcon(node->image, m_Marks.GetState(GetNodeNumber(index)));
    case Qt::ToolTipRole:
        if (m_InfoTips)
        {
            // The text is asked for on each tooltip request and is not kept; an empty answer means
            // no tooltip.
            if (const std::string tip = m_InfoTips(node->path); !tip.empty())
                return ToQString(tip);
        }
        return {};
    default:
        return {};
    }
}
