// The kit against python's xmlrpc.client and xmlrpc.server, and against raw-socket peers.
#include "platform/xmlrpc/XmlRpcClient.h"
#include "platform/xmlrpc/XmlRpcException.h"
#include "platform/xmlrpc/XmlRpcLogHandler.h"
#include "platform/xmlrpc/XmlRpcServer.h"
#include "platform/xmlrpc/XmlRpcServerMethod.h"

#include "CPeerProcess.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

using namespace XmlRpc;
using namespace std::chrono_literals;

namespace
{

// Keeps every line the kit logs, at the highest verbosity, while it lives.
class CRecordingLogHandler : public XmlRpcLogHandler
{
public:
    // The old handler and verbosity are read in the initializer list, before the body replaces
    // them. Recorders may be nested as long as they are destroyed in reverse order.
    CRecordingLogHandler() : m_Previous(getLogHandler()), m_PreviousVerbosity(getVerbosity())
    {
        setLogHandler(this);
        setVerbosity(5);
    }
    // Must run before the object is gone, or the kit would go on logging through a dead pointer.
    // The tests declare the recorder before the server, so the server's thread has been joined by
    // the time this runs.
    ~CRecordingLogHandler() override
    {
        setLogHandler(m_Previous);
        setVerbosity(m_PreviousVerbosity);
    }
    // Lines come from the server's thread as well as from the test's own, hence the lock. The
    // level is ignored, as the verbosity has already been set for the whole kit.
    void log(int, const std::string& text) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Text += text;
        m_Text += '\n';
    }
    // Returns a copy made under the lock, so a test can search it while other threads go on
    // logging.
    std::string Text()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Text;
    }

private:
    // Not owned: it is only put back in the destructor.
    XmlRpcLogHandler* m_Previous;
    int m_PreviousVerbosity;
    std::mutex m_Mutex;
    std::string m_Text;
};

// Returns the whole parameter array and not its first element, so a call with the single value
// "after" gets an array of one back, and callers read result[0].
class CEchoMethod : public XmlRpcServerMethod
{
public:
    CEchoMethod(const std::string& name, XmlRpcServer* server) : XmlRpcServerMethod(name, server) {}
    void execute(XmlRpcValue& params, XmlRpcValue& result) override { result = params; }
};

// Shows a caller how its parameters arrived: the result has one type name per parameter, in the
// same order.
class CTypesMethod : public XmlRpcServerMethod
{
public:
    explicit CTypesMethod(XmlRpcServer* server) : XmlRpcServerMethod("types", server) {}
    void execute(XmlRpcValue& params, XmlRpcValue& result) override
    {
        result.setSize(params.size());
        for (int i = 0; i < params.size(); ++i)
            result[i] = XmlRpcValue::typeName(params[i].getType());
    }
};

// Turns its parameters into a fault: the code comes first and the text second, while the exception
// takes them the other way round. Parameters 4 and "text" throw an exception with the message
// "text" and the code 4.
class CFailMethod : public XmlRpcServerMethod
{
public:
    explicit CFailMethod(XmlRpcServer* server) : XmlRpcServerMethod("fail", server) {}
    void execute(XmlRpcValue& params, XmlRpcValue&) override
    {
        throw XmlRpcException(params[1].asString(), params[0].asInt());
    }
};

// Ignores its parameters, so calls that carry passwords can be made under the real method names
// without any account behind them; the log checks depend on those names.
class CTrueMethod : public XmlRpcServerMethod
{
public:
    CTrueMethod(const std::string& name, XmlRpcServer* server) : XmlRpcServerMethod(name, server) {}
    void execute(XmlRpcValue&, XmlRpcValue& result) override { result = true; }
};

