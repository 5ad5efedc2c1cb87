/*
 * Each request builds its dialog on the stack and returns only when the user has closed it. Device
 * passwords travel back through the caller's CSecretText references, filled after acceptance; the
 * connection and level dialogs receive the access manager instead.
 */
#include "app/ui/CQtPasswordDialogs.h"

#include "app/ui/CDlgChangeDevicePassword.h"
#include "app/ui/CDlgEnterDevicePassword.h"
#include "app/ui/CDlgPasswordDelay.h"
#include "app/ui/CDlgSelectPasswordLevel.h"

#include <QtWidgets/QApplication>

bool CQtPasswordDialogs::EnterDevicePassword(const std::string& levelText, CSecretText& password)
{
    // Emptied before the dialog runs, so a cancelled request leaves no earlier password with the
    // caller.
    password.Clear();
    CDlgEnterDevicePassword dialog(m_App, levelText, CDlgEnterDevicePassword::MODE_ACCESS_LEVEL, nullptr,
                                   QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    password = dialog.TakePassword();
    return true;
}

bool CQtPasswordDialogs::EnterConnectionPassword(CDeviceAccessManager& manager)
{
    // No password is handed back in this mode; the caller learns only whether the dialog was
    // accepted.
    CDlgEnterDevicePassword dialog(m_App, std::string(), CDlgEnterDevicePassword::MODE_CONNECTION, &manager,
                                   QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

void CQtPasswordDialogs::ShowPasswordDelay(int seconds)
{
    CDlgPasswordDelay dialog(m_App, seconds, QApplication::activeWindow());
    dialog.exec();
}

void CQtPasswordDialogs::SelectPasswordLevel(CDeviceAccessManager& manager,
                                             const std::vector<AccessControlEntry>& entries)
{
    CDlgSelectPasswordLevel dialog(m_App, manager, entries, QApplication::activeWindow());
    dialog.exec();
}

bool CQtPasswordDialogs::ChangeDevicePassword(const std::string& levelText, CSecretText& oldPassword,
                                              CSecretText& newPassword)
{
    // Both are emptied first, so false never comes with an old pair.
    oldPassword.Clear();
    newPassword.Clear();
    CDlgChangeDevicePassword dialog(m_App, levelText, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    oldPassword = dialog.TakeOldPassword();
    newPassword = dialog.TakeNewPassword();
    return true;
}
