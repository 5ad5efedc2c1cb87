// What a local server of the kit adds for the gateways: introspection, and a check of every
// accepted connection, here the owner of the connecting socket from the kernel's table.
#include "platform/xmlrpc/XmlRpcClient.h"
#include "platform/xmlrpc/XmlRpcPeerUser.h"
#include "platform/xmlrpc/XmlRpcServer.h"
#include "platform/xmlrpc/XmlRpcServerMethod.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace XmlRpc;

namespace
{

// Gives the introspection test a method with a help text of its own and the other tests a fixed
// answer to recognise.
class CHelpedMethod : public XmlRpcServerMethod
{
public:
    explicit CHelpedMethod(XmlRpcServer* server) : XmlRpcServerMethod("Time_A.GetTime", server) {}
    void execute(XmlRpcValue&, XmlRpcValue& result) override { result = "RS:0;TS:0;MS:0"; }
    std::string help() override { return "The relay's clock."; }
};

// A server on the address, set up by the caller before it serves on a thread of its own.
class CCheckedServer
{
public:
    CCheckedServer(const std::string& address, const std::function<void(XmlRpcServer&)>& setUp)
        : m_Method(&m_Server)
    {
        // Runs before the bind and before the thread starts, so introspection or an accept check
        // is in place when the first connection comes in.
        setUp(m_Server);
        m_Bound = m_Server.bindAndListen(address, 0, 1, false);
        m_Thread = std::thread([this] { m_Server.work(-1); });
    }
    ~CCheckedServer()
    {
        // Ends work() so that the join can return. Until then the thread may still call the accept
        // check, so whatever that check refers to has to outlive this object.
        m_Server.exit();
        m_Thread.join();
    }
    bool Bound() const { return m_Bound; }
    int Port() const { return m_Server.getPort(); }

private:
    // Stands before the method, which is given its address in the constructor.
    XmlRpcServer m_Server;
    CHelpedMethod m_Method;
    bool m_Bound = false;
    std::thread m_Thread;
};

} // namespace

TEST(XmlRpcServerChecks, IntrospectionListsTheMethodsAndTheirHelpOnlyWhenSwitchedOn)
{
    for (const bool introspection : {true, false})
    {
        // A new server for each round, with the switch set before it binds. The fixed address is
        // no trouble, as the system picks the port.
        CCheckedServer server("127.0.7.10", [&](XmlRpcServer& s) { s.enableIntrospection(introspection); });
        ASSERT_TRUE(server.Bound());
        XmlRpcClient client("127.0.7.10", server.Port());
        XmlRpcValue names;
        ASSERT_TRUE(client.execute("system.listMethods", XmlRpcValue(), names, 10000));
        // With introspection off, the name is just an unknown method: the exchange succeeds and
        // the reply is a fault.
        if (!introspection)
        {
            EXPECT_TRUE(client.isFault());
            continue;
        }
        ASSERT_FALSE(client.isFault()) << names.toText();
        // The two introspection methods list themselves beside the registered one, and the text
        // pins the order too.
        EXPECT_EQ(names.toText(), "{Time_A.GetTime,system.listMethods,system.methodHelp}");
        XmlRpcValue params;
        params[0] = "Time_A.GetTime";
        XmlRpcValue help;
        ASSERT_TRUE(client.execute("system.methodHelp", params, help, 10000));
        EXPECT_EQ(help.toText(), "The relay's clock.");
        // Asking for help on a name that is not registered gives a fault instead of an empty text.
        params[0] = "Value_B.GetSLVP";
        ASSERT_TRUE(client.execute("system.methodHelp", params, help, 10000));
        EXPECT_TRUE(client.isFault());
    }
}