// Our server with the test methods, served by a thread of its own.
class CTestServer
{
public:
    explicit CTestServer(const std::string& address)
        : m_Echo("echo", &m_Server), m_GetValue("Value_B.GetValue", &m_Server), m_Types(&m_Server),
          m_Fail(&m_Server), m_Login("Connection_A.Login", &m_Server),
          m_CheckPassword("Password_A.CheckPassword", &m_Server),
          m_ChangePassword("Password_A.ChangePassword", &m_Server)
    {
        // Port 0 lets the system pick a free port, which Port() then reports. Binding is done here
        // and not on the thread, so both Bound() and Port() are settled when the constructor
        // returns.
        m_Bound = m_Server.bindAndListen(address, 0);
        // With -1 the call keeps serving until the destructor asks for the end through exit().
        m_Thread = std::thread([this] { m_Server.work(-1); });
    }
    // The order matters: exit() makes work() return, and a join before it would wait forever. The
    // join must also come before the members go, as the thread uses them.
    ~CTestServer()
    {
        m_Server.exit();
        m_Thread.join();
    }
    bool Bound() const { return m_Bound; }
    int Port() const { return m_Server.getPort(); }
    XmlRpcServer& Server() { return m_Server; }

private:
    // Declared before the methods because they are given its address when they are constructed; it
    // is also destroyed after them.
    XmlRpcServer m_Server;
    CEchoMethod m_Echo;
    CEchoMethod m_GetValue;
    CTypesMethod m_Types;
    CFailMethod m_Fail;
    CTrueMethod m_Login;
    CTrueMethod m_CheckPassword;
    CTrueMethod m_ChangePassword;
    bool m_Bound = false;
    std::thread m_Thread;
};

// The order of the elements matters beyond the echo: the typeof call expects one python type name
// per position, from int for 42 to str for the empty string.
XmlRpcValue PeerValueOfAllTypes()
{
    XmlRpcValue params;
    params[0] = 42;
    params[1] = true;
    params[2] = 2.5;
    params[3] = "a < b & c";
    params[4] = " ";
    params[5] = XmlRpcValue::DateTime{2024, 3, 5, 13, 4, 59};
    XmlRpcValue::BinaryData bytes;
    // Counts down from 255 to 56, so many of the bytes are above 127 and could not pass as plain
    // ASCII text.
    for (int i = 0; i < 200; ++i)
        bytes.push_back(static_cast<unsigned char>(255 - i));
    params[6] = bytes;
    params[7]["list"][0] = "first";
    params[7]["list"][1] = -1;
    // The literal is split because a hex escape takes in as many hex digits as follow: joined, the
    // last byte and the letter e would be read as one escape that does not fit a char.
    params[7]["text"] = "Gr\xc3\xbc\xc3\x9f"
                        "e";
    params[8] = "";
    return params;
}

// The peer gets no port on its command line; it reports its own in a line of output. Without such
// a line this gives 0, which the callers reject with ASSERT_GT before they connect.
int PeerPort(CPeerProcess& peer)
{
    const std::string port = peer.ReadLineStartingWith("port ");
    return port.empty() ? 0 : std::stoi(port);
}

// A plain socket to address:port, for writing half a request by hand.
int RawConnect(const std::string& address, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, address.c_str(), &to.sin_addr);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0)
    {
        ::close(fd);
        // The descriptor is closed first, so a caller that sees -1 has nothing to release.
        return -1;
    }
    // A receive that waits longer than ten seconds fails, so a server that never answers makes a
    // test fail instead of hanging it.
    timeval limit{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    return fd;
}

// Reads until the other side closes, or until an error or the receive limit ends the loop, and
// returns what has come so far. It suits only exchanges after which the server closes; on a kept
// connection it would sit out the full limit.
std::string RawReceive(int fd)
{
    std::string text;
    char chunk[4096];
    ssize_t count = 0;
    while ((count = ::recv(fd, chunk, sizeof chunk, 0)) > 0)
        text.append(chunk, static_cast<std::size_t>(count));
    return text;
}

void RawSend(int fd, const std::string& bytes)
{
    // ASSERT_EQ returns from the function on failure, which is why RawSend is void; the calling
    // test goes on all the same. MSG_NOSIGNAL turns a write to a closed connection into an error
    // instead of a signal that would end the whole test program.
    ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

} // namespace

// The python server closes after every reply (HTTP/1.0) or keeps the connection (HTTP/1.1).
class XmlRpcClientAgainstPython : public ::testing::TestWithParam<const char*>
{
};

