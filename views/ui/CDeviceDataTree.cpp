/*
 * Turns what the user does on a tree row into windows, dialogs and commands. The bar's model
 * supplies the nodes, and m_ItemData holds one CDeviceData per node under the same number, rebuilt
 * at each model reset. Double click, Enter and the display command end in
 * ShowDeviceDocumentWindow, which records the item as current, then activates its list window or
 * opens what the node's rules ask for. Connecting may reset the tree in the middle of an opening,
 * so item data is looked up again afterwards. The context menu and OnCommand share
 * IsCommandEnabled, so both apply the same conditions.
 */
#include "views/ui/CDeviceDataTree.h"

#include "app/COmnivelApp.h"
#include "app/ui/CDlgRemoteControle.h"
#include "app/ui/CDlgSetDateTime.h"
#include "app/ui/CDlgTcpIpDeviceConfig.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTreeCtrlBar.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/StringIds.h"
#include "views/CDeviceDataTreeRules.h"
#include "views/ui/CDocumentTemplates.h"
#include "views/ui/CMDIChildFrame.h"
#include "views/ui/CPrintJob.h"
#include "views/ui/CViewListCtrlData.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>

CDeviceDataTree::CDeviceDataTree(CTreeCtrlBar& bar, CDocumentTemplates& templates)
    : QTreeView(bar.GetTabs()), m_Bar(bar), m_Templates(templates)
{
    // A double click opens a leaf and expands or collapses a branch itself.
    setExpandsOnDoubleClick(false);
    // The tree is the context object, so the connection ends with it. The item data stays empty
    // until the first reset arrives.
    connect(&m_Bar.GetModel(), &QAbstractItemModel::modelReset, this, [this] { OnTreeReset(); });
}

// Runs at each reset of the bar's model. Old item numbers mean nothing in the new tree, so the
// current item and the data are dropped before the check that may return early. With no model or
// just the no-data item, m_ItemData stays empty and GetItemData answers null.
void CDeviceDataTree::OnTreeReset()
{
    m_nCurrentItem = -1;
    m_ItemData.clear();
    const CDataModelToHMI* model = m_Templates.GetApp().GetModel();
    const std::vector<dt_tree_node>& nodes = m_Bar.GetModel().GetTree().nodes;
    if (m_Bar.GetModel().IsNoDataItem() || model == nullptr)
        return;
    m_ItemData.reserve(nodes.size());
    // Entry i must belong to node i, because the item number indexes both vectors. A node skipped
    // here would shift the data of the nodes after it.
    for (const dt_tree_node& node : nodes)
        m_ItemData.emplace_back(std::in_place, model, node.path);
}

// Selected means the view's current index, which can differ from m_nCurrentItem, the item last
// shown.
int CDeviceDataTree::GetSelectedItem() const
{
    return m_Bar.GetModel().GetNodeNumber(currentIndex());
}

// An item without an index in the model leaves the selection as it was.
void CDeviceDataTree::SelectItem(int item)
{
    const QModelIndex index = m_Bar.GetModel().IndexOfNode(item);
    if (!index.isValid())
        return;
    scrollTo(index);
    setCurrentIndex(index);
}

// The pointer goes into the bar's node vector, so it must not be kept across a reset of the tree.
// With 10 nodes, items 0 to 9 give a node, while -1 and 10 give null.
const dt_tree_node* CDeviceDataTree::GetNode(int item) const
{
    const std::vector<dt_tree_node>& nodes = m_Bar.GetModel().GetTree().nodes;
    if (m_Bar.GetModel().IsNoDataItem() || item < 0 || static_cast<std::size_t>(item) >= nodes.size())
        return nullptr;
    return &nodes[static_cast<std::size_t>(item)];
}

// The pointer goes into m_ItemData, which a reset clears; fetch it again after anything that may
// load another tree. The negative test comes first because the cast would turn -1 into a huge
// index.
const CDeviceData* CDeviceDataTree::GetItemData(int item) const
{
    if (item < 0 || static_cast<std::size_t>(item) >= m_ItemData.size() || !m_ItemData[item].has_value())
        return nullptr;
    return &*m_ItemData[static_cast<std::size_t>(item)];
}

bool CDeviceDataTree::HasChildren(int item) const
{
    return m_Bar.GetModel().GetMarks().GetStructure().HasChildren(item);
}

int CDeviceDataTree::GetNextSibling(int item) const
{
    return m_Bar.GetModel().GetMarks().GetStructure().GetNextSibling(item);
}

