// The main frame's title, status panes, bars and the events of the connection's threads; its file
// dialogs, wait cursor and progress windows.
#include "app/ui/CMainFrame.h"

#include "app/COmnivelApp.h"
#include "app/ui/CDlgConnectionSettings_PropSheet.h"
#include "app/ui/CDlgConvertInfo.h"
#include "app/ui/CDlgDeviceCommunicationDiagnostic.h"
#include "app/ui/CDlgProgress.h"
#include "app/ui/CDlgSelectConnectedDevice.h"
#include "app/ui/CDocumentWindows.h"
#include "app/ui/CFileDialogFilter.h"
#include "app/ui/CMdiClientArea.h"
#include "app/ui/CStatusBarPane.h"
#include "app/ui/CTreeCtrlBar.h"
#include "app/ui/CUiResources.h"
#include "app/ui/CWndShortcutsBar.h"
#include "app/ui/UiText.h"
#include "connection/CSelectConnectedDeviceList.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QStatusBar>

// ---- Status bar ----

void CMainFrame::CreateStatusBar()
{
    // QMainWindow::statusBar() makes the bar on its first call and owns it, so the frame only
    // keeps the pointer.
    m_wndStatusBar = statusBar();
    m_wndStatusBar->setObjectName("StatusBar");
    m_Panes[PANE_DEVICE] = new CStatusBarPane(200, m_wndStatusBar);
    m_Panes[PANE_ACTIVITY] = new CStatusBarPane(0, m_wndStatusBar);
    m_Panes[PANE_ACCESS] = new CStatusBarPane(0, m_wndStatusBar);
    m_Panes[PANE_AUTO_REFRESH] = new CStatusBarPane(0, m_wndStatusBar);
    m_Panes[PANE_SERVICE_INFO] = new CStatusBarPane(0, m_wndStatusBar);
    m_Panes[PANE_CONNECTION] = new CStatusBarPane(350, m_wndStatusBar);
    // The map is walked in key order, so the enum values fix the order on screen: PANE_DEVICE (1)
    // comes first and PANE_CONNECTION (6) last. Permanent widgets stay visible while showMessage
    // puts a text in the bar.
    for (const auto& [index, pane] : m_Panes)
        m_wndStatusBar->addPermanentWidget(pane);

    m_Panes[PANE_ACTIVITY]->SetAnimationFrames(CUiResources::Frames(CUiResources::Bitmap(IDB_ACTIVITY), 10));
    m_Panes[PANE_AUTO_REFRESH]->SetAnimationFrames({CUiResources::Icon(IDI_AUTO_REFRESH_1).pixmap(16, 16),
                                                    CUiResources::Icon(IDI_AUTO_REFRESH_2).pixmap(16, 16)});
    // The pane shows this picture until the first SetConnectionStatus call.
    m_Panes[PANE_CONNECTION]->SetImage(CUiResources::Bitmap(IDB_PANE_NOT_CONNECTED));
    // A double-click on the access pane relocks; the connection pane's does nothing.
    m_Panes[PANE_ACCESS]->SetOnDoubleClick([this] { ResetToReadOnly(); });
    m_wndStatusBar->showMessage(ToQString(LoadString(IDS_IDLE_MESSAGE)));
}

CStatusBarPane* CMainFrame::GetPane(Pane pane) const
{
    // Looks up with find, because operator[] would add a null entry for an unknown pane, and the
    // emptiness tests of the update methods would then take the panes for created.
    const auto found = m_Panes.find(pane);
    return found != m_Panes.end() ? found->second : nullptr;
}

void CMainFrame::UpdateTitle(const std::string& text)
{
    // The caption is made from the given text and the application's current title state, so a
    // change of that state alone also needs a call here to become visible.
    setWindowTitle(ToQString(CMainFrameTexts::MakeTitle(text, m_App.GetTitleState())));
    RequestCommandUpdate();
}

void CMainFrame::SetConnectionStatus(bool connected)
{
    // The map is empty until CreateStatusBar has run. Without this test the lookups below would
    // insert null panes and call through them.
    if (m_Panes.empty())
        return;
    // Only the loss of the connection touches the device pane here; UpdateDevicePane fills it.
    if (!connected)
        m_Panes[PANE_DEVICE]->SetText(QString());
    // Works on a local state whose flag is replaced by the argument, so the pane shows what the
    // caller reports even where the application's own flag differs at that moment.
    dt_connection_state state = m_App.GetConnectionState();
    state.connected = connected;
    m_Panes[PANE_CONNECTION]->Show(CMainFrameTexts::MakeConnectionPane(state));
    RequestCommandUpdate();
}

