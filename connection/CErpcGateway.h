#pragma once

// The local eRPC gateway for the serial-line relay family ("ZU Line (V2)") as the connection steps
// use it: it opens the COM port, talks eRPC to the relay and answers the device services on a
// loopback address (erpc_gateway/CzuRPC_Proxy_XMLRPC_To_eRPC.h).

#include <memory>
#include <string>

class CDataModelToHMI;

class CErpcGateway
{
public:
    // GetPortOpenState: 1 unknown or invalid port, 2 port in use. GetConnectState: 4 version
    // mismatch, 5 internal error, 6 the gateway's server did not come up.
    virtual ~CErpcGateway() = default;
    virtual bool IsAvailable() const = 0;
    virtual std::string GetUnavailableText() const = 0;

    virtual bool Init(const std::string& portName, int traceLevel, int listenPort) = 0;
    virtual bool Connect() = 0;
    virtual void Close() = 0;
    virtual int GetPortOpenState() = 0;
    virtual int GetConnectState() = 0;
    // Empty while the gateway has no server.
    virtual std::string GetListenAddress() = 0;
    virtual void SetDataModel(CDataModelToHMI* model) = 0;
};