QIcon CDeviceDataTree::GetItemIcon(int item) const
{
    const dt_tree_node* node = GetNode(item);
    return node != nullptr ? CUiResources::NodeIcon(node->image)
                           : CUiResources::Icon(CDeviceDataTreeRules::DEFAULT_ICON);
}

int CDeviceDataTree::GetSelectedSetNumber() const
{
    return m_Bar.GetSelectedSetNumber();
}

// The data adds the style to the path text. A node without data still gets its text, built with an
// empty style; an unknown item gives an empty string.
std::string CDeviceDataTree::GetItemPathText(int item) const
{
    if (GetNode(item) == nullptr)
        return {};
    const CDeviceData* data = GetItemData(item);
    return CDeviceDataTreeRules::GetItemPathText(m_Bar.GetModel().GetTree(),
                                                 m_Bar.GetModel().GetMarks().GetStructure(), item,
                                                 data != nullptr ? data->GetStyle() : std::string());
}

std::vector<std::string> CDeviceDataTree::GetItemPathParts(int item) const
{
    if (GetNode(item) == nullptr)
        return {};
    const CDeviceData* data = GetItemData(item);
    return CDeviceDataTreeRules::GetItemPathParts(m_Bar.GetModel().GetTree(),
                                                  m_Bar.GetModel().GetMarks().GetStructure(), item,
                                                  data != nullptr ? data->GetStyle() : std::string());
}

// Hands out a copy, so the caller's data outlives a reset of the tree. Both output arguments stay
// untouched when the result is false.
bool CDeviceDataTree::GetCurrentItem(int& item, CDeviceData& itemData) const
{
    const CDeviceData* data = GetItemData(m_nCurrentItem);
    if (data == nullptr)
        return false;
    item = m_nCurrentItem;
    itemData = *data;
    return true;
}

// Item numbers outside the present tree are ignored, so a list whose node has gone cannot reach
// the bar with its mark.
void CDeviceDataTree::SetItemMark(int item, bool modified, bool marked)
{
    if (GetNode(item) != nullptr)
        m_Bar.SetItemMark(item, modified, marked);
}

void CDeviceDataTree::ShowDeviceDocumentWindow(int item)
{
    // Set before anything opens, because a new window asks the tree for its item: the diagram
    // views read GetCurrentItem in their search. It is set even when an existing window is merely
    // activated.
    m_nCurrentItem = item;
    if (GetItemData(item) == nullptr)
        return;
    if (CMDIChildFrame* frame = m_Templates.FindDocument(DocumentKind::list, item))
    {
        m_Templates.ActivateFrame(*frame);
        return;
    }
    OpenNewDeviceDocumentWindow(item);
}

void CDeviceDataTree::ShowNotAvailable(int item)
{
    const dt_tree_node* node = GetNode(item);
    ShowMessage("\"" + (node != nullptr ? node->text : std::string()) +
                    "\" is not available in this version of the program.",
                MessageButtons::ok, MessageIcon::information);
}

// Opens without looking for a list window of the item first; ShowDeviceDocumentWindow does that.
// The rules choose the action from the model and the node's path, and the action stays the same
// through the connection step.
void CDeviceDataTree::OpenNewDeviceDocumentWindow(int item)
{
    CDataModelToHMI* model = m_Templates.GetApp().GetModel();
    const CDeviceData* data = GetItemData(item);
    if (model == nullptr || data == nullptr)
        return;
    const dt_tree_open action = CDeviceDataTreeRules::GetOpenAction(*model, data->GetPath());
    // A declined or failed connection ends the opening before any window exists or the style
    // changes.
    if (action.needsConnection && !EnsureConnection())
        return;
    // The connection may have brought another tree.
    data = GetItemData(item);
    // The number may be past the end of a smaller new tree. This check also covers the direct
    // access to m_ItemData further down.
    if (data == nullptr)
        return;
    // The kinds handled in this first switch return, so they leave the node's stored style alone.
    // The others fall through to the style change and the second switch.
    switch (action.kind)
    {
    case TreeOpenKind::diagramWindow:
    {
        DocumentKind kind{};
        // The rules name the window by its document name, which FindKind turns into a kind. A name
        // that matches no template opens nothing.
        if (CDocumentTemplates::FindKind(action.documentName, kind))
            m_Templates.ActivateOrOpen(kind, item);
        return;
    }
    case TreeOpenKind::unknownDiagram:
        LOG_ERROR << "Unknown Diagram style!";
        ShowMessage("Unknown Diagram type!", MessageButtons::ok, MessageIcon::error);
        return;
    case TreeOpenKind::valuesNotAvailable:
        ShowMessage("Values currently not available in this application!", MessageButtons::ok,
                    MessageIcon::information);
        return;
    default:
        break;
    }
    // The style has to be stored before the window opens, since the item's path text and data are
    // read with it.
    m_ItemData[static_cast<std::size_t>(item)]->SetStyle(action.style);
    switch (action.kind)
    {
    case TreeOpenKind::password:
        m_Templates.GetApp().GetDeviceAccessManager().ChangePassword();
        break;
    case TreeOpenKind::dateTime:
    {
        CDlgSetDateTime dialog(m_Templates.GetApp(), window());
        dialog.exec();
        break;
    }
    case TreeOpenKind::tcpIpConfig:
    {
        CDlgTcpIpDeviceConfig dialog(m_Templates.GetApp(), window());
        dialog.exec();
        break;
    }
    case TreeOpenKind::remoteControl:
    {
        CDlgRemoteControle dialog(m_Templates.GetApp(), window());
        dialog.exec();
        break;
    }
    case TreeOpenKind::projectEngineering:
        // The project engineering dialog comes later.
        ShowNotAvailable(item);
        break;
    // The remaining kinds show a value list. OpenDocument gets no item number; the new window
    // takes the tree's current item.
    default:
        m_Templates.OpenDocument(DocumentKind::list);
        break;
    }
}

