// The tunnel between the device service client and a Modbus TCP gateway (a libmodbus peer in
// front of the simulated relay): values read end to end, the packets the gateway logs, hostile
// gateways, and calls given up on.
#include "modbus_tunnel/CModbusTunnelHost.h"
#include "modbus_tunnel/CModbusTunnelManager.h"

#include "RelaySimFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <regex>
#include <thread>

namespace
{

// All rigs use this one port; they are kept apart by their listen addresses.
constexpr int TUNNEL_PORT = 52157;
// The sample relay answers this path with "KSR-F400" and the next with "400", which the tests
// compare.
const std::string DEVICE_NAME = "Device/General/DeviceName";
const std::string CT_PRIMARY = "Device/Transformers/CT_Primary";

// Stands in for the application around the tunnel: it supplies the settings and records what the
// tunnel reports. The plain fields are set before the tunnel starts. The call state and abort
// count are atomic because a test changes them while the tunnel is running, and the recorded texts
// are guarded by the mutex because they may be added from the tunnel's thread.
class CFakeTunnelHost : public CModbusTunnelHost
{
public:
    int slaveId = 1;
    int gatewayPort = 502;
    std::string listenAddress;
    int timeoutMs = 20000;
    std::size_t replyLimit = 64u << 20;
    std::atomic<int> callState{1};
    std::atomic<unsigned> abortCount{0};

    int GetSlaveId() const override { return slaveId; }
    int GetGatewayPort() const override { return gatewayPort; }
    int GetTunnelPort() const override { return TUNNEL_PORT; }
    std::string GetListenAddress() const override { return listenAddress; }
    int GetDeviceServiceTimeout() const override { return timeoutMs; }
    std::size_t GetDeviceServiceReplyLimit() const override { return replyLimit; }
    int GetRpcCallState() const override { return callState; }
    unsigned GetRpcAbortCount() const override { return abortCount; }
    void Report(const std::string& status, const std::string& details) override
    {
        // Both parts are joined into one line, so Reported can look for text from either of them.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Reports.push_back(status + " | " + details);
    }
    void ShowSocketMessage(const std::string& text) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Messages.push_back(text);
    }
    // Returns a copy made under the lock, so the caller can go through it while the tunnel adds
    // more.
    std::vector<std::string> Reports()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Reports;
    }
    std::vector<std::string> Messages()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Messages;
    }
    // Whether a report holds the text, waiting a little for one the tunnel's thread is about to make.
    bool Reported(const std::string& part)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // Looks at least once, then every 20 ms for up to 3 seconds. Each look takes a fresh copy,
        // so the lock is not held during the sleep and the tunnel can get its report in.
        do
        {
            for (const std::string& line : Reports())
                if (line.find(part) != std::string::npos)
                    return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Reports;
    std::vector<std::string> m_Messages;
};

// The relay, the gateway in front of it and the tunnel, on three addresses of the test's own.
class CTunnelRig
{
public:
    // Takes three addresses in a row: the relay at firstAddress, the gateway at the next one and
    // the tunnel's listener at the one after. Two rigs must therefore be at least three apart. The
    // relay is built first because the gateway's arguments need its port, and the gateway's own
    // port is read from its process before the tunnel gets its settings.
    CTunnelRig(int firstAddress, const std::vector<std::string>& gatewayOptions, int timeoutMs = 20000)
        : m_First(firstAddress), m_Relay(Address(firstAddress), {}),
          m_Gateway("modbus_gateway_peer.py", GatewayArguments(firstAddress, m_Relay.Port(), gatewayOptions)),
          m_GatewayPort(PeerPort(m_Gateway)), m_Tunnel(m_Host)
    {
        // The tunnel already holds the host at this point, but is not started until Start, so the
        // settings can still be filled in here.
        m_Host.gatewayPort = m_GatewayPort;
        m_Host.listenAddress = Address(firstAddress + 2);
        m_Host.timeoutMs = timeoutMs;
        // The client and the tunnel get the same time-out, so a test sets one number for the whole
        // path.
        m_ClientHost.deviceServiceTimeout = timeoutMs;
        m_ClientHost.model = &m_Sample.Model();
    }

