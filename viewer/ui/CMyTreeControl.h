#pragma once

// The channel tree: a tree of several selected items, each channel written in its channel's
// colour, from which channels are dragged into the curve view, with the Delete key and the popup
// menu of an item. It knows no channels: every decision is its partner's, the data manager.

#include "viewer/CChannelTreeControl.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTreeWidget>

#include <memory>

class CDatenView;
class CTreeDragDropBase;
class CDatenVerwaltung;

class CMyTreeControl : public QTreeWidget, public CChannelTreeControl
{
public:
    explicit CMyTreeControl(QWidget* parent = nullptr);
    ~CMyTreeControl() override;

    void SetPartner(CDatenVerwaltung* partner);
    // The curve view, into which channels are dropped.
    void SetDropView(CDatenView* view) { m_DropView = view; }
    bool IsDragging() const { return m_Dragging; }

    static QTreeWidgetItem* ItemOf(TreeItem item) { return reinterpret_cast<QTreeWidgetItem*>(item); }
    static TreeItem HandleOf(const QTreeWidgetItem* item) { return reinterpret_cast<TreeItem>(item); }

    // CChannelTreeControl
    void DeleteAllItems() override;
    TreeItem InsertItem(TreeItem parent, const std::string& text, int image, dt_tree_data* data,
                        std::optional<COLORREF> marker) override;
    void DeleteItem(TreeItem item) override;
    void Expand(TreeItem item) override;
    bool IsExpanded(TreeItem item) const override;
    TreeItem GetParent(TreeItem item) const override;
    std::vector<TreeItem> GetChildren(TreeItem item) const override;
    dt_tree_data* GetItemData(TreeItem item) const override;
    std::vector<TreeItem> GetSelectedItems() const override;
    TreeItem GetCaretItem() const override;
    void RefreshItemColours() override;
    void HideDragFeedback() override;
    void EndDrag() override;
    void CancelDrag() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BeginDrag(QTreeWidgetItem* item, const QPoint& global);
    void MoveDrag(const QPoint& global);
    void DeleteKey();
    void SetItemColour(QTreeWidgetItem* item, std::optional<COLORREF> colour);

    CDatenVerwaltung* m_Partner = nullptr;
    CDatenView* m_DropView = nullptr;
    bool m_Dragging = false;
    QTreeWidgetItem* m_DragStart = nullptr;
    QPoint m_PressPosition;
    bool m_Pressed = false;
    std::unique_ptr<QLabel> m_DragImage;
    int m_CursorState = 0; // 0 normal, 1 drop allowed, 2 drop refused
};
