// The connection commands of the menu against the simulated relay: disconnecting with the data
// kept and connecting again, cancelling a receive from its progress window, and a link that goes
// while the device is connected. The panes, the tree and the enable rules of the commands follow.
#include "CPeerProcess.h"
#include "UiTestSupport.h"
#include "app/ui/CDlgProgress.h"
#include "app/ui/CStatusBarPane.h"
#include "app/ui/CTreeCtrlBar.h"
#include "app/ui/CWndShortcutsBar.h"
#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <algorithm>

namespace
{

const std::string DEVICE_PANE = "KSR-F400A1VA0R 1.20";

class ConnectionCommandsTest : public FrameTest
{
protected:
    void TearDown() override
    {
        m_Watch.stop();
        FrameTest::TearDown();
        m_Relay.reset();
    }

    // Starts the relay on the address with its options and the program connected to it by the
    // command line. The relay's output is read while the test runs, so it never fills up; the
    // methods it was called with are noted.
    void StartWithRelay(const std::string& address, std::vector<std::string> options = {})
    {
        m_Address = address;
        m_Relay = StartRelaySimulator(address, std::move(options));
        ASSERT_NE(m_Relay, nullptr);
        ASSERT_TRUE(Start({"/TcpIp:" + address}));
        QObject::connect(&m_Watch, &QTimer::timeout, [this] { ReadRelay(); });
        m_Watch.start(5);
    }

    void ReadRelay()
    {
        for (std::string line = m_Relay->ReadLine(std::chrono::milliseconds(0)); !line.empty();
             line = m_Relay->ReadLine(std::chrono::milliseconds(0)))
        {
            if (line.rfind("call ", 0) == 0)
            {
                const std::string method = line.substr(5, line.find(' ', 5) - 5);
                m_Calls.push_back(method.substr(method.find('.') + 1));
            }
        }
    }

    // The calls of one method since the list was last cleared.
    long Calls(const std::string& method)
    {
        ReadRelay();
        return std::count(m_Calls.begin(), m_Calls.end(), method);
    }

    // Receives from the menu; the first receive asks to read the relay's model, which the
    // repository lacks, and the question takes its default answer, Yes. The messages shown after
    // that question are returned.
    std::vector<std::string> Receive()
    {
        m_Messages.Clear();
        EXPECT_TRUE(ChooseFromMenu(ID_RECEIVE_PARAMETER));
        std::vector<std::string> texts = m_Messages.Texts();
        if (!texts.empty() && texts.front().rfind("No valid device model found", 0) == 0)
            texts.erase(texts.begin());
        m_Messages.Clear();
        return texts;
    }

    // Whether the command's item is enabled, by the rules the menus apply as they open.
    bool Enabled(std::uint32_t commandId)
    {
        m_Frame->UpdateCommandUI();
        return m_Frame->GetAction(commandId)->isEnabled();
    }

    std::string PaneText(CMainFrame::Pane pane) const
    {
        return m_Frame->GetPane(pane)->GetText().toStdString();
    }

    // The connection pane says "connected" once the link's watch posted the link as present.
    bool WaitForLinkPresent()
    {
        return QTest::qWaitFor(
            [this]
            {
                return Enabled(ID_DISCONNECT_KEEP_DATA) &&
                       PaneText(CMainFrame::PANE_CONNECTION).rfind("Device connected: ", 0) == 0;
            },
            10000);
    }

    void ExpectNotConnectedPane()
    {
        EXPECT_FALSE(m_App->IsConnected());
        EXPECT_EQ(PaneText(CMainFrame::PANE_CONNECTION), "Device not connected (" + m_Address + ")");
        EXPECT_EQ(m_Frame->GetPane(CMainFrame::PANE_CONNECTION)->GetToolTipTitle().toStdString(),
                  "No connection with a device.");
    }

    std::size_t TreeNodes() const { return m_Frame->GetTreeBar()->GetModel().GetTree().nodes.size(); }
    std::string TabText() const { return m_Frame->GetTreeBar()->GetTabs()->tabText(0).toStdString(); }

