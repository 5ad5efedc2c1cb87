#pragma once

// The modeless, resizable window that lists every device call as it happens: a row when it is sent
// and one when it ends, with its outcome, method, duration, wall-clock time and error details. Its
// context menu pauses and continues the recording, clears the list and opens the Modbus gateway's
// own diagnostic window for connections through the gateway. The main frame holds the one window;
// closing it tells the frame, which then forgets and deletes it.

#include <QtWidgets/QDialog>

#include <cstdint>
#include <functional>
#include <string>

class CDiagnosticRowModel;
class CModbusTunnel_DiagnosticDlg;
class COmnivelApp;
class QAction;
class QMenu;
class QTableView;

class CDlgDeviceCommunicationDiagnostic : public QDialog
{
public:
    CDlgDeviceCommunicationDiagnostic(COmnivelApp& app, QWidget* mainWindow, std::function<void()> onClosed);

    // Shows the window below the main window; false when it could not be shown.
    bool CreateModeless();
    void AddServiceEvent(int code, const std::string& method, int elapsedMs, const std::string& details);
    // A tunnel's report, for the Modbus gateway's window; dropped while that window is closed.
    void SetConnectionReport(const std::string& text, const std::string& details);
    // The Modbus gateway's window while it is open.
    CModbusTunnel_DiagnosticDlg* GetModbusDiagnostic() const { return m_pModbusDiagnosticDlg; }
    // Deletes the Modbus gateway's window and forgets it; nothing when there is none.
    void ReleaseModbusDiagnostic();

    CDiagnosticRowModel* GetModel() const { return m_pModel; }
    QTableView* GetList() const { return m_pList; }
    // The context menu with its commands brought up to date, as it opens.
    QMenu* UpdateContextMenu();
    QAction* GetMenuAction(std::uint32_t commandId) const;

    // Esc closes the window as its system menu does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void PlaceBelowMainWindow();

    COmnivelApp& m_App;
    QWidget* m_pMainWindow;
    std::function<void()> m_OnClosed;
    CDiagnosticRowModel* m_pModel;
    QTableView* m_pList;
    QMenu* m_pMenu;
    QAction* m_pPause;
    QAction* m_pContinue;
    QAction* m_pClearAll;
    QAction* m_pModbusDiagnostic;
    CModbusTunnel_DiagnosticDlg* m_pModbusDiagnosticDlg = nullptr;
};
