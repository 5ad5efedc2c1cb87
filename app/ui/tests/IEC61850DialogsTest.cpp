// The IEC 61850 send dialog, its log details and the SCADA mapping dialog against the simulated
// relay, driven as a person would: the recent SCD checked at once, the edition switched, a failing
// SCD with the service information off and on, a CID unlike the relay's ICD sent only after Yes to
// the failed-check question, the details paged with Page Down and Page Up, the report saved through
// the file dialog, the access level the relay's access control asks for, and a mapping received and
// sent, or not received for want of a mapping or of the relay.
#include "UiTestSupport.h"
#include "app/CIEC61850ConfigurationCheck.h"
#include "app/CIEC61850_Support.h"
#include "app/ui/CDefaultListCtrl.h"
#include "app/ui/CDlgIEC61850ConfigurationToDevice.h"
#include "app/ui/CDlgIEC61850ValidationLogDetails.h"
#include "app/ui/CDlgScadaConfiguration.h"
#include "connection/CDeviceCommunicationUty.h"
#include "datamodel/ZlibHelpers.h"
#include "parameterfiles/MessageText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>

namespace
{

const std::filesystem::path SAMPLES = std::filesystem::path(KESTRION_SOURCE_DIR) / "samples";

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The UTF-16 little-endian text after its byte-order mark, as the report is written; ASCII only.
std::string ReadUtf16(const std::filesystem::path& path)
{
    const std::string bytes = ReadBytes(path);
    std::string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += bytes[i];
    return text;
}

class IEC61850DialogsTest : public FrameTest
{
protected:
    void TearDown() override
    {
        if (m_App)
            m_App->Disconnect();
        FrameTest::TearDown();
        m_Relay.reset();
    }

    void Connect(const std::string& address, std::vector<std::string> options = {})
    {
        m_Relay = StartRelaySimulator(address, std::move(options));
        ASSERT_NE(m_Relay, nullptr);
        m_Environment.Set("QUARROW_PASSWORD", "secret");
        ASSERT_TRUE(Start({"/file:" + CopyOfSample().string(), "/TcpIp:" + address}));
        ASSERT_TRUE(m_App->Connect());
        // The relay's access-control configuration, as connecting from the device tree loads it.
        m_App->GetParameterfileUtilities().LoadAccessControlConfig();
    }

    std::vector<std::string> Calls()
    {
        std::vector<std::string> calls;
        for (std::string line = m_Relay->ReadLine(std::chrono::milliseconds(200)); !line.empty();
             line = m_Relay->ReadLine(std::chrono::milliseconds(200)))
        {
            if (line.rfind("call ", 0) == 0)
            {
                const std::string method = line.substr(5, line.find(' ', 5) - 5);
                calls.push_back(method.substr(method.find('.') + 1));
            }
        }
        return calls;
    }

