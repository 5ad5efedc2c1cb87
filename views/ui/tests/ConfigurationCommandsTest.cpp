// The IEC 61850 and SCADA configuration commands of the sample relay, as a user reaches them: the
// station bus and Modbus lists of the device tree open with their own toolbars, and the toolbar's
// buttons open the program's dialogs against the simulated relay. Send IEC Configuration sends the
// recent SCD, Create SCD Example File and Create IID/ICD File write the files chosen in the save
// dialog, SCADA Configuration opens the mapping dialog for the list's protocol. Without the dialogs
// the window says the command is not available.
#include "ViewsUiTestSupport.h"
#include "app/ui/CConfigurationDialogsUi.h"
#include "app/ui/CDlgIEC61850ConfigurationToDevice.h"
#include "app/ui/CDlgScadaConfiguration.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <fstream>
#include <iterator>

namespace
{

const char* const COMMUNICATION = "Communication";
const char* const STATION_BUS_LIST = "Station bus";
const char* const MODBUS_LIST = "Modbus RTU - Modbus RTU slave on the rear port";
const std::filesystem::path SAMPLES = std::filesystem::path(KESTRION_SOURCE_DIR) / "samples";

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ConfigurationCommandsTest : public ViewsFrameTest
{
protected:
    void TearDown() override
    {
        if (m_App)
            m_App->Disconnect();
        ViewsFrameTest::TearDown();
        m_Relay.reset();
    }

    // The sample opened with the relay simulated on the address, not yet connected.
    void StartWithRelay(const std::string& address, std::vector<std::string> options = {})
    {
        m_Relay = StartRelaySimulator(address, std::move(options));
        ASSERT_NE(m_Relay, nullptr);
        m_Environment.Set("QUARROW_PASSWORD", "secret");
        ASSERT_TRUE(Start({"/file:" + CopyOfSample().string(), "/TcpIp:" + address}));
    }

    // Opens the node's list from the device tree; its window, active.
    CMDIChildFrame* OpenList(const char* node)
    {
        DoubleClick(FindItem({COMMUNICATION, node}));
        CMDIChildFrame* frame = m_Templates->GetActiveFrame();
        if (frame == nullptr || frame->GetView() == nullptr)
            return nullptr;
        m_Frame->UpdateCommandUI();
        return frame;
    }

    // The toolbar's commands in order, 0 for a separator.
    static std::vector<std::uint32_t> Buttons(const CMDIChildFrame& frame)
    {
        std::vector<std::uint32_t> ids;
        for (QAction* action : frame.GetToolBar()->actions())
            ids.push_back(action->isSeparator() ? 0 : action->data().toUInt());
        return ids;
    }

    // The toolbar button of the command, visible on the toolbar; null when there is none.
    static QToolButton* Button(const CMDIChildFrame& frame, std::uint32_t id)
    {
        QAction* action = frame.GetToolBarAction(id);
        if (action == nullptr)
            return nullptr;
        auto* button = qobject_cast<QToolButton*>(frame.GetToolBar()->widgetForAction(action));
        return button != nullptr && button->isVisible() ? button : nullptr;
    }

    // Clicks the command's toolbar button, as a person would; false when it is missing or disabled.
    bool Click(const CMDIChildFrame& frame, std::uint32_t id)
    {
        QToolButton* button = Button(frame, id);
        if (button == nullptr || !button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        m_Frame->UpdateCommandUI();
        return true;
    }

    std::unique_ptr<CPeerProcess> m_Relay;
};

TEST_F(ConfigurationCommandsTest, TheStationBusListsToolbarSendsTheScdAndWritesTheFiles)
{
    const std::filesystem::path kept = Path("iec61850.json");
    CConfigurationDialogsUi dialogs(*m_App);
    m_Templates->SetConfigurationDialogs(&dialogs);
    StartWithRelay("127.0.52.10", {"--iec61850-out", kept.string()});
    const std::string scd = (SAMPLES / "iec61850/KSR-F400_Feeder_Ed2.scd").string();
    m_App->GetSettings().SetRecentIEC61850SCDFile(scd);

    // Offline the list already shows the IEC 61850 commands; only Create IID/ICD File needs no relay.
    CMDIChildFrame* frame = OpenList(STATION_BUS_LIST);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Buttons(*frame), (std::vector<std::uint32_t>{ID_MODIFY_PARAMETERS, 0, ID_FILE_PRINT, 0,
                                                           ID_CREATE_ICD_FILE, ID_SEND_IEC_CONFIGURATION, 0,
                                                           ID_CREATE_SCD_EXAMPLE, 0, ID_HELP_IEC61850}));
    for (const auto& [id, enabled] : {std::pair{ID_CREATE_ICD_FILE, true},
                                      {ID_SEND_IEC_CONFIGURATION, false},
                                      {ID_CREATE_SCD_EXAMPLE, false}})
    {
        ASSERT_NE(Button(*frame, id), nullptr) << id;
        EXPECT_EQ(Button(*frame, id)->isEnabled(), enabled) << id;
    }
    EXPECT_EQ(frame->GetToolBarAction(ID_SEND_IEC_CONFIGURATION)->toolTip().toStdString(),
              "Send IEC 61850 configuration");

    ASSERT_TRUE(m_App->Connect());
    m_Frame->UpdateCommandUI();
    m_Messages.Clear();
    SaveShot(*m_Frame, "iec61850_list_window");

    // Send IEC Configuration: the send dialog on the recent SCD; Send Config. sends it.
    CModalScript script;
    script.OnDialog<CDlgIEC61850ConfigurationToDevice>(
        [&](CDlgIEC61850ConfigurationToDevice& dialog)
        {
            EXPECT_EQ(dialog.GetPathEdit()->text().toStdString(), scd);
            EXPECT_TRUE(dialog.GetSendButton()->isEnabled());
            SaveShot(dialog, "iec61850_send_from_list_window");
            dialog.GetSendButton()->click();
        });
    ASSERT_TRUE(Click(*frame, ID_SEND_IEC_CONFIGURATION));
    ASSERT_TRUE(script.Done());
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_EQ(m_Messages.Texts(),
              std::vector<std::string>{LoadString(IDS_IEC61850_CONFIGURATION_TRANSFERRED)});
    m_Messages.Clear();

    // Create SCD Example File and Create IID/ICD File: the file chosen in the save dialog.
    for (const auto& [command, name] :
         {std::pair<std::uint32_t, const char*>{ID_CREATE_SCD_EXAMPLE, "example.scd"},
          {ID_CREATE_ICD_FILE, "relay.iid"}})
    {
        SCOPED_TRACE(name);
        const std::filesystem::path target = Path(name);
        script.OnDialog<QFileDialog>([&](QFileDialog& files)
                                     { ChooseFile(files, QString::fromStdString(target.string())); });
        ASSERT_TRUE(Click(*frame, command));
        ASSERT_TRUE(script.Done());
        EXPECT_NE(ReadBytes(target).find("<SCL"), std::string::npos);
    }
    EXPECT_TRUE(m_Messages.Texts().empty());
}

TEST_F(ConfigurationCommandsTest, TheModbusListsToolbarReceivesTheMappingOfItsProtocol)
{
    const std::filesystem::path original = SAMPLES / "scada/KSR-F400_Modbus.KsnSMap";
    CConfigurationDialogsUi dialogs(*m_App);
    m_Templates->SetConfigurationDialogs(&dialogs);
    StartWithRelay("127.0.52.11", {"--scada-mapping", original.string()});

    CMDIChildFrame* frame = OpenList(MODBUS_LIST);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Buttons(*frame), (std::vector<std::uint32_t>{ID_MODIFY_PARAMETERS, 0, ID_FILE_PRINT, 0,
                                                           ID_SCADA_CONFIGURATION, 0, ID_HELP_SCADA}));
    ASSERT_NE(Button(*frame, ID_SCADA_CONFIGURATION), nullptr);
    EXPECT_FALSE(Button(*frame, ID_SCADA_CONFIGURATION)->isEnabled());
    ASSERT_TRUE(m_App->Connect());
    m_Frame->UpdateCommandUI();
    m_Messages.Clear();
    SaveShot(*m_Frame, "scada_list_window");

