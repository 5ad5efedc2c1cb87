/*
 * Creates, finds, refreshes and closes the document windows, kept in m_Frames by kind.
 * OpenDocument makes a frame and its view, registers them and then lets the view fill itself;
 * OnFrameDestroyed takes the frame out again. Lookups go through GetFrames, which hides windows
 * that are closing, so callers see the windows as the user does. Reads from the device can run an
 * event loop, so loops that start them hold guarded pointers. Diagram kinds need a view factory
 * set beforehand, while lists are built in.
 */
#include "views/ui/CDocumentTemplates.h"

#include "app/COmnivelApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMdiClientArea.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "views/ui/CDeviceDataTree.h"
#include "views/ui/CDocumentView.h"
#include "views/ui/CMDIChildDiagramFrames.h"
#include "views/ui/CMDIChildListCtrlData.h"
#include "views/ui/CPrintJob.h"
#include "views/ui/CViewListCtrlData.h"

#include <QtCore/QPointer>

#include <algorithm>
#include <array>
#include <utility>

namespace
{

// Links each window kind to the string resource that holds its name. GetDocumentName, FindKind and
// GetDocumentCount walk this table, so a kind missing here has no name and is not counted.
constexpr std::array<std::pair<DocumentKind, std::uint32_t>, 5> TEMPLATES = {{
    {DocumentKind::list, IDS_TEMPLATE_LIST},
    {DocumentKind::chart, IDS_TEMPLATE_CHART},
    {DocumentKind::vector, IDS_TEMPLATE_VECTOR},
    {DocumentKind::gauge, IDS_TEMPLATE_GAUGE},
    {DocumentKind::histogram, IDS_TEMPLATE_HISTOGRAM},
}};

constexpr const char* NO_NEW_WINDOW =
    "Could not create a new document window!\nAll currently opened document windows were closed.";

} // namespace

CDocumentTemplates::CDocumentTemplates(COmnivelApp& app, CMainFrame& frame) : m_App(app), m_Frame(frame) {}

CDocumentTemplates::~CDocumentTemplates()
{
    // The windows go first: they call back into the templates as they go.
    std::vector<CMDIChildFrame*> frames;
    // The pointers are copied out first, because a frame that goes is erased from m_Frames through
    // OnFrameDestroyed, which would upset a loop over the map itself.
    for (auto& [kind, open] : m_Frames)
        frames.insert(frames.end(), open.begin(), open.end());
    for (CMDIChildFrame* frame : frames)
        delete frame;
    // The main frame's pointer is cleared only if it still names this object; a successor stays
    // registered.
    if (m_Frame.GetDocumentWindows() == this)
        m_Frame.SetDocumentWindows(nullptr);
}

std::string CDocumentTemplates::GetDocumentName(DocumentKind kind)
{
    for (const auto& [known, id] : TEMPLATES)
    {
        if (known == kind)
        {
            std::string name = LoadString(id);
            // The name is what follows the first line break: from "Doc\nList", the break at 3
            // makes the first 4 characters go and leaves "List". A string without a break is taken
            // whole.
            if (const std::size_t line = name.find('\n'); line != std::string::npos)
                name.erase(0, line + 1);
            return name;
        }
    }
    return {};
}

// Compares with the names as loaded from the resources, so the text must match exactly. `kind` is
// left alone when nothing matches.
bool CDocumentTemplates::FindKind(const std::string& documentName, DocumentKind& kind)
{
    for (const auto& [known, id] : TEMPLATES)
    {
        if (GetDocumentName(known) == documentName)
        {
            kind = known;
            return true;
        }
    }
    return false;
}

void CDocumentTemplates::SetViewFactory(DocumentKind kind, dt_view_factory factory)
{
    m_ViewFactories[kind] = std::move(factory);
}

// A factory whose create function is empty counts as missing.
bool CDocumentTemplates::HasViewFactory(DocumentKind kind) const
{
    const auto found = m_ViewFactories.find(kind);
    return found != m_ViewFactories.end() && found->second.create;
}

// Asks without opening a window. No factory, no test function or no loaded model all answer false.
bool CDocumentTemplates::HasDiagramData(DocumentKind kind, const std::string& path) const
{
    const auto found = m_ViewFactories.find(kind);
    CDataModelToHMI* model = m_App.GetModel();
    return found != m_ViewFactories.end() && found->second.hasDiagramData && model != nullptr &&
           found->second.hasDiagramData(*model, path);
}

