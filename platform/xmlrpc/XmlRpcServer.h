#pragma once

// The server of the XML-RPC kit, as the local gateways use it: bound to one given address, it
// serves its connections from the one thread that runs work() and executes one call at a time,
// in the order the requests complete. A connection that sends half a request holds up nobody;
// a request larger than the request limit, or one that is no HTTP POST, is answered with an HTTP
// error and its connection closed. HTTP/1.1 connections stay open unless the client asks to
// close, HTTP/1.0 ones are closed after the reply unless it asks to keep them.
//
// Methods are registered before work() runs and are not owned; exit() may be called from any
// other thread. With introspection on, the server answers "system.listMethods" and
// "system.methodHelp" itself. An accept check sees every accepted connection before it is served:
// one it refuses is closed unanswered.

#include "platform/xmlrpc/XmlRpcSocket.h"
#include "platform/xmlrpc/XmlRpcValue.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace XmlRpc
{

class XmlRpcServerMethod;

class XmlRpcServer
{
public:
    static constexpr std::size_t DEFAULT_MAX_REQUEST_SIZE = 64u << 20;
    static constexpr std::size_t MAX_CONNECTIONS = 32;
    static constexpr int DEFAULT_REPLY_TIMEOUT_MS = 10000;

    XmlRpcServer();
    XmlRpcServer(const XmlRpcServer&) = delete;
    XmlRpcServer& operator=(const XmlRpcServer&) = delete;
    ~XmlRpcServer();

    // A method of the same name replaces the earlier one.
    void addMethod(XmlRpcServerMethod* method);
    void removeMethod(XmlRpcServerMethod* method);
    XmlRpcServerMethod* findMethod(const std::string& name) const;

    // Binds to the IPv4 address and port (0: a free port, see getPort) and listens.
    bool bindAndListen(const std::string& address, int port, int backlog = 5, bool reuseAddress = true);
    int getPort() const { return m_Listener.localPort(); }
    const std::string& getError() const { return m_Error; }

    // Serves until exit() is called or, with a time limit of 0 or more, until it has passed.
    void work(int timeoutMs = -1);
    // Makes the running work() return, or the next one if none is running.
    void exit();
    // Closes the listener and every connection.
    void shutdown();

    // Registers (or removes) "system.listMethods" and "system.methodHelp".
    void enableIntrospection(bool enabled = true);

    // Called with the descriptor of each accepted connection, on the thread that runs work().
    using AcceptCheck = std::function<bool(int fd)>;
    void setAcceptCheck(AcceptCheck check) { m_AcceptCheck = std::move(check); }

    void setMaxRequestSize(std::size_t size) { m_MaxRequestSize = size; }
    // How long writing one reply may take before its connection is dropped.
    void setReplyTimeout(int milliseconds) { m_ReplyTimeoutMs = milliseconds; }

    // The reply body for a request body (parsed in place): the method's result, or a fault.
    std::string executeRequest(std::string& body);

private:
    struct Connection;
    class IntrospectionMethod;

    void acceptConnections();
    // False when the connection is to be closed.
    bool serve(Connection& connection);
    bool reply(Connection& connection, int status, const std::string& body, bool keepAlive);

    std::map<std::string, XmlRpcServerMethod*> m_Methods;
    std::unique_ptr<XmlRpcServerMethod> m_ListMethods;
    std::unique_ptr<XmlRpcServerMethod> m_MethodHelp;
    AcceptCheck m_AcceptCheck;
    XmlRpcSocket m_Listener;
    std::vector<std::unique_ptr<Connection>> m_Connections;
    std::atomic<bool> m_Exit{false};
    int m_WakeFd = -1;
    std::size_t m_MaxRequestSize = DEFAULT_MAX_REQUEST_SIZE;
    int m_ReplyTimeoutMs = DEFAULT_REPLY_TIMEOUT_MS;
    std::string m_Error;
};

} // namespace XmlRpc
