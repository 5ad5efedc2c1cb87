// A GetValue call of 1,000 and 4,000 keys through the Modbus tunnel against the same call made
// directly to the relay, over loopback sockets. The relay is our XML-RPC server on a thread; the
// gateway in front of it is a stand-in on a thread of its own that speaks what a Modbus TCP
// gateway of the relay speaks: it takes the compressed request in Write Multiple Coils requests,
// inflates it, hands it to the relay, and gives the deflated answer in fragments of 246 bytes to
// the Read Coils polls. Counters: both times and their ratio, and the packets of one call
// ("round_trips") against ceil(compressed request / 247) + ceil(compressed answer / 246), and the
// empty pieces among them.
#include "BenchRpcHost.h"
#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/ZlibHelpers.h"
#include "modbus_tunnel/CModbusTunnelHost.h"
#include "modbus_tunnel/CModbusTunnelManager.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace
{

using RpcServicesFromDevice::CRpcServicesFromDevice;
using XmlRpc::XmlRpcValue;

// Relay, tunnel and gateway each have a loopback address of their own, which Linux lets a process
// bind without any setup.
constexpr const char* RELAY_ADDRESS = "127.0.48.1";
constexpr const char* TUNNEL_ADDRESS = "127.0.48.2";
constexpr const char* GATEWAY_ADDRESS = "127.0.48.3";
// Fixed, because the tunnel host reports this port and the client connects to the same one; the
// gateway lets the system choose its port instead.
constexpr int TUNNEL_PORT = 52157;
// Payload bytes in one Read Coils response. With the number and flags bytes the byte count comes
// to 248, which fits its single byte.
constexpr std::size_t FRAGMENT = 246;

sockaddr_in SocketAddress(const std::string& address, int port)
{
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, address.c_str(), &socketAddress.sin_addr);
    return socketAddress;
}

// Sends everything or reports failure, as one send may take only part of the data. MSG_NOSIGNAL
// turns a closed peer into an error return; without it SIGPIPE would end the whole benchmark.
// After a failure part of the data may already have gone out.
bool SendAll(int fd, const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// One HTTP exchange with the relay on a connection of its own: the whole answer, head and body.
std::string RelayExchange(int port, const std::string& request)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in relay = SocketAddress(RELAY_ADDRESS, port);
    std::string answer;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&relay), sizeof relay) == 0 &&
        SendAll(fd, request.data(), request.size()))
    {
        // The largest possible value stands for "length not known yet", so the loop keeps reading
        // until the head has arrived and the real total replaces it.
        std::size_t whole = std::string::npos;
        char buffer[65536];
        while (answer.size() < whole)
        {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            // A closed or failed connection ends the loop early, and the caller gets whatever has
            // arrived so far.
            if (n <= 0)
                break;
            answer.append(buffer, static_cast<std::size_t>(n));
            const std::size_t end = answer.find("\r\n\r\n");
            const std::size_t length = answer.find("Content-Length: ");
            // The total is the head, its four-byte blank line and the body: with the blank line
            // found at 76 and a length of 1000, reading stops at 1080 bytes. The number is parsed
            // up to the first character that is not a digit.
            if (whole == std::string::npos && end != std::string::npos && length != std::string::npos)
                whole = end + 4 + std::stoul(answer.substr(length + 16));
        }
    }
    ::close(fd);
    return answer;
}

// The gateway stand-in: one tunnel connection at a time, served until the stand-in goes.
class CGatewayStandIn
{
public:
    // Opens the listening socket first and starts the thread last, so Port is valid and
    // connections are already queued by the system once the constructor returns.
    explicit CGatewayStandIn(int relayPort) : m_RelayPort(relayPort)
    {
        m_Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(m_Listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // Port 0 asks the system for a free port; getsockname below then tells which one it was.
        sockaddr_in local = SocketAddress(GATEWAY_ADDRESS, 0);
        socklen_t length = sizeof local;
        if (::bind(m_Listener, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
            ::listen(m_Listener, 1) != 0 ||
            ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&local), &length) != 0)
            throw std::runtime_error("the gateway stand-in cannot listen");
        m_Port = ntohs(local.sin_port);
        m_Thread = std::thread([this] { Serve(); });
    }
    // The order matters: the flag lets Serve leave its waits, the join makes sure the thread has
    // finished with the listener, and only then is the descriptor closed.
    ~CGatewayStandIn()
    {
        m_bStop = true;
        m_Thread.join();
        ::close(m_Listener);
    }
    // The thread works on this very object and the descriptor is closed once, so a copy must not
    // exist.
    CGatewayStandIn(const CGatewayStandIn&) = delete;
    CGatewayStandIn& operator=(const CGatewayStandIn&) = delete;

