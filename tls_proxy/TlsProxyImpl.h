#pragma once

// The TLS link to one relay with Mbed TLS: the client identity, the handshake with the relay's
// certificate always verified, the connection login, and the forwarding of one local client's
// bytes through the link on a thread of its own.

#include "tls_proxy/TlsClientIdentity.h"

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/pk.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct dt_tls_proxy_options
{
    // The login's answer is awaited this many seconds.
    int loginWaitSeconds = 300;
    // The handshake and a write to the relay give up after this long.
    int linkTimeoutMs = 30000;
    // The loopback addresses tried for the listener, in order.
    std::string listenFormat = "127.0.0.%d";
    int firstListenIndex = 1;
    int lastListenIndex = 254;
    // Keeps the windows answering while the login waits (the caller's thread is theirs).
    std::function<void()> pump;
};

class TlsProxyImpl
{
public:
    static constexpr int STATE_CONNECTING = 0;
    static constexpr int STATE_CONNECTED = 1;
    static constexpr int STATE_CLOSING = 2;
    static constexpr int STATE_CLOSED = 3;

    // Negative results of the login that are not Mbed TLS errors.
    static constexpr int LOGIN_NO_ANSWER = -1;
    static constexpr int LOGIN_REQUEST_TOO_LONG = -2;
    static constexpr int LOGIN_NO_VALUE = -3;
    static constexpr int LOGIN_NOT_CONNECTED = -4;

    explicit TlsProxyImpl(dt_tls_proxy_options options);
    ~TlsProxyImpl();
    TlsProxyImpl(const TlsProxyImpl&) = delete;
    TlsProxyImpl& operator=(const TlsProxyImpl&) = delete;

    int InitIdentity(const std::filesystem::path& dataFolder, const TlsClientIdentity& identity);
    int Connect(int port, const std::string& host, const std::string& tlsHostName);
    int Login(const std::string& user, const std::string& password);
    bool Listen(int port, std::string& address);
    void StartForwarding();
    void Stop() { m_bStop = true; }
    // Waits for the forwarding thread to end after a Stop.
    void JoinForwarding();
    int GetState() const { return m_State; }
    std::string GetLastErrorText();

private:
    int SetResult(int result, std::string text = {});
    int WriteToRelay(const unsigned char* bytes, std::size_t length);
    bool SendToClient(const unsigned char* bytes, std::size_t length);
    void AcceptClient();
    void CloseClient();
    void ForwardFromClient();
    bool ForwardFromRelay();
    int RecvFromServer();
    void TlsForwardingThread();
    void WriteSeedFile();

    dt_tls_proxy_options m_Options;
    std::filesystem::path m_SeedFile;
    bool m_bInitialised = false;
    mbedtls_net_context m_Net;
    mbedtls_entropy_context m_Entropy;
    mbedtls_ctr_drbg_context m_CtrDrbg;
    mbedtls_ssl_context m_Ssl;
    mbedtls_ssl_config m_Config;
    mbedtls_x509_crt m_Chain;
    mbedtls_pk_context m_Key;

    std::mutex m_ErrorMutex;
    std::atomic<int> m_LastResult{0};
    std::string m_LastErrorText;
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_State{STATE_CLOSED};
    int m_ListenFd = -1;
    int m_ClientFd = -1;
    int m_Port = 0;
    unsigned char m_Buffer[4097] = {};
    std::thread m_Thread;
};
