// The stand-ins of the older-line gateway, the Modbus tunnel and the TLS proxy until they are
// built: each says it is not available and refuses every link, so a connection type that needs
// one fails with that message.
#include "connection/CModbusTunnel.h"
#include "connection/CTlsProxy.h"

namespace
{

std::string NotAvailable(const char* what)
{
    return std::string(what) + " is not available in this version of the program.";
}

class CUnavailableTlsProxy : public CTlsProxy
{
public:
    bool IsAvailable() const override { return false; }
    std::string GetUnavailableText() const override
    {
        return NotAvailable("The TLS-secured link that this device asks for");
    }
    int Init(const std::string&, const std::string&) override { return -1; }
    int Connect(int, const std::string&, int, const std::string&) override { return -1; }
    bool GetListenAddress(int, std::string&) override { return false; }
    int GetState() override { return STATE_CLOSED; }
    void Stop() override {}
    void Exit() override {}
    std::string GetLastError() override { return GetUnavailableText(); }
    int Login(const std::string&) override { return -1; }
};

class CUnavailableModbusTunnel : public CModbusTunnel
{
public:
    bool IsAvailable() const override { return false; }
    std::string GetUnavailableText() const override
    {
        return NotAvailable("The connection type \"ModbusTcpIpGateway\" (the Modbus tunnel)");
    }
    bool Start(const std::string&) override { return false; }
    void Stop() override {}
    bool CheckRpcAbort(std::string&) override { return false; }
    int GetGatewayPort() const override { return 502; }
};

} // namespace

std::unique_ptr<CTlsProxy> CTlsProxy::CreateUnavailable()
{
    return std::make_unique<CUnavailableTlsProxy>();
}

std::unique_ptr<CModbusTunnel> CModbusTunnel::CreateUnavailable()
{
    return std::make_unique<CUnavailableModbusTunnel>();
}
