#pragma once

// The device's own Ethernet settings as the Connection service reads and writes them. Only
// EnableTcpIp, EnableDHCP and the three addresses are written; the rest is what the device
// reports. Texts are UTF-8, addresses in dotted decimal.

#include <string>

namespace RpcServicesFromDevice
{

struct TcpIpConfiguration
{
    bool EnableTcpIp = false;
    bool SupportDHCP = false; // read only
    bool EnableDHCP = false;
    std::string TcpIpAddress;
    std::string NetMask;
    std::string Gateway;
    std::string LinkMode;   // read only, as sent
    std::string DuplexMode; // read only
    std::string Speed;      // read only
    std::string MacAddress; // read only

    bool operator==(const TcpIpConfiguration&) const = default;
};

} // namespace RpcServicesFromDevice
