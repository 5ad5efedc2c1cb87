/*
 * Collects an old and a new password and hands them over only after OK. Changes in the two
 * new-password fields decide whether OK is enabled; OnOK then asks the rules for acceptance, moves
 * the passwords from the edits into the members and closes the dialog, after which the caller
 * takes them out. The constructor and destructor enclose all this with the begin and end of the
 * refresh pause.
 */
#include "app/ui/CDlgChangeDevicePassword.h"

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

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// BeginRefresh reports whether the refresh was already marked busy. The answer is kept because the
// destructor may end only a pause that began here.
CDlgChangeDevicePassword::CDlgChangeDevicePassword(COmnivelApp& app, const std::string& levelText,
                                                   QWidget* parent)
    : QDialog(parent), m_App(app), m_bWasRefreshBusy(app.BeginRefresh()),
      m_pToolTip(new CCustomToolTipCtrl(this)), m_pIcon(new QLabel(this)), m_pLevel(new QLabel(this)),
      m_pOld(new CPasswordEdit(this)), m_pNew(new CPasswordEdit(this)), m_pConfirm(new CPasswordEdit(this)),
      m_pOk(new QPushButton("OK", this)),
      m_pCancel(new QPushButton(ToQString(LoadString(IDS_BUTTON_CANCEL)), this)),
      m_pHelp(new QPushButton("Help", this))
{
    setObjectName("ChangeDevicePasswordDialog");
    setWindowTitle("Change Password");
    // The button captions become the tooltip titles, so the buttons must have their texts by now.
    m_pToolTip->AddDialogButtons(m_pOk, IDS_TOOLTIP_SEND_NEW_PASSWORD, m_pCancel, m_pHelp);

    const std::string levelLine = PasswordDialogRules::GetChangePasswordLevelLine(levelText);
    m_pIcon->setPixmap(CUiResources::Icon(IDI_ACCESS_LEVEL).pixmap(32, 32));
    m_pLevel->setText(ToQString(levelLine));
    m_pLevel->setWordWrap(true);
    // With an empty level line both the icon and the label disappear, so no blank row with a lone
    // icon is left.
    m_pIcon->setVisible(!levelLine.empty());
    m_pLevel->setVisible(!levelLine.empty());

    auto* levelRow = new QHBoxLayout;
    levelRow->addWidget(m_pIcon, 0, Qt::AlignVCenter);
    levelRow->addWidget(m_pLevel, 1);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow("Old Password:", m_pOld);
    form->addRow("New Password:", m_pNew);
    form->addRow("Confirm New Password:", m_pConfirm);
    m_pOld->setMinimumWidth(240);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(m_pHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(levelRow);
    layout->addLayout(form);
    layout->addLayout(buttons);

    m_pOk->setDefault(true);
    m_pOld->setFocus();
    // The old password has no such connection: its content does not influence the OK button.
    connect(m_pNew, &QLineEdit::textChanged, this, &CDlgChangeDevicePassword::UpdateOkButton);
    connect(m_pConfirm, &QLineEdit::textChanged, this, &CDlgChangeDevicePassword::UpdateOkButton);
    connect(m_pOk, &QPushButton::clicked, this, &CDlgChangeDevicePassword::OnOK);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pHelp, &QPushButton::clicked, this, [&app] { CProgramHelp::Show(app); });
    // No text has changed yet, so the first state of the button has to be set by hand.
    UpdateOkButton();
}

CDlgChangeDevicePassword::~CDlgChangeDevicePassword()
{
    // The flag stays when whoever opened the dialog had set it.
    if (!m_bWasRefreshBusy)
        m_App.EndRefresh();
}

void CDlgChangeDevicePassword::UpdateOkButton()
{
    m_pOk->setEnabled(PasswordDialogRules::IsNewPasswordConfirmed(m_pNew->GetSecret().View(),
                                                                  m_pConfirm->GetSecret().View()));
}

void CDlgChangeDevicePassword::OnOK()
{
    // The new password is only read here, not taken, so that a refusal below leaves the dialog
    // open with the entries in place.
    CSecretText newPassword = m_pNew->GetSecret();
    if (!PasswordDialogRules::AcceptNewPassword(newPassword.View()))
        return;
    m_OldPassword = m_pOld->Take();
    m_NewPassword = std::move(newPassword);
    // The results are dropped, since the new password was already read above and its confirmation
    // is not needed any more.
    m_pNew->Take();
    m_pConfirm->Take();
    accept();
}

void CDlgChangeDevicePassword::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    LimitToOpeningHeight(*this);
}
