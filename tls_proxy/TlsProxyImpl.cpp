/*
 * Opens a TLS link with a client certificate, logs in over it and then relays bytes between that
 * link and one local TCP client. InitIdentity has to come before Connect, Connect before Login,
 * and Listen before StartForwarding. Up to that last call the work runs on the caller's thread;
 * afterwards the forwarding thread uses the TLS context, the sockets and m_Buffer without a lock,
 * so no other thread may touch them until it is joined. Other threads reach it through the atomics
 * m_bStop, m_State and m_LastResult, and the error text is guarded by a mutex.
 */
#include "tls_proxy/TlsProxyImpl.h"

#include "platform/Log.h"
#include "platform/xmlrpc/XmlRpcPeerUser.h"
#include "tls_proxy/FormatIpAddress.h"
#include "tls_proxy/LoginMessage.h"

#include <mbedtls/error.h>
#include <mbedtls/ssl.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace
{

using Clock = std::chrono::steady_clock;

// Personalises this program's random generator.
constexpr const char PERSONALIZATION[] = "Omnivel_TLS";
// The most bytes taken from either side in one read; m_Buffer must be at least this large.
constexpr std::size_t CHUNK = 4096;
// The longest an idle forwarding pass sleeps, and so the time an idle loop may need to notice
// m_bStop.
constexpr int PASS_MS = 200;

std::string ErrorText(int code)
{
    char text[256] = "";
    if (code != 0)
        mbedtls_strerror(code, text, sizeof text);
    return text;
}

// The values go through C varargs, so strings must be passed as char pointers. The flush makes
// progress text without a newline appear before a slow step begins.
void Print(const char* format, auto... values)
{
    std::printf(format, values...);
    std::fflush(stdout);
}

// Has the signature Mbed TLS wants for its debug callback; the context and level are ignored. No
// newline is added because the library's text brings its own.
void DebugOutput(void*, int, const char* file, int line, const char* text)
{
    Print("%s:%04d: %s", file, line, text);
}

// True also on a hang-up or socket error, which the caller's next read or write then reports. An
// interrupted poll looks like a time-out, so callers loop against a deadline of their own.
bool WaitFor(int fd, short events, int timeoutMs)
{
    pollfd wait{fd, events, 0};
    return ::poll(&wait, 1, timeoutMs) > 0;
}

} // namespace

TlsProxyImpl::TlsProxyImpl(dt_tls_proxy_options options) : m_Options(std::move(options)) {}

// The thread must be joined before anything is freed, since it uses all of these contexts, and
// destroying a joinable std::thread would end the process. The two sockets are still open here
// when forwarding never ran or ended by an exception; after a normal end both are already -1.
TlsProxyImpl::~TlsProxyImpl()
{
    Stop();
    JoinForwarding();
    CloseClient();
    if (m_ListenFd >= 0)
        ::close(m_ListenFd);
    // The Mbed TLS contexts have no initial value before InitIdentity, so freeing them without it
    // would act on garbage.
    if (m_bInitialised)
    {
        mbedtls_net_free(&m_Net);
        mbedtls_x509_crt_free(&m_Chain);
        mbedtls_pk_free(&m_Key);
        mbedtls_ssl_free(&m_Ssl);
        mbedtls_ssl_config_free(&m_Config);
        mbedtls_ctr_drbg_free(&m_CtrDrbg);
        mbedtls_entropy_free(&m_Entropy);
    }
}

// Stores code and text together under the lock and hands the code back, so that callers can return
// it directly. An empty text is replaced by the Mbed TLS description; the LOGIN_ codes are not
// Mbed TLS errors, so Login passes a text with each of them.
int TlsProxyImpl::SetResult(int result, std::string text)
{
    std::lock_guard<std::mutex> lock(m_ErrorMutex);
    m_LastResult = result;
    m_LastErrorText = result == 0 ? std::string() : (text.empty() ? ErrorText(result) : std::move(text));
    return result;
}

// Returns a copy taken under the lock, because the forwarding thread may replace the text at any
// moment.
std::string TlsProxyImpl::GetLastErrorText()
{
    std::lock_guard<std::mutex> lock(m_ErrorMutex);
    return m_LastErrorText;
}

