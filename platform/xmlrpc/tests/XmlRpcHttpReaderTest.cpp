/*
 * Pins down how the HTTP reader turns fed bytes into messages. Each test builds a reader for
 * requests or responses with a body limit, feeds it text and checks the returned state before
 * looking at the parsed fields. Together they cover input split at each byte, the keep-alive
 * decision, messages that arrive back to back, and heads that must be refused for good.
 */
#include "platform/xmlrpc/XmlRpcHttpReader.h"

#include <gtest/gtest.h>

#include <string>

using XmlRpc::XmlRpcHttpReader;
using State = XmlRpc::XmlRpcHttpReader::State;
using Kind = XmlRpc::XmlRpcHttpReader::Kind;

namespace
{

State FeedAll(XmlRpcHttpReader& reader, const std::string& bytes)
{
    return reader.feed(bytes.data(), bytes.size());
}

} // namespace

// Splitting at each byte puts a boundary inside the status line, the field names, the line ends
// and the body, so the reader has to carry its state across calls. The lower-case "content-length"
// also checks that field names match in either case.
TEST(XmlRpcHttpReader, ResponseFedByteByByte)
{
    const std::string message = "HTTP/1.0 200 OK\r\nServer: x\r\ncontent-length: 5\r\n\r\nhello";
    XmlRpcHttpReader reader(Kind::response, 100);
    // Stops one byte short: the message must still be incomplete before the final "o" and complete
    // right after it.
    for (std::size_t i = 0; i + 1 < message.size(); ++i)
        ASSERT_EQ(reader.feed(&message[i], 1), State::reading) << i;
    ASSERT_EQ(reader.feed(&message.back(), 1), State::complete);
    EXPECT_EQ(reader.statusCode(), 200);
    EXPECT_EQ(reader.body(), "hello");
    // HTTP/1.0 closes unless asked to keep the connection.
    EXPECT_FALSE(reader.keepAlive());
}

TEST(XmlRpcHttpReader, ConnectionFieldAndVersion)
{
    struct Case
    {
        const char* head;
        bool keepAlive;
    };
    // The version sets the default and the Connection field overrides it. The values also check
    // that "Close" matches despite its capital and that "close" is found as the second entry of a
    // list.
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true},
        {"HTTP/1.1 200 OK\r\nConnection: Close\r\nContent-Length: 0\r\n\r\n", false},
        {"HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 0\r\n\r\n", true},
        {"HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n", false},
        {"HTTP/1.1 200 OK\r\nConnection: upgrade, close\r\nContent-Length: 0\r\n\r\n", false},
    };
    for (const Case& c : cases)
    {
        XmlRpcHttpReader reader(Kind::response, 100);
        ASSERT_EQ(FeedAll(reader, c.head), State::complete) << c.head;
        EXPECT_EQ(reader.keepAlive(), c.keepAlive) << c.head;
    }
}

TEST(XmlRpcHttpReader, BytesAfterAMessageStartTheNext)
{
    XmlRpcHttpReader reader(Kind::request, 100);
    // The first body must end after 3 bytes, although "POST" follows "abc" directly.
    const std::string two =
        "POST /RPC2 HTTP/1.1\r\nContent-Length: 3\r\n\r\nabcPOST / HTTP/1.1\r\nContent-Length: 2\r\n\r\nde";
    ASSERT_EQ(FeedAll(reader, two), State::complete);
    EXPECT_EQ(reader.method(), "POST");
    EXPECT_EQ(reader.target(), "/RPC2");
    EXPECT_EQ(reader.body(), "abc");
    // No bytes are fed here: next() has to find the second message in what the first feed left
    // over. The call after it finds nothing more and goes back to reading.
    ASSERT_EQ(reader.next(), State::complete);
    EXPECT_EQ(reader.target(), "/");
    EXPECT_EQ(reader.body(), "de");
    EXPECT_EQ(reader.next(), State::reading);
    EXPECT_TRUE(reader.empty());
}

TEST(XmlRpcHttpReader, DamagedHeadsFail)
{
    struct Case
    {
        Kind kind;
        std::string bytes;
    };
    // The refused lengths include a negative one, one with trailing letters, one of 23 digits that
    // no 64-bit integer holds, two that contradict each other, and 1000001, just one over the
    // limit of 1000000 set below.
    const Case cases[] = {
        {Kind::response, "hello there\r\n\r\n"},
        {Kind::response, "HTTP/2 200 OK\r\nContent-Length: 0\r\n\r\n"},
        {Kind::response, "HTTP/1.1 2000 OK\r\nContent-Length: 0\r\n\r\n"},
        {Kind::response, "HTTP/1.1 200 OK\r\n\r\n"},
        {Kind::response, "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n"},
        {Kind::response, "HTTP/1.1 200 OK\r\nContent-Length: 12abc\r\n\r\n"},
        {Kind::response, "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n"},
        {Kind::response, "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nContent-Length: 5\r\n\r\n"},
        {Kind::response, "HTTP/1.1 200 OK\r\nContent-Length: 1000001\r\n\r\n"},
        {Kind::response, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n"},
        {Kind::response, "HTTP/1.1 200 OK\r\nno colon here\r\nContent-Length: 0\r\n\r\n"},
        {Kind::response, "HTTP/1.1 200 OK\r\nX: " + std::string(70000, 'y') + "\r\n\r\n"},
        {Kind::request, "GET /RPC2 HTTP/1.1\r\nContent-Length: 0\r\n\r\n"},
        {Kind::request, "POST /RPC2\r\nContent-Length: 0\r\n\r\n"},
        {Kind::request, "POST /RPC2 HTTP/1.1\r\n\r\n"},
    };
    for (const Case& c : cases)
    {
        XmlRpcHttpReader reader(c.kind, 1000000);
        // The text is cut to 80 characters so that a failure in the 70000-character case does not
        // flood the output.
        EXPECT_EQ(FeedAll(reader, c.bytes), State::failed) << c.bytes.substr(0, 80);
        EXPECT_FALSE(reader.error().empty());
        // A failed reader takes nothing more.
        EXPECT_EQ(FeedAll(reader, "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"), State::failed);
    }
}

TEST(XmlRpcHttpReader, ALengthOverTheLimitIsRefusedBeforeTheBody)
{
    // The announced length is one over the limit and no body byte is ever fed, so the refusal must
    // come from the head alone.
    XmlRpcHttpReader reader(Kind::response, 1024);
    EXPECT_EQ(FeedAll(reader, "HTTP/1.1 200 OK\r\nContent-Length: 1025\r\n\r\n"), State::failed);
    EXPECT_NE(reader.error().find("limit"), std::string::npos) << reader.error();
    // Checks that no buffer of the announced size was reserved before the refusal.
    EXPECT_EQ(reader.body().capacity() < 1025, true);
}
