/*
 * Opens, accepts and drives non-blocking TCP sockets, with waitFor as the one place where sending,
 * receiving and connecting block. These calls try the system call or wait first, go back to
 * waitFor on EAGAIN, and pass on a result other than ok unchanged, so a timeout or a wake-up ends
 * the whole operation. One Deadline spans all waits of a call, since it stores a moment rather
 * than a duration. New descriptors are held in a local candidate and moved into the object once
 * usable, which leaves the object closed after a failed connect or listen.
 */
#include "platform/xmlrpc/XmlRpcSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace XmlRpc
{
namespace
{

std::string ErrnoText(const char* what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

void SetNoDelay(int fd)
{
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

struct AddressListDeleter
{
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

} // namespace

// Rounding up matters: with 0.2 ms left a plain cast would give 0 and make poll() spin until the
// moment passes, while ceil gives 1.
int XmlRpcSocket::Deadline::remainingMs() const
{
    if (!m_Bounded)
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_At - Clock::now()).count();
    if (left <= 0)
        return 0;
    // The cap keeps a far deadline within int; waitFor polls again when a capped wait ends early.
    return left > 1'000'000'000 ? 1'000'000'000 : static_cast<int>(left);
}

// The descriptor held before is closed first, and other is left at -1 so that its destructor does
// not close the descriptor that now belongs here.
XmlRpcSocket& XmlRpcSocket::operator=(XmlRpcSocket&& other) noexcept
{
    if (this != &other)
    {
        close();
        m_Fd = other.m_Fd;
        other.m_Fd = -1;
    }
    return *this;
}

void XmlRpcSocket::close()
{
    if (m_Fd >= 0)
    {
        ::close(m_Fd);
        // Resetting to -1 makes a second close() harmless; otherwise it could close an unrelated
        // descriptor that had been given the same number.
        m_Fd = -1;
    }
}

XmlRpcSocket::Result XmlRpcSocket::waitFor(int fd, short events, const Deadline& deadline, int wakeFd,
                                           std::string& error)
{
    // The second entry is passed to poll() only when wakeFd is 0 or more.
    pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
    const nfds_t count = wakeFd >= 0 ? 2 : 1;
    for (;;)
    {
        // Computed anew in each round, so interrupted polls do not extend the total wait. A
        // deadline already passed gives 0, which still polls once and reports a ready socket as
        // ok.
        const int timeout = deadline.remainingMs();
        const int ready = ::poll(fds, count, timeout);
        if (ready < 0)
        {
            if (errno == EINTR)
                continue;
            error = ErrnoText("poll", errno);
            return Result::failed;
        }
        // Checked before fd, so an abort wins even when data is ready at the same moment. The
        // wake-up descriptor is not read here and stays readable for later waits.
        if (count == 2 && (fds[1].revents & POLLIN) != 0)
            return Result::woken;
        // Errors and hang-ups count as ready too, as poll() reports them unasked; the system call
        // that follows finds out what happened.
        if (fds[0].revents != 0)
            return Result::ok;
        if (ready == 0 && timeout >= 0 && deadline.remainingMs() == 0)
        {
            error = "time limit reached";
            return Result::timeout;
        }
    }
}

// Resolves host, then tries its addresses in order under the one shared deadline. A refused
// address leads to the next, but a timeout or wake-up returns at once. If all are refused, error
// holds the text of the last failure.
XmlRpcSocket::Result XmlRpcSocket::connect(const std::string& host, int port, const Deadline& deadline,
                                           int wakeFd, std::string& error)
{
    close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    // Device addresses are numeric; only a name goes to the resolver.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    int status = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (status == EAI_NONAME)
    {
        hints.ai_flags = AI_NUMERICSERV;
        status = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    }
    if (status != 0)
    {
        error = "cannot resolve \"" + host + "\": " + ::gai_strerror(status);
        return Result::failed;
    }
    const std::unique_ptr<addrinfo, AddressListDeleter> list(found);
    for (const addrinfo* address = found; address != nullptr; address = address->ai_next)
    {
        const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                address->ai_protocol);
        if (fd < 0)
        {
            error = ErrnoText("socket", errno);
            continue;
        }
        // Owns fd from here on, so each continue or return below closes it.
        XmlRpcSocket candidate(fd);
        if (::connect(fd, address->ai_addr, address->ai_addrlen) != 0)
        {
            if (errno != EINPROGRESS)
            {
                error = ErrnoText("connect", errno);
                continue;
            }
            const Result waited = waitFor(fd, POLLOUT, deadline, wakeFd, error);
            if (waited != Result::ok)
                return waited;
            // Writability says only that the attempt has ended; SO_ERROR tells whether it
            // succeeded (0) or why it did not.
            int socketError = 0;
            socklen_t length = sizeof socketError;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &socketError, &length);
            if (socketError != 0)
            {
                error = ErrnoText("connect", socketError);
                continue;
            }
        }
        SetNoDelay(fd);
        *this = std::move(candidate);
        return Result::ok;
    }
    return Result::failed;
}

bool XmlRpcSocket::listen(const std::string& address, int port, int backlog, std::string& error,
                          bool reuseAddress)
{
    close();
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<std::uint16_t>(port));
    // Accepts dotted IPv4 text only; host names are not resolved.
    if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1)
    {
        error = "not an IPv4 address: \"" + address + "\"";
        return false;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
    {
        error = ErrnoText("socket", errno);
        return false;
    }
    XmlRpcSocket candidate(fd);
    const int on = 1;
    // Has to precede bind(), which is where the address conflict is checked.
    if (reuseAddress)
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
    {
        error = ErrnoText("bind", errno);
        return false;
    }
    if (::listen(fd, backlog) != 0)
    {
        error = ErrnoText("listen", errno);
        return false;
    }
    *this = std::move(candidate);
    return true;
}

