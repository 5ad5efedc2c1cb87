// The TLS proxy against python's ssl (the simulated relay's TLS listener) and openssl s_server:
// the client identity and its seed file, the relay's certificate always verified, TLS 1.2 or
// later only, the connection login's answers, and the forwarding of device calls.
#include "platform/BitmapFile.h"
#include "tls_proxy/CTlsProxyGateway.h"

#include "RelaySimFixture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <thread>

namespace
{

// The name given to Connect, which the relay's certificate must carry: the wrong_name certificate
// is refused against it with a Common Name error.
const std::string PEER_NAME = "Kestrion";
constexpr int RELAY_TLS_PORT = 52163;
constexpr int LOCAL_PORT = 52162;
// Shared by all five refused certificates, whatever the name suggests: the expired, future and
// wrongly signed ones give this code too, so only the error text tells the cases apart.
constexpr int CN_MISMATCH_OR_OTHER = -0x2700;

std::string Address(int n)
{
    return "127.0.44." + std::to_string(n);
}

// The test's certificates (tests/peers/tls_test_certs.py) and the data folder with the client
// identity in it.
class CTlsFiles
{
public:
    CTlsFiles()
    {
        CPeerProcess maker("tls_test_certs.py", {m_Folder.Path("certs").string()});
        // The maker writes "ok" when it is through, so waiting for that line comes before the
        // copies below. Any other line, or none within 60 seconds, leaves Made() false.
        m_bMade = maker.ReadLine(std::chrono::seconds(60)) == "ok";
        std::filesystem::create_directories(DataFolder());
        // With an error_code the copies do not throw, so a maker that produced nothing is reported
        // through Made() and the test's assertion, not by an exception from this constructor.
        std::error_code error;
        std::filesystem::copy_file(Cert("client_chain"), DataFolder() / "client_chain.pem", error);
        // The mode is set right after the copy because Init refuses a key that others may read,
        // and the copy's mode would otherwise depend on how the maker wrote the file.
        std::filesystem::copy_file(m_Folder.Path("certs") / "client.key", KeyFile(), error);
        ::chmod(KeyFile().c_str(), 0600);
    }
    bool Made() const { return m_bMade; }
    std::filesystem::path DataFolder() const { return m_Folder.Path("data"); }
    std::filesystem::path KeyFile() const { return DataFolder() / "client.key"; }
    std::string Cert(const std::string& name) const
    {
        return (m_Folder.Path("certs") / (name + ".pem")).string();
    }
    std::string Key(const std::string& name) const
    {
        return (m_Folder.Path("certs") / (name + ".key")).string();
    }

private:
    CTempFolder m_Folder{"tls-proxy"};
    bool m_bMade = false;
};

// Identities "1" and "2" share one pair of files, so a test can change identity without more
// certificates; "3" is left out and serves as the unknown one. The names carry no folder, as Init
// receives that separately.
tls_data_mapping Identities()
{
    return {{"1", {"client_chain.pem", "client.key"}}, {"2", {"client_chain.pem", "client.key"}}};
}

dt_tls_proxy_options Options(int firstListen, int loginWaitSeconds = 3)
{
    dt_tls_proxy_options options;
    options.listenFormat = "127.0.44.%d";
    options.firstListenIndex = firstListen;
    options.lastListenIndex = firstListen + 3;
    options.loginWaitSeconds = loginWaitSeconds;
    options.linkTimeoutMs = 5000;
    return options;
}

// relay_sim.py with its TLS listener on the address.
class CTlsRelay
{
public:
    CTlsRelay(const std::string& address, const CTlsFiles& files, const std::string& certificate,
              std::vector<std::string> options = {})
        : m_Peer("relay_sim.py", Arguments(address, files, certificate, std::move(options))),
          m_Port(PeerPort(m_Peer)), m_TlsPort(Number(m_Peer.ReadLineStartingWith("tls-port ")))
    {
    }
    // Both ports must have been announced. A relay that failed to start gives no "tls-port" line,
    // Number turns that into 0, and the comparison fails here instead of later in Connect.
    bool Listening() const { return m_Port > 0 && m_TlsPort == RELAY_TLS_PORT; }
    // The password of the next login the relay received, as it came (escaped); empty when none came.
    std::string NextLogin(std::chrono::milliseconds wait = std::chrono::seconds(2))
    {
        return m_Peer.ReadLineStartingWith("login ", wait);
    }
    // Mostly used to show that no login came, which costs the full wait. Lines that do not start
    // with "login" are read and dropped, so a later NextLogin will not find them. The last read
    // may begin just before the deadline, so a wait of 400 ms can last nearly 600 ms.
    bool LoginCame(std::chrono::milliseconds wait)
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < deadline)
        {
            const std::string line = m_Peer.ReadLine(std::chrono::milliseconds(200));
            // rfind with position 0 can match only at the start of the line, which makes it a
            // prefix test.
            if (line.rfind("login", 0) == 0)
                return true;
        }
        return false;
    }

