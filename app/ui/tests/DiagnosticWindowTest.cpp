// The communication diagnostic window against the simulated relay: its command opens and closes it
// with the check mark following, its place and columns, the row pairs of the device calls, a call
// that times out, pausing and clearing from its context menu, and the Modbus gateway's command.
#include "UiTestSupport.h"
#include "app/ui/CDiagnosticRowModel.h"
#include "app/ui/CDlgDeviceCommunicationDiagnostic.h"
#include "connection/CRpcServicesFromDevice.h"
#include "platform/StringIds.h"

#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>

namespace
{

// Opens the diagnostic window through the frame's command and checks its rows against calls made
// directly through the program's RPC services. Each call that is shown adds two rows, one for the
// request and one for its end, so the row counts tell which calls were recorded. Window asks the
// frame for the current window and Column reads one column of its model. StartWithRelay is needed
// just for the tests that make calls; opening and closing the window works without a connection.
class DiagnosticWindowTest : public FrameTest
{
protected:
    void TearDown() override
    {
        FrameTest::TearDown();
        m_Relay.reset();
    }

    // The timeout is committed to the user registry before Start, so that the program finds it
    // there when it starts. The default of 20000 ms is long enough that an ordinary call does not
    // run into it.
    void StartWithRelay(const std::string& address, std::vector<std::string> options = {},
                        std::uint32_t timeoutMs = 20000)
    {
        m_Relay = StartRelaySimulator(address, std::move(options));
        ASSERT_NE(m_Relay, nullptr);
        CRegistryChanges changes;
        changes.SetDword("Software\\Vok\\Kestrion\\Omnivel\\Settings", "DeviceServiceTimeout", timeoutMs);
        ASSERT_TRUE(CRegistryHive::User().Commit(changes, nullptr));
        ASSERT_TRUE(Start({"/TcpIp:" + address}));
    }

    // Asks the frame afresh each time, as the frame returns null once the window is closed. A
    // pointer kept from before a close must not be used after it.
    CDlgDeviceCommunicationDiagnostic* Window() const { return m_Frame->GetDiagnosticWindow(); }

    // Returns one text per row from top to bottom. The window must be open, because its model is
    // used without a null test.
    std::vector<std::string> Column(int column) const
    {
        std::vector<std::string> texts;
        const CDiagnosticRowModel* model = Window()->GetModel();
        for (int row = 0; row < model->rowCount(); ++row)
            texts.push_back(model->index(row, column).data().toString().toStdString());
        return texts;
    }

    std::unique_ptr<CPeerProcess> m_Relay;
};

TEST_F(DiagnosticWindowTest, TheCommandTogglesTheWindowBelowTheFrame)
{
    ASSERT_TRUE(Start());
    m_Frame->setGeometry(40, 30, 700, 400);
    m_Frame->show();
    // Lets the pending show and move events run, so the frame's geometry is settled before the
    // window is placed by it.
    QApplication::processEvents();
    EXPECT_FALSE(m_Frame->GetAction(ID_DIAGNOSTIC_WINDOW)->isChecked());
    Command(ID_DIAGNOSTIC_WINDOW);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_TRUE(m_App->IsDiagnosticWindowOpen());
    // The check mark is refreshed by UpdateCommandUI, not by the command itself, so this has to
    // run before the action is read.
    m_Frame->UpdateCommandUI();
    EXPECT_TRUE(m_Frame->GetAction(ID_DIAGNOSTIC_WINDOW)->isChecked());
    EXPECT_EQ(Window()->windowTitle(), "Omnivel - Device Communication Diagnostic");
    EXPECT_EQ(Window()->geometry().left(), m_Frame->frameGeometry().left());
    EXPECT_EQ(Window()->geometry().width(), m_Frame->frameGeometry().width());
    const QHeaderView* header = Window()->GetList()->horizontalHeader();
    const std::pair<const char*, int> columns[] = {{"Status", 140},
                                                   {"Servicename", 180},
                                                   {"Processtime [ms]", 100},
                                                   {"Current Time", 150},
                                                   {"Details", 240}};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(Window()->GetModel()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString(),
                  columns[i].first);
        // The width of the last column is not compared; just its title is.
        if (i < 4)
        {
            EXPECT_EQ(header->sectionSize(i), columns[i].second);
        }
    }

