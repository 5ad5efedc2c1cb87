// The application as the device access manager's host, and the parameter-file service's way into
// the manager.
#include "app/COmnivelApp.h"

void COmnivelApp::ResetAccessControl()
{
    m_DeviceAccessManager.Reset();
}

void COmnivelApp::LoadAccessControlConfig(const std::string& text)
{
    m_DeviceAccessManager.LoadAccessControlConfig(text);
}

void COmnivelApp::SetPasswordDialogs(CPasswordDialogs* dialogs)
{
    m_pPasswordDialogs = dialogs != nullptr ? dialogs : &m_UnattendedPasswordDialogs;
}

RpcServicesFromDevice::CRpcServicesFromDevice* COmnivelApp::GetConnectedRpcServices()
{
    std::lock_guard<std::mutex> lock(m_hConnectionMutex);
    return m_pRpcServices.get();
}

CSecretText COmnivelApp::GetPassword() const
{
    return m_CommandLine.GetPassword();
}

CSecretText COmnivelApp::GetConnectionPassword() const
{
    return m_CommandLine.GetConnectionPassword();
}

std::optional<int> COmnivelApp::LoginSecureLink(const CSecretText& password)
{
    // Without the secured link there is nobody to answer a login.
    if (!m_bSecureConnection || !m_pTlsProxy->IsAvailable())
        return std::nullopt;
    return m_pTlsProxy->Login(password.Get());
}
