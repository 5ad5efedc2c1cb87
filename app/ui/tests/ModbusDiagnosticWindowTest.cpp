// The Modbus gateway's diagnostic window on a connection through the tunnel (a libmodbus gateway
// peer in front of the simulated relay): opened from the communication diagnostic window, its
// title and columns, the tunnel's rows with the device method being called, and closing it.
#include "RpcTestPeers.h"
#include "UiTestSupport.h"
#include "app/ui/CDlgDeviceCommunicationDiagnostic.h"
#include "app/ui/CModbusTunnel_DiagnosticDlg.h"
#include "platform/StringIds.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>

namespace
{

// The two peers are fixture members rather than locals of the test body, so they outlive an early
// return from a failed ASSERT and end in the fixed order of TearDown.
class ModbusDiagnosticWindowTest : public FrameTest
{
protected:
    void TearDown() override
    {
        // The base teardown goes first, while both peers still run. The gateway then ends before
        // the relay, because it was started with the relay's address and port.
        FrameTest::TearDown();
        m_Gateway.reset();
        m_Relay.reset();
    }

    std::unique_ptr<CPeerProcess> m_Relay;
    std::unique_ptr<CPeerProcess> m_Gateway;
};

TEST_F(ModbusDiagnosticWindowTest, TheTunnelsStepsAreRowsOfTheGatewayWindow)
{
    // The relay has to be up first: the port it reports is an argument of the gateway. Each peer
    // has a loopback address of its own.
    m_Relay = std::make_unique<CPeerProcess>(
        "relay_sim.py", std::vector<std::string>{"--address", "127.0.44.200", "--lifetime", "100"});
    const int relayPort = PeerPort(*m_Relay);
    ASSERT_GT(relayPort, 0);
    const std::string settings = "Software\\Vok\\Kestrion\\Omnivel\\Settings";
    m_Gateway = std::make_unique<CPeerProcess>(
        "modbus_gateway_peer.py",
        std::vector<std::string>{"--address", "127.0.44.201", "--relay-address", "127.0.44.200",
                                 "--relay-port", std::to_string(relayPort), "--lifetime", "100"});
    const int gatewayPort = PeerPort(*m_Gateway);
    ASSERT_GT(gatewayPort, 0);
    CRegistryChanges changes;
    changes.SetString(settings, "ConnectionType", "ModbusTcpIpGateway");
    changes.SetString(settings, "TcpIpAddressModbusGateway", "127.0.44.201");
    changes.SetDword(settings, "ModbusTcpPort", static_cast<std::uint32_t>(gatewayPort));
    changes.SetDword(settings, "ModbusTunnelPort", static_cast<std::uint32_t>(FreeLoopbackPort()));
    // The login gets a fifth of it: room for a busy machine.
    changes.SetDword(settings, "DeviceServiceTimeout", 60000);
    // The settings are committed before Start, so the application finds the gateway's address and
    // both ports when it comes up.
    ASSERT_TRUE(CRegistryHive::User().Commit(changes, nullptr));
    ASSERT_TRUE(Start());
    m_Frame->setGeometry(20, 20, 1000, 500);
    m_Frame->show();

    Command(ID_DIAGNOSTIC_WINDOW);
    CDlgDeviceCommunicationDiagnostic* diagnostic = m_Frame->GetDiagnosticWindow();
    ASSERT_NE(diagnostic, nullptr);
    // The state of the menu actions is brought up to date by this call, so it precedes each look
    // at isEnabled or isChecked.
    diagnostic->UpdateContextMenu();
    QAction* command = diagnostic->GetMenuAction(ID_MODBUS_GATEWAY_DIAGNOSTIC);
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
    CModbusTunnel_DiagnosticDlg* window = diagnostic->GetModbusDiagnostic();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Omnivel - Modbus Gateway Communication Diagnostic");
    // Header text and least width in pixels. The width of the last column, Details, is not
    // checked.
    const std::pair<const char*, int> columns[] = {
        {"Status", 210}, {"Servicename", 170}, {"Current Time", 140}, {"Details", 390}};
    // The widths of the design at least; the status and the time are never cut.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(window->GetList()->horizontalHeaderItem(i)->text().toStdString(), columns[i].first);
        if (i < 3)
        {
            EXPECT_GE(window->GetList()->horizontalHeader()->sectionSize(i), columns[i].second);
        }
    }
    diagnostic->UpdateContextMenu();
    EXPECT_TRUE(command->isChecked());

    // The window is already open when the connection starts, so the tunnel's first steps, such as
    // the listening socket, can be looked for among its rows.
    ASSERT_TRUE(m_App->Connect());
    QApplication::processEvents();
    const QTableWidget* list = window->GetList();
    ASSERT_GT(list->rowCount(), 5);
    bool listen = false;
    bool request = false;
    bool login = false;
    for (int row = 0; row < list->rowCount(); ++row)
    {
        const std::string status = list->item(row, 0)->text().toStdString();
        const std::string details = list->item(row, 3)->text().toStdString();
        // The flags gather over all rows: one match anywhere is enough, and the order of the rows
        // does not matter. The expectations inside the loop, in contrast, hold for every row.
        listen |= status == "Proxy Socket: (Listen)";
        // rfind from position 0 can match only at the start, so this is a test for a prefix; the
        // rest of the packet text is left open.
        request |= status == "Modbus Management" && details.rfind("Send Request Packet:", 0) == 0;
        login |= list->item(row, 1)->text() == "Connection_A.Login";
        EXPECT_FALSE(list->item(row, 2)->text().isEmpty());
        const QFontMetrics metrics = list->fontMetrics();
        // The text is measured in the list's own font, so the check follows the fonts of the
        // machine instead of a fixed width.
        EXPECT_LE(metrics.horizontalAdvance(list->item(row, 2)->text()), list->columnWidth(2))
            << "the time is not cut";
        if (status == "Proxy Socket: (Listen)")
        {
            EXPECT_EQ(list->item(row, 1)->text(), "") << "no call is under way while the tunnel starts";
        }
    }
    EXPECT_TRUE(listen);
    EXPECT_TRUE(request);
    EXPECT_TRUE(login) << "the device method being called";
    EXPECT_EQ(list->currentRow(), list->rowCount() - 1) << "the newest row is selected";
    SaveShot(*window, "modbus_gateway_diagnostic");

    // The same command works as a switch: triggered a second time, it closes the window. The
    // getter then has to return null, not a pointer to a closed window.
    command->trigger();
    QApplication::processEvents();
    EXPECT_EQ(diagnostic->GetModbusDiagnostic(), nullptr);
    m_App->Disconnect();
}

} // namespace
