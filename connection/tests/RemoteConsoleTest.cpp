// The remote console against the simulated relay's front panel: the device's own console port and
// the same screen over RemoteHMI, the screen read back to the relay's own pixels, a key that changes
// it, the diagnostic rows of each call, a refused call while one is in flight, a time-out that
// leaves the client busy until its worker ends, and a table of hostile screens, each a failed
// refresh with its reason.
#include "connection/CRemoteConsoleClient.h"
#include "connection/CRpcServicesFromDevice.h"
#include "platform/BitmapFile.h"

#include "RelaySimFixture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace
{

constexpr int KEY_DOWN = 65;
constexpr int KEY_CTRL = 14;

// The relay with its console on the well-known port of its own loopback address.
struct CConsoleRelay
{
    CConsoleRelay(const std::string& address, const std::string& screenOut,
                  std::vector<std::string> options = {})
        : address(address), peer("relay_sim.py", Arguments(address, screenOut, std::move(options))),
          port(PeerPort(peer)), consolePort(Console(peer))
    {
    }
    static std::vector<std::string> Arguments(const std::string& address, const std::string& screenOut,
                                              std::vector<std::string> options)
    {
        options.insert(options.begin(), {"--address", address, "--lifetime", "60", "--console-port",
                                         std::to_string(CRemoteConsoleClient::DEFAULT_CONSOLE_PORT)});
        if (!screenOut.empty())
            options.insert(options.end(), {"--screen-out", screenOut});
        return options;
    }
    static int Console(CPeerProcess& peer)
    {
        const std::string port = peer.ReadLineStartingWith("console ");
        return port.empty() ? 0 : std::stoi(port);
    }
    // The calls since the last look, "<method> <parameters>".
    std::vector<std::string> Calls()
    {
        std::vector<std::string> calls;
        for (std::string line = peer.ReadLine(std::chrono::milliseconds(200)); !line.empty();
             line = peer.ReadLine(std::chrono::milliseconds(200)))
            if (line.rfind("call ", 0) == 0)
                calls.push_back(line.substr(5));
        return calls;
    }
    // Changes the hostile modes and waits until the relay has taken the line.
    void Tell(const std::string& line)
    {
        peer.WriteLine(line);
        peer.ReadLineStartingWith("note ");
    }

    std::string address;
    CPeerProcess peer;
    int port;
    int consolePort;
};

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The image's pixels as the relay writes them: RGB, rows top to bottom.
std::string RgbOf(const CBitmapFile& image)
{
    std::string rgb;
    for (std::uint32_t pixel : image.ToArgb())
        rgb += {static_cast<char>(pixel >> 16 & 0xFF), static_cast<char>(pixel >> 8 & 0xFF),
                static_cast<char>(pixel & 0xFF)};
    return rgb;
}

class RemoteConsoleTest : public TempFolderTest
{
protected:
    std::unique_ptr<CRemoteConsoleClient> Console(CConsoleRelay& relay)
    {
        m_Services = std::make_unique<RpcServicesFromDevice::CRpcServicesFromDevice>(m_Host);
        m_Services->Connect("LAN", relay.address, false, relay.port);
        auto console = std::make_unique<CRemoteConsoleClient>(m_Host);
        console->Connect(*m_Services, "LAN", relay.address);
        return console;
    }

    CFakeRpcServicesHost m_Host;
    std::unique_ptr<RpcServicesFromDevice::CRpcServicesFromDevice> m_Services;
};

TEST_F(RemoteConsoleTest, OwnConsoleShowsTheRelaysPixelsAndAKeyChangesThem)
{
    const std::filesystem::path screen = Path("screen.rgb");
    CConsoleRelay relay("127.0.32.1", screen.string());
    ASSERT_EQ(relay.consolePort, CRemoteConsoleClient::DEFAULT_CONSOLE_PORT);
    auto console = Console(relay);
    EXPECT_EQ(console->GetXmlRpcClient()->getPort(), CRemoteConsoleClient::DEFAULT_CONSOLE_PORT);
    EXPECT_FALSE(console->GetXmlRpcClient()->getKeepOpen());

    ASSERT_TRUE(console->KeyEvent(KEY_CTRL));
    std::string image;
    ASSERT_TRUE(console->GetDisplayBitmap(image));
    CBitmapFile first;
    ASSERT_TRUE(first.Read(image, CBitmapFile::SCREEN_LIMITS)) << first.GetErrorText();
    EXPECT_EQ(first.GetWidth(), 128);
    EXPECT_EQ(first.GetHeight(), 64);
    EXPECT_EQ(RgbOf(first), ReadFile(screen));
    // The reader looks into the image: keep its pixels before the next screen replaces it.
    const std::vector<std::uint32_t> firstPixels = first.ToArgb();

    ASSERT_TRUE(console->KeyEvent(KEY_DOWN));
    ASSERT_TRUE(console->GetDisplayBitmap(image));
    CBitmapFile second;
    ASSERT_TRUE(second.Read(image, CBitmapFile::SCREEN_LIMITS));
    EXPECT_NE(second.ToArgb(), firstPixels);
    EXPECT_EQ(RgbOf(second), ReadFile(screen));
    EXPECT_EQ(relay.Calls(), (std::vector<std::string>{"KeyEvent [14]", "GetDisplayBitmap []",
                                                       "KeyEvent [65]", "GetDisplayBitmap []"}));

    // Two rows per call in the diagnostic window: the start, then the outcome with its time.
    ASSERT_EQ(m_Host.diagnostics.size(), 8u);
    EXPECT_EQ(m_Host.diagnostics[0].code, 0);
    EXPECT_EQ(m_Host.diagnostics[0].methodName, "KeyEvent");
    EXPECT_EQ(m_Host.diagnostics[0].elapsedMs, -1);
    EXPECT_EQ(m_Host.diagnostics[1].code, 1);
    EXPECT_GE(m_Host.diagnostics[1].elapsedMs, 0);
    EXPECT_EQ(m_Host.diagnostics[3].methodName, "GetDisplayBitmap");
}

TEST_F(RemoteConsoleTest, SecureConsoleGoesThroughRemoteHmiByKeyNames)
{
    const std::filesystem::path screen = Path("screen.rgb");
    CConsoleRelay relay("127.0.32.2", screen.string(), {"--hostile", "bitmap=depth16"});
    auto console = Console(relay);
    ASSERT_TRUE(m_Services->SetKeyEvent("CTRL"));
    EXPECT_FALSE(m_Services->SetKeyEvent("PANIC"));
    std::string image;
    ASSERT_TRUE(m_Services->GetDisplayBitmap(image));
    CBitmapFile picture;
    ASSERT_TRUE(picture.Read(image, CBitmapFile::SCREEN_LIMITS)) << picture.GetErrorText();
    EXPECT_EQ(picture.GetBitCount(), 16);
    EXPECT_EQ(RgbOf(picture), ReadFile(screen));
    EXPECT_EQ(relay.Calls(), (std::vector<std::string>{R"(RemoteHMI_A.SetKeyEvent [{"KeyEvent": "CTRL"}])",
                                                       R"(RemoteHMI_A.SetKeyEvent [{"KeyEvent": "PANIC"}])",
                                                       "RemoteHMI_A.GetDisplayBitmap []"}));
}

TEST_F(RemoteConsoleTest, HostileScreensAreFailedRefreshes)
{
    CConsoleRelay relay("127.0.32.3", "");
    auto console = Console(relay);
    // Modes whose reply the client refuses, and modes whose image the BMP reader refuses.
    const std::vector<std::string> refusedReplies = {"bitmap=empty-array",
                                                     "bitmap=no-bitmap",
                                                     "bitmap=empty-bitmap",
                                                     "bitmap=text-bitmap",
                                                     "bitmap=no-array",
                                                     "bitmap=not-zlib",
                                                     "bad-zlib",
                                                     "bomb=80",
                                                     "fault",
                                                     "garbage",
                                                     "cut",
                                                     "close"};
    const std::vector<std::string> refusedImages = {
        "bitmap=not-bmp", "bitmap=zero-width",  "bitmap=huge-height", "bitmap=depth3",
        "bitmap=rle",     "bitmap=big-palette", "bitmap=far-offset",  "bitmap=truncated"};
    for (const std::string& mode : refusedReplies)
    {
        SCOPED_TRACE(mode);
        relay.Tell("hostile " + mode + "@GetDisplayBitmap");
        std::string image = "previous";
        EXPECT_FALSE(console->GetDisplayBitmap(image));
        EXPECT_TRUE(image.empty());
        relay.Tell("calm");
    }
    for (const std::string& mode : refusedImages)
    {
        SCOPED_TRACE(mode);
        relay.Tell("hostile " + mode + "@GetDisplayBitmap");
        std::string image;
        ASSERT_TRUE(console->GetDisplayBitmap(image));
        CBitmapFile picture;
        EXPECT_FALSE(picture.Read(image, CBitmapFile::SCREEN_LIMITS));
        EXPECT_FALSE(picture.GetErrorText().empty());
        relay.Tell("calm");
    }
    // Sound screens of every depth, both row orders and the wide screen read.
    for (const char* mode : {"depth1", "depth4", "depth8", "depth32", "top-down", "wide"})
    {
        SCOPED_TRACE(mode);
        relay.Tell(std::string("hostile bitmap=") + mode + "@GetDisplayBitmap");
        std::string image;
        ASSERT_TRUE(console->GetDisplayBitmap(image));
        CBitmapFile picture;
        EXPECT_TRUE(picture.Read(image, CBitmapFile::SCREEN_LIMITS)) << picture.GetErrorText();
        EXPECT_EQ(picture.GetWidth(), std::string(mode) == "wide" ? 512 : 128);
        relay.Tell("calm");
    }
}

TEST_F(RemoteConsoleTest, ACallInFlightRefusesTheNextAndATimeOutKeepsTheClientBusy)
{
    CConsoleRelay relay("127.0.32.4", "", {"--hostile", "slow=1.5@GetDisplayBitmap"});
    m_Host.deviceServiceTimeout = 400;
    auto console = Console(relay);
    // A key pressed while the screen is read (from the wait's event pump) is refused with 7.
    bool pressed = false;
    bool keyResult = true;
    m_Host.onPump = [&](int)
    {
        if (!pressed)
        {
            pressed = true;
            keyResult = console->KeyEvent(7);
        }
    };
    const auto start = std::chrono::steady_clock::now();
    std::string image;
    EXPECT_FALSE(console->GetDisplayBitmap(image));
    const auto waited = std::chrono::steady_clock::now() - start;
    m_Host.onPump = nullptr;
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(keyResult);
    EXPECT_LT(waited, std::chrono::milliseconds(1200));
    ASSERT_GE(m_Host.diagnostics.size(), 4u);
    EXPECT_EQ(m_Host.diagnostics[2].code, 7);
    EXPECT_EQ(m_Host.diagnostics[2].details, "A previous service call is busy");
    EXPECT_EQ(m_Host.diagnostics.back().code, 2);
    EXPECT_EQ(m_Host.lastCallResults.back(), 2);
    // The worker is still in its exchange: busy until it ends.
    EXPECT_TRUE(console->IsBusy());
    EXPECT_FALSE(console->KeyEvent(7));
    EXPECT_EQ(m_Host.diagnostics.back().code, 7);
    // Destroying the client now ends the exchange at once and joins its worker.
    const auto closing = std::chrono::steady_clock::now();
    console.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::milliseconds(900));
}

} // namespace
