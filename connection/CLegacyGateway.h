#pragma once

// The older line's serial gateway ("TML3SL") as the connection steps use it; built apart
// (legacy_gateway/CLegacyProxyGateway).

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CLegacyGateway
{
public:
    virtual ~CLegacyGateway() = default;
    virtual bool IsAvailable() const = 0;
    virtual std::string GetUnavailableText() const = 0;

    virtual bool Create(int comPort, const std::string& deviceDataFolder, bool germanTexts, bool modbus) = 0;
    // The devices that answered: model name and slave address.
    virtual bool ScanDevices(std::vector<std::pair<std::string, int>>& devices) = 0;
    // Selects the device and starts the gateway's server on the local port the client connects to.
    virtual bool Start(int slaveAddress, int listenPort) = 0;
    virtual void Close() = 0;
    // Callable from the connection-state thread.
    virtual bool IsPortOpen() = 0;
    // 0 unknown or invalid port, 1 port in use, other values: nothing to say.
    virtual int GetPortState() = 0;
};
