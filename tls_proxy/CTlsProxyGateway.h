#pragma once

// The TLS proxy's entry points (TLS_PROXY_Init, _Connect, _Login, _GetListenAddress, _GetState,
// _Stop, _GetLastError, _Exit) as the connection steps call them.

#include "connection/CTlsProxy.h"
#include "tls_proxy/TlsProxy.h"

#include <functional>
#include <memory>
#include <mutex>

class CTlsProxyGateway : public CTlsProxy
{
public:
    CTlsProxyGateway(tls_data_mapping identities, dt_tls_proxy_options options);
    // The identities as the settings name them when Init runs.
    CTlsProxyGateway(std::function<tls_data_mapping()> identities, dt_tls_proxy_options options);
    ~CTlsProxyGateway() override;

    bool IsAvailable() const override { return true; }
    std::string GetUnavailableText() const override { return {}; }

    int Init(const std::string& dataFolder, const std::string& securityVersion) override;
    int Connect(int localPort, const std::string& host, int devicePort, const std::string& peerName) override;
    bool GetListenAddress(int localPort, std::string& address) override;
    int GetState() override;
    void Stop() override;
    void Exit() override;
    std::string GetLastError() override;
    int Login(const std::string& password) override;

private:
    std::function<tls_data_mapping()> m_Identities;
    dt_tls_proxy_options m_Options;
    // Guards the proxy pointer for the connection-state thread's GetState.
    std::mutex m_Mutex;
    std::unique_ptr<TlsProxy> m_pProxy;
    std::string m_LastError;
};
