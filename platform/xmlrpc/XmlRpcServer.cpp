/*
 * Serves XML-RPC over HTTP from one poll loop, without starting threads. work() waits on the wake
 * descriptor, the listener and the open connections, and feeds received bytes to the connection's
 * reader. serve() passes each completed body to executeRequest(), which finds the method by name,
 * runs it and turns its result or exception into XML, and reply() sends that back. A method
 * therefore runs inside the loop, and other connections wait until it returns. exit() ends the
 * loop through a flag and the wake descriptor, which also interrupts a reply being sent.
 */
#include "platform/xmlrpc/XmlRpcServer.h"

#include "platform/xmlrpc/XmlRpcException.h"
#include "platform/xmlrpc/XmlRpcHttpReader.h"
#include "platform/xmlrpc/XmlRpcLogHandler.h"
#include "platform/xmlrpc/XmlRpcMessage.h"
#include "platform/xmlrpc/XmlRpcServerMethod.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace XmlRpc
{
namespace
{

const char* StatusText(int status)
{
    switch (status)
    {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    default:
        return "Error";
    }
}

} // namespace

// "system.listMethods": every registered name, in name order; "system.methodHelp": the help text
// of one.
class XmlRpcServer::IntrospectionMethod : public XmlRpcServerMethod
{
public:
    IntrospectionMethod(const char* name, XmlRpcServer& server)
        : XmlRpcServerMethod(name, &server), m_Server(server)
    {
    }
    void execute(XmlRpcValue& params, XmlRpcValue& result) override
    {
        // One class stands for both methods, and the name it was constructed with decides which
        // one runs.
        if (name() == "system.listMethods")
        {
            XmlRpcValue::ValueArray names;
            for (const auto& entry : m_Server.m_Methods)
                names.emplace_back(entry.first);
            result = XmlRpcValue(std::move(names));
            return;
        }
        // parseCall always delivers an array, so a call without parameters arrives with size 0 and
        // is rejected here. The exceptions thrown in this method reach the caller as faults
        // through executeRequest.
        if (params.getType() != XmlRpcValue::TypeArray || params.size() != 1)
            throw XmlRpcException("system.methodHelp: one method name expected");
        const std::string& method = params[0].asString();
        XmlRpcServerMethod* found = m_Server.findMethod(method);
        if (found == nullptr)
            throw XmlRpcException("system.methodHelp: unknown method \"" + method + "\"");
        result = found->help();
    }
    std::string help() override
    {
        return name() == "system.listMethods" ? "The names of the methods this server answers."
                                              : "The help text of the method named by the parameter.";
    }

private:
    XmlRpcServer& m_Server;
};

// The reader lives as long as the connection, so a request that arrives in pieces is collected
// over several rounds of the poll loop.
struct XmlRpcServer::Connection
{
    Connection(XmlRpcSocket accepted, std::size_t maxRequestSize)
        : socket(std::move(accepted)), reader(XmlRpcHttpReader::Kind::request, maxRequestSize)
    {
    }
    XmlRpcSocket socket;
    XmlRpcHttpReader reader;
};

XmlRpcServer::XmlRpcServer()
{
    // It must be non-blocking: work() reads it until a read fails, and a blocking descriptor would
    // hang there once the counter is empty.
    m_WakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_WakeFd < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
}

XmlRpcServer::~XmlRpcServer()
{
    // Methods are held by plain pointer and not deleted here. Resetting their m_Server keeps them
    // from pointing at a server that no longer exists.
    for (auto& [name, method] : m_Methods)
        method->m_Server = nullptr;
    m_Methods.clear();
    shutdown();
    ::close(m_WakeFd);
}

void XmlRpcServer::addMethod(XmlRpcServerMethod* method)
{
    method->m_Server = this;
    // A second method of the same name takes the entry over from the first.
    m_Methods[method->name()] = method;
}

void XmlRpcServer::removeMethod(XmlRpcServerMethod* method)
{
    const auto it = m_Methods.find(method->name());
    // The pointer is compared as well as the name, so removing a method whose name has since been
    // taken over leaves the newer one registered.
    if (it != m_Methods.end() && it->second == method)
        m_Methods.erase(it);
    method->m_Server = nullptr;
}

XmlRpcServerMethod* XmlRpcServer::findMethod(const std::string& name) const
{
    const auto it = m_Methods.find(name);
    return it == m_Methods.end() ? nullptr : it->second;
}

void XmlRpcServer::enableIntrospection(bool enabled)
{
    // An earlier pair is destroyed before a new one is made, so old and new objects of the same
    // name never exist together.
    m_ListMethods.reset();
    m_MethodHelp.reset();
    if (!enabled)
        return;
    m_ListMethods = std::make_unique<IntrospectionMethod>("system.listMethods", *this);
    m_MethodHelp = std::make_unique<IntrospectionMethod>("system.methodHelp", *this);
}

bool XmlRpcServer::bindAndListen(const std::string& address, int port, int backlog, bool reuseAddress)
{
    m_Error.clear();
    if (!m_Listener.listen(address, port, backlog, m_Error, reuseAddress))
    {
        if (XmlRpcLogHandler::isLogging(1))
            XmlRpcLogHandler::write(1, "XmlRpcServer::bindAndListen " + address + ":" + std::to_string(port) +
                                           ": " + m_Error);
        return false;
    }
    if (XmlRpcLogHandler::isLogging(2))
        XmlRpcLogHandler::write(2, "XmlRpcServer::bindAndListen: listening on " + address + ":" +
                                       std::to_string(getPort()));
    return true;
}

void XmlRpcServer::exit()
{
    // The flag has to be set before the write. The other way round, the loop could wake, empty the
    // descriptor, find the flag still false and go back to sleep. The result of the write can be
    // ignored: it would fail on a full counter, and then the descriptor is readable already.
    m_Exit.store(true);
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(m_WakeFd, &one, sizeof one);
}

void XmlRpcServer::shutdown()
{
    m_Listener.close();
    m_Connections.clear();
}

void XmlRpcServer::acceptConnections()
{
    // Takes every waiting connection in one go, until accept() has no more to give.
    for (;;)
    {
        XmlRpcSocket accepted = m_Listener.accept();
        if (!accepted.isOpen())
            return;
        // A connection turned down here or by the limit below is dropped when accepted goes out of
        // scope, without an HTTP reply.
        if (m_AcceptCheck && !m_AcceptCheck(accepted.fd()))
            continue;
        // Connections over the limit are accepted and then dropped. Left in the queue, they would
        // keep the listener readable and make poll return at once in every round.
        if (m_Connections.size() >= MAX_CONNECTIONS)
        {
            if (XmlRpcLogHandler::isLogging(1))
                XmlRpcLogHandler::write(1, "XmlRpcServer: connection refused, " +
                                               std::to_string(MAX_CONNECTIONS) + " are open");
            continue;
        }
        if (XmlRpcLogHandler::isLogging(2))
            XmlRpcLogHandler::write(2, "XmlRpcServer: connection accepted");
        m_Connections.push_back(std::make_unique<Connection>(std::move(accepted), m_MaxRequestSize));
    }
}

// A negative timeout runs until exit(). With 0 it handles what is ready and returns at the first
// poll that finds nothing.
void XmlRpcServer::work(int timeoutMs)
{
    const XmlRpcSocket::Deadline deadline =
        timeoutMs < 0 ? XmlRpcSocket::Deadline::never() : XmlRpcSocket::Deadline::after(timeoutMs);
    std::vector<pollfd> fds;
    std::vector<char> buffer(XmlRpcHttpReader::RECEIVE_CHUNK);
    // The exchange uses up the exit request, so work() can be called again later; an exit() made
    // before work() starts ends it at once.
    while (!m_Exit.exchange(false))
    {
        fds.clear();
        // Positions matter below: entry 0 is the wake descriptor, 1 the listener, and entry i from
        // 2 on belongs to m_Connections[i - 2]. With three connections the last is entry 4.
        fds.push_back({m_WakeFd, POLLIN, 0});
        fds.push_back({m_Listener.fd(), POLLIN, 0});
        for (const auto& connection : m_Connections)
            fds.push_back({connection->socket.fd(), POLLIN, 0});
        const int timeout = deadline.remainingMs();
        const int ready = ::poll(fds.data(), fds.size(), timeout);
        if (ready < 0 && errno != EINTR)
            return;
        if (ready <= 0)
        {
            // A signal also leads here, so the deadline decides: with time left, poll starts again
            // with what remains.
            if (deadline.bounded() && deadline.remainingMs() == 0)
                return;
            continue;
        }
        if ((fds[0].revents & POLLIN) != 0)
        {
            std::uint64_t count = 0;
            // Reading resets the counter, and the next read fails, which ends the loop. Unread,
            // the descriptor would make every later poll return immediately.
            while (::read(m_WakeFd, &count, sizeof count) > 0)
            {
            }
        }
        // Connections in the order of the poll list; the list was built before new ones came in.
        std::vector<Connection*> closing;
        for (std::size_t i = 2; i < fds.size(); ++i)
        {
            // Any event leads to recv, hang-ups and errors too, since recv then reports the end or
            // the error.
            if (fds[i].revents == 0)
                continue;
            Connection& connection = *m_Connections[i - 2];
            const ssize_t count = ::recv(connection.socket.fd(), buffer.data(), buffer.size(), 0);
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                continue;
            // A count of 0 means the peer has closed its side; a negative one that gets here is a
            // real error. Both end the connection.
            bool keep = count > 0;
            if (keep)
            {
                connection.reader.feed(buffer.data(), static_cast<std::size_t>(count));
                keep = serve(connection);
            }
            if (!keep)
                closing.push_back(&connection);
            // Stops early when exit() was called meanwhile, for example by the method just run.
            // The flag is only read here, so the loop condition still sees it.
            if (m_Exit.load())
                break;
        }
        // Erasing waits until the loop is over, because removing an element earlier would shift
        // the i - 2 positions of those after it.
        std::erase_if(m_Connections,
                      [&](const std::unique_ptr<Connection>& connection) {
                          return std::find(closing.begin(), closing.end(), connection.get()) != closing.end();
                      });
        // Accepting comes last, as new connections have no entry in this round's poll list.
        if ((fds[1].revents & POLLIN) != 0)
            acceptConnections();
    }
}

// Returns whether the connection stays open. It loops because the bytes received may hold more
// than one request: after next() the state is examined again without waiting for poll.
bool XmlRpcServer::serve(Connection& connection)
{
    for (;;)
    {
        switch (connection.reader.state())
        {
        case XmlRpcHttpReader::State::reading:
            return true;
        case XmlRpcHttpReader::State::failed:
            if (XmlRpcLogHandler::isLogging(1))
                XmlRpcLogHandler::write(1, "XmlRpcServer: bad request: " + connection.reader.error());
            // The 400 is for requests the HTTP reader rejects. A well-framed request with unusable
            // XML gets status 200 and a fault instead.
            reply(connection, 400, connection.reader.error() + "\n", false);
            return false;
        case XmlRpcHttpReader::State::complete:
        {
            const bool keepAlive = connection.reader.keepAlive();
            const std::string response = executeRequest(connection.reader.body());
            if (!reply(connection, 200, response, keepAlive) || !keepAlive)
                return false;
            connection.reader.next();
            break;
        }
        }
    }
}

bool XmlRpcServer::reply(Connection& connection, int status, const std::string& body, bool keepAlive)
{
    std::string head;
    head.reserve(200);
    head.append("HTTP/1.1 ")
        .append(std::to_string(status))
        .append(" ")
        .append(StatusText(status))
        .append("\r\n");
    head.append("Server: Kestrion XmlRpc\r\n");
    head.append(status == 200 ? "Content-Type: text/xml\r\n" : "Content-Type: text/plain\r\n");
    // The length counts the bytes of the body, which lets a client on a kept connection tell where
    // this reply ends.
    head.append("Content-Length: ").append(std::to_string(body.size())).append("\r\n");
    head.append(keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n");
    head.append("\r\n");
    std::string error;
    // The deadline limits how long a slow client can hold up the loop, and the wake descriptor
    // lets exit() break off the sending.
    const XmlRpcSocket::Result sent = connection.socket.sendAll(
        head, body, XmlRpcSocket::Deadline::after(m_ReplyTimeoutMs), m_WakeFd, error);
    if (sent != XmlRpcSocket::Result::ok)
    {
        if (XmlRpcLogHandler::isLogging(1))
            XmlRpcLogHandler::write(1, "XmlRpcServer: reply not sent: " + (sent == XmlRpcSocket::Result::woken
                                                                               ? std::string("exiting")
                                                                               : error));
        // Part of the reply may already be out, so the connection can't carry another one and is
        // given up.
        return false;
    }
    return true;
}

// Always yields a complete response document: parse errors, unknown names and exceptions from
// methods all become faults.
std::string XmlRpcServer::executeRequest(std::string& body)
{
    // The body is parsed in place; a copy is kept only when it may be logged.
    const std::size_t size = body.size();
    std::string logged;
    if (XmlRpcLogHandler::isLogging(5))
        logged = body;
    std::string method;
    XmlRpcValue params;
    std::string error;
    if (!XmlRpcMessage::parseCall(body, method, params, error))
    {
        if (XmlRpcLogHandler::isLogging(1))
            XmlRpcLogHandler::write(1, "XmlRpcServer: request of " + std::to_string(size) +
                                           " bytes does not parse: " + error);
        return XmlRpcMessage::buildFault(-1, "Bad request: " + error);
    }
    // Logged only after parsing, because bodyForLog needs the method name.
    if (XmlRpcLogHandler::isLogging(5))
        XmlRpcLogHandler::write(5, "XmlRpcServer request:\n" + XmlRpcLogHandler::bodyForLog(method, logged));

    std::string response;
    XmlRpcServerMethod* target = findMethod(method);
    if (target == nullptr)
        response = XmlRpcMessage::buildFault(-1, method + ": unknown method name");
    else
    {
        // Nothing may escape from here: the loop above has no handler, so one failing method would
        // end work() for all connections. XmlRpcException is caught first to keep its own code;
        // the others get -1.
        try
        {
            XmlRpcValue result;
            target->execute(params, result);
            response = XmlRpcMessage::buildResponse(result);
        }
        catch (const XmlRpcException& e)
        {
            response = XmlRpcMessage::buildFault(e.getCode(), e.getMessage());
        }
        catch (const std::exception& e)
        {
            response = XmlRpcMessage::buildFault(-1, e.what());
        }
        catch (...)
        {
            response = XmlRpcMessage::buildFault(-1, "unknown exception in method \"" + method + "\"");
        }
    }
    if (XmlRpcLogHandler::isLogging(5))
        XmlRpcLogHandler::write(5, "XmlRpcServer reply:\n" + XmlRpcLogHandler::bodyForLog(method, response));
    return response;
}

} // namespace XmlRpc
