/*
 * Builds the main window and routes its commands. MakeAction creates one QAction per command id
 * and keeps it in m_Actions; menus, toolbar and context menu share these actions, and their
 * triggers all arrive in OnCommand, which calls the application, the document windows or a dialog.
 * Afterwards RequestCommandUpdate queues UpdateCommandUI, which sets every action from a single
 * snapshot of the application's state. CreateMenus must run before the toolbar and the bars,
 * because these ask for actions by id without giving a text. Closing the window passes through
 * closeEvent, which can refuse it.
 */
#include "app/ui/CMainFrame.h"

#include "app/CMainFrameTexts.h"
#include "app/COmnivelApp.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CDlgProperties.h"
#include "app/ui/CDocumentWindows.h"
#include "app/ui/CLanguageSelectionDlg.h"
#include "app/ui/CMdiClientArea.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/CStatusBarPane.h"
#include "app/ui/CTreeCtrlBar.h"
#include "app/ui/CUiResources.h"
#include "app/ui/CWndShortcutsBar.h"
#include "app/ui/UiText.h"
#include "platform/EntryPlogObject.h"
#include "platform/MessageBox.h"
#include "platform/ResourceTable.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "views/CDeviceDataList.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeySequence>
#include <QtGui/QPalette>
#include <QtGui/QSessionManager>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeView>

