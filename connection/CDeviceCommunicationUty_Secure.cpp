// The TLS-secured link a device asks for: setting it up through the TLS proxy with the connection
// login, and taking it down again.
#include "connection/CDeviceCommunicationUty.h"

#include "connection/CTlsProxy.h"
#include "connection/MessageText.h"
#include "platform/MessageBox.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace DeviceCommunicationUty
{
namespace
{

// With the 10 ms pause in StopSecureConnection this allows at most about 200 polls of the proxy
// state.
constexpr std::chrono::milliseconds STOP_BOUND{2000};
// Caps the proxy's error text in messages and also the listen address stored by SecureConnect.
constexpr std::size_t LAST_ERROR_LIMIT = 255;

// "-0x<hex>" of the negated result, as the proxy's codes are shown.
std::string NegatedHex(int code)
{
    // Eight hex digits of a 32-bit value and the terminator fit. A code of -29184 is negated to
    // 29184 and gives "7200"; the caller puts "-0x" in front.
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(-code));
    return text;
}

std::string ProxyFailure(CTlsProxy& proxy, const char* call, int code)
{
    std::string last = proxy.GetLastError();
    if (last.size() > LAST_ERROR_LIMIT)
        last.resize(LAST_ERROR_LIMIT);
    return std::string("Internal TLS Connection Error.\n") + call + " returns -0x" + NegatedHex(code) + "\n" +
           last;
}

// The secure-connection cursor while the link is set up, the previous one afterwards.
class CSecureCursor
{
public:
    explicit CSecureCursor(CDeviceCommunicationHost& host) : m_Host(host)
    {
        m_Host.SetSecureConnectionCursor(true);
    }
    CSecureCursor(const CSecureCursor&) = delete;
    CSecureCursor& operator=(const CSecureCursor&) = delete;
    ~CSecureCursor() { m_Host.SetSecureConnectionCursor(false); }

private:
    CDeviceCommunicationHost& m_Host;
};

} // namespace

// The steps depend on each other: Init loads the proxy for the device's security version, Connect
// opens the link to the device, then comes the connection login, and last the listen address is
// fetched, stored and tested. ReconnectRpcClient later uses that stored address.
bool CDeviceCommunicationUty::SecureConnect(bool remote, const std::string& securityVersion)
{
    const CSecureCursor cursor(m_Host);
    m_Host.SetSecureConnection(true);
    // Clears the address of an earlier link, so a failure further down does not leave it behind.
    m_Host.SetTlsListenAddress("");
    CTlsProxy& proxy = m_Host.GetTlsProxy();
    if (!proxy.IsAvailable())
    {
        ShowMessage(proxy.GetUnavailableText(), MessageButtons::ok, MessageIcon::error);
        return false;
    }
    const std::string host = m_Host.GetDeviceIpAddresse(m_Host.GetConnectionType());
    const int localPort = m_Host.GetTlsProxyPort();
    int code = proxy.Init(m_Host.GetTlsDataFolder(), securityVersion);
    if (code != 0)
    {
        ShowMessage(
            code == CTlsProxy::UNSUPPORTED_SECURITY_VERSION
                ? RpcServicesFromDevice::FormatMessageText(
                      "Security version %s not supported. Certificate not avaiable in tls_data_mapping.",
                      {securityVersion})
                : ProxyFailure(proxy, "TLS_PROXY_Init()", code),
            MessageButtons::ok);
        return false;
    }
    // The target port depends on the choice: 52160 for the routed remote device, 52163 for the
    // local one. The local port is where the proxy listens for the client.
    code = proxy.Connect(localPort, host, remote ? TLS_REMOTE_DEVICE_PORT : TLS_LOCAL_DEVICE_PORT,
                         TLS_PEER_NAME);
    if (code != 0)
    {
        ShowMessage(ProxyFailure(proxy, "TLS_PROXY_Connect()", code), MessageButtons::ok);
        return false;
    }
    m_Host.ShowConnectedState();
    if (!m_Host.LoginConnection())
        return false;
    std::string address;
    if (!proxy.GetListenAddress(localPort, address))
    {
        ShowMessage("Internal TLS Connection Error.\nTLS_PROXY_GetListenAddress() fails.",
                    MessageButtons::ok);
        return false;
    }
    if (address.size() > LAST_ERROR_LIMIT)
        address.resize(LAST_ERROR_LIMIT);
    m_Host.SetTlsListenAddress(address);
    // The test goes to the proxy's local end, not to the device's address.
    return m_Host.CheckTcpIpConnection(localPort, address);
}

// Stop is followed by a bounded wait for the closed state, so a proxy that never reports it cannot
// block the caller for good. Exit and the cleared flag follow in either case, and ReadDeviceInfo
// needs that flag cleared to set up a new link.
void CDeviceCommunicationUty::StopSecureConnection()
{
    CTlsProxy& proxy = m_Host.GetTlsProxy();
    proxy.Stop();
    const auto deadline = std::chrono::steady_clock::now() + STOP_BOUND;
    while (proxy.GetState() != CTlsProxy::STATE_CLOSED && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    proxy.Exit();
    m_Host.SetSecureConnection(false);
}

} // namespace DeviceCommunicationUty