private:
    // Empty text, from a line that never came, becomes 0. Text that is not a number makes
    // std::stoi throw.
    static int Number(const std::string& text) { return text.empty() ? 0 : std::stoi(text); }
    static std::vector<std::string> Arguments(const std::string& address, const CTlsFiles& files,
                                              const std::string& certificate,
                                              std::vector<std::string> options)
    {
        // Static, since it runs in the initialiser list before the object is complete. The
        // certificate's name selects a pair, so "expired" gives expired.pem and expired.key. The
        // test's own options come last.
        std::vector<std::string> arguments = {"--address",  address,
                                              "--lifetime", "60",
                                              "--tls-port", std::to_string(RELAY_TLS_PORT),
                                              "--tls-cert", files.Cert(certificate),
                                              "--tls-key",  files.Key(certificate),
                                              "--tls-ca",   files.Cert("ca")};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return arguments;
    }

    // The order of these members counts: both ports are read from the output of m_Peer, so it has
    // to be declared, and thereby constructed, before them.
    CPeerProcess m_Peer;
    int m_Port;
    int m_TlsPort;
};

// openssl s_server asking for the client certificate.
class CHandshakePeer
{
public:
    // This script takes its arguments by position: address, port, certificate, key and CA, and
    // after them whatever extra options the test adds.
    CHandshakePeer(const std::string& address, const CTlsFiles& files, const std::string& certificate,
                   std::vector<std::string> extra = {})
        : m_Peer("tls_handshake_peer.py", Arguments(address, files, certificate, std::move(extra))),
          m_Port(PeerPort(m_Peer))
    {
    }
    // The peer has just one port, and it has to be the fixed one that the tests give to Connect.
    bool Listening() const { return m_Port == RELAY_TLS_PORT; }

private:
    static std::vector<std::string> Arguments(const std::string& address, const CTlsFiles& files,
                                              const std::string& certificate, std::vector<std::string> extra)
    {
        std::vector<std::string> arguments = {address, std::to_string(RELAY_TLS_PORT),
                                              files.Cert(certificate), files.Key(certificate),
                                              files.Cert("ca")};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return arguments;
    }
    CPeerProcess m_Peer;
    int m_Port;
};

// Polls every 20 ms, because the state changes on its own some time after the call or event that
// causes it. The state is read once more after the loop, so one reached at the very deadline still
// counts. A state that comes and goes between two polls is missed.
bool WaitForState(CTlsProxy& proxy, int state, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (proxy.GetState() != state && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return proxy.GetState() == state;
}

} // namespace

