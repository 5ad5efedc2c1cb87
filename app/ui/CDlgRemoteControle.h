#pragma once

// "Remote Control of the Device": the relay's front-panel screen, read once a second, and its
// eight keys. Without the secured link the dialog talks to the device's own console service
// (keys by code, the screen read again 300 ms after each key); over the secured link it goes
// through RemoteHMI of the device service client (keys by name, the next tick shows the result).
// The variant is chosen once, at construction. The screen is shown as a monochrome copy at twice
// its size; Copy puts the full-colour picture on the clipboard. The automatic refresh pauses while
// the dialog exists.
//
// Every call lets window events through while it waits, so a key may be pressed, or the timer
// tick, during a call: such a key is sent once the call has ended, in the order pressed, and a
// tick is skipped. A key the device did not take is named below the keys.

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QDialog>

#include <deque>
#include <memory>
#include <string>

class CCustomToolTipCtrl;
class COmnivelApp;
class CRemoteConsoleClient;
class QLabel;
class QPushButton;

class CDlgRemoteControle : public QDialog
{
public:
    // One key of the panel: its button, the console's code and RemoteHMI's name.
    struct dt_key
    {
        int button;
        const char* caption;
        int code;
        const char* name;
    };
    static const dt_key KEYS[8];

    // consolePort: the port of the device's own console service.
    explicit CDlgRemoteControle(COmnivelApp& app, QWidget* parent = nullptr, int consolePort = 52155);
    ~CDlgRemoteControle() override;

    void OnTimer();
    void RefreshDisplay();
    void SendKey(int code, const char* name);
    void OnCopy();

    bool IsOwnConsole() const { return m_bOwnConsole; }
    // The full-colour picture of the last screen received; null before the first.
    const QImage& GetPicture() const { return m_Picture; }
    QPushButton* GetDisplay() const { return m_pDisplay; }
    QPushButton* GetKeyButton(int button) const;
    QPushButton* GetCopyButton() const { return m_pCopy; }
    QPushButton* GetCloseButton() const { return m_pClose; }
    QLabel* GetKeyStatus() const { return m_pKeyStatus; }

protected:
    void reject() override;

private:
    struct dt_pending_key
    {
        int code;
        std::string name;
    };
    // Sends the keys waiting, one after the other, as long as no call of the dialog is running.
    void SendPendingKeys();
    bool ShowImage(const std::string& image);

    COmnivelApp& m_App;
    bool m_bWasRefreshBusy;
    bool m_bOwnConsole;
    std::unique_ptr<CRemoteConsoleClient> m_pConsole;
    CCustomToolTipCtrl* m_pToolTip;
    QPushButton* m_pDisplay;
    QPushButton* m_pKeys[8];
    QPushButton* m_pCopy;
    QPushButton* m_pClose;
    QLabel* m_pKeyStatus;
    QImage m_Picture;
    QTimer m_Timer;
    QTimer m_KeyRefresh;
    bool m_bInCall = false;
    // Closed while a call waited: nothing more is sent.
    bool m_bClosed = false;
    std::deque<dt_pending_key> m_PendingKeys;
};
