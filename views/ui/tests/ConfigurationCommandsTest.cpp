// The IEC 61850 and SCADA configuration commands of a value list's window against the simulated
// relay, as the program hands them to the lists: Send IEC Configuration opens the send dialog on the
// recent SCD and sends it, Create SCD Example File and Create IID/ICD File write the files chosen in
// the save dialog, SCADA Configuration opens the mapping dialog. Without the dialogs the window says
// the command is not available.
#include "ViewsUiTestSupport.h"
#include "app/ui/CConfigurationDialogsUi.h"
#include "app/ui/CDlgIEC61850ConfigurationToDevice.h"
#include "app/ui/CDlgScadaConfiguration.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <fstream>
#include <iterator>

namespace
{

const char* const PROTECTION = "Protection - Protection functions and parameter sets";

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

    // The list of a node of the sample, its window active, with the relay connected.
    CMDIChildFrame* OpenConnectedList(const std::string& address, std::vector<std::string> options = {})
    {
        m_Relay = StartRelaySimulator(address, std::move(options));
        EXPECT_NE(m_Relay, nullptr);
        m_Environment.Set("QUARROW_PASSWORD", "secret");
        EXPECT_TRUE(Start({"/file:" + CopyOfSample().string(), "/TcpIp:" + address}));
        EXPECT_TRUE(m_App->Connect());
        m_Messages.Clear();
        DoubleClick(FindItem({PROTECTION, "Parameter set 1", "I> - ANSI 50/51"}));
        return m_Templates->GetActiveFrame();
    }

    std::unique_ptr<CPeerProcess> m_Relay;
};

TEST_F(ConfigurationCommandsTest, TheListWindowsCommandsOpenTheConfigurationDialogs)
{
    const std::filesystem::path kept = Path("iec61850.json");
    CConfigurationDialogsUi dialogs(*m_App);
    m_Templates->SetConfigurationDialogs(&dialogs);
    CMDIChildFrame* frame = OpenConnectedList("127.0.46.107", {"--iec61850-out", kept.string()});
    ASSERT_NE(frame, nullptr);
    const std::string scd =
        (std::filesystem::path(KESTRION_SOURCE_DIR) / "samples/iec61850/KSR-F400_Feeder_Ed2.scd").string();
    m_App->GetSettings().SetRecentIEC61850SCDFile(scd);

    // Send IEC Configuration: the send dialog on the recent SCD; Send Config. sends it.
    CModalScript script;
    script.OnDialog<CDlgIEC61850ConfigurationToDevice>(
        [&](CDlgIEC61850ConfigurationToDevice& dialog)
        {
            EXPECT_EQ(dialog.GetPathEdit()->text().toStdString(), scd);
            EXPECT_TRUE(dialog.GetSendButton()->isEnabled());
            dialog.GetSendButton()->click();
        });
    frame->OnCommand(ID_SEND_IEC_CONFIGURATION);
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
        frame->OnCommand(command);
        ASSERT_TRUE(script.Done());
        EXPECT_NE(ReadBytes(target).find("<SCL"), std::string::npos);
    }

    // SCADA Configuration: the mapping dialog, modal over the program.
    std::string title;
    script.OnDialog<CDlgScadaConfiguration>(
        [&](CDlgScadaConfiguration& dialog)
        {
            title = dialog.windowTitle().toStdString();
            SaveShot(dialog, "scada_from_list_window");
            dialog.reject();
        });
    frame->OnCommand(ID_SCADA_CONFIGURATION);
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(title, "SCADA Data Point Mapping Configuration");
    EXPECT_TRUE(m_Messages.Texts().empty());
}

TEST_F(ConfigurationCommandsTest, WithoutTheDialogsTheCommandIsNotAvailable)
{
    CMDIChildFrame* frame = OpenConnectedList("127.0.46.108");
    ASSERT_NE(frame, nullptr);
    frame->OnCommand(ID_SCADA_CONFIGURATION);
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_NE(m_Messages.Texts()[0].find("is not available"), std::string::npos) << m_Messages.Texts()[0];
}

} // namespace
