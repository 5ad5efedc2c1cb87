/*
 * Resolves a host and port to addresses and tries a stream connection to each until one succeeds,
 * closing every socket right after its attempt. The sockets are non-blocking, so a slow connect is
 * waited for with poll under a time limit. An attempt ends in an error number, 0 for success, and
 * a failure also gets a text.
 */
#include "platform/TcpProbe.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

// 0 when connected, else the system's error number.
int ConnectOne(const addrinfo& address, int timeoutMs)
{
    const int fd =
        ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address.ai_protocol);
    if (fd < 0)
        return errno;
    int error = 0;
    if (::connect(fd, address.ai_addr, address.ai_addrlen) != 0)
    {
        error = errno;
        if (error == EINPROGRESS)
        {
            pollfd wait{fd, POLLOUT, 0};
            int ready = 0;
            do
                ready = ::poll(&wait, 1, timeoutMs);
            while (ready < 0 && errno == EINTR);
            if (ready == 0)
                error = ETIMEDOUT;
            else if (ready < 0)
                error = errno;
            else
            {
                // Writable means only that the connect has finished, not that it worked: SO_ERROR
                // replaces the EINPROGRESS in error with the outcome.
                socklen_t length = sizeof error;
                if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                    error = errno;
            }
        }
    }
    ::close(fd);
    return error;
}

} // namespace

dt_tcp_probe_result ProbeTcpConnection(const std::string& host, int port, int timeoutMs)
{
    dt_tcp_probe_result result;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* addresses = nullptr;
    const std::string service = std::to_string(port);
    const int resolved = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &addresses);
    // The port is checked after the lookup, so for port 70000 a list may exist and is freed here.
    if (resolved != 0 || port <= 0 || port > 65535)
    {
        if (addresses != nullptr)
            ::freeaddrinfo(addresses);
        result.errorCode =
            resolved == EAI_SYSTEM ? errno : (port <= 0 || port > 65535 ? EINVAL : EHOSTUNREACH);
        result.errorText = resolved != 0 && resolved != EAI_SYSTEM ? ::gai_strerror(resolved)
                                                                   : std::strerror(result.errorCode);
        return result;
    }
    for (const addrinfo* address = addresses; address != nullptr; address = address->ai_next)
    {
        // timeoutMs applies anew to each address. A later failure overwrites an earlier one, and a
        // success leaves 0.
        result.errorCode = ConnectOne(*address, timeoutMs);
        if (result.errorCode == 0)
        {
            result.connected = true;
            break;
        }
    }
    ::freeaddrinfo(addresses);
    if (!result.connected)
        result.errorText = std::strerror(result.errorCode);
    return result;
}