    // Closed through its own frame, then opened again empty.
    Window()->GetModel()->AddServiceEvent(1, "x", 1, "");
    Window()->close();
    // Closing may finish in the event loop, so events are processed before the frame is asked
    // again.
    QApplication::processEvents();
    EXPECT_EQ(Window(), nullptr);
    m_Frame->UpdateCommandUI();
    EXPECT_FALSE(m_Frame->GetAction(ID_DIAGNOSTIC_WINDOW)->isChecked());
    Command(ID_DIAGNOSTIC_WINDOW);
    ASSERT_NE(Window(), nullptr);
    // The row added by hand before closing must be gone: reopening starts with a new list.
    EXPECT_EQ(Window()->GetModel()->rowCount(), 0);
    Command(ID_DIAGNOSTIC_WINDOW);
    QApplication::processEvents();
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(DiagnosticWindowTest, EveryCallLeavesARequestRowAndItsEnd)
{
    // The relay holds its GetTime answer back for 2.5 s while the program waits 1000 ms, so the
    // call gives up about 1.5 s before the answer. Other methods answer at once.
    StartWithRelay("127.0.10.3", {"--hostile", "slow=2.5@GetTime"}, 1000);
    ASSERT_TRUE(m_App->Connect());
    Command(ID_DIAGNOSTIC_WINDOW);
    ASSERT_NE(Window(), nullptr);

    RpcServicesFromDevice::DeviceInfo info;
    ASSERT_TRUE(m_App->GetRpcServices().GetDeviceInfo(info));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"Send Request", "Successful Response"}));
    EXPECT_EQ(Column(1),
              (std::vector<std::string>{"Connection_A.GetDeviceInfo", "Connection_A.GetDeviceInfo"}));
    // A request row has no process time, since the call has not ended yet; the row for its end
    // carries it.
    EXPECT_EQ(Column(2)[0], "");
    EXPECT_FALSE(Column(2)[1].empty());
    EXPECT_FALSE(Column(3)[0].empty());
    // The selection follows the newest row, index 1 of the two.
    EXPECT_EQ(Window()->GetList()->currentIndex().row(), 1);
    EXPECT_FALSE(Window()->GetModel()->index(0, 0).data(Qt::DecorationRole).isNull());

    // A call the relay answers too late: "Timeout" with the time it waited.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, uy = 0, um = 0, ud = 0, uh = 0, umi = 0;
    bool utc = false;
    EXPECT_FALSE(m_App->GetRpcServices().GetTime(year, month, day, hour, minute, utc, uy, um, ud, uh, umi));
    // Two rows from GetDeviceInfo and two from GetTime: a call that times out is closed by a row
    // of its own as well.
    ASSERT_EQ(Window()->GetModel()->rowCount(), 4);
    EXPECT_EQ(Column(0)[2], "Send Request");
    EXPECT_EQ(Column(0)[3], "Timeout");
    EXPECT_EQ(Column(1)[3], "Time_A.GetTime");
    EXPECT_GE(std::stoi(Column(2)[3]), 1000);
    SaveShot(*Window(), "diagnostic_window");

    // Paused from the context menu, calls leave no rows; Clear All empties the list.
    QMenu* menu = Window()->UpdateContextMenu();
    // UpdateContextMenu sets which entries are enabled from the present state. It is called again
    // after each change below, because the actions would otherwise show the state from before it.
    EXPECT_TRUE(Window()->GetMenuAction(ID_DIAGNOSTIC_PAUSE)->isEnabled());
    EXPECT_FALSE(Window()->GetMenuAction(ID_DIAGNOSTIC_CONTINUE)->isEnabled());
    EXPECT_FALSE(Window()->GetMenuAction(ID_MODBUS_GATEWAY_DIAGNOSTIC)->isEnabled());
    EXPECT_EQ(menu->actions().size(), 6);
    Window()->GetMenuAction(ID_DIAGNOSTIC_PAUSE)->trigger();
    // The timed-out call's worker may still hold the client: wait until it answers again.
    for (int i = 0; i < 100 && !m_App->GetRpcServices().GetDeviceInfo(info); ++i)
        QTest::qWait(50);
    // However many tries the loop above needed, none of them may have left a row while paused. The
    // loop ends after 100 tries, with 50 ms between them.
    EXPECT_EQ(Window()->GetModel()->rowCount(), 4);
    Window()->UpdateContextMenu();
    EXPECT_FALSE(Window()->GetMenuAction(ID_DIAGNOSTIC_PAUSE)->isEnabled());
    Window()->GetMenuAction(ID_DIAGNOSTIC_CONTINUE)->trigger();
    ASSERT_TRUE(m_App->GetRpcServices().GetDeviceInfo(info));
    // 4 rows plus the 2 of this call: what was called during the pause is not added afterwards.
    EXPECT_EQ(Window()->GetModel()->rowCount(), 6);
    Window()->UpdateContextMenu();
    Window()->GetMenuAction(ID_DIAGNOSTIC_CLEAR_ALL)->trigger();
    EXPECT_EQ(Window()->GetModel()->rowCount(), 0);
    Window()->UpdateContextMenu();
    EXPECT_FALSE(Window()->GetMenuAction(ID_DIAGNOSTIC_CLEAR_ALL)->isEnabled());

    // Through the Modbus gateway the gateway's own window is offered.
    m_App->GetSettings().SetConnectionType("ModbusTcpIpGateway");
    Window()->UpdateContextMenu();
    EXPECT_TRUE(Window()->GetMenuAction(ID_MODBUS_GATEWAY_DIAGNOSTIC)->isEnabled());
    // Just the setting was changed, not the connection, so LAN is put back before Disconnect can
    // see the other type.
    m_App->GetSettings().SetConnectionType("LAN");
    m_App->Disconnect();
}

} // namespace
