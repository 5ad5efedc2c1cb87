#pragma once

// Who owns the far end of an accepted loopback connection: the user id of the connecting socket,
// as the kernel's socket table (/proc/net/tcp) lists it. A local server that serves one user only
// checks it before it answers.

#include <optional>
#include <string_view>

namespace XmlRpc
{

// The user id of the socket at the far end of the accepted IPv4 connection fd; none when the
// table does not list it (a connection from another host or network namespace, or one already
// gone).
std::optional<unsigned> PeerUserId(int fd);

// The accept check of a server that serves this program's user only: true when the far end's
// socket belongs to the process's effective user; otherwise it logs the refusal.
bool IsConnectionOfThisUser(int fd);

// The uid column of the line of a table in the layout of /proc/net/tcp whose local address is
// `local` and whose remote address is `remote`, both as the table writes them ("0100007F:1F90").
std::optional<unsigned> FindSocketOwner(std::string_view table, std::string_view local,
                                        std::string_view remote);

} // namespace XmlRpc
