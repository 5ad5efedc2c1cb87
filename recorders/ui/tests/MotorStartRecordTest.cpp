// A motor start end to end: Quarrow's main frame connected to the simulated motor relay of the
// sample (samples/motor), its start recorder list, a start record received and saved, the viewer
// choice and the motor protection curve drawn from the record through the Trevalin plug-in of the
// program folder; recording_dump reads the saved container. Beside it the three outcomes of the
// viewer choice for a start recorder file opened from disk, with a stand-in viewer that writes
// down its arguments.
#include "recorders/CRecorderDelegates.h"
#include "recorders/ui/CAppRecorderHost.h"
#include "recorders/ui/CDlgMotorProtectionCurve.h"
#include "recorders/ui/CDlgMotorStartRecordViewerSelection.h"
#include "recorders/ui/CRecorderDialogsUi.h"
#include "recorders/ui/CStartRecordWindowsUi.h"

#include "ViewsUiTestSupport.h"
#include "platform/StringIds.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const fs::path MOTOR = fs::path(KESTRION_SOURCE_DIR) / "samples/motor";
const char* const RECORDER = "Recorder";

// What the curve dialog showed when the script closed it.
struct dt_shown_curve
{
    bool shown = false;
    std::string recordedName;
    std::size_t recordedPoints = 0;
    std::vector<std::string> rows;
    int sets = 0;
    std::string chartInfo;
};

// Reads the curve dialog as a person sees it, takes its picture and closes it.
void ReadCurveDialog(CDlgMotorProtectionCurve& dialog, dt_shown_curve& shown, const char* shot)
{
    shown.shown = true;
    shown.recordedName = dialog.GetSeries().GetSeries()[0].name;
    shown.recordedPoints = dialog.GetSeries().GetSeries()[0].points.size();
    for (int row = 0; row < dialog.GetCurveList()->count(); ++row)
        shown.rows.push_back(dialog.GetCurveList()->item(row)->text().toStdString());
    shown.sets = dialog.GetParameterSetCombo()->count();
    if (auto* info = dialog.findChild<QPlainTextEdit*>())
        shown.chartInfo = info->toPlainText().toStdString();
    SaveShot(dialog, shot);
    dialog.reject();
}

class MotorStartRecordTest : public ViewsFrameTest
{
protected:
    void SetUp() override
    {
        ViewsFrameTest::SetUp();
        m_Host = std::make_unique<CAppRecorderHost>(*m_App);
        m_Dialogs = std::make_unique<CRecorderDialogsUi>(m_App.get(), *m_Host, m_Frame.get());
        m_Delegates = std::make_unique<CRecorderDelegates>(*m_Host, m_Dialogs.get());
        m_Templates->SetRecorderDelegates(m_Delegates.get());
        m_StartWindows = std::make_unique<CStartRecordWindowsUi>(*m_App, m_Host.get(), m_Frame.get());
        m_App->SetStartRecordWindows(m_StartWindows.get());
    }
    void TearDown() override
    {
        if (m_App)
            m_App->SetStartRecordWindows(nullptr);
        ViewsFrameTest::TearDown();
        m_StartWindows.reset();
        m_Delegates.reset();
        m_Dialogs.reset();
        m_Host.reset();
        m_Relay.reset();
    }

    // A stand-in in the viewer's name in a folder of the test's own, writing down its arguments.
    void UseStandInViewer()
    {
        const fs::path programs = Folder() / "programs";
        fs::create_directories(programs);
        {
            std::ofstream viewer(programs / CSiblingPrograms::VIEWER_PROGRAM);
            viewer << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << ViewerArguments().string() << ".part'\nmv '"
                   << ViewerArguments().string() << ".part' '" << ViewerArguments().string() << "'\n";
        }
        fs::permissions(programs / CSiblingPrograms::VIEWER_PROGRAM, fs::perms::owner_all);
        m_App->GetSiblingPrograms().SetPaths(programs, CSiblingPrograms::VIEWER_PROGRAM);
    }
    fs::path ViewerArguments() { return Folder() / "viewer.args"; }

    // The stand-in runs on its own: its arguments are waited for a bounded time; none when it
    // was not started.
    std::vector<std::string> ViewerLines(std::chrono::milliseconds wait)
    {
        for (auto waited = std::chrono::milliseconds(0); waited < wait && !fs::exists(ViewerArguments());
             waited += std::chrono::milliseconds(25))
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::ifstream written(ViewerArguments());
        std::vector<std::string> lines;
        for (std::string line; std::getline(written, line);)
            lines.push_back(line);
        return lines;
    }

