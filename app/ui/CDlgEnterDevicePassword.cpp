/*
 * Prompts for a password and handles it in one of two ways, chosen by the mode given at
 * construction. In access-level mode OnOK checks the length, keeps the text in m_Password and ends
 * the dialog; the caller then fetches it once with TakePassword. In connection mode OnOK submits
 * the text through the manager, and the result decides whether the dialog closes or stays for
 * another try; m_Password stays empty.
 */
#include "app/ui/CDlgEnterDevicePassword.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CPasswordEdit.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/CUiResources.h"
#include "app/ui/DialogSize.h"
#include "app/ui/UiText.h"
#include "connection/PasswordDialogRules.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using PasswordDialogRules::ConnectionLogin;

CDlgEnterDevicePassword::CDlgEnterDevicePassword(COmnivelApp& app, const std::string& levelText, Mode mode,
                                                 CDeviceAccessManager* manager, QWidget* parent)
    : QDialog(parent), m_Mode(mode), m_pManager(manager), m_pToolTip(new CCustomToolTipCtrl(this)),
      m_pPicture(new QLabel(this)), m_pIcon(new QLabel(this)), m_pPrompt(new QLabel(this)),
      m_pPassword(new CPasswordEdit(this)), m_pError(new QLabel(this)), m_pOk(new QPushButton("OK", this)),
      m_pCancel(new QPushButton(ToQString(LoadString(IDS_BUTTON_CANCEL)), this)),
      m_pHelp(new QPushButton("Help", this))
{
    setObjectName("EnterDevicePasswordDialog");
    setWindowTitle("Password of Device");
    m_pToolTip->AddDialogButtons(m_pOk, IDS_TOOLTIP_CHECK_PASSWORD, m_pCancel, m_pHelp);

    // The mode and the connection type together select the text, the picture and whether the
    // access level icon is shown.
    const PasswordDialogRules::dt_password_prompt prompt = PasswordDialogRules::GetEnterPasswordPrompt(
        levelText, mode == MODE_CONNECTION, app.GetConnectionType());
    m_nPicture = prompt.bitmap;
    m_pPicture->setPixmap(CUiResources::Bitmap(prompt.bitmap));
    m_pIcon->setPixmap(CUiResources::Icon(IDI_ACCESS_LEVEL).pixmap(32, 32));
    m_pIcon->setVisible(prompt.showIcon);
    m_pPrompt->setText(ToQString(prompt.text));
    m_pPrompt->setWordWrap(true);
    m_pPrompt->setMinimumWidth(300);
    QPalette errorColours = m_pError->palette();
    errorColours.setColor(QPalette::WindowText, QColor(200, 40, 40));
    m_pError->setPalette(errorColours);
    // The line keeps its place while it is empty.
    m_pError->setMinimumHeight(m_pError->fontMetrics().height());
    // The message disappears as soon as the user edits the rejected entry, and also when code
    // changes the text.
    connect(m_pPassword, &QLineEdit::textChanged, m_pError, &QLabel::clear);

    auto* promptLine = new QHBoxLayout;
    promptLine->addWidget(m_pIcon, 0, Qt::AlignTop);
    promptLine->addWidget(m_pPrompt, 1);
    auto* entry = new QVBoxLayout;
    entry->addLayout(promptLine);
    entry->addWidget(m_pPassword);
    entry->addWidget(m_pError);
    entry->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_pPicture, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(entry, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(m_pHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    m_pOk->setDefault(true);
    m_pPassword->setFocus();
    connect(m_pOk, &QPushButton::clicked, this, &CDlgEnterDevicePassword::OnOK);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pHelp, &QPushButton::clicked, this, [&app] { CProgramHelp::Show(app); });
}

void CDlgEnterDevicePassword::OnOK()
{
    m_pError->clear();
    CSecretText typed = m_pPassword->GetSecret();
    if (m_Mode == MODE_ACCESS_LEVEL)
    {
        // A text that fails the length check stays in the field, and the dialog stays open for
        // correction.
        if (!PasswordDialogRules::CheckPasswordLength(typed.View()))
            return;
        // The text is moved out before the field is emptied, and accept() comes last so that the
        // caller finds the password ready.
        m_Password = std::move(typed);
        m_pPassword->Take();
        accept();
        return;
    }
    // Without a manager there is nothing to submit through, so OK has no effect in connection
    // mode.
    if (m_pManager == nullptr)
        return;
    switch (PasswordDialogRules::SubmitConnectionPassword(*m_pManager, typed))
    {
    case ConnectionLogin::accepted:
        m_pPassword->Take();
        accept();
        break;
    // Ends like Cancel, so the caller sees a rejected dialog although the user pressed OK.
    case ConnectionLogin::delayed:
        m_pPassword->Take();
        reject();
        break;
    case ConnectionLogin::invalid:
        // Emptied first: the error line goes with every change of the text.
        m_pPassword->Take();
        m_pError->setText(ToQString(LoadString(IDS_INVALID_PASSWORD)));
        break;
    // The typed text is kept and no message is set here, so OK can be pressed again without
    // retyping.
    case ConnectionLogin::failed:
        break;
    }
}

// The height is limited only after the base class has handled the event, when the dialog is being
// shown with its finished layout.
void CDlgEnterDevicePassword::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    LimitToOpeningHeight(*this);
}
