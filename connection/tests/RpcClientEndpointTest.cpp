/*
 * Checks where CRpcServicesFromDevice points its kit client for a connection type, address, remote
 * flag and port, and which settings it keeps from the moment it is made. The host is filled in
 * first, then the client is constructed, then Connect creates the kit client, which can be
 * inspected without any traffic. Only the last test needs a peer: it ends a client, or connects it
 * anew, while a worker is still waiting.
 */
#include "connection/CRpcServicesFromDevice.h"

#include "CFakeRpcServicesHost.h"
#include "RpcTestPeers.h"

#include <gtest/gtest.h>

using RpcServicesFromDevice::CRpcServicesFromDevice;
using XmlRpc::XmlRpcValue;
using namespace std::chrono_literals;

TEST(RpcClientEndpoint, EndpointAndKeepOpenOfEveryConnectionType)
{
    struct Case
    {
        // Goes to Connect, while settingType goes into the host; the "PPP-TlsProxy" and "lan" rows
        // show that the two can differ.
        const char* type;
        const char* settingType; // the application's ConnectionType setting
        const char* host;
        bool remote;
        int port;
        bool modbusUsed;
        const char* expectedHost;
        int expectedPort;
        bool keepOpen;
        bool olderSerialLine;
        bool deviceTimeReadable;
    };
    const Case cases[] = {
        {"TML3SL", "TML3SL", "10.0.0.5", false, 0, false, "localhost", 41158, true, true, true},
        {"TML3SL", "TML3SL", "10.0.0.5", false, 0, true, "localhost", 41158, true, true, false},
        {"ModbusTcpIpGateway", "ModbusTcpIpGateway", "192.168.1.9", false, 0, false, "localhost", 52157, true,
         false, true},
        {"ZU Line (V2)", "ZU Line (V2)", "127.0.0.9", true, 0, false, "127.0.0.9", 41164, true, false, true},
        {"PPP-TlsProxy", "PPP", "127.0.0.12", false, 52162, false, "127.0.0.12", 52162, true, false, true},
        {"LAN", "LAN", "192.168.1.20", true, 0, false, "192.168.1.20", 52160, false, false, true},
        {"LAN", "LAN", "192.168.1.20", false, 0, false, "192.168.1.20", 41152, false, false, true},
        {"PPP", "PPP", "10.1.1.1", false, -1, false, "10.1.1.1", 41152, false, false, true},
        {"LAN", "LAN", "gerät.example", false, 0, false, "gerät.example", 41152, false, false, true},
        {"lan", "LAN", "h", false, 0, false, "h", 41152, false, false, true},
        {"LAN", "LAN", "h", false, 6000, false, "h", 6000, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.host);
        CFakeRpcServicesHost host;
        // Three different ports, so a mix-up between them shows in the expected port.
        host.tcpIpPort = 41152;
        host.erpcProxyPort = 41164;
        host.tml3SlProxyPort = 41158;
        host.connectionType = c.settingType;
        host.tml3SlModbusUsed = c.modbusUsed;
        CRpcServicesFromDevice client(host);
        EXPECT_EQ(client.GetXmlRpcClient(), nullptr);
        client.Connect(c.type, c.host, c.remote, c.port);
        const XmlRpc::XmlRpcClient* kit = client.GetXmlRpcClient();
        ASSERT_NE(kit, nullptr);
        EXPECT_EQ(kit->getHost(), c.expectedHost);
        EXPECT_EQ(kit->getPort(), c.expectedPort);
        EXPECT_EQ(kit->getUri(), "/RPC2");
        EXPECT_EQ(kit->getKeepOpen(), c.keepOpen);
        // Connect only sets the endpoint; no row needs a listening device.
        EXPECT_FALSE(kit->isConnected());
        EXPECT_EQ(client.IsOlderSerialLine(), c.olderSerialLine);
        EXPECT_EQ(client.IsDeviceTimeReadable(), c.deviceTimeReadable);
        std::string address;
        EXPECT_EQ(client.GetHostAddress(address, c.type, c.host), c.expectedHost);
    }
}

TEST(RpcClientEndpoint, PortsAndSettingsReadWhenTheClientIsMade)
{
    CFakeRpcServicesHost host;
    host.erpcProxyPort = 41164;
    host.deviceServiceTimeout = 12345;
    host.replyLimit = 4096;
    CRpcServicesFromDevice client(host);
    EXPECT_EQ(client.GetPortForConnection("ZU Line (V2)", true), 41164);
    // This type has fixed ports of its own, chosen by the remote flag and not taken from the host.
    EXPECT_EQ(client.GetPortForConnection("PPP-TlsProxy", false), 52152);
    EXPECT_EQ(client.GetPortForConnection("PPP-TlsProxy", true), 52160);
    // Changed after construction and without effect: the client still answers 12345.
    host.deviceServiceTimeout = 1;
    EXPECT_EQ(client.GetDefaultTimeout(), 12345);
    client.Connect("LAN", "127.0.0.1", false, 1);
    EXPECT_EQ(client.GetXmlRpcClient()->getMaxReplySize(), 4096u);
    // Connect changes no revision.
    client.SetServiceRevisions(1.0);
    client.Connect("LAN", "127.0.0.2", false, 1);
    // Revision 1.0 selects the Value_A name, and it survives the second Connect.
    EXPECT_EQ(client.Value().GetValue.GetMethodName(), "Value_A.GetValue");
}

// The client is deleted, or pointed elsewhere, while the worker of a timed-out call still waits
// for a device that never answers: the connection is closed first, and only then does it go on.
TEST(RpcClientEndpoint, DeletingOrReconnectingEndsAWorkerThatStillRuns)
{
    for (const bool reconnect : {false, true})
    {
        SCOPED_TRACE(reconnect ? "Connect" : "delete");
        const std::string address = reconnect ? "127.0.0.41" : "127.0.0.40";
        CPeerProcess peer("xmlrpc_bad_peer.py", {"--address", address, "--mode", "silent"});
        const int port = PeerPort(peer);
        ASSERT_GT(port, 0);
        CFakeRpcServicesHost host;
        host.deviceServiceTimeout = 30000;
        // Held by pointer so that it can be destroyed while the host and the peer are still alive.
        auto client = std::make_unique<CRpcServicesFromDevice>(host);
        client->Connect("ZU Line (V2)", address, false, port);
        XmlRpcValue result;
        int code = -1;
        EXPECT_FALSE(client->CreateThread_RPC_Execute("echo", XmlRpcValue(1), result, code, 200));
        EXPECT_EQ(code, 2);
        EXPECT_TRUE(client->IsCallInFlight());
        // Makes sure the request has arrived, so the worker is truly waiting for a reply when the
        // client is ended.
        EXPECT_EQ(peer.ReadLine(), "request 1");
        if (reconnect)
        {
            // Even the same address and port end the old worker before Connect returns.
            client->Connect("ZU Line (V2)", address, false, port);
            EXPECT_FALSE(client->IsCallInFlight());
        }
        else
            client.reset();
        // Seen from the device's side: the old connection is really closed, not just forgotten by
        // the client.
        EXPECT_EQ(peer.ReadLine(5s), "eof 1");
    }
}