namespace
{

// These two values stand in the id column of the menu table but are no commands. CreateMenus tests
// for them before it makes an action, so no real command id may be 0 or 1.
constexpr std::uint32_t SEPARATOR = 0;
constexpr std::uint32_t RECENT_FILES_POPUP = 1;

struct dt_main_menu_item
{
    std::uint32_t id;
    const char* text; // "&Text\tShortcut"
};

struct dt_menu
{
    const char* title;
    std::vector<dt_main_menu_item> items;
};

// The main menu, popup by popup.
const std::vector<dt_menu>& MainMenu()
{
    // Built on the first call and kept, so the reference handed out stays valid. The order of the
    // popups is also the index that GetMenu takes: 0 is File, 1 is Device.
    static const std::vector<dt_menu> menu = {
        {"&File",
         {{ID_FILE_NEW, "&Create New Parameter File...\tCtrl+N"},
          {ID_FILE_OPEN, "&Open Existing Parameter File...\tCtrl+O"},
          {ID_FILE_CLOSE, "&Close"},
          {RECENT_FILES_POPUP, "Recent Parameter &Files"},
          {ID_FILE_SAVE, "&Save\tCtrl+S"},
          {ID_FILE_SAVE_AS, "Save &As..."},
          {SEPARATOR, ""},
          {ID_COMPARE_WITH_FILE, "Compare &with a Parameter File..."},
          {SEPARATOR, ""},
          {ID_FILE_PRINT, "&Print..."},
          {SEPARATOR, ""},
          {ID_PROPERTIES, "Proper&ties..."},
          {SEPARATOR, ""},
          {ID_APP_EXIT, "E&xit\tAlt+F4"}}},
        {"&Device",
         {{ID_RECEIVE_PARAMETER, "&Receive Data from Device\tF2"},
          {SEPARATOR, ""},
          {ID_TRANSFER_MODIFIED, "&Transfer only modified Parameters into the Device...\tCtrl+F7"},
          {ID_TRANSFER_ALL, "Transfer &ALL Parameters into the Device...\tF7"},
          {SEPARATOR, ""},
          {ID_RESET_READ_ONLY, "Reset to Parameter \"Read &Only\" Status"}}},
        {"&Edit",
         {{ID_MODIFY_PARAMETERS, "&Modify Parameters..."},
          {SEPARATOR, ""},
          {ID_COMPARE_PARAMETER_SETS, "&Compare Parameter Sets..."},
          {ID_COPY_PARAMETER_SETS, "Co&py Parameter Sets..."},
          {SEPARATOR, ""},
          {ID_EDIT_DEVICE_CONFIGURATION, "Modify &Device Configuration (Typecode)..."}}},
        {"&View",
         {{ID_REFRESH, "&Refresh\tF5"},
          {ID_AUTO_REFRESH, "&Auto Refresh\tCtrl+F5"},
          {SEPARATOR, ""},
          {ID_RECONNECT, "&Reconnect device... \tShift+Ctrl+R"},
          {ID_DISCONNECT_KEEP_DATA, "&Disconnect device... \tShift+Ctrl+D"},
          {SEPARATOR, ""},
          {ID_DIAGNOSTIC_WINDOW, "Device Communication &Diagnostic"}}},
        {"&Settings",
         {{ID_CONNECTION_SETTINGS, "&Device Connection... "},
          {ID_LANGUAGE, "&Language..."},
          {ID_DISPLAY_ANSI_NUMBERS, "Display &ANSI Device Numbers"},
          {ID_DISPLAY_SHORTCUTS, "Display &Shortcuts Window"}}},
        {"&Tools",
         {{ID_START_VIEWER, "&Tracent"},
          {ID_START_PAGE_TOOL, "&Velmora"},
          {ID_START_SCADA_TOOL, "&Drumlin"}}},
        {"&Window",
         {{ID_WINDOW_CASCADE, "&Cascade"}, {ID_WINDOW_TILE, "&Tile"}, {ID_CLOSE_ALL_WINDOWS, "Close Al&l"}}},
        {"&Help",
         {{ID_HELP, "&Help"},
          {ID_OPEN_PROGRAM_MANUALS, "&Program Manuals..."},
          {ID_OPEN_DEVICE_MANUALS, "&Device Manuals..."},
          {SEPARATOR, ""},
          {ID_APP_ABOUT, "Program &Information..."}}},
    };
    return menu;
}

// The accelerators that no menu item shows.
struct dt_accelerator
{
    std::uint32_t id;
    const char* keys;
};

// These commands get an action without text that is attached to the frame itself, so their keys
// work although no menu lists them.
constexpr dt_accelerator HIDDEN_ACCELERATORS[] = {
    {ID_NEXT_PANE, "F6"},
    {ID_PREV_PANE, "Shift+F6"},
    {ID_SERVICE_INFO_MODE, "Ctrl+Shift+Alt+S"},
    {ID_FOCUS_DEVICE_TREE, "Ctrl+Shift+T"},
    {ID_TRACE_CONSOLE, "Ctrl+Shift+Alt+T"},
};

// The main toolbar; 0 is a separator.
constexpr std::uint32_t TOOLBAR[] = {ID_FILE_NEW,
                                     ID_FILE_OPEN,
                                     ID_FILE_SAVE,
                                     0,
                                     ID_RECEIVE_PARAMETER,
                                     0,
                                     ID_TRANSFER_MODIFIED,
                                     ID_TRANSFER_ALL,
                                     0,
                                     ID_AUTO_REFRESH,
                                     0,
                                     ID_FILE_PRINT,
                                     0,
                                     ID_HELP};

} // namespace

CMainFrame::CMainFrame(COmnivelApp& app) : m_App(app)
{
    CUiResources::Init();
    setObjectName("MainFrame");
    // One start gives one timeout, so the timer has to be started again for each new period.
    m_PasswordTimer.setSingleShot(true);
    // Only the password timer clears the cached passwords.
    connect(&m_PasswordTimer, &QTimer::timeout, this, [this] { OnPasswordTimer(); });
}

CMainFrame::~CMainFrame()
{
    m_PasswordTimer.stop();
}