    static std::string Address(int n) { return "127.0.44." + std::to_string(n); }

    bool Start()
    {
        // Checks that the relay, the gateway and the sample model came up, so a failed setup shows
        // here and not as a failed read.
        if (!m_Relay.Listening() || m_GatewayPort <= 0 || !m_Sample.Loaded())
            return false;
        if (!m_Tunnel.Start(Address(m_First + 1)))
            return false;
        // The client is created once the tunnel has started, because it is pointed at the tunnel's
        // listen address and port and not at the relay.
        m_Client = std::make_unique<RpcServicesFromDevice::CRpcServicesFromDevice>(m_ClientHost);
        m_Client->Connect("LAN", m_Host.listenAddress, false, TUNNEL_PORT);
        return true;
    }

    bool Read(const std::vector<std::string>& paths, std::vector<std::string>& values)
    {
        return m_Client->GetValue(paths, values);
    }

    // The gateway's lines until it prints none for a short while.
    std::vector<std::string> GatewayLines()
    {
        // An empty line means that nothing came for 300 ms. Lines are used up by reading, so each
        // call returns only what the gateway printed since the call before.
        std::vector<std::string> lines;
        for (std::string line = m_Gateway.ReadLine(std::chrono::milliseconds(300)); !line.empty();
             line = m_Gateway.ReadLine(std::chrono::milliseconds(300)))
            lines.push_back(line);
        return lines;
    }

    CFakeTunnelHost& Host() { return m_Host; }
    CModbusTunnelManager& Tunnel() { return m_Tunnel; }

private:
    static std::vector<std::string> GatewayArguments(int first, int relayPort,
                                                     const std::vector<std::string>& options)
    {
        std::vector<std::string> arguments = {
            "--address",    Address(first + 1),        "--relay-address", Address(first),
            "--relay-port", std::to_string(relayPort), "--lifetime",      "90"};
        // The test's own options follow the common ones.
        arguments.insert(arguments.end(), options.begin(), options.end());
        return arguments;
    }
    // The order of these members matters. They are built from top to bottom, each needing those
    // above it, and destroyed in reverse: the client goes before its host, the tunnel before its
    // host, and the gateway before the relay.
    int m_First;
    CSampleRelayModel m_Sample;
    CRelaySim m_Relay;
    CPeerProcess m_Gateway;
    int m_GatewayPort;
    CFakeTunnelHost m_Host;
    CModbusTunnelManager m_Tunnel;
    CFakeRpcServicesHost m_ClientHost;
    std::unique_ptr<RpcServicesFromDevice::CRpcServicesFromDevice> m_Client;
};

int Count(const std::vector<std::string>& lines, const std::regex& pattern)
{
    // The pattern may match anywhere in a line, so the callers anchor it with ^, and with $ where
    // the whole line is meant.
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& line)
                                          { return std::regex_search(line, pattern); }));
}

} // namespace

