#pragma once

// The older-line gateway as the application holds it: the entry points behind the connection
// steps' interface. The listen address and port are those the RPC client connects to.

#include "connection/CLegacyGateway.h"
#include "legacy_gateway/LegacyProxyEntryPoints.h"

class CLegacyProxyGateway : public CLegacyGateway
{
public:
    explicit CLegacyProxyGateway(dt_legacy_listen listen = {}, const dt_legacy_timing& timing = {})
        : m_Listen(std::move(listen)), m_Timing(timing)
    {
    }
    ~CLegacyProxyGateway() override { LEGACY_PROXY_Delete(); }

    bool IsAvailable() const override { return true; }
    std::string GetUnavailableText() const override { return {}; }
    bool Create(int comPort, const std::string& deviceDataFolder, bool germanTexts, bool modbus) override;
    // Entries as "<model name>" and the slave address (the list shows "%s, Slave Address %d").
    bool ScanDevices(std::vector<std::pair<std::string, int>>& devices) override;
    bool Start(int slaveAddress) override { return LEGACY_PROXY_Start(slaveAddress, m_Listen); }
    void Close() override { LEGACY_PROXY_Close(); }
    bool IsPortOpen() override { return LEGACY_PROXY_IsPortOpen(); }
    int GetPortState() override { return LEGACY_PROXY_GetPortOpenState(); }

private:
    dt_legacy_listen m_Listen;
    dt_legacy_timing m_Timing;
};
