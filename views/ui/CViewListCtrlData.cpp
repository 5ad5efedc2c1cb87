/*
 * Connects a list control for one tree node to its child window and to printing. The constructor
 * hands the list its tree, dialogs and command handlers; OnInitialUpdate then fills it, sizes the
 * frame to it and takes title and icon from the tree. For printing, GetPrintView describes the
 * list with its place in the tree, and ListPrintLines makes lines of one such description or of
 * those of all list windows.
 */
#include "views/ui/CViewListCtrlData.h"

#include "app/COmnivelApp.h"
#include "app/ui/CDlgPrintLines.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMdiClientArea.h"
#include "app/ui/UiText.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "views/CListFrameRules.h"
#include "views/ui/CDeviceDataListCtrl.h"
#include "views/ui/CDeviceDataTree.h"
#include "views/ui/CDocumentTemplates.h"
#include "views/ui/CMDIChildFrame.h"
#include "views/ui/CPrintJob.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

CViewListCtrlData::CViewListCtrlData(CMDIChildFrame& frame)
    : m_Frame(frame), m_Templates(frame.GetTemplates()),
      m_pListCtrl(new CDeviceDataListCtrl(frame.GetTemplates().GetApp()))
{
    CDeviceDataList& list = m_pListCtrl->GetList();
    // These have to be in place before OnInitialUpdate, where FillList gets an empty path and
    // depends on the tree for its node.
    list.SetTree(m_Templates.GetTree());
    list.SetListWindows(&m_Templates);
    list.SetRecorderDelegates(m_Templates.GetRecorderDelegates());
    list.SetEditDialogs(m_Templates.GetEditDialogs());
    list.SetConfigurationDialogs(m_Templates.GetConfigurationDialogs());
    // The recorder lists write the device's time into their button of the toolbar.
    m_pListCtrl->SetToolbarTextHandler(
        [this](std::uint32_t id, const std::string& text)
        {
            // A command without an action on this frame's toolbar has nowhere to show its text,
            // which is then dropped.
            if (QAction* action = m_Frame.GetToolBarAction(id))
            {
                action->setText(ToQString(text));
                // The cast gives null when the action has no tool button; the text-only style
                // makes the button show the text in place of its icon.
                if (auto* button = qobject_cast<QToolButton*>(m_Frame.GetToolBar()->widgetForAction(action)))
                    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            }
        });
    // The menu's commands take the frame's way, as those of its toolbar do.
    m_pListCtrl->SetCommandHandler([this](std::uint32_t id) { m_Frame.OnCommand(id); });
    m_pListCtrl->SetDiagramDataSource(
        [this](std::uint32_t id)
        {
            // GetDiagramCommandKind sets the kind, so the data is asked for only if the id is a
            // diagram command. The node path is read at each call, because the list has no node
            // yet when this handler is set.
            DocumentKind kind{};
            return CListFrameRules::GetDiagramCommandKind(id, kind) &&
                   m_Templates.HasDiagramData(kind, GetList().GetNodePath());
        });
}

CViewListCtrlData::~CViewListCtrlData()
{
    // The handlers set in the constructor capture this view and go with the control.
    delete m_pListCtrl;
}

CDeviceDataList& CViewListCtrlData::GetList() const
{
    return m_pListCtrl->GetList();
}

QWidget* CViewListCtrlData::GetWidget()
{
    return m_pListCtrl;
}

int CViewListCtrlData::GetTreeItem() const
{
    return GetList().GetTreeItem();
}

bool CViewListCtrlData::IsReadingDevice() const
{
    return GetList().IsReading();
}

void CViewListCtrlData::OnInitialUpdate()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try
    {
        CDeviceDataList& list = GetList();
        // The list takes the node the tree is opening.
        list.FillList(m_Templates.GetApp().GetModel(), std::string(), nullptr);
        // Needs the node that FillList has just taken; without node data the style is left alone.
        if (const std::optional<CDeviceData>& data = list.GetNodeData())
            list.SetWindowStyle(data->GetStyle());
        list.ReloadList(true, true);
        // Rows are counted after the reload, and an empty list gets no selection.
        if (list.GetRowCount() > 0)
            list.SelectItem(0);
        FitFrameToList();
        // Item 0 is valid; only a negative one means that the list has no place in the tree, and
        // the frame then keeps its title and icon.
        if (CDeviceDataTree* tree = m_Templates.GetTree(); tree != nullptr && list.GetTreeItem() >= 0)
        {
            m_Frame.setWindowTitle(ToQString(tree->GetItemPathText(list.GetTreeItem())));
            m_Frame.setWindowIcon(tree->GetItemIcon(list.GetTreeItem()));
        }
    }
    catch (const std::exception& e)
    {
        LOG_ERROR << "Exception thrown! " << e.what();
    }
    // Runs after a caught exception too, so each wait cursor set above is taken off again.
    QGuiApplication::restoreOverrideCursor();
}