// Returns true at once when connected, without refilling anything. After a new connection the open
// lists are refilled before the caller goes on, so they match the model now loaded.
bool CDeviceDataTree::EnsureConnection()
{
    COmnivelApp& app = m_Templates.GetApp();
    if (app.IsConnected())
        return true;
    if (!app.ProceedConnection())
        return false;
    RefreshListWindows();
    m_Bar.UpdateTabCaption();
    return true;
}

void CDeviceDataTree::RefreshListWindows()
{
    // A read lets events through: a window may go before its turn comes.
    std::vector<QPointer<CMDIChildFrame>> frames;
    // The pointers are collected before the first refill. A QPointer turns null when its window is
    // deleted, so the loop below can skip windows that went during an earlier read.
    for (CMDIChildFrame* frame : m_Templates.GetFrames(DocumentKind::list))
        frames.emplace_back(frame);
    for (const QPointer<CMDIChildFrame>& frame : frames)
    {
        if (frame.isNull() || frame->IsClosing())
            continue;
        auto* view = dynamic_cast<CViewListCtrlData*>(frame->GetView());
        // The item is looked up by number in the present tree; a list whose number has no data
        // there keeps its content.
        const CDeviceData* data = view != nullptr ? GetItemData(view->GetTreeItem()) : nullptr;
        if (data == nullptr)
            continue;
        CDeviceDataList& list = view->GetList();
        list.RefillAndRefresh(m_Templates.GetApp().GetModel(), data->GetPath(), data);
    }
}

// Decides both how a menu entry looks and whether OnCommand runs it. Displaying values needs a
// selected leaf, copying needs a loaded model, and the set commands need a set number above 0
// before the main frame's state counts.
bool CDeviceDataTree::IsCommandEnabled(std::uint32_t id) const
{
    const CDataModelToHMI* model = m_Templates.GetApp().GetModel();
    const bool modelLoaded = model != nullptr && model->HasDeviceModel() && !m_Bar.GetModel().IsNoDataItem();
    switch (id)
    {
    case ID_DISPLAY_VALUES:
        return modelLoaded && GetSelectedItem() >= 0 && !HasChildren(GetSelectedItem());
    case ID_EDIT_COPY:
        return modelLoaded;
    case ID_COMPARE_SELECTED_SET:
    case ID_COPY_SELECTED_SET:
        // Without a set of the node nothing would receive them.
        if (GetSelectedSetNumber() <= 0)
            return false;
        break;
    default:
        break;
    }
    // The file and device commands have the main frame's states.
    const QAction* action = m_Templates.GetMainFrame().GetAction(id);
    // A command for which the main frame has no action counts as enabled.
    return action == nullptr || action->isEnabled();
}

