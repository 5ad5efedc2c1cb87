// The device date and time dialog and the device TCP/IP configuration dialog against the
// simulated relay, driven as a person would: the clocks with the UTC box, the TCP/IP settings read
// with their enable rules, question 362, a read fault that leaves nothing to send, an incomplete
// address refused, and the relay's log showing what was sent.
#include "UiTestSupport.h"
#include "app/ui/CDlgSetDateTime.h"
#include "app/ui/CDlgTcpIpDeviceConfig.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace
{

// Starts a relay simulator process for each test, connects the program to it and then clicks and
// types in the real dialogs. Connect has to come first, because it fills m_Relay and starts the
// program whose m_App and m_Frame the dialogs are built on. A test then checks two sides: what the
// widgets show, and which calls the simulator printed. Calls consumes that output, so its result
// covers the time since it was last called, and a test may call it just to discard what came
// before. Dialog timers are not waited for; the tests call OnTimer themselves.
class DeviceDialogsTest : public FrameTest
{
protected:
    // The order matters: the program disconnects while the simulator still runs, and the process
    // goes last, after the base class has cleaned up. m_App is tested because TearDown also runs
    // when Connect stopped before the program was started.
    void TearDown() override
    {
        if (m_App)
            m_App->Disconnect();
        m_Presenter.reset();
        FrameTest::TearDown();
        m_Relay.reset();
    }

    void Connect(const std::string& address, std::vector<std::string> options = {})
    {
        m_Relay = StartRelaySimulator(address, std::move(options));
        ASSERT_NE(m_Relay, nullptr);
        ASSERT_TRUE(Start({"/TcpIp:" + address}));
        // Shows messages as real boxes, which the tests press through CModalScript.
        m_Presenter = std::make_unique<CQtMessagePresenter>([] { return std::string("Omnivel"); });
        ASSERT_TRUE(m_App->Connect());
        // Throws away the calls that connecting caused, so the next Calls holds just what the test
        // itself sets off.
        Calls();
    }

    // The methods the relay was called with since the last look (the name after the '.').
    std::vector<std::string> Calls()
    {
        // The wait of up to 200 ms applies to each line, and an empty line ends the loop. An empty
        // result therefore means that no call was printed within that time, not that none can
        // follow.
        std::vector<std::string> calls;
        for (std::string line = m_Relay->ReadLine(std::chrono::milliseconds(200)); !line.empty();
             line = m_Relay->ReadLine(std::chrono::milliseconds(200)))
        {
            if (line.rfind("call ", 0) != 0)
                continue;
            // For "call Time_A.GetTime []" the next space is at 19, so 14 characters from 5 on
            // give "Time_A.GetTime", and the part after the dot is "GetTime". Without a space the
            // count becomes huge and substr takes the rest of the line; without a dot npos + 1 is
            // 0 and the whole name stays.
            const std::string method = line.substr(5, line.find(' ', 5) - 5);
            calls.push_back(method.substr(method.find('.') + 1));
        }
        return calls;
    }

    // Uses key events instead of setText, so the text passes through the field's own input
    // handling as it does for a user.
    static void Retype(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Has to outlive the connection, which is why TearDown releases it last.
    std::unique_ptr<CPeerProcess> m_Relay;
    std::unique_ptr<CQtMessagePresenter> m_Presenter;
};

TEST_F(DeviceDialogsTest, DateAndTimeShowBothClocksAndTheUtcBox)
{
    Connect("127.0.10.5");
    CDlgSetDateTime dialog(*m_App, m_Frame.get());
    dialog.show();
    // The relay answers with its local and its UTC time.
    EXPECT_TRUE(dialog.GetUtcBox()->isVisibleTo(&dialog));
    // The simulator's two clocks are an hour apart, 15:04 local and 14:04 UTC, so the hour alone
    // tells which one is shown.
    EXPECT_NE(dialog.GetDeviceTime()->text().indexOf("15:04"), -1)
        << dialog.GetDeviceTime()->text().toStdString();
    EXPECT_FALSE(dialog.GetWorkstationTime()->text().isEmpty());
    EXPECT_TRUE(dialog.GetWarning()->text().isEmpty());
    QTest::mouseClick(dialog.GetUtcBox(), Qt::LeftButton);
    // Stands in for the timer's tick, after which the display must have changed to the clock
    // chosen by the click.
    dialog.OnTimer();
    EXPECT_NE(dialog.GetDeviceTime()->text().indexOf("14:04"), -1)
        << dialog.GetDeviceTime()->text().toStdString();
    EXPECT_TRUE(dialog.GetSynchronizeButton()->isEnabled());
    // Two reads over opening, the click and the tick together. A third would mean that some step
    // asks the relay more often than needed.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"GetTime", "GetTime"}));
    SaveShot(dialog, "device_date_time");
}

TEST_F(DeviceDialogsTest, SynchronizeSendsTheUtcTimeAndARefusalShowsTheWarning)
{
    // The clock's access level asks for the relay's password once.
    m_Environment.Set("QUARROW_PASSWORD", "secret");
    // The replies are used in order: the first click is accepted and the second refused. The third
    // click has no reply of its own here and is expected to succeed.
    Connect("127.0.32.20", {"--reply", "SetTime=true", "--reply", "SetTime=false"});
    CModalScript script;
    CDlgSetDateTime dialog(*m_App, m_Frame.get());
    dialog.show();
    Calls();

    // Accepted: the workstation's time goes out as UTC, since the relay has a UTC clock, and the
    // next tick shows no warning.
    const std::time_t before = std::time(nullptr);
    QTest::mouseClick(dialog.GetSynchronizeButton(), Qt::LeftButton);
    // The clock is read on both sides of the click because the second may turn over in between;
    // the time sent may match either reading.
    const std::time_t after = std::time(nullptr);
    std::vector<std::string> sent;
    // Reads the raw lines instead of using Calls, which would drop the arguments that are compared
    // below.
    for (std::string line = m_Relay->ReadLine(std::chrono::milliseconds(200)); !line.empty();
         line = m_Relay->ReadLine(std::chrono::milliseconds(200)))
        if (line.rfind("call ", 0) == 0)
            sent.push_back(line.substr(5));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].rfind("Password_A.CheckPassword ", 0), 0u) << sent[0];
    // Formats a moment as UTC the way it is sent: 0 gives "19700101T00:00:00", which is 17
    // characters, the length cut out of the call below.
    const auto stamp = [](std::time_t moment)
    {
        std::tm parts{};
        gmtime_r(&moment, &parts);
        char text[32];
        std::strftime(text, sizeof text, "%Y%m%dT%H:%M:%S", &parts);
        return std::string(text);
    };
    const std::string prefix = "Time_A.SetTime [{\"datetime\": \"";
    ASSERT_EQ(sent[1].rfind(prefix, 0), 0u) << sent[1];
    const std::string time = sent[1].substr(prefix.size(), 17);
    EXPECT_TRUE(time == stamp(before) || time == stamp(after)) << time << " " << stamp(before);
    dialog.OnTimer();
    // Fails just for a warning that is both visible and has text; a hidden label or an empty one
    // passes.
    EXPECT_FALSE(dialog.GetWarning()->isVisibleTo(&dialog) && !dialog.GetWarning()->text().isEmpty());
    EXPECT_TRUE(dialog.GetSynchronizeButton()->isEnabled());

    // Refused: the next tick shows warning 536 until a synchronization succeeds.
    QTest::mouseClick(dialog.GetSynchronizeButton(), Qt::LeftButton);
    EXPECT_EQ(Calls().back(), "SetTime");
    dialog.OnTimer();
    EXPECT_EQ(dialog.GetWarning()->text().toStdString(), LoadString(IDS_AUTOMATIC_TIME_SYNCHRONIZATION));
    EXPECT_TRUE(dialog.GetWarning()->isVisibleTo(&dialog));
    SaveShot(dialog, "device_date_time_refused");
    QTest::mouseClick(dialog.GetSynchronizeButton(), Qt::LeftButton);
    dialog.OnTimer();
    EXPECT_TRUE(dialog.GetWarning()->text().isEmpty());
    // A refusal is reported inside the dialog, so no message box may have come up in the whole
    // test.
    EXPECT_TRUE(script.BoxTexts().empty());
}

