#pragma once

// The docking bar of the device tree: one tab, whose text, icon and colour say where the data came
// from and whether a (remote) device is connected, holding the tree of the loaded model's menu. It
// fills the main frame's shortcuts bar with the buttons of the first level and selects the node of
// a pressed button.

#include "app/ui/CDeviceTreeModel.h"

#include <QtGui/QColor>
#include <QtWidgets/QDockWidget>

class CMainFrame;
class COmnivelApp;
class QTabWidget;
class QTreeView;

class CTreeCtrlBar : public QDockWidget
{
public:
    CTreeCtrlBar(COmnivelApp& app, CMainFrame& frame);

    // Empties the tree and the shortcuts and shows the no-data item.
    void ResetTree();
    // The tree and the shortcuts of the loaded model, the root expanded and selected.
    void RebuildTree();
    void UpdateTabCaption();
    // Selects the first-level node of a shortcut button.
    void OnShortcut(int commandId);
    // Marks the nodes of the model's implausible and modified values.
    void MarkItems();
    // The set number of the selected node; 0 for none.
    int GetSelectedSetNumber() const;
    void FocusTree();

    QTreeView* GetTreeView() const { return m_wndTree; }
    QTabWidget* GetTabs() const { return m_wndTabs; }
    const CDeviceTreeModel& GetModel() const { return m_Model; }

private:
    void FillTree();

    COmnivelApp& m_App;
    CMainFrame& m_Frame;
    QTabWidget* m_wndTabs;
    QTreeView* m_wndTree;
    CDeviceTreeModel m_Model;
};
