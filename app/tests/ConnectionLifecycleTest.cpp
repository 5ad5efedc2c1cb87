// The application's connection against the simulated relay: connecting and its refusals, the
// connection-state and auto-refresh threads with the events they post, the clean-up of a client
// with a late call, and the receive and transfer commands where they must refuse.
#include "app/COmnivelApp.h"
#include "connection/CDeviceCommunicationUty.h"
#include "RelaySimFixture.h"
#include "platform/RegistryChanges.h"
#include "platform/RegistryHive.h"

#include "CRecordingMessagePresenter.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace
{

// WriteSettings stores everything under this key, so it has to be the path from which the
// application reads its connection settings.
const std::string SETTINGS = "Software\\Vok\\Kestrion\\Omnivel\\Settings";

// Records the threads' events and lets a test wait for them.
class CRecordingSink : public CAppEventSink
{
public:
    // Runs on the application's threads while the test thread counts, so the event is appended
    // under the mutex; the notification then makes a waiting WaitFor ask its condition again.
    void PostAppEvent(const dt_app_event& event) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Events.push_back(event);
        m_Changed.notify_all();
    }
    // A negative value matches every event of the kind. 0 is a real filter, since
    // UpdateConnectStatus carries 0 for a lost link, and so the default is -1.
    int Count(AppEventKind kind, int value = -1)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        int count = 0;
        for (const dt_app_event& event : m_Events)
            if (event.kind == kind && (value < 0 || event.value == value))
                ++count;
        return count;
    }
    // Returns the condition's last answer: true as soon as it holds, false when it still fails
    // after the bound.
    bool WaitFor(const std::function<bool()>& done,
                 std::chrono::milliseconds bound = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Changed.wait_for(lock, bound,
                                  [&]
                                  {
                                      // The conditions call Count, which locks m_Mutex itself, and
                                      // a std::mutex must not be locked twice by one thread. So
                                      // the lock is given up while done runs and taken back before
                                      // wait_for goes on, which needs it held.
                                      lock.unlock();
                                      const bool result = done();
                                      lock.lock();
                                      return result;
                                  });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<dt_app_event> m_Events;
};

