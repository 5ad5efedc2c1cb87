#pragma once

// The device tree as a Qt item model over the node list of CDeviceTreeBuilder: one column, the
// node's text and its image with the item's mark in front (modified values, implausible or found
// values). The children of every node are found through one table made when the tree is set, so
// the model answers each question in constant time whatever the size of the tree.

#include "app/CDeviceTreeBuilder.h"
#include "views/CTreeItemMarks.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtGui/QIcon>

#include <functional>
#include <span>
#include <string>
#include <vector>

class CDeviceTreeModel : public QAbstractItemModel
{
public:
    explicit CDeviceTreeModel(QObject* parent = nullptr);

    // The tree; every node gets its row among its parent's children.
    void SetTree(dt_device_tree tree);
    // The one item of an empty tree with its text.
    void SetNoDataItem(const QString& text);
    // No item at all.
    void Clear();

    const dt_device_tree& GetTree() const { return m_Tree; }
    // The node of an index; null for the no-data item or an invalid index.
    const dt_tree_node* GetNode(const QModelIndex& index) const;
    int GetNodeNumber(const QModelIndex& index) const;
    QModelIndex IndexOfNode(int node) const;
    // The children of the first top-level node (the root), in their order.
    std::vector<int> GetRootChildren() const;
    bool IsNoDataItem() const { return m_bNoData; }

    // The marks of the items; the view paints them again after a change.
    CTreeItemMarks& GetMarks() { return m_Marks; }
    const CTreeItemMarks& GetMarks() const { return m_Marks; }
    // In service-information mode a node's tooltip is its service information.
    void SetInfoTips(std::function<std::string(const std::string& path)> tips)
    {
        m_InfoTips = std::move(tips);
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    static constexpr quintptr NO_DATA_ID = ~quintptr(0);

    void IndexChildren();
    // The children of a node; the top level for -1.
    std::span<const int> ChildrenOf(int node) const;
    // The node's image with the mark of its state in front.
    QIcon MarkedIcon(int image, std::uint8_t state) const;

    dt_device_tree m_Tree;
    // The row of each node among its parent's children.
    std::vector<int> m_Row;
    bool m_bNoData = false;
    std::function<std::string(const std::string& path)> m_InfoTips;
    QString m_NoDataText;
    QIcon m_NoDataIcon;
    std::vector<QPixmap> m_Images;
    std::vector<QPixmap> m_States;
    mutable QHash<int, QIcon> m_MarkedIcons;
    CTreeItemMarks m_Marks;
};
