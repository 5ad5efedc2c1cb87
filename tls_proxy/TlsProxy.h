#pragma once

// The one TLS proxy object of the process, from TLS_PROXY_Init to TLS_PROXY_Exit.

#include "tls_proxy/TlsProxyImpl.h"

#include <memory>

class TlsProxy
{
public:
    explicit TlsProxy(dt_tls_proxy_options options)
        : m_pImpl(std::make_unique<TlsProxyImpl>(std::move(options)))
    {
    }
    virtual ~TlsProxy() = default;
    TlsProxy(const TlsProxy&) = delete;
    TlsProxy& operator=(const TlsProxy&) = delete;

    TlsProxyImpl& Impl() { return *m_pImpl; }

private:
    std::unique_ptr<TlsProxyImpl> m_pImpl;
};
