/*
 * Builds the main window and passes commands, drops and print jobs on to the application object
 * and the data manager. An action made by AddCommand sends its id to CFenwoldApp::OnCommand, and
 * UpdateCommandStates then sets the actions to the states the application reports; a timer and
 * opening menus ask for the same refresh. The views are members placed in two nested splitters, so
 * the destructor takes them out before Qt's parent ownership can act.
 */
#include "viewer/ui/CMainFrame.h"

#include "platform/MessageBox.h"
#include "platform/ProgramPaths.h"
#include "platform/RegistryHive.h"
#include "platform/Resources.h"
#include "ui_common/UiText.h"
#include "viewer/CDatenVerwaltung.h"
#include "viewer/ViewerStringIds.h"
#include "viewer/app/ViewerCommands.h"
#include "viewer/ui/CAboutDlg.h"
#include "viewer/ui/CQtCanvas.h"
#include "viewer/ui/CViewerImages.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>

#include <sstream>

using namespace Viewer;
using namespace ViewerCommand;

namespace
{

constexpr const char* PLACEMENT_VALUE = "Position";
// How often the toolbar follows the commands' states while nothing else asks for them.
constexpr int UPDATE_INTERVAL_MS = 250;

// The menu text and, after its tab, the shortcut the action answers to.
void SetMenuText(QAction& action, const std::string& text)
{
    // A text of Open, a tab and Ctrl+O becomes the text Open with the shortcut Ctrl+O. Without a
    // tab, find gives npos and substr returns the whole text.
    const std::size_t tab = text.find('\t');
    action.setText(ToQString(text.substr(0, tab)));
    if (tab != std::string::npos)
        action.setShortcut(QKeySequence(ToQString(text.substr(tab + 1))));
}

} // namespace

CMainFrame::CMainFrame(CFenwoldApp& app, QWidget* parent)
    : QMainWindow(parent), m_App(app), m_Manager(app.Manager()), m_Splitter(Qt::Horizontal),
      m_RulerSplitter(Qt::Vertical), m_Ruler(m_Manager), m_Curves(m_Manager)
{
    CViewerImages::Init();
    setObjectName("SablonMainFrame");
    // The menus come before the toolbar, which reuses the actions they put into m_Actions.
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();

    // The title comes from the OEM library where there is one, else from the language's texts.
    COemBranding& branding = m_App.GetBranding();
    // The OEM resources are selected only while the title is loaded, and restored only if the
    // selection worked. The menus are already built by then, so their texts are not affected.
    const bool oem = branding.SelectOemResources();
    m_Title = ToQString(LoadString(IDS_APP_TITLE));
    if (oem)
        branding.RestoreResources();
    if (m_Title.isEmpty())
        m_Title = ToQString(branding.GetApplicationName());
    setWindowTitle(m_Title);
    setWindowIcon(CViewerImages::ProgramIcon(branding.GetIcon()));

    m_RulerSplitter.setHandleWidth(3);
    m_RulerSplitter.setChildrenCollapsible(false);
    m_RulerSplitter.addWidget(&m_Ruler);
    m_RulerSplitter.addWidget(&m_Curves);
    m_RulerSplitter.setStretchFactor(1, 1);
    m_Splitter.addWidget(&m_TreePane);
    m_Splitter.addWidget(&m_RulerSplitter);
    m_Splitter.addWidget(&m_Slider);
    m_Splitter.setStretchFactor(1, 1);
    m_Splitter.setChildrenCollapsible(false);
    m_Slider.hide();
    setCentralWidget(&m_Splitter);

    m_Curves.SetRulerView(&m_Ruler);
    m_TreePane.GetTree().SetPartner(&m_Manager);
    m_TreePane.GetTree().SetDropView(&m_Curves);
    setAcceptDrops(true);

    resize(1100, 700);
    // Comes after resize so that the default size stands when no usable placement is stored.
    RestorePlacement();
    connect(&m_UpdateTimer, &QTimer::timeout, this, [this] { UpdateCommandStates(); });
    m_UpdateTimer.start(UPDATE_INTERVAL_MS);
    UpdateCommandStates();
}

CMainFrame::~CMainFrame()
{
    // The splitters would delete the views they hold; the views are members of this frame.
    m_Slider.setParent(nullptr);
    m_Curves.setParent(nullptr);
    m_Ruler.setParent(nullptr);
    m_TreePane.setParent(nullptr);
    m_RulerSplitter.setParent(nullptr);
    takeCentralWidget();
}

