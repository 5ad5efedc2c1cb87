#pragma once

// The device tree as a Qt item model over the node list of CDeviceTreeBuilder: one column, the
// node's text and image, implausible nodes in red and nodes with modified values in bold. The
// children of every node are found through one table made when the tree is set, so the model
// answers each question in constant time whatever the size of the tree.

#include "app/CDeviceTreeBuilder.h"

#include <QtCore/QAbstractItemModel>
#include <QtGui/QIcon>

#include <set>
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

    // The nodes whose paths are marked: implausible values under them, modified values under them.
    void SetMarks(std::set<std::string> implausible, std::set<std::string> modified);
    // In service-information mode a node's tooltip names its model path.
    void SetInfoTips(bool on) { m_bInfoTips = on; }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    static constexpr quintptr NO_DATA_ID = ~quintptr(0);

    void IndexChildren();
    const int* ChildrenOf(int node, int& count) const;
    bool IsMarked(const std::set<std::string>& marks, const dt_tree_node& node) const;

    dt_device_tree m_Tree;
    // The children of node n are m_Children[m_ChildStart[n] .. m_ChildStart[n + 1]); the top level
    // is m_TopLevel.
    std::vector<int> m_ChildStart;
    std::vector<int> m_Children;
    std::vector<int> m_TopLevel;
    std::vector<int> m_Row;
    bool m_bNoData = false;
    bool m_bInfoTips = false;
    QString m_NoDataText;
    std::vector<QIcon> m_Icons;
    std::set<std::string> m_Implausible;
    std::set<std::string> m_Modified;
};