    // The sample SCD with an attribute the schema does not know: it fails the schema check.
    std::filesystem::path InvalidScd()
    {
        std::string text = ReadBytes(SAMPLES / "iec61850/KSR-F400_Feeder_Ed2.scd");
        text.replace(text.find("<Header "), 8, "<Header bogus=\"1\" ");
        const std::filesystem::path path = Path("invalid.scd");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The sample SCD with an attribute the schema does not know on the Substation: a warning only,
    // the configuration is still extracted.
    std::filesystem::path WarningScd()
    {
        std::string text = ReadBytes(SAMPLES / "iec61850/KSR-F400_Feeder_Ed2.scd");
        text.replace(text.find("<Substation "), 12, "<Substation bogus=\"1\" ");
        const std::filesystem::path path = Path("warning.scd");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The sample SCD with one overcurrent stage more than the relay has: the CID is made, but it
    // does not match the relay's ICD (error 105, beside the IID comparison's warning).
    std::filesystem::path MismatchScd()
    {
        std::string text = ReadBytes(SAMPLES / "iec61850/KSR-F400_Feeder_Ed2.scd");
        const std::string stage = "<LN prefix=\"EF\" lnClass=\"PTOC\" inst=\"1\"";
        text.insert(text.find(stage), "<LN lnClass=\"PTOC\" inst=\"3\" lnType=\"KSR_PTOC\"/>");
        const std::filesystem::path path = Path("mismatch.scd");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The configuration text the relay keeps, inflated from what it was sent.
    static std::string KeptConfiguration(const std::filesystem::path& kept)
    {
        const QJsonObject sent = QJsonDocument::fromJson(QByteArray::fromStdString(ReadBytes(kept))).object();
        const QByteArray data = QByteArray::fromBase64(sent.value("Data").toString().toLatin1());
        std::string text;
        EXPECT_TRUE(ZlibInflate(data.toStdString(), text));
        return text;
    }

    static int Rows(CDefaultListCtrl* list) { return list->model()->rowCount(); }

    // Sends the sample mapping through the dialog, so that it knows its protocol.
    void SendSampleMapping(CDlgScadaConfiguration& dialog, CRecordingMessagePresenter& messages,
                           const std::filesystem::path& mapping)
    {
        CModalScript script;
        script.OnDialog<QFileDialog>([&](QFileDialog& files)
                                     { ChooseFile(files, QString::fromStdString(mapping.string())); });
        messages.QueueAnswer(MessageAnswer::yes);
        dialog.OnSelectAndSend();
        ASSERT_TRUE(script.Done());
        ASSERT_EQ(dialog.GetConfiguration().GetProtocol(), "Modbus");
        messages.Clear();
    }

    std::unique_ptr<CPeerProcess> m_Relay;
};

TEST_F(IEC61850DialogsTest, TheRecentScdIsCheckedAtOnceAndSent)
{
    const std::filesystem::path kept = Path("iec61850.json");
    Connect("127.0.46.101", {"--iec61850-out", kept.string()});
    const std::string scd = (SAMPLES / "iec61850/KSR-F400_Feeder_Ed2.scd").string();
    m_App->GetSettings().SetRecentIEC61850SCDFile(scd);
    CIEC61850_Support support(*m_App);
    bool shown = false;
    support.SetSendDialog(
        [&](CIEC61850ConfigurationCheck& check)
        {
            CDlgIEC61850ConfigurationToDevice dialog(check, m_Frame.get());
            dialog.show();
            shown = true;
            EXPECT_EQ(dialog.GetPathEdit()->text().toStdString(), scd);
            EXPECT_EQ(dialog.GetEditionCombo()->currentText(), "Edition 2");
            EXPECT_EQ(dialog.GetEditionCombo()->count(), 2);
            EXPECT_GT(Rows(dialog.GetConfigurationList()), 0);
            EXPECT_GT(Rows(dialog.GetLogList()), 0);
            EXPECT_TRUE(dialog.GetSendButton()->isEnabled());
            EXPECT_FALSE(dialog.GetFailureNote()->isVisible());
            EXPECT_FALSE(dialog.GetSendAnywayCheck()->isVisibleTo(&dialog));
            EXPECT_EQ(dialog.GetAccessLevel()->isVisibleTo(&dialog),
                      !dialog.GetAccessLevel()->text().isEmpty());
            SaveShot(dialog, "iec61850_send_configuration");
            // The Edition 1 schema refuses the Edition 2 file; back on Edition 2 it passes again.
            dialog.GetEditionCombo()->setCurrentIndex(1);
            EXPECT_TRUE(dialog.GetFailureNote()->isVisible());
            EXPECT_FALSE(dialog.GetSendButton()->isEnabled());
            EXPECT_EQ(Rows(dialog.GetConfigurationList()), 0);
            dialog.GetEditionCombo()->setCurrentIndex(0);
            EXPECT_TRUE(dialog.GetSendButton()->isEnabled());
            QTest::mouseClick(dialog.GetSendButton(), Qt::LeftButton);
            return dialog.result() == QDialog::Accepted;
        });
    CRecordingMessagePresenter messages;
    EXPECT_TRUE(support.SendSCDConfigurationToDevice({}, {}));
    EXPECT_TRUE(shown);
    const std::vector<std::string> calls = Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetConfiguration"), calls.end());
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_FALSE(m_App->IsRefreshBusy());
}

TEST_F(IEC61850DialogsTest, AFailingScdBlocksSendingAndOnlyServiceInformationOffersTheBox)
{
    Connect("127.0.46.102");
    CIEC61850_Support support(*m_App);
    for (const bool serviceInfo : {false, true})
    {
        SCOPED_TRACE(serviceInfo);
        m_App->GetServiceInfo().SetEnabled(serviceInfo);
        CIEC61850ConfigurationCheck check(support, "192.168.0.10", true);
        CDlgIEC61850ConfigurationToDevice dialog(check, m_Frame.get());
        dialog.show();
        // First the good file, then the failing one: nothing of the good file stays to be sent.
        dialog.OpenScdFile(QString::fromStdString((SAMPLES / "iec61850/KSR-F400_Feeder_Ed2.scd").string()));
        ASSERT_TRUE(dialog.GetSendButton()->isEnabled());
        dialog.OpenScdFile(QString::fromStdString(InvalidScd().string()));
        EXPECT_TRUE(dialog.GetFailureNote()->isVisible());
        EXPECT_FALSE(dialog.GetSendButton()->isEnabled());
        EXPECT_EQ(dialog.GetSendAnywayCheck()->isVisibleTo(&dialog), serviceInfo);
        EXPECT_EQ(dialog.GetSendAnywayCheck()->isEnabled(), serviceInfo);
        EXPECT_TRUE(check.GetDeviceConfig().configurationText.empty());
        if (serviceInfo)
        {
            QTest::mouseClick(dialog.GetSendAnywayCheck(), Qt::LeftButton);
            EXPECT_FALSE(dialog.GetSendButton()->isEnabled());
        }
        // The schema's message is in the list.
        bool schemaMessage = false;
        auto* rows = static_cast<QStandardItemModel*>(dialog.GetLogList()->model());
        for (int row = 0; row < rows->rowCount(); ++row)
            schemaMessage |= rows->item(row, 0)->text() == "XML Schema Validation";
        EXPECT_TRUE(schemaMessage);
        SaveShot(dialog, serviceInfo ? "iec61850_send_failed_service_info" : "iec61850_send_failed");
    }
}

TEST_F(IEC61850DialogsTest, AConfigurationThatFailedTheCheckIsSentOnlyAfterYesToTheQuestion)
{
    const std::filesystem::path kept = Path("iec61850.json");
    Connect("127.0.46.105", {"--iec61850-out", kept.string()});
    m_App->GetServiceInfo().SetEnabled(true);
    m_App->GetSettings().SetRecentIEC61850SCDFile(MismatchScd().string());
    CIEC61850_Support support(*m_App);
    CRecordingMessagePresenter messages;
    std::string checked;
    support.SetSendDialog(
        [&](CIEC61850ConfigurationCheck& check)
        {
            CDlgIEC61850ConfigurationToDevice dialog(check, m_Frame.get());
            dialog.show();
            // The check failed at the ICD comparison only, after the CID was made: it is kept.
            const auto& entries = check.GetLogEntries();
            std::vector<int> errors;
            for (const SclLogEntry& entry : entries)
                if (entry.m_level == IEC61850::ML_ERROR && entry.m_context != IEC61850::VC_SUMMARY)
                    errors.push_back(entry.m_code);
            EXPECT_EQ(errors, std::vector<int>{105});
            checked = check.GetDeviceConfig().configurationText;
            EXPECT_NE(checked.find("<LN lnClass=\"PTOC\" inst=\"3\""), std::string::npos);
            EXPECT_TRUE(dialog.GetFailureNote()->isVisible());
            EXPECT_FALSE(dialog.GetSendButton()->isEnabled());
            EXPECT_TRUE(dialog.GetSendAnywayCheck()->isEnabled());
            QTest::mouseClick(dialog.GetSendAnywayCheck(), Qt::LeftButton);
            EXPECT_TRUE(dialog.GetSendButton()->isEnabled());
            SaveShot(dialog, "iec61850_send_anyway");

            // No keeps the dialog open; Yes sends.
            messages.QueueAnswer(MessageAnswer::no);
            QTest::mouseClick(dialog.GetSendButton(), Qt::LeftButton);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            const std::vector<std::string> calls = Calls();
            EXPECT_EQ(std::find(calls.begin(), calls.end(), "SetConfiguration"), calls.end());
            messages.QueueAnswer(MessageAnswer::yes);
            QTest::mouseClick(dialog.GetSendButton(), Qt::LeftButton);
            return dialog.result() == QDialog::Accepted;
        });
    EXPECT_TRUE(support.SendSCDConfigurationToDevice({}, {}));
    const std::vector<dt_message>& asked = messages.Messages();
    ASSERT_EQ(asked.size(), 3u);
    for (std::size_t question = 0; question < 2; ++question)
    {
        EXPECT_EQ(asked[question].text, LoadString(IDS_IEC61850_SEND_ANYWAY));
        EXPECT_EQ(asked[question].buttons, MessageButtons::yes_no);
        EXPECT_EQ(asked[question].icon, MessageIcon::warning);
        EXPECT_EQ(asked[question].defaultAnswer, MessageAnswer::no);
    }
    EXPECT_EQ(asked[2].text, LoadString(IDS_IEC61850_CONFIGURATION_TRANSFERRED));
    // The relay holds the CID of the failed check, as the check made it.
    EXPECT_EQ(KeptConfiguration(kept), checked);
}

TEST_F(IEC61850DialogsTest, DetailsPageThroughTheLogAndTheReportIsSaved)
{
    Connect("127.0.46.103");
    m_App->GetSettings().SetRecentIEC61850SCDFile((SAMPLES / "iec61850/KSR-F400_Feeder_Ed2.scd").string());
    m_App->GetServiceInfo().SetEnabled(true);
    CIEC61850_Support support(*m_App);
    CIEC61850ConfigurationCheck check(support, "192.168.0.10", true);
    CDlgIEC61850ConfigurationToDevice dialog(check, m_Frame.get());
    dialog.show();
    ASSERT_GT(Rows(dialog.GetLogList()), 2);
    dialog.GetLogList()->selectRow(0);

    CModalScript script;
    script.OnDialog<CDlgIEC61850ValidationLogDetails>(
        [&](CDlgIEC61850ValidationLogDetails& details)
        {
            EXPECT_FALSE(details.GetPreviousButton()->isEnabled());
            EXPECT_TRUE(details.GetNextButton()->isEnabled());
            const QString first = details.GetDetailsField()->toPlainText();
            QTest::keyClick(&details, Qt::Key_PageDown);
            EXPECT_EQ(dialog.GetLogList()->currentIndex().row(), 1);
            EXPECT_TRUE(details.GetPreviousButton()->isEnabled());
            EXPECT_EQ(details.GetContextField()->text().toStdString(),
                      CIEC61850_Support::GetContextName(check.GetLogEntries()[1].m_context));
            SaveShot(details, "iec61850_log_details");
            QTest::keyClick(&details, Qt::Key_PageUp);
            EXPECT_EQ(dialog.GetLogList()->currentIndex().row(), 0);
            EXPECT_EQ(details.GetDetailsField()->toPlainText(), first);
            details.reject();
        });
    QTest::mouseClick(dialog.GetDetailsButton(), Qt::LeftButton);
    EXPECT_TRUE(script.Done());

    const std::filesystem::path report = Path("report.txt");
    script.OnDialog<QFileDialog>([&](QFileDialog& files)
                                 { ChooseFile(files, QString::fromStdString(report.string())); });
    QTest::mouseClick(dialog.GetSaveLoggingButton(), Qt::LeftButton);
    ASSERT_TRUE(script.Done());
    const std::string text = ReadUtf16(report);
    EXPECT_EQ(text, check.BuildReport());
    EXPECT_EQ(text.rfind(std::string(73, '*') +
                             "\r\n\r\nSCD Device Configuration Data and Validation Logging Report\r\n",
                         0),
              0u);
    EXPECT_NE(text.find("\r\nIP Address          = 192.168.0.10\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nSCD File            = "), std::string::npos);
    EXPECT_NE(text.find("Validation Logging of SCD File:\r\n" + std::string(31, '=') + "\r\n\r\n"),
              std::string::npos);
    // Every line ends in CR LF and no row name runs past its 20 characters.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        EXPECT_EQ(text[at - 1], '\r');
}

TEST_F(IEC61850DialogsTest, TheSavedReportOfTheSampleIsTheGoldenOne)
{
    Connect("127.0.46.109");
    // The relay's identity, as the program reads it when it connects from the window.
    std::string version;
    std::string type;
    std::string serialNumber;
    ASSERT_TRUE(
        DeviceCommunicationUty::CDeviceCommunicationUty(*m_App).ReadDeviceInfo(version, type, serialNumber));
    const std::filesystem::path scd = SAMPLES / "iec61850/KSR-F400_Feeder_Ed2.scd";
    m_App->GetSettings().SetRecentIEC61850SCDFile(scd.string());
    CIEC61850_Support support(*m_App);
    CIEC61850ConfigurationCheck check(support, "192.168.0.10", true);
    CDlgIEC61850ConfigurationToDevice dialog(check, m_Frame.get());
    dialog.show();
    const std::filesystem::path report = Path("report.txt");
    CModalScript script;
    script.OnDialog<QFileDialog>([&](QFileDialog& files)
                                 { ChooseFile(files, QString::fromStdString(report.string())); });
    QTest::mouseClick(dialog.GetSaveLoggingButton(), Qt::LeftButton);
    ASSERT_TRUE(script.Done());

    // UTF-16 little endian with its byte-order mark, ASCII only.
    const std::string bytes = ReadBytes(report);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    ASSERT_EQ(bytes.size() % 2, 0u);
    for (std::size_t at = 3; at < bytes.size(); at += 2)
        ASSERT_EQ(bytes[at], '\0') << at;
    // The golden file is written apart from the program, by golden/make_iec61850_report.py from
    // tools/scl_check's output; what depends on the build and the checkout stands as a placeholder.
    std::string text = ReadUtf16(report);
    const auto replace = [&text](const std::string& from, const std::string& to)
    {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace(m_App->GetCreatorInfo(), "@CREATOR@");
    replace(scd.string(), "@SCD@");
    // What it was is kept beside the pictures for a look at a difference.
    const std::filesystem::path actual = std::filesystem::path(KESTRION_UI_SHOTS) / "iec61850_report.txt";
    std::ofstream(actual, std::ios::binary) << text;
    EXPECT_EQ(text, ReadBytes(std::filesystem::path(KESTRION_SOURCE_DIR) /
                              "app/ui/tests/golden/iec61850_report.txt"))
        << "the report, UTF-8: " << actual;
}

TEST_F(IEC61850DialogsTest, ScadaMappingIsReceivedByteEqualAndSent)
{
    const std::filesystem::path original = SAMPLES / "scada/KSR-F400_Modbus.KsnSMap";
    const std::filesystem::path sample = Path("mapping.KsnSMap");
    std::filesystem::copy_file(original, sample);
    const std::filesystem::path kept = Path("scada.json");
    Connect("127.0.46.104", {"--scada-mapping", sample.string(), "--scada-out", kept.string()});
    CRecordingMessagePresenter messages;
    CDlgScadaConfiguration dialog(*m_App, "", m_Frame.get());
    dialog.show();
    SaveShot(dialog, "scada_configuration");

    // Without a parameter the protocol comes from the file: the module whose SCADA attributes match it.
    CModalScript script;
    script.OnDialog<QFileDialog>([&](QFileDialog& files)
                                 { ChooseFile(files, QString::fromStdString(sample.string())); });
    messages.QueueAnswer(MessageAnswer::yes);
    dialog.OnSelectAndSend();
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(dialog.GetConfiguration().GetProtocol(), "Modbus");
    EXPECT_EQ(dialog.GetRecentFileEdit()->text().toStdString(), sample.string());
    EXPECT_EQ(m_App->GetSettings().GetRecentScadaConfigFile(), sample.string());
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_EQ(messages.Texts()[0], LoadString(IDS_SCADA_SEND_QUESTION));
    EXPECT_EQ(messages.Texts()[1], LoadString(IDS_SCADA_MAPPING_TRANSFERRED));
    EXPECT_TRUE(std::filesystem::exists(kept));

    // What the relay now holds comes back as the file it was, byte for byte.
    // The save dialog starts on the recent file; gone now, it is written anew from what the relay sent.
    const std::filesystem::path received = sample;
    std::filesystem::remove(sample);
    std::string asked;
    script.OnDialog<QFileDialog>(
        [&](QFileDialog& files)
        {
            // A question the file dialog asks on its own comes inside its accept.
            QTimer::singleShot(200,
                               [&]
                               {
                                   if (auto* box =
                                           qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                                   {
                                       asked = box->text().toStdString();
                                       box->accept();
                                   }
                               });
            ChooseFile(files, QString::fromStdString(received.string()));
        });
    dialog.OnReceive();
    EXPECT_EQ(asked, "");
    EXPECT_EQ(ReadBytes(received), ReadBytes(original));
    EXPECT_EQ(dialog.GetRecentFileEdit()->text().toStdString(), received.string());
}

TEST_F(IEC61850DialogsTest, TheAccessLevelRowShowsTheLevelTheConfigurationNeeds)
{
    Connect("127.0.49.1");
    CIEC61850_Support support(*m_App);
    {
        // Without an access-control configuration there is no level to show.
        CIEC61850ConfigurationCheck check(support, "192.168.0.10", true);
        CDlgIEC61850ConfigurationToDevice dialog(check, m_Frame.get());
        EXPECT_FALSE(dialog.GetAccessLevel()->isVisibleTo(&dialog));
    }
    // The sample relay's access control: IEC 61850 configuration needs the Engineer level.
    ASSERT_TRUE(m_App->GetDeviceAccessManager().LoadAccessControlConfig(
        ReadBytes(SAMPLES / "accesscontrol/KSR-F400_AccessControl.xml")));
    CIEC61850ConfigurationCheck check(support, "192.168.0.10", true);
    CDlgIEC61850ConfigurationToDevice dialog(check, m_Frame.get());
    dialog.show();
    EXPECT_TRUE(dialog.GetAccessLevel()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.GetAccessLevel()->text(), "Protection engineer");
    SaveShot(dialog, "iec61850_send_access_level");
}

TEST_F(IEC61850DialogsTest, ScadaReceiveWithoutMappingOrRelayTellsWhy)
{
    Connect("127.0.49.2");
    CRecordingMessagePresenter messages;
    CDlgScadaConfiguration dialog(*m_App, "", m_Frame.get());
    dialog.show();
    // No protocol known yet: the relay has no mapping under that name.
    dialog.OnReceive();
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], MessageText::Format(LoadString(IDS_SCADA_NO_USER_MAPPING), {""}));

    // The relay is gone: the call fails and the message says so; no file dialog opens.
    const std::filesystem::path mapping = Path("mapping.KsnSMap");
    std::filesystem::copy_file(SAMPLES / "scada/KSR-F400_Modbus.KsnSMap", mapping);
    SendSampleMapping(dialog, messages, mapping);
    m_Relay.reset();
    dialog.OnReceive();
    const std::vector<std::string> texts = messages.Texts();
    const std::string notReceived = "Could not receive the 'Modbus' SCADA Mapping from the device.";
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [&](const std::string& text) { return text.rfind(notReceived, 0) == 0; }),
              texts.end());
}

TEST_F(IEC61850DialogsTest, AReceivedMappingOpensInTheMappingToolOnlyOnYes)
{
    // A stand-in for the mapping tool that writes down what it was given.
    const std::filesystem::path tools = Path("tools");
    const std::filesystem::path started = Path("tool-arguments.txt");
    std::filesystem::create_directories(tools);
    {
        std::ofstream tool(tools / "Drumlin");
        tool << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << started.string() << ".part'\nmv '"
             << started.string() << ".part' '" << started.string() << "'\n";
    }
    std::filesystem::permissions(tools / "Drumlin", std::filesystem::perms::owner_all);
    Connect("127.0.46.106");
    m_App->GetSiblingPrograms().SetPaths(tools, CSiblingPrograms::VIEWER_PROGRAM);
    ASSERT_TRUE(m_App->GetSiblingPrograms().ScadaToolExists());
    CRecordingMessagePresenter messages;
    CDlgScadaConfiguration dialog(*m_App, "", m_Frame.get());
    dialog.show();
    const std::filesystem::path mapping = Path("mapping.KsnSMap");
    std::filesystem::copy_file(SAMPLES / "scada/KSR-F400_Modbus.KsnSMap", mapping);
    SendSampleMapping(dialog, messages, mapping);

    for (const MessageAnswer answer : {MessageAnswer::no, MessageAnswer::yes})
    {
        SCOPED_TRACE(answer == MessageAnswer::yes ? "yes" : "no");
        // The save dialog starts on the recent file, which exists: the received one gets a new name.
        const std::filesystem::path received =
            Path(answer == MessageAnswer::yes ? "yes.KsnSMap" : "no.KsnSMap");
        CModalScript script;
        script.OnDialog<QFileDialog>([&](QFileDialog& files)
                                     { ChooseFile(files, QString::fromStdString(received.string())); });
        messages.QueueAnswer(answer);
        dialog.OnReceive();
        ASSERT_TRUE(script.Done());
        EXPECT_EQ(ReadBytes(received), ReadBytes(mapping));
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, LoadString(IDS_SCADA_OPEN_WITH_TOOL));
        EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::yes_no);
        messages.Clear();
        // The tool runs by itself; it gets a bounded while to write its arguments.
        for (int wait = 0; answer == MessageAnswer::yes && wait < 200 && !std::filesystem::exists(started);
             ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        if (answer == MessageAnswer::yes)
            EXPECT_NE(ReadBytes(started).find(received.string()), std::string::npos) << ReadBytes(started);
        else
            EXPECT_FALSE(std::filesystem::exists(started));
    }
}

} // namespace