    int Port() const { return m_Port; }
    // The packets of the last whole cycle and the sizes of its compressed request and answer.
    std::size_t Packets() const { return m_LastPackets; }
    std::size_t CompressedRequest() const { return m_LastCompressedRequest; }
    std::size_t CompressedAnswer() const { return m_LastCompressedAnswer; }
    // Write Multiple Coils requests of no coil: the tunnel starts a cycle at the request's first
    // bytes, before it is whole and compressed, when it comes in more than one read.
    std::size_t EmptyPieces() const { return m_LastEmptyPieces; }

private:
    bool Wait(int fd)
    {
        pollfd entry{fd, POLLIN, 0};
        while (!m_bStop)
            if (::poll(&entry, 1, 100) > 0)
                return true;
        return false;
    }

    void Serve()
    {
        while (Wait(m_Listener))
        {
            const int fd = ::accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            // Replies are small and each one is awaited before the next request, so Nagle's delay
            // would distort the measured times.
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            // TCP keeps no frame boundaries, so an incomplete frame stays here until later reads
            // complete it.
            std::vector<std::uint8_t> held;
            std::uint8_t buffer[4096];
            while (Wait(fd))
            {
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                held.insert(held.end(), buffer, buffer + n);
                // Bytes 4 and 5 hold the count of bytes after the first six. A Read Coils query
                // has 6 there and so takes 12 bytes in all.
                while (held.size() >= 6 && held.size() >= 6u + (held[4] << 8 | held[5]))
                {
                    const std::size_t size = 6u + (held[4] << 8 | held[5]);
                    const std::vector<std::uint8_t> reply = Handle({held.data(), size});
                    // Handle reads the query in place inside this buffer, so the frame may be
                    // removed only after Handle has returned.
                    held.erase(held.begin(), held.begin() + static_cast<long>(size));
                    if (!SendAll(fd, reply.data(), reply.size()))
                        break;
                }
            }
            ::close(fd);
        }
    }

    // Puts the Modbus TCP header before a reply. The length counts the unit byte as well, so the
    // five-byte reply to a write gives 6. The transaction number is fixed at 1 and not copied from
    // the query.
    static std::vector<std::uint8_t> Frame(std::uint8_t unit, std::vector<std::uint8_t> pdu)
    {
        std::vector<std::uint8_t> frame = {0,
                                           1,
                                           0,
                                           0,
                                           static_cast<std::uint8_t>((pdu.size() + 1) >> 8),
                                           static_cast<std::uint8_t>(pdu.size() + 1),
                                           unit};
        frame.insert(frame.end(), pdu.begin(), pdu.end());
        return frame;
    }

