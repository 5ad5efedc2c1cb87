/*
 * Shows the progress of a running operation without blocking it. The operation calls SetParamFlag,
 * then CreateDialog, then SetPos as it advances, and polls IsCancelled. Cancel, Escape and the
 * close button only set a flag that is not cleared again; none of them closes the window.
 */
#include "app/ui/CDlgProgress.h"

#include "app/ui/CTransferAnimation.h"
#include "app/ui/UiText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

CDlgProgress::CDlgProgress(const std::string& caption, const std::string& message, int animation,
                           const QWidget* over)
    : QDialog(nullptr), m_pOver(over),
      m_pAnimation(new CTransferAnimation(animation > 0 ? animation : ANIMATION_RECEIVE, this)),
      m_pMessage(new QLabel(ToQString(message), this)), m_pProgress(new QProgressBar(this)),
      m_pCancel(new QPushButton(ToQString(LoadString(IDS_BUTTON_CANCEL)), this))
{
    setObjectName("ProgressDialog");
    setWindowTitle(ToQString(caption));
    setModal(false);
    m_pMessage->setWordWrap(true);
    m_pMessage->setMinimumWidth(320);
    m_pProgress->setRange(0, 100);
    m_pProgress->setValue(0);
    m_pProgress->setTextVisible(true);
    m_pProgress->setFormat("%p%");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pAnimation);
    layout->addWidget(m_pMessage);
    layout->addWidget(m_pProgress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pCancel);
    layout->addLayout(buttons);
    connect(m_pCancel, &QPushButton::clicked, this, [this] { m_bCancelled = true; });
}

void CDlgProgress::CreateDialog(bool showProgressBar)
{
    m_pProgress->setVisible(showProgressBar);
    // The flag is read only here and in reject, so SetParamFlag must be called before this to hide
    // the button.
    m_pCancel->setVisible(m_bShowCancel);
    // The size has to be settled before the move, since centring subtracts half of this window's
    // own size from the centre of the other one.
    adjustSize();
    if (m_pOver != nullptr && m_pOver->isVisible())
        move(m_pOver->frameGeometry().center() - rect().center());
    show();
    raise();
    // The window appears before the operation's first step.
    QApplication::processEvents();
}

void CDlgProgress::SetPos(int percent)
{
    // QProgressBar ignores a value outside its range, so without the clamp 130 would leave the bar
    // where it was instead of at 100.
    m_pProgress->setValue(std::clamp(percent, 0, 100));
}

void CDlgProgress::reject()
{
    // Escape and the window's close button cancel where Cancel is offered; the window stays until
    // the operation ends.
    if (m_bShowCancel)
        m_bCancelled = true;
}
