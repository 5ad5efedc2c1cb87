#pragma once

// The device tree of the tree bar: the menu of the loaded device model, each node with its item
// data (the node's CDeviceData, which keeps the style of the node's window). A double click, Enter
// or "&Display Values" on a node opens what its type and style ask for: its value list, a diagram
// window, a dialog; nodes that show device values connect first. Its context menu holds the
// commands on the node and the parameter file. The bar builds the nodes and paints their marks;
// the lists set the marks of their nodes through the tree.

#include "datamodel/CDeviceData.h"
#include "views/CDeviceDataList.h"

#include <QtWidgets/QTreeView>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CDocumentTemplates;
class CTreeCtrlBar;
struct dt_tree_node;

class CDeviceDataTree : public QTreeView, public CListTreeBinding
{
public:
    CDeviceDataTree(CTreeCtrlBar& bar, CDocumentTemplates& templates);

    CTreeCtrlBar& GetBar() const { return m_Bar; }

    // ---- The items (a node's number in the bar's tree; -1 for none) ----
    int GetSelectedItem() const;
    void SelectItem(int item);
    const dt_tree_node* GetNode(int item) const;
    // The item's data; null for an item without (the no-data item).
    const CDeviceData* GetItemData(int item) const;
    bool HasChildren(int item) const;
    // The next item of the same parent; -1 after the last.
    int GetNextSibling(int item) const;
    // The icon of the item's image, which the item's windows take.
    QIcon GetItemIcon(int item) const;
    int GetSelectedSetNumber() const;
    // The item last shown, which a list window opening now takes.
    int GetCurrentItem() const { return m_nCurrentItem; }
    void SetCurrentItem(int item) { m_nCurrentItem = item; }

    // ---- Opening ----
    // Activates the list window of the item, or opens what the item asks for.
    void ShowDeviceDocumentWindow(int item);
    void OpenNewDeviceDocumentWindow(int item);
    // Connects when the device is not connected, as the reconnect command does; then the open
    // lists are filled again. False when no connection was made.
    bool EnsureConnection();
    // Every open list window is filled again for its item, keeping its rows, and reads its values.
    void RefreshListWindows();

    // ---- The commands of the context menu ----
    void OnCommand(std::uint32_t id);
    bool IsCommandEnabled(std::uint32_t id) const;
    // Shows the context menu of an item at a point of the screen.
    void ShowContextMenu(int item, const QPoint& globalPosition);

    // ---- CListTreeBinding ----
    bool GetCurrentItem(int& item, CDeviceData& itemData) const override;
    void SetItemMark(int item, bool modified, bool marked) override;
    std::string GetItemPathText(int item) const override;
    // The texts of the path text one by one.
    std::vector<std::string> GetItemPathParts(int item) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Makes the item data of a new tree.
    void OnTreeReset();
    void OnLButtonDblClk(const QPoint& position);
    void ToggleExpanded(int item);

    CTreeCtrlBar& m_Bar;
    CDocumentTemplates& m_Templates;
    std::vector<std::optional<CDeviceData>> m_ItemData;
    int m_nCurrentItem = -1;
};