void CMainFrame::UpdateAccessLevelPane(bool unlocked)
{
    if (m_Panes.empty())
        return;
    // The level names are asked for only when something is unlocked; a locked pane gets an empty
    // list.
    m_Panes[PANE_ACCESS]->Show(CMainFrameTexts::MakeAccessLevelPane(
        unlocked,
        unlocked ? m_App.GetDeviceAccessManager().GetUnlockedLevelNames() : std::vector<std::string>()));
    RequestCommandUpdate();
}

// The pane depends on four things: the switch itself, the connection, an active document window
// and a running refresh. Only the first is passed in, so a change of one of the others shows after
// the next call.
void CMainFrame::UpdateAutoRefreshPane(bool on)
{
    if (m_Panes.empty())
        return;
    m_Panes[PANE_AUTO_REFRESH]->Show(CMainFrameTexts::MakeAutoRefreshPane(
        on, m_App.IsConnected(), HasActiveDocumentWindow(), m_App.IsRefreshBusy()));
    RequestCommandUpdate();
}

void CMainFrame::UpdateDevicePane()
{
    if (!m_Panes.empty())
        m_Panes[PANE_DEVICE]->SetText(ToQString(m_App.GetDevicePaneText()));
}

void CMainFrame::SetServiceInfoPane(bool on)
{
    if (!m_Panes.empty())
        m_Panes[PANE_SERVICE_INFO]->Show(CMainFrameTexts::MakeServiceInfoPane(on));
}

// A progress of 0 starts the animation and -1 stops it. Any other value, say 50 in the middle of a
// call, leaves a running animation as it is, unless automatic refresh is on, which stops it for
// every value.
void CMainFrame::SetActivityAnimation(int progress)
{
    if (m_Panes.empty())
        return;
    // With automatic refresh on, device calls never animate the pane.
    if (progress == -1 || m_App.IsAutoRefreshEnabled())
        m_Panes[PANE_ACTIVITY]->StopAnimation();
    else if (progress == 0)
        m_Panes[PANE_ACTIVITY]->StartAnimation(200);
}

// ---- The password timer ----

void CMainFrame::StartPasswordClearTimer()
{
    // Each accepted password starts the period again; after it the cache is cleared once.
    m_PasswordTimer.start(m_App.GetSettings().GetPasswordClearTime());
}

void CMainFrame::OnPasswordTimer()
{
    // The cache is emptied before the pane is set to locked, so the pane does not announce a lock
    // that is not yet in force.
    m_App.GetDeviceAccessManager().ClearPasswordCache();
    UpdateAccessLevelPane(false);
}

// The relock by hand takes the same two steps as the timer. It does not stop the timer, whose
// later timeout just repeats them.
void CMainFrame::ResetToReadOnly()
{
    m_App.GetDeviceAccessManager().ClearPasswordCache();
    UpdateAccessLevelPane(false);
}

// ---- The bars ----

void CMainFrame::ShowShortcutsBar(bool show)
{
    if (m_wndShortcutsBar != nullptr)
        m_wndShortcutsBar->setVisible(show);
}

void CMainFrame::RemoveAllShortcuts()
{
    if (m_wndShortcutsBar != nullptr)
        m_wndShortcutsBar->RemoveAllShortcuts();
}

void CMainFrame::AddShortcut(int commandId, const QPixmap& picture, const QString& label)
{
    if (m_wndShortcutsBar != nullptr)
        m_wndShortcutsBar->AddShortcut(commandId, picture, label);
}

// The click is handed on to the tree bar, which acts on the command; before the tree bar exists it
// is ignored.
void CMainFrame::OnShortcut(int commandId)
{
    if (m_wndTreeBar != nullptr)
        m_wndTreeBar->OnShortcut(commandId);
}

void CMainFrame::SetDocumentTabColour(bool yellow)
{
    if (m_pDocumentArea != nullptr)
        m_pDocumentArea->SetTabColour(yellow);
}

void CMainFrame::ResetTree()
{
    if (m_wndTreeBar != nullptr)
        m_wndTreeBar->ResetTree();
    // Requested even without a tree bar, as the command states can depend on more than the tree.
    RequestCommandUpdate();
}

void CMainFrame::RebuildTree()
{
    if (m_wndTreeBar != nullptr)
        m_wndTreeBar->RebuildTree();
    RequestCommandUpdate();
}

void CMainFrame::UpdateTabCaption()
{
    if (m_wndTreeBar != nullptr)
        m_wndTreeBar->UpdateTabCaption();
}

void CMainFrame::MarkImplausibleItems()
{
    if (m_wndTreeBar != nullptr)
        m_wndTreeBar->MarkImplausibleItems();
}

void CMainFrame::ClearItemMarks()
{
    if (m_wndTreeBar != nullptr)
        m_wndTreeBar->ClearItemMarks();
}

void CMainFrame::ReloadListViews()
{
    // The document windows are optional, so this and the two refresh methods below do nothing when
    // none were set.
    if (m_pDocuments != nullptr)
        m_pDocuments->ReloadListViews();
}

