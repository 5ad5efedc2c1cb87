/*
 * Turns a print command into print lines and hands them to the preview window. Both commands end
 * in AskAndPrint and differ only in the preset range and the list view they pass. It runs the
 * modal range dialog and gives the accepted range to PrintRange, which gathers the lines from the
 * tree or the view and shows them through ShowPrintLines. No state is kept between calls; tree and
 * model are fetched from the templates each time.
 */
#include "views/ui/CPrintJob.h"

#include "app/COmnivelApp.h"
#include "app/ui/CDlgPrintLines.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTreeCtrlBar.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "views/CAllPagesPrint.h"
#include "views/ui/CDeviceDataTree.h"
#include "views/ui/CDocumentTemplates.h"
#include "views/ui/CSelectPrintContext.h"
#include "views/ui/CViewListCtrlData.h"

#include <QtGui/QGuiApplication>

void CPrintJob::OnFilePrint(CDocumentTemplates& templates)
{
    AskAndPrint(templates, CSelectPrintContext::RANGE_SELECTED_BRANCH, templates.GetActiveListView());
}

void CPrintJob::OnListPrint(CDocumentTemplates& templates, CViewListCtrlData& view)
{
    AskAndPrint(templates, CSelectPrintContext::RANGE_ACTIVE_WINDOW, &view);
}

void CPrintJob::AskAndPrint(CDocumentTemplates& templates, int preset, CViewListCtrlData* view)
{
    CSelectPrintContext dialog(templates.GetApp(), &templates.GetMainFrame());
    // The window ranges print value lists: the active window must be one, and all windows need a
    // second window besides it.
    dialog.SetActiveWindowPossible(view != nullptr);
    dialog.SetAllWindowsPossible(view != nullptr && templates.GetDocumentCount() >= 2);
    // Without a tree the path stays empty, yet the dialog still offers the branch; PrintRange then
    // gathers no lines and returns false.
    if (CDeviceDataTree* tree = templates.GetTree())
    {
        CDeviceTreeModel& model = tree->GetBar().GetModel();
        CAllPagesPrint job(templates.GetApp(), model.GetTree(), model.GetMarks().GetStructure());
        dialog.SetSelectedPath(job.GetSelectedItemPath(tree->GetSelectedItem()));
    }
    // The dialog may replace a preset it cannot offer, so the range is read back from it after
    // exec() instead of reusing this value.
    dialog.SetPrintRange(preset);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintRange(templates, dialog.GetPrintRange(), view);
}

std::vector<dt_print_data> CPrintJob::GetTreeItemLines(CDocumentTemplates& templates, int item)
{
    CDeviceDataTree* tree = templates.GetTree();
    // A missing tree and an item that is no node of it both give an empty list, which PrintRange
    // reports as false.
    if (tree == nullptr || tree->GetNode(item) == nullptr)
        return {};
    CDeviceTreeModel& model = tree->GetBar().GetModel();
    CAllPagesPrint job(templates.GetApp(), model.GetTree(), model.GetMarks().GetStructure());
    return job.GetTreeItemLines(item);
}

bool CPrintJob::PrintRange(CDocumentTemplates& templates, int range, CViewListCtrlData* view)
{
    std::vector<dt_print_data> lines;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    switch (range)
    {
    case CSelectPrintContext::RANGE_COMPLETE_TREE:
        if (CDeviceDataTree* tree = templates.GetTree())
            lines =
                GetTreeItemLines(templates, tree->GetBar().GetModel().GetMarks().GetStructure().GetRoot());
        break;
    case CSelectPrintContext::RANGE_ACTIVE_WINDOW:
        if (view != nullptr)
            lines = view->GetViewLines();
        break;
    case CSelectPrintContext::RANGE_ALL_WINDOWS:
        if (view != nullptr)
            lines = view->GetAllViewsLines();
        break;
    case CSelectPrintContext::RANGE_SELECTED_BRANCH:
        if (CDeviceDataTree* tree = templates.GetTree())
            lines = GetTreeItemLines(templates, tree->GetSelectedItem());
        break;
    default:
        break;
    }
    // Taken off before the preview opens; an override cursor would otherwise stay over the modal
    // window.
    QGuiApplication::restoreOverrideCursor();
    if (lines.empty())
        return false;
    ShowPrintLines(templates, std::move(lines));
    return true;
}

void CPrintJob::ShowPrintLines(CDocumentTemplates& templates, std::vector<dt_print_data> lines)
{
    // PrintRange has already tested this, but list views also call here directly, so the empty
    // case must end without a window.
    if (lines.empty())
        return;
    CDlgPrintLines dialog(templates.GetApp().GetApplicationName(), std::move(lines),
                          LoadString(IDS_PRINT_EXPORT_FILE), &templates.GetMainFrame());
    dialog.exec();
}
