/*
 * Connects the loaded data model with the tree view, the tab and the frame's shortcuts.
 * RebuildTree builds the nodes, passes the first-level buttons to the frame and sets the marks;
 * ResetTree returns to the no-data state. A pressed button comes back by command id through
 * OnShortcut. The marks are kept in m_Model, and the methods here that change them also repaint
 * the view.
 */
#include "app/ui/CTreeCtrlBar.h"

#include "app/COmnivelApp.h"
#include "app/ui/CDocumentWindows.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeView>

#include <charconv>

// The view is made last, following the order of the members in the class. CreateDeviceTree
// receives this bar when its tabs and model exist but m_wndTree is not set yet, so it must not use
// GetTreeView.
CTreeCtrlBar::CTreeCtrlBar(COmnivelApp& app, CMainFrame& frame, CDocumentWindows* documents)
    : QDockWidget(ToQString(LoadString(IDS_DEVICE_DATA_TREE)), &frame), m_App(app), m_Frame(frame),
      m_wndTabs(new QTabWidget(this)), m_Model(this),
      m_wndTree(documents != nullptr ? documents->CreateDeviceTree(*this) : new QTreeView(m_wndTabs))
{
    setObjectName("DeviceTreeBar");
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                QDockWidget::DockWidgetClosable);
    setMinimumSize(60, 60);
    m_wndTabs->setDocumentMode(true);
    m_wndTabs->setTabPosition(QTabWidget::North);
    m_wndTree->setObjectName("DeviceTree");
    m_wndTree->setHeaderHidden(true);
    m_wndTree->setUniformRowHeights(true);
    // Long names scroll sideways instead of being cut.
    m_wndTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_wndTree->header()->setStretchLastSection(false);
    m_wndTree->setModel(&m_Model);
    m_wndTabs->addTab(m_wndTree, CUiResources::TabIcon(0), ToQString(LoadString(IDS_DEVICE_DATA)));
    setWidget(m_wndTabs);
    // Connected after setModel, which gives the view a new selection model; another setModel would
    // leave this connection on the old one.
    connect(m_wndTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { m_Frame.RequestCommandUpdate(); });
    // A collapsed branch shows the highest mark below it; an expanded one none of its own.
    connect(m_wndTree, &QTreeView::collapsed, this,
            [this](const QModelIndex& index)
            {
                m_Model.GetMarks().OnCollapse(m_Model.GetNodeNumber(index));
                m_wndTree->viewport()->update();
            });
    connect(m_wndTree, &QTreeView::expanded, this,
            [this](const QModelIndex& index)
            {
                m_Model.GetMarks().OnExpand(m_Model.GetNodeNumber(index));
                m_wndTree->viewport()->update();
            });
    ResetTree();
}

void CTreeCtrlBar::ResetTree()
{
    m_Frame.RemoveAllShortcuts();
    m_Model.SetNoDataItem(ToQString(LoadString(IDS_NO_DEVICE_DATA_LOADED)));
    UpdateTabCaption();
    // The closed data's type code and version leave the status bar with it.
    m_Frame.UpdateDevicePane();
}

void CTreeCtrlBar::RebuildTree()
{
    FillTree();
    UpdateTabCaption();
    m_Frame.UpdateDevicePane();
    // Marking has moved the current item to the last marked node, so the root is made current
    // afterwards.
    const QModelIndex root = m_Model.index(0, 0);
    if (root.isValid())
    {
        m_wndTree->expand(root);
        m_wndTree->setCurrentIndex(root);
    }
    m_wndTree->setFocus();
}

void CTreeCtrlBar::FillTree()
{
    CDataModelToHMI* model = m_App.GetModel();
    if (model == nullptr || !model->HasDeviceModel())
    {
        m_Model.Clear();
        return;
    }
    // Set after the early return because each override needs its own restore. A return added
    // further down would leave the wait cursor on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_Frame.RemoveAllShortcuts();
    CDeviceTreeBuilder builder(*model, m_App.GetTreeContext());
    dt_device_tree tree = builder.Build();
    // The buttons have to be read here, before the tree is moved into the model.
    for (const dt_shortcut_button& button : tree.shortcuts)
        m_Frame.AddShortcut(button.commandId, CUiResources::Bitmap(button.image), ToQString(button.label));
    // The empty function matters too: it removes the tips of an earlier build once service
    // information is off.
    if (m_App.GetServiceInfo().IsEnabled())
        m_Model.SetInfoTips([this](const std::string& path) { return m_App.GetTreeItemInfo(path); });
    else
        m_Model.SetInfoTips({});
    m_Model.SetTree(std::move(tree));
    // Marks refer to nodes of the new tree, so they follow SetTree.
    MarkModifiedItems();
    MarkImplausibleItems();
    QGuiApplication::restoreOverrideCursor();
}

