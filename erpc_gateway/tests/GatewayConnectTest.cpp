// The gateway's connection against the simulated relay: discovery and its version check, the
// port's and the connection's states, and what Close gives back.
#include "GatewayFixture.h"

#include "platform/serial/CSerialPort.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

namespace
{

// Whether the address and port can be bound now.
bool CanBind(const std::string& address, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, address.c_str(), &where.sin_addr);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
    ::close(fd);
    return bound;
}

} // namespace

TEST_F(CGatewayTest, DiscoveryAndItsVersionCheckGiveTheConnectState)
{
    struct dt_case
    {
        std::vector<std::string> options;
        bool connected;
        int connectState;
    };
    const dt_case cases[] = {
        {{}, true, 0},
        {{"--versions", "3:9"}, true, 0},
        {{"--versions", "1:3"}, true, 0},
        {{"--versions", "1:2"}, false, 4},
        {{"--versions", "4:5"}, false, 4},
        {{"--versions", "0:5"}, false, 4},
        // Only variant C announces versions.
        {{"--variants", "B"}, false, 4},
        {{"--variants", "A"}, false, 4},
        // A relay that refuses a revision's announcement is not connected.
        {{"--announce-false", "12"}, false, 5},
    };
    for (const dt_case& c : cases)
    {
        const std::string options = c.options.empty() ? "" : c.options[0] + " " + c.options[1];
        ASSERT_TRUE(Open("127.0.7.2", c.options)) << options;
        EXPECT_EQ(m_Gateway->Connect(), c.connected) << options;
        EXPECT_EQ(m_Gateway->GetConnectState(), c.connectState) << options;
        EXPECT_EQ(m_Gateway->GetListenIp().empty(), !c.connected) << options;
        m_Gateway->Close();
        EXPECT_TRUE(m_Gateway->GetListenIp().empty());
        TearDown();
    }
}

TEST_F(CGatewayTest, AServiceUnderAnUnknownKeyStaysUnboundWhileTheOthersWork)
{
    ASSERT_TRUE(Start("127.0.7.3", {"--service", "1=11:12345"}));
    EXPECT_EQ(Call("Connection_A.Login").toText(), "0");
    Call("Connection_A.GetDeviceInfo");
    EXPECT_EQ(m_FaultText, "RPC-call GetDeviceInfo() returned: ERROR: Unsupported service");
    EXPECT_EQ(m_FaultCode, -1);
    EXPECT_EQ(Call("Time_A.GetTime").toText(), "RS:2;TS:10;MS:0");
    EXPECT_TRUE(DeviceCalls("Connection.").empty());
    TearDown();

    // The second key of the revision binds it as the first does.
    ASSERT_TRUE(Start("127.0.7.3", {"--service", "1=11:35034"}));
    EXPECT_EQ(Call("Connection_A.Login").toText(), "1");
    EXPECT_EQ(DeviceCalls("Connection."), std::vector<std::string>{"Connection.Login {}"});
}

TEST_F(CGatewayTest, APortThatCannotBeOpenedSaysWhy)
{
    ASSERT_TRUE(Open("127.0.7.4", {}));
    m_Gateway->Close();
    // A COM name that is bound to nothing.
    EXPECT_FALSE(m_Gateway->Init("COM9", 0, 0));
    EXPECT_EQ(m_Gateway->GetPortOpenState(), 1);
    EXPECT_FALSE(m_Gateway->Connect());
    m_Gateway->Close();

    // The relay's port held by another program.
    CSerialPort holder;
    ASSERT_EQ(holder.Open(COM_NAME), 0);
    EXPECT_FALSE(m_Gateway->Init(COM_NAME, 0, 0));
    EXPECT_EQ(m_Gateway->GetPortOpenState(), 2);
    m_Gateway->Close();
    holder.Close();

    // Closed, the port is free again for the next connection.
    EXPECT_TRUE(m_Gateway->Init(COM_NAME, 0, 0));
    EXPECT_EQ(m_Gateway->GetPortOpenState(), 0);
    EXPECT_TRUE(m_Gateway->Connect());
    EXPECT_EQ(m_Gateway->GetListenPort(), CzuRPC_Proxy_XMLRPC_To_eRPC::DEFAULT_LISTEN_PORT);
}

