#pragma once

// What the Modbus tunnel needs of the application: the settings it works with, the state of the
// device calls that go through it, and a way to the user. The tunnel calls it from its own
// thread; an implementation posts what must reach a window to the user-interface thread and never
// calls back into the tunnel.

#include <cstddef>
#include <string>

class CModbusTunnelHost
{
public:
    virtual ~CModbusTunnelHost() = default;

    virtual int GetSlaveId() const = 0;               // "ModbusSlaveId"
    virtual int GetGatewayPort() const = 0;           // "ModbusTcpPort"
    virtual int GetTunnelPort() const = 0;            // "ModbusTunnelPort", 52157 by default
    virtual std::string GetListenAddress() const = 0; // 127.0.0.1 in the program
    virtual int GetDeviceServiceTimeout() const = 0;  // milliseconds, bounds the gateway connect
    virtual std::size_t GetDeviceServiceReplyLimit() const = 0;

    // The result of the last device call (2 time-out, 4 user abort) and how many calls ended so
    // far by a time-out or an abort: a new count is one call the tunnel has to give up on.
    virtual int GetRpcCallState() const = 0;
    virtual unsigned GetRpcAbortCount() const = 0;

    // A row of the gateway's diagnostic window.
    virtual void Report(const std::string& status, const std::string& details) = 0;
    // A socket error for the user, shown by the user-interface thread.
    virtual void ShowSocketMessage(const std::string& text) = 0;
};
