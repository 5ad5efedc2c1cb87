#pragma once

// Tells the user that the device delays the next password check, with the seconds counting down
// once a second. It does not close by itself; Close ends it.

#include <QtCore/QTimer>
#include <QtWidgets/QDialog>

class CCustomToolTipCtrl;
class COmnivelApp;
class QLabel;
class QPushButton;

class CDlgPasswordDelay : public QDialog
{
public:
    CDlgPasswordDelay(COmnivelApp& app, int seconds, QWidget* parent = nullptr);

    // One tick of the countdown: the first shows the starting value again, and once the count has
    // passed 0 the text stays at 0.
    void OnTimer();
    // Close ends the dialog as Cancel does, with its timer.
    void reject() override;

    QLabel* GetTextLabel() const { return m_pText; }
    QLabel* GetCountdownLabel() const { return m_pCountdown; }
    QPushButton* GetCloseButton() const { return m_pClose; }
    QPushButton* GetHelpButton() const { return m_pHelp; }
    CCustomToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    const QTimer& GetTimer() const { return m_Timer; }

private:
    int m_nSecondsLeft;
    QTimer m_Timer;
    CCustomToolTipCtrl* m_pToolTip;
    QLabel* m_pText;
    QLabel* m_pCountdown;
    QPushButton* m_pClose;
    QPushButton* m_pHelp;
};
