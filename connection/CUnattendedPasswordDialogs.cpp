/*
 * Gives an immediate answer wherever a password dialog would otherwise wait for a person. The two
 * Enter methods show a message naming the option and environment variable that supply the
 * password, then return false. The methods for changing passwords leave a warning in the log
 * instead, and nothing is remembered between calls.
 */
#include "connection/CUnattendedPasswordDialogs.h"

#include "connection/PasswordDialogRules.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"

// Said through the message seam, so that an unattended run tells on standard error why it failed.
bool CUnattendedPasswordDialogs::EnterDevicePassword(const std::string& levelText, CSecretText& password)
{
    // Cleared first, so that no earlier password stays in the caller's object beside the false
    // result.
    password.Clear();
    // An empty level text reads "needed for the device"; otherwise the level appears in quotes.
    ShowMessage("A password is needed for " +
                    (levelText.empty() ? std::string("the device") : "\"" + levelText + "\"") +
                    " and nobody can be asked without a window: give it with the option password or the "
                    "environment variable QUARROW_PASSWORD.",
                MessageButtons::ok, MessageIcon::warning);
    return false;
}

bool CUnattendedPasswordDialogs::EnterConnectionPassword(CDeviceAccessManager&)
{
    ShowMessage("The connection needs a password and nobody can be asked without a window: give it with the "
                "option connectionPassword or the environment variable QUARROW_CONNECTION_PASSWORD.",
                MessageButtons::ok, MessageIcon::warning);
    return false;
}

void CUnattendedPasswordDialogs::ShowPasswordDelay(int seconds)
{
    // The seconds are formatted once: the message states the delay without counting down, and no
    // loop here waits for it to pass.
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
    // Both secrets are emptied before the refusal, so neither remains in the caller's objects.
    oldPassword.Clear();
    newPassword.Clear();
    LOG_WARNING_(this) << "Device passwords are changed in the window of the program only";
    return false;
}
