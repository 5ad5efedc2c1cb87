/*
 * Answers the edit dialogs from the application or from the service responsible for the subject,
 * such as device access, remote calls or parameter files. The results of RequestAccess and
 * SetValue go back unchanged, so reacting to a refusal or failure is left to the dialog.
 */
#include "dialogs/ui/CAppValueEditHost.h"

#include "app/COmnivelApp.h"

bool CAppValueEditHost::IsConnected() const
{
    return m_App.IsConnected();
}

bool CAppValueEditHost::IsConnectionTypeTML3SL() const
{
    return m_App.IsConnectionTypeTML3SL();
}

bool CAppValueEditHost::IsOlderLineData() const
{
    // The model families of the older relay line.
    const int family = m_App.GetParameterfileUtilities().GetModelFamily();
    // Families 1 and 2 give true; 0 or 3, for instance, gives false.
    return family == 1 || family == 2;
}

bool CAppValueEditHost::BeginRefresh()
{
    return m_App.BeginRefresh();
}

void CAppValueEditHost::EndRefresh()
{
    m_App.EndRefresh();
}

void CAppValueEditHost::SetParametersModified()
{
    m_App.SetParametersModified();
}

std::string CAppValueEditHost::GetAccessLevelName(const std::string& level) const
{
    return m_App.GetDeviceAccessManager().GetAccessLevelName(level);
}

bool CAppValueEditHost::RequestAccess(const std::string& level)
{
    return m_App.GetDeviceAccessManager().RequestAccess(level);
}

bool CAppValueEditHost::SetValue(const std::string& key, const std::string& value)
{
    return m_App.GetRpcServices().SetValue(key, value);
}

void CAppValueEditHost::MarkImplausibleItems()
{
    // GetWindows may return null; there is then nothing to mark and the call does nothing.
    if (CApplicationWindows* windows = m_App.GetWindows())
        windows->MarkImplausibleItems();
}

std::string CAppValueEditHost::GetValuePathInfo(const std::string& path) const
{
    return m_App.GetServiceInfo().GetValuePathInfo(path, {});
}
