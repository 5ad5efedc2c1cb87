#pragma once

// The docking bar of the device tree: one tab, whose text, icon and colour say where the data came
// from and whether a (remote) device is connected, holding the tree of the loaded model's menu. It
// fills the main frame's shortcuts bar with the buttons of the first level and selects the node of
// a pressed button. It keeps the marks of the items: modified values (a save clears them),
// implausible or found values; a collapsed branch shows the highest mark below it.

#include "app/ui/CDeviceTreeModel.h"

#include <QtGui/QColor>
#include <QtWidgets/QDockWidget>

#include <string>
#include <vector>

class CDocumentWindows;
class CMainFrame;
class COmnivelApp;
class QTabWidget;
class QTreeView;

class CTreeCtrlBar : public QDockWidget
{
public:
    // The tree view comes from the document windows when there are any.
    CTreeCtrlBar(COmnivelApp& app, CMainFrame& frame, CDocumentWindows* documents = nullptr);

    // Empties the tree and the shortcuts and shows the no-data item.
    void ResetTree();
    // The tree and the shortcuts of the loaded model, the root expanded and selected.
    void RebuildTree();
    void UpdateTabCaption();
    // Selects the first-level node of a shortcut button.
    void OnShortcut(int commandId);
    // Marks the first item of each path as found (state 2), expanded and selected.
    void MarkItems(const std::vector<std::string>& paths);
    // Marks the items of the model's implausible values (the view paths of its map).
    void MarkImplausibleItems();
    // Marks the items whose lists hold modified values (state 1).
    void MarkModifiedItems();
    // After a save: the modified marks go, the found ones stay.
    void ClearItemMarks();
    // A list's mark of its item: found when marked, else modified when modified, else none.
    void SetItemMark(int node, bool modified, bool marked);
    // The set number of the selected node; 0 for none.
    int GetSelectedSetNumber() const;
    void FocusTree();

    QTreeView* GetTreeView() const { return m_wndTree; }
    QTabWidget* GetTabs() const { return m_wndTabs; }
    CDeviceTreeModel& GetModel() { return m_Model; }
    const CDeviceTreeModel& GetModel() const { return m_Model; }

private:
    void FillTree();
    // Expands the parents of the marked items, selects each in turn and paints the tree again.
    void ShowMarkedItems(const std::vector<int>& nodes);

    COmnivelApp& m_App;
    CMainFrame& m_Frame;
    QTabWidget* m_wndTabs;
    CDeviceTreeModel m_Model;
    QTreeView* m_wndTree;
};
