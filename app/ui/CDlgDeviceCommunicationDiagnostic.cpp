/*
 * Lists device calls in a table and follows the newest one, with a context menu that steers the
 * recording. Events enter through AddServiceEvent and go to the model; a new row moves the
 * selection and the view. Connection reports bypass the table and go to the Modbus window, while
 * that one is open. The pointer to that window is the shared state: it decides whether the menu
 * command opens or closes, whether reports are dropped and whether the menu shows a check mark.
 * CreateModeless comes after construction, and closing ends in the callback given by the owner.
 */
#include "app/ui/CDlgDeviceCommunicationDiagnostic.h"

#include "app/COmnivelApp.h"
#include "app/ui/CDiagnosticRowModel.h"
#include "app/ui/CModbusTunnel_DiagnosticDlg.h"
#include "app/ui/UiText.h"
#include "connection/MessageText.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace
{

// Serves as the height of the window and as its distance from the bottom of the screen when there
// is too little room below the main window.
constexpr int WINDOW_HEIGHT = 220;

} // namespace

// Pause and Continue are added to the menu in the initializer list, so the class must declare
// m_pMenu before both actions.
CDlgDeviceCommunicationDiagnostic::CDlgDeviceCommunicationDiagnostic(COmnivelApp& app, QWidget* mainWindow,
                                                                     std::function<void()> onClosed)
    : QDialog(mainWindow, Qt::Window), m_App(app), m_pMainWindow(mainWindow), m_OnClosed(std::move(onClosed)),
      m_pModel(new CDiagnosticRowModel(CDiagnosticRowLog::DEFAULT_ROW_LIMIT, this)),
      m_pList(new QTableView(this)), m_pMenu(new QMenu(this)), m_pPause(m_pMenu->addAction("&Pause")),
      m_pContinue(m_pMenu->addAction("Con&tinue"))
{
    setObjectName("DeviceCommunicationDiagnostic");
    setModal(false);
    setSizeGripEnabled(true);
    m_pMenu->addSeparator();
    m_pClearAll = m_pMenu->addAction("Clear &All");
    m_pMenu->addSeparator();
    m_pModbusDiagnostic = m_pMenu->addAction("Modbus Gateway Diagnostic");
    m_pModbusDiagnostic->setCheckable(true);
    connect(m_pPause, &QAction::triggered, this, [this] { m_pModel->GetLog().Pause(); });
    connect(m_pContinue, &QAction::triggered, this, [this] { m_pModel->GetLog().Continue(); });
    connect(m_pClearAll, &QAction::triggered, this, [this] { m_pModel->Clear(); });
    // One command opens and closes the gateway window, depending on the pointer.
    // ReleaseModbusDiagnostic, handed over as the callback, is what clears the pointer; the
    // closing branch leaves it alone.
    connect(m_pModbusDiagnostic, &QAction::triggered, this,
            [this]
            {
                if (m_pModbusDiagnosticDlg != nullptr)
                {
                    m_pModbusDiagnosticDlg->close();
                    return;
                }
                m_pModbusDiagnosticDlg =
                    new CModbusTunnel_DiagnosticDlg(m_App, this, [this] { ReleaseModbusDiagnostic(); });
                m_pModbusDiagnosticDlg->Create();
            });

    m_pList->setModel(m_pModel);
    m_pList->setShowGrid(true);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setWordWrap(false);
    m_pList->verticalHeader()->hide();
    m_pList->verticalHeader()->setDefaultSectionSize(m_pList->fontMetrics().height() + 6);
    m_pList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pList->horizontalHeader()->setStretchLastSection(true);
    // With this policy Qt passes a right click on the list on to its parent, so it arrives in
    // contextMenuEvent of this window.
    m_pList->setContextMenuPolicy(Qt::NoContextMenu);
    for (int column = 0; column < m_pModel->columnCount(); ++column)
        m_pList->setColumnWidth(column, CDiagnosticRowLog::COLUMNS[column].width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_pList);
}

bool CDlgDeviceCommunicationDiagnostic::CreateModeless()
{
    setWindowTitle(ToQString(RpcServicesFromDevice::FormatMessageText(LoadString(IDS_DIAGNOSTIC_TITLE),
                                                                      {m_App.GetApplicationName()})));
    PlaceBelowMainWindow();
    show();
    return isVisible();
}

