#pragma once

// The one top-level window of Quarrow: the menu of eight popups with its accelerators, the main
// toolbar, the status bar with its seven panes, the device tree bar, the shortcuts bar and the
// document area with its tabs. It shows the state of the application object and of the device link
// in its title and panes, takes the events the connection's threads post to it, runs the timer that
// forgets cached device passwords, and closes the program through the application's close of the
// document.
//
// The sections follow the source files: CMainFrame.cpp (creation, menus, toolbar, commands and
// their update rules) and CMainFrame_Panes.cpp (title, panes, tree, events, timer, dialogs).

#include "app/CAppEventSink.h"
#include "app/CApplicationWindows.h"
#include "app/CCommandUpdateRules.h"
#include "app/CMainFrameHooks.h"
#include "app/ui/CQtClipboard.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QMainWindow>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CDlgDeviceCommunicationDiagnostic;
class CDocumentWindows;
class CMdiClientArea;
class COmnivelApp;
class CStatusBarPane;
class CTreeCtrlBar;
class CWndShortcutsBar;
class QAction;
class QMenu;
class QToolBar;

// An event of the application's threads (the link state, the automatic refresh), posted to the
// main frame with QCoreApplication::postEvent; the threads never touch a widget.
class CAppQtEvent : public QEvent
{
public:
    static constexpr QEvent::Type TYPE = static_cast<QEvent::Type>(QEvent::User + 1);
    explicit CAppQtEvent(const dt_app_event& event) : QEvent(TYPE), m_Event(event) {}
    const dt_app_event& GetAppEvent() const { return m_Event; }

private:
    dt_app_event m_Event;
};