TEST_F(CGatewayTest, CloseFreesThePortTheAddressAndTheThreadForTheNextConnection)
{
    ASSERT_TRUE(Start("127.0.7.5", {}));
    EXPECT_EQ(Call("Connection_A.Login").toText(), "1");
    // The client's connection is still open: the server closes it, and the address is left with
    // the closed connection's remains, which must not keep the next server off it.
    m_Gateway->Close();
    m_Client.reset();
    // The port opens again at once: nothing of the stack holds it.
    CSerialPort port;
    EXPECT_EQ(port.Open(COM_NAME), 0);
    port.Close();

    EXPECT_TRUE(m_Gateway->Init(COM_NAME, 0, 0));
    ASSERT_TRUE(m_Gateway->Connect());
    EXPECT_EQ(m_Gateway->GetListenIp(), "127.0.7.5");
    m_Client = std::make_unique<XmlRpc::XmlRpcClient>(m_Gateway->GetListenIp(), m_Gateway->GetListenPort());
    EXPECT_EQ(Call("Connection_A.Login").toText(), "1");
}

TEST_F(CGatewayTest, ARelayThatNeverAnswersFailsDiscoveryAndCloseGivesThePortBack)
{
    ASSERT_TRUE(Open("127.0.7.6", {"--silent"}));
    EXPECT_FALSE(m_Gateway->Connect());
    EXPECT_EQ(m_Gateway->GetConnectState(), 5);
    EXPECT_EQ(m_Gateway->GetConnectResult(), CzuRPC_Proxy_XMLRPC_To_eRPC::CONNECT_DISCOVERY_FAILED);
    // Nothing was bound for the failed attempt.
    EXPECT_TRUE(CanBind("127.0.7.6", CzuRPC_Proxy_XMLRPC_To_eRPC::DEFAULT_LISTEN_PORT));
    m_Gateway->Close();
    CSerialPort port;
    EXPECT_EQ(port.Open(COM_NAME), 0);
}

TEST(CProxyServer, AServerToldToExitBeforeItBindsBindsNothing)
{
    CProxy_XMLRPC_To_eRPC server;
    EXPECT_TRUE(server.ExitServer());
    CProxy_XMLRPC_To_eRPC::dt_address_range range;
    ASSERT_TRUE(CProxy_XMLRPC_To_eRPC::ParseAddressRange("127.0.7.7", range));
    EXPECT_FALSE(server.InitServer(CzuRPC_Proxy_XMLRPC_To_eRPC::DEFAULT_LISTEN_PORT, range));
    EXPECT_FALSE(server.IsListening());
    EXPECT_TRUE(CanBind("127.0.7.7", CzuRPC_Proxy_XMLRPC_To_eRPC::DEFAULT_LISTEN_PORT));
}

TEST(CProxyServer, AnAddressRangeIsOneOrTwoLoopbackAddresses)
{
    CProxy_XMLRPC_To_eRPC::dt_address_range range;
    ASSERT_TRUE(CProxy_XMLRPC_To_eRPC::ParseAddressRange("127.0.7.20-127.0.7.29", range));
    EXPECT_EQ(CProxy_XMLRPC_To_eRPC::AddressText(range.first), "127.0.7.20");
    EXPECT_EQ(range.count, 10u);
    for (const char* refused : {"", "10.0.0.1", "127.0.7.9-127.0.7.1", "127.0.7.1-192.168.0.1", "127.0.7"})
        EXPECT_FALSE(CProxy_XMLRPC_To_eRPC::ParseAddressRange(refused, range)) << refused;
}

TEST_F(CGatewayTest, WithTheFirstAddressTakenTheGatewayServesPythonsClientOnTheNext)
{
    // 127.0.0.1 on a port of its own is taken by the test.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in taken{};
    taken.sin_family = AF_INET;
    ::inet_pton(AF_INET, "127.0.0.1", &taken.sin_addr);
    socklen_t length = sizeof taken;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&taken), sizeof taken), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&taken), &length), 0);
    const int port = ntohs(taken.sin_port);

    ASSERT_TRUE(Open("127.0.0.1-127.0.0.2", {}));
    m_Gateway->Close();
    ASSERT_TRUE(m_Gateway->Init(COM_NAME, 0, port));
    ASSERT_TRUE(m_Gateway->Connect());
    EXPECT_EQ(m_Gateway->GetListenIp(), "127.0.0.2");
    CPeerProcess client("erpc_gateway_client.py", {"http://127.0.0.2:" + std::to_string(port) + "/RPC2"});
    const std::string report = client.ReadAll(std::chrono::seconds(60));
    EXPECT_NE(report.find("OK\n"), std::string::npos) << report;
    ::close(fd);
}
