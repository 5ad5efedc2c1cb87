#pragma once

// Asks for a password: of an access level (its display text in the prompt, or the device password
// as such) or, in connection mode, of the secured link. In connection mode the dialog sends each
// password itself and stays open for another try until the device accepts one, delays the next
// check (the dialog then ends with Cancel) or the user cancels. The length is checked here, the
// password by the device.

#include "platform/CSecretText.h"

#include <QtWidgets/QDialog>

#include <cstdint>
#include <string>

class CCustomToolTipCtrl;
class CDeviceAccessManager;
class COmnivelApp;
class CPasswordEdit;
class QLabel;
class QPushButton;

class CDlgEnterDevicePassword : public QDialog
{
public:
    enum Mode
    {
        MODE_ACCESS_LEVEL = 0,
        MODE_CONNECTION = 1,
    };

    // The manager is needed in connection mode only, which sends through it.
    CDlgEnterDevicePassword(COmnivelApp& app, const std::string& levelText, Mode mode,
                            CDeviceAccessManager* manager, QWidget* parent = nullptr);

    // The password entered in access-level mode, after OK; empty afterwards.
    CSecretText TakePassword() { return std::move(m_Password); }

    QLabel* GetPromptLabel() const { return m_pPrompt; }
    CPasswordEdit* GetPasswordEdit() const { return m_pPassword; }
    QLabel* GetErrorLabel() const { return m_pError; }
    QLabel* GetPictureLabel() const { return m_pPicture; }
    QLabel* GetIconLabel() const { return m_pIcon; }
    std::uint32_t GetPictureId() const { return m_nPicture; }
    QPushButton* GetOkButton() const { return m_pOk; }
    QPushButton* GetCancelButton() const { return m_pCancel; }
    QPushButton* GetHelpButton() const { return m_pHelp; }
    CCustomToolTipCtrl* GetToolTip() const { return m_pToolTip; }

    void OnOK();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Mode m_Mode;
    CDeviceAccessManager* m_pManager;
    CSecretText m_Password;
    std::uint32_t m_nPicture = 0;
    CCustomToolTipCtrl* m_pToolTip;
    QLabel* m_pPicture;
    QLabel* m_pIcon;
    QLabel* m_pPrompt;
    CPasswordEdit* m_pPassword;
    QLabel* m_pError;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
    QPushButton* m_pHelp;
};
