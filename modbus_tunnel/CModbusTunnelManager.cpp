/*
 * Carries the requests of one local client to a gateway as Modbus packets and brings the answers
 * back. Start connects to the gateway, opens a loopback listener and starts a thread that waits on
 * all the sockets. Client bytes go through m_Compress and leave piece by piece. Once the last
 * piece is acknowledged, poll packets fetch the answer into m_Decompress, and the inflated result
 * goes to the client. ProcessResponse chooses each next step and RunFollowUp takes it, at once or
 * after a pause. m_Mutex guards the state that this thread shares with its callers.
 */
#include "modbus_tunnel/CModbusTunnelManager.h"

#include "connection/MessageText.h"
#include "modbus_tunnel/CModbusTunnelHost.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/xmlrpc/XmlRpcPeerUser.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{

using Clock = std::chrono::steady_clock;
using ModbusTunnel::dt_modbus_response;

// The pause before the gateway is asked again when it was not ready.
constexpr std::chrono::milliseconds NOT_READY_WAIT{500};
// The longest single wait in poll(), and so also about the longest time until the thread notices
// an aborted call while the sockets are silent.
constexpr std::chrono::milliseconds TICK{100};
// Limits one read only. What is left stays in the socket, and the next poll() reports it again.
constexpr std::size_t DEVICE_READ = 4095;

std::string Printf(const char* format, auto... values)
{
    // Longer texts are cut at 511 characters, still with their terminator. Strings must be passed
    // as c_str(), as the values go straight to snprintf.
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    // With -1 a second close does nothing, and poll() skips the entry.
    fd = -1;
}

std::string PeerText(const sockaddr_in& address)
{
    char text[INET_ADDRSTRLEN] = "";
    ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return text;
}

} // namespace

CModbusTunnelManager::CModbusTunnelManager(CModbusTunnelHost& host) : m_Host(host) {}

CModbusTunnelManager::~CModbusTunnelManager()
{
    // A std::thread that is still joinable when it is destroyed ends the program, so the thread
    // must be joined here.
    Stop();
}

int CModbusTunnelManager::GetGatewayPort() const
{
    return m_Host.GetGatewayPort();
}

int CModbusTunnelManager::GetSlaveId() const
{
    return m_Host.GetSlaveId();
}

unsigned CModbusTunnelManager::GetExceptionCount()
{
    // The tunnel's thread changes the counter under the same lock. It falls back to 0 at a start
    // and after an aborted call.
    std::lock_guard<std::mutex> lock(m_Mutex);
    return static_cast<unsigned>(m_ExceptionCount);
}

std::string CModbusTunnelManager::ConnectErrorText(int error)
{
    switch (error)
    {
    case EFAULT:
        return "The lpSockAddrLen argument is incorrect.";
    case EINVAL:
        return "The socket is already bound to an address.";
    case EMFILE:
        return "No more file descriptors are available.";
    case ENOTSOCK:
        return "The descriptor is a file, not a socket.";
    case EDESTADDRREQ:
        return "A destination address is required.";
    case EAFNOSUPPORT:
        return "Addresses in the specified family cannot be used with this socket.";
    case EADDRINUSE:
        return "The specified address is already in use.";
    case EADDRNOTAVAIL:
        return "The specified address is not available from the local machine.";
    case ENETUNREACH:
        return "The network cannot be reached from this host at this time.";
    case ENOBUFS:
        return "No buffer space is available. The socket cannot be connected.";
    case EISCONN:
        return "The socket is already connected.";
    case ENOTCONN:
        return "The socket is not connected.";
    case ETIMEDOUT:
        return "The attempt to connect timed out without establishing a connection.";
    case ECONNREFUSED:
        return "The attempt to connect was forcefully rejected.";
    default:
        return Printf("OnConnect error: %d", error);
    }
}

void CModbusTunnelManager::Report(const std::string& status, const std::string& details)
{
    // Runs with m_Mutex held, as Message does. A host that called back into a method that locks
    // would wait for itself.
    m_Host.Report(status, details);
}

void CModbusTunnelManager::Message(const std::string& text)
{
    LOG_ERROR_(this) << text;
    m_Host.ShowSocketMessage(text);
}

// ---- Start and stop (user-interface thread) ----