void CMainFrame::RefreshValueViews()
{
    if (m_pDocuments != nullptr)
        m_pDocuments->RefreshValueViews();
}

void CMainFrame::RefreshListWindows()
{
    if (m_pDocuments != nullptr)
        m_pDocuments->RefreshListWindows();
}

void CMainFrame::CloseAllDocuments()
{
    // Each subwindow gets a close event and may refuse it, so windows can still be open after this
    // call.
    if (m_pDocumentArea != nullptr)
        m_pDocumentArea->closeAllSubWindows();
}

bool CMainFrame::HasActiveDocumentWindow() const
{
    return m_pDocumentArea != nullptr && m_pDocumentArea->activeSubWindow() != nullptr;
}

CDeviceDataList* CMainFrame::GetActiveList() const
{
    return m_pDocuments != nullptr ? m_pDocuments->GetActiveList() : nullptr;
}

int CMainFrame::GetSelectedSetNumber() const
{
    // 0 stands for no tree bar.
    return m_wndTreeBar != nullptr ? m_wndTreeBar->GetSelectedSetNumber() : 0;
}

// ---- The events of the application's threads ----

void CMainFrame::PostAppEvent(const dt_app_event& event)
{
    // postEvent may be called from any thread and takes ownership of the event, which must
    // therefore come from new. The event holds its own dt_app_event, so the caller's may go out of
    // scope before delivery.
    QCoreApplication::postEvent(this, new CAppQtEvent(event));
}

// Runs in the frame's own thread, which is where the posted events may touch widgets. Everything
// that is not a CAppQtEvent goes to QMainWindow, which needs it for its normal work.
bool CMainFrame::event(QEvent* event)
{
    if (event->type() != CAppQtEvent::TYPE)
        return QMainWindow::event(event);
    // The cast relies on the type number alone, so no other event class sent to the frame may use
    // QEvent::User + 1.
    const dt_app_event& posted = static_cast<CAppQtEvent*>(event)->GetAppEvent();
    // Only the value 1 means that the link is up; every other value counts as a loss.
    if (posted.kind == AppEventKind::UpdateConnectStatus)
        OnUpdateConnectStatus(posted.value == 1);
    else if (posted.kind == AppEventKind::AutoRefresh)
        OnAutoRefresh();
    else if (posted.kind == AppEventKind::TunnelReports)
        m_App.OnTunnelReports();
    // The event counts as handled even when its kind matched none of the branches.
    return true;
}

void CMainFrame::OnUpdateConnectStatus(bool up)
{
    // The application takes the link's state (and on a loss its connected flag and the eRPC
    // gateway's server); the connection pane follows through the hooks.
    m_App.OnLinkStateChanged(up);
    // The application was told first because this pane, the device pane and the title all read
    // their state from it; the other way round they would show the state before the change.
    UpdateAutoRefreshPane(m_App.IsAutoRefreshEnabled());
    UpdateDevicePane();
    // The document's title, as every other title update gives it: received data has no path yet,
    // and an empty text would leave only the program's name in the title.
    UpdateTitle(m_App.GetParameterfileUtilities().GetTitle());
    LOG_INFO_(this) << "Set Connection closed status: " << (up ? 1 : 0);
    // Nothing else on a lost link: the document and its windows stay, the client stays until the
    // next connect or disconnect.
    RequestCommandUpdate();
}

void CMainFrame::OnAutoRefresh()
{
    m_App.OnRefresh();
}

bool CMainFrame::ShowConnectionSettings()
{
    bool accepted = false;
    {
        // The inner block destroys the sheet before the pane is updated.
        CDlgConnectionSettings_PropSheet sheet(m_App, this);
        accepted = sheet.exec() == QDialog::Accepted;
    }
    // The pane names the connection type, which the sheet may have changed.
    SetConnectionStatus(m_App.IsConnected());
    return accepted;
}

// The result of exec is not looked at: the answer is the index the list holds once the dialog has
// ended, whichever way it was closed.
int CMainFrame::SelectConnectedDevice(DeviceCommunicationUty::CSelectConnectedDeviceList& list)
{
    CDlgSelectConnectedDevice dialog(m_App, list, this);
    dialog.exec();
    return list.selectedIndex;
}

void CMainFrame::ToggleDiagnosticWindow()
{
    if (m_pDiagnosticWindow != nullptr)
    {
        // The pointer is not cleared here; that is the task of the callback given to the window
        // below.
        m_pDiagnosticWindow->close();
        return;
    }
    m_pDiagnosticWindow = new CDlgDeviceCommunicationDiagnostic(m_App, this,
                                                                [this]
                                                                {
                                                                    // deleteLater puts off the deletion until control is
                                                                    // back in the event loop, because the window may
                                                                    // still be running its own code when it calls this.
                                                                    // The pointer is cleared at once, so that
                                                                    // IsDiagnosticWindowOpen and the Add methods no
                                                                    // longer see the window.
                                                                    m_pDiagnosticWindow->deleteLater();
                                                                    m_pDiagnosticWindow = nullptr;
                                                                    RequestCommandUpdate();
                                                                });
    m_pDiagnosticWindow->CreateModeless();
    RequestCommandUpdate();
}

