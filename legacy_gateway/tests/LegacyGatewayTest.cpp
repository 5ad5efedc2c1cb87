// The gateway as the application drives it: create on a COM port bound to the simulated bus,
// start for a slave address, the method table called by python's xmlrpc.client on loopback, and
// close; the port states and the lost line.
#include "legacy_gateway/CLegacyProxyGateway.h"

#include "CPeerProcess.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr int GATEWAY_PORT = 49;

dt_legacy_timing GatewayTiming()
{
    dt_legacy_timing timing;
    timing.baseTimeoutMs = 200;
    timing.headerWaitMs = 120;
    timing.modbusReplyMs = 150;
    timing.readBackMs = 300;
    return timing;
}

class LegacyGatewayTest : public ::testing::Test
{
protected:
    void StartPeer(const std::vector<std::string>& options)
    {
        m_Peer = std::make_unique<CPeerProcess>("legacy_device_sim.py", options);
        ASSERT_TRUE(m_Peer->Started());
        const std::string path = m_Peer->ReadLineStartingWith("PTY ");
        ASSERT_FALSE(path.empty());
        m_Environment.Set("QUARROW_COM_PORTS", "COM" + std::to_string(GATEWAY_PORT) + "=" + path);
    }
    CScopedEnvironment m_Environment;
    std::unique_ptr<CPeerProcess> m_Peer;
};

TEST_F(LegacyGatewayTest, ServesTheMethodTableOverLoopback)
{
    // Each test listens on an address of its own: ctest runs them side by side; the gateway
    // closes its session when it goes.
    CLegacyProxyGateway gateway("127.0.47.1", GatewayTiming());
    StartPeer({"--object", "1:0x10=d204"});
    ASSERT_TRUE(gateway.Create(GATEWAY_PORT, "/models/TML3SL/", false, false));
    EXPECT_TRUE(gateway.IsPortOpen());
    ASSERT_TRUE(gateway.Start(1, 52158));
    CPeerProcess client("legacy_gateway_client.py", {"http://127.0.47.1:52158/RPC2"});
    const std::string output = client.ReadAll(std::chrono::seconds(60));
    EXPECT_EQ(client.Wait(std::chrono::seconds(10)), 0) << output;
    EXPECT_NE(output.find("DONE 0"), std::string::npos) << output;
    EXPECT_EQ(output.find("FAIL"), std::string::npos) << output;
}

TEST_F(LegacyGatewayTest, ServesTheRecorderMethodsOverLoopback)
{
    const CTempFolder folder("legacy-gateway-records");
    std::filesystem::create_directories(folder.Path("models/DisturbanceRecorderIni"));
    std::filesystem::copy_file(std::string(KESTRION_SOURCE_DIR) +
                                   "/samples/olderline/DisturbanceRecorderIni/MTR312.INI",
                               folder.Path("models/DisturbanceRecorderIni/MTR312.INI"));
    std::filesystem::create_directories(folder.Path("tmp"));
    m_Environment.Set("TMP", folder.Path("tmp").string());
    CLegacyProxyGateway gateway("127.0.50.1", GatewayTiming());
    StartPeer({"--records", "2,5", "--analog", "1,2,5", "--quiet", "--object", "1:0x42=0100", "--object",
               "1:0x44=0100", "--object", "1:0x46=0200"});
    ASSERT_TRUE(gateway.Create(GATEWAY_PORT, folder.Path("models").string(), false, false));
    ASSERT_TRUE(gateway.Start(1, 52158));
    CPeerProcess client("legacy_gateway_client.py",
                        {"http://127.0.50.1:52158/RPC2", "--records", folder.Path("tmp").string()});
    const std::string output = client.ReadAll(std::chrono::seconds(60));
    EXPECT_EQ(client.Wait(std::chrono::seconds(10)), 0) << output;
    EXPECT_NE(output.find("DONE 0"), std::string::npos) << output;
    EXPECT_EQ(output.find("FAIL"), std::string::npos) << output;
}

TEST_F(LegacyGatewayTest, ScanGivesModelNamesAndStartNeedsAnAnsweringDevice)
{
    // Each test listens on an address of its own: ctest runs them side by side; the gateway
    // closes its session when it goes.
    CLegacyProxyGateway gateway("127.0.47.2", GatewayTiming());
    StartPeer({"--slave", "3:0x0012:0x3456", "--slave", "17:0x0033:0x0001"});
    ASSERT_TRUE(gateway.Create(GATEWAY_PORT, "/models/TML3SL/", false, false));
    std::vector<std::pair<std::string, int>> devices;
    ASSERT_TRUE(gateway.ScanDevices(devices));
    EXPECT_EQ(devices, (std::vector<std::pair<std::string, int>>{{"MTR312", 3}, {"0033.00FF", 17}}));
    EXPECT_FALSE(gateway.Start(5, 52158));
    EXPECT_TRUE(gateway.Start(17, 52158));
    // A second create closes the first session, its server and its port.
    ASSERT_TRUE(gateway.Create(GATEWAY_PORT, "/models/TML3SL/", false, false)) << gateway.GetPortState();
    ASSERT_TRUE(gateway.Start(3, 52158));
    gateway.Close();
    EXPECT_FALSE(gateway.IsPortOpen());
    EXPECT_EQ(gateway.GetPortState(), 2);
}

TEST_F(LegacyGatewayTest, StartFailsWhenTheServerCannotListen)
{
    // Another socket holds the address and port.
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(holder, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(52158);
    ASSERT_EQ(::inet_pton(AF_INET, "127.0.47.4", &address.sin_addr), 1);
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(holder, 1), 0);
    StartPeer({});
    CLegacyProxyGateway gateway("127.0.47.4", GatewayTiming());
    ASSERT_TRUE(gateway.Create(GATEWAY_PORT, "/models/TML3SL/", false, false));
    EXPECT_FALSE(gateway.Start(1, 52158));
    gateway.Close();
    ::close(holder);
}

TEST_F(LegacyGatewayTest, PortStatesAndALostLine)
{
    // Each test listens on an address of its own: ctest runs them side by side; the gateway
    // closes its session when it goes.
    CLegacyProxyGateway gateway("127.0.47.3", GatewayTiming());
    EXPECT_EQ(gateway.GetPortState(), 2);
    m_Environment.Set("QUARROW_COM_PORTS", "COM49=/dev/nonexistent-legacy-47");
    EXPECT_FALSE(gateway.Create(GATEWAY_PORT, "/models/TML3SL/", false, false));
    EXPECT_EQ(gateway.GetPortState(), 0);
    EXPECT_FALSE(gateway.IsPortOpen());
    StartPeer({});
    CSerialPort holder;
    ASSERT_EQ(holder.Open("COM49"), 0);
    EXPECT_FALSE(gateway.Create(GATEWAY_PORT, "/models/TML3SL/", false, false));
    EXPECT_EQ(gateway.GetPortState(), 1);
    holder.Close();
    ASSERT_TRUE(gateway.Create(GATEWAY_PORT, "/models/TML3SL/", false, false));
    ASSERT_TRUE(gateway.Start(1, 52158));
    EXPECT_TRUE(gateway.IsPortOpen());
    // The far end goes: the connection-state poll sees the line lost.
    m_Peer.reset();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (gateway.IsPortOpen() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(gateway.IsPortOpen());
    gateway.Close();
    EXPECT_FALSE(gateway.IsPortOpen());
}

} // namespace