TEST(XmlRpcServerChecks, AConnectionTheCheckRefusesIsClosedUnanswered)
{
    // The check runs on the server's thread while the test reads and writes these, hence the
    // atomics. They are declared before the server because the check holds references to them.
    std::atomic<int> checked{0};
    std::atomic<bool> accept{false};
    CCheckedServer server("127.0.7.11",
                          [&](XmlRpcServer& s)
                          {
                              s.setAcceptCheck(
                                  [&](int)
                                  {
                                      ++checked;
                                      return accept.load();
                                  });
                          });
    ASSERT_TRUE(server.Bound());
    XmlRpcValue result;
    {
        XmlRpcClient refused("127.0.7.11", server.Port());
        // The connection itself can be made, since the check runs after the accept; it is the
        // exchange that fails, as the server closes without a reply.
        EXPECT_FALSE(refused.execute("Time_A.GetTime", XmlRpcValue(), result, 10000));
    }
    accept = true;
    XmlRpcClient client("127.0.7.11", server.Port());
    ASSERT_TRUE(client.execute("Time_A.GetTime", XmlRpcValue(), result, 10000)) << client.getError();
    EXPECT_EQ(result.toText(), "RS:0;TS:0;MS:0");
    // One check for the refused client and one for the accepted one. A higher number would mean
    // that a client had tried again on a new connection.
    EXPECT_EQ(checked.load(), 2);
}

TEST(XmlRpcServerChecks, TheOwnerOfAConnectingSocketIsThisProcesssUser)
{
    // The starting value -1 means that the check never ran and -2 that no owner was found, so a
    // failed comparison shows which of the two happened.
    std::atomic<int> owner{-1};
    CCheckedServer server("127.0.7.12",
                          [&](XmlRpcServer& s)
                          {
                              s.setAcceptCheck(
                                  [&](int fd)
                                  {
                                      const std::optional<unsigned> uid = PeerUserId(fd);
                                      owner = uid ? static_cast<int>(*uid) : -2;
                                      return uid.has_value();
                                  });
                          });
    ASSERT_TRUE(server.Bound());
    XmlRpcClient client("127.0.7.12", server.Port());
    XmlRpcValue result;
    ASSERT_TRUE(client.execute("Time_A.GetTime", XmlRpcValue(), result, 10000)) << client.getError();
    // The client socket was opened by this same process, so its owner has to be the effective
    // user.
    EXPECT_EQ(owner.load(), static_cast<int>(::geteuid()));
}

TEST(XmlRpcServerChecks, TheSocketTableGivesTheUidOfTheLineWithBothAddresses)
{
    // The layout of /proc/net/tcp: a listener, the server's side and the client's side.
    const std::string table =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
        "   0: 0107007F:CBC4 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 1\n"
        "   1: 0107007F:CBC4 0107007F:9C40 01 00000000:00000000 00:00000000 00000000  1000        0 2\n"
        "   2: 0107007F:9C40 0107007F:CBC4 01 00000000:00000000 00:00000000 00000000  1042        0 3\n"
        "   3: 0207007F:9C41 0107007F:CBC4 01 00000000:00000000 00:00000000 00000000  x17         0 4\n";
    // The first address is matched against the local column and the second against the remote one,
    // which finds the client's line with uid 1042.
    EXPECT_EQ(FindSocketOwner(table, "0107007F:9C40", "0107007F:CBC4"), 1042u);
    // Swapped, the same pair finds the server's side with uid 1000. The listener has the same
    // local address but an empty remote one, so it is no match.
    EXPECT_EQ(FindSocketOwner(table, "0107007F:CBC4", "0107007F:9C40"), 1000u);
    // The ports match a line but the address does not, so there is no owner.
    EXPECT_EQ(FindSocketOwner(table, "0307007F:9C40", "0107007F:CBC4"), std::nullopt);
    // Here both addresses match, but the uid x17 is not a number; the result is no owner instead
    // of a partly read one.
    EXPECT_EQ(FindSocketOwner(table, "0207007F:9C41", "0107007F:CBC4"), std::nullopt);
    EXPECT_EQ(FindSocketOwner("", "0107007F:9C40", "0107007F:CBC4"), std::nullopt);
}