// The document area comes first, since window commands and bars build on it, and the states are
// set once everything exists. m_pDocuments must already be set when this is called, because
// CreateBars decides by it which tree and which context menu to make.
bool CMainFrame::CreateMainFrame(bool minimize)
{
    const std::uint32_t logo = m_App.IsReleasedInstallation() ? IDB_FRAME_LOGO_RELEASED : IDB_FRAME_LOGO;
    // The area gets a loader instead of a picture: for each id it tries the brand's image and
    // takes the program's own bitmap when that gives none.
    m_pDocumentArea = new CMdiClientArea(
        logo,
        [this](std::uint32_t id)
        {
            const QPixmap oem = CUiResources::FromBytes(m_App.LoadBrandImage(RESOURCE_BITMAP, id));
            return oem.isNull() ? CUiResources::Bitmap(id) : oem;
        },
        this);
    setCentralWidget(m_pDocumentArea);
    // The theme's accent colour marks what is selected.
    QPalette palette = QApplication::palette();
    // The palette is set on the application, so the highlight colour reaches its other windows and
    // dialogs as well as this frame.
    palette.setColor(QPalette::Highlight, QColor(13, 61, 117));
    QApplication::setPalette(palette);
    // Some command states depend on the active window, so a change of window asks for a new
    // update.
    connect(m_pDocumentArea, &QMdiArea::subWindowActivated, this, [this] { RequestCommandUpdate(); });

    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateBars();

    setWindowTitle(ToQString(m_App.GetOemResources().GetApplicationName()));
    // The same fallback as for the logo: a null pixmap from the brand's bytes gives way to the
    // program's icon.
    QPixmap icon = CUiResources::FromBytes(m_App.GetOemResources().m_hIconMain);
    setWindowIcon(icon.isNull() ? CUiResources::Icon(IDI_MAINFRAME) : QIcon(icon));
    SetServiceInfoPane(m_App.GetServiceInfo().IsEnabled());
    UpdateAccessLevelPane(false);
    UpdateAutoRefreshPane(m_App.IsAutoRefreshEnabled());

    // A session that ends asks the same as closing the window; Cancel keeps it.
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager& manager)
            {
                // The order of the test matters: while a device operation runs, the || stops at
                // its first half and the document is not touched. The session end is cancelled in
                // that case too, not just when the user cancels.
                if (m_App.IsDeviceOperationRunning() || !m_App.CloseActualDocument(true))
                    manager.cancel();
            });

    resize(1100, 720);
    if (minimize)
        showMinimized();
    else
        show();
    // The frame starts out as not connected, and the commands are updated directly instead of
    // being queued, so they are right when this method returns.
    SetConnectionStatus(false);
    UpdateCommandUI();
    return true;
}

// Returns the one action of a command, making it on the first call. Later calls ignore menuText,
// so the first caller fixes text and shortcut; this is why the toolbar can pass an empty string.
// For "&Save\tCtrl+S" the tab is at index 5, which gives the text "&Save" and the shortcut Ctrl+S.
QAction* CMainFrame::MakeAction(std::uint32_t commandId, const QString& menuText)
{
    if (QAction* existing = GetAction(commandId))
        return existing;
    const int tab = menuText.indexOf('\t');
    // Trimming matters for entries with a blank before the tab, such as "&Reconnect device...
    // \tShift+Ctrl+R". The frame is the action's parent and so deletes it.
    auto* action = new QAction(tab < 0 ? menuText : menuText.left(tab).trimmed(), this);
    if (tab >= 0)
        action->setShortcut(QKeySequence(menuText.mid(tab + 1).trimmed()));
    action->setIcon(CUiResources::CommandIcon(commandId));
    // An action made for a hidden accelerator has no text from which a tooltip could be formed.
    if (!action->text().isEmpty())
        action->setToolTip(ToQString(CMainFrameTexts::MakeMenuToolTip(ToUtf8(action->text()))));
    // The string resource may hold several lines, of which the status bar gets the first. Without
    // a line break find returns npos, and substr then takes the whole string.
    const std::string prompt = LoadString(commandId);
    action->setStatusTip(ToQString(prompt.substr(0, prompt.find('\n'))));
    action->setData(commandId);
    // The id is captured by value, so one handler serves each command and OnCommand alone decides
    // what it does.
    connect(action, &QAction::triggered, this, [this, commandId] { OnCommand(commandId); });
    m_Actions[commandId] = action;
    return action;
}

