#pragma once

// Frames one HTTP/1.x message of an XML-RPC exchange from the bytes of a connection: the head
// (start line and header fields) and a body of exactly Content-Length bytes. Nothing read from
// the peer is trusted: the head is limited to MAX_HEAD_SIZE, a body larger than the limit given
// is refused before any of it is stored, and a message without Content-Length, with a chunked
// body or with a malformed start line fails with a text.

#include <cstddef>
#include <string>
#include <string_view>

namespace XmlRpc
{

class XmlRpcHttpReader
{
public:
    static constexpr std::size_t MAX_HEAD_SIZE = 64 * 1024;
    // What a connection reads from its socket at a time.
    static constexpr std::size_t RECEIVE_CHUNK = 64 * 1024;

    enum class Kind
    {
        request,
        response,
    };
    enum class State
    {
        reading,
        complete,
        failed,
    };

    XmlRpcHttpReader(Kind kind, std::size_t maxBodySize) : m_Kind(kind), m_MaxBodySize(maxBodySize) {}

    // Takes received bytes; bytes after a complete message are kept for the next one.
    State feed(const char* data, std::size_t size);
    State state() const { return m_State; }
    const std::string& error() const { return m_Error; }
    // Nothing of a message has arrived yet.
    bool empty() const { return m_Head.empty(); }

    // Of a complete head: the request's method and target, the response's status code and text.
    const std::string& method() const { return m_Method; }
    const std::string& target() const { return m_Target; }
    int statusCode() const { return m_StatusCode; }
    const std::string& statusText() const { return m_StatusText; }
    // Whether the sender keeps the connection after this message: HTTP/1.1 unless it says
    // "Connection: close", HTTP/1.0 only when it says "Connection: keep-alive".
    bool keepAlive() const { return m_KeepAlive; }
    std::size_t contentLength() const { return m_ContentLength; }

    // The body of a complete message; the caller may take it.
    std::string& body() { return m_Body; }

    // Forgets the complete message and starts the next one from the bytes kept after it.
    State next();

private:
    State fail(std::string text);
    bool parseHead(std::string_view head);
    bool parseStartLine(std::string_view line);

    Kind m_Kind;
    std::size_t m_MaxBodySize;
    State m_State = State::reading;
    std::string m_Error;
    std::string m_Head;
    bool m_HeadDone = false;
    std::string m_Method;
    std::string m_Target;
    int m_StatusCode = 0;
    std::string m_StatusText;
    bool m_KeepAlive = true;
    std::size_t m_ContentLength = 0;
    std::string m_Body;
    std::string m_Rest;
};

} // namespace XmlRpc