bool CModbusTunnelManager::Start(const std::string& gatewayAddress)
{
    // Comes before the lock for two reasons: Stop takes the same mutex, which cannot be locked
    // twice, and the old thread must have ended before its state is cleared.
    Stop();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Decompress.Reset();
    m_Compress.Reset();
    m_Reader.Clear();
    m_ClientOut.clear();
    m_PacketCounter = 1;
    m_ExceptionCount = 0;
    m_FailureText.clear();
    m_bRestart = m_bRepeat = m_bFirstPoll = m_bPolling = m_bAwaitingResponse = m_bHoldRequests = false;
    m_bRepeatPoll = m_bFollowUpDue = m_bAborted = false;
    // Calls that were aborted before this start are taken as seen, so that they do not reset the
    // new tunnel.
    m_SeenAbortCount = m_Host.GetRpcAbortCount();
    // The gateway comes first, and if it fails the listener is never opened. After either failure
    // CloseAll releases whatever the steps had opened.
    if (!ConnectToGateway(gatewayAddress, m_Host.GetGatewayPort()) ||
        !Listen(m_Host.GetListenAddress(), m_Host.GetTunnelPort()))
    {
        CloseAll();
        return false;
    }
    m_WakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // An earlier Stop left this flag set, and the new thread would end at once if it were not
    // cleared before the start.
    m_bStop = false;
    // The mutex is still held, so the thread waits at its first lock until Start returns.
    m_Thread = std::thread([this] { ThreadFunction_Tunnel(); });
    return true;
}