// Makes the action that the menu and the toolbar share and files it in m_Actions under its id. The
// id must be one that Find knows, as its result is used at once.
QAction* CMainFrame::AddCommand(QMenu* menu, std::uint32_t id)
{
    const dt_command* command = Find(id);
    auto* action = new QAction(this);
    SetMenuText(*action, LoadString(command->textId));
    action->setCheckable(command->checkable);
    action->setIcon(CViewerImages::CommandIcon(id));
    action->setIconVisibleInMenu(false);
    const std::string tip = ButtonTooltip(id);
    action->setToolTip(ToQString(tip));
    action->setStatusTip(ToQString(tip));
    // Qt flips a checkable action by itself on a click. The refresh after the command sets the
    // mark to what the application reports, whether or not the command took effect.
    connect(action, &QAction::triggered, this,
            [this, id]
            {
                m_App.OnCommand(id);
                UpdateCommandStates();
            });
    menu->addAction(action);
    m_Actions[id] = action;
    return action;
}

void CMainFrame::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(ToQString(LoadString(IDS_MENU_FILE)));
    AddCommand(file, OPEN);
    m_RecentMenu = file->addMenu(ToQString(LoadString(IDS_COMMAND_RECENT)));
    file->addSeparator();
    AddCommand(file, FREEZE_VIEW);
    QMenu* exports = file->addMenu(ToQString(LoadString(IDS_MENU_EXPORT)));
    for (const std::uint32_t id : {EXPORT_ASCII, EXPORT_LOOK, EXPORT_COMTRADE_1997, EXPORT_COMTRADE_2013})
        AddCommand(exports, id);
    file->addSeparator();
    AddCommand(file, PRINT);
    AddCommand(file, PRINT_PREVIEW);
    file->addSeparator();
    AddCommand(file, EXIT);

    QMenu* view = menuBar()->addMenu(ToQString(LoadString(IDS_MENU_VIEW)));
    for (const std::uint32_t id :
         {ADJUST_X_AXIS, MEASURED_VALUES, TIME_AXIS, DIGITAL_CHANNELS, SAMPLE_POINTS, GRID, TIME_SLIDER})
        AddCommand(view, id);
    QMenu* zoom = menuBar()->addMenu(ToQString(LoadString(IDS_MENU_ZOOM)));
    for (const std::uint32_t id : {ORIGINAL_SIZE, ZOOM_IN, ZOOM_OUT, AXIS_STRETCHING, STRETCH_TIME_AXIS})
        AddCommand(zoom, id);
    QMenu* preferences = menuBar()->addMenu(ToQString(LoadString(IDS_MENU_PREFERENCES)));
    AddCommand(preferences, EDIT_PREFERENCES);
    QMenu* help = menuBar()->addMenu(ToQString(LoadString(IDS_MENU_HELP)));
    AddCommand(help, HELP);
    AddCommand(help, ABOUT);
    for (QMenu* menu : {file, exports, view, zoom, preferences, help})
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
    RecentFilesChanged();
}

void CMainFrame::BuildToolBar()
{
    m_ToolBar.setObjectName("SablonToolBar");
    m_ToolBar.setIconSize(QSize(24, 24));
    m_ToolBar.setMovable(false);
    // An id of 0 stands for a separator. Any other id must already have an action from BuildMenus,
    // since at throws for a missing one.
    for (const std::uint32_t id : TOOLBAR)
    {
        if (id == 0)
            m_ToolBar.addSeparator();
        else
            m_ToolBar.addAction(m_Actions.at(id));
    }
    addToolBar(Qt::TopToolBarArea, &m_ToolBar);
}

void CMainFrame::BuildStatusBar()
{
    statusBar()->addWidget(&m_Panes[0], 1);
    statusBar()->addPermanentWidget(&m_Panes[1]);
    statusBar()->addPermanentWidget(&m_Panes[2]);
    m_Panes[1].setFixedWidth(STATUS_PANE_1_WIDTH);
    m_Panes[2].setFixedWidth(STATUS_PANE_2_WIDTH);
}

QAction* CMainFrame::Action(std::uint32_t id) const
{
    const auto found = m_Actions.find(id);
    return found != m_Actions.end() ? found->second : nullptr;
}

void CMainFrame::UpdateCommandStates()
{
    for (const auto& [id, action] : m_Actions)
    {
        const CFenwoldApp::dt_command_state state = m_App.GetCommandState(id);
        action->setEnabled(state.enabled);
        // setChecked emits toggled but not triggered, so this refresh does not run a command.
        if (action->isCheckable())
            action->setChecked(state.checked);
    }
}

