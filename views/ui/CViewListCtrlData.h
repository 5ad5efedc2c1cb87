#pragma once

// The view of a value-list window: the list control of one device-tree node, filled once when the
// window is shown, refreshed by the refresh command and the automatic refresh, and printed alone
// or with the lists of all other windows.

#include "views/ListPrintLines.h"
#include "views/ui/CDocumentView.h"

#include <string>
#include <vector>

class CDeviceDataList;
class CDeviceDataListCtrl;
class CDocumentTemplates;
class CMDIChildFrame;

class CViewListCtrlData : public CDocumentView
{
public:
    explicit CViewListCtrlData(CMDIChildFrame& frame);
    ~CViewListCtrlData() override;
    CViewListCtrlData(const CViewListCtrlData&) = delete;
    CViewListCtrlData& operator=(const CViewListCtrlData&) = delete;

    CDeviceDataListCtrl& GetListCtrl() const { return *m_pListCtrl; }
    CDeviceDataList& GetList() const;

    // ---- CDocumentView ----
    QWidget* GetWidget() override;
    int GetTreeItem() const override;
    // Fills the list from the node the tree is opening, reads all its device values, selects the
    // first row, fits the window to the list and titles it with the node's path.
    void OnInitialUpdate() override;
    void RefreshValues() override;
    bool IsReadingDevice() const override;
    // The print command of the window: the print range, then the print.
    void Print() override;

    void ClearModifiedMarks();
    // The print of this list, and of the lists of every list window.
    void PrintView();
    void PrintAllViews();
    std::vector<dt_print_data> GetViewLines() const;
    std::vector<dt_print_data> GetAllViewsLines() const;
    // This list with the title of its window.
    ListPrintLines::dt_list_print GetPrintView() const;

    // The frame takes the size of the list's rows and columns, as far as the document area allows.
    void FitFrameToList();

private:
    CMDIChildFrame& m_Frame;
    CDocumentTemplates& m_Templates;
    CDeviceDataListCtrl* m_pListCtrl;
};