void CModbusTunnelManager::Stop()
{
    // Makes Stop harmless before the first Start and when it is called twice.
    if (m_Thread.joinable())
    {
        // Set before the wake-up is written, so that the woken thread finds it.
        m_bStop = true;
        const std::uint64_t one = 1;
        if (::write(m_WakeFd, &one, sizeof one) < 0)
        {
            // It still sees the stop at its next tick.
            LOG_WARNING_(this) << "The tunnel's thread could not be woken: " << std::strerror(errno);
        }
        // Joined without the mutex, because the thread may need it to finish its current round.
        // Holding it here would block both for good.
        m_Thread.join();
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    CloseAll();
    // The thread polls this descriptor, so it is closed only after the join.
    CloseFd(m_WakeFd);
}

void CModbusTunnelManager::CloseAll()
{
    CloseClient();
    CloseFd(m_ProxyFd);
    CloseDevice();
}

bool CModbusTunnelManager::ConnectToGateway(const std::string& address, int port)
{
    m_bConnected = false;
    m_bConnectFailed = false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // Only IPv4 addresses are looked up, and the first one found is used. A failed lookup is shown
    // with the number of EDESTADDRREQ, whatever the resolver's own code was.
    if (::getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || found == nullptr)
    {
        Message(Printf("Device Socket Connect() failed: %d", EDESTADDRREQ) + "\n" + address);
        return false;
    }
    sockaddr_in target{};
    // Copied now, because the list that holds the address is freed next.
    std::memcpy(&target, found->ai_addr, sizeof target);
    ::freeaddrinfo(found);
    // Non-blocking, so that the connect below returns at once and the wait for it can have a
    // limit.
    m_DeviceFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_DeviceFd < 0)
    {
        Message(Printf("Send To Device Socket Create() failed: %d", errno));
        return false;
    }
    // The packets are small and each waits for a reply, so none should be held back to be joined
    // with a later one.
    const int on = 1;
    ::setsockopt(m_DeviceFd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    int error = 0;
    if (::connect(m_DeviceFd, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0)
    {
        // EINPROGRESS is the normal result on a non-blocking socket. If the connect succeeds at
        // once, the whole wait is skipped and error stays 0.
        if (errno != EINPROGRESS)
        {
            Message(Printf("Device Socket Connect() failed: %d", errno));
            return false;
        }
        Report("Device Socket: (Connection)",
               Printf("Waiting on Connection to Gateway Device Address=%s Port=%d", address.c_str(), port));
        // The connect is bounded by the device service time-out: a gateway that never answers
        // fails the connection instead of hanging it.
        pollfd wait{m_DeviceFd, POLLOUT, 0};
        // Waits at least one second: a setting of 200 ms becomes 1000. Start holds the mutex and
        // its caller waits throughout.
        const int ready = ::poll(&wait, 1, std::max(m_Host.GetDeviceServiceTimeout(), 1000));
        socklen_t size = sizeof error;
        // A socket also becomes writable when the connect has failed, so only SO_ERROR tells the
        // outcome, for example ECONNREFUSED. No event within the limit counts as ETIMEDOUT.
        if (ready <= 0)
            error = ready == 0 ? ETIMEDOUT : errno;
        else if (::getsockopt(m_DeviceFd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            error = errno;
    }
    if (error != 0)
    {
        m_bConnectFailed = true;
        const std::string text = ConnectErrorText(error);
        Report("Device Socket: (Connection Failure!)", text);
        Message("Device Socket: (Connection Failure!)\n" + text);
        // The socket is still open here; Start closes it through CloseAll, as it does after the
        // other failures.
        return false;
    }
    m_bConnected = true;
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    ::getpeername(m_DeviceFd, reinterpret_cast<sockaddr*>(&peer), &size);
    Report("Device Socket: (Connection completed)",
           Printf("Gateway Device Address:%s Port:%d", PeerText(peer).c_str(), ntohs(peer.sin_port)));
    return true;
}

bool CModbusTunnelManager::Listen(const std::string& address, int port)
{
    m_ProxyFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_ProxyFd < 0)
    {
        Message(Printf("Proxy Socket Create() failed: %d", errno));
        return false;
    }
    // Lets the port be bound again while connections of an earlier run are still fading out. A
    // port with an active listener still fails with EADDRINUSE.
    const int on = 1;
    ::setsockopt(m_ProxyFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<std::uint16_t>(port));
    // Loopback only: the tunnel serves this machine's client and nobody else.
    if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1 ||
        (ntohl(local.sin_addr.s_addr) >> 24) != 127)
    {
        Message(Printf("Proxy Socket Create() failed: %d", EADDRNOTAVAIL));
        return false;
    }
    if (::bind(m_ProxyFd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
    {
        if (errno == EADDRINUSE)
            Message(Printf("Portnumber %d already in use!\n\n", port) +
                    "Please check if another application currently uses this portnumber.\n"
                    "Typically, only one usage of this portnumber is permitted.");
        else
            Message(Printf("Proxy Socket Create() failed: %d", errno));
        return false;
    }
    if (::listen(m_ProxyFd, 5) != 0)
    {
        Message(Printf("Modbus Proxy Socket Listen() failed: %d", errno));
        return false;
    }
    Report("Proxy Socket: (Listen)", Printf("Listen to Client Port=%d", port));
    return true;
}

// ---- The tunnel's thread ----

void CModbusTunnelManager::ThreadFunction_Tunnel()
{
    // An exception that left the thread's function would end the whole program. Caught here, it
    // ends only the loop, and the sockets stay open until Stop.
    try
    {
        while (!m_bStop)
        {
            // The places are fixed: 0 wakes the thread, 1 is the listener, 2 the client and 3 the
            // gateway. A closed socket keeps its place with -1, which poll() ignores, so the
            // indexes below hold.
            pollfd fds[4];
            nfds_t count = 0;
            int timeout = static_cast<int>(TICK.count());
            {
                // Held only while the list is built. If the lock were kept during poll(),
                // CheckRpcAbort and GetExceptionCount would have to wait for the tick.
                std::lock_guard<std::mutex> lock(m_Mutex);
                fds[count++] = {m_WakeFd, POLLIN, 0};
                fds[count++] = {m_ProxyFd, POLLIN, 0};
                // Writability is asked for only while bytes are waiting. An idle socket is nearly
                // always writable, and poll() would return at once in every round.
                fds[count++] = {m_ClientFd, static_cast<short>(POLLIN | (m_ClientOut.empty() ? 0 : POLLOUT)),
                                0};
                fds[count++] = {m_DeviceFd, POLLIN, 0};
                if (m_bFollowUpDue)
                {
                    const auto left =
                        std::chrono::duration_cast<std::chrono::milliseconds>(m_FollowUpAt - Clock::now())
                            .count();
                    // Wakes in time for the follow-up but never later than the tick: with 500 ms
                    // left it waits 100, with 30 ms left it waits 30, and when the time has passed
                    // it does not wait.
                    timeout = static_cast<int>(std::clamp<long long>(left, 0, timeout));
                }
            }
            // An interrupted poll() goes on with the round. The revents were set to 0 above, so no
            // socket is handled, but an abort or a due follow-up still is.
            if (::poll(fds, count, timeout) < 0 && errno != EINTR)
            {
                LOG_ERROR_(this) << "poll() failed: " << std::strerror(errno);
                break;
            }
            // The wake-up descriptor is never read, since Stop alone writes to it and each Start
            // makes a new one.
            if (m_bStop)
                break;
            // After a reset the rest of the round is skipped. Sockets that are still ready are
            // reported again by the next poll().
            std::lock_guard<std::mutex> lock(m_Mutex);
            // A device call given up on resets the tunnel even while the gateway stays silent.
            if (CheckRpcAbortLocked())
                continue;
            if (m_bFollowUpDue && Clock::now() >= m_FollowUpAt)
            {
                // Cleared before the packet goes out, because ProcessFrame rejects every frame
                // while a follow-up is pending.
                m_bFollowUpDue = false;
                RunFollowUp();
            }
            if ((fds[1].revents & POLLIN) != 0)
                OnAccept();
            // OnAccept may have replaced the client since poll() ran. The events belong to the
            // polled descriptor, so they are used only if it is still the current one.
            if (fds[2].fd >= 0 && fds[2].fd == m_ClientFd && (fds[2].revents & POLLOUT) != 0)
                OnClientWritable();
            // Tested again because OnClientWritable may have closed the client. Hang-ups and
            // errors also go to the receive step, where recv() tells which it was.
            if (fds[2].fd >= 0 && fds[2].fd == m_ClientFd &&
                (fds[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
                OnClientReceive();
            if (fds[3].fd >= 0 && fds[3].fd == m_DeviceFd &&
                (fds[3].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
                OnDeviceReceive();
        }
    }
    catch (...)
    {
        LOG_ERROR_(this) << "CModbusTunnelManager::ThreadFunction_Tunnel(): Exception occurred";
    }
}

void CModbusTunnelManager::OnAccept()
{
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    // Accepted before the old client is closed, so the new descriptor cannot get the old number,
    // and the thread's comparison of the two stays reliable.
    const int fd =
        ::accept4(m_ProxyFd, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
    {
        // The connection may be gone again by the time it is accepted, which is no error to show.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            Message(Printf("Proxy Socket OnAccept() failed: %d", errno));
        return;
    }
    const std::string from = PeerText(peer);
    const int port = ntohs(peer.sin_port);
    // A client that has closed its end but was not yet read to its end makes room for the new one.
    char peek = 0;
    // Peeking leaves any bytes in place for OnClientReceive. Only 0 means that the client closed
    // its end; a silent but open client gives -1, and one with unread data gives 1.
    if (m_ClientFd >= 0 && ::recv(m_ClientFd, &peek, 1, MSG_PEEK | MSG_DONTWAIT) == 0)
    {
        Report("Client Socket: (Client => Proxy)",
               "CModbusTunnel_ClientSocket::OnReceive() 0 bytes received");
        CloseClient();
    }
    // Only the program's own user may use the tunnel, one client at a time.
    const std::optional<unsigned> owner = XmlRpc::PeerUserId(fd);
    // If the owner cannot be found out, the connection is refused like that of another user. The
    // empty result must be tested first, before its value is read.
    if (!owner || *owner != ::getuid() || m_ClientFd >= 0)
    {
        LOG_WARNING_(this) << "Proxy Socket: refused a connection from " << from << ":" << port
                           << (m_ClientFd >= 0 ? " (a client is connected)" : " (another user)");
        Report("Proxy Socket: (Accept)",
               Printf("Connection refused from Client Address=%s  Port=%d", from.c_str(), port));
        ::close(fd);
        return;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    m_ClientFd = fd;
    Report("Proxy Socket: (Accept)",
           Printf("Connection accepted from Client Address=%s  Port=%d", from.c_str(), port));
}

void CModbusTunnelManager::CloseClient()
{
    CloseFd(m_ClientFd);
    // Unsent bytes belong to the client that left and must not reach the next one.
    m_ClientOut.clear();
}

void CModbusTunnelManager::CloseDevice()
{
    CloseFd(m_DeviceFd);
    m_bConnected = false;
    // Part of a frame may be waiting in the reader, and the bytes of a later connection must not
    // be joined to it.
    m_Reader.Clear();
}

void CModbusTunnelManager::OnClientReceive()
{
    // Taken before AddData changes it. Only bytes that arrive in an empty buffer start an
    // exchange; after that the gateway's replies drive the sending, and another send from here
    // would put two packets under way at once.
    const bool wasEmpty = m_Compress.IsEmpty();
    unsigned char* space = nullptr;
    std::size_t size = 0;
    unsigned char scratch[4096];
    // A request is answered before the client sends the next; bytes while one is under way are
    // not part of it.
    const bool busy = m_Compress.HasRequest();
    // Bytes that came too early are still read, into a buffer that is thrown away. Left in the
    // socket, they would make every poll() return at once.
    if (busy)
    {
        space = scratch;
        size = sizeof scratch;
    }
    else
        m_Compress.GetFreeSpace(space, size);
    // Outside the busy case recv() writes straight into the space m_Compress handed out, and
    // AddData is then told only how many bytes arrived. Nothing may touch m_Compress in between.
    const ssize_t received = size == 0 ? 0 : ::recv(m_ClientFd, space, size, 0);
    if (received < 0)
    {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return;
        Message(Printf("Error occurred: %d", errno));
        CloseClient();
        return;
    }
    if (received == 0)
    {
        Report("Client Socket: (Client => Proxy)",
               "CModbusTunnel_ClientSocket::OnReceive() 0 bytes received");
        CloseClient();
        return;
    }
    if (busy)
    {
        Report(
            "Client Socket: (Client => Proxy)",
            Printf("Request while the last one is answered dropped, Length:%d", static_cast<int>(received)));
        return;
    }
    Report("Client Socket: (Client => Proxy)", Printf("Send Request, Length:%d", static_cast<int>(received)));
    const CompressManagement::AddResult added = m_Compress.AddData(static_cast<std::size_t>(received));
    if (added == CompressManagement::AddResult::too_large || added == CompressManagement::AddResult::failed)
    {
        Report("Client Socket: (Client => Proxy)",
               added == CompressManagement::AddResult::too_large
                   ? Printf("Request larger than %d bytes: client connection closed",
                            static_cast<int>(m_Compress.GetCapacity()))
                   : std::string("Request could not be compressed: client connection closed"));
        LOG_ERROR_(this)
            << "A request of the device service client did not fit the tunnel; its connection is closed";
        CloseClient();
        // Removes the rejected bytes, so that the next client starts with an empty buffer.
        m_Compress.Reset();
        return;
    }
    if (wasEmpty)
        SendRequestPacket(false, false);
}

void CModbusTunnelManager::OnClientWritable()
{
    while (!m_ClientOut.empty())
    {
        // MSG_NOSIGNAL turns a client that has gone into an ordinary error; without it the write
        // could end the program with SIGPIPE.
        const ssize_t sent = ::send(m_ClientFd, m_ClientOut.data(), m_ClientOut.size(), MSG_NOSIGNAL);
        if (sent < 0)
        {
            // The rest stays in m_ClientOut, and the thread then asks poll() when the client can
            // take more.
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                return;
            Message(Printf("Device Socket failed to send: %d", errno));
            CloseClient();
            return;
        }
        m_ClientOut.erase(0, static_cast<std::size_t>(sent));
    }
}

void CModbusTunnelManager::SendAnswerToClient(const char* answer, std::size_t length)
{
    // The client may have left while its request was still on the way.
    if (m_ClientFd < 0)
    {
        Report("Device Socket: (Client <= Proxy)", "No client connected: answer dropped");
        return;
    }
    // Sent whole: what the socket does not take now goes when it can.
    m_ClientOut.append(answer, length);
    // Tries at once, without waiting for the next round of the thread.
    OnClientWritable();
}

void CModbusTunnelManager::OnDeviceReceive()
{
    std::uint8_t bytes[DEVICE_READ];
    const ssize_t received = ::recv(m_DeviceFd, bytes, sizeof bytes, 0);
    if (received < 0)
    {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return;
        Message(Printf("Error occurred: %d", errno));
        CloseDevice();
        return;
    }
    if (received == 0)
    {
        Report("Device Socket: (Proxy <= Device)", "0 bytes received");
        Message("Device Socket: (Proxy <= Device) 0 bytes received: the gateway closed the connection.");
        CloseDevice();
        return;
    }
    // TCP keeps no packet borders: one read may bring half a frame or several. The reader collects
    // the bytes, and the loop below takes out the frames that are whole.
    m_Reader.Add(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(received)));
    // Tested before each frame, because handling one sends the next packet, and a failed send
    // closes the gateway's socket.
    while (m_DeviceFd >= 0)
    {
        std::optional<std::vector<std::uint8_t>> frame = m_Reader.Next();
        if (!frame)
            break;
        ProcessFrame(*frame);
    }
}

void CModbusTunnelManager::ProcessFrame(const std::vector<std::uint8_t>& frame)
{
    // A frame counts only as the answer to a packet that was sent. The second test is needed
    // because a not-ready reply or an exception leaves m_bAwaitingResponse set during the pause.
    if (!m_bAwaitingResponse || m_bFollowUpDue)
    {
        Report("Device Socket: (Proxy <= Device)", "Response from Gateway without Request");
        return;
    }
    // If the call was aborted meanwhile, this frame belongs to it and is dropped with the rest of
    // its state.
    if (CheckRpcAbortLocked())
        return;
    const FollowUp next = ProcessResponse(frame);
    if (next == FollowUp::now)
        RunFollowUp();
    else if (next == FollowUp::later)
    {
        // The thread runs the follow-up once the pause is over. Sleeping here would hold the mutex
        // and stop the other sockets.
        m_bFollowUpDue = true;
        m_FollowUpAt = Clock::now() + NOT_READY_WAIT;
    }
}

void CModbusTunnelManager::RunFollowUp()
{
    // A poll that was answered by an exception goes out again alone. Its packet number and its
    // first-poll mark have not changed, so it is the same poll.
    if (m_bRepeatPoll)
    {
        m_bRepeatPoll = false;
        SendPollPacket(m_bFirstPoll);
        return;
    }
    // Fetches the next piece of the answer. After the last piece m_bPolling is false and
    // m_bHoldRequests still true, so nothing is sent and the tunnel waits for the client.
    if (m_bPolling)
        SendPollPacket(m_bFirstPoll);
    if (!m_bHoldRequests)
        SendRequestPacket(m_bRestart, m_bRepeat);
}

void CModbusTunnelManager::CountExceptionResponse()
{
    // Good replies do not clear the count. CheckRpcAbortLocked uses it to tell whether exceptions
    // came before the call was given up.
    ++m_ExceptionCount;
    Report("Modbus Management", Printf("Exception Response: Exception Counter = %d", m_ExceptionCount));
}

CModbusTunnelManager::FollowUp CModbusTunnelManager::ProcessResponse(const std::vector<std::uint8_t>& frame)
{
    // The steps below mostly set flags and return when to go on; ProcessFrame then starts
    // RunFollowUp, which reads those flags. A new case must leave flags that make RunFollowUp send
    // the right packet, or none.
    const unsigned slaveId = static_cast<unsigned>(m_Host.GetSlaveId());
    const dt_modbus_response response = ModbusTunnel::ParseResponse(frame, slaveId);
    switch (response.kind)
    {
    case dt_modbus_response::Kind::exception:
        CountExceptionResponse();
        if (response.foreignUnit)
            Message("CModbusTunnel_DeviceSocket::OnReceive(): not from our client");
        // In the answer phase the poll is asked again; in the request phase the last piece.
        if (m_bHoldRequests)
        {
            // m_bHoldRequests is true from the acknowledgement of the last request piece onwards,
            // so it marks the answer phase.
            m_bRepeatPoll = true;
            return FollowUp::later;
        }
        // Makes SendRequestPacket step back and send the same piece under the same number, this
        // time without a pause.
        m_bRepeat = true;
        return FollowUp::now;
    case dt_modbus_response::Kind::request_ack:
        if (!response.accepted)
        {
            Report("Device Socket: (Proxy <= Device)", "Request Not Ready");
            // The piece goes out again as packet number 1 after the pause. Restart and repeat
            // exclude each other, so the other flag is cleared.
            m_bRestart = true;
            m_bRepeat = false;
            m_bHoldRequests = false;
            return FollowUp::later;
        }
        Report("Device Socket: (Proxy <= Device)", "Request OK");
        m_bAwaitingResponse = false;
        m_bRestart = false;
        m_bRepeat = false;
        if (response.requestComplete)
        {
            m_bFirstPoll = true;
            m_bPolling = false;
            // Set before the poll is sent, because the polls of an answer are numbered from 1
            // again.
            m_PacketCounter = 1;
            SendPollPacket(true);
            // Stops the RunFollowUp that comes next from sending a request piece. With m_bPolling
            // false as well it sends nothing, as the first poll has already gone out here.
            m_bHoldRequests = true;
            // The request is fully delivered. The empty buffer lets the client's next bytes start
            // a new exchange in OnClientReceive.
            m_Compress.Reset();
        }
        else
            m_bHoldRequests = false;
        return FollowUp::now;
    case dt_modbus_response::Kind::poll_answer:
        m_bFirstPoll = false;
        // Moves on with every poll answer, with or without data, so the next poll carries a new
        // number.
        ++m_PacketCounter;
        m_bPolling = true;
        if (!response.hasData)
        {
            Report("Device Socket: (Proxy <= Device)", "Response Not Ready");
            // m_bPolling is set, so the follow-up sends another poll after the pause.
            return FollowUp::later;
        }
        m_bAwaitingResponse = false;
        // Piece 1 starts a new answer, and leftovers of an unfinished one must not be joined to
        // it.
        if (response.fragment == 1)
            m_Decompress.Reset();
        Report("Device Socket: (Proxy <= Device)",
               Printf("Send Response, Length=%d", static_cast<int>(response.data.size())));
        if (m_Decompress.AddPiece(response.data.size(), response.data.data(), response.fragment) != 0)
            Report("Device Socket: (Proxy <= Device)",
                   "Response larger than the answer buffer: piece dropped");
        if (response.lastFragment)
        {
            m_bPolling = false;
            // The limit applies to the inflated size, because a short compressed answer can grow
            // far beyond the bytes received.
            if (m_Decompress.Inflate(m_Host.GetDeviceServiceReplyLimit()))
            {
                const char* answer = nullptr;
                std::size_t length = 0;
                m_Decompress.GetResult(answer, length);
                Report("Device Socket: (Client <= Proxy)",
                       Printf("Send Response, Length=%d", static_cast<int>(length)));
                // The bytes are copied into m_ClientOut, so m_Decompress can be reset below even
                // if the client has not taken them all.
                SendAnswerToClient(answer, length);
            }
            else
            {
                // A missing answer is never sent: the client hears at once instead of at its time-out.
                Report(
                    "Device Socket: (Client <= Proxy)",
                    "Answer does not inflate or exceeds DeviceServiceReplyLimit: client connection closed");
                LOG_ERROR_(this) << "The gateway's answer could not be inflated within the reply limit";
                CloseClient();
            }
            m_Decompress.Reset();
            // The next request numbers its packets from 1 again.
            m_PacketCounter = 1;
        }
        return FollowUp::now;
    case dt_modbus_response::Kind::unknown_function:
        Message("CModbusTunnel_DeviceSocket::OnReceive(): unknown function code");
        return FollowUp::now;
    }
    return FollowUp::none;
}

void CModbusTunnelManager::SendRequestPacket(bool restart, bool repeat)
{
    // Both cases take back the last piece before the next one is fetched. If both flags were set,
    // restart would win.
    if (restart)
    {
        m_Compress.StepBack();
        m_PacketCounter = 1;
    }
    else if (repeat)
    {
        m_Compress.StepBack();
        // The counter already stands one past the packet that was sent: after packet 3 it is 4,
        // and going back one sends the piece as 3 again. It never falls below 1.
        if (m_PacketCounter > 1)
            --m_PacketCounter;
    }
    std::uint8_t piece[ModbusTunnel::MODBUS_MAX_PIECE];
    const std::size_t size = m_Compress.GetNextPiece(piece, sizeof piece);
    const unsigned slaveId = static_cast<unsigned>(m_Host.GetSlaveId());
    // IsComplete is asked only after the piece has been taken, so that it can mark this very
    // packet as the last.
    const std::vector<std::uint8_t> packet = ModbusTunnel::BuildRequestPacket(
        slaveId, m_PacketCounter, m_Compress.IsComplete(), std::span<const std::uint8_t>(piece, size));
    // Counted even if the send below fails, which is why a repeat has to go back by one.
    ++m_PacketCounter;
    Report("Modbus Management",
           Printf("Send Request Packet: Packet Length=%d, Slave Id=%d,  Repeat=%i, Restart=%i",
                  static_cast<int>(packet.size()), static_cast<int>(slaveId), repeat ? 1 : 0,
                  restart ? 1 : 0));
    SendToGateway(packet);
}

void CModbusTunnelManager::SendPollPacket(bool first)
{
    // The counter is left alone here and moves on only with the answer, so a repeated poll keeps
    // its number.
    const auto packet =
        ModbusTunnel::BuildPollPacket(static_cast<unsigned>(m_Host.GetSlaveId()), m_PacketCounter, first);
    Report("Modbus Management: (Proxy => Device)", "Send Polling Packet");
    SendToGateway(packet);
}

void CModbusTunnelManager::SendToGateway(std::span<const std::uint8_t> packet)
{
    // Set before the first byte leaves, since ProcessFrame drops any reply while it is false.
    m_bAwaitingResponse = true;
    std::size_t done = 0;
    // One limit for the whole packet, at least a second, and not a new one for each try.
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(std::max(m_Host.GetDeviceServiceTimeout(), 1000));
    while (done < packet.size() && m_DeviceFd >= 0)
    {
        // The socket may take only part: if 200 of 250 bytes went, the next call sends the 50 from
        // offset 200.
        const ssize_t sent = ::send(m_DeviceFd, packet.data() + done, packet.size() - done, MSG_NOSIGNAL);
        if (sent >= 0)
        {
            done += static_cast<std::size_t>(sent);
            continue;
        }
        // The mutex is held during this wait, so it must end soon. A stop, the deadline or a newly
        // aborted call ends it and leads to the failure below.
        if ((errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) && !m_bStop &&
            Clock::now() < deadline && m_Host.GetRpcAbortCount() == m_SeenAbortCount)
        {
            // Waits one tick at most, so that the conditions above are checked again even if the
            // socket stays full.
            pollfd wait{m_DeviceFd, POLLOUT, 0};
            ::poll(&wait, 1, static_cast<int>(TICK.count()));
            continue;
        }
        Report("Device Socket: (Proxy => Device)", Printf("Device Socket failed to send! Error=%d", errno));
        Message(Printf("Device Socket failed to send! Error=%d", errno));
        // Part of the packet may already be out, and the gateway could not tell where a new one
        // begins. Closing also sets the descriptor to -1, which ends the loop.
        CloseDevice();
    }
}

// ---- Calls given up on ----

void CModbusTunnelManager::ResetCycle()
{
    // Forgets the exchange but keeps the connections, so the client and the gateway can go on with
    // a new call. The caller must hold the mutex.
    m_Decompress.Reset();
    m_Compress.Reset();
    m_Reader.Clear();
    m_PacketCounter = 1;
    m_ExceptionCount = 0;
    m_bRestart = m_bRepeat = m_bFirstPoll = m_bPolling = m_bAwaitingResponse = m_bHoldRequests = false;
    m_bRepeatPoll = m_bFollowUpDue = false;
}

bool CModbusTunnelManager::CheckRpcAbortLocked()
{
    const unsigned count = m_Host.GetRpcAbortCount();
    // Compared for a difference, not for a larger value, so a counter that wraps round still
    // works. Several aborts between two checks lead to one reset.
    if (count == m_SeenAbortCount)
        return false;
    m_SeenAbortCount = count;
    const int state = m_Host.GetRpcCallState();
    Report("Modbus Management", Printf("RPC Service failure: %s", state == 4 ? "User abort" : "Timeout"));
    // Must come before ResetCycle, which sets the count to 0. The gateway is named as the cause
    // only if it sent exceptions during this cycle.
    if (m_ExceptionCount > 0)
        m_FailureText = RpcServicesFromDevice::FormatMessageText(LoadString(IDS_MODBUS_GATEWAY_FAILS),
                                                                 {std::to_string(m_Host.GetSlaveId())});
    ResetCycle();
    // Remembered for CheckRpcAbort, because the tunnel's thread often sees the new count first.
    m_bAborted = true;
    return true;
}

bool CModbusTunnelManager::CheckRpcAbort(std::string& text)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The abort may be found by this call or earlier by the thread, and either counts. Clearing
    // the flag afterwards makes each abort known to the caller once.
    const bool aborted = CheckRpcAbortLocked() || m_bAborted;
    m_bAborted = false;
    // Without an abort the caller gets an empty text, even if an older failure text is still kept.
    text = aborted ? m_FailureText : std::string();
    return aborted;
}
