#pragma once

// The client of the XML-RPC kit: HTTP/1.1 POST requests with "Content-Type: text/xml" to one
// endpoint. The connection is opened by the first execute and either kept for the next one
// (the default) or closed after every reply. A reply is taken as soon as its Content-Length bytes
// have arrived, also when the server closes the connection right after it; a kept connection that
// the server closed meanwhile is opened anew.
//
// Every wait of an execute (connecting, sending, receiving) is bounded by its time limit, and an
// execute ends at once, closing its connection, when its stop token is triggered from another
// thread. A reply that does not parse, is cut short or is larger than the reply limit fails the
// execute. One execute at a time per client.

#include "platform/xmlrpc/XmlRpcSocket.h"
#include "platform/xmlrpc/XmlRpcValue.h"

#include <atomic>
#include <cstddef>
#include <stop_token>
#include <string>
#include <vector>

namespace XmlRpc
{

class XmlRpcClient
{
public:
    static constexpr std::size_t DEFAULT_MAX_REPLY_SIZE = 64u << 20;

    XmlRpcClient(std::string host, int port, std::string uri = "/RPC2");
    XmlRpcClient(const XmlRpcClient&) = delete;
    XmlRpcClient& operator=(const XmlRpcClient&) = delete;
    ~XmlRpcClient();

    // True when a complete reply was received and parsed, fault or not (isFault tells). A negative
    // time limit waits without one.
    bool execute(const std::string& method, const XmlRpcValue& params, XmlRpcValue& result,
                 int timeoutMs = -1, std::stop_token stop = {});
    bool isFault() const { return m_IsFault; }
    // Why the last execute failed.
    const std::string& getError() const { return m_Error; }

    // Ends the connection; the next execute opens a new one.
    void close();
    void setKeepOpen(bool keepOpen) { m_KeepOpen = keepOpen; }
    bool getKeepOpen() const { return m_KeepOpen; }
    void setMaxReplySize(std::size_t size) { m_MaxReplySize = size; }
    std::size_t getMaxReplySize() const { return m_MaxReplySize; }

    const std::string& getHost() const { return m_Host; }
    int getPort() const { return m_Port; }
    const std::string& getUri() const { return m_Uri; }
    bool isConnected() const { return m_Socket.isOpen(); }

private:
    bool exchange(const std::string& method, const std::string& head, const std::string& body,
                  std::string& replyBody, const XmlRpcSocket::Deadline& deadline,
                  const std::stop_token& stop);
    bool fail(const std::string& method, std::string text);

    std::string m_Host;
    int m_Port;
    std::string m_Uri;
    bool m_KeepOpen = true;
    std::size_t m_MaxReplySize = DEFAULT_MAX_REPLY_SIZE;
    bool m_IsFault = false;
    std::string m_Error;
    XmlRpcSocket m_Socket;
    // Written by a stop request to wake the waits of the running execute.
    int m_WakeFd = -1;
    std::atomic<bool> m_WakePending{false};
    std::vector<char> m_Buffer;
};

} // namespace XmlRpc
