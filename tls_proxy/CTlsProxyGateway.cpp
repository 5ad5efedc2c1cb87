/*
 * Keeps one TlsProxy and passes the connection steps on to it: Init creates it and loads an
 * identity, then Connect, Login and GetListenAddress work on it in that order of need. Without a
 * proxy, before Init or after Exit, each call returns a fixed fallback. The mutex covers replacing
 * the pointer and the calls of GetState and Stop, while the other steps read the pointer unlocked
 * and so must not overlap Init or Exit.
 */
#include "tls_proxy/CTlsProxyGateway.h"

#include <filesystem>

CTlsProxyGateway::CTlsProxyGateway(tls_data_mapping identities, dt_tls_proxy_options options)
    : m_Identities([identities = std::move(identities)] { return identities; }), m_Options(std::move(options))
{
}

CTlsProxyGateway::CTlsProxyGateway(std::function<tls_data_mapping()> identities, dt_tls_proxy_options options)
    : m_Identities(std::move(identities)), m_Options(std::move(options))
{
}

CTlsProxyGateway::~CTlsProxyGateway()
{
    Exit();
}

int CTlsProxyGateway::Init(const std::string& dataFolder, const std::string& securityVersion)
{
    Exit();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_pProxy = std::make_unique<TlsProxy>(m_Options);
    }
    const tls_data_mapping identities = m_Identities();
    const auto identity = identities.find(securityVersion);
    // The new proxy stays in place on this return, so GetState then reports its state, not
    // STATE_CLOSED.
    if (identity == identities.end())
        return UNSUPPORTED_SECURITY_VERSION;
    std::error_code ignored;
    std::filesystem::create_directories(dataFolder, ignored);
    return m_pProxy->Impl().InitIdentity(dataFolder, identity->second);
}

int CTlsProxyGateway::Connect(int /*localPort*/, const std::string& host, int devicePort,
                              const std::string& peerName)
{
    if (!m_pProxy)
        return -1;
    return m_pProxy->Impl().Connect(devicePort, host, peerName);
}

int CTlsProxyGateway::Login(const std::string& password)
{
    if (!m_pProxy)
        return TlsProxyImpl::LOGIN_NOT_CONNECTED;
    return m_pProxy->Impl().Login(std::string(), password);
}

bool CTlsProxyGateway::GetListenAddress(int localPort, std::string& address)
{
    address.clear();
    // The order matters: Listen runs only in the connected state, and forwarding starts only once
    // Listen has succeeded.
    if (!m_pProxy || m_pProxy->Impl().GetState() != TlsProxyImpl::STATE_CONNECTED ||
        !m_pProxy->Impl().Listen(localPort, address))
        return false;
    m_pProxy->Impl().StartForwarding();
    return true;
}

int CTlsProxyGateway::GetState()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_pProxy ? m_pProxy->Impl().GetState() : STATE_CLOSED;
}

void CTlsProxyGateway::Stop()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_pProxy)
        m_pProxy->Impl().Stop();
}

std::string CTlsProxyGateway::GetLastError()
{
    return m_pProxy ? m_pProxy->Impl().GetLastErrorText() : std::string();
}

void CTlsProxyGateway::Exit()
{
    std::unique_ptr<TlsProxy> proxy;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Moving the pointer out lets the join run without the mutex, so GetState meanwhile
        // returns STATE_CLOSED without waiting; a repeated Exit finds null and does nothing.
        proxy = std::move(m_pProxy);
    }
    if (proxy)
    {
        // The forwarding thread is joined before anything of the proxy is freed.
        proxy->Impl().Stop();
        proxy->Impl().JoinForwarding();
    }
}
