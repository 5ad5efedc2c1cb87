#pragma once

// The old and the new password of an access level (its display text in the level line, or the
// device password as such). OK is enabled exactly while the new password and its confirmation
// agree; an empty new password disables the password and needs a Yes. The automatic refresh
// pauses while the dialog exists.

#include "platform/CSecretText.h"

#include <QtWidgets/QDialog>

#include <string>

class CCustomToolTipCtrl;
class COmnivelApp;
class CPasswordEdit;
class QLabel;
class QPushButton;

class CDlgChangeDevicePassword : public QDialog
{
public:
    CDlgChangeDevicePassword(COmnivelApp& app, const std::string& levelText, QWidget* parent = nullptr);
    ~CDlgChangeDevicePassword() override;

    // The passwords entered, after OK; empty afterwards.
    CSecretText TakeOldPassword() { return std::move(m_OldPassword); }
    CSecretText TakeNewPassword() { return std::move(m_NewPassword); }

    void OnOK();

    QLabel* GetLevelLabel() const { return m_pLevel; }
    QLabel* GetIconLabel() const { return m_pIcon; }
    CPasswordEdit* GetOldEdit() const { return m_pOld; }
    CPasswordEdit* GetNewEdit() const { return m_pNew; }
    CPasswordEdit* GetConfirmEdit() const { return m_pConfirm; }
    QPushButton* GetOkButton() const { return m_pOk; }
    QPushButton* GetCancelButton() const { return m_pCancel; }
    QPushButton* GetHelpButton() const { return m_pHelp; }
    CCustomToolTipCtrl* GetToolTip() const { return m_pToolTip; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateOkButton();

    COmnivelApp& m_App;
    bool m_bWasRefreshBusy;
    CSecretText m_OldPassword;
    CSecretText m_NewPassword;
    CCustomToolTipCtrl* m_pToolTip;
    QLabel* m_pIcon;
    QLabel* m_pLevel;
    CPasswordEdit* m_pOld;
    CPasswordEdit* m_pNew;
    CPasswordEdit* m_pConfirm;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
    QPushButton* m_pHelp;
};