void CMainFrame::CreateMenus()
{
    m_wndMenuBar = menuBar();
    for (const dt_menu& popup : MainMenu())
    {
        QMenu* menu = m_wndMenuBar->addMenu(popup.title);
        m_Menus.push_back(menu);
        for (const dt_main_menu_item& item : popup.items)
        {
            if (item.id == SEPARATOR)
                menu->addSeparator();
            else if (item.id == RECENT_FILES_POPUP)
            {
                // The recent files are not fixed entries: the popup is filled anew each time it is
                // about to open, so it follows the application's current list.
                m_pRecentMenu = menu->addMenu(item.text);
                connect(m_pRecentMenu, &QMenu::aboutToShow, this, [this] { FillRecentFiles(); });
            }
            else
                menu->addAction(MakeAction(item.id, item.text));
        }
        // Updated directly and not through the queue, because the states must be right before the
        // popup is drawn.
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandUI(); });
    }
    // The leading tab puts the split at index 0, so MakeAction produces an empty text and just the
    // shortcut. Adding the action to the frame is what makes the key active.
    for (const dt_accelerator& accelerator : HIDDEN_ACCELERATORS)
        addAction(MakeAction(accelerator.id, QString("\t") + accelerator.keys));
}

// Clearing the menu deletes the entries of the last opening, as the menu owns them. They are not
// entered in m_Actions, so UpdateCommandUI leaves them alone, and their clicks bypass OnCommand;
// that is why the handler requests the command update itself.
void CMainFrame::FillRecentFiles()
{
    m_pRecentMenu->clear();
    const std::vector<std::string>& files = m_App.GetRecentFiles();
    if (files.empty())
    {
        // An empty popup would show nothing, so a disabled placeholder takes its place.
        m_pRecentMenu->addAction("Last file")->setEnabled(false);
        return;
    }
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        // The number counts from 1 and carries the mnemonic, so index 0 appears as "&1" followed
        // by the path. The path is inserted last, which keeps a "%1" inside a file name from being
        // replaced.
        const QString text = QString("&%1 %2").arg(i + 1).arg(ToQString(files[i]));
        QAction* action = m_pRecentMenu->addAction(text);
        action->setData(static_cast<int>(ID_FILE_MRU_FILE1 + i));
        action->setStatusTip(ToQString(LoadString(ID_FILE_MRU_FILE1)));
        // The handler keeps the index and not the path, so it relies on the list being unchanged
        // since the popup was filled.
        connect(action, &QAction::triggered, this,
                [this, i]
                {
                    m_App.OpenRecentFile(i);
                    RequestCommandUpdate();
                });
    }
}

void CMainFrame::CreateToolBar()
{
    m_wndToolBar = addToolBar("Standard");
    m_wndToolBar->setObjectName("MainToolBar");
    m_wndToolBar->setIconSize(QSize(24, 24));
    for (std::uint32_t id : TOOLBAR)
    {
        // The actions come from CreateMenus with their text and shortcut. An id that no menu or
        // accelerator has used before would get an action with an empty text here.
        if (id == 0)
            m_wndToolBar->addSeparator();
        else
            m_wndToolBar->addAction(MakeAction(id, QString()));
    }
}