void CMainFrame::AddDiagnosticEntry(int code, const std::string& methodName, int elapsedMs,
                                    const std::string& details)
{
    // Entries that arrive while the window is closed are dropped; the frame does not keep them for
    // a later opening.
    if (m_pDiagnosticWindow != nullptr)
        m_pDiagnosticWindow->AddServiceEvent(code, methodName, elapsedMs, details);
}

void CMainFrame::AddDiagnosticText(const std::string& text, const std::string& details)
{
    if (m_pDiagnosticWindow != nullptr)
        m_pDiagnosticWindow->SetConnectionReport(text, details);
}

// ---- Dialogs, waiting and progress ----

bool CMainFrame::ShowOpenFileDialog(const dt_file_dialog& dialog, std::string& path)
{
    QFileDialog files(this, ToQString(dialog.title));
    // Set before the other properties, as Qt asks for this option.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptOpen);
    files.setFileMode(dialog.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = CFileDialogFilter::ToQtFilters(ToQString(dialog.filter));
    files.setNameFilters(filters);
    // The filter index counts from 1: with three filters, 2 selects filters[1], while 0 or 4
    // selects nothing and leaves the dialog's default.
    if (dialog.filterIndex >= 1 && dialog.filterIndex <= filters.size())
        files.selectNameFilter(filters[dialog.filterIndex - 1]);
    const QFileInfo initial(ToQString(dialog.initialPath));
    if (!dialog.initialPath.empty())
    {
        // An existing directory is opened as it is. Any other path, also one that does not exist,
        // is split: for "data/set1.x" the dialog opens "data" with "set1.x" as the chosen name.
        if (initial.isDir())
            files.setDirectory(initial.absoluteFilePath());
        else
        {
            files.setDirectory(initial.absolutePath());
            files.selectFile(initial.fileName());
        }
    }
    // On a cancel the caller's path stays untouched.
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return false;
    path = ToUtf8(files.selectedFiles().first());
    return true;
}

bool CMainFrame::ShowSaveFileDialog(const dt_file_dialog& dialog, std::string& path, int& filterIndex)
{
    return CFileDialogFilter::RunSaveDialog(this, dialog, path, filterIndex);
}

void CMainFrame::BeginWait(std::string_view statusText)
{
    // Waits may be nested, and each BeginWait needs its own EndWait. After two begins and one end
    // the depth is 1, and the wait cursor and the text remain.
    ++m_nWaitDepth;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // An empty text keeps the message that is already shown.
    if (!statusText.empty() && m_wndStatusBar != nullptr)
        m_wndStatusBar->showMessage(ToQString(std::string(statusText)));
}

void CMainFrame::EndWait()
{
    // A surplus EndWait is ignored; otherwise it would take a cursor off the stack that this count
    // did not put there.
    if (m_nWaitDepth == 0)
        return;
    --m_nWaitDepth;
    QGuiApplication::restoreOverrideCursor();
    // The idle text returns only when the outermost wait ends.
    if (m_nWaitDepth == 0 && m_wndStatusBar != nullptr)
        m_wndStatusBar->showMessage(ToQString(LoadString(IDS_IDLE_MESSAGE)));
}

void CMainFrame::ShowConvertResult(CConvertParameter& converter)
{
    // The conversion still waits on its indicator; the user reads the result with the usual pointer.
    if (m_nWaitDepth > 0)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    CDlgConvertInfo dialog(converter, m_App, this);
    dialog.exec();
    // Takes off the arrow put on above, so that the wait cursor beneath it shows again.
    if (m_nWaitDepth > 0)
        QGuiApplication::restoreOverrideCursor();
}

// Uses the same cursor stack as BeginWait but neither the depth nor the status text. Each call
// with true adds a level and one with false removes a level, so the calls must come in pairs.
void CMainFrame::SetWaitCursor(bool waiting)
{
    if (waiting)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

std::unique_ptr<CProgressDialog> CMainFrame::CreateProgressDialog(const std::string& caption,
                                                                  const std::string& message, int animation)
{
    // The caller owns the window through the returned pointer. The frame is passed as its parent,
    // so the pointer should be released while the frame still exists.
    return std::make_unique<CDlgProgress>(caption, message, animation, this);
}

void CMainFrame::PumpPendingMessage()
{
    // Handles waiting events for at most about 20 ms. User input and posted CAppQtEvents are among
    // them, so commands and link changes can run inside this call, and the caller's state must
    // allow for that.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
