#pragma once

// The password dialogs of the windowed program: each request opens its dialog modally over the
// active window. The program installs it on the application for its life
// (COmnivelApp::SetPasswordDialogs) and takes it away again before it goes.

#include "connection/CPasswordDialogs.h"

class COmnivelApp;

class CQtPasswordDialogs : public CPasswordDialogs
{
public:
    explicit CQtPasswordDialogs(COmnivelApp& app) : m_App(app) {}

    bool EnterDevicePassword(const std::string& levelText, CSecretText& password) override;
    bool EnterConnectionPassword(CDeviceAccessManager& manager) override;
    void ShowPasswordDelay(int seconds) override;
    void SelectPasswordLevel(CDeviceAccessManager& manager,
                             const std::vector<AccessControlEntry>& entries) override;
    bool ChangeDevicePassword(const std::string& levelText, CSecretText& oldPassword,
                              CSecretText& newPassword) override;

private:
    COmnivelApp& m_App;
};
