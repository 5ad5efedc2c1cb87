#pragma once

// The four password dialogs as the device access manager opens them. The windowed program shows
// them as modal windows; without windows a stand-in answers (CUnattendedPasswordDialogs); tests
// script them. What the dialogs check of the typed text is in PasswordDialogRules, which every
// implementation applies.

#include "connection/CAccessControlConfig.h"
#include "platform/CSecretText.h"

#include <string>
#include <vector>

class CDeviceAccessManager;

class CPasswordDialogs
{
public:
    virtual ~CPasswordDialogs() = default;

    // The password of an access level (its display text; empty for the device password as such).
    // True on OK, with the entered password.
    virtual bool EnterDevicePassword(const std::string& levelText, CSecretText& password) = 0;
    // The password of the secured connection. The dialog sends each entered password itself
    // (PasswordDialogRules::SubmitConnectionPassword) until the device accepts one (true) or the
    // user gives up or the device delays the next check (false).
    virtual bool EnterConnectionPassword(CDeviceAccessManager& manager) = 0;
    // The countdown of a password-check delay, until the user closes it.
    virtual void ShowPasswordDelay(int seconds) = 0;
    // The levels whose password may be changed; for the one the user picks the dialog calls the
    // manager's SetSelectedLevel and ChangeDevicePassword, until the user closes it.
    virtual void SelectPasswordLevel(CDeviceAccessManager& manager,
                                     const std::vector<AccessControlEntry>& entries) = 0;
    // The old and the new password of a level (its display text, or empty). True on OK.
    virtual bool ChangeDevicePassword(const std::string& levelText, CSecretText& oldPassword,
                                      CSecretText& newPassword) = 0;

protected:
    CPasswordDialogs() = default;
    CPasswordDialogs(const CPasswordDialogs&) = default;
    CPasswordDialogs& operator=(const CPasswordDialogs&) = default;
};