void CMainFrame::CreateBars()
{
    m_wndShortcutsBar = new CWndShortcutsBar(this);
    m_wndShortcutsBar->SetOnShortcut([this](int id) { OnShortcut(id); });
    m_wndTreeBar = new CTreeCtrlBar(m_App, *this, m_pDocuments);
    // Without the document windows the tree's own menu holds the commands on the selected set and
    // the properties; the device tree of the document windows brings its whole menu.
    QTreeView* tree = m_wndTreeBar->GetTreeView();
    // The two "selected set" actions are made in this branch, so UpdateCommandUI and GetAction do
    // not get them from here when document windows are present.
    if (m_pDocuments == nullptr)
    {
        auto* context = new QMenu(tree);
        context->addAction(MakeAction(ID_COPY_SELECTED_SET, "Cop&y selected Parameter Set..."));
        context->addAction(MakeAction(ID_COMPARE_SELECTED_SET, "&Compare selected Parameter Set..."));
        context->addSeparator();
        context->addAction(MakeAction(ID_PROPERTIES, QString()));
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tree, &QWidget::customContextMenuRequested, this,
                [this, tree, context](const QPoint& position)
                {
                    // This menu has no aboutToShow handler as the menu bar's popups do, so the
                    // states are brought up to date by hand. The position is relative to the
                    // viewport, not to the tree widget with its header, hence the mapping through
                    // the viewport.
                    UpdateCommandUI();
                    context->popup(tree->viewport()->mapToGlobal(position));
                });
    }
    // Nesting lets the left area hold docks side by side as well as stacked, which the horizontal
    // split below uses. The two sizes are the starting widths of the shortcuts bar and the tree.
    setDockNestingEnabled(true);
    addDockWidget(Qt::LeftDockWidgetArea, m_wndShortcutsBar);
    addDockWidget(Qt::LeftDockWidgetArea, m_wndTreeBar);
    splitDockWidget(m_wndShortcutsBar, m_wndTreeBar, Qt::Horizontal);
    resizeDocks({m_wndShortcutsBar, m_wndTreeBar}, {132, 380}, Qt::Horizontal);
    m_wndShortcutsBar->setVisible(m_App.GetSettings().GetDisplayShortcutsWindow());
}

QAction* CMainFrame::GetAction(std::uint32_t commandId) const
{
    const auto found = m_Actions.find(commandId);
    return found != m_Actions.end() ? found->second : nullptr;
}

// The index is tested for being negative before the cast; cast first, -1 would turn into a huge
// unsigned number. Any index outside the menu bar gives null.
QMenu* CMainFrame::GetMenu(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < m_Menus.size()
               ? m_Menus[static_cast<std::size_t>(index)]
               : nullptr;
}

// Gathers requests: the first one sets the flag and queues an update for the next turn of the
// event loop, and further ones return until it has run. Three requests within one handler thus
// cost one update. With the frame as context, the queued call is dropped if the frame is destroyed
// first.
void CMainFrame::RequestCommandUpdate()
{
    if (m_bCommandUpdatePending)
        return;
    m_bCommandUpdatePending = true;
    QTimer::singleShot(0, this, [this] { UpdateCommandUI(); });
}

void CMainFrame::UpdateCommandUI()
{
    // Cleared before the work starts, so a request raised during the update queues another one
    // instead of being lost.
    m_bCommandUpdatePending = false;
    // The state is fetched once for the whole loop, so all actions are judged by the same moment.
    const dt_command_state state = m_App.GetCommandState();
    for (const auto& [id, action] : m_Actions)
    {
        const dt_command_update update = CCommandUpdateRules::GetUpdate(id, state);
        action->setEnabled(update.enabled);
        // QAction ignores setChecked while it is not checkable, so this must come first. A click
        // flips a checkable action by itself; the update after the command then sets it to the
        // real state, for example when the command was cancelled.
        action->setCheckable(update.checkable);
        if (update.checkable)
            action->setChecked(update.checked);
        // Disabling or hiding an action also stops its shortcut, so these states govern the
        // keyboard as well as the menus.
        action->setVisible(!update.removed);
        // The rules may replace the text, and the "&" in front makes its first letter the
        // mnemonic. An empty text keeps the present one.
        if (!update.text.empty())
            action->setText("&" + ToQString(update.text));
    }
    if (m_pDocuments != nullptr)
        m_pDocuments->UpdateCommandUI();
}