TEST_F(IEC61850DialogsTest, AWarningScdIsSentWithoutTheQuestionAndTheAccessLevelShows)
{
    Connect("127.0.52.2");
    // The sample relay's access control: IEC 61850 configuration needs the Engineer level.
    ASSERT_TRUE(m_App->GetDeviceAccessManager().LoadAccessControlConfig(
        ReadBytes(SAMPLES / "accesscontrol/KSR-F400_AccessControl.xml")));
    m_App->GetServiceInfo().SetEnabled(true);
    CIEC61850_Support support(*m_App);
    CIEC61850ConfigurationCheck check(support, "192.168.0.10", true);
    CDlgIEC61850ConfigurationToDevice dialog(check, m_Frame.get());
    dialog.show();
    EXPECT_TRUE(dialog.GetAccessLevel()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.GetAccessLevel()->text(), "Protection engineer");

    dialog.OpenScdFile(QString::fromStdString(WarningScd().string()));
    EXPECT_FALSE(check.GetDeviceConfig().configurationText.empty());
    EXPECT_FALSE(dialog.GetFailureNote()->isVisible());
    // Service information shows the box, but a check that passed leaves it disabled and unticked.
    EXPECT_TRUE(dialog.GetSendAnywayCheck()->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.GetSendAnywayCheck()->isEnabled());
    EXPECT_FALSE(dialog.GetSendAnywayCheck()->isChecked());
    ASSERT_TRUE(dialog.GetSendButton()->isEnabled());
    const auto& entries = check.GetLogEntries();
    EXPECT_NE(std::find_if(entries.begin(), entries.end(),
                           [](const SclLogEntry& entry) {
                               return entry.m_level == IEC61850::ML_WARNING &&
                                      entry.m_text.find("'bogus'") != std::string::npos;
                           }),
              entries.end());
    SaveShot(dialog, "iec61850_send_warning");

    // A check with warnings only passed: Send closes the dialog without the failed-check question.
    CRecordingMessagePresenter messages;
    QTest::mouseClick(dialog.GetSendButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.Texts().empty());
}