TEST_P(XmlRpcClientAgainstPython, EveryValueTypeFaultsAndConnections)
{
    const std::string mode = GetParam();
    const std::string address = mode == "close" ? "127.0.0.20" : "127.0.0.21";
    CPeerProcess peer("xmlrpc_server_peer.py", {"--address", address, "--mode", mode});
    const int port = PeerPort(peer);
    ASSERT_GT(port, 0);

    // One client object makes the following five calls, since the number of connections counted
    // further down depends on it.
    XmlRpcClient client(address, port);
    const XmlRpcValue params = PeerValueOfAllTypes();
    XmlRpcValue result;
    ASSERT_TRUE(client.execute("echo", params, result, 10000)) << client.getError();
    EXPECT_FALSE(client.isFault());
    EXPECT_EQ(result, params) << result.toText();

    ASSERT_TRUE(client.execute("typeof", params, result, 10000)) << client.getError();
    // The names are python's own types, so this checks what the other side understood; an echo
    // alone could hide two errors that cancel out. Braces are how toText writes an array, and
    // square brackets a struct.
    EXPECT_EQ(result.toText(), "{int,bool,float,str,str,datetime,bytes,dict,str}");

    XmlRpcValue faultParams;
    faultParams[0] = 4;
    faultParams[1] = "Too many <parameters>";
    // A fault is still a completed exchange: execute returns true and isFault() tells the two
    // kinds of reply apart. Callers have to check both.
    ASSERT_TRUE(client.execute("fault", faultParams, result, 10000)) << client.getError();
    EXPECT_TRUE(client.isFault());
    EXPECT_EQ(result["faultCode"].asInt(), 4);
    EXPECT_EQ(result["faultString"].asString(), "Too many <parameters>");
    EXPECT_EQ(result.toText(), "[faultCode:4,faultString:Too many <parameters>]");

    // A method the server does not know comes back as a fault too, not as a failed exchange.
    ASSERT_TRUE(client.execute("no.such.method", XmlRpcValue(), result, 10000)) << client.getError();
    EXPECT_TRUE(client.isFault());
    EXPECT_TRUE(result.hasMember("faultCode"));

    // Five calls so far: one connection kept, or a new one for each call after the server closed.
    ASSERT_TRUE(client.execute("connections", XmlRpcValue(), result, 10000)) << client.getError();
    EXPECT_EQ(result.asInt(), mode == "close" ? 5 : 1);

    // With keep-open off the client closes after every reply, whatever the server does. (The
    // python server serves one connection at a time.)
    client.close();
    XmlRpcClient closing(address, port);
    closing.setKeepOpen(false);
    // The two modes have reached different counts by now, so the second call is compared with the
    // first. With one connection counted so far, the two calls give 2 and 3; with five, they give
    // 6 and 7.
    XmlRpcValue before;
    ASSERT_TRUE(closing.execute("connections", XmlRpcValue(), before, 10000)) << closing.getError();
    EXPECT_FALSE(closing.isConnected());
    ASSERT_TRUE(closing.execute("connections", XmlRpcValue(), result, 10000)) << closing.getError();
    EXPECT_EQ(result.asInt(), before.asInt() + 1);
}

// The strings are passed on to the python peer as its mode and also decide the expected connection
// count.
INSTANTIATE_TEST_SUITE_P(Modes, XmlRpcClientAgainstPython, ::testing::Values("close", "keep"));

TEST(XmlRpcServer, PythonClientEveryValueTypeAndFaultsWithoutPasswordsInTheLog)
{
    // Comes before the server so that it is destroyed after it, when no server thread can log any
    // more.
    CRecordingLogHandler log;
    CTestServer server("127.0.0.22");
    ASSERT_TRUE(server.Bound()) << server.Server().getError();
    CPeerProcess peer("xmlrpc_client_peer.py",
                      {"--url", "http://127.0.0.22:" + std::to_string(server.Port()) + "/RPC2", "--check"});
    const std::string output = peer.ReadAll();
    EXPECT_EQ(peer.Wait(30s), 0) << output;
    // Both signs of success are required: exit status 0 and the closing line in the output.
    EXPECT_NE(output.find("done 0"), std::string::npos) << output;

    const std::string text = log.Text();
    EXPECT_EQ(text.find("s3cret-Pa55"), std::string::npos) << text;
    EXPECT_EQ(text.find("level2"), std::string::npos);
    // The line that takes the place of the body must be there, which shows that the call was made
    // and its body left out, and not that the call never came.
    EXPECT_NE(text.find("Password_A.CheckPassword not logged"), std::string::npos);
    // Bodies of other methods are logged at the highest verbosity.
    EXPECT_NE(text.find("<methodName>echo</methodName>"), std::string::npos);
}

