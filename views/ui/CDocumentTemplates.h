#pragma once

// The five document templates of the program and their open windows: the value lists ("ListCtrl
// view"), the characteristic charts ("Chart view"), the phasor diagrams ("Vector view"), the
// measurement-device gauge ("Gauge view") and the histogram ("Histogram view"). Each open window
// is an MDI child frame of its template in the main frame's document area, holding the view of
// one device-tree item. The templates open windows, find the one that shows an item, activate it,
// and carry out for the main frame what concerns every window: the refresh, the reload after a
// save, the refill after a reconnect and the print command. The value lists are the first
// template's; the views of the other four come with their own parts of the program and are
// registered here (SetViewFactory): without one, such a window cannot be opened yet.

#include "app/ui/CDocumentWindows.h"
#include "views/CDeviceDataList.h"
#include "views/CListFrameRules.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDataModelToHMI;
class CDeviceDataTree;
class CDocumentView;
class CMainFrame;
class CMDIChildFrame;
class COmnivelApp;
class CValueEditDialogs;
class CConfigurationDialogs;
class CViewListCtrlData;

// The view of a chart or diagram template: how it is made for a frame, and whether a node has the
// data it draws (the list frame's toolbar offers the window then).
struct dt_view_factory
{
    std::function<std::unique_ptr<CDocumentView>(CMDIChildFrame& frame)> create;
    std::function<bool(CDataModelToHMI& model, const std::string& path)> hasDiagramData;
};

class CDocumentTemplates : public CDocumentWindows, public CListWindows
{
public:
    CDocumentTemplates(COmnivelApp& app, CMainFrame& frame);
    ~CDocumentTemplates() override;
    CDocumentTemplates(const CDocumentTemplates&) = delete;
    CDocumentTemplates& operator=(const CDocumentTemplates&) = delete;

    COmnivelApp& GetApp() const { return m_App; }
    CMainFrame& GetMainFrame() const { return m_Frame; }
    // The device tree of the tree bar; null before the main frame is made.
    CDeviceDataTree* GetTree() const { return m_pTree; }

    // ---- The templates ----

    // "ListCtrl view", "Chart view", "Vector view", "Gauge view", "Histogram view".
    static std::string GetDocumentName(DocumentKind kind);
    static bool FindKind(const std::string& documentName, DocumentKind& kind);
    void SetViewFactory(DocumentKind kind, dt_view_factory factory);
    bool HasViewFactory(DocumentKind kind) const;
    // Whether the node has what the kind's view draws; false without a view.
    bool HasDiagramData(DocumentKind kind, const std::string& path) const;

    // The recorder lists and the edit dialogs the value lists hand their nodes and rows to; they
    // come with their own parts of the program (null: such a list or dialog is not available).
    void SetRecorderDelegates(CRecorderDelegateFactory* factory) { m_pRecorderDelegates = factory; }
    CRecorderDelegateFactory* GetRecorderDelegates() const { return m_pRecorderDelegates; }
    void SetEditDialogs(CValueEditDialogs* dialogs) { m_pEditDialogs = dialogs; }
    CValueEditDialogs* GetEditDialogs() const { return m_pEditDialogs; }
    void SetConfigurationDialogs(CConfigurationDialogs* dialogs) { m_pConfigurationDialogs = dialogs; }
    CConfigurationDialogs* GetConfigurationDialogs() const { return m_pConfigurationDialogs; }

    // ---- The windows ----

    // A new window of the template for the tree's current item; null when it cannot be opened
    // (the user was told why).
    CMDIChildFrame* OpenDocument(DocumentKind kind);
    // The first window of the template whose view shows the item; null for none.
    CMDIChildFrame* FindDocument(DocumentKind kind, int treeItem) const;
    // Activates the template's window of the item (restored when minimised), or opens one.
    CMDIChildFrame* ActivateOrOpen(DocumentKind kind, int treeItem);
    void ActivateFrame(CMDIChildFrame& frame);
    // The open windows of a template, in the order they were opened.
    std::vector<CMDIChildFrame*> GetFrames(DocumentKind kind) const;
    std::size_t GetDocumentCount() const;
    CMDIChildFrame* GetActiveFrame() const;
    // The value list view of the active window; null when it is no list window.
    CViewListCtrlData* GetActiveListView() const;
    std::vector<CViewListCtrlData*> GetListViews() const;
    // Closes every window (the File's close and the failure of a new window).
    void CloseAll();

    // ---- CDocumentWindows ----
    QTreeView* CreateDeviceTree(CTreeCtrlBar& bar) override;
    void ReloadListViews() override;
    void RefreshValueViews() override;
    void RefreshListWindows() override;
    void OnFilePrint() override;
    CDeviceDataList* GetActiveList() const override;
    void UpdateCommandUI() override;

    // ---- CListWindows ----
    std::vector<CDeviceDataList*> GetOpenLists() override;
    void RebuildCharts() override;

    // Called by a frame as it goes.
    void OnFrameDestroyed(CMDIChildFrame* frame);

private:
    COmnivelApp& m_App;
    CMainFrame& m_Frame;
    CDeviceDataTree* m_pTree = nullptr;
    std::map<DocumentKind, dt_view_factory> m_ViewFactories;
    CRecorderDelegateFactory* m_pRecorderDelegates = nullptr;
    CValueEditDialogs* m_pEditDialogs = nullptr;
    CConfigurationDialogs* m_pConfigurationDialogs = nullptr;
    std::map<DocumentKind, std::vector<CMDIChildFrame*>> m_Frames;
};
