/*
 * Performs one XML-RPC call over HTTP and keeps the connection for the next one if asked to.
 * execute builds the request, hands it to exchange for the network part and then parses the reply
 * body; failures go through fail, which closes the connection and stores the text. One deadline
 * spans connecting, sending and receiving, including a second attempt. A stop request reaches the
 * waiting socket calls through an eventfd whose descriptor is passed to connect, sendAll and
 * receive.
 */
#include "platform/xmlrpc/XmlRpcClient.h"

#include "platform/xmlrpc/XmlRpcHttpReader.h"
#include "platform/xmlrpc/XmlRpcLogHandler.h"
#include "platform/xmlrpc/XmlRpcMessage.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>
#include <vector>

namespace XmlRpc
{
namespace
{

void Drain(int fd)
{
    // Each read of an eventfd returns its counter and sets it to zero; as the descriptor does not
    // block, the next read fails and ends the loop.
    std::uint64_t count = 0;
    while (::read(fd, &count, sizeof count) > 0)
    {
    }
}

} // namespace

XmlRpcClient::XmlRpcClient(std::string host, int port, std::string uri)
    : m_Host(std::move(host)), m_Port(port), m_Uri(uri.empty() ? "/RPC2" : std::move(uri))
{
    m_WakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_WakeFd < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
}

XmlRpcClient::~XmlRpcClient()
{
    close();
    ::close(m_WakeFd);
}

void XmlRpcClient::close()
{
    if (m_Socket.isOpen() && XmlRpcLogHandler::isLogging(2))
        XmlRpcLogHandler::write(2, "XmlRpcClient::close: " + m_Host + ":" + std::to_string(m_Port));
    m_Socket.close();
}

bool XmlRpcClient::fail(const std::string& method, std::string text)
{
    // The connection may hold an unfinished request or the rest of a reply, which the next execute
    // would take for its own answer, so it is not reused.
    close();
    m_Error = std::move(text);
    if (XmlRpcLogHandler::isLogging(1))
        XmlRpcLogHandler::write(1, "XmlRpcClient::execute " + method + ": " + m_Error);
    return false;
}

bool XmlRpcClient::execute(const std::string& method, const XmlRpcValue& params, XmlRpcValue& result,
                           int timeoutMs, std::stop_token stop)
{
    m_IsFault = false;
    m_Error.clear();
    // Computed once, so a reconnect inside exchange does not start the time again.
    const XmlRpcSocket::Deadline deadline =
        timeoutMs < 0 ? XmlRpcSocket::Deadline::never() : XmlRpcSocket::Deadline::after(timeoutMs);
    // A stop of an earlier execute may have left the wake-up set.
    if (m_WakePending.exchange(false))
        Drain(m_WakeFd);
    // Runs on the thread that requests the stop, or right here if the stop was requested already.
    // Its destructor waits for a callback still running on another thread, so no write to m_WakeFd
    // comes after execute has returned.
    const std::stop_callback wake(stop,
                                  [this]
                                  {
                                      // Tells the next execute to drain the eventfd; with the
                                      // counter left set, its first wait would be woken at once.
                                      m_WakePending = true;
                                      const std::uint64_t one = 1;
                                      [[maybe_unused]] const ssize_t ignored =
                                          ::write(m_WakeFd, &one, sizeof one);
                                  });
    if (stop.stop_requested())
        return fail(method, "aborted");

    const std::string body = XmlRpcMessage::buildCall(method, params);
    std::string head;
    head.reserve(256);
    head.append("POST ").append(m_Uri).append(" HTTP/1.1\r\n");
    head.append("User-Agent: Kestrion XmlRpc\r\n");
    head.append("Host: ").append(m_Host).append(":").append(std::to_string(m_Port)).append("\r\n");
    head.append("Content-Type: text/xml\r\n");
    head.append("Content-Length: ").append(std::to_string(body.size())).append("\r\n");
    // HTTP/1.1 keeps connections open unless told otherwise, so only closing needs a header.
    if (!m_KeepOpen)
        head.append("Connection: close\r\n");
    head.append("\r\n");
    if (XmlRpcLogHandler::isLogging(5))
        XmlRpcLogHandler::write(5, "XmlRpcClient::execute request:\n" +
                                       XmlRpcLogHandler::bodyForLog(method, body));

    std::string replyBody;
    if (!exchange(method, head, body, replyBody, deadline, stop))
        return false;
    if (XmlRpcLogHandler::isLogging(5))
        XmlRpcLogHandler::write(5, "XmlRpcClient::execute reply:\n" +
                                       XmlRpcLogHandler::bodyForLog(method, replyBody));

    XmlRpcValue parsed;
    bool fault = false;
    std::string error;
    // The parser's error can quote part of the reply, so for login and password methods it is left
    // out of the error text and the log.
    if (!XmlRpcMessage::parseResponse(replyBody, parsed, fault, error))
        return fail(method, XmlRpcLogHandler::isSecretMethod(method) ? "reply does not parse"
                                                                     : "reply does not parse: " + error);
    // Replaced only now, so a failed execute leaves the caller's result as it was.
    result = std::move(parsed);
    m_IsFault = fault;
    return true;
}

bool XmlRpcClient::exchange(const std::string& method, const std::string& head, const std::string& body,
                            std::string& replyBody, const XmlRpcSocket::Deadline& deadline,
                            const std::stop_token& stop)
{
    std::string error;
    auto failWith = [&](XmlRpcSocket::Result result, const std::string& what)
    {
        // A stop can also coincide with another socket result, so the token is asked too and the
        // caller gets the same text either way.
        if (result == XmlRpcSocket::Result::woken || stop.stop_requested())
            return fail(method, "aborted");
        return fail(method, what + ": " + error);
    };

    // A kept connection the server has closed since the last reply is opened anew.
    bool reused = m_Socket.isOpen();
    if (reused && m_Socket.isStale())
    {
        close();
        reused = false;
    }
    XmlRpcHttpReader reader(XmlRpcHttpReader::Kind::response, m_MaxReplySize);
    if (m_Buffer.empty())
        m_Buffer.resize(XmlRpcHttpReader::RECEIVE_CHUNK);
    for (;;)
    {
        if (!m_Socket.isOpen())
        {
            const XmlRpcSocket::Result connected =
                m_Socket.connect(m_Host, m_Port, deadline, m_WakeFd, error);
            if (connected != XmlRpcSocket::Result::ok)
                return failWith(connected, "cannot connect to " + m_Host + ":" + std::to_string(m_Port));
            if (XmlRpcLogHandler::isLogging(2))
                XmlRpcLogHandler::write(2, "XmlRpcClient::execute: connected to " + m_Host + ":" +
                                               std::to_string(m_Port));
        }
        // A server may close a kept connection just as the request goes out, before it read any
        // of it: then, and only on a kept connection, the request goes once more on a new one (as
        // python's client does).
        const XmlRpcSocket::Result sent = m_Socket.sendAll(head, body, deadline, m_WakeFd, error);
        if (sent == XmlRpcSocket::Result::closed && reused)
        {
            close();
            // Cleared so that the request is repeated at most once: a second close, now on the new
            // connection, is reported as a failure.
            reused = false;
            continue;
        }
        if (sent != XmlRpcSocket::Result::ok)
            return failWith(sent, "cannot send the request");

        XmlRpcSocket::Result result = XmlRpcSocket::Result::ok;
        while (reader.state() == XmlRpcHttpReader::State::reading)
        {
            std::size_t received = 0;
            result = m_Socket.receive(m_Buffer.data(), m_Buffer.size(), received, deadline, m_WakeFd, error);
            if (result != XmlRpcSocket::Result::ok)
                break;
            reader.feed(m_Buffer.data(), received);
        }
        // Repeated only while not one byte of a reply has come; the reader is then still untouched
        // and can serve the new connection. After a first byte the server may have run the method,
        // and sending the request again could run it twice.
        if (result == XmlRpcSocket::Result::closed && reused && reader.empty())
        {
            close();
            reused = false;
            continue;
        }
        if (result == XmlRpcSocket::Result::closed)
            return fail(method, reader.empty() ? "connection closed without a reply"
                                               : "connection closed before the reply was complete");
        if (result != XmlRpcSocket::Result::ok)
            return failWith(result, "no complete reply");
        break;
    }
    if (reader.state() == XmlRpcHttpReader::State::failed)
        return fail(method, "bad reply: " + reader.error());
    if (reader.statusCode() != 200)
        return fail(method, "HTTP status " + std::to_string(reader.statusCode()) + " " + reader.statusText());
    if (!m_KeepOpen || !reader.keepAlive())
        close();
    replyBody = std::move(reader.body());
    return true;
}

} // namespace XmlRpc