// Client and server run in one process and share the log handler, so the recorder sees what both
// ends write about the same call.
TEST(XmlRpcClient, PasswordsAndLoginBodiesNeverReachTheLog)
{
    CRecordingLogHandler log;
    CTestServer server("127.0.0.23");
    ASSERT_TRUE(server.Bound());
    XmlRpcClient client("127.0.0.23", server.Port());
    XmlRpcValue result;
    XmlRpcValue login;
    login[0] = "";
    login[1] = "login-secret-1";
    ASSERT_TRUE(client.execute("Connection_A.Login", login, result, 10000)) << client.getError();
    XmlRpcValue change;
    change[0] = "old-secret-2";
    change[1] = "new-secret-3";
    ASSERT_TRUE(client.execute("Password_A.ChangePassword", change, result, 10000)) << client.getError();
    XmlRpcValue read;
    read[0] = "12345 0";
    ASSERT_TRUE(client.execute("Value_B.GetValue", read, result, 10000)) << client.getError();

    const std::string text = log.Text();
    for (const char* secret : {"login-secret-1", "old-secret-2", "new-secret-3"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in\n" << text;
    // The counterpart to the checks above: an ordinary parameter has to show up, since an empty
    // log would pass the search for secrets as well.
    EXPECT_NE(text.find("12345 0"), std::string::npos) << text;
}

TEST(XmlRpcServer, BoundToTheGivenAddressOnly)
{
    CTestServer server("127.0.0.24");
    ASSERT_TRUE(server.Bound());
    XmlRpcValue result;
    // Another local address with the same port. A server listening on all addresses would answer
    // here, so the failed call shows that the bind kept to the one given.
    XmlRpcClient elsewhere("127.0.0.25", server.Port());
    EXPECT_FALSE(elsewhere.execute("echo", XmlRpcValue(1), result, 5000));
    XmlRpcClient here("127.0.0.24", server.Port());
    EXPECT_TRUE(here.execute("echo", XmlRpcValue(1), result, 5000)) << here.getError();

    XmlRpcServer second;
    // The first server still holds this address and port, so the bind has to fail and leave an
    // error text.
    EXPECT_FALSE(second.bindAndListen("127.0.0.24", server.Port()));
    EXPECT_FALSE(second.getError().empty());
    // A host name is refused even with a free port; the address has to be given in numbers.
    EXPECT_FALSE(second.bindAndListen("localhost", 0));
}

TEST(XmlRpcServer, AHalfRequestHoldsUpNobodyAndBadRequestsAreRefused)
{
    CTestServer server("127.0.0.26");
    ASSERT_TRUE(server.Bound());
    // Set while the server is already running, and it must hold for the connections opened later
    // in this test.
    server.Server().setMaxRequestSize(4096);

    const std::string body = "<?xml version=\"1.0\"?><methodCall><methodName>echo</methodName><params>"
                             "<param><value><i4>9</i4></value></param></params></methodCall>";
    // Asks the server to close after the reply, because RawReceive reads until the connection
    // ends.
    const std::string request = "POST /RPC2 HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\nConnection: close\r\n\r\n" + body;
    const int half = RawConnect("127.0.0.26", server.Port());
    ASSERT_GE(half, 0);
    // The request is 63 bytes of header and 132 of body, so the cut at 97 falls inside the body:
    // the server knows the length and has 34 bytes of it. It must wait for the rest without
    // blocking its only thread.
    RawSend(half, request.substr(0, request.size() / 2));

    XmlRpcClient client("127.0.0.26", server.Port());
    XmlRpcValue result;
    // This whole exchange takes place while the half request is still open.
    ASSERT_TRUE(client.execute("echo", XmlRpcValue("meanwhile"), result, 10000)) << client.getError();
    EXPECT_EQ(result[0].asString(), "meanwhile");

    RawSend(half, request.substr(request.size() / 2));
    const std::string answer = RawReceive(half);
    ::close(half);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // answer begins with the status line.
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
    EXPECT_NE(answer.find("<i4>9</i4>"), std::string::npos) << answer;

    // Each of these can be refused from its header: a length one byte over the limit of 4096 with
    // no body sent, a method other than POST, a chunked body, and a line that is no request.
    const std::string refused[] = {
        "POST /RPC2 HTTP/1.1\r\nContent-Length: 4097\r\n\r\n",
        "GET / HTTP/1.1\r\nContent-Length: 0\r\n\r\n",
        "POST /RPC2 HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
        "nonsense\r\n\r\n",
    };
    for (const std::string& bad : refused)
    {
        const int fd = RawConnect("127.0.0.26", server.Port());
        ASSERT_GE(fd, 0);
        RawSend(fd, bad);
        const std::string reply = RawReceive(fd);
        ::close(fd);
        EXPECT_EQ(reply.rfind("HTTP/1.1 400 Bad Request\r\n", 0), 0u) << bad << " gave " << reply;
    }

    // A body that is no XML-RPC call gets a fault, and the connection stays usable.
    std::string notACall = "<methodCall/>";
    // Calls the request handler directly, with no socket, and looks for the fault in the reply
    // text it returns.
    EXPECT_NE(server.Server().executeRequest(notACall).find("<name>faultCode</name>"), std::string::npos);
    ASSERT_TRUE(client.execute("echo", XmlRpcValue("after"), result, 10000)) << client.getError();
}

TEST(XmlRpcClient, AnExchangeEndsAtItsTimeLimitAndClosesItsConnection)
{
    CPeerProcess peer("xmlrpc_bad_peer.py", {"--address", "127.0.0.27", "--mode", "silent"});
    const int port = PeerPort(peer);
    ASSERT_GT(port, 0);
    XmlRpcClient client("127.0.0.27", port);
    XmlRpcValue result("untouched");
    // The silent peer takes the request and never answers, so only the limit of 300 milliseconds
    // can end the call.
    EXPECT_FALSE(client.execute("echo", XmlRpcValue(1), result, 300));
    EXPECT_NE(client.getError().find("time limit"), std::string::npos) << client.getError();
    EXPECT_EQ(result.asString(), "untouched");
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(peer.ReadLine(), "request 1");
    // The client object is still alive here, so the end of file the peer reports comes from
    // execute closing the connection, not from the destructor.
    EXPECT_EQ(peer.ReadLine(), "eof 1");
}

TEST(XmlRpcClient, AStopRequestEndsAnExchangeAtOnce)
{
    CPeerProcess peer("xmlrpc_bad_peer.py", {"--address", "127.0.0.28", "--mode", "silent"});
    const int port = PeerPort(peer);
    ASSERT_GT(port, 0);
    XmlRpcClient client("127.0.0.28", port);
    // Starts as true, so the later check fails unless the worker has stored a false result.
    bool ok = true;
    std::jthread worker(
        [&](std::stop_token stop)
        {
            XmlRpcValue result;
            // With -1 there is no time limit, which leaves the stop token as the only way out of
            // the call.
            ok = client.execute("echo", XmlRpcValue(1), result, -1, stop);
        });
    // Waits until the peer has the request, so the stop reaches an exchange that is under way and
    // not one that has yet to start.
    EXPECT_EQ(peer.ReadLine(), "request 1");
    worker.request_stop();
    // After the join, ok and the client can be read here without a lock, as the worker has
    // finished with both.
    worker.join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(client.getError(), "aborted");
    EXPECT_EQ(peer.ReadLine(), "eof 1");

    // A stop that came before the exchange ends it before anything is sent.
    std::stop_source stopped;
    stopped.request_stop();
    XmlRpcValue result;
    EXPECT_FALSE(client.execute("echo", XmlRpcValue(1), result, -1, stopped.get_token()));
}

// A server that closes right after each reply, without saying so: every reply is taken, and the
// next call goes on a new connection.
TEST(XmlRpcClient, ARepliedConnectionTheServerClosesIsOpenedAnew)
{
    CPeerProcess peer("xmlrpc_bad_peer.py", {"--address", "127.0.0.29", "--mode", "ok-close"});
    const int port = PeerPort(peer);
    ASSERT_GT(port, 0);
    XmlRpcClient client("127.0.0.29", port);
    for (int call = 1; call <= 5; ++call)
    {
        XmlRpcValue result;
        ASSERT_TRUE(client.execute("echo", XmlRpcValue(call), result, 10000))
            << call << ": " << client.getError();
        EXPECT_EQ(result.asString(), "ok");
        // The peer numbers the requests it gets. Call 3 must read "request 3"; if a call had been
        // sent twice, the numbers would run ahead.
        EXPECT_EQ(peer.ReadLine(), "request " + std::to_string(call));
    }
}