TEST_F(DeviceDialogsTest, RuntimeDeviceShowsItsRuntime)
{
    Connect("127.0.10.6", {"--runtime"});
    // This connection type is set just while the constructor runs and LAN is put back before show,
    // so the dialog has to settle on the runtime display while it is being built.
    m_App->GetSettings().SetConnectionType("ZU Line (V2)");
    CDlgSetDateTime dialog(*m_App, m_Frame.get());
    m_App->GetSettings().SetConnectionType("LAN");
    dialog.show();
    EXPECT_EQ(dialog.GetDeviceLabel()->text().toStdString(), LoadString(IDS_ACTUAL_RUNTIME));
    EXPECT_EQ(dialog.GetDeviceTime()->text(), "1d  02:03:04   (12)");
    EXPECT_FALSE(dialog.GetUtcBox()->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.GetSynchronizeButton()->isEnabled());
    // A tick must not enable the button again, as it could for a device with a clock.
    dialog.OnTimer();
    EXPECT_FALSE(dialog.GetSynchronizeButton()->isEnabled());
    SaveShot(dialog, "device_runtime");
}

TEST_F(DeviceDialogsTest, TcpIpReadEnableRulesAndNoToTheQuestion)
{
    Connect("127.0.10.7");
    CModalScript script;
    CDlgTcpIpDeviceConfig dialog(*m_App, m_Frame.get());
    dialog.show();
    // Besides checking the single read, this empties the log, so the check at the end of the test
    // covers the clicks alone.
    EXPECT_EQ(Calls(), std::vector<std::string>{"GetTcpIpConfiguration"});
    EXPECT_TRUE(dialog.IsReadOk());
    EXPECT_EQ(dialog.GetAddress()->text(), "192.168.0.10");
    EXPECT_EQ(dialog.GetNetMask()->text(), "255.255.255.0");
    EXPECT_EQ(dialog.GetMacAddress()->text(), "00:1A:2B:3C:4D:5E");
    EXPECT_EQ(dialog.GetSpeed()->text(), "100 Mbit/s");
    EXPECT_TRUE(dialog.GetDhcp()->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.GetAddress()->isEnabled());
    SaveShot(dialog, "device_tcpip");

    // DHCP on: the addresses go; Activate off: everything goes; Activate on again: the addresses
    // come back though DHCP is still checked.
    QTest::mouseClick(dialog.GetDhcp(), Qt::LeftButton);
    EXPECT_FALSE(dialog.GetAddress()->isEnabled());
    EXPECT_TRUE(dialog.GetDhcp()->isEnabled());
    QTest::mouseClick(dialog.GetEnableTcpIp(), Qt::LeftButton);
    EXPECT_FALSE(dialog.GetPropertiesGroup()->isEnabled());
    EXPECT_FALSE(dialog.GetEthernetGroup()->isEnabled());
    EXPECT_FALSE(dialog.GetDhcp()->isEnabled());
    QTest::mouseClick(dialog.GetEnableTcpIp(), Qt::LeftButton);
    EXPECT_TRUE(dialog.GetAddress()->isEnabled());
    EXPECT_TRUE(dialog.GetDhcp()->isChecked());
    QTest::mouseClick(dialog.GetDhcp(), Qt::LeftButton);

    // An incomplete address is refused before the question; No to 362 sends nothing.
    Retype(dialog.GetGateway(), "192.168.0.");
    // The answer is queued before the click, because the box is modal and mouseClick does not
    // return until it is closed.
    script.Press("OK");
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    Retype(dialog.GetGateway(), "192.168.0.254");
    script.Press("&No");
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    // One box for each press of OK: the refusal naming the field, then the question. A third would
    // mean that the incomplete address had also led to the question.
    ASSERT_EQ(script.BoxTexts().size(), 2u);
    EXPECT_NE(script.BoxTexts()[0].find("Default gateway"), std::string::npos);
    EXPECT_EQ(script.BoxTexts()[1], LoadString(IDS_OVERWRITE_TCPIP_QUESTION));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(DeviceDialogsTest, TcpIpReadFaultLeavesNothingToSend)
{
    // Makes the simulator answer this one method with a fault while the connection itself works.
    Connect("127.0.10.8", {"--hostile", "fault@GetTcpIpConfiguration"});
    CDlgTcpIpDeviceConfig dialog(*m_App, m_Frame.get());
    dialog.show();
    EXPECT_FALSE(dialog.IsReadOk());
    EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
    EXPECT_TRUE(dialog.GetReadFailure()->isVisibleTo(&dialog));
    // Calls accept directly, past the disabled button, since a dialog can be accepted in other
    // ways than by a click. The log must still hold the read alone.
    dialog.accept();
    EXPECT_EQ(Calls(), std::vector<std::string>{"GetTcpIpConfiguration"});
    SaveShot(dialog, "device_tcpip_read_fault");
}

TEST_F(DeviceDialogsTest, TcpIpWriteRefusedKeepsTheDialogOpen)
{
    // The access level of the configuration asks for the relay's password.
    m_Environment.Set("QUARROW_PASSWORD", "secret");
    // There is one refusal in the list, so the second attempt below is expected to be accepted.
    Connect("127.0.10.9", {"--reply", "SetTcpIpConfiguration=false"});
    CModalScript script;
    CDlgTcpIpDeviceConfig dialog(*m_App, m_Frame.get());
    dialog.show();
    Calls();
    // Two boxes follow one click, so two answers are queued in the order they appear: Yes to the
    // question, then OK to the refusal.
    script.Press("&Yes");
    script.Press("OK");
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(script.BoxTexts().back(), "The device refused the new TCP/IP configuration.");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"CheckPassword", "SetTcpIpConfiguration"}));
    // Accepted, the dialog closes.
    script.Press("&Yes");
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Calls().back(), "SetTcpIpConfiguration");
}

} // namespace
