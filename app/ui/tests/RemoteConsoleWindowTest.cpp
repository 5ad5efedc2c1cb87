// The remote console dialog against the simulated relay's front panel, driven as a person would:
// the opening calls of the device's own console and of the secured link, a key that changes the
// screen, Copy giving the relay's own full-colour pixels, an empty or hostile screen that leaves
// the display as it was, keys pressed during a call sent after it in order, a key the device did
// not take named in the dialog, and closing during a timed-out call.
#include "UiTestSupport.h"
#include "app/ui/CDlgRemoteControle.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace
{

constexpr int CONSOLE_PORT = 52155;

class RemoteConsoleWindowTest : public FrameTest
{
protected:
    void TearDown() override
    {
        if (m_App)
            m_App->Disconnect();
        FrameTest::TearDown();
        m_Relay.reset();
    }

    void Connect(const std::string& address, std::vector<std::string> options = {}, int timeoutMs = 20000)
    {
        options.insert(options.end(), {"--console-port", std::to_string(CONSOLE_PORT), "--screen-out",
                                       ScreenFile().string()});
        m_Relay = StartRelaySimulator(address, std::move(options));
        ASSERT_NE(m_Relay, nullptr);
        ASSERT_EQ(m_Relay->ReadLineStartingWith("console "), std::to_string(CONSOLE_PORT));
        CRegistryChanges changes;
        changes.SetDword("Software\\Vok\\Kestrion\\Omnivel\\Settings", "DeviceServiceTimeout",
                         static_cast<std::uint32_t>(timeoutMs));
        ASSERT_TRUE(CRegistryHive::User().Commit(changes, nullptr));
        ASSERT_TRUE(Start({"/TcpIp:" + address}));
        ASSERT_TRUE(m_App->Connect());
        Calls();
    }

    // The calls since the last look, "<method> <parameters>".
    std::vector<std::string> Calls(std::chrono::milliseconds quiet = std::chrono::milliseconds(200))
    {
        std::vector<std::string> calls;
        for (std::string line = m_Relay->ReadLine(quiet); !line.empty(); line = m_Relay->ReadLine(quiet))
            if (line.rfind("call ", 0) == 0)
                calls.push_back(line.substr(5));
        return calls;
    }

    void Tell(const std::string& line)
    {
        m_Relay->WriteLine(line);
        m_Relay->ReadLineStartingWith("note ");
    }

    std::filesystem::path ScreenFile() { return Path("screen.rgb"); }

    // The relay's pixels of the last screen it sent, as RGB rows top to bottom.
    std::string RelayScreen()
    {
        std::ifstream in(ScreenFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::string RgbOf(const QImage& image)
    {
        std::string rgb;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
            {
                const QRgb pixel = image.pixel(x, y);
                rgb += {static_cast<char>(qRed(pixel)), static_cast<char>(qGreen(pixel)),
                        static_cast<char>(qBlue(pixel))};
            }
        return rgb;
    }

    // Lets the dialog's timers run until the picture differs from the one given.
    static bool WaitForNewPicture(const CDlgRemoteControle& dialog, const QImage& old, int ms = 3000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
        {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!dialog.GetPicture().isNull() && dialog.GetPicture() != old)
                return true;
        }
        return false;
    }

    std::unique_ptr<CPeerProcess> m_Relay;
};

TEST_F(RemoteConsoleWindowTest, OwnConsoleOpensWithCtrlAKeyChangesTheScreenAndCopyGivesItsColours)
{
    Connect("127.0.32.10");
    CDlgRemoteControle dialog(*m_App, m_Frame.get());
    dialog.show();
    EXPECT_TRUE(dialog.IsOwnConsole());
    EXPECT_FALSE(dialog.GetCopyButton()->isEnabled());
    ASSERT_TRUE(WaitForNewPicture(dialog, QImage()));
    // CTRL first, then the screen (a slow run may add the timer's reads after it).
    const std::vector<std::string> opening = Calls(std::chrono::milliseconds(0));
    ASSERT_GE(opening.size(), 2u);
    EXPECT_EQ(opening[0], "KeyEvent [14]");
    EXPECT_TRUE(std::all_of(opening.begin() + 1, opening.end(),
                            [](const std::string& call) { return call == "GetDisplayBitmap []"; }));
    EXPECT_TRUE(dialog.GetCopyButton()->isEnabled());
    EXPECT_EQ(dialog.GetPicture().size(), QSize(128, 64));
    EXPECT_EQ(RgbOf(dialog.GetPicture()), RelayScreen());
    // The display shows a monochrome copy at twice the size.
    const QImage shown = dialog.GetDisplay()->icon().pixmap(dialog.GetDisplay()->iconSize()).toImage();
    EXPECT_EQ(shown.size(), QSize(256, 128));
    for (int y = 0; y < shown.height(); y += 7)
        for (int x = 0; x < shown.width(); x += 5)
        {
            const QRgb pixel = shown.pixel(x, y);
            ASSERT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255)) << x << "," << y;
        }
    SaveShot(dialog, "remote_console");

    // KEY2 moves the relay's cursor: the key, then the screen 300 ms later.
    const QImage before = dialog.GetPicture();
    QTest::mouseClick(dialog.GetKeyButton(1319), Qt::LeftButton);
    ASSERT_TRUE(WaitForNewPicture(dialog, before, 900));
    const std::vector<std::string> calls = Calls(std::chrono::milliseconds(0));
    const auto key = std::find(calls.begin(), calls.end(), "KeyEvent [65]");
    ASSERT_NE(key, calls.end());
    EXPECT_NE(std::find(key, calls.end(), "GetDisplayBitmap []"), calls.end());
    EXPECT_EQ(RgbOf(dialog.GetPicture()), RelayScreen());

    // Copy puts the full-colour picture on the clipboard, the relay's own pixels.
    const std::string relayScreen = RelayScreen();
    QTest::mouseClick(dialog.GetCopyButton(), Qt::LeftButton);
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(128, 64));
    EXPECT_EQ(RgbOf(copied), relayScreen);
    EXPECT_EQ(copied.pixel(127, 63), qRgb(0xC8, 0xDC, 0xA0));
    EXPECT_TRUE(dialog.GetKeyStatus()->text().isEmpty());
    SaveShot(dialog, "remote_console_after_key");
}

