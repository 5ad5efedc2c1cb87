#pragma once

// The TLS proxy as the connection steps use it: it secures the link to a relay that asks for it
// and listens on a loopback address for the device service client; tls_proxy/ builds it.

#include <memory>
#include <string>

class CTlsProxy
{
public:
    // The results of Init and Connect: 0 success, UNSUPPORTED_SECURITY_VERSION or another code.
    static constexpr int UNSUPPORTED_SECURITY_VERSION = 0xFFFF;
    // GetState: 3 once the link is closed.
    static constexpr int STATE_CLOSED = 3;

    virtual ~CTlsProxy() = default;
    virtual bool IsAvailable() const = 0;
    // Why the proxy is not available, for the user.
    virtual std::string GetUnavailableText() const = 0;

    virtual int Init(const std::string& dataFolder, const std::string& securityVersion) = 0;
    virtual int Connect(int localPort, const std::string& host, int devicePort,
                        const std::string& peerName) = 0;
    // The loopback address the proxy listens on for the local port; false when it has none.
    virtual bool GetListenAddress(int localPort, std::string& address) = 0;
    // Callable from the connection-state thread.
    virtual int GetState() = 0;
    virtual void Stop() = 0;
    virtual void Exit() = 0;
    virtual std::string GetLastError() = 0;
    // The connection login through the secured link: 0 accepted, > 0 refused (5 or more: seconds of
    // delay), < 0 a transport failure.
    virtual int Login(const std::string& password) = 0;
};