    std::unique_ptr<CPeerProcess> m_Relay;
    std::string m_Address;
    std::vector<std::string> m_Calls;
    QTimer m_Watch;
    CRecordingMessagePresenter m_Messages;
};

TEST_F(ConnectionCommandsTest, DisconnectKeepsTheReceivedDataAndReconnectConnectsAgain)
{
    StartWithRelay("127.0.0.210");
    EXPECT_TRUE(Receive().empty());
    ASSERT_NE(m_App->GetModel(), nullptr);
    ASSERT_TRUE(m_App->GetModel()->HasDeviceModel());
    ASSERT_TRUE(WaitForLinkPresent());
    EXPECT_FALSE(Enabled(ID_RECONNECT));
    const std::size_t nodes = TreeNodes();
    EXPECT_GT(nodes, 1u);

    m_Calls.clear();
    ASSERT_TRUE(ChooseFromMenu(ID_DISCONNECT_KEEP_DATA));
    ExpectNotConnectedPane();
    // The device pane is emptied with the link; the data, its tree and its tab stay.
    EXPECT_EQ(PaneText(CMainFrame::PANE_DEVICE), "");
    EXPECT_TRUE(m_App->GetModel()->HasDeviceModel());
    EXPECT_EQ(TreeNodes(), nodes);
    EXPECT_FALSE(m_Frame->GetTreeBar()->GetModel().IsNoDataItem());
    EXPECT_EQ(TabText(), "Data from Device");
    EXPECT_EQ(m_Frame->GetShortcutsBar()->GetButtons().size(), 8u);
    EXPECT_EQ(m_Frame->windowTitle().toStdString(), "Untitled  - Omnivel");
    EXPECT_TRUE(QTest::qWaitFor([this] { return Calls("Logout") == 1; }, 5000));
    EXPECT_TRUE(Enabled(ID_RECONNECT));
    EXPECT_FALSE(Enabled(ID_DISCONNECT_KEEP_DATA));
    EXPECT_TRUE(Enabled(ID_RECEIVE_PARAMETER));
    EXPECT_FALSE(Enabled(ID_REFRESH));
    EXPECT_FALSE(Enabled(ID_AUTO_REFRESH));
    EXPECT_TRUE(Enabled(ID_FILE_SAVE));
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{});

    // Reconnecting asks first, then checks that the relay is the device of the data.
    m_Messages.QueueAnswer(MessageAnswer::yes);
    m_Calls.clear();
    ASSERT_TRUE(ChooseFromMenu(ID_RECONNECT));
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_EQ(m_Messages.Texts()[0], LoadString(IDS_ONLY_FROM_CONNECTED_DEVICE));
    EXPECT_TRUE(m_App->IsConnected());
    ASSERT_TRUE(WaitForLinkPresent());
    EXPECT_EQ(Calls("Login"), 1);
    EXPECT_GE(Calls("GetDeviceInfo"), 1);
    EXPECT_GE(Calls("GetValue"), 1);
    EXPECT_NE(
        m_Frame->GetPane(CMainFrame::PANE_CONNECTION)->GetToolTipDescription().toStdString().find(m_Address),
        std::string::npos);
    EXPECT_EQ(PaneText(CMainFrame::PANE_DEVICE), DEVICE_PANE);
    EXPECT_EQ(TreeNodes(), nodes);
    EXPECT_EQ(TabText(), "Data from Device");
    EXPECT_FALSE(Enabled(ID_RECONNECT));
    EXPECT_TRUE(Enabled(ID_DISCONNECT_KEEP_DATA));
    EXPECT_EQ(m_Messages.Texts().size(), 1u);

    m_Messages.QueueAnswer(MessageAnswer::no);
    Command(ID_FILE_CLOSE);
}

