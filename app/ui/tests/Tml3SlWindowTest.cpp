// The older-line relay from the menu: receiving through the older-line gateway with the sample's
// model in the repository, the panes that name the COM port, disconnecting and connecting again,
// and a line that goes while the device is connected.
#include "CPeerProcess.h"
#include "UiTestSupport.h"
#include "app/ui/CStatusBarPane.h"
#include "app/ui/CTreeCtrlBar.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/RegistryChanges.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtTest/QTest>
#include <QtWidgets/QTabWidget>

namespace
{

class Tml3SlWindowTest : public SerialLineFrameTest
{
protected:
    // The older-line sample in the repository's "TML3SL" folder, the gateway on a free port.
    void PutModelInRepository()
    {
        const std::filesystem::path models =
            Folder() / "data" / "Vantrel Vok" / "Kestrion" / "DeviceModels" / "TML3SL";
        std::filesystem::create_directories(models);
        std::filesystem::copy_file(std::filesystem::path(KESTRION_SOURCE_DIR) /
                                       "samples/olderline/MTR312_V0012.34FF.07.DeCon",
                                   models / "MTR312_V0012.34FF.07.DeCon");
        CRegistryChanges changes;
        changes.SetDword("Software\\Vok\\Kestrion\\Omnivel\\Settings", "Tml3SlProxyPort",
                         static_cast<std::uint32_t>(FreeLoopbackPort()));
        ASSERT_TRUE(CRegistryHive::User().Commit(changes, nullptr));
    }

    // The simulated older-line relay, slave 1, with a pickup current in object 0x52.
    void StartRelay()
    {
        StartLinePeer("legacy_device_sim.py", {"--max-seconds", "110", "--object=1:82=9600"});
    }
};

TEST_F(Tml3SlWindowTest, ReceivesConnectsAgainAndShowsALostLine)
{
    ASSERT_NO_FATAL_FAILURE(PutModelInRepository());
    ASSERT_NO_FATAL_FAILURE(StartRelay());
    ASSERT_TRUE(Start({"/Tml3SlConnection:5"}));

    ASSERT_TRUE(ChooseFromMenu(ID_RECEIVE_PARAMETER));
    for (const std::string& text : m_Messages.Texts())
        EXPECT_EQ(text.find("Cannot connect"), std::string::npos) << text;
    ASSERT_NE(m_App->GetModel(), nullptr);
    ASSERT_TRUE(m_App->GetModel()->HasDeviceModel());
    EXPECT_EQ(m_Frame->GetTreeBar()->GetTabs()->tabText(0).toStdString(), "Data from Device");
    EXPECT_EQ(PaneText(CMainFrame::PANE_CONNECTION), "Device connected: TML3/SL/ZUP: COM5");
    SaveShot(*m_Frame, "main_window_tml3sl_received");

    ASSERT_TRUE(ChooseFromMenu(ID_DISCONNECT_KEEP_DATA));
    EXPECT_FALSE(m_App->IsConnected());
    EXPECT_EQ(PaneText(CMainFrame::PANE_CONNECTION), "Device not connected (TML3/SL/ZUP: COM5)");
    EXPECT_TRUE(m_App->GetModel()->HasDeviceModel());

    m_Messages.Clear();
    m_Messages.QueueAnswer(MessageAnswer::yes);
    ASSERT_TRUE(ChooseFromMenu(ID_RECONNECT));
    EXPECT_TRUE(m_App->IsConnected());
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return PaneText(CMainFrame::PANE_CONNECTION) == "Device connected: TML3/SL/ZUP: COM5"; },
        10000))
        << PaneText(CMainFrame::PANE_CONNECTION);

    // The relay goes and its line hangs up: the link watch sees the port closed without a call.
    m_Line.Peer().CloseInput();
    ASSERT_EQ(m_Line.Peer().Wait(std::chrono::seconds(10)), 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_App->IsConnected(); }, 15000));
    QApplication::processEvents();
    EXPECT_EQ(PaneText(CMainFrame::PANE_CONNECTION).rfind("Device not connected", 0), 0u)
        << PaneText(CMainFrame::PANE_CONNECTION);
    EXPECT_TRUE(m_App->GetModel()->HasDeviceModel());
    EXPECT_TRUE(Enabled(ID_RECONNECT));
    EXPECT_FALSE(Enabled(ID_DISCONNECT_KEEP_DATA));
    SaveShot(*m_Frame, "main_window_tml3sl_line_lost");

    m_Messages.QueueAnswer(MessageAnswer::no);
    Command(ID_FILE_CLOSE);
}

} // namespace
