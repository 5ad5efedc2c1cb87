/*
 * Hosts one view in an MDI child window with a toolbar and controls when that window may go. An
 * inner QMainWindow carries the toolbar and takes the view's widget as its central widget. Each
 * button calls the virtual OnCommand with its id, which derived frames override. Closing is
 * delayed while the view reads the device: the window hides, and a timer repeats the close until
 * the read has ended. The destructor then reports the frame to the templates.
 */
#include "views/ui/CMDIChildFrame.h"

#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "platform/Resources.h"
#include "views/ui/CDocumentView.h"

#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QToolBar>

namespace
{

// The tooltip of a command: the part of its prompt after the line break.
QString Tooltip(std::uint32_t id)
{
    const std::string prompt = LoadString(id);
    const std::size_t line = prompt.find('\n');
    return ToQString(line == std::string::npos ? prompt : prompt.substr(line + 1));
}

// The part before the line break: "Prints the window\nPrint" gives "Prints the window" here and
// "Print" in Tooltip. Without a line break both return the whole prompt.
QString StatusTip(std::uint32_t id)
{
    const std::string prompt = LoadString(id);
    return ToQString(prompt.substr(0, prompt.find('\n')));
}

// A closed window whose view reads the device looks this often whether the read has ended.
constexpr int CLOSE_POLL_MS = 50;

} // namespace

CMDIChildFrame::CMDIChildFrame(CDocumentTemplates& templates, DocumentKind kind)
    : m_Templates(templates), m_Kind(kind), m_pInner(new QMainWindow(this)),
      m_pToolBar(new QToolBar(m_pInner))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // QMainWindow makes itself a top-level window by default; this flag turns it into a plain
    // child that can be embedded.
    m_pInner->setWindowFlags(Qt::Widget);
    m_pToolBar->setObjectName("FrameToolBar");
    m_pToolBar->setMovable(false);
    m_pToolBar->setFloatable(false);
    m_pToolBar->setIconSize(QSize(24, 24));
    // Keeps the main window's context menu away, through which the user could hide the toolbar.
    m_pToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_pInner->addToolBar(Qt::TopToolBarArea, m_pToolBar);
    setWidget(m_pInner);
    m_CloseTimer.setInterval(CLOSE_POLL_MS);
    connect(&m_CloseTimer, &QTimer::timeout, this,
            [this]
            {
                // close() runs closeEvent again, which accepts once no read is pending.
                if (m_pView && m_pView->IsReadingDevice())
                    return;
                m_CloseTimer.stop();
                close();
            });
}

CMDIChildFrame::~CMDIChildFrame()
{
    // The view still exists at this point, but the derived part of the frame is already destroyed.
    m_Templates.OnFrameDestroyed(this);
}

int CMDIChildFrame::GetTreeItem() const
{
    return m_pView ? m_pView->GetTreeItem() : -1;
}

QAction* CMDIChildFrame::GetToolBarAction(std::uint32_t id) const
{
    const auto found = m_Actions.find(id);
    return found != m_Actions.end() ? found->second : nullptr;
}

void CMDIChildFrame::SetView(std::unique_ptr<CDocumentView> view)
{
    // The frame owns the view, while Qt makes the inner window the parent of its widget. A null
    // view leaves the central widget unchanged.
    m_pView = std::move(view);
    if (m_pView)
        m_pInner->setCentralWidget(m_pView->GetWidget());
}

void CMDIChildFrame::SetToolBarButtons(const std::vector<std::uint32_t>& ids)
{
    m_pToolBar->clear();
    // Emptied along with the toolbar so that GetToolBarAction cannot return a button of the
    // previous set.
    m_Actions.clear();
    for (const std::uint32_t id : ids)
    {
        if (id == 0)
        {
            m_pToolBar->addSeparator();
            continue;
        }
        QAction* action = m_pToolBar->addAction(CUiResources::CommandIcon(id), Tooltip(id));
        action->setToolTip(Tooltip(id));
        action->setStatusTip(StatusTip(id));
        action->setData(static_cast<uint>(id));
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_Actions.emplace(id, action);
    }
}

void CMDIChildFrame::OnCommand(std::uint32_t) {}

void CMDIChildFrame::UpdateCommands() {}

void CMDIChildFrame::closeEvent(QCloseEvent* event)
{
    if (m_pView && m_pView->IsReadingDevice())
    {
        // The read returns into the view: the window goes once it has.
        event->ignore();
        // IsClosing reports true from here on, although the object lives until the timer's close
        // succeeds.
        m_bClosePending = true;
        hide();
        m_CloseTimer.start();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    // The window is deleted once the events in hand are done.
    m_bClosed = event->isAccepted();
}
