#pragma once

// The Modbus gateway's own diagnostic window: a row for each step the tunnel reports (status, the
// device method being called, the time with milliseconds, details), the newest scrolled into view
// and selected. The communication diagnostic window owns it, opens it from its context menu and
// forgets it when it closes.

#include <QtWidgets/QDialog>

#include <functional>
#include <string>

class COmnivelApp;
class QTableWidget;

class CModbusTunnel_DiagnosticDlg : public QDialog
{
public:
    // The rows kept; the oldest go first.
    static constexpr int ROW_LIMIT = 10000;

    CModbusTunnel_DiagnosticDlg(COmnivelApp& app, QWidget* owner, std::function<void()> onClosed);

    bool Create();
    void SetConnectionReport(const std::string& status, const std::string& details);
    QTableWidget* GetList() const { return m_pList; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    COmnivelApp& m_App;
    std::function<void()> m_OnClosed;
    QTableWidget* m_pList;
};
