#pragma once

// The application as the Modbus tunnel's host: its settings, the state of its device calls, and
// the tunnel's reports and socket messages, which it queues for the user-interface thread.

#include "modbus_tunnel/CModbusTunnelHost.h"

class COmnivelApp;

class CModbusTunnelAppHost : public CModbusTunnelHost
{
public:
    explicit CModbusTunnelAppHost(COmnivelApp& app) : m_App(app) {}

    int GetSlaveId() const override;
    int GetGatewayPort() const override;
    int GetTunnelPort() const override;
    std::string GetListenAddress() const override { return "127.0.0.1"; }
    int GetDeviceServiceTimeout() const override;
    std::size_t GetDeviceServiceReplyLimit() const override;
    int GetRpcCallState() const override;
    unsigned GetRpcAbortCount() const override;
    void Report(const std::string& status, const std::string& details) override;
    void ShowSocketMessage(const std::string& text) override;

private:
    COmnivelApp& m_App;
};