// Waits for a condition the application's threads bring about, polling briefly.
bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done())
    {
        // The deadline is looked at only after done has failed, so the condition is asked at least
        // once, even with a bound of zero.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Fixture with a simulated relay, an application and recorders for its messages and events. The
// usual order in a test is StartRelay, then the settings, which need the relay's address and port,
// then StartApp, then Connect or a command.
class ConnectionLifecycleTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because Path is used right after it. With the three XDG
        // folders inside the test's own folder, settings and data stay apart from those of the
        // user who runs the tests.
        TempFolderTest::SetUp();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            m_Environment.Set(name, Path(name).string());
        // Unset so that a value from the surrounding shell cannot change a test's outcome.
        m_Environment.Unset("QUARROW_PASSWORD");
        m_Environment.Unset("QUARROW_COM_PORTS");
    }
    void TearDown() override
    {
        // The application goes first, while the relay it may be connected to still runs and the
        // log is still open for its threads.
        m_App.reset();
        m_Relay.reset();
        Log::Shutdown();
        TempFolderTest::TearDown();
    }
    void StartRelay(const std::string& address, const std::vector<std::string>& options = {})
    {
        // The new relay is constructed before the assignment deletes the previous one, so in a
        // loop without a reset both exist for a moment.
        m_Relay = std::make_unique<CRelaySim>(address, options);
        // A failed ASSERT in a helper leaves only the helper; the test that called it continues.
        ASSERT_TRUE(m_Relay->Listening());
    }
    void WriteSettings(const std::map<std::string, std::string>& texts,
                       const std::map<std::string, int>& numbers)
    {
        CRegistryChanges changes;
        for (const auto& [name, text] : texts)
            changes.SetString(SETTINGS, name, text);
        for (const auto& [name, number] : numbers)
            changes.SetDword(SETTINGS, name, static_cast<std::uint32_t>(number));
        ASSERT_TRUE(CRegistryHive::User().Commit(changes));
    }
    // LAN to the relay, with short time-outs.
    void WriteLanSettings(int timeout = 5000)
    {
        // Takes address and port from the running relay, so StartRelay must have been called
        // before; m_Relay is null until then.
        WriteSettings(
            {{"ConnectionType", "LAN"}, {"TcpIpAddress", m_Relay->Address()}},
            {{"TcpIpPort", m_Relay->Port()}, {"DeviceServiceTimeout", timeout}, {"AutoRefreshTime", 50}});
    }
    void StartApp(std::vector<std::string> options = {})
    {
        // The program's name takes the place of argv[0], so the options start at index 1 as on a
        // real command line. The list is taken by value, and the caller's copy stays as it was.
        options.insert(options.begin(), "Quarrow");
        options.push_back("/quit");
        // These pointers refer to the strings in options, which must not change between this loop
        // and InitInstance.
        std::vector<const char*> argv;
        for (const std::string& option : options)
            argv.push_back(option.c_str());
        m_App = std::make_unique<COmnivelApp>();
        m_App->InitInstance(static_cast<int>(argv.size()), argv.data());
        // Set after InitInstance, so an event posted during start-up is not recorded and the
        // counts begin with what the test does.
        m_App->SetEventSink(&m_Sink);
    }
    // A port on the address that refuses connections.
    static int RefusingPort(const std::string& address)
    {
        // Binding with port 0 lets the system choose a free port, and getsockname reads back which
        // one. The socket never listens and is closed before the return, so a connection to that
        // port is refused.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in in{};
        in.sin_family = AF_INET;
        ::inet_pton(AF_INET, address.c_str(), &in.sin_addr);
        ::bind(fd, reinterpret_cast<sockaddr*>(&in), sizeof in);
        socklen_t length = sizeof in;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&in), &length);
        ::close(fd);
        // The port is held in network byte order, while the settings and the expected message need
        // it in host order.
        return ntohs(in.sin_port);
    }

    CScopedEnvironment m_Environment;
    CRecordingMessagePresenter m_Messages;
    // Declared before m_App, so it is destroyed after it: the application holds a pointer to this
    // sink.
    CRecordingSink m_Sink;
    std::unique_ptr<CRelaySim> m_Relay;
    std::unique_ptr<COmnivelApp> m_App;
};

TEST_F(ConnectionLifecycleTest, TheStateThreadPostsPresentOnceAndLostExactlyOnceWhenTheRelayStops)
{
    StartRelay("127.0.0.231");
    WriteLanSettings();
    StartApp();
    ASSERT_TRUE(m_App->Connect());
    // A second Connect succeeds without another event; the count of 1 is checked again after the
    // thread has ended.
    EXPECT_TRUE(m_App->Connect()) << "connected already: nothing changes";
    ASSERT_TRUE(m_Sink.WaitFor([&] { return m_Sink.Count(AppEventKind::UpdateConnectStatus, 1) == 1; }));
    EXPECT_TRUE(m_App->IsStateThreadRunning());

    m_Relay.reset();
    // The next device call finds the relay gone; the state thread sees it and ends.
    RpcServicesFromDevice::DeviceInfo info;
    EXPECT_FALSE(m_App->GetRpcServices().GetDeviceInfo(info));
    ASSERT_TRUE(m_Sink.WaitFor([&] { return m_Sink.Count(AppEventKind::UpdateConnectStatus, 0) == 1; }));
    ASSERT_TRUE(Eventually([&] { return !m_App->IsStateThreadRunning(); }));
    // Counted once more now that the state thread is over, so a repeated event posted after the
    // waits above would show here.
    EXPECT_EQ(m_Sink.Count(AppEventKind::UpdateConnectStatus, 1), 1);
    EXPECT_EQ(m_Sink.Count(AppEventKind::UpdateConnectStatus, 0), 1);
    // The sink only records, so nothing has passed the lost link on to the application; the test
    // does that itself before it checks the state.
    m_App->OnLinkStateChanged(false);
    EXPECT_FALSE(m_App->IsConnected());
    EXPECT_FALSE(m_App->IsLinkUp());
}