// ---- The identity ----

void TlsProxyImpl::WriteSeedFile()
{
    // Owner-only, and whole or not at all: a temporary file is made with its mode first and then
    // renamed over the old seed.
    const std::filesystem::path temporary = m_SeedFile.string() + ".tmp";
    // The mode given to open counts only for a new file, so fchmod repeats it for a temporary file
    // left from an earlier run. O_NOFOLLOW makes the open fail when the name is a symbolic link.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
    {
        LOG_WARNING_(this) << "The random seed file cannot be written: " << std::strerror(errno);
        return;
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    std::error_code ignored;
    // The library opens the file again by name; truncating an existing file keeps its mode, so the
    // seed is never written under wider permissions.
    if (mbedtls_entropy_write_seed_file(&m_Entropy, temporary.c_str()) != 0)
    {
        LOG_WARNING_(this) << "The random seed file cannot be written";
        std::filesystem::remove(temporary, ignored);
        return;
    }
    // Both names lie in the same folder, so the rename replaces the old seed in one step. If it
    // fails, the old seed stays and the temporary file is removed.
    std::filesystem::rename(temporary, m_SeedFile, ignored);
    if (ignored)
        std::filesystem::remove(temporary, ignored);
}

int TlsProxyImpl::InitIdentity(const std::filesystem::path& dataFolder, const TlsClientIdentity& identity)
{
    // Set before the first step that can fail, because the destructor must free the contexts after
    // an early return too. All of them are initialised together for the same reason.
    m_bInitialised = true;
    mbedtls_net_init(&m_Net);
    mbedtls_ssl_init(&m_Ssl);
    mbedtls_ssl_config_init(&m_Config);
    mbedtls_x509_crt_init(&m_Chain);
    mbedtls_pk_init(&m_Key);
    mbedtls_ctr_drbg_init(&m_CtrDrbg);
    mbedtls_entropy_init(&m_Entropy);
    m_SeedFile = dataFolder / "NvSeed.bin";

    Print("\n  . Seeding the random number generator...");
    // The seed of the last run is mixed in when there is one; the first run has none.
    if (std::filesystem::exists(m_SeedFile))
        mbedtls_entropy_update_seed_file(&m_Entropy, m_SeedFile.c_str());
    // The size leaves out the terminating zero, so 11 bytes are mixed in.
    int result = mbedtls_ctr_drbg_seed(&m_CtrDrbg, mbedtls_entropy_func, &m_Entropy,
                                       reinterpret_cast<const unsigned char*>(PERSONALIZATION),
                                       sizeof PERSONALIZATION - 1);
    if (result != 0)
    {
        Print(" failed\n  ! mbedtls_ctr_drbg_seed returned %d\n", result);
        return SetResult(result);
    }
    // Comes after seeding, so that the file gets fresh output of the entropy pool for the next
    // run. A failure is logged and doesn't fail InitIdentity, as the generator is already seeded.
    WriteSeedFile();
    Print(" ok\n  . Loading the client cert. and key...");

    const std::filesystem::path chain = dataFolder / identity.certificateChainFile;
    result = mbedtls_x509_crt_parse_file(&m_Chain, chain.c_str());
    // The parser returns 0 when all certificates were read and a positive count when some were
    // not. A file with a single certificate parses well but has no next entry, and Connect needs
    // that entry as the trusted authority, so it is turned into a format error.
    if (result != 0 || m_Chain.next == nullptr)
    {
        if (result == 0)
            result = MBEDTLS_ERR_X509_INVALID_FORMAT;
        Print(" failed\n  !  mbedtls_x509_crt_parse returned %d\n\n", result);
        return SetResult(result, ErrorText(result) + " (" + chain.string() +
                                     ": the client certificate followed by its issuing authority)");
    }
    const std::filesystem::path key = dataFolder / identity.privateKeyFile;
    // A key others can read is no secret any more: it is refused, not used.
    struct stat status
    {
    };
    // The mask 077 picks the group and other bits: mode 0600 gives 0 and passes, mode 0640 gives
    // 040 and is refused. The check stands before the parse so that a refused key is never loaded.
    if (::stat(key.c_str(), &status) != 0 || (status.st_mode & 077) != 0 || status.st_uid != ::getuid())
    {
        result = MBEDTLS_ERR_PK_FILE_IO_ERROR;
        Print(" failed\n  !  mbedtls_pk_parse_key returned %d\n\n", result);
        return SetResult(result, "The private key file " + key.string() +
                                     (errno == ENOENT && status.st_mode == 0
                                          ? " does not exist."
                                          : " must belong to this user and be readable by the owner only."));
    }
    // No password is passed, so an encrypted key file fails to parse.
    result = mbedtls_pk_parse_keyfile(&m_Key, key.c_str(), nullptr);
    if (result != 0)
    {
        Print(" failed\n  !  mbedtls_pk_parse_key returned %d\n\n", result);
        return SetResult(result);
    }
    Print(" ok (%d skipped)\n", 0);
    return SetResult(0);
}

// ---- The link ----

int TlsProxyImpl::Connect(int port, const std::string& host, const std::string& tlsHostName)
{
    // CONNECTED is set at the very end, so after a failure at any step below Login returns
    // LOGIN_NOT_CONNECTED.
    m_State = STATE_CONNECTING;
    const std::string portText = std::to_string(port);
    Print("  . Connecting to tcp/%s/%s...", host.c_str(), portText.c_str());
    int result = mbedtls_net_connect(&m_Net, host.c_str(), portText.c_str(), MBEDTLS_NET_PROTO_TCP);
    if (result != 0)
    {
        Print(" failed\n  ! mbedtls_net_connect returned %d\n\n", result);
        return SetResult(result);
    }
    Print(" ok\n  . Setting up the SSL/TLS structure...");
    result = mbedtls_ssl_config_defaults(&m_Config, MBEDTLS_SSL_IS_CLIENT, MBEDTLS_SSL_TRANSPORT_STREAM,
                                         MBEDTLS_SSL_PRESET_DEFAULT);
    if (result != 0)
    {
        Print(" failed\n  ! mbedtls_ssl_config_defaults returned %d\n\n", result);
        mbedtls_net_free(&m_Net);
        return SetResult(result);
    }
    Print(" ok\n");
    // The relay's certificate must verify against our authority and carry the TLS host name, and
    // nothing older than TLS 1.2 is spoken.
    mbedtls_ssl_conf_authmode(&m_Config, MBEDTLS_SSL_VERIFY_REQUIRED);
    mbedtls_ssl_conf_min_version(&m_Config, MBEDTLS_SSL_MAJOR_VERSION_3, MBEDTLS_SSL_MINOR_VERSION_3);
    // The file's second certificate is the trust anchor for the relay, while its first, with the
    // private key, is what the client presents. Swapping the order in the file breaks both.
    mbedtls_ssl_conf_ca_chain(&m_Config, m_Chain.next, nullptr);
    result = mbedtls_ssl_conf_own_cert(&m_Config, &m_Chain, &m_Key);
    if (result != 0)
    {
        Print(" failed\n  ! mbedtls_ssl_conf_own_cert returned %d\n\n", result);
        mbedtls_net_free(&m_Net);
        return SetResult(result);
    }
    mbedtls_ssl_conf_rng(&m_Config, mbedtls_ctr_drbg_random, &m_CtrDrbg);
    mbedtls_ssl_conf_dbg(&m_Config, DebugOutput, nullptr);
    // Limits each single wait for bytes, not the handshake as a whole, and works only with a
    // receive callback that takes a time-out, like the one installed below.
    mbedtls_ssl_conf_read_timeout(&m_Config, static_cast<std::uint32_t>(m_Options.linkTimeoutMs));
    result = mbedtls_ssl_setup(&m_Ssl, &m_Config);
    if (result != 0)
    {
        Print(" failed\n  ! mbedtls_ssl_setup returned %d\n\n", result);
        mbedtls_net_free(&m_Net);
        return SetResult(result);
    }
    // This name is what the relay's certificate is checked against and what is sent as the server
    // name; it may differ from the host that was dialled.
    result = mbedtls_ssl_set_hostname(&m_Ssl, tlsHostName.c_str());
    if (result != 0)
    {
        Print(" failed\n  ! mbedtls_ssl_set_hostname returned %d\n\n", result);
        mbedtls_net_free(&m_Net);
        return SetResult(result);
    }
    // A relay that stays silent in the handshake fails it after the link time-out.
    mbedtls_ssl_set_bio(&m_Ssl, &m_Net, mbedtls_net_send, nullptr, mbedtls_net_recv_timeout);

    Print("  . Performing the SSL/TLS handshake...");
    // The socket is still blocking here, so the repeat doesn't spin. A receive time-out is a
    // different code and ends the loop.
    do
        result = mbedtls_ssl_handshake(&m_Ssl);
    while (result == MBEDTLS_ERR_SSL_WANT_READ || result == MBEDTLS_ERR_SSL_WANT_WRITE);
    if (result != 0)
    {
        Print(" failed\n  ! mbedtls_ssl_handshake returned -0x%x\n\n", static_cast<unsigned>(-result));
        const std::uint32_t flags = mbedtls_ssl_get_verify_result(&m_Ssl);
        std::string text;
        // All bits set means that no verification result exists, for example when the handshake
        // broke off before the certificate. The text then stays empty and SetResult uses the
        // general error description.
        if (flags != 0 && flags != static_cast<std::uint32_t>(-1))
        {
            char info[512] = "";
            mbedtls_x509_crt_verify_info(info, sizeof info, "  ! ", flags);
            text = info;
            Print("Verifying peer X.509 certificate failed %s\n", info);
        }
        mbedtls_net_free(&m_Net);
        mbedtls_ssl_session_reset(&m_Ssl);
        return SetResult(result, text);
    }
    Print(" ok\n  . Verifying peer X.509 certificate...");
    // This part only prints. What rejects a bad certificate is the REQUIRED mode set above, which
    // already fails the handshake.
    const std::uint32_t flags = mbedtls_ssl_get_verify_result(&m_Ssl);
    if (flags != 0)
    {
        char info[512] = "";
        mbedtls_x509_crt_verify_info(info, sizeof info, "  ! ", flags);
        Print(" failed\nVerifying peer X.509 certificate failed %s\n", info);
    }
    else
        Print(" ok\n");

    // From here the link is served by polls: reads and writes never block the thread.
    mbedtls_ssl_set_bio(&m_Ssl, &m_Net, mbedtls_net_send, mbedtls_net_recv, nullptr);
    mbedtls_net_set_nonblock(&m_Net);
    const int on = 1;
    // After 60 idle seconds the kernel probes the peer once a second, so a dead link shows up as a
    // socket error even when nobody is sending.
    const int idle = 60;
    const int interval = 1;
    ::setsockopt(m_Net.fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(m_Net.fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(m_Net.fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    m_State = STATE_CONNECTED;
    return SetResult(0);
}

// Sends the whole buffer or returns an error; one deadline covers all the pieces. It leaves
// m_LastResult alone, so the caller decides whether a failure is recorded.
int TlsProxyImpl::WriteToRelay(const unsigned char* bytes, std::size_t length)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_Options.linkTimeoutMs);
    std::size_t done = 0;
    while (done < length)
    {
        // One call may take only part of the bytes. After a WANT code Mbed TLS expects the same
        // arguments again, which holds because done moves only on success.
        const int written = mbedtls_ssl_write(&m_Ssl, bytes + done, length - done);
        if (written > 0)
        {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if ((written == MBEDTLS_ERR_SSL_WANT_WRITE || written == MBEDTLS_ERR_SSL_WANT_READ) &&
            Clock::now() < deadline)
        {
            // A TLS write can also need to read first, so the code returned picks the direction to
            // wait for.
            WaitFor(m_Net.fd, written == MBEDTLS_ERR_SSL_WANT_WRITE ? POLLOUT : POLLIN, 100);
            continue;
        }
        const int error = written < 0 ? written : MBEDTLS_ERR_SSL_TIMEOUT;
        Print(" failed\n  ! mbedtls_ssl_write returned %d\n\n", error);
        return error;
    }
    return 0;
}

// Returns the relay's number, zero or greater, or a negative code. It blocks the caller for up to
// loginWaitSeconds while it waits for the answer, calling pump on every pass, about every 100 ms
// when the link is quiet.
int TlsProxyImpl::Login(const std::string& user, const std::string& password)
{
    if (m_State != STATE_CONNECTED)
        return SetResult(LOGIN_NOT_CONNECTED, "The TLS link is not connected.");
    const std::optional<std::string> request = TlsLogin::BuildRequest(user, password);
    if (!request)
        return SetResult(LOGIN_REQUEST_TOO_LONG, "The password is too long for the connection login.");
    if (const int written =
            WriteToRelay(reinterpret_cast<const unsigned char*>(request->data()), request->size());
        written != 0)
        return SetResult(written);

    std::string answer;
    const auto deadline = Clock::now() + std::chrono::seconds(m_Options.loginWaitSeconds);
    while (Clock::now() < deadline && answer.size() < TlsLogin::LOGIN_BUFFER - 1)
    {
        if (m_Options.pump)
            m_Options.pump();
        // Bytes already decrypted inside Mbed TLS don't make the socket readable, so they are
        // asked for before waiting.
        if (mbedtls_ssl_get_bytes_avail(&m_Ssl) == 0 && !WaitFor(m_Net.fd, POLLIN, 100))
            continue;
        unsigned char bytes[TlsLogin::LOGIN_BUFFER];
        // Keeps the answer within 2047 bytes: with 2000 collected, at most 47 more are read. The
        // loop condition keeps this size above zero.
        const int read = mbedtls_ssl_read(&m_Ssl, bytes, TlsLogin::LOGIN_BUFFER - 1 - answer.size());
        if (read == MBEDTLS_ERR_SSL_WANT_READ || read == MBEDTLS_ERR_SSL_WANT_WRITE)
            continue;
        if (read == 0 || read == MBEDTLS_ERR_SSL_PEER_CLOSE_NOTIFY)
            return SetResult(LOGIN_NO_ANSWER, "The relay closed the link without answering the login.");
        if (read < 0)
        {
            Print("failed\n  ! mbedtls_ssl_read returned %d\n\n", read);
            return SetResult(read);
        }
        answer.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(read));
        if (TlsLogin::AnswerComplete(answer))
            break;
    }
    // Reached on a complete answer, on time-out or when the limit is full. A partial answer goes
    // on to ReadAnswer and ends as LOGIN_NO_VALUE.
    if (answer.empty())
        return SetResult(LOGIN_NO_ANSWER, "The relay did not answer the login.");
    const std::optional<int> value = TlsLogin::ReadAnswer(answer);
    if (!value)
        return SetResult(LOGIN_NO_VALUE, "The relay's answer to the login holds no value.");
    // The relay's number isn't an error code; passing a value such as 3 to SetResult would record
    // an error text for a login that worked.
    SetResult(0);
    return *value;
}

// ---- The listener and the forwarding ----

bool TlsProxyImpl::Listen(int port, std::string& address)
{
    address.clear();
    m_Port = port;
    for (int n = m_Options.firstListenIndex; n <= m_Options.lastListenIndex; ++n)
    {
        char text[IP_ADDRESS_BUFFER];
        if (FormatIpAddress(text, m_Options.listenFormat.c_str(), n) < 0)
            return false;
        if (m_ListenFd < 0)
        {
            m_ListenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (m_ListenFd < 0)
            {
                Print("Omnivel PROXY ERROR: Listen socket failed, errno %d\n", errno);
                return false;
            }
            const int on = 1;
            ::setsockopt(m_ListenFd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            // Connections of the last link still waiting out their close do not make the address
            // taken; another listener on it still does.
            ::setsockopt(m_ListenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        }
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(static_cast<std::uint16_t>(port));
        if (::inet_pton(AF_INET, text, &local.sin_addr) != 1 || (ntohl(local.sin_addr.s_addr) >> 24) != 127)
            return false;
        if (::bind(m_ListenFd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
            ::listen(m_ListenFd, 1) == 0)
        {
            address = text;
            return true;
        }
    }
    return false;
}

// An earlier thread must have been joined first, as assigning to a joinable std::thread ends the
// process. A negative m_LastResult, such as a failed Login leaves, makes the new loop end at once.
void TlsProxyImpl::StartForwarding()
{
    m_Thread = std::thread([this] { TlsForwardingThread(); });
}

// Doesn't request the end itself: without Stop it waits until the link ends. A write to the relay
// in progress doesn't look at m_bStop and can delay the return by up to linkTimeoutMs.
void TlsProxyImpl::JoinForwarding()
{
    if (m_Thread.joinable())
        m_Thread.join();
}

void TlsProxyImpl::TlsForwardingThread()
{
    try
    {
        const int result = RecvFromServer();
        if (result != 0)
        {
            LOG_INFO_(this) << "The TLS link ended: " << ErrorText(result);
        }
    }
    catch (...)
    {
        LOG_ERROR_(this) << "TlsProxyImpl::TlsForwardingThread(): Exception occurred";
    }
}

// The value -1 means no client, which poll skips and which makes a repeated call do nothing.
void TlsProxyImpl::CloseClient()
{
    if (m_ClientFd >= 0)
    {
        Print("Omnivel PROXY: Close Client Socket \n");
        ::shutdown(m_ClientFd, SHUT_RDWR);
        ::close(m_ClientFd);
        m_ClientFd = -1;
    }
}

void TlsProxyImpl::AcceptClient()
{
    const int fd = ::accept4(m_ListenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
    {
        // These errors concern one connection attempt or a signal and leave the listener usable;
        // any other stops the forwarding.
        if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED)
            return;
        Print("Omnivel PROXY ERROR: accept() failed, errno %d\n", errno);
        m_bStop = true;
        return;
    }
    // A client that has closed its end but was not yet read to its end makes room for the new one.
    char peek = 0;
    // A peek of 0 bytes means the peer has closed. An idle client gives -1 and one with unread
    // data gives 1, and the peek leaves that data in place.
    if (m_ClientFd >= 0 && ::recv(m_ClientFd, &peek, 1, MSG_PEEK | MSG_DONTWAIT) == 0)
        CloseClient();
    // Only this program's user, and one client at a time.
    const std::optional<unsigned> owner = XmlRpc::PeerUserId(fd);
    // An owner that can't be determined is treated like another user.
    if (!owner || *owner != ::getuid() || m_ClientFd >= 0)
    {
        LOG_WARNING_(this) << "The TLS proxy refused a local connection"
                           << (m_ClientFd >= 0 ? " (a client is connected)" : " (another user)");
        ::close(fd);
        return;
    }
    Print("Omnivel PROXY: New client accepted at socket %i \n", fd);
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    m_ClientFd = fd;
}

bool TlsProxyImpl::SendToClient(const unsigned char* bytes, std::size_t length)
{
    std::size_t done = 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_Options.linkTimeoutMs);
    while (done < length)
    {
        // MSG_NOSIGNAL turns a write to a closed client into an error instead of a SIGPIPE that
        // would end the process.
        const ssize_t sent = ::send(m_ClientFd, bytes + done, length - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0)
        {
            done += static_cast<std::size_t>(sent);
            continue;
        }
        // Relay traffic isn't read while this waits, so a client that stops reading is given up at
        // the deadline, and at once on a stop request.
        if (sent < 0 && (errno == EAGAIN || errno == EINTR) && Clock::now() < deadline && !m_bStop)
        {
            WaitFor(m_ClientFd, POLLOUT, 100);
            continue;
        }
        return false;
    }
    return true;
}

void TlsProxyImpl::ForwardFromClient()
{
    // Both directions share m_Buffer; this works because each read is fully passed on before the
    // next one, on the same thread.
    const ssize_t received = ::recv(m_ClientFd, m_Buffer, CHUNK, MSG_DONTWAIT);
    if (received < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (received <= 0)
    {
        CloseClient();
        return;
    }
    Print("Omnivel PROXY: Receive %i bytes from Client \n", static_cast<int>(received));
    const int written = WriteToRelay(m_Buffer, static_cast<std::size_t>(received));
    if (written != 0)
    {
        // The request did not reach the relay whole: the client hears at once instead of waiting.
        LOG_ERROR_(this) << "A write to the relay failed; the local client is closed: " << ErrorText(written);
        CloseClient();
    }
}

// Returns true while the link can go on and false when the loop must end. A 10000-byte record is
// passed on in three reads of 4096, 4096 and 1808 bytes.
bool TlsProxyImpl::ForwardFromRelay()
{
    // What Mbed TLS holds of a record is read before the socket is waited on again.
    do
    {
        const int read = mbedtls_ssl_read(&m_Ssl, m_Buffer, CHUNK);
        if (read == MBEDTLS_ERR_SSL_WANT_READ || read == MBEDTLS_ERR_SSL_WANT_WRITE)
            return true;
        if (read == 0 || read == MBEDTLS_ERR_SSL_PEER_CLOSE_NOTIFY || read == MBEDTLS_ERR_NET_CONN_RESET)
        {
            SetResult(read == 0 ? MBEDTLS_ERR_SSL_CONN_EOF : read);
            // Sets the descriptor to -1, which later keeps RecvFromServer from sending a close
            // notice on a link that is gone.
            mbedtls_net_free(&m_Net);
            m_bStop = true;
            return false;
        }
        if (read < 0)
        {
            Print("RecvFromServer() failed! mbedtls_ssl_read returned %d\n\n", read);
            SetResult(read);
            return false;
        }
        Print("RecvFromServer(): Receive %i bytes from Server \n", read);
        // With no client connected the bytes are dropped. After a failed send the client is
        // closed, since its stream would have a gap.
        if (m_ClientFd >= 0 && !SendToClient(m_Buffer, static_cast<std::size_t>(read)))
            CloseClient();
    } while (mbedtls_ssl_get_bytes_avail(&m_Ssl) > 0);
    return true;
}

int TlsProxyImpl::RecvFromServer()
{
    if (m_State != STATE_CONNECTED)
        return m_LastResult;
    while (m_LastResult >= 0 && !m_bStop)
    {
        pollfd fds[3] = {{m_ListenFd, POLLIN, 0}, {m_Net.fd, POLLIN, 0}, {m_ClientFd, POLLIN, 0}};
        // When decrypted bytes are waiting, for example the rest of a record that Login read in
        // part, poll is skipped. The other two entries then keep revents at 0, so only the relay
        // is served in that pass.
        const int ready = mbedtls_ssl_get_bytes_avail(&m_Ssl) > 0 ? 1 : ::poll(fds, 3, PASS_MS);
        if (ready < 0)
        {
            if (errno == EINTR)
                continue;
            Print("Omnivel PROXY ERROR: select() failed, errno %d\n", errno);
            break;
        }
        if (mbedtls_ssl_get_bytes_avail(&m_Ssl) > 0)
            fds[1].revents = POLLIN;
        if (ready == 0)
            continue;
        if ((fds[0].revents & POLLIN) != 0)
            AcceptClient();
        // AcceptClient may have replaced the client in this pass, and the events belong to the old
        // descriptor. The new one has a different number, because it was accepted while the old
        // one was still open.
        if (m_ClientFd >= 0 && fds[2].fd == m_ClientFd &&
            (fds[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
            ForwardFromClient();
        // Hang-up and error count as readable so that the read finds the cause; ignored, they
        // would make every poll return at once.
        if (m_Net.fd >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !ForwardFromRelay())
            break;
    }
    m_State = STATE_CLOSING;
    if (m_Net.fd >= 0)
        mbedtls_ssl_close_notify(&m_Ssl);
    // The client hears that the link is gone instead of waiting for an answer.
    CloseClient();
    if (m_ListenFd >= 0)
    {
        ::shutdown(m_ListenFd, SHUT_RDWR);
        ::close(m_ListenFd);
        m_ListenFd = -1;
    }
    m_State = STATE_CLOSED;
    const int last = m_LastResult;
    // Zero stands for an end without an error, such as after Stop; a negative code is what
    // TlsForwardingThread logs.
    return last > 0 ? 0 : last;
}