void CMainFrame::RecentFilesChanged()
{
    if (m_RecentMenu == nullptr)
        return;
    m_RecentMenu->clear();
    const std::vector<std::string>& files = m_App.GetRecentFiles();
    // Both ends of the id range count, so there is room for RECENT_LAST - RECENT_FIRST + 1 files.
    // The third file has i = 2, the id RECENT_FIRST + 2 and the access key 3.
    for (std::size_t i = 0; i < files.size() && i <= RECENT_LAST - RECENT_FIRST; ++i)
    {
        const std::uint32_t id = RECENT_FIRST + static_cast<std::uint32_t>(i);
        // The path goes in with the last arg call, so a %1 inside a file name is not taken for a
        // place marker.
        QAction* action = m_RecentMenu->addAction(QString("&%1 %2").arg(i + 1).arg(ToQString(files[i])));
        connect(action, &QAction::triggered, this,
                [this, id]
                {
                    m_App.OnCommand(id);
                    UpdateCommandStates();
                });
    }
    m_RecentMenu->setEnabled(!files.empty());
}

void CMainFrame::AddFileToRecentList(const std::string& path)
{
    m_App.AddFileToRecentList(path);
    RecentFilesChanged();
}

void CMainFrame::SetDocumentTitle(const std::string& path)
{
    const QString name = QFileInfo(ToQString(path)).fileName();
    setWindowTitle(name.isEmpty() ? m_Title : name + " - " + m_Title);
}

void CMainFrame::RepaintCurveView()
{
    // The viewport is the widget that shows the curves; updating the scroll area itself would not
    // repaint it.
    m_Curves.viewport()->update();
}

void CMainFrame::RepaintRulerView()
{
    m_Ruler.update();
}

void CMainFrame::BeginWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CMainFrame::EndWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

COLORREF CMainFrame::GetWindowBackgroundColour() const
{
    return ToColorRef(m_Curves.viewport()->palette().color(QPalette::Base));
}

COLORREF CMainFrame::GetTooltipTextColour() const
{
    return ToColorRef(QApplication::palette().color(QPalette::ToolTipText));
}

dt_size CMainFrame::GetCurveViewClientSize() const
{
    const QSize size = m_Curves.viewport()->size();
    return {size.width(), size.height()};
}

// Panes other than 0 to 2 are ignored. Pane 1 gets its width only for a text of two or more bytes,
// so an empty text or a single blank closes it.
void CMainFrame::SetStatusText(int pane, const std::string& text)
{
    if (pane < 0 || pane > 2)
        return;
    // The sliders' pane closes while it has nothing to say.
    if (pane == 1)
        m_Panes[1].setFixedWidth(text.size() > 1 ? STATUS_PANE_1_WIDTH : 0);
    m_Panes[pane].setText(ToQString(text));
}

QString CMainFrame::GetStatusText(int pane) const
{
    return pane >= 0 && pane <= 2 ? m_Panes[pane].text() : QString();
}

int CMainFrame::GetStatusPaneWidth(int pane) const
{
    return pane >= 0 && pane <= 2 ? m_Panes[pane].width() : 0;
}

void CMainFrame::ClearAdjustXAxisToggle()
{
    if (m_App.GetCommandState(ADJUST_X_AXIS).checked)
        m_App.OnCommand(ADJUST_X_AXIS);
    UpdateCommandStates();
}

CMeasuredValuesList* CMainFrame::GetMeasuredValuesList()
{
    return m_SliderShown ? &m_Slider : nullptr;
}

void CMainFrame::ToggleTimeSlider()
{
    m_Slider.Prepare(m_App.GetPreferences().GetDisplayFont());
    m_SliderToggle = !m_SliderToggle;
    // The sizes are read before setVisible changes the layout. If the tree and the slider do not
    // fit into the width, tree and middle both become a third of it: 300 each at a width of 900.
    QList<int> sizes = m_Splitter.sizes();
    const int total = width();
    int tree = sizes.value(0);
    int middle = total - tree - SLIDER_WIDTH;
    if (middle < 0)
        tree = middle = total / 3;
    m_Slider.setVisible(m_SliderToggle);
    m_Splitter.setSizes({tree, m_SliderToggle ? middle : total, m_SliderToggle ? SLIDER_WIDTH : 0});
    // GetMeasuredValuesList returns the pane only while this flag is set, so the flag changes
    // before the manager refreshes the pane. The time slider is switched on only if that refresh
    // gives at least 1.
    m_SliderShown = m_SliderToggle;
    if (!m_SliderShown)
        m_Manager.SetTimeSlider(false);
    else if (m_Manager.RefreshTimeSliderPane() >= 1)
        m_Manager.SetTimeSlider(true);
    UpdateCommandStates();
}