TEST_F(ConnectionCommandsTest, CancelOfTheReceiveLeavesNoDataAndTheNextReceiveWorks)
{
    // Every reading of values takes the relay two seconds: long enough to press Cancel.
    StartWithRelay("127.0.0.211", {"--hostile", "slow=2@GetValue"});
    const QString receivingValues = QString::fromStdString(LoadString(IDS_RECEIVE_ALL_PARAMETERS));
    bool cancelOffered = false;
    bool cancelled = false;
    bool disconnectOffered = true;
    bool transferOffered = true;
    bool closed = true;
    bool connectedWhileReceiving = false;
    QTimer press;
    QObject::connect(
        &press, &QTimer::timeout,
        [&]
        {
            for (QWidget* window : QApplication::topLevelWidgets())
            {
                auto* progress = dynamic_cast<CDlgProgress*>(window);
                if (cancelled || progress == nullptr || !progress->isVisible())
                    continue;
                // The window of the values, not the one of the model before them.
                const QList<QLabel*> labels = progress->findChildren<QLabel*>();
                if (std::none_of(labels.begin(), labels.end(),
                                 [&](const QLabel* label) { return label->text() == receivingValues; }))
                    continue;
                cancelled = true;
                // While the receive waits for the relay the link stays: neither the disconnect nor a
                // transfer is offered; their shortcuts and that of a second receive, pressed before
                // the menus were brought up to date, change nothing; and the window does not close.
                disconnectOffered = ChooseFromMenu(ID_DISCONNECT_KEEP_DATA);
                transferOffered = ChooseFromMenu(ID_TRANSFER_ALL);
                for (std::uint32_t id : {ID_DISCONNECT_KEEP_DATA, ID_TRANSFER_ALL, ID_RECEIVE_PARAMETER})
                    m_Frame->OnCommand(id);
                closed = m_Frame->close();
                connectedWhileReceiving = m_App->IsConnected();
                cancelOffered = progress->GetCancelButton()->isVisible();
                QTest::mouseClick(progress->GetCancelButton(), Qt::LeftButton);
            }
        });
    press.start(5);
    const std::vector<std::string> texts = Receive();
    press.stop();

    ASSERT_TRUE(cancelled) << "no progress window of the values was shown";
    EXPECT_TRUE(cancelOffered);
    EXPECT_FALSE(disconnectOffered);
    EXPECT_FALSE(transferOffered);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(connectedWhileReceiving);
    // One message says so, and the progress window is gone.
    const std::string failed = LoadString(IDS_RECEIVE_FAILED);
    EXPECT_EQ(failed, "User abort or error while receiving data from the device.\nData not completely "
                      "received from the device.");
    EXPECT_EQ(texts, std::vector<std::string>{failed});
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(dynamic_cast<CDlgProgress*>(window) != nullptr && window->isVisible());
    // Nothing of the half-received data stays open.
    EXPECT_TRUE(m_App->GetModel() == nullptr || !m_App->GetModel()->HasDeviceModel());
    EXPECT_TRUE(m_Frame->GetTreeBar()->GetModel().IsNoDataItem());
    EXPECT_EQ(TabText(), "Device Data");
    EXPECT_TRUE(m_Frame->GetShortcutsBar()->GetButtons().empty());
    EXPECT_EQ(m_Frame->windowTitle().toStdString(), "Omnivel");
    ExpectNotConnectedPane();
    EXPECT_EQ(PaneText(CMainFrame::PANE_DEVICE), "");
    EXPECT_TRUE(Enabled(ID_RECEIVE_PARAMETER));
    EXPECT_FALSE(Enabled(ID_DISCONNECT_KEEP_DATA));
    EXPECT_FALSE(Enabled(ID_RECONNECT));
    EXPECT_FALSE(Enabled(ID_FILE_SAVE));
    SaveShot(*m_Frame, "main_window_receive_cancelled");

    // The program stays usable: the next receive brings the data.
    EXPECT_EQ(Receive(), std::vector<std::string>{});
    ASSERT_NE(m_App->GetModel(), nullptr);
    EXPECT_TRUE(m_App->GetModel()->HasDeviceModel());
    EXPECT_EQ(TabText(), "Data from Device");
    EXPECT_EQ(PaneText(CMainFrame::PANE_DEVICE), DEVICE_PANE);
    EXPECT_TRUE(WaitForLinkPresent());

    m_Messages.QueueAnswer(MessageAnswer::no);
    Command(ID_FILE_CLOSE);
}

TEST_F(ConnectionCommandsTest, ALostLinkIsPostedByTheLinkWatchAndTheFrameFollowsIt)
{
    StartWithRelay("127.0.0.212");
    EXPECT_TRUE(Receive().empty());
    ASSERT_NE(m_App->GetModel(), nullptr);
    ASSERT_TRUE(WaitForLinkPresent());
    const std::size_t nodes = TreeNodes();
    const QString title = m_Frame->windowTitle();
    ASSERT_TRUE(title.startsWith("Untitled")) << title.toStdString();

    m_Relay->CloseInput();
    ASSERT_EQ(m_Relay->Wait(std::chrono::seconds(10)), 0);
    // On the LAN the watch learns of the loss from the next call that fails, such as a value
    // view's refresh.
    std::vector<std::string> values;
    EXPECT_FALSE(m_App->GetRpcServices().GetValue({"/root/MDM/Comm_Modbus/Settings/Modbus_Address"}, values));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_App->IsConnected(); }, 10000));
    QApplication::processEvents();

    ExpectNotConnectedPane();
    // The data stays, with its type code and version in the device pane, and nobody is asked.
    EXPECT_TRUE(m_App->GetModel()->HasDeviceModel());
    EXPECT_EQ(PaneText(CMainFrame::PANE_DEVICE), DEVICE_PANE);
    EXPECT_EQ(TreeNodes(), nodes);
    EXPECT_EQ(TabText(), "Data from Device");
    EXPECT_EQ(m_Frame->windowTitle(), title) << "the title keeps naming the received data";
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{});
    EXPECT_TRUE(Enabled(ID_RECONNECT));
    EXPECT_FALSE(Enabled(ID_DISCONNECT_KEEP_DATA));
    EXPECT_FALSE(Enabled(ID_REFRESH));
    SaveShot(*m_Frame, "main_window_link_lost");

    m_Messages.QueueAnswer(MessageAnswer::no);
    Command(ID_FILE_CLOSE);
}

} // namespace