// Returns the new window, or null when the kind has no factory or nothing could be made. It always
// makes another window; looking for an existing one is up to ActivateOrOpen and the tree.
CMDIChildFrame* CDocumentTemplates::OpenDocument(DocumentKind kind)
{
    std::unique_ptr<CMDIChildFrame> frame;
    std::unique_ptr<CDocumentView> view;
    if (kind == DocumentKind::list)
    {
        auto list = std::make_unique<CMDIChildListCtrlData>(*this);
        view = std::make_unique<CViewListCtrlData>(*list);
        frame = std::move(list);
    }
    else
    {
        if (!HasViewFactory(kind))
        {
            ShowMessage("\"" + GetDocumentName(kind) + "\" is not available in this version of the program.",
                        MessageButtons::ok, MessageIcon::information);
            return nullptr;
        }
        // The frame comes first because the view is constructed with a reference to it.
        frame = CreateDiagramFrame(*this, kind);
        view = m_ViewFactories[kind].create(*frame);
    }
    // On this path the open windows are closed before the message, which tells the user so.
    if (!frame || !view)
    {
        CloseAll();
        ShowMessage(NO_NEW_WINDOW, MessageButtons::ok, MessageIcon::error);
        return nullptr;
    }
    // From here on the frame is no longer held by the unique pointer; it goes into m_Frames and
    // the document area.
    CMDIChildFrame* opened = frame.release();
    opened->SetView(std::move(view));
    m_Frames[kind].push_back(opened);
    m_Frame.GetDocumentArea()->addSubWindow(opened);
    opened->show();
    try
    {
        // Runs last, when the window is registered and visible, because the first fill may read
        // from the device and let events through. An exception from it is logged, and the window
        // stays open and is still returned.
        opened->GetView()->OnInitialUpdate();
    }
    catch (const std::exception& e)
    {
        LOG_ERROR
            << "May be occur, if window should be filled with data from device, but the user closed the "
               "window already before data received. "
            << e.what();
    }
    m_Frame.RequestCommandUpdate();
    return opened;
}

// Compares the item each frame reports. Closing windows do not match, so the item can be opened
// anew while its old window still waits.
CMDIChildFrame* CDocumentTemplates::FindDocument(DocumentKind kind, int treeItem) const
{
    for (CMDIChildFrame* frame : GetFrames(kind))
    {
        if (frame->GetTreeItem() == treeItem)
            return frame;
    }
    return nullptr;
}

void CDocumentTemplates::ActivateFrame(CMDIChildFrame& frame)
{
    // A minimized window is restored first, since activating it alone would leave it minimized.
    if (frame.isMinimized())
        frame.showNormal();
    m_Frame.GetDocumentArea()->setActiveSubWindow(&frame);
}

// The item number serves for the search only. A newly opened window finds its own item, so the
// tree's current item must be set before the call.
CMDIChildFrame* CDocumentTemplates::ActivateOrOpen(DocumentKind kind, int treeItem)
{
    if (CMDIChildFrame* frame = FindDocument(kind, treeItem))
    {
        ActivateFrame(*frame);
        return frame;
    }
    return OpenDocument(kind);
}

// Returns a copy, so a caller's loop survives changes to m_Frames, though not the deletion of a
// frame it has yet to visit.
std::vector<CMDIChildFrame*> CDocumentTemplates::GetFrames(DocumentKind kind) const
{
    std::vector<CMDIChildFrame*> frames;
    if (const auto found = m_Frames.find(kind); found != m_Frames.end())
    {
        // A window that waits for its read to close is gone for the user.
        for (CMDIChildFrame* frame : found->second)
            if (!frame->IsClosing())
                frames.push_back(frame);
    }
    return frames;
}

// Windows that are closing are left out, as GetFrames drops them.
std::size_t CDocumentTemplates::GetDocumentCount() const
{
    std::size_t count = 0;
    for (const auto& [kind, id] : TEMPLATES)
        count += GetFrames(kind).size();
    return count;
}

// Null when no document window is active or the active one is closing.
CMDIChildFrame* CDocumentTemplates::GetActiveFrame() const
{
    CMdiClientArea* area = m_Frame.GetDocumentArea();
    auto* frame = area != nullptr ? dynamic_cast<CMDIChildFrame*>(area->activeSubWindow()) : nullptr;
    return frame != nullptr && !frame->IsClosing() ? frame : nullptr;
}