// The current item ends on the last node of the list. Scrolling to a node opens its collapsed
// parents, which runs the expanded handler and updates their marks on the way.
void CTreeCtrlBar::ShowMarkedItems(const std::vector<int>& nodes)
{
    for (const int node : nodes)
    {
        const QModelIndex index = m_Model.IndexOfNode(node);
        m_wndTree->scrollTo(index);
        m_wndTree->setCurrentIndex(index);
    }
    m_wndTree->viewport()->update();
}

void CTreeCtrlBar::MarkItems(const std::vector<std::string>& paths)
{
    ShowMarkedItems(m_Model.GetMarks().MarkItems(paths));
}

void CTreeCtrlBar::MarkImplausibleItems()
{
    std::vector<std::string> paths;
    if (const CDataModelToHMI* model = m_App.GetModel(); model != nullptr && model->HasDeviceModel())
    {
        // Only the paths go on, without their trailing slash; the keys are not needed, because a
        // mark belongs to a whole item.
        for (const auto& [path, keys] : model->GetImplausibleValues())
            paths.push_back(CDataModelToHMI::StripTrailingSlash(path));
    }
    MarkItems(paths);
}

void CTreeCtrlBar::MarkModifiedItems()
{
    if (const CDataModelToHMI* model = m_App.GetModel(); model != nullptr && model->HasDeviceModel())
        ShowMarkedItems(m_Model.GetMarks().MarkModifiedItems(model->GetEntryListIndex()));
}

void CTreeCtrlBar::ClearItemMarks()
{
    m_Model.GetMarks().ClearItemMarks();
    m_wndTree->viewport()->update();
}

void CTreeCtrlBar::SetItemMark(int node, bool modified, bool marked)
{
    m_Model.GetMarks().SetItemMark(node, modified, marked);
    m_wndTree->viewport()->update();
}

void CTreeCtrlBar::UpdateTabCaption()
{
    dt_tab_state state = m_App.GetTabState();
    const dt_tab_display tab = CMainFrameTexts::MakeTabDisplay(state);
    m_wndTabs->setTabText(0, ToQString(tab.text));
    m_wndTabs->setTabIcon(0, CUiResources::TabIcon(tab.icon));
    const QColor yellow{QRgb(CMainFrameTexts::TAB_YELLOW_RGB)};
    // The empty style sheet brings back the normal look when the tab is no longer yellow.
    m_wndTabs->tabBar()->setStyleSheet(
        tab.yellow ? QString("QTabBar::tab { background: %1; }").arg(yellow.name()) : QString());
    m_wndTabs->tabBar()->setProperty("yellow", tab.yellow);
    m_Frame.SetDocumentTabColour(tab.yellow);
}

void CTreeCtrlBar::OnShortcut(int commandId)
{
    const std::vector<int> children = m_Model.GetRootChildren();
    if (children.empty())
    {
        ShowMessage(LoadString(IDS_NO_DEVICE_DATA_MESSAGE), MessageButtons::ok, MessageIcon::information);
        return;
    }
    // The first child with the command's id wins; when none has it, the selection stays as it was.
    for (int child : children)
    {
        if (m_Model.GetTree().nodes[static_cast<std::size_t>(child)].shortcutId != commandId)
            continue;
        const QModelIndex index = m_Model.IndexOfNode(child);
        m_wndTree->setFocus();
        m_wndTree->expand(index);
        m_wndTree->setCurrentIndex(index);
        m_wndTree->scrollTo(index);
        return;
    }
}

// Without a selected node, a loaded model or a set number for the node's path, the result is 0.
int CTreeCtrlBar::GetSelectedSetNumber() const
{
    const dt_tree_node* node = m_Model.GetNode(m_wndTree->currentIndex());
    const CDataModelToHMI* model = m_App.GetModel();
    if (node == nullptr || model == nullptr || !model->HasDeviceModel())
        return 0;
    std::string set;
    if (!model->GetSetNumber(node->path, set))
        return 0;
    int number = 0;
    // Reading stops at the first character that is no digit, so "2a" gives 2; text without a
    // leading number leaves the 0.
    std::from_chars(set.data(), set.data() + set.size(), number);
    return number;
}

void CTreeCtrlBar::FocusTree()
{
    // The bar may be closed or lie behind another docked one, so it is shown and raised before the
    // tree takes the focus.
    show();
    raise();
    m_wndTree->setFocus();
}
