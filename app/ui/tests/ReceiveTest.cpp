// Receiving the data of the simulated relay from the menu: the progress window while the device
// calls run, then the device's data in the tree, the tab and the panes, and the posted link events.
#include "CPeerProcess.h"
#include "UiTestSupport.h"
#include "app/ui/CDlgProgress.h"
#include "app/ui/CStatusBarPane.h"
#include "app/ui/CTreeCtrlBar.h"
#include "app/ui/CWndShortcutsBar.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/RegistryChanges.h"
#include "platform/RegistryHive.h"
#include "platform/StringIds.h"

#include <QtTest/QTest>
#include <QtWidgets/QTabWidget>

#include <set>

namespace
{

const char* const RELAY_ADDRESS = "127.0.0.237";

class ReceiveTest : public FrameTest
{
protected:
    std::string PaneText(CMainFrame::Pane pane) const
    {
        return m_Frame->GetPane(pane)->GetText().toStdString();
    }
};

TEST_F(ReceiveTest, ReceivesTheRelayFromTheMenuWithTheProgressWindow)
{
    CPeerProcess relay("relay_sim.py", {"--address", RELAY_ADDRESS, "--port", "0", "--lifetime", "110"});
    ASSERT_TRUE(relay.Started());
    const std::string port = relay.ReadLineStartingWith("port ");
    ASSERT_FALSE(port.empty());
    CRegistryChanges changes;
    changes.SetDword("Software\\Vok\\Kestrion\\Omnivel\\Settings", "TcpIpPort",
                     static_cast<std::uint32_t>(std::stoul(port)));
    changes.SetDword("Software\\Vok\\Kestrion\\Omnivel\\Settings", "DeviceServiceTimeout", 20000);
    ASSERT_TRUE(CRegistryHive::User().Commit(changes, nullptr));
    ASSERT_TRUE(Start({std::string("/TcpIp:") + RELAY_ADDRESS}));

    // The relay tells every call it answers; reading it keeps its output from filling up. The
    // progress windows that come and go are noted with their captions.
    std::set<std::string> captions;
    bool pictured = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout,
                     [&]
                     {
                         while (!relay.ReadLine(std::chrono::milliseconds(0)).empty())
                         {
                         }
                         for (QWidget* window : QApplication::topLevelWidgets())
                         {
                             auto* progress = dynamic_cast<CDlgProgress*>(window);
                             if (progress == nullptr || !progress->isVisible())
                                 continue;
                             captions.insert(progress->windowTitle().toStdString());
                             if (!pictured)
                             {
                                 SaveShot(*progress, "progress_receive");
                                 pictured = true;
                             }
                         }
                     });
    watch.start(5);

    // The repository lacks the relay's model: the question to read it from the device takes its
    // default answer, Yes.
    CRecordingMessagePresenter messages;
    m_Frame->OnCommand(ID_RECEIVE_PARAMETER);
    QApplication::processEvents();
    watch.stop();

    EXPECT_FALSE(captions.empty()) << "no progress window was shown";
    EXPECT_TRUE(captions.count("Receive Data from Device") != 0) << *captions.begin();
    for (const std::string& text : messages.Texts())
        EXPECT_EQ(text.find("User abort or error"), std::string::npos) << text;
    ASSERT_NE(m_App->GetModel(), nullptr);
    ASSERT_TRUE(m_App->GetModel()->HasDeviceModel());
    EXPECT_EQ(m_App->GetDataOriginText(), "Originally received from device");
    EXPECT_EQ(m_Frame->GetTreeBar()->GetTabs()->tabText(0).toStdString(), "Data from Device");
    EXPECT_EQ(PaneText(CMainFrame::PANE_CONNECTION).rfind("Device connected: ", 0), 0u)
        << PaneText(CMainFrame::PANE_CONNECTION);
    EXPECT_NE(m_Frame->GetPane(CMainFrame::PANE_CONNECTION)
                  ->GetToolTipDescription()
                  .toStdString()
                  .find(RELAY_ADDRESS),
              std::string::npos);
    EXPECT_EQ(PaneText(CMainFrame::PANE_DEVICE), "KSR-F400A1VA0R 1.20");
    EXPECT_EQ(m_Frame->GetShortcutsBar()->GetButtons().size(), 8u);
    EXPECT_EQ(m_Frame->windowTitle().toStdString(), "Untitled  - Omnivel");
    m_Frame->UpdateCommandUI();
    EXPECT_TRUE(m_Frame->GetAction(ID_FILE_SAVE)->isEnabled());
    EXPECT_TRUE(m_Frame->GetAction(ID_DISCONNECT_KEEP_DATA)->isEnabled() ||
                !m_Frame->GetAction(ID_RECONNECT)->isEnabled());
    SaveShot(*m_Frame, "main_window_received");

    // The link's watch posts its events to the frame: a loss shows "not connected" and keeps the
    // data; the reconnect command is offered then.
    m_Frame->PostAppEvent({AppEventKind::UpdateConnectStatus, 0});
    QApplication::processEvents();
    EXPECT_EQ(PaneText(CMainFrame::PANE_CONNECTION).rfind("Device not connected", 0), 0u);
    EXPECT_FALSE(m_App->IsConnected());
    EXPECT_TRUE(m_App->GetModel()->HasDeviceModel());
    EXPECT_EQ(PaneText(CMainFrame::PANE_DEVICE), "KSR-F400A1VA0R 1.20");
    m_Frame->UpdateCommandUI();
    EXPECT_FALSE(m_Frame->GetAction(ID_REFRESH)->isEnabled());

    // Disconnecting and closing leave nothing open; the new data is not saved.
    messages.QueueAnswer(MessageAnswer::no);
    m_Frame->OnCommand(ID_FILE_CLOSE);
    EXPECT_TRUE(m_App->GetModel() == nullptr || !m_App->GetModel()->HasDeviceModel());
}

} // namespace