    // Handles one query by its function code: write requests add to m_Request and, at the last
    // one, start the exchange with the relay; Read Coils polls hand out m_Answer piece by piece.
    // It runs only on the Serve thread, so the plain members it changes need no lock.
    std::vector<std::uint8_t> Handle(std::span<const std::uint8_t> query)
    {
        ++m_Packets;
        const std::uint8_t unit = query[6];
        if (query[7] == 0x0F && query.size() >= 13)
        {
            const std::size_t n = query[12];
            const bool last = (query[9] & 0x20) != 0;
            // The piece number has its low byte in query[8] and bits 8 to 12 in query[9], below
            // the 0x20 that marks the last piece. Number 1 opens a new cycle and drops what an
            // earlier one left behind. The packet count becomes 1 and not 0, since this packet
            // belongs to the new cycle.
            if ((query[8] | ((query[9] & 0x1F) << 8)) == 1)
            {
                m_Request.clear();
                m_Packets = 1;
                m_EmptyPieces = 0;
            }
            if (n == 0)
                ++m_EmptyPieces;
            m_Request.append(reinterpret_cast<const char*>(query.data()) + 13, n);
            // The relay is called before the last write is acknowledged, so the time it takes
            // falls into this reply and the first poll already finds its fragment waiting.
            if (last)
                Answer();
            // The two bytes where Modbus echoes the start address carry the status flags instead;
            // the coil count is echoed unchanged.
            return Frame(unit, {0x0F, 0x00, static_cast<std::uint8_t>(0x40 | (last ? 0x20 : 0)), query[10],
                                query[11]});
        }
        if (query[7] == 0x01 && query.size() >= 12)
        {
            const unsigned counter = query[8] | ((query[9] & 0x0F) << 8);
            // Only a new poll number moves on to the next fragment; a repeated one gets the same
            // fragment again. Polls numbered 1, 2, 2, 3 receive fragments 1, 2, 2, 3.
            if (counter != m_LastPoll)
                ++m_NextFragment;
            m_LastPoll = counter;
            const std::size_t count = (m_Answer.size() + FRAGMENT - 1) / FRAGMENT;
            // With no answer at hand the count is 0, so each poll ends up here and gets a response
            // with both header bytes zero and no data. The same happens to new polls after the
            // last fragment.
            if (m_NextFragment < 1 || m_NextFragment > count)
                return Frame(unit, {0x01, 2, 0, 0});
            const std::size_t start = (m_NextFragment - 1) * FRAGMENT;
            const std::size_t size = std::min(FRAGMENT, m_Answer.size() - start);
            // Same layout as the fragments that the tunnel parses: the byte count includes number
            // and flags, 0x20 marks the last fragment, and the low half of the flags holds bits 8
            // to 11 of the number.
            std::vector<std::uint8_t> pdu = {
                0x01, static_cast<std::uint8_t>(size + 2), static_cast<std::uint8_t>(m_NextFragment),
                static_cast<std::uint8_t>(0x40 | (m_NextFragment == count ? 0x20 : 0) |
                                          ((m_NextFragment >> 8) & 0x0F))};
            pdu.insert(pdu.end(), m_Answer.begin() + static_cast<long>(start),
                       m_Answer.begin() + static_cast<long>(start + size));
            // The figures are stored before the last fragment is sent, so a client that has its
            // whole answer can already read those of its own cycle.
            if (m_NextFragment == count)
            {
                m_LastPackets = m_Packets;
                m_LastEmptyPieces = m_EmptyPieces;
                m_LastCompressedAnswer = m_Answer.size();
            }
            return Frame(unit, std::move(pdu));
        }
        // A Modbus exception reply: the function code with its top bit set and exception 1,
        // illegal function. Function 0x03, for example, comes back as 0x83. Write and poll queries
        // too short for the checks above get it too.
        return Frame(unit, {static_cast<std::uint8_t>(query[7] | 0x80), 1});
    }

    // The whole request is in: the relay's answer, deflated, waits for the polls.
    void Answer()
    {
        m_LastCompressedRequest = m_Request.size();
        std::string request;
        // Emptied first, so a request that does not inflate leaves no answer and the polls cannot
        // be given the previous one.
        m_Answer.clear();
        if (ZlibInflate(m_Request, request))
            ZlibCompress(RelayExchange(m_RelayPort, request), m_Answer);
        // Poll numbers start at 1, so with 0 here the first poll counts as new and moves the
        // fragment from 0 to 1.
        m_LastPoll = 0;
        m_NextFragment = 0;
    }

    int m_RelayPort;
    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_bStop{false};
    std::thread m_Thread;
    std::string m_Request;
    std::string m_Answer;
    unsigned m_LastPoll = 0;
    std::size_t m_NextFragment = 0;
    std::size_t m_Packets = 0;
    std::size_t m_EmptyPieces = 0;
    std::atomic<std::size_t> m_LastEmptyPieces{0};
    std::atomic<std::size_t> m_LastPackets{0};
    std::atomic<std::size_t> m_LastCompressedRequest{0};
    std::atomic<std::size_t> m_LastCompressedAnswer{0};
};

class CBenchTunnelHost : public CModbusTunnelHost
{
public:
    explicit CBenchTunnelHost(int gatewayPort) : m_GatewayPort(gatewayPort) {}
    int GetSlaveId() const override { return 1; }
    int GetGatewayPort() const override { return m_GatewayPort; }
    int GetTunnelPort() const override { return TUNNEL_PORT; }
    std::string GetListenAddress() const override { return TUNNEL_ADDRESS; }
    int GetDeviceServiceTimeout() const override { return 60000; }
    // 64 shifted by 20 is 67,108,864 bytes, far above any answer to 4,000 short values.
    std::size_t GetDeviceServiceReplyLimit() const override { return 64u << 20; }
    int GetRpcCallState() const override { return 1; }
    unsigned GetRpcAbortCount() const override { return 0; }
    void Report(const std::string&, const std::string&) override {}
    void ShowSocketMessage(const std::string&) override {}

private:
    int m_GatewayPort;
};