TEST_F(ConnectionLifecycleTest, ARefusedPortGivesMessage364WithTheSystemsErrorText)
{
    const int port = RefusingPort("127.0.0.232");
    WriteSettings({{"ConnectionType", "LAN"}, {"TcpIpAddress", "127.0.0.232"}}, {{"TcpIpPort", port}});
    StartApp();
    EXPECT_FALSE(m_App->Connect());
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    const std::string text = m_Messages.Texts()[0];
    EXPECT_NE(text.find("Cannot connect to the necessary TCP/IP address \"127.0.0.232\" and port \"" +
                        std::to_string(port) + "\"!"),
              std::string::npos)
        << text;
    // 111 is ECONNREFUSED on Linux, followed by the system's text for it.
    EXPECT_NE(text.find("(System Errorcode: 111, Connection refused)"), std::string::npos) << text;
    EXPECT_FALSE(m_App->IsConnected());
    EXPECT_FALSE(m_App->IsStateThreadRunning());
}

TEST_F(ConnectionLifecycleTest, WithoutConnectionInformationMessage172AsksAndNothingOpens)
{
    // Two ways to have no usable information: an empty connection type, and a PPP type whose entry
    // does not exist.
    const std::vector<std::map<std::string, std::string>> cases = {
        {{"ConnectionType", ""}}, {{"ConnectionType", "PPP"}, {"ActualRasEntry", "No such entry"}}};
    for (const auto& settings : cases)
    {
        WriteSettings(settings, {});
        for (const MessageAnswer answer : {MessageAnswer::yes, MessageAnswer::no})
        {
            StartApp();
            // Cleared after StartApp, so that the single message expected below is the one from
            // Connect. The answer has to be queued before Connect asks; with yes as with no,
            // Connect returns false.
            m_Messages.Clear();
            m_Messages.QueueAnswer(answer);
            EXPECT_FALSE(m_App->Connect());
            ASSERT_EQ(m_Messages.Texts().size(), 1u);
            EXPECT_EQ(m_Messages.Texts()[0], "There is no connection information available!\n\nDo you want "
                                             "to start the Connection Settings?");
            EXPECT_FALSE(m_App->IsConnected());
        }
    }
}

TEST_F(ConnectionLifecycleTest, AConnectionTypeWhoseGatewayIsNotBuiltSaysSo)
{
    // The Modbus tunnel is built (its own tests); the older-line gateway is not yet.
    for (const char* type : {"TML3SL"})
    {
        WriteSettings({{"ConnectionType", type}, {"TcpIpAddressModbusGateway", "127.0.0.233"}},
                      {{"TML3SL ComPort", 3}, {"ZU Line (V2) ComPort", 4}});
        StartApp();
        m_Messages.Clear();
        EXPECT_FALSE(m_App->Connect()) << type;
        ASSERT_EQ(m_Messages.Texts().size(), 1u) << type;
        EXPECT_NE(m_Messages.Texts()[0].find("is not available"), std::string::npos) << m_Messages.Texts()[0];
        EXPECT_NE(m_Messages.Texts()[0].find(type), std::string::npos) << m_Messages.Texts()[0];
    }
}