TEST(ModbusTunnel, ValuesThroughTheGatewayAndThePacketsItSaw)
{
    CTunnelRig rig(1, {});
    ASSERT_TRUE(rig.Start());
    std::vector<std::string> values;
    ASSERT_TRUE(rig.Read({DEVICE_NAME, CT_PRIMARY}, values));
    EXPECT_EQ(values, (std::vector<std::string>{"KSR-F400", "400"}));
    const std::vector<std::string> small = rig.GatewayLines();
    // One piece, marked last, numbered 1; then polls from 1, the first marked, until the answer.
    ASSERT_GE(small.size(), 3u);
    EXPECT_EQ(Count(small, std::regex("^packet 15 counter=1 last=1 n=\\d+ length=\\d+$")), 1);
    EXPECT_EQ(Count(small, std::regex("^packet 1 counter=1 first=1$")), 1);
    EXPECT_EQ(Count(small, std::regex("^note")), 1) << "only the connect note"; // "note connected"

    // Many keys: a request of several pieces and an answer of several fragments.
    std::vector<std::string> paths;
    // Even positions ask for the name and odd ones for the transformer value, so the last two
    // values, 298 and 299, show that the order held to the end of a long answer.
    for (int i = 0; i < 300; ++i)
        paths.push_back(i % 2 == 0 ? DEVICE_NAME : CT_PRIMARY);
    ASSERT_TRUE(rig.Read(paths, values));
    ASSERT_EQ(values.size(), paths.size());
    EXPECT_EQ(values[298], "KSR-F400");
    EXPECT_EQ(values[299], "400");
    const std::vector<std::string> big = rig.GatewayLines();
    // The number of pieces depends on how well the request compresses, so it is taken from the
    // log, and the checks below are built on it.
    const int pieces = Count(big, std::regex("^packet 15 "));
    ASSERT_GE(pieces, 2);
    std::smatch match;
    for (int i = 1; i <= pieces; ++i)
    {
        const std::string expected =
            "packet 15 counter=" + std::to_string(i) + " last=" + (i == pieces ? "1" : "0");
        // Each number must appear exactly once: a second line would mean that a piece was sent
        // again, none that one was skipped.
        EXPECT_EQ(Count(big, std::regex("^" + expected + " ")), 1) << expected;
    }
    // All pieces but the last are full: 247 data bytes and a length of 254.
    EXPECT_EQ(Count(big, std::regex("^packet 15 .* n=247 length=254$")), pieces - 1);
    // Poll numbers start again from 1 with each call, and only the first poll is marked.
    EXPECT_EQ(Count(big, std::regex("^packet 1 counter=1 first=1$")), 1);
    EXPECT_EQ(Count(big, std::regex("^packet 1 counter=2 first=0$")), 1);
    // The connect note was read with the first call's lines; none here means that the second call
    // used the same connection.
    EXPECT_EQ(Count(big, std::regex("^note")), 0);
    EXPECT_EQ(rig.Tunnel().GetExceptionCount(), 0u);
    EXPECT_TRUE(rig.Host().Messages().empty());
}

TEST(ModbusTunnel, HostileGatewaysThatStillAnswer)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> options;
        unsigned exceptions;
        const char* reported;
    };
    // The request for two values fits in one piece, so packet 1 is that piece and packet 2 the
    // first poll; the "-at" options choose by this count. A reply that is merely not ready, or is
    // cut or joined differently on its way, counts as no exception.
    const Case cases[] = {
        {"not ready", {"--not-ready", "2"}, 0, "Request Not Ready"},
        {"exception to a piece", {"--exception-at", "1"}, 1, "Exception Counter = 1"},
        {"exception to the first poll", {"--exception-at", "2"}, 1, "Exception Counter = 1"},
        {"foreign unit", {"--foreign-at", "1"}, 1, "Exception Counter = 1"},
        {"bad m", {"--bad-m-at", "2"}, 1, "Exception Counter = 1"},
        {"bad length", {"--bad-length-at", "2"}, 1, "Exception Counter = 1"},
        {"split segments", {"--split"}, 0, "Request OK"},
        {"merged segments", {"--merged"}, 0, "Response from Gateway without Request"},
    };
    int address = 10;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTunnelRig rig(address, c.options);
        // Each rig uses three addresses, so the eight cases take 10 to 33.
        address += 3;
        ASSERT_TRUE(rig.Start());
        std::vector<std::string> values;
        // The read must succeed in spite of the disturbance, with the right values and no error
        // seen by the client.
        ASSERT_TRUE(rig.Read({DEVICE_NAME, CT_PRIMARY}, values));
        EXPECT_EQ(values, (std::vector<std::string>{"KSR-F400", "400"}));
        EXPECT_EQ(rig.Tunnel().GetExceptionCount(), c.exceptions);
        // The report may come from the tunnel's thread after the read has returned, which is why
        // Reported waits for it.
        EXPECT_TRUE(rig.Host().Reported(c.reported));
        const std::vector<std::string> lines = rig.GatewayLines();
        EXPECT_EQ(Count(lines, std::regex("^note (bad|out of order)")), 0);
        // Made a std::string because comparing two char pointers would compare addresses and not
        // text.
        if (std::string(c.name) == "foreign unit")
        {
            const std::vector<std::string> messages = rig.Host().Messages();
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], "CModbusTunnel_DeviceSocket::OnReceive(): not from our client");
            // The piece went again with the same number.
            EXPECT_EQ(Count(lines, std::regex("^packet 15 counter=1 last=1")), 2);
        }
    }
}

