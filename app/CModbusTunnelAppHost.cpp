#include "app/CModbusTunnelAppHost.h"

#include "app/COmnivelApp.h"

// The settings are read once at start and change only on the user-interface thread while no
// connection is up, so the tunnel's thread reads them as they stand.

int CModbusTunnelAppHost::GetSlaveId() const
{
    return m_App.GetSettings().GetModbusSlaveId();
}

int CModbusTunnelAppHost::GetGatewayPort() const
{
    return m_App.GetSettings().GetModbusTcpPort();
}

int CModbusTunnelAppHost::GetTunnelPort() const
{
    return m_App.GetSettings().GetModbusTunnelPort();
}

int CModbusTunnelAppHost::GetDeviceServiceTimeout() const
{
    return m_App.GetSettings().GetDeviceServiceTimeout();
}

std::size_t CModbusTunnelAppHost::GetDeviceServiceReplyLimit() const
{
    return static_cast<std::size_t>(m_App.GetSettings().GetDeviceServiceReplyLimit());
}

int CModbusTunnelAppHost::GetRpcCallState() const
{
    return m_App.GetLastCallResult();
}

unsigned CModbusTunnelAppHost::GetRpcAbortCount() const
{
    return m_App.GetRpcAbortCount();
}

void CModbusTunnelAppHost::Report(const std::string& status, const std::string& details)
{
    m_App.PostTunnelReport(false, status, details);
}

void CModbusTunnelAppHost::ShowSocketMessage(const std::string& text)
{
    m_App.PostTunnelReport(true, text, {});
}