TEST_F(RemoteConsoleWindowTest, SecureConsoleSendsCtrlByNameAndReadsTheScreenAtTheTick)
{
    Connect("127.0.32.11");
    m_App->SetSecureConnection(true);
    CDlgRemoteControle dialog(*m_App, m_Frame.get());
    dialog.show();
    EXPECT_FALSE(dialog.IsOwnConsole());
    EXPECT_EQ(Calls(std::chrono::milliseconds(0)),
              std::vector<std::string>{R"(RemoteHMI_A.SetKeyEvent [{"KeyEvent": "CTRL"}])"});
    ASSERT_TRUE(WaitForNewPicture(dialog, QImage()));
    EXPECT_EQ(Calls(std::chrono::milliseconds(0)),
              std::vector<std::string>{"RemoteHMI_A.GetDisplayBitmap []"});
    EXPECT_EQ(RgbOf(dialog.GetPicture()), RelayScreen());
    // A key over the secured link: no refresh of its own.
    QTest::mouseClick(dialog.GetKeyButton(1324), Qt::LeftButton);
    EXPECT_EQ(Calls(std::chrono::milliseconds(0)),
              std::vector<std::string>{R"(RemoteHMI_A.SetKeyEvent [{"KeyEvent": "OK"}])"});
    m_App->SetSecureConnection(false);
}

TEST_F(RemoteConsoleWindowTest, EmptyAndHostileScreensLeaveTheDisplayAsItWas)
{
    Connect("127.0.32.12",
            {"--hostile", "bitmap=empty-array@GetDisplayBitmap", "--hostile", "fault@KeyEvent"});
    CDlgRemoteControle dialog(*m_App, m_Frame.get());
    dialog.show();
    // The CTRL of the opening was refused: the dialog says so.
    EXPECT_EQ(dialog.GetKeyStatus()->text().toStdString(), "The device did not take the key CTRL.");
    dialog.RefreshDisplay();
    EXPECT_TRUE(dialog.GetPicture().isNull());
    EXPECT_FALSE(dialog.GetCopyButton()->isEnabled());
    SaveShot(dialog, "remote_console_empty");

    Tell("calm");
    dialog.RefreshDisplay();
    ASSERT_FALSE(dialog.GetPicture().isNull());
    const QImage sound = dialog.GetPicture();
    QTest::mouseClick(dialog.GetKeyButton(1319), Qt::LeftButton);
    EXPECT_TRUE(dialog.GetKeyStatus()->text().isEmpty());
    for (const char* mode : {"bitmap=truncated", "bitmap=huge-height", "bitmap=depth3", "bitmap=not-zlib",
                             "bomb=80", "garbage", "bitmap=empty-array"})
    {
        SCOPED_TRACE(mode);
        Tell(std::string("hostile ") + mode + "@GetDisplayBitmap");
        dialog.RefreshDisplay();
        EXPECT_EQ(dialog.GetPicture(), sound);
        EXPECT_TRUE(dialog.GetCopyButton()->isEnabled());
        Tell("calm");
    }
}

TEST_F(RemoteConsoleWindowTest, KeysPressedDuringACallAreSentAfterItInOrder)
{
    Connect("127.0.32.13", {"--hostile", "slow=0.6@GetDisplayBitmap"});
    CDlgRemoteControle dialog(*m_App, m_Frame.get());
    dialog.show();
    Calls();
    // Two keys pressed while the screen is being read.
    QTimer::singleShot(150, &dialog, [&] { QTest::mouseClick(dialog.GetKeyButton(1319), Qt::LeftButton); });
    QTimer::singleShot(250, &dialog, [&] { QTest::mouseClick(dialog.GetKeyButton(1318), Qt::LeftButton); });
    dialog.RefreshDisplay();
    EXPECT_FALSE(dialog.GetPicture().isNull());
    const std::vector<std::string> calls = Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "GetDisplayBitmap []");
    EXPECT_EQ(calls[1], "KeyEvent [65]");
    EXPECT_EQ(calls[2], "KeyEvent [64]");
    EXPECT_TRUE(dialog.GetKeyStatus()->text().isEmpty());
}

TEST_F(RemoteConsoleWindowTest, ClosingDuringATimedOutCallEndsIt)
{
    Connect("127.0.32.14", {"--hostile", "slow=5@GetDisplayBitmap"}, 400);
    auto dialog = std::make_unique<CDlgRemoteControle>(*m_App, m_Frame.get());
    dialog->show();
    dialog->RefreshDisplay();
    EXPECT_TRUE(dialog->GetPicture().isNull());
    // The worker is still in its exchange: a key now is refused and named.
    QTest::mouseClick(dialog->GetKeyButton(1324), Qt::LeftButton);
    EXPECT_EQ(dialog->GetKeyStatus()->text().toStdString(), "The device did not take the key OK.");
    QTest::mouseClick(dialog->GetCloseButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    QElapsedTimer clock;
    clock.start();
    dialog.reset();
    EXPECT_LT(clock.elapsed(), 1000);
}

} // namespace