    // The dialog knows the list's protocol before any file names one, so Receive asks the relay for
    // the Modbus mapping and saves what it holds.
    const std::filesystem::path received = Path("received.KsnSMap");
    std::string title;
    CModalScript script;
    script.OnDialog<CDlgScadaConfiguration>(
        [&](CDlgScadaConfiguration& dialog)
        {
            title = dialog.windowTitle().toStdString();
            EXPECT_EQ(dialog.GetConfiguration().GetProtocol(), "Modbus");
            EXPECT_EQ(dialog.GetConfiguration().GetProtocolVersion(), "1.1b3");
            SaveShot(dialog, "scada_from_list_window");
            CModalScript save;
            save.OnDialog<QFileDialog>([&](QFileDialog& files)
                                       { ChooseFile(files, QString::fromStdString(received.string())); });
            QTest::mouseClick(dialog.GetReceiveButton(), Qt::LeftButton);
            EXPECT_TRUE(save.Done());
            dialog.reject();
        });
    ASSERT_TRUE(Click(*frame, ID_SCADA_CONFIGURATION));
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(title, "SCADA Data Point Mapping Configuration");
    EXPECT_EQ(ReadBytes(received), ReadBytes(original));
    EXPECT_TRUE(m_Messages.Texts().empty());
}

TEST_F(ConfigurationCommandsTest, WithoutTheDialogsTheCommandIsNotAvailable)
{
    StartWithRelay("127.0.52.12");
    ASSERT_TRUE(m_App->Connect());
    CMDIChildFrame* frame = OpenList(MODBUS_LIST);
    ASSERT_NE(frame, nullptr);
    m_Messages.Clear();
    ASSERT_TRUE(Click(*frame, ID_SCADA_CONFIGURATION));
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_NE(m_Messages.Texts()[0].find("is not available"), std::string::npos) << m_Messages.Texts()[0];
}

} // namespace
