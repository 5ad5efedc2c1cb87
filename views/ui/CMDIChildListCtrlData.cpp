/*
 * Drives a list window from the style of one tree node. The constructor reads the node that is
 * current in the device tree, keeps its style and picks the toolbar from it; the methods here do
 * not change either later. OnCommand sorts a command number to the list, the help, a diagram
 * window, the print or the main frame, then calls UpdateCommands. That gathers the view's state
 * and sets the toolbar's actions by CListFrameRules or, where it has no rule, by the main frame's
 * action.
 */
#include "views/ui/CMDIChildListCtrlData.h"

#include "app/COmnivelApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/UiText.h"
#include "platform/MessageBox.h"
#include "platform/StringIds.h"
#include "views/ui/CDeviceDataListCtrl.h"
#include "views/ui/CDeviceDataTree.h"
#include "views/ui/CViewListCtrlData.h"

#include <QtGui/QAction>
#include <QtWidgets/QToolBar>

CMDIChildListCtrlData::CMDIChildListCtrlData(CDocumentTemplates& templates)
    : CMDIChildFrame(templates, DocumentKind::list)
{
    setObjectName("ListFrame");
    COmnivelApp& app = templates.GetApp();
    CDeviceDataTree* tree = templates.GetTree();
    // The node must already be the tree's current item when the frame is built. Without a tree the
    // item is -1 and the data null, and both the style and the path below stay empty.
    const int item = tree != nullptr ? tree->GetCurrentItem() : -1;
    const CDeviceData* data = tree != nullptr ? tree->GetItemData(item) : nullptr;
    if (data != nullptr)
        m_strStyle = data->GetStyle();
    if (tree != nullptr)
        setWindowIcon(tree->GetItemIcon(item));

    dt_list_frame_node node;
    node.style = m_strStyle;
    node.modelFamily = app.GetParameterfileUtilities().GetModelFamily();
    node.servicesVersion = [&app] { return app.GetRpcServices().GetServicesVersion(); };
    const std::string path = data != nullptr ? data->GetPath() : std::string();
    // The path is captured by copy, so the check does not depend on the node's data pointer; the
    // templates are held by reference.
    node.hasDiagramData = [&templates, path](DocumentKind kind)
    { return templates.HasDiagramData(kind, path); };
    m_nToolbar = CListFrameRules::GetListToolbar(node);
    SetToolBarButtons(CListFrameRules::GetToolbarButtons(m_nToolbar));
}

CViewListCtrlData* CMDIChildListCtrlData::GetListView() const
{
    return dynamic_cast<CViewListCtrlData*>(GetView());
}

void CMDIChildListCtrlData::ShowNotAvailable(std::uint32_t id) const
{
    // The button's tooltip serves as the command's name; a command without a button is shown by
    // its number.
    QString name = GetToolBarAction(id) != nullptr ? GetToolBarAction(id)->toolTip() : QString::number(id);
    ShowMessage("\"" + ToUtf8(name) + "\" is not available in this version of the program.",
                MessageButtons::ok, MessageIcon::information);
}

void CMDIChildListCtrlData::OnCommand(std::uint32_t id)
{
    CViewListCtrlData* view = GetListView();
    // Every command acts on the window's view.
    if (view == nullptr)
        return;
    CDocumentTemplates& templates = GetTemplates();
    DocumentKind kind{};
    // The first test that matches wins, so a number accepted here never reaches the tests below.
    if (CListFrameRules::IsForwardedCommand(id))
    {
        if (!view->GetList().ExecuteContextCommand(id))
            ShowNotAvailable(id);
    }
    else if (const std::uint32_t context = CListFrameRules::GetHelpContext(id); context != 0)
    {
        CProgramHelp::Show(templates.GetApp(), context);
    }
    else if (CListFrameRules::GetDiagramCommandKind(id, kind))
    {
        // The diagram window of this window's node, whichever node the tree shows now.
        if (CDeviceDataTree* tree = templates.GetTree())
            tree->SetCurrentItem(view->GetTreeItem());
        templates.ActivateOrOpen(kind, view->GetTreeItem());
    }
    else if (id == ID_FILE_PRINT)
    {
        view->Print();
    }
    else if (CListFrameRules::IsDeviceTimeButton(id))
    {
        // A display of the recorder's last device time.
    }
    else
    {
        // "Modify Parameters" is the application's.
        templates.GetMainFrame().OnCommand(id);
    }
    // Reached after every branch above, since a command can change what the states depend on, such
    // as the categories shown.
    UpdateCommands();
}

void CMDIChildListCtrlData::UpdateCommands()
{
    CViewListCtrlData* view = GetListView();
    dt_list_frame_state state;
    state.hasView = view != nullptr;
    COmnivelApp& app = GetTemplates().GetApp();
    if (view != nullptr)
    {
        const CDeviceDataList& list = view->GetList();
        state.hasSelection = list.GetSelectedRow() >= 0;
        state.itemCount = list.GetRowCount();
        state.connected = app.IsConnected();
        state.connectionTml3sl = app.IsConnectionTypeTML3SL();
        // The list is captured by reference, which holds because the state lives no longer than
        // this call.
        state.categoryShown = [&list](std::uint32_t id)
        {
            const CRecorderListDelegate* delegate = list.GetNodeDelegate();
            return delegate != nullptr && delegate->IsCategoryShown(id);
        };
    }
    for (QAction* action : GetToolBar()->actions())
    {
        const std::uint32_t id = action->data().toUInt();
        // Actions without a command number, such as separators, give 0 and are left alone.
        if (id == 0)
            continue;
        const dt_frame_command_state command = CListFrameRules::GetListCommandState(id, m_strStyle, state);
        if (command.hasRule)
        {
            action->setEnabled(command.enabled);
            action->setCheckable(command.checkable);
            if (command.checkable)
                action->setChecked(command.checked);
        }
        else if (const QAction* main = GetTemplates().GetMainFrame().GetAction(id); main != nullptr)
        {
            // The application's commands have the main frame's states.
            action->setEnabled(main->isEnabled());
        }
    }
}