void CViewListCtrlData::RefreshValues()
{
    GetList().RefreshValues(false);
}

void CViewListCtrlData::ClearModifiedMarks()
{
    GetList().ClearModifiedMarks();
}

void CViewListCtrlData::FitFrameToList()
{
    CMdiClientArea* area = m_Templates.GetMainFrame().GetDocumentArea();
    // A maximised window keeps its size, and without a document area there is nothing to measure
    // against.
    if (area == nullptr || m_Frame.isMaximized())
        return;
    // The frame around the list: its title bar and borders, the toolbar.
    const int chromeWidth = m_Frame.width() - m_Frame.widget()->width();
    const int chromeHeight = m_Frame.height() - m_Frame.widget()->height();
    const int toolbar = m_Frame.GetToolBar() != nullptr ? m_Frame.GetToolBar()->sizeHint().height() : 0;
    const int scrollBar = m_pListCtrl->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize view = m_pListCtrl->GetApproximateViewSize();
    // Not taller than the document area lets a new window be, nor wider than the area.
    const int maxHeight = std::max(area->viewport()->height() * 4 / 5, 120);
    // The scroll bar is taken off the limit here and added again in resize(): with a viewport of
    // 1200, a scroll bar of 16 and a chrome of 10, the list gets at most 1174 and the frame 1200.
    const int listWidth = std::min(view.width() + 30, area->viewport()->width() - scrollBar - chromeWidth);
    // With a viewport height of 1000 maxHeight is 800, so a toolbar of 30 and a chrome of 40 leave
    // the list at most 730. A list of 300 takes 320 and makes the frame 30 + 320 + 40 + 8 = 398.
    // In an area of 140 the four fifths are 112, and the floor of 120 applies.
    const int listHeight = std::min(view.height() + 20, maxHeight - toolbar - chromeHeight);
    m_Frame.resize(listWidth + scrollBar + chromeWidth, toolbar + listHeight + chromeHeight + 8);
    m_Frame.raise();
}

ListPrintLines::dt_list_print CViewListCtrlData::GetPrintView() const
{
    CDeviceDataTree* tree = m_Templates.GetTree();
    const int item = GetTreeItem();
    ListPrintLines::dt_list_print print;
    // Points to the view's own list, so the description must be used while the view exists.
    print.list = &GetList();
    print.title = ListPrintLines::GetPrintTitle(
        tree != nullptr && item >= 0, tree != nullptr ? tree->GetItemPathText(item) : std::string());
    if (tree != nullptr && item >= 0)
    {
        // The levels of the title, the first after its blank.
        print.path = tree->GetItemPathParts(item);
        // An empty path has no first part to change; otherwise the parts "A" and "B" become " A"
        // and "B".
        if (!print.path.empty())
            print.path.front().insert(0, " ");
    }
    return print;
}

std::vector<dt_print_data> CViewListCtrlData::GetViewLines() const
{
    return ListPrintLines::GetViewLines(GetPrintView(), m_Templates.GetApp().GetDeviceDescription());
}

std::vector<dt_print_data> CViewListCtrlData::GetAllViewsLines() const
{
    // Uses nothing of this view but its templates, so any list view gives the same lines, in the
    // order of GetListViews().
    std::vector<ListPrintLines::dt_list_print> views;
    for (const CViewListCtrlData* view : m_Templates.GetListViews())
        views.push_back(view->GetPrintView());
    return ListPrintLines::GetAllViewsLines(views, m_Templates.GetApp().GetDeviceDescription());
}

void CViewListCtrlData::PrintView()
{
    // Goes straight to the preview, without the range dialog; an empty list opens no window.
    CPrintJob::ShowPrintLines(m_Templates, GetViewLines());
}

void CViewListCtrlData::PrintAllViews()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<dt_print_data> lines = GetAllViewsLines();
    // Gathering the lines is the slow part; the cursor must be normal again before the modal
    // preview runs.
    QGuiApplication::restoreOverrideCursor();
    CPrintJob::ShowPrintLines(m_Templates, std::move(lines));
}

void CViewListCtrlData::Print()
{
    // Unlike PrintView and PrintAllViews this asks for the range first, with this window preset,
    // so the user may still print something else.
    CPrintJob::OnListPrint(m_Templates, *this);
}