TEST_F(ConnectionLifecycleTest, ARoutingDeviceIsLoggedInAgainAndAFailedReLoginFailsTheDeviceInformation)
{
    struct dt_case
    {
        const char* secondLogin;
        bool read;
    };
    for (const dt_case c : {dt_case{"bool:true", true}, dt_case{"bool:false", false}})
    {
        // The login replies are used in order: the first serves Connect and is true in both
        // rounds, the second serves the login that follows the device information and decides the
        // result.
        StartRelay("127.0.0.234", {"--info", "RoutingSupported=bool:true", "--login-reply", "bool:true",
                                  "--login-reply", c.secondLogin});
        WriteLanSettings();
        StartApp({"/silent"});
        ASSERT_TRUE(m_App->Connect());
        std::string version, type, serial;
        EXPECT_EQ(
            DeviceCommunicationUty::CDeviceCommunicationUty(*m_App).ReadDeviceInfo(version, type, serial),
            c.read)
            << c.secondLogin;
        // Type and serial are filled in both rounds, because GetDeviceInfo has answered before the
        // second login can fail.
        EXPECT_EQ(type, "KSR-F400");
        EXPECT_EQ(serial, "KSR0000001");
        std::vector<std::string> methods = m_Relay->CallMethods();
        // Stops the test here when calls are missing, since the next lines index the first three.
        ASSERT_GE(methods.size(), 3u);
        EXPECT_EQ(methods[0], "Connection_A.Login");
        EXPECT_EQ(methods[1], "Connection_A.GetDeviceInfo");
        EXPECT_EQ(methods[2], "Connection_A.Login");
        EXPECT_FALSE(m_App->GetDeviceSelection().m_bRemote) << "silent: the local device";
        // Ends the connection before the next round replaces the relay behind it.
        m_App.reset();
    }
}

TEST_F(ConnectionLifecycleTest, AReceiveWhoseValueCountDoesNotMatchStoresNothingAndSaysWhy)
{
    StartRelay("127.0.0.235", {"--hostile", "short@GetValue"});
    WriteLanSettings();
    // The repository's folder, where the model read from the device goes.
    std::filesystem::create_directories(Path("XDG_DATA_HOME") / "Vantrel Vok/Kestrion/DeviceModels/Kestrion");
    StartApp();
    // No Connect comes before this: the command makes its own connection, and after the failure
    // none is left open.
    EXPECT_FALSE(m_App->OnReceiveParameterFromDevice());
    ASSERT_FALSE(m_Messages.Texts().empty());
    const std::string text = m_Messages.Texts().back();
    EXPECT_NE(text.find("Data not completely received from the device."), std::string::npos) << text;
    EXPECT_NE(text.find("nothing was stored"), std::string::npos) << text;
    EXPECT_EQ(m_App->GetModel(), nullptr) << "no half-filled document";
    EXPECT_FALSE(m_App->IsConnected());
}

TEST_F(ConnectionLifecycleTest, AClientWhoseCallOutlivedItsCallerIsDeletedOnceTheCallHasEnded)
{
    StartRelay("127.0.0.236", {"--hostile", "slow=20@GetDeviceInfo"});
    WriteLanSettings(1500);
    StartApp();
    ASSERT_TRUE(m_App->Connect());
    RpcServicesFromDevice::DeviceInfo info;
    const auto start = std::chrono::steady_clock::now();
    // The relay holds the answer back beyond the time-out of 1500, so the caller gets false while
    // the call itself is still running.
    EXPECT_FALSE(m_App->GetRpcServices().GetDeviceInfo(info));
    EXPECT_TRUE(m_App->GetRpcServices().IsCallInFlight());
    // The client cannot be deleted during its call, so Disconnect sets it aside, and
    // GetRetiredClientCount falls to 0 once it is gone.
    m_App->Disconnect();
    // Deleted well before its own time limit would have ended the call.
    ASSERT_TRUE(Eventually([&] { return m_App->GetRetiredClientCount() == 0; }, std::chrono::seconds(20)));
    // Measured from before the call: the caller's wait takes about 1500 of the 2400 ms, which
    // leaves some 900 for the clean-up. The 20 seconds above only bound the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500 + 900));
    EXPECT_FALSE(m_App->IsStateThreadRunning());
}

