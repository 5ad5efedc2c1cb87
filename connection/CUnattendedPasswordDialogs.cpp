#include "connection/CUnattendedPasswordDialogs.h"

#include "connection/PasswordDialogRules.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"

bool CUnattendedPasswordDialogs::EnterDevicePassword(const std::string& levelText, CSecretText& password)
{
    password.Clear();
    LOG_WARNING_(this) << "A password is needed for "
                       << (levelText.empty() ? "the device" : "\"" + levelText + "\"")
                       << " and nobody can be asked without a window: give it with the option password";
    return false;
}

bool CUnattendedPasswordDialogs::EnterConnectionPassword(CDeviceAccessManager&)
{
    LOG_WARNING_(this) << "The connection needs a password and nobody can be asked without a window: give "
                          "it with the option connectionPassword";
    return false;
}

void CUnattendedPasswordDialogs::ShowPasswordDelay(int seconds)
{
    ShowMessage(std::string(PasswordDialogRules::DELAY_TEXT) + "\n" +
                    PasswordDialogRules::FormatDelayCountdown(seconds),
                MessageButtons::ok, MessageIcon::warning);
}

void CUnattendedPasswordDialogs::SelectPasswordLevel(CDeviceAccessManager&,
                                                     const std::vector<AccessControlEntry>&)
{
    LOG_WARNING_(this) << "Device passwords are changed in the window of the program only";
}

bool CUnattendedPasswordDialogs::ChangeDevicePassword(const std::string&, CSecretText& oldPassword,
                                                      CSecretText& newPassword)
{
    oldPassword.Clear();
    newPassword.Clear();
    LOG_WARNING_(this) << "Device passwords are changed in the window of the program only";
    return false;
}
