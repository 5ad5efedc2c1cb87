/*
 * Tells which user owns the other end of a TCP connection by looking the connection up in the text
 * of /proc/net/tcp. PeerUserId asks the kernel for both addresses of the descriptor, writes them
 * as the table does and passes them with the table's text to FindSocketOwner, which only searches
 * text. IsConnectionOfThisUser compares the uid found with the effective one and treats an unknown
 * owner as a refusal. Nothing is kept between calls; each check reads the table anew.
 */
#include "platform/xmlrpc/XmlRpcPeerUser.h"

#include "platform/Log.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace XmlRpc
{
namespace
{

// An address as the table writes it: the 32-bit address as stored, in hexadecimal, and the port.
std::string TableAddress(const sockaddr_in& address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X:%04X", address.sin_addr.s_addr, ntohs(address.sin_port));
    return text;
}

// Runs of blanks count as one separator. The views point into line, so they are valid only as long
// as its text.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t position = 0;
    while (position < line.size())
    {
        const std::size_t start = line.find_first_not_of(" \t", position);
        if (start == std::string_view::npos)
            break;
        std::size_t end = line.find_first_of(" \t", start);
        if (end == std::string_view::npos)
            end = line.size();
        fields.push_back(line.substr(start, end - start));
        position = end;
    }
    return fields;
}

} // namespace

std::optional<unsigned> FindSocketOwner(std::string_view table, std::string_view local,
                                        std::string_view remote)
{
    // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid ...
    constexpr std::size_t LOCAL = 1;
    constexpr std::size_t REMOTE = 2;
    constexpr std::size_t UID = 7;
    std::size_t start = 0;
    while (start < table.size())
    {
        std::size_t end = table.find('\n', start);
        if (end == std::string_view::npos)
            end = table.size();
        const std::vector<std::string_view> fields = Fields(table.substr(start, end - start));
        start = end + 1;
        // The size test comes first, so short or empty lines are skipped before any column is
        // read.
        if (fields.size() <= UID || fields[LOCAL] != local || fields[REMOTE] != remote)
            continue;
        unsigned uid = 0;
        const std::string_view text = fields[UID];
        // The whole column must be a number; otherwise the search goes on with the next line.
        const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), uid);
        if (error == std::errc() && rest == text.data() + text.size())
            return uid;
    }
    return std::nullopt;
}

std::optional<unsigned> PeerUserId(int fd)
{
    sockaddr_in peer{};
    sockaddr_in local{};
    socklen_t peerLength = sizeof peer;
    socklen_t localLength = sizeof local;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
        peer.sin_family != AF_INET || local.sin_family != AF_INET)
        return std::nullopt;
    std::ifstream in("/proc/net/tcp");
    // If the file can't be opened the text is empty, and the search finds no owner.
    const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The connecting socket's own line: its local address is our peer, its remote one is us.
    return FindSocketOwner(table, TableAddress(peer), TableAddress(local));
}

bool IsConnectionOfThisUser(int fd)
{
    const std::optional<unsigned> owner = PeerUserId(fd);
    if (owner && *owner == ::geteuid())
        return true;
    LOG_WARNING << "A connection from another user's socket was closed unanswered"
                << (owner ? " (uid " + std::to_string(*owner) + ")" : std::string(" (owner not found)"));
    return false;
}

} // namespace XmlRpc
