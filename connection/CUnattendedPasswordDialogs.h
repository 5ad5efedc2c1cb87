#pragma once

// The password dialogs of a program without windows: nobody can type a password, so every
// password request is cancelled (with a WARNING record that says which level was asked for, never
// a password), and the delay is reported through the message seam, which answers by itself. An
// unattended run gives its passwords with the options "password" and "connectionPassword".

#include "connection/CPasswordDialogs.h"

class CUnattendedPasswordDialogs : public CPasswordDialogs
{
public:
    bool EnterDevicePassword(const std::string& levelText, CSecretText& password) override;
    bool EnterConnectionPassword(CDeviceAccessManager& manager) override;
    void ShowPasswordDelay(int seconds) override;
    void SelectPasswordLevel(CDeviceAccessManager& manager,
                             const std::vector<AccessControlEntry>& entries) override;
    bool ChangeDevicePassword(const std::string& levelText, CSecretText& oldPassword,
                              CSecretText& newPassword) override;
};
