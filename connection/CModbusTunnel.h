#pragma once

// The tunnel that carries the device services through a Modbus TCP gateway
// ("ModbusTcpIpGateway") as the connection steps use it; modbus_tunnel/ builds it.

#include <memory>
#include <string>

class CModbusTunnel
{
public:
    virtual ~CModbusTunnel() = default;
    virtual bool IsAvailable() const = 0;
    virtual std::string GetUnavailableText() const = 0;

    virtual bool Start(const std::string& gatewayAddress) = 0;
    virtual void Stop() = 0;
    // An aborted or timed-out tunnel call, with its text.
    virtual bool CheckRpcAbort(std::string& text) = 0;
    virtual int GetGatewayPort() const = 0;
};