void CDeviceDataTree::OnCommand(std::uint32_t id)
{
    // Checked again here, because the state may have changed since the menu was built and callers
    // may come from elsewhere.
    if (!IsCommandEnabled(id))
        return;
    COmnivelApp& app = m_Templates.GetApp();
    switch (id)
    {
    case ID_DISPLAY_VALUES:
        ShowDeviceDocumentWindow(GetSelectedItem());
        break;
    case ID_EDIT_COPY:
        if (const CDeviceData* data = GetItemData(GetSelectedItem()))
            app.GetServiceInfo().CopyServiceInfoToClipboard(app.GetServiceContext(), &data->GetPath());
        break;
    case ID_FILE_PRINT:
        CPrintJob::OnFilePrint(m_Templates);
        break;
    default:
        // Save, properties, the transfers and the set commands are the main frame's.
        m_Templates.GetMainFrame().OnCommand(id);
        break;
    }
}

// Builds the menu from a snapshot of the state, runs it modally and passes the choice to
// OnCommand. With item -1, as for a click below the last row, the selection stays and the menu
// gets no leaf entry.
void CDeviceDataTree::ShowContextMenu(int item, const QPoint& globalPosition)
{
    COmnivelApp& app = m_Templates.GetApp();
    const CDataModelToHMI* model = app.GetModel();
    dt_tree_menu_state state;
    state.modelLoaded = model != nullptr && model->HasDeviceModel() && !m_Bar.GetModel().IsNoDataItem();
    if (const dt_tree_node* node = GetNode(item); node != nullptr && state.modelLoaded)
    {
        // The commands work on the selected item, so the clicked node has to become the selection
        // before they are enabled or run.
        SelectItem(item);
        if (!HasChildren(item))
        {
            state.leaf = true;
            state.leafText = node->text;
        }
    }
    state.fileName = app.GetParameterFileName();
    state.selectedSet = GetSelectedSetNumber();
    state.serviceInfo = app.IsServiceInfoMode();
    // Comes before the entries are made, because IsCommandEnabled reads the enabled state of the
    // main frame's actions.
    m_Templates.GetMainFrame().UpdateCommandUI();

    QMenu menu(this);
    for (const dt_menu_item& entry : CDeviceDataTreeRules::BuildContextMenu(state))
    {
        // An id of 0 marks a separator, so no command may use that number.
        if (entry.id == 0)
        {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(ToQString(entry.text));
        action->setData(static_cast<uint>(entry.id));
        // Both the menu rules and the command state must agree; either one can disable the entry.
        action->setEnabled(entry.enabled && IsCommandEnabled(entry.id));
        if (entry.isDefault)
        {
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
            menu.setDefaultAction(action);
        }
    }
    // The result is null when the menu is dismissed, and then nothing runs.
    if (const QAction* chosen = menu.exec(globalPosition))
        OnCommand(chosen->data().toUInt());
}

void CDeviceDataTree::ToggleExpanded(int item)
{
    const QModelIndex index = m_Bar.GetModel().IndexOfNode(item);
    setExpanded(index, !isExpanded(index));
}

void CDeviceDataTree::keyPressEvent(QKeyEvent* event)
{
    // Return is the main key and Enter the keypad's. The event is accepted even with nothing
    // selected, so the base class does not handle these keys.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    {
        const int item = GetSelectedItem();
        if (item >= 0)
        {
            if (HasChildren(item))
                ToggleExpanded(item);
            else
                ShowDeviceDocumentWindow(item);
        }
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void CDeviceDataTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        QTreeView::mouseDoubleClickEvent(event);
        return;
    }
    // The event position is relative to the viewport, which is what indexAt expects.
    OnLButtonDblClk(event->position().toPoint());
    event->accept();
}

void CDeviceDataTree::OnLButtonDblClk(const QPoint& position)
{
    LOG_DEBUG << "Start.";
    const int item = m_Bar.GetModel().GetNodeNumber(indexAt(position));
    // A double click on empty space gives no node and ends here.
    if (item < 0)
        return;
    if (HasChildren(item))
    {
        ToggleExpanded(item);
        return;
    }
    SelectItem(item);
    ShowDeviceDocumentWindow(item);
}

void CDeviceDataTree::contextMenuEvent(QContextMenuEvent* event)
{
    int item = -1;
    QPoint position = event->globalPos();
    // A menu opened from the keyboard has no clicked row, so it belongs to the selected item and
    // appears at the centre of its row. visualRect is in viewport coordinates, hence the mapping
    // through the viewport.
    if (event->reason() == QContextMenuEvent::Keyboard)
    {
        item = GetSelectedItem();
        position = viewport()->mapToGlobal(visualRect(currentIndex()).center());
    }
    else
    {
        // The position of a mouse event is the viewport's.
        item = m_Bar.GetModel().GetNodeNumber(indexAt(event->pos()));
    }
    ShowContextMenu(item, position);
    event->accept();
}
