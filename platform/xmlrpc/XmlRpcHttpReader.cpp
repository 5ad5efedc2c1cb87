/*
 * Cuts a byte stream into HTTP messages, whatever pieces it arrives in. feed gathers the head
 * until its blank line, has parseHead and parseStartLine check it and learn the body's length,
 * then fills the body up to that length and keeps what follows. The state moves from reading to
 * complete or failed and stays there until next resets the reader and feeds it the kept bytes. The
 * parse functions report a problem through fail, so a false from them means the state is already
 * failed.
 */
#include "platform/xmlrpc/XmlRpcHttpReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace XmlRpc
{
namespace
{

constexpr std::string_view HEAD_END = "\r\n\r\n";

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

// The comma-separated tokens of a Connection field.
bool HasToken(std::string_view value, std::string_view token)
{
    // "Upgrade, Keep-Alive" is compared piece by piece, so "keep-alive" is found at the second; a
    // longer word that merely contains the token does not match.
    while (!value.empty())
    {
        const std::size_t comma = value.find(',');
        if (EqualsNoCase(TrimBlanks(value.substr(0, comma)), token))
            return true;
        if (comma == std::string_view::npos)
            break;
        value.remove_prefix(comma + 1);
    }
    return false;
}

// "HTTP/1.0" gives 0, "HTTP/1.1" 1; -1 for anything else.
int MinorVersion(std::string_view version)
{
    if (version.size() != 8 || version.substr(0, 7) != "HTTP/1." ||
        !std::isdigit(static_cast<unsigned char>(version[7])))
        return -1;
    return version[7] - '0';
}

} // namespace

XmlRpcHttpReader::State XmlRpcHttpReader::fail(std::string text)
{
    m_State = State::failed;
    m_Error = std::move(text);
    return m_State;
}

XmlRpcHttpReader::State XmlRpcHttpReader::feed(const char* data, std::size_t size)
{
    // Bytes past a complete message are collected for next; after a failure they are dropped.
    if (m_State == State::complete)
        m_Rest.append(data, size);
    if (m_State != State::reading)
        return m_State;
    std::string_view bytes(data, size);
    if (!m_HeadDone)
    {
        const std::size_t before = m_Head.size();
        const std::size_t room = MAX_HEAD_SIZE > before ? MAX_HEAD_SIZE - before : 0;
        m_Head.append(bytes.substr(0, std::min(bytes.size(), room)));
        // The blank line may be split between two feeds, so the search starts three bytes back:
        // with 100 bytes stored before, at 97.
        const std::size_t end = m_Head.find(HEAD_END, before >= 3 ? before - 3 : 0);
        if (end == std::string::npos)
        {
            if (m_Head.size() >= MAX_HEAD_SIZE)
                return fail("HTTP head longer than " + std::to_string(MAX_HEAD_SIZE) + " bytes");
            return m_State;
        }
        // The rest of this feed's bytes after the head belong to the body.
        const std::size_t headSize = end + HEAD_END.size();
        // headSize counts from the start of the head, while before covers what earlier feeds
        // brought: with 100 bytes stored and a head of 102, two bytes of this feed are skipped.
        bytes.remove_prefix(headSize - before);
        m_Head.resize(headSize);
        if (!parseHead(std::string_view(m_Head).substr(0, end)))
            return m_State;
        m_HeadDone = true;
        // parseHead has checked the length against the body limit, so the peer cannot make this
        // reservation exceed it.
        m_Body.reserve(m_ContentLength);
    }
    const std::size_t wanted = m_ContentLength - m_Body.size();
    m_Body.append(bytes.substr(0, std::min(wanted, bytes.size())));
    if (bytes.size() > wanted)
        m_Rest.append(bytes.substr(wanted));
    if (m_Body.size() == m_ContentLength)
        m_State = State::complete;
    return m_State;
}

bool XmlRpcHttpReader::parseStartLine(std::string_view line)
{
    const std::size_t first = line.find(' ');
    if (first == std::string_view::npos)
    {
        fail("bad HTTP start line");
        return false;
    }
    const std::size_t second = line.find(' ', first + 1);
    // Split at the first two spaces only: "HTTP/1.1 404 Not Found" gives "HTTP/1.1", "404" and
    // "Not Found". A request gives method, target and version.
    const std::string_view a = line.substr(0, first);
    const std::string_view b =
        line.substr(first + 1, second == std::string_view::npos ? line.npos : second - first - 1);
    const std::string_view c =
        second == std::string_view::npos ? std::string_view() : line.substr(second + 1);
    int minor = -1;
    if (m_Kind == Kind::request)
    {
        minor = MinorVersion(c);
        if (minor < 0 || b.empty())
        {
            fail("bad HTTP request line");
            return false;
        }
        m_Method = a;
        m_Target = b;
        if (m_Method != "POST")
        {
            fail("HTTP method " + m_Method.substr(0, 16) + " is not POST");
            return false;
        }
    }
    else
    {
        minor = MinorVersion(a);
        int status = 0;
        const auto parsed = std::from_chars(b.data(), b.data() + b.size(), status);
        if (minor < 0 || b.size() != 3 || parsed.ec != std::errc() || parsed.ptr != b.data() + b.size())
        {
            fail("bad HTTP status line");
            return false;
        }
        m_StatusCode = status;
        m_StatusText = c;
    }
    // The default of the version; parseHead changes it afterwards if a Connection field says so.
    m_KeepAlive = minor >= 1;
    return true;
}

bool XmlRpcHttpReader::parseHead(std::string_view head)
{
    std::size_t lineEnd = head.find("\r\n");
    if (!parseStartLine(head.substr(0, lineEnd)))
        return false;
    bool haveLength = false;
    bool sawClose = false;
    bool sawKeepAlive = false;
    // The head comes without its closing blank line, so the last field has no line end after it
    // and finishes the loop. A start line alone never enters the loop and fails below for want of
    // a length.
    while (lineEnd != std::string_view::npos)
    {
        head.remove_prefix(lineEnd + 2);
        lineEnd = head.find("\r\n");
        const std::string_view line = head.substr(0, lineEnd);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
        {
            fail("bad HTTP header line");
            return false;
        }
        const std::string_view name = TrimBlanks(line.substr(0, colon));
        const std::string_view value = TrimBlanks(line.substr(colon + 1));
        if (EqualsNoCase(name, "Content-Length"))
        {
            std::uint64_t length = 0;
            const auto parsed = std::from_chars(value.data(), value.data() + value.size(), length);
            // The whole value must be a number that fits 64 bits. A repeated field is accepted
            // only with the same length, as two different ones would leave the end of the body in
            // doubt.
            if (value.empty() || parsed.ec != std::errc() || parsed.ptr != value.data() + value.size() ||
                (haveLength && length != m_ContentLength))
            {
                fail("bad Content-Length \"" + std::string(value.substr(0, 32)) + "\"");
                return false;
            }
            if (length > m_MaxBodySize)
            {
                fail("body of " + std::to_string(length) + " bytes exceeds the limit of " +
                     std::to_string(m_MaxBodySize));
                return false;
            }
            m_ContentLength = static_cast<std::size_t>(length);
            haveLength = true;
        }
        else if (EqualsNoCase(name, "Transfer-Encoding") && !EqualsNoCase(value, "identity"))
        {
            fail("transfer encoding \"" + std::string(value.substr(0, 32)) + "\" is not supported");
            return false;
        }
        else if (EqualsNoCase(name, "Connection"))
        {
            // Several Connection fields add up; close wins over keep-alive below.
            sawClose = sawClose || HasToken(value, "close");
            sawKeepAlive = sawKeepAlive || HasToken(value, "keep-alive");
        }
    }
    if (!haveLength)
    {
        fail("HTTP message without Content-Length");
        return false;
    }
    if (sawClose)
        m_KeepAlive = false;
    else if (sawKeepAlive)
        m_KeepAlive = true;
    return true;
}

XmlRpcHttpReader::State XmlRpcHttpReader::next()
{
    // Taken out first because feed may put bytes back into m_Rest when several messages are
    // waiting. The state returned can thus already be complete or failed.
    std::string rest = std::move(m_Rest);
    m_Rest.clear();
    m_State = State::reading;
    m_Error.clear();
    m_Head.clear();
    m_HeadDone = false;
    m_Method.clear();
    m_Target.clear();
    m_StatusCode = 0;
    m_StatusText.clear();
    m_KeepAlive = true;
    m_ContentLength = 0;
    m_Body.clear();
    if (rest.empty())
        return m_State;
    return feed(rest.data(), rest.size());
}

} // namespace XmlRpc