// Runs without a relay: whatever is checked here happens in Init. State 3 is expected both before
// and after it, so the state alone does not tell whether Init succeeded; its return value does.
TEST(TlsProxy, StatesIdentitiesAndTheSeedFile)
{
    CTlsFiles files;
    ASSERT_TRUE(files.Made());
    CTlsProxyGateway proxy(Identities(), Options(1));
    EXPECT_EQ(proxy.GetState(), 3) << "before Init";
    // "3" is not among the Identities, which has a return value of its own, 0xFFFF, apart from the
    // failures over files further down.
    EXPECT_EQ(proxy.Init(files.DataFolder().string(), "3"), 0xFFFF);
    EXPECT_EQ(proxy.Init(files.DataFolder().string(), "1"), 0) << proxy.GetLastError();
    EXPECT_EQ(proxy.GetState(), 3) << "right after Init";
    const std::filesystem::path seed = files.DataFolder() / "NvSeed.bin";
    struct stat status
    {
    };
    ASSERT_EQ(::stat(seed.c_str(), &status), 0);
    // The mask removes the file type bits that stat returns with the permissions: 0100600 & 0777
    // is 0600.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_GT(status.st_size, 0);
    // The temporary name must be gone once Init returns.
    EXPECT_FALSE(std::filesystem::exists(seed.string() + ".tmp"));
    // The next run mixes the seed in and writes a new one.
    std::ifstream before(seed, std::ios::binary);
    // The old seed is read to its end here, before the second Init replaces the file; afterwards
    // there would be nothing to compare with.
    const std::string first((std::istreambuf_iterator<char>(before)), {});
    EXPECT_EQ(proxy.Init(files.DataFolder().string(), "2"), 0);
    std::ifstream after(seed, std::ios::binary);
    EXPECT_NE(std::string((std::istreambuf_iterator<char>(after)), {}), first);

    // A key others may read is refused; so is a missing one.
    ::chmod(files.KeyFile().c_str(), 0644);
    // Apart from the mode, this call equals the first one that succeeded, so the refusal comes
    // from the mode alone.
    EXPECT_NE(proxy.Init(files.DataFolder().string(), "1"), 0);
    EXPECT_NE(proxy.GetLastError().find("readable by the owner only"), std::string::npos)
        << proxy.GetLastError();
    ::chmod(files.KeyFile().c_str(), 0600);
    // The key is back at 0600, so its mode cannot be what makes the next two proxies fail: one
    // names a key that does not exist, the other a chain that does not exist.
    CTlsProxyGateway missing({{"1", {"client_chain.pem", "none.key"}}}, Options(1));
    EXPECT_NE(missing.Init(files.DataFolder().string(), "1"), 0);
    CTlsProxyGateway noChain({{"1", {"none.pem", "client.key"}}}, Options(1));
    EXPECT_NE(noChain.Init(files.DataFolder().string(), "1"), 0);
    EXPECT_FALSE(noChain.GetLastError().empty());
}

// Six certificates against two TLS servers make twelve rounds, on the addresses 100 to 111. Each
// round has a fresh peer and a fresh proxy, so no state or error text is carried over from the
// round before.
TEST(TlsProxy, TheRelayCertificateIsAlwaysVerified)
{
    CTlsFiles files;
    ASSERT_TRUE(files.Made());
    struct Case
    {
        const char* certificate;
        int result;
        // A part of the expected error text. The empty string of the good certificate is found in
        // any text, so that row checks only the result and the state.
        const char* text;
    };
    const Case cases[] = {
        {"relay", 0, ""},
        {"wrong_name", CN_MISMATCH_OR_OTHER, "Common Name (CN) does not match"},
        {"expired", CN_MISMATCH_OR_OTHER, "validity has expired"},
        {"future", CN_MISMATCH_OR_OTHER, "validity starts in the future"},
        {"self_signed", CN_MISMATCH_OR_OTHER, "not correctly signed by the trusted CA"},
        {"other_ca", CN_MISMATCH_OR_OTHER, "not correctly signed by the trusted CA"},
    };
    int address = 100;
    for (const Case& c : cases)
    {
        for (const bool python : {true, false})
        {
            SCOPED_TRACE(std::string(c.certificate) + (python ? " against python ssl" : " against s_server"));
            const std::string host = Address(address++);
            // Declared outside the branches so that the peer lives until the end of the round;
            // inside them it would be gone before Connect.
            std::unique_ptr<CTlsRelay> relay;
            std::unique_ptr<CHandshakePeer> server;
            if (python)
            {
                relay = std::make_unique<CTlsRelay>(host, files, c.certificate);
                ASSERT_TRUE(relay->Listening());
            }
            else
            {
                server = std::make_unique<CHandshakePeer>(host, files, c.certificate);
                ASSERT_TRUE(server->Listening());
            }
            CTlsProxyGateway proxy(Identities(), Options(1));
            ASSERT_EQ(proxy.Init(files.DataFolder().string(), "1"), 0);
            EXPECT_EQ(proxy.Connect(LOCAL_PORT, host, RELAY_TLS_PORT, PEER_NAME), c.result);
            // State 1 is a link that stands and 0 one that failed, unlike the 3 of a proxy that
            // has not connected.
            EXPECT_EQ(proxy.GetState(), c.result == 0 ? 1 : 0);
            EXPECT_NE(proxy.GetLastError().find(c.text), std::string::npos) << proxy.GetLastError();
            if (c.result != 0)
            {
                // The password must not leave the proxy after a failed verification. The return
                // value shows it from this side; where the peer is the simulated relay, its output
                // shows it from the other. The s_server peer reports no logins, hence the test of
                // the pointer.
                EXPECT_LT(proxy.Login("secret"), 0) << "no login over a link that failed";
                if (relay)
                {
                    EXPECT_FALSE(relay->LoginCame(std::chrono::milliseconds(400)));
                }
            }
            proxy.Exit();
        }
    }
}

