// The serial-line relay from the menu: receiving through the gateway with the relay's model in the
// repository, the panes that name the COM port, connecting again after a disconnect, and the
// messages of a port that is bound to no line.
#include "CPeerProcess.h"
#include "UiTestSupport.h"
#include "app/ui/CStatusBarPane.h"
#include "app/ui/CTreeCtrlBar.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtTest/QTest>
#include <QtWidgets/QTabWidget>

namespace
{

class ZuLineWindowTest : public SerialLineFrameTest
{
protected:
    // The relay's model in the repository of the test's data folder: this line transfers none.
    void PutModelInRepository()
    {
        const std::filesystem::path models =
            Folder() / "data" / "Vantrel Vok" / "Kestrion" / "DeviceModels" / "Kestrion";
        std::filesystem::create_directories(models);
        std::filesystem::copy_file(std::filesystem::path(KESTRION_SOURCE_DIR) /
                                       "samples/devicemodels/KSR-F400_V1.20.dm",
                                   models / "KSR-F400_V1.20.dm");
    }

    // The simulated relay, its Modbus address commissioned.
    void StartRelay()
    {
        StartLinePeer("serial_relay_sim.py", {"--quiet", "--max-seconds", "110", "--value",
                                              "Comm_Modbus/Settings/Modbus_Address@0=17"});
    }
};

TEST_F(ZuLineWindowTest, ReceivesThroughTheGatewayAndConnectsAgain)
{
    PutModelInRepository();
    ASSERT_NO_FATAL_FAILURE(StartRelay());
    m_Environment.Set("QUARROW_ERPC_ADDRESSES", "127.0.7.50");
    ASSERT_TRUE(Start({"/ZULineV2Connection:5"}));

    ASSERT_TRUE(ChooseFromMenu(ID_RECEIVE_PARAMETER));
    // The sample's model has a module whose configuration the gateway does not serve: its unknown
    // method is shown, and the receive goes on.
    for (const std::string& text : m_Messages.Texts())
        EXPECT_EQ(text.find("Cannot connect"), std::string::npos) << text;
    ASSERT_NE(m_App->GetModel(), nullptr);
    ASSERT_TRUE(m_App->GetModel()->HasDeviceModel());
    EXPECT_EQ(m_App->GetDataOriginText(), "Originally received from device");
    EXPECT_EQ(m_Frame->GetTreeBar()->GetTabs()->tabText(0).toStdString(), "Data from Device");
    EXPECT_EQ(PaneText(CMainFrame::PANE_CONNECTION), "Device connected: ZU Line (V2): COM5");
    EXPECT_EQ(PaneText(CMainFrame::PANE_DEVICE), "KSR-F400A1VA0R 1.20");
    SaveShot(*m_Frame, "main_window_zu_line_received");

    ASSERT_TRUE(ChooseFromMenu(ID_DISCONNECT_KEEP_DATA));
    EXPECT_FALSE(m_App->IsConnected());
    EXPECT_EQ(PaneText(CMainFrame::PANE_CONNECTION), "Device not connected (ZU Line (V2): COM5)");
    EXPECT_TRUE(m_App->GetModel()->HasDeviceModel());

    // Connecting again asks first, then checks that the relay is the device of the data.
    m_Messages.Clear();
    m_Messages.QueueAnswer(MessageAnswer::yes);
    ASSERT_TRUE(ChooseFromMenu(ID_RECONNECT));
    ASSERT_FALSE(m_Messages.Texts().empty());
    EXPECT_EQ(m_Messages.Texts()[0], LoadString(IDS_ONLY_FROM_CONNECTED_DEVICE));
    EXPECT_TRUE(m_App->IsConnected());
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return PaneText(CMainFrame::PANE_CONNECTION) == "Device connected: ZU Line (V2): COM5"; },
        10000))
        << PaneText(CMainFrame::PANE_CONNECTION);
    EXPECT_EQ(PaneText(CMainFrame::PANE_DEVICE), "KSR-F400A1VA0R 1.20");
    EXPECT_TRUE(Enabled(ID_DISCONNECT_KEEP_DATA));
    SaveShot(*m_Frame, "main_window_zu_line_connected_again");

    m_Messages.QueueAnswer(MessageAnswer::no);
    Command(ID_FILE_CLOSE);
}

TEST_F(ZuLineWindowTest, APortBoundToNoLineGivesItsMessagesAndNoData)
{
    PutModelInRepository();
    m_Environment.Set("QUARROW_COM_PORTS", "COM6=" + (Folder() / "no-such-line").string());
    m_Environment.Set("QUARROW_ERPC_ADDRESSES", "127.0.7.51");
    ASSERT_TRUE(Start({"/ZULineV2Connection:5"}));

    ASSERT_TRUE(ChooseFromMenu(ID_RECEIVE_PARAMETER));
    const std::vector<std::string> texts = m_Messages.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts[0].find("Cannot connect to ZU Line (V2) Device on COM5."), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("Unknown or invalid serial port COM5."), std::string::npos) << texts[0];
    EXPECT_FALSE(m_App->IsConnected());
    EXPECT_TRUE(m_App->GetModel() == nullptr || !m_App->GetModel()->HasDeviceModel());
    EXPECT_EQ(PaneText(CMainFrame::PANE_CONNECTION).rfind("Device not connected", 0), 0u)
        << PaneText(CMainFrame::PANE_CONNECTION);
    EXPECT_TRUE(Enabled(ID_RECEIVE_PARAMETER));
}

} // namespace