TEST_F(ConnectionLifecycleTest, AutoRefreshTicksWhileIdleAndStartsAgainAfterItWasSwitchedOff)
{
    StartRelay("127.0.0.67");
    WriteLanSettings();
    StartApp();
    ASSERT_TRUE(m_App->Connect());
    // The command is a switch: this call starts the refresh thread, the second one below ends it
    // and the third starts it again.
    m_App->OnAutomaticRefresh();
    ASSERT_TRUE(m_Sink.WaitFor([&] { return m_Sink.Count(AppEventKind::AutoRefresh) >= 2; }));
    m_App->BeginRefresh();
    const int before = m_Sink.Count(AppEventKind::AutoRefresh);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    // One tick more is allowed, as it may have been under way when BeginRefresh was called. The
    // pause is long against the AutoRefreshTime of 50, so continued ticking would exceed that.
    EXPECT_LE(m_Sink.Count(AppEventKind::AutoRefresh), before + 1)
        << "no ticks while a device operation runs";
    m_App->EndRefresh();
    // With before = 4, up to 5 may have been reached during the pause; waiting for 7 therefore
    // proves at least two ticks after EndRefresh.
    ASSERT_TRUE(m_Sink.WaitFor([&] { return m_Sink.Count(AppEventKind::AutoRefresh) >= before + 3; }));
    m_App->OnAutomaticRefresh();
    // The thread ends some time after the call, so the test waits for it; the next call then
    // starts a new one.
    ASSERT_TRUE(Eventually([&] { return !m_App->IsAutoRefreshThreadRunning(); }));
    m_App->OnAutomaticRefresh();
    EXPECT_TRUE(m_App->IsAutoRefreshThreadRunning());
    const int again = m_Sink.Count(AppEventKind::AutoRefresh);
    ASSERT_TRUE(m_Sink.WaitFor([&] { return m_Sink.Count(AppEventKind::AutoRefresh) > again; }));
    m_App->Disconnect();
    // Asked without waiting: the refresh thread must have ended by the time Disconnect returns.
    EXPECT_FALSE(m_App->IsAutoRefreshThreadRunning());
}

TEST_F(ConnectionLifecycleTest, ATransferWithNothingToSendSaysSoAndSendsNothing)
{
    StartRelay("127.0.0.68");
    WriteLanSettings();
    StartApp({"/silent", std::string("/file:") + KESTRION_SOURCE_DIR +
                             "/samples/parameterfiles/KSR-F400_V1.20.KsnPara"});
    ASSERT_NE(m_App->GetModel(), nullptr);
    // Drops what loading the file at start-up may have reported.
    m_Messages.Clear();
    EXPECT_FALSE(m_App->TransferParametersToDevice(2));
    ASSERT_FALSE(m_Messages.Texts().empty());
    EXPECT_EQ(m_Messages.Texts().back(),
              "There are no parameter values to transfer: nothing was sent to the device.");
    for (const std::string& method : m_Relay->CallMethods())
        EXPECT_EQ(method.find("SetValue"), std::string::npos);
}

TEST_F(ConnectionLifecycleTest, ATransferIsSentOnlyWithAPasswordTheDeviceAccepts)
{
    const std::string file =
        std::string("/file:") + KESTRION_SOURCE_DIR + "/samples/parameterfiles/KSR-F400_V1.20.KsnPara";
    // Reads m_Relay at each call, so it counts for the relay of the current round.
    const auto setValueCalls = [&]
    {
        int calls = 0;
        for (const std::string& method : m_Relay->CallMethods())
            calls += method.find("SetValue") != std::string::npos ? 1 : 0;
        return calls;
    };
    struct Case
    {
        std::vector<std::string> options;
        bool sent;
    };
    // No password, a wrong one and the matching one: only the last round may send. The second
    // option labels a failure, so each case needs at least two.
    for (const Case& c : {Case{{"/silent", file}, false}, Case{{"/silent", "/password:wrong", file}, false},
                          Case{{"/silent", "/password:secret", file}, true}})
    {
        StartRelay("127.0.0.69", {"--password", "secret"});
        WriteLanSettings();
        StartApp(c.options);
        ASSERT_NE(m_App->GetModel(), nullptr);
        EXPECT_EQ(m_App->TransferParametersToDevice(1), c.sent) << c.options[1];
        EXPECT_EQ(setValueCalls() > 0, c.sent) << c.options[1];
        m_App.reset();
        m_Relay.reset();
    }
}

} // namespace