TEST(TlsProxy, OnlyTls12OrLaterIsSpoken)
{
    CTlsFiles files;
    ASSERT_TRUE(files.Made());
    // The peer offers TLS 1.1 alone. Newer OpenSSL releases refuse that version at their default
    // security level, so without SECLEVEL=0 the server itself could end the handshake and the test
    // would pass without proving anything about the proxy.
    CHandshakePeer server(Address(120), files, "relay", {"-tls1_1", "-cipher", "DEFAULT@SECLEVEL=0"});
    ASSERT_TRUE(server.Listening());
    CTlsProxyGateway proxy(Identities(), Options(1));
    ASSERT_EQ(proxy.Init(files.DataFolder().string(), "1"), 0);
    EXPECT_LT(proxy.Connect(LOCAL_PORT, Address(120), RELAY_TLS_PORT, PEER_NAME), 0);
    EXPECT_EQ(proxy.GetState(), 0);
    EXPECT_LT(proxy.Login("secret"), 0);
}

// Each row starts its own relay, connects, logs in once and compares three things: the answer, the
// password as the relay saw it, and for the silent relay the calls of the pump.
TEST(TlsProxy, LoginAnswerTable)
{
    CTlsFiles files;
    ASSERT_TRUE(files.Made());
    struct Case
    {
        const char* name;
        std::string password;
        std::vector<std::string> relayOptions;
        int expected; // 1000: any negative code
        // nullptr means that no login may reach the relay at all, as opposed to one with an
        // unexpected password.
        const char* received;
    };
    const std::string tooLong(2100, 'x');
    // The answer 5 comes from the relay's default refusal, 3 from --login-refusal. In the escaped
    // row the relay prints a&lt;b&amp;c, yet answers 0 for a<b&c: the escaping belongs to the
    // transport and does not change the password.
    const Case cases[] = {
        {"accepted", "secret", {}, 0, "secret"},
        {"refused with a delay", "wrong", {}, 5, "wrong"},
        {"refused", "wrong", {"--login-refusal", "3"}, 3, "wrong"},
        {"escaped", "a<b&c", {"--connection-password", "a<b&c"}, 0, "a&lt;b&amp;c"},
        {"no value", "secret", {"--tls-mode", "no-value"}, TlsProxyImpl::LOGIN_NO_VALUE, "secret"},
        {"close notify", "secret", {"--tls-mode", "close-login"}, TlsProxyImpl::LOGIN_NO_ANSWER, "secret"},
        {"abrupt close", "secret", {"--tls-mode", "abrupt-login"}, 1000, "secret"},
        {"silence", "secret", {"--tls-mode", "silence-login"}, TlsProxyImpl::LOGIN_NO_ANSWER, "secret"},
        {"too long", tooLong, {}, TlsProxyImpl::LOGIN_REQUEST_TOO_LONG, nullptr},
    };
    int address = 130;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTlsRelay relay(Address(address++), files, "relay", c.relayOptions);
        ASSERT_TRUE(relay.Listening());
        // Declared before the proxy, whose pump refers to it, so it is still there when the proxy
        // is destroyed.
        int pumps = 0;
        // A login wait of 2 seconds in place of 3 shortens the silence row, which has to sit it
        // out.
        dt_tls_proxy_options options = Options(1, 2);
        options.pump = [&pumps] { ++pumps; };
        CTlsProxyGateway proxy(Identities(), options);
        ASSERT_EQ(proxy.Init(files.DataFolder().string(), "1"), 0);
        // The index was raised when the relay was started, so one less is that relay's address:
        // the first row starts it on 130, and 131 - 1 leads back there.
        ASSERT_EQ(proxy.Connect(LOCAL_PORT, Address(address - 1), RELAY_TLS_PORT, PEER_NAME), 0);
        const int answer = proxy.Login(c.password);
        if (c.expected == 1000)
        {
            EXPECT_LT(answer, 0);
        }
        else
        {
            EXPECT_EQ(answer, c.expected);
        }
        if (c.received != nullptr)
        {
            EXPECT_EQ(relay.NextLogin(), c.received);
        }
        else
        {
            EXPECT_FALSE(relay.LoginCame(std::chrono::milliseconds(400)));
        }
        // The name is a const char*; without the std::string the comparison would be of pointers,
        // not of text.
        if (std::string(c.name) == "silence")
        {
            // More than 10 calls over the 2 second wait means one at least every 200 ms or so. A
            // wait that simply blocked would leave the windows frozen for its whole length.
            EXPECT_GT(pumps, 10) << "the windows kept answering";
        }
    }
}

