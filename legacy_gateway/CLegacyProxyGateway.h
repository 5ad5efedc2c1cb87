#pragma once

// The older-line gateway as the application holds it: the entry points behind the connection
// steps' interface. The server listens on the given loopback address, at the port Start is given
// (the "Tml3SlProxyPort" setting, which the RPC client connects to).

#include "connection/CLegacyGateway.h"
#include "legacy_gateway/LegacyProxyEntryPoints.h"

class CLegacyProxyGateway : public CLegacyGateway
{
public:
    explicit CLegacyProxyGateway(std::string listenAddress = "127.0.0.1", const dt_legacy_timing& timing = {})
        : m_strListenAddress(std::move(listenAddress)), m_Timing(timing)
    {
    }
    ~CLegacyProxyGateway() override { LEGACY_PROXY_Delete(); }

    bool IsAvailable() const override { return true; }
    std::string GetUnavailableText() const override { return {}; }
    bool Create(int comPort, const std::string& deviceDataFolder, bool germanTexts, bool modbus) override;
    // Entries as "<model name>" and the slave address (the list shows "%s, Slave Address %d").
    bool ScanDevices(std::vector<std::pair<std::string, int>>& devices) override;
    bool Start(int slaveAddress, int listenPort) override
    {
        return LEGACY_PROXY_Start(slaveAddress, dt_legacy_listen{m_strListenAddress, listenPort});
    }
    void Close() override { LEGACY_PROXY_Close(); }
    bool IsPortOpen() override { return LEGACY_PROXY_IsPortOpen(); }
    int GetPortState() override { return LEGACY_PROXY_GetPortOpenState(); }

private:
    std::string m_strListenAddress;
    dt_legacy_timing m_Timing;
};