TEST(ModbusTunnel, AnswersThatCannotBeInflatedCloseTheClientAtOnce)
{
    int address = 40;
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--bad-answer"}, std::vector<std::string>{"--bomb", "8"}})
    {
        SCOPED_TRACE(options[0]);
        CTunnelRig rig(address, options);
        address += 3;
        // Lowers the reply limit from 64 MiB to 1 MiB, before the tunnel starts.
        rig.Host().replyLimit = 1u << 20;
        ASSERT_TRUE(rig.Start());
        // Taken after Start, so only the call itself is measured.
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::string> values;
        EXPECT_FALSE(rig.Read({DEVICE_NAME}, values));
        // The call's time-out is 20 s: well before it, however busy the machine.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15))
            << "not at the time-out";
        // A failed read still leaves one "?" for the requested path.
        EXPECT_EQ(values, std::vector<std::string>{"?"});
        EXPECT_TRUE(rig.Host().Reported("client connection closed"));
    }
}

TEST(ModbusTunnel, ACallGivenUpOnResetsTheTunnel)
{
    // The gateway never answers a poll: the call times out, the tunnel starts again, and with
    // exceptions counted the failure text names the slave id.
    CTunnelRig rig(50, {"--silence", "--exception-at", "1"}, 8000);
    ASSERT_TRUE(rig.Start());
    std::vector<std::string> values;
    // The exception hits the piece, which is sent again; after that the polls stay unanswered
    // until the 8 seconds are over. This is how one exception is already counted when the call
    // fails.
    EXPECT_FALSE(rig.Read({DEVICE_NAME}, values));
    ASSERT_EQ(rig.Tunnel().GetExceptionCount(), 1u)
        << "the gateway's exception came before the time-out: "
        << ::testing::PrintToString(rig.Host().Reports()) << ::testing::PrintToString(rig.GatewayLines());
    // The test plays the application's part: it sets the call state and raises the abort count,
    // and CheckRpcAbort then acts on the changed count.
    rig.Host().callState = 2;
    ++rig.Host().abortCount;
    std::string text;
    EXPECT_TRUE(rig.Tunnel().CheckRpcAbort(text));
    EXPECT_EQ(text, "Connection via Modbus Gateway fails to device with Modbus Slave ID = 1!");
    EXPECT_TRUE(rig.Host().Reported("RPC Service failure: Timeout"));
    // The reset also clears the exception counter, so the next connection starts from zero.
    EXPECT_EQ(rig.Tunnel().GetExceptionCount(), 0u);
    // Once reset, the next abort without exceptions gives no text.
    ++rig.Host().abortCount;
    EXPECT_TRUE(rig.Tunnel().CheckRpcAbort(text));
    EXPECT_EQ(text, "Connection via Modbus Gateway fails to device with Modbus Slave ID = 1!")
        << "the text of this connection stays until the next start";
    std::string none;
    // The abort count has not changed since the last check, so there is nothing to act on.
    EXPECT_FALSE(rig.Tunnel().CheckRpcAbort(none));
}

TEST(ModbusTunnel, StartFailures)
{
    CFakeTunnelHost host;
    host.listenAddress = "127.0.44.60";
    host.timeoutMs = 1000;
    // Nobody listens at the gateway's port.
    host.gatewayPort = 1;
    CModbusTunnelManager tunnel(host);
    // Start must return false by itself; the reason reaches the user through ShowSocketMessage.
    EXPECT_FALSE(tunnel.Start("127.0.44.61"));
    // Must stop the test when it fails, since back() on an empty list is undefined.
    ASSERT_FALSE(host.Messages().empty());
    EXPECT_NE(host.Messages().back().find("The attempt to connect was forcefully rejected."),
              std::string::npos);
    EXPECT_EQ(CModbusTunnelManager::ConnectErrorText(ETIMEDOUT),
              "The attempt to connect timed out without establishing a connection.");
    // An error number without a text of its own is shown as the number.
    EXPECT_EQ(CModbusTunnelManager::ConnectErrorText(12345), "OnConnect error: 12345");
}