TEST(TlsProxy, ForwardsDeviceCallsAndServesAClientAgain)
{
    CTlsFiles files;
    ASSERT_TRUE(files.Made());
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    CTlsRelay relay(Address(150), files, "relay");
    ASSERT_TRUE(relay.Listening());
    CTlsProxyGateway proxy(Identities(), Options(151));
    ASSERT_EQ(proxy.Init(files.DataFolder().string(), "1"), 0);
    ASSERT_EQ(proxy.Connect(LOCAL_PORT, Address(150), RELAY_TLS_PORT, PEER_NAME), 0);
    ASSERT_EQ(proxy.Login("secret"), 0);
    // The first address is taken at the port: the proxy listens on the next.
    const int taken = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(LOCAL_PORT);
    ::inet_pton(AF_INET, Address(151).c_str(), &local.sin_addr);
    // Binding is enough to occupy the address; no listen is needed. It happens after Login, when
    // 151 was still free, so the expected 152 also shows that the proxy picks its address no
    // earlier than GetListenAddress.
    ASSERT_EQ(::bind(taken, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);
    std::string address;
    ASSERT_TRUE(proxy.GetListenAddress(LOCAL_PORT, address));
    EXPECT_EQ(address, Address(152));

    CFakeRpcServicesHost host;
    host.model = &sample.Model();
    host.deviceServiceTimeout = 20000;
    host.connectionType = "PPP-TlsProxy";
    // Held by pointer so that the test can drop this client and put another in its place.
    auto client = std::make_unique<RpcServicesFromDevice::CRpcServicesFromDevice>(host);
    client->Connect("PPP-TlsProxy", address, false, LOCAL_PORT);
    std::vector<std::string> values;
    ASSERT_TRUE(client->GetValue({"Device/General/DeviceName", "Device/Transformers/CT_Primary"}, values));
    EXPECT_EQ(values, (std::vector<std::string>{"KSR-F400", "400"}));
    // A reply of more than 100 KB comes in records over 4 KiB.
    // (3000 keys: the relay's line of the call stays within its output pipe.)
    std::vector<std::string> paths(3000, "Device/General/DeviceName");
    ASSERT_TRUE(client->GetValue(paths, values));
    // The count shows that no value was lost between the records, and the last value that the end
    // of the reply arrived whole.
    ASSERT_EQ(values.size(), paths.size());
    EXPECT_EQ(values.back(), "KSR-F400");
    // A client that goes and comes again is served on the same link.
    client = std::make_unique<RpcServicesFromDevice::CRpcServicesFromDevice>(host);
    // The assignment above has destroyed the first client by now, so the two are never connected
    // at the same time.
    client->Connect("PPP-TlsProxy", address, false, LOCAL_PORT);
    ASSERT_TRUE(client->GetValue({"Device/Transformers/CT_Primary"}, values));
    EXPECT_EQ(values, std::vector<std::string>{"400"});
    EXPECT_EQ(proxy.GetState(), 1);

    proxy.Stop();
    // Stop does not promise the new state on return, so it is awaited for up to 2 seconds before
    // Exit.
    EXPECT_TRUE(WaitForState(proxy, 3, std::chrono::milliseconds(2000)));
    proxy.Exit();
    EXPECT_EQ(proxy.GetState(), 3);
    ::close(taken);
}

TEST(TlsProxy, TheSecureConsoleGoesThroughTheLink)
{
    CTlsFiles files;
    ASSERT_TRUE(files.Made());
    CTempFolder folder("tls-console");
    const std::filesystem::path screen = folder.Path("screen.rgb");
    const std::string relayAddress = "127.0.48.30";
    CTlsRelay relay(relayAddress, files, "relay",
                    {"--console-port", "52155", "--screen-out", screen.string()});
    ASSERT_TRUE(relay.Listening());
    dt_tls_proxy_options options = Options(31);
    options.listenFormat = "127.0.48.%d";
    CTlsProxyGateway proxy(Identities(), options);
    ASSERT_EQ(proxy.Init(files.DataFolder().string(), "1"), 0);
    ASSERT_EQ(proxy.Connect(LOCAL_PORT, relayAddress, RELAY_TLS_PORT, PEER_NAME), 0);
    ASSERT_EQ(proxy.Login("secret"), 0);
    std::string address;
    ASSERT_TRUE(proxy.GetListenAddress(LOCAL_PORT, address));

    CFakeRpcServicesHost host;
    host.deviceServiceTimeout = 20000;
    host.connectionType = "PPP-TlsProxy";
    RpcServicesFromDevice::CRpcServicesFromDevice client(host);
    client.Connect("PPP-TlsProxy", address, false, LOCAL_PORT);
    // A key, then the screen it left, read back to the relay's own pixels.
    ASSERT_TRUE(client.SetKeyEvent("CTRL"));
    std::string image;
    ASSERT_TRUE(client.GetDisplayBitmap(image));
    CBitmapFile picture;
    ASSERT_TRUE(picture.Read(image, CBitmapFile::SCREEN_LIMITS)) << picture.GetErrorText();
    std::string rgb;
    // Each pixel is 32 bits with alpha on top. The shifts take red, green and blue in that order
    // and leave alpha out: 0xFF102030 adds the bytes 10, 20, 30, the layout compared with the
    // relay's file.
    for (std::uint32_t pixel : picture.ToArgb())
        rgb += {static_cast<char>(pixel >> 16 & 0xFF), static_cast<char>(pixel >> 8 & 0xFF),
                static_cast<char>(pixel & 0xFF)};
    std::ifstream in(screen, std::ios::binary);
    EXPECT_EQ(rgb, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    // Needed beside the comparison: a missing screen file reads as an empty string and would equal
    // an empty picture.
    EXPECT_FALSE(rgb.empty());
    // A key name that is refused is an answer like any other and must not cost the link, which the
    // state shows next.
    EXPECT_FALSE(client.SetKeyEvent("PANIC"));
    EXPECT_EQ(proxy.GetState(), 1);
    proxy.Stop();
    EXPECT_TRUE(WaitForState(proxy, 3, std::chrono::milliseconds(2000)));
    proxy.Exit();
}

TEST(TlsProxy, TheRelayClosingTheLinkEndsTheForwarding)
{
    CTlsFiles files;
    ASSERT_TRUE(files.Made());
    struct Case
    {
        const char* mode;
        const char* text;
    };
    // Steps by 3 per round: the first relay is on 160 with the proxy listening from 161, the
    // second on 163 with the proxy from 164.
    int address = 160;
    for (const Case& c : {Case{"close-notify", "peer notified us that the connection is going to be closed"},
                          Case{"abrupt", ""}})
    {
        SCOPED_TRACE(c.mode);
        CTlsRelay relay(Address(address), files, "relay", {"--tls-mode", c.mode});
        ASSERT_TRUE(relay.Listening());
        CTlsProxyGateway proxy(Identities(), Options(address + 1));
        address += 3;
        ASSERT_EQ(proxy.Init(files.DataFolder().string(), "1"), 0);
        ASSERT_EQ(proxy.Connect(LOCAL_PORT, Address(address - 3), RELAY_TLS_PORT, PEER_NAME), 0);
        ASSERT_EQ(proxy.Login("secret"), 0);
        std::string listen;
        ASSERT_TRUE(proxy.GetListenAddress(LOCAL_PORT, listen));
        // Nobody calls Stop here; the proxy has to notice the closed link by itself and reach the
        // same state 3 that Stop leads to.
        EXPECT_TRUE(WaitForState(proxy, 3, std::chrono::milliseconds(3000)));
        // For the abrupt close the text is empty and matches anything, so that row relies on the
        // state alone.
        EXPECT_NE(proxy.GetLastError().find(c.text), std::string::npos) << proxy.GetLastError();
        proxy.Exit();
    }
}