CViewListCtrlData* CDocumentTemplates::GetActiveListView() const
{
    CMDIChildFrame* frame = GetActiveFrame();
    return frame != nullptr ? dynamic_cast<CViewListCtrlData*>(frame->GetView()) : nullptr;
}

std::vector<CViewListCtrlData*> CDocumentTemplates::GetListViews() const
{
    std::vector<CViewListCtrlData*> views;
    for (CMDIChildFrame* frame : GetFrames(DocumentKind::list))
    {
        if (auto* view = dynamic_cast<CViewListCtrlData*>(frame->GetView()))
            views.push_back(view);
    }
    return views;
}

void CDocumentTemplates::CloseAll()
{
    if (CMdiClientArea* area = m_Frame.GetDocumentArea())
        area->closeAllSubWindows();
}

QTreeView* CDocumentTemplates::CreateDeviceTree(CTreeCtrlBar& bar)
{
    // The tree is a child widget of the bar's tabs, so Qt deletes it with them.
    m_pTree = new CDeviceDataTree(bar, *this);
    return m_pTree;
}

// Clears the modified marks of the open lists; nothing is read from the device here.
void CDocumentTemplates::ReloadListViews()
{
    for (CViewListCtrlData* view : GetListViews())
        view->ClearModifiedMarks();
}

void CDocumentTemplates::RefreshValueViews()
{
    // The active window, then every open gauge, phasor and histogram window besides it (a list
    // refreshes only while it is the active one; a chart reads no device values).
    CMDIChildFrame* active = GetActiveFrame();
    if (active != nullptr && active->GetView() != nullptr)
        active->GetView()->RefreshValues();
    for (const DocumentKind kind : {DocumentKind::gauge, DocumentKind::vector, DocumentKind::histogram})
    {
        // A read waits in an event loop, during which any window may go.
        std::vector<QPointer<CMDIChildFrame>> frames;
        for (CMDIChildFrame* frame : GetFrames(kind))
            frames.emplace_back(frame);
        for (const QPointer<CMDIChildFrame>& frame : frames)
        {
            // The active window has had its refresh above. A view still reading is passed over, so
            // that no second read starts inside the first. The null test comes first because the
            // window may have been deleted during an earlier read.
            if (frame != nullptr && frame != active && !frame->IsClosing() && frame->GetView() != nullptr &&
                !frame->GetView()->IsReadingDevice())
                frame->GetView()->RefreshValues();
        }
    }
}

void CDocumentTemplates::RefreshListWindows()
{
    if (m_pTree != nullptr)
        m_pTree->RefreshListWindows();
}

// Active windows other than lists and charts, and the case of no window, go to the general print
// job.
void CDocumentTemplates::OnFilePrint()
{
    // The active window prints itself when it can: a list window its list, a chart its chart.
    CMDIChildFrame* frame = GetActiveFrame();
    if (CViewListCtrlData* view = GetActiveListView())
        CPrintJob::OnListPrint(*this, *view);
    else if (frame != nullptr && frame->GetKind() == DocumentKind::chart && frame->GetView() != nullptr)
        frame->GetView()->Print();
    else
        CPrintJob::OnFilePrint(*this);
}

CDeviceDataList* CDocumentTemplates::GetActiveList() const
{
    CViewListCtrlData* view = GetActiveListView();
    return view != nullptr ? &view->GetList() : nullptr;
}

// Walks m_Frames directly, so windows that are closing are updated too.
void CDocumentTemplates::UpdateCommandUI()
{
    for (auto& [kind, frames] : m_Frames)
    {
        for (CMDIChildFrame* frame : frames)
            frame->UpdateCommands();
    }
}

std::vector<CDeviceDataList*> CDocumentTemplates::GetOpenLists()
{
    std::vector<CDeviceDataList*> lists;
    for (CViewListCtrlData* view : GetListViews())
        lists.push_back(&view->GetList());
    return lists;
}

void CDocumentTemplates::RebuildCharts()
{
    for (CMDIChildFrame* frame : GetFrames(DocumentKind::chart))
    {
        if (auto* view = dynamic_cast<CDiagramView*>(frame->GetView()))
            view->RebuildChart();
    }
}

// Just compares the pointer and does not touch the frame, which is on its way out. The kind is not
// known here, so the lists of all kinds are searched.
void CDocumentTemplates::OnFrameDestroyed(CMDIChildFrame* frame)
{
    for (auto& [kind, frames] : m_Frames)
        frames.erase(std::remove(frames.begin(), frames.end(), frame), frames.end());
    m_Frame.RequestCommandUpdate();
}
