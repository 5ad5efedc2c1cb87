#pragma once

// What the main frame and its tree bar ask of the document windows: the value lists, charts and
// diagrams with their device tree, which live a layer above (views/ui). The program hands them to
// the frame before the frame is made; without them (the tests of the frame alone) the tree is a
// plain one and the document commands do nothing.

class CDeviceDataList;
class CTreeCtrlBar;
class QTreeView;

class CDocumentWindows
{
public:
    virtual ~CDocumentWindows() = default;

    // The tree view of the tree bar, over the bar's model; the bar owns it.
    virtual QTreeView* CreateDeviceTree(CTreeCtrlBar& bar) = 0;
    // After a save: the modified images of the open lists go back to the plain ones.
    virtual void ReloadListViews() = 0;
    // The refresh command and the automatic refresh: the active window and every open gauge,
    // phasor and histogram window read their device values.
    virtual void RefreshValueViews() = 0;
    // After a reconnect: every open list is filled again, keeping its rows, and reads its values.
    virtual void RefreshListWindows() = 0;
    // The print command: the print range, then the print.
    virtual void OnFilePrint() = 0;
    // The value list of the active window; null when the active window shows none.
    virtual CDeviceDataList* GetActiveList() const = 0;
    // The toolbars of the document windows take the states of their commands.
    virtual void UpdateCommandUI() = 0;

protected:
    CDocumentWindows() = default;
    CDocumentWindows(const CDocumentWindows&) = default;
    CDocumentWindows& operator=(const CDocumentWindows&) = default;
};