// Puts the window directly under the main window if more than five title bar heights remain there,
// otherwise at the bottom edge of the screen. With a screen height of 1080 and a title bar of 30
// the limit is 930: a main window ending at 900 gives top 900, one ending at 1000 gives 1080 - 220
// = 860.
void CDlgDeviceCommunicationDiagnostic::PlaceBelowMainWindow()
{
    // The fixed sizes here and below stand in when there is no main window or no screen to ask.
    const QRect main = m_pMainWindow != nullptr ? m_pMainWindow->frameGeometry() : QRect(0, 0, 800, 600);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen != nullptr ? screen->geometry().height() : 768;
    const int caption = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int top = main.bottom() < screenHeight - 5 * caption ? main.bottom() : screenHeight - WINDOW_HEIGHT;
    setGeometry(main.left(), top, main.width(), WINDOW_HEIGHT);
}

void CDlgDeviceCommunicationDiagnostic::AddServiceEvent(int code, const std::string& method, int elapsedMs,
                                                        const std::string& details)
{
    // On false the selection and the scroll position stay as they are.
    if (!m_pModel->AddServiceEvent(code, method, elapsedMs, details))
        return;
    const QModelIndex last = m_pModel->index(m_pModel->rowCount() - 1, 0);
    m_pList->selectRow(last.row());
    m_pList->scrollTo(last);
}

void CDlgDeviceCommunicationDiagnostic::SetConnectionReport(const std::string& text,
                                                            const std::string& details)
{
    if (m_pModbusDiagnosticDlg != nullptr)
        m_pModbusDiagnosticDlg->SetConnectionReport(text, details);
}

// Works as the gateway window's own callback, so that window may still be executing; deleteLater
// postpones the deletion to the event loop. The pointer is cleared at once, which makes a second
// call harmless and lets the menu open a new window.
void CDlgDeviceCommunicationDiagnostic::ReleaseModbusDiagnostic()
{
    if (m_pModbusDiagnosticDlg == nullptr)
        return;
    m_pModbusDiagnosticDlg->deleteLater();
    m_pModbusDiagnosticDlg = nullptr;
}

QMenu* CDlgDeviceCommunicationDiagnostic::UpdateContextMenu()
{
    const bool recording = m_pModel->GetLog().IsRecording();
    m_pPause->setEnabled(recording);
    m_pContinue->setEnabled(!recording);
    m_pClearAll->setEnabled(m_pModel->rowCount() > 0);
    m_pModbusDiagnostic->setEnabled(m_App.GetSettings().GetConnectionType() == "ModbusTcpIpGateway");
    // Triggering a checkable action flips its mark by itself, so the mark is set again from the
    // pointer before the menu is shown.
    m_pModbusDiagnostic->setChecked(m_pModbusDiagnosticDlg != nullptr);
    return m_pMenu;
}

// Gives null for an id that is not in this menu, so callers have to test the result.
QAction* CDlgDeviceCommunicationDiagnostic::GetMenuAction(std::uint32_t commandId) const
{
    switch (commandId)
    {
    case ID_DIAGNOSTIC_PAUSE:
        return m_pPause;
    case ID_DIAGNOSTIC_CONTINUE:
        return m_pContinue;
    case ID_DIAGNOSTIC_CLEAR_ALL:
        return m_pClearAll;
    case ID_MODBUS_GATEWAY_DIAGNOSTIC:
        return m_pModbusDiagnostic;
    default:
        return nullptr;
    }
}

void CDlgDeviceCommunicationDiagnostic::contextMenuEvent(QContextMenuEvent* event)
{
    // popup returns at once; the chosen command runs later through the connections made in the
    // constructor.
    UpdateContextMenu()->popup(event->globalPos());
}

// Goes through close() because the clean-up and the owner's callback hang on closeEvent.
void CDlgDeviceCommunicationDiagnostic::reject()
{
    close();
}

// Does not call the base class, whose handler would call reject() and lead back to close(). The
// owner's callback comes last because the owner may delete this window in it; no member may be
// touched afterwards.
void CDlgDeviceCommunicationDiagnostic::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_pModbusDiagnosticDlg != nullptr)
        m_pModbusDiagnosticDlg->close();
    if (m_OnClosed)
        m_OnClosed();
}