    // The program with the motor relay's sample parameter file open.
    void OpenMotorSample()
    {
        const fs::path copy = Path("motor.KsnPara");
        fs::copy_file(MOTOR / "KSR-M200_V1.00.KsnPara", copy, fs::copy_options::overwrite_existing);
        ASSERT_TRUE(Start({"/file:" + copy.string()}));
        ASSERT_NE(m_App->GetModel(), nullptr);
        EXPECT_TRUE(m_Messages.Texts().empty()) << m_Messages.Texts().front();
        m_Messages.Clear();
    }

    std::unique_ptr<CPeerProcess> m_Relay;
    std::unique_ptr<CAppRecorderHost> m_Host;
    std::unique_ptr<CRecorderDialogsUi> m_Dialogs;
    std::unique_ptr<CRecorderDelegates> m_Delegates;
    std::unique_ptr<CStartRecordWindowsUi> m_StartWindows;
};

} // namespace

// Receive from the start recorder list of the simulated motor relay: the record is saved under
// the name chosen in the save dialog, the viewer choice offers the motor curve, and the curve
// dialog shows the record's start at its speed over the settings curves of set 1.
TEST_F(MotorStartRecordTest, AStartReceivedFromTheMotorRelayIsShownAgainstTheCurve)
{
    m_Relay =
        StartRelaySimulator("127.0.43.1", {"--model", (MOTOR / "KSR-M200_V1.00.dm").string(), "--parameters",
                                           (MOTOR / "KSR-M200_V1.00.KsnPara").string(), "--start-recording",
                                           (MOTOR / "KSR-M200_Start_Speed2.KsnSr").string(),
                                           // The sample model has its English variant only.
                                           "--info", "InstalledLanguages=str:eng"});
    ASSERT_NE(m_Relay, nullptr);
    ASSERT_TRUE(Start({"/TcpIp:127.0.43.1"}));
    Command(ID_RECEIVE_PARAMETER);
    ASSERT_NE(m_App->GetModel(), nullptr);
    ASSERT_TRUE(m_App->IsConnected());
    m_Messages.Clear();

    DoubleClick(FindItem({RECORDER, "Start recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
    ASSERT_GT(control.GetList().GetRowCount(), 0);
    control.SelectRow(0);
    QMenu menu;
    ASSERT_TRUE(control.FillContextMenu(menu, 0));
    QAction* receive = menu.defaultAction();
    ASSERT_NE(receive, nullptr);
    ASSERT_EQ(receive->data().toUInt(), ID_RECEIVE_START_RECORDER);

    const fs::path saved = Folder() / "motor start.KsnSr";
    CModalScript script;
    std::string suffix;
    bool curveOffered = false;
    std::string viewerText;
    dt_shown_curve shown;
    script.OnDialog<QFileDialog>(
        [&](QFileDialog& dialog)
        {
            suffix = dialog.defaultSuffix().toStdString();
            ChooseFile(dialog, QString::fromStdString(saved.string()));
        });
    script.OnDialog<CDlgMotorStartRecordViewerSelection>(
        [&](CDlgMotorStartRecordViewerSelection& dialog)
        {
            curveOffered =
                dialog.GetMotorCurveButton()->isEnabled() && dialog.GetMotorCurveText()->isEnabled();
            viewerText = dialog.GetViewerText()->text().toStdString();
            SaveShot(dialog, "motor_start_viewer_choice");
            dialog.GetMotorCurveButton()->click();
        });
    script.OnDialog<CDlgMotorProtectionCurve>(
        [&](CDlgMotorProtectionCurve& dialog)
        { ReadCurveDialog(dialog, shown, "motor_start_received_curve"); });
    m_Messages.QueueAnswer(MessageAnswer::yes);
    m_Templates->GetActiveFrame()->OnCommand(receive->data().toUInt());
    QApplication::processEvents();
    EXPECT_TRUE(script.Done()) << script.Left() << " dialogs not shown";
    EXPECT_EQ(suffix, "KsnSr");
    ASSERT_TRUE(fs::exists(saved)) << saved;

    EXPECT_TRUE(curveOffered);
    EXPECT_EQ(viewerText, "Display with application \"" + m_App->GetViewerName() + "\"");
    ASSERT_TRUE(shown.shown);
    EXPECT_EQ(shown.recordedName, "Start Curve (Motor . Motor current)");
    EXPECT_EQ(shown.recordedPoints, 1199u);
    EXPECT_EQ(shown.rows,
              (std::vector<std::string>{"I1> stall", "I2> short circuit", "I4> jam", "I6> high-set"}));
    EXPECT_EQ(shown.sets, 2);
    // The record was made at the second speed.
    EXPECT_NE(shown.chartInfo.find(saved.string()), std::string::npos) << shown.chartInfo;
    EXPECT_NE(shown.chartInfo.find("KSR-M200"), std::string::npos) << shown.chartInfo;
    EXPECT_NE(shown.chartInfo.find("Motor . Motor at speed 2 = 1"), std::string::npos) << shown.chartInfo;
    // The receive question only; the plug-in read the file without a message.
    EXPECT_EQ(m_Messages.Texts().size(), 1u);

    // The saved container as the recorder viewer's plug-in reads it.
    const std::string command =
        std::string(RECORDING_DUMP) + " " + TREVALIN_LIBRARY_PATH + " '" + saved.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string dump;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        dump.append(buffer, read);
    EXPECT_EQ(::pclose(pipe), 0) << dump.substr(0, 2000);
    EXPECT_NE(dump.find("sampleCount,1210"), std::string::npos) << dump.substr(0, 2000);
    EXPECT_NE(dump.find("Motor . Motor current"), std::string::npos);
}

// "&Open Start Recorder File..." from the start recorder list of the opened sample, without a
// relay: each outcome of the viewer choice. The viewer starts on the file at once, without a
// further question; the motor curve opens the curve dialog and not the viewer; Cancel does neither.
TEST_F(MotorStartRecordTest, TheViewerChoiceOfAnOpenedStartRecorderFile)
{
    OpenMotorSample();
    if (HasFatalFailure())
        return;
    UseStandInViewer();
    const fs::path record = Folder() / "start speed 1.KsnSr";
    fs::copy_file(MOTOR / "KSR-M200_Start_Speed1.KsnSr", record);

    // Without a relay the start recorder list's toolbar still opens a file.
    DoubleClick(FindItem({RECORDER, "Start recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    QAction* open = nullptr;
    for (QAction* action : m_Templates->GetActiveFrame()->GetToolBar()->actions())
        if (action->data().toUInt() == ID_OPEN_START_RECORDER_FILE)
            open = action;
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isEnabled());
    EXPECT_TRUE(m_Messages.Texts().empty()) << m_Messages.Texts().front();

    const struct
    {
        const char* name;
        int choice; // the button: 1 viewer, 2 motor curve, 0 Cancel
        bool viewer;
        bool curve;
    } cases[] = {{"viewer", 1, true, false}, {"motor curve", 2, false, true}, {"cancel", 0, false, false}};
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.name);
        fs::remove(ViewerArguments());
        m_Messages.Clear();
        CModalScript script;
        dt_shown_curve shown;
        script.OnDialog<QFileDialog>([&](QFileDialog& dialog)
                                     { ChooseFile(dialog, QString::fromStdString(record.string())); });
        script.OnDialog<CDlgMotorStartRecordViewerSelection>(
            [&](CDlgMotorStartRecordViewerSelection& dialog)
            {
                EXPECT_TRUE(dialog.GetMotorCurveButton()->isEnabled());
                (each.choice == 1   ? dialog.GetViewerButton()
                 : each.choice == 2 ? dialog.GetMotorCurveButton()
                                    : dialog.GetCancelButton())
                    ->click();
            });
        if (each.curve)
            script.OnDialog<CDlgMotorProtectionCurve>(
                [&](CDlgMotorProtectionCurve& dialog)
                { ReadCurveDialog(dialog, shown, "motor_start_opened_curve"); });
        m_Templates->GetActiveFrame()->OnCommand(ID_OPEN_START_RECORDER_FILE);
        QApplication::processEvents();
        EXPECT_TRUE(script.Done()) << script.Left() << " dialogs not shown";
        EXPECT_TRUE(m_Messages.Texts().empty()) << m_Messages.Texts().front();
        const std::vector<std::string> lines =
            ViewerLines(std::chrono::milliseconds(each.viewer ? 5000 : 200));
        if (each.viewer)
        {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front(), "/file:" + record.string());
        }
        else
            EXPECT_TRUE(lines.empty()) << lines.front();
        EXPECT_EQ(shown.shown, each.curve);
        if (each.curve)
        {
            EXPECT_EQ(shown.recordedPoints, 1199u);
            EXPECT_NE(shown.chartInfo.find("Motor . Motor at speed 2 = 0"), std::string::npos)
                << shown.chartInfo;
        }
    }
}