class CMainFrame : public QMainWindow,
                   public CApplicationWindows,
                   public CMainFrameHooks,
                   public CAppEventSink
{
public:
    // The status panes by their index.
    enum Pane
    {
        PANE_DEVICE = 1,
        PANE_ACTIVITY = 2,
        PANE_ACCESS = 3,
        PANE_AUTO_REFRESH = 4,
        PANE_SERVICE_INFO = 5,
        PANE_CONNECTION = 6,
    };

    explicit CMainFrame(COmnivelApp& app);
    ~CMainFrame() override;

    // The document windows, given before the frame is made (CreateMainFrame); none by default.
    void SetDocumentWindows(CDocumentWindows* documents) { m_pDocuments = documents; }
    CDocumentWindows* GetDocumentWindows() const { return m_pDocuments; }

    // ---- CApplicationWindows ----
    bool CreateMainFrame(bool minimize) override;
    void UpdateTitle(const std::string& text) override;
    void UpdateDevicePane() override;
    void SetServiceInfoPane(bool on) override;
    void ShowShortcutsBar(bool show) override;
    void RemoveAllShortcuts() override;
    void ResetTree() override;
    void RebuildTree() override;
    void UpdateTabCaption() override;
    void MarkImplausibleItems() override;
    void ClearItemMarks() override;
    void CloseAllDocuments() override;
    void ReloadListViews() override;
    bool HasActiveDocumentWindow() const override;
    CDeviceDataList* GetActiveList() const override;
    int GetSelectedSetNumber() const override;
    bool ShowOpenFileDialog(const dt_file_dialog& dialog, std::string& path) override;
    bool ShowSaveFileDialog(const dt_file_dialog& dialog, std::string& path, int& filterIndex) override;
    void BeginWait(std::string_view statusText) override;
    void EndWait() override;
    void ShowConvertResult(CConvertParameter& converter) override;

    // ---- CMainFrameHooks ----
    bool ShowConnectionSettings() override;
    int SelectConnectedDevice(DeviceCommunicationUty::CSelectConnectedDeviceList& list) override;
    void SetConnectionPane(bool connected) override { SetConnectionStatus(connected); }
    void UpdateAccessLevelPane(bool unlocked) override;
    void RefreshAutoRefreshPane(bool autoRefresh) override { UpdateAutoRefreshPane(autoRefresh); }
    void RefreshValueViews() override;
    void RefreshListWindows() override;
    void UpdateTreeTabCaption() override { UpdateTabCaption(); }
    void RebuildDeviceTree() override { RebuildTree(); }
    void SetActivityAnimation(int progress) override;
    std::unique_ptr<CProgressDialog> CreateProgressDialog(const std::string& caption,
                                                          const std::string& message, int animation) override;
    void PumpPendingMessage() override;
    void SetWaitCursor(bool waiting) override;
    void SetSecureConnectionCursor(bool busy) override { SetWaitCursor(busy); }
    void StartPasswordClearTimer() override;
    void ToggleDiagnosticWindow() override;
    bool IsDiagnosticWindowOpen() const override { return m_pDiagnosticWindow != nullptr; }
    void AddDiagnosticEntry(int code, const std::string& methodName, int elapsedMs,
                            const std::string& details) override;
    void AddDiagnosticText(const std::string& text, const std::string& details) override;
    CDlgDeviceCommunicationDiagnostic* GetDiagnosticWindow() const { return m_pDiagnosticWindow; }

    // ---- CAppEventSink: from any thread ----
    void PostAppEvent(const dt_app_event& event) override;

    // ---- The panes ----
    void SetConnectionStatus(bool connected);
    void UpdateAutoRefreshPane(bool on);

    // ---- For the bars ----
    void AddShortcut(int commandId, const QPixmap& picture, const QString& label);
    void OnShortcut(int commandId);
    void SetDocumentTabColour(bool yellow);
    // The commands' states are brought up to date once the current event is handled.
    void RequestCommandUpdate();

    // ---- Commands ----
    void OnCommand(std::uint32_t commandId);
    // Asks every command's rule and sets its action.
    void UpdateCommandUI();
    void ResetToReadOnly();
    void OnUpdateConnectStatus(bool up);
    void OnAutoRefresh();

    // ---- What tests and the bars look at ----
    QAction* GetAction(std::uint32_t commandId) const;
    QMenu* GetMenu(int index) const;
    CStatusBarPane* GetPane(Pane pane) const;
    CTreeCtrlBar* GetTreeBar() const { return m_wndTreeBar; }
    CWndShortcutsBar* GetShortcutsBar() const { return m_wndShortcutsBar; }
    CMdiClientArea* GetDocumentArea() const { return m_pDocumentArea; }
    QToolBar* GetToolBar() const { return m_wndToolBar; }
    const QTimer& GetPasswordTimer() const { return m_PasswordTimer; }
    bool IsClosing() const { return m_bClosing; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Creation, step by step.
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateBars();
    QAction* MakeAction(std::uint32_t commandId, const QString& menuText);
    void FillRecentFiles();
    // A command whose window comes with a later part of the program.
    void ShowNotAvailable(std::uint32_t commandId);
    // Comparing and copying parameter sets, and comparing with a parameter file.
    void RunParameterSetCommand(std::uint32_t commandId);
    void OnPasswordTimer();

    COmnivelApp& m_App;
    CDocumentWindows* m_pDocuments = nullptr;
    // The communication diagnostic window while it is open; it is a child of the frame.
    CDlgDeviceCommunicationDiagnostic* m_pDiagnosticWindow = nullptr;
    QMenuBar* m_wndMenuBar = nullptr;
    QStatusBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    CTreeCtrlBar* m_wndTreeBar = nullptr;
    CWndShortcutsBar* m_wndShortcutsBar = nullptr;
    CMdiClientArea* m_pDocumentArea = nullptr;
    std::map<Pane, CStatusBarPane*> m_Panes;
    std::map<std::uint32_t, QAction*> m_Actions;
    std::vector<QMenu*> m_Menus;
    QMenu* m_pRecentMenu = nullptr;
    QTimer m_PasswordTimer;
    // The system clipboard for the texts the program copies, while the frame lives.
    CQtClipboard m_Clipboard;
    bool m_bCommandUpdatePending = false;
    int m_nWaitDepth = 0;
    bool m_bClosing = false;
};