// Sorts five commands into three dialogs. The two "selected" commands pass the tree's set number,
// while their general counterparts pass 0; the last branch therefore serves both compare commands
// that work on sets.
void CMainFrame::RunParameterSetCommand(std::uint32_t commandId)
{
    CApplicationDialogs* dialogs = m_App.GetDialogs();
    if (dialogs == nullptr)
    {
        ShowNotAvailable(commandId);
        return;
    }
    // The "selected" commands preselect the set of the tree's selected item.
    const int selected = GetSelectedSetNumber();
    if (commandId == ID_COPY_PARAMETER_SETS || commandId == ID_COPY_SELECTED_SET)
        dialogs->RunCopyParameterSets(commandId == ID_COPY_SELECTED_SET ? selected : 0);
    else if (commandId == ID_COMPARE_WITH_FILE)
        dialogs->RunCompareWithFile();
    else
        dialogs->RunCompareParameterSets(commandId == ID_COMPARE_SELECTED_SET ? selected : 0);
}

// The name comes from the action's text with its mnemonic mark and trailing points and blanks
// removed: "Proper&ties..." becomes "Properties". A command without an action is named by its
// number. The loop ends on an empty name, since endsWith is then false.
void CMainFrame::ShowNotAvailable(std::uint32_t commandId)
{
    QString name =
        GetAction(commandId) != nullptr ? GetAction(commandId)->text() : QString::number(commandId);
    name.remove('&');
    while (name.endsWith('.') || name.endsWith(' '))
        name.chop(1);
    ShowMessage("\"" + ToUtf8(name) + "\" is not available in this version of the program.",
                MessageButtons::ok, MessageIcon::information);
}