// The relay: a value of a few characters for every key.
class CValueRelay
{
public:
    // m_Thread has to be declared first, because the other two members take its server while they
    // are constructed. Start comes last, when the methods have been set up.
    CValueRelay()
        : m_Thread(RELAY_ADDRESS), m_Device(m_Thread.Server()),
          m_GetValue("Value_B.GetValue", &m_Thread.Server(),
                     [](XmlRpcValue& params, XmlRpcValue& result)
                     {
                         // The value depends on the position and not on the key, so the relay does
                         // hardly any work and the comparison is mostly about the transport.
                         XmlRpcValue::ValueArray values;
                         values.reserve(params.asArray().size());
                         for (std::size_t i = 0; i < params.asArray().size(); ++i)
                             values.emplace_back(std::to_string(i % 97) + "." + std::to_string(i % 10) +
                                                 " A");
                         result = XmlRpcValue(std::move(values));
                     })
    {
        m_Thread.Start();
    }
    int Port() const { return m_Thread.Port(); }

private:
    BenchSupport::CBenchServerThread m_Thread;
    BenchSupport::CBenchDeviceMethods m_Device;
    BenchSupport::CBenchMethod m_GetValue;
};

// The same key sequence as in the benchmark without sockets, so the figures of the two can be set
// side by side.
XmlRpcValue Keys(int count)
{
    XmlRpcValue::ValueArray keys;
    for (int i = 0; i < count; ++i)
        keys.emplace_back(std::to_string(1436492662 + i * 7919));
    return XmlRpcValue(std::move(keys));
}

// Makes one call and returns its time in seconds. A reply with fewer or more values than keys
// counts as a failure too; the time is returned even then, and the state carries the error.
double TimedCall(benchmark::State& state, CRpcServicesFromDevice& client, const XmlRpcValue& keys)
{
    const auto start = std::chrono::steady_clock::now();
    XmlRpcValue result;
    int code = 0;
    if (!client.CreateThread_RPC_Execute("Value_B.GetValue", keys, result, code) ||
        result.asArray().size() != keys.asArray().size())
        state.SkipWithError("GetValue failed");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_GetValue_TunnelVsDirect(benchmark::State& state)
{
    // Static, so one relay serves the runs for both key counts, while the gateway, the tunnel and
    // the clients are made anew for each run.
    static CValueRelay relay;
    CGatewayStandIn gateway(relay.Port());
    CBenchTunnelHost tunnelHost(gateway.Port());
    CModbusTunnelManager tunnel(tunnelHost);
    // The tunnel has to be listening before the client connects to it below, and the gateway must
    // exist before that, since its port is handed over through the tunnel host.
    if (!tunnel.Start(GATEWAY_ADDRESS))
    {
        state.SkipWithError("the tunnel did not start");
        return;
    }
    BenchSupport::CBenchHost host;
    CRpcServicesFromDevice throughTunnel(host);
    throughTunnel.Connect("LAN", TUNNEL_ADDRESS, false, TUNNEL_PORT);
    CRpcServicesFromDevice direct(host);
    direct.Connect("LAN", RELAY_ADDRESS, false, relay.Port());
    const XmlRpcValue keys = Keys(static_cast<int>(state.range(0)));
    double tunnelled = 0;
    double straight = 0;
    for (auto _ : state)
    {
        // Both paths are called in turn with the same keys in each iteration, so changes in the
        // machine's load affect them alike.
        const double seconds = TimedCall(state, throughTunnel, keys);
        tunnelled += seconds;
        straight += TimedCall(state, direct, keys);
        // Only the tunnelled call counts as the benchmark's own time; the direct one shows up in
        // the counters alone.
        state.SetIterationTime(seconds);
    }
    tunnel.Stop();
    const double iterations = static_cast<double>(state.iterations());
    state.counters["tunnel_ms"] = tunnelled / iterations * 1e3;
    state.counters["direct_ms"] = straight / iterations * 1e3;
    state.counters["tunnel_over_direct"] = straight > 0 ? tunnelled / straight : 0;
    // Taken from the last complete cycle, not summed over the iterations.
    state.counters["round_trips"] = static_cast<double>(gateway.Packets());
    state.counters["empty_pieces"] = static_cast<double>(gateway.EmptyPieces());
    // The least number of packets that can carry both directions. Empty pieces are part of
    // round_trips but not of this figure, so they account for some of any gap between the two.
    state.counters["expected"] = static_cast<double>((gateway.CompressedRequest() + 246) / 247 +
                                                     (gateway.CompressedAnswer() + FRAGMENT - 1) / FRAGMENT);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// UseManualTime makes the library take the times set in the loop, which leaves the direct call out
// of the reported time and the key rate.
BENCHMARK(BM_GetValue_TunnelVsDirect)->Arg(1000)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