// Asks the kernel, so after listening on port 0 it gives the port actually assigned. A closed
// socket gives 0.
int XmlRpcSocket::localPort() const
{
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (m_Fd < 0 || ::getsockname(m_Fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return 0;
    if (local.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in*>(&local)->sin_port);
    if (local.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&local)->sin6_port);
    return 0;
}

XmlRpcSocket XmlRpcSocket::accept()
{
    // Linux does not pass the listener's non-blocking mode on to accepted sockets, so it is
    // requested here. A failure gives -1, which makes the returned socket a closed one.
    const int fd = ::accept4(m_Fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0)
        SetNoDelay(fd);
    return XmlRpcSocket(fd);
}

XmlRpcSocket::Result XmlRpcSocket::sendAll(std::string_view head, std::string_view body,
                                           const Deadline& deadline, int wakeFd, std::string& error)
{
    while (!head.empty() || !body.empty())
    {
        iovec parts[2] = {{const_cast<char*>(head.data()), head.size()},
                          {const_cast<char*>(body.data()), body.size()}};
        msghdr message{};
        // Once the head is gone, only the body entry is passed.
        message.msg_iov = head.empty() ? parts + 1 : parts;
        message.msg_iovlen = head.empty() ? 1 : 2;
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE
        // and by default end the process.
        const ssize_t sent = ::sendmsg(m_Fd, &message, MSG_NOSIGNAL);
        if (sent > 0)
        {
            std::size_t count = static_cast<std::size_t>(sent);
            // A partial send may end in either part: with a head of 100 and a body of 50 bytes,
            // 120 sent removes the whole head and 20 bytes of the body.
            const std::size_t fromHead = std::min(count, head.size());
            head.remove_prefix(fromHead);
            body.remove_prefix(count - fromHead);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            const Result waited = waitFor(m_Fd, POLLOUT, deadline, wakeFd, error);
            if (waited != Result::ok)
                return waited;
            continue;
        }
        error = ErrnoText("send", errno);
        return (errno == EPIPE || errno == ECONNRESET) ? Result::closed : Result::failed;
    }
    return Result::ok;
}

// Returns after the first successful read, so a message may need several calls. size must be above
// 0, since a zero-length recv() also returns 0 and would look like the peer closing.
XmlRpcSocket::Result XmlRpcSocket::receive(char* buffer, std::size_t size, std::size_t& received,
                                           const Deadline& deadline, int wakeFd, std::string& error)
{
    received = 0;
    // A reply is rarely there the moment it is asked for: wait first, then read.
    const Result ready = waitFor(m_Fd, POLLIN, deadline, wakeFd, error);
    if (ready != Result::ok)
        return ready;
    for (;;)
    {
        const ssize_t count = ::recv(m_Fd, buffer, size, 0);
        if (count > 0)
        {
            received = static_cast<std::size_t>(count);
            return Result::ok;
        }
        if (count == 0)
        {
            error = "connection closed by the peer";
            return Result::closed;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
        {
            // Readiness can prove false by the time recv() runs; the same deadline then covers
            // another wait.
            const Result waited = waitFor(m_Fd, POLLIN, deadline, wakeFd, error);
            if (waited != Result::ok)
                return waited;
            continue;
        }
        error = ErrnoText("recv", errno);
        return errno == ECONNRESET ? Result::closed : Result::failed;
    }
}

// Polls without waiting. Meaningful only while no reply is outstanding, because expected bytes
// would make the connection look stale as well.
bool XmlRpcSocket::isStale() const
{
    pollfd fd{m_Fd, POLLIN, 0};
    if (::poll(&fd, 1, 0) <= 0)
        return false;
    return true;
}

} // namespace XmlRpc
