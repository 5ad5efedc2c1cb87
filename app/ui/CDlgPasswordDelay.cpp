/*
 * Shows a waiting text and a countdown that a one-second timer drives. The constructor writes the
 * starting value and starts the timer; from then on OnTimer updates the label through
 * PasswordDialogRules, which decides what is shown. Closing only stops the timer and ends the
 * dialog, so reaching zero has no effect on the window.
 */
#include "app/ui/CDlgPasswordDelay.h"

#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/UiText.h"
#include "connection/PasswordDialogRules.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <string>

CDlgPasswordDelay::CDlgPasswordDelay(COmnivelApp& app, int seconds, QWidget* parent)
    : QDialog(parent), m_nSecondsLeft(seconds), m_pToolTip(new CCustomToolTipCtrl(this)),
      m_pText(new QLabel(PasswordDialogRules::DELAY_TEXT, this)), m_pCountdown(new QLabel(this)),
      m_pClose(new QPushButton("Close", this)), m_pHelp(new QPushButton("Help", this))
{
    setObjectName("PasswordDelayDialog");
    setWindowTitle("Password Check Delay");
    m_pToolTip->AddDialogButtons(nullptr, 0, m_pClose, m_pHelp);

    m_pText->setWordWrap(true);
    m_pText->setMinimumWidth(320);
    m_pCountdown->setText(ToQString(PasswordDialogRules::FormatDelayCountdown(seconds)));
    m_pCountdown->setAlignment(Qt::AlignCenter);
    QFont bold = m_pCountdown->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_pCountdown->setFont(bold);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pClose);
    buttons->addWidget(m_pHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pText);
    layout->addSpacing(6);
    layout->addWidget(m_pCountdown);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    m_pClose->setDefault(true);
    connect(m_pClose, &QPushButton::clicked, this, &CDlgPasswordDelay::reject);
    // The application is captured by reference and must outlive the dialog.
    connect(m_pHelp, &QPushButton::clicked, this, [&app] { CProgramHelp::Show(app); });
    connect(&m_Timer, &QTimer::timeout, this, &CDlgPasswordDelay::OnTimer);
    m_Timer.start(1000);
}

void CDlgPasswordDelay::OnTimer()
{
    std::string shown;
    // The text in shown is used only when the tick reports true; otherwise the label keeps its
    // last value.
    if (PasswordDialogRules::TickDelayCountdown(m_nSecondsLeft, shown))
        m_pCountdown->setText(ToQString(shown));
}

// Close, Escape and the window's close button all arrive here, so the timer stops whichever way
// the user leaves.
void CDlgPasswordDelay::reject()
{
    m_Timer.stop();
    QDialog::reject();
}
