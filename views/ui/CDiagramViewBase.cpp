/*
 * Ties a diagram window to a tree item and sizes the window around its picture. The constructor
 * remembers the item of the active value list, FindEntries later settles m_nTreeItem by trying
 * paths on the derived view's reader, and SetTitle depends on that result. Until a reader accepts
 * a path the view's item stays -1.
 */
#include "views/ui/CDiagramViewBase.h"

#include "app/COmnivelApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMdiClientArea.h"
#include "app/ui/UiText.h"
#include "views/ui/CDeviceDataTree.h"
#include "views/ui/CDocumentTemplates.h"
#include "views/ui/CMDIChildFrame.h"
#include "views/ui/CViewListCtrlData.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QToolBar>

CDiagramViewBase::CDiagramViewBase(CMDIChildFrame& frame) : m_Frame(frame), m_Templates(frame.GetTemplates())
{
    // The window is made before it becomes the active one: the list that asked for it is active now.
    if (const CViewListCtrlData* list = m_Templates.GetActiveListView())
        m_nActiveListItem = list->GetTreeItem();
}

COmnivelApp& CDiagramViewBase::GetApp() const
{
    return m_Templates.GetApp();
}

std::string CDiagramViewBase::NodePathOf(int item) const
{
    const CDeviceDataTree* tree = m_Templates.GetTree();
    const CDeviceData* data = tree != nullptr ? tree->GetItemData(item) : nullptr;
    return data != nullptr ? data->GetPath() : std::string();
}

// With current item 7 and list item 3, `read` gets the path of 7 first and that of 3 if it
// refuses. An item of -1 or without data has an empty path and is skipped without calling `read`.
bool CDiagramViewBase::FindEntries(const std::function<bool(const std::string& nodePath)>& read)
{
    const CDeviceDataTree* tree = m_Templates.GetTree();
    const int current = tree != nullptr ? tree->GetCurrentItem() : -1;
    for (const int item : {current, m_nActiveListItem})
    {
        const std::string path = NodePathOf(item);
        if (!path.empty() && read(path))
        {
            m_nTreeItem = item;
            return true;
        }
    }
    return false;
}

// Without a found item the window keeps the title it has.
void CDiagramViewBase::SetTitle()
{
    if (const CDeviceDataTree* tree = m_Templates.GetTree(); tree != nullptr && m_nTreeItem >= 0)
        m_Frame.setWindowTitle(ToQString(tree->GetItemPathText(m_nTreeItem)));
}

void CDiagramViewBase::FitFrame(const QSize& picture)
{
    CMdiClientArea* area = m_Templates.GetMainFrame().GetDocumentArea();
    if (area == nullptr || m_Frame.isMaximized() || m_Frame.widget() == nullptr)
        return;
    // The frame around the view: title bar, borders and toolbar; the view around the picture.
    const QSize chrome = m_Frame.size() - m_Frame.widget()->size();
    const int toolbar = m_Frame.GetToolBar() != nullptr ? m_Frame.GetToolBar()->sizeHint().height() : 0;
    // A view whose hint is smaller than its picture's counts as no extra, so the frame never
    // shrinks below the picture for that reason.
    const QSize extra = GetWidget()->sizeHint() - GetPicture()->sizeHint();
    const QSize wanted = picture + extra.expandedTo(QSize(0, 0)) + chrome + QSize(0, toolbar);
    const QSize room = area->viewport()->size();
    // For a room of 1000 by 700, a wanted 1200 by 500 becomes 1000 by 500. In a room 120 wide the
    // limit is 200, so the frame may exceed a tiny area.
    m_Frame.resize(std::min(wanted.width(), std::max(room.width(), 200)),
                   std::min(wanted.height(), std::max(room.height(), 150)));
    m_Frame.raise();
}

bool CDiagramViewBase::IsClosing() const
{
    return m_Frame.IsClosing();
}

void CDiagramViewBase::CopyToClipboard()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setPixmap(GetPicture()->grab());
}