void CMainFrame::ResetTimeSliderState()
{
    m_SliderShown = false;
    m_Manager.SetTimeSlider(false);
}

// Serves the printer and the preview alike. The canvas covers the printable area in pixels at the
// printer's resolution, and BeginPrinting gives the number of pages; fewer than 1 ends the job
// with false.
bool CMainFrame::PrintTo(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    CQtCanvas canvas(painter, dt_size{page.width(), page.height()});
    const int pages = m_Manager.BeginPrinting(&canvas);
    if (pages < 1)
    {
        painter.end();
        return false;
    }
    // A from or to page of 0 means that no limit was chosen. With 5 pages and a choice of 2 to 9,
    // pages 2 to 5 are printed.
    const int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), pages) : pages;
    for (int number = first; number <= last; ++number)
    {
        // The printer starts on a fresh page, so newPage is called only between pages; before the
        // first it would add a blank sheet.
        if (number > first)
            printer.newPage();
        m_Manager.PrintPage(&canvas, number);
    }
    painter.end();
    return true;
}

void CMainFrame::Print(bool preview)
{
    QPrinter printer(QPrinter::HighResolution);
    if (preview)
    {
        QPrintPreviewDialog dialog(&printer, this);
        // The preview may ask for its pages several times, for instance after a change of
        // orientation, so PrintTo lays them out anew on each request.
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter* target) { PrintTo(*target); });
        dialog.exec();
        return;
    }
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}

void CMainFrame::ShowAboutBox()
{
    CAboutDlg dialog(m_App.GetBranding(), m_App.IsReleasedInstallation(), ProgramFile(), this);
    dialog.exec();
}

// Both checks come before anything is changed, so a refused drop leaves the open workspace and the
// slider pane alone. The extension is passed with its dot, for example .cfg.
void CMainFrame::DropFiles(const std::vector<std::string>& paths)
{
    if (paths.size() != 1)
    {
        ShowMessage(LoadString(IDS_DROP_ONE_FILE), MessageButtons::ok, MessageIcon::warning);
        return;
    }
    const std::string extension = std::filesystem::path(paths.front()).extension().string();
    if (!m_Manager.IsSupportedFile(extension))
    {
        ShowMessage(LoadString(IDS_INVALID_DROPPED_FILE), MessageButtons::ok, MessageIcon::warning);
        return;
    }
    if (m_Manager.IsWorkspaceChanged())
        m_Manager.OfferFreezeView();
    if (m_SliderShown)
        ToggleTimeSlider();
    m_Manager.OpenRecorderFile(paths.front());
    UpdateCommandStates();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    // The paths are copied out because DropFiles runs after the event is gone. A URL that is no
    // local file adds an empty string and still counts towards the one file allowed.
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        paths.push_back(url.toLocalFile().toStdString());
    event->acceptProposedAction();
    // The message box of a refused drop comes after the drop has ended.
    QTimer::singleShot(0, this, [this, paths] { DropFiles(paths); });
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A false answer keeps the window open, with the timer running and no placement saved.
    if (!m_Manager.AskFreezeView())
    {
        event->ignore();
        return;
    }
    SavePlacement();
    m_UpdateTimer.stop();
    event->accept();
}

void CMainFrame::SavePlacement() const
{
    // geometry leaves out the window's frame, as setGeometry does in RestorePlacement; with
    // frameGeometry the window would shift on each start. The stored text is x, y, width and
    // height, such as 100 80 1100 700.
    const QRect frame = geometry();
    std::ostringstream text;
    text << frame.x() << ' ' << frame.y() << ' ' << frame.width() << ' ' << frame.height();
    CRegistryChanges changes;
    changes.CreateKey(CFenwoldApp::PLACEMENT_KEY);
    changes.SetString(CFenwoldApp::PLACEMENT_KEY, PLACEMENT_VALUE, text.str());
    CRegistryHive::User().Commit(changes);
}

void CMainFrame::RestorePlacement()
{
    const CRegistryTree tree = CRegistryHive::User().Read();
    const dt_registry_value* value = tree.FindValue(CFenwoldApp::PLACEMENT_KEY, PLACEMENT_VALUE);
    if (value == nullptr || value->type != RegistryType::string)
        return;
    std::istringstream text(value->text);
    // x and y may be negative, as on a screen to the left of the main one. The text 100 80 150 700
    // is dropped because the width 150 is below 200.
    int x = 0, y = 0, w = 0, h = 0;
    // A placement that cannot be read, or too small to use, leaves the default.
    if (text >> x >> y >> w >> h && w >= 200 && h >= 150)
        setGeometry(x, y, w, h);
}
