// A motor start end to end: Quarrow's main frame connected to the simulated motor relay of the
// sample (samples/motor), its start recorder list, a start record received and saved, the viewer
// choice and the motor protection curve drawn from the record through the Trevalin plug-in of the
// program folder; recording_dump reads the saved container. Beside it the three outcomes of the
// viewer choice for a start recorder file opened from disk, with a stand-in viewer that writes
// down its arguments.
#include "recorders/ui/CDlgMotorProtectionCurve.h"
#include "recorders/ui/CDlgMotorStartRecordViewerSelection.h"

#include "RecordersUiTestSupport.h"
#include "platform/StringIds.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const fs::path MOTOR = fs::path(KESTRION_SOURCE_DIR) / "samples/motor";
const char* const MOTOR_RECORDER = "Recorder";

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

class MotorStartRecordTest : public RecorderFrameTest
{
protected:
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
};

} // namespace

// Receive from the start recorder list of the simulated motor relay: the record is saved under
// the name chosen in the save dialog, the viewer choice offers the motor curve, and the curve
// dialog shows the record's start at its speed over the settings curves of set 1.
TEST_F(MotorStartRecordTest, AStartReceivedFromTheMotorRelayIsShownAgainstTheCurve)
{
    // The relay without a password, with the motor model, its parameter file and a start record.
    ConnectToRelay("127.0.43.1", {},
                   {"--model", (MOTOR / "KSR-M200_V1.00.dm").string(), "--parameters",
                    (MOTOR / "KSR-M200_V1.00.KsnPara").string(), "--start-recording",
                    (MOTOR / "KSR-M200_Start_Speed2.KsnSr").string(),
                    // The sample model has its English variant only.
                    "--info", "InstalledLanguages=str:eng"});
    if (HasFatalFailure())
        return;

    DoubleClick(FindItem({MOTOR_RECORDER, "Start recorder"}));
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
    const fs::path arguments = Folder() / "viewer.args";
    UseViewerStandIn(arguments);
    const fs::path record = Folder() / "start speed 1.KsnSr";
    fs::copy_file(MOTOR / "KSR-M200_Start_Speed1.KsnSr", record);

    // Without a relay the start recorder list's toolbar still opens a file.
    DoubleClick(FindItem({MOTOR_RECORDER, "Start recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    QAction* open = ToolbarButton(ID_OPEN_START_RECORDER_FILE);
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
        fs::remove(arguments);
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
            RecordedArguments(arguments, std::chrono::milliseconds(each.viewer ? 5000 : 200));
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