// Every action made by MakeAction ends up here with its id. A new menu entry needs a case of its
// own, otherwise the default tells the user that it is not available. The cases leave with break
// and not return, so that the update at the end is reached.
void CMainFrame::OnCommand(std::uint32_t commandId)
{
    switch (commandId)
    {
    case ID_FILE_NEW:
        m_App.OnFileNew();
        break;
    case ID_FILE_OPEN:
        m_App.OnFileOpen();
        break;
    case ID_EDIT_DEVICE_CONFIGURATION:
        m_App.OnEditDeviceConfiguration();
        break;
    case ID_FILE_CLOSE:
        m_App.OnFileClose();
        break;
    case ID_FILE_SAVE:
        m_App.OnFileSave();
        break;
    case ID_FILE_SAVE_AS:
        m_App.OnFileSaveAs();
        break;
    case ID_APP_EXIT:
        // Exit goes through closeEvent like the window's own close button, so the same conditions
        // apply and the program may stay open.
        close();
        break;
    case ID_PROPERTIES:
    {
        CDlgProperties dialog(m_App, this);
        dialog.exec();
        break;
    }
    case ID_APP_ABOUT:
    {
        CAboutDlg dialog(m_App, this);
        dialog.exec();
        break;
    }
    case ID_LANGUAGE:
    {
        CLanguageSelectionDlg dialog(m_App, this);
        dialog.exec();
        break;
    }
    case ID_RECEIVE_PARAMETER:
        m_App.OnReceiveParameterFromDevice();
        break;
    case ID_TRANSFER_ALL:
        m_App.OnTransferAllParameters();
        break;
    case ID_TRANSFER_MODIFIED:
        m_App.OnTransferModifiedParameters();
        break;
    case ID_RESET_READ_ONLY:
        ResetToReadOnly();
        break;
    case ID_REFRESH:
        m_App.OnRefresh();
        break;
    case ID_AUTO_REFRESH:
        m_App.OnAutomaticRefresh();
        break;
    case ID_RECONNECT:
        m_App.OnReconnect();
        break;
    case ID_DISCONNECT_KEEP_DATA:
        m_App.OnDisconnectKeepData();
        break;
    case ID_DISPLAY_SHORTCUTS:
        m_App.OnDisplayShortcutsWindow();
        break;
    case ID_DISPLAY_ANSI_NUMBERS:
        m_App.OnDisplayAnsiDeviceNumbers();
        break;
    case ID_SERVICE_INFO_MODE:
        m_App.OnServiceInfoMode();
        break;
    case ID_TRACE_CONSOLE:
        m_App.OnTraceConsole();
        break;
    case ID_CLOSE_ALL_WINDOWS:
        m_App.OnCloseAllWindows();
        break;
    case ID_WINDOW_CASCADE:
        m_pDocumentArea->cascadeSubWindows();
        break;
    case ID_WINDOW_TILE:
        m_pDocumentArea->tileSubWindows();
        break;
    case ID_NEXT_PANE:
        m_pDocumentArea->activateNextSubWindow();
        break;
    case ID_PREV_PANE:
        m_pDocumentArea->activatePreviousSubWindow();
        break;
    case ID_FOCUS_DEVICE_TREE:
        m_wndTreeBar->FocusTree();
        break;
    case ID_START_VIEWER:
        m_App.GetSiblingPrograms().OpenRecorderFileInViewer({}, m_App.GetSiblingOptions());
        break;
    case ID_START_PAGE_TOOL:
        m_App.GetSiblingPrograms().StartPageTool(m_App.GetSiblingOptions());
        break;
    case ID_START_SCADA_TOOL:
        m_App.GetSiblingPrograms().StartScadaMappingTool({}, m_App.GetSiblingOptions());
        break;
    case ID_OPEN_PROGRAM_MANUALS:
        m_App.GetSiblingPrograms().OpenFolderInExplorer(m_App.GetSiblingPrograms().GetProgramManualsFolder());
        break;
    case ID_OPEN_DEVICE_MANUALS:
        m_App.GetSiblingPrograms().OpenFolderInExplorer(m_App.GetDeviceManualsFolder());
        break;
    case ID_HELP:
        CProgramHelp::Show(m_App);
        break;
    case ID_PROJECT_MODIFY_PARAMETERS:
    case ID_PROJECT_COPY_SERVICE_INFO:
        m_App.OnProjectEngineeringCommand(commandId);
        break;
    case ID_MODIFY_PARAMETERS:
        // Without document windows or without an active list this does nothing and shows no
        // message, unlike the print command below.
        if (CDeviceDataList* list = m_pDocuments != nullptr ? m_pDocuments->GetActiveList() : nullptr)
            list->EditSelectedValue();
        break;
    case ID_CONNECTION_SETTINGS:
        ShowConnectionSettings();
        break;
    case ID_DIAGNOSTIC_WINDOW:
        m_App.OnToggleDiagnosticWindow();
        break;
    case ID_FILE_PRINT:
        if (m_pDocuments != nullptr)
            m_pDocuments->OnFilePrint();
        else
            ShowNotAvailable(commandId);
        break;
    case ID_COPY_PARAMETER_SETS:
    case ID_COPY_SELECTED_SET:
    case ID_COMPARE_PARAMETER_SETS:
    case ID_COMPARE_SELECTED_SET:
    case ID_COMPARE_WITH_FILE:
        RunParameterSetCommand(commandId);
        break;
    default:
        ShowNotAvailable(commandId);
        break;
    }
    // Nearly any command can change what is allowed next, so the update is requested for all of
    // them. It is queued, so it runs after this handler has returned to the event loop.
    RequestCommandUpdate();
}

// Accepts the close when no other close is in progress, no device operation is running and
// CloseActualDocument agrees. Every other path must call ignore, because a QCloseEvent left alone
// can still close the window.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    EntryPlogObject trace("CMainFrame::OnClose");
    // A second close while the first one asks its question does nothing.
    if (m_bClosing)
    {
        event->ignore();
        return;
    }
    // Closing disconnects, which must wait until a running device operation has ended (its
    // Cancel ends it at once).
    if (m_App.IsDeviceOperationRunning())
    {
        event->ignore();
        return;
    }
    // Set before CloseActualDocument, whose question lets further events in, among them a second
    // close.
    m_bClosing = true;
    if (m_App.CloseActualDocument(true))
    {
        // Stopped before the close is accepted, so the password handler does not run for a window
        // that is going away.
        m_PasswordTimer.stop();
        event->accept();
        return;
    }
    // Without this reset, a close the user once cancelled would make the first test ignore every
    // later attempt.
    m_bClosing = false;
    event->ignore();
}
