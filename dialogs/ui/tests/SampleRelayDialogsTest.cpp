// The sample relay's own logic equation, single-line page and project engineering entries in
// Quarrow, opened from the device tree as a person would: the page chosen in the project
// engineering dialog and saved, byte for byte, in the saved container; the equation edited and
// saved, its values read back by python; the commands the application routes to the open project
// engineering dialog and its print; the dialogs following a resize. Pictures go to shots/.
#include "CPeerProcess.h"
#include "DialogsFrameTest.h"
#include "app/ui/CDlgPrintLines.h"
#include "dialogs/ui/CDlgEditDeviceConfiguration.h"
#include "dialogs/ui/CDlgEditFileParameter.h"
#include "dialogs/ui/CDlgEditParameter.h"
#include "dialogs/ui/CDlgLogicEquationEditor.h"
#include "dialogs/ui/CDlgProjectEngineering.h"
#include "dialogs/ui/CDlgSwitchgearDifferences.h"
#include "dialogs/ui/CMyNumEdit.h"
#include "platform/StringIds.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace
{

// Drives the application's own windows through chains of modal dialogs and compares what they show
// with fixed expectations. A test queues its handlers in m_Script in the order the dialogs will
// appear, and only then sends the double click or command that opens the first one. A handler
// inspects its dialog and ends by triggering whatever opens the next dialog or closes this one.
// Afterwards Done() tells whether the whole chain ran, with Left() as the failure text. The tests
// that save finish by having a separate python process judge the container.
const std::filesystem::path PAGES = std::filesystem::path(KESTRION_SOURCE_DIR) / "samples/singleline";
const std::string DEVICE = "KSR-F400 feeder protection - Feeder protection and control relay";
const std::string PROJECT = "Project engineering";
// Ends in a slash because the checks append the rest of the path and the expected value, as in
// EQUATION + "LogicGate=nor".
const std::string EQUATION = "/root/MDM/Logic_LE1/SingleSet/Equation/";

class SampleRelayDialogsTest : public DialogsFrameTest
{
protected:
    // What the python reader says of the saved container.
    static std::string Check(std::vector<std::string> arguments)
    {
        // Callers compare the complete output with "ok\n", so anything else the reader prints
        // fails the check and shows up in the test's message.
        CPeerProcess peer("saved_container_check.py", arguments);
        return peer.ReadAll();
    }

    // Cancels the project engineering dialog once it is the active window again.
    void CancelWhenBack(CDlgProjectEngineering*& dialog)
    {
        // The pointer is captured by reference because it is still null when this step is queued;
        // an earlier handler fills it in while the chain runs. The caller's variable must
        // therefore outlive the chain.
        m_Script.Add(
            [&dialog](QWidget* modal)
            {
                // Without the null test, no modal window and a pointer not yet set would compare
                // equal, and the next line would go through a null pointer.
                if (modal == nullptr || modal != dialog)
                    return false;
                ClickLater(dialog->findChild<QPushButton*>("CancelButton"));
                return true;
            });
    }

    // Scans column 0 for an exact match and gives the first row that has it, or -1 when none does.
    static int FindRow(const CDeviceDataList& list, const std::string& name)
    {
        for (int row = 0; row < list.GetRowCount(); ++row)
            if (list.GetCell(row, 0).text == name)
                return row;
        return -1;
    }

    CModalScript m_Script;
};

} // namespace

TEST_F(SampleRelayDialogsTest, APageChosenInProjectEngineeringIsSavedByteForByte)
{
    ASSERT_TRUE(Start({"/file:" + CopyOfSample().string()}));
    const int item = FindItem({DEVICE, PROJECT});
    ASSERT_GE(item, 0);
    const std::filesystem::path page = PAGES / "KSR-F400_Feeder_Q8Disconnector.KsnPage";
    bool differences = false;
    m_Script.OnDialog<CDlgProjectEngineering>(
        [&](CDlgProjectEngineering& dialog)
        {
            EXPECT_NE(dialog.windowTitle().toStdString().find(PROJECT), std::string::npos);
            const int row = FindRow(dialog.GetListCtrl()->GetList(), "Single-line page");
            // A failed ASSERT inside a lambda leaves only the lambda: the Edit click below is then
            // not queued, while the test function itself runs on to its later checks.
            ASSERT_GE(row, 0);
            EXPECT_GE(FindRow(dialog.GetListCtrl()->GetList(), "Number of frequency stages"), 0);
            dialog.GetListCtrl()->SelectRow(row);
            SaveShot(dialog, "project_engineering_sample");
            // Edit opens a further modal dialog, so the click is put off until this handler has
            // returned; clicked directly, the nested dialog would run inside the handler.
            ClickLater(dialog.findChild<QPushButton*>("EditButton"));
        });
    m_Script.OnDialog<CDlgEditFileParameter>(
        [&](CDlgEditFileParameter& dialog)
        {
            // The file holds no page of its own: nothing is shown, but a page can be chosen.
            EXPECT_EQ(dialog.GetSwitchgearRows()->rowCount(), 0);
            EXPECT_TRUE(dialog.GetFileButton()->isEnabled());
            ClickLater(dialog.GetFileButton());
        });
    m_Script.OnDialog<QFileDialog>([&](QFileDialog& dialog)
                                   { ChooseFile(dialog, QString::fromStdString(page.string())); });
    m_Script.OnDialog<CDlgSwitchgearDifferences>(
        [&](CDlgSwitchgearDifferences& dialog)
        {
            // The flag shows after the chain that the comparison of switchgear was really put
            // before the user.
            differences = true;
            dialog.accept();
        });
    // The same dialog class was already handled above with an empty list, so this step must tell
    // its second appearance from the first. It declines until Apply is enabled, which happens once
    // a page is chosen, and the rows have then gone from 0 to 3.
    m_Script.Add(
        [](QWidget* modal)
        {
            auto* dialog = dynamic_cast<CDlgEditFileParameter*>(modal);
            if (dialog == nullptr || !dialog->GetApplyButton()->isEnabled())
                return false;
            EXPECT_EQ(dialog->GetSwitchgearRows()->rowCount(), 3);
            SaveShot(*dialog, "single_line_from_project_engineering");
            ClickLater(dialog->GetApplyButton());
            return true;
        });
    // Older messages are dropped so that front() below is the first one of this chain. The answer
    // has to be queued now, because the question comes up while the double click is still being
    // handled.
    m_Messages.Clear();
    m_Messages.QueueAnswer(MessageAnswer::yes);
    DoubleClick(item);
    EXPECT_TRUE(m_Script.Done()) << m_Script.Left();
    EXPECT_TRUE(differences);
    // The confirmed page applies at once: question 512, never 165.
    ASSERT_FALSE(m_Messages.Texts().empty());
    // With a start position of 0, rfind can match only at the very beginning, so comparing with 0
    // is a test for a prefix; any other text gives npos.
    EXPECT_EQ(m_Messages.Texts().front().rfind("Replacing a Single-line could change", 0), 0u);
    for (const std::string& text : m_Messages.Texts())
        EXPECT_EQ(text.find("project engineering parameters was modified"), std::string::npos) << text;

    // Opened again, the row shows the page the data now hold.
    std::string shownPage;
    m_Script.OnDialog<CDlgProjectEngineering>(
        [&](CDlgProjectEngineering& dialog)
        {
            const CDeviceDataList& list = dialog.GetListCtrl()->GetList();
            const int row = FindRow(list, "Single-line page");
            ASSERT_GE(row, 0);
            // Copied out because the dialog is closed by the time the text is compared. The row
            // shows the file name without folder and extension:
            // KSR-F400_Feeder_Q8Disconnector.KsnPage becomes KSR-F400_Feeder_Q8Disconnector.
            shownPage = list.GetCell(row, 1).text;
            ClickLater(dialog.findChild<QPushButton*>("CancelButton"));
        });
    DoubleClick(FindItem({DEVICE, PROJECT}));
    EXPECT_TRUE(m_Script.Done()) << m_Script.Left();
    EXPECT_EQ(shownPage, "KSR-F400_Feeder_Q8Disconnector");

    const std::filesystem::path saved = SaveAs("with_page.KsnPara");
    int code = 0;
    // unzip -t tests every entry against its checksum and exits with 0 only if the archive is
    // intact. The quotes keep a path with spaces in one piece.
    const std::string unzip = RunCommand("unzip -t '" + saved.string() + "'", code);
    EXPECT_EQ(code, 0) << unzip;
    EXPECT_EQ(Check({"page", saved.string(), page.string()}), "ok\n");
    // The parameter ends holding its default, as the dialog writes it.
    EXPECT_EQ(Check({"values", saved.string(), "/root/MDM/Device/Project/SinglelinePage=KSR-F400_Feeder"}),
              "ok\n");
}

TEST_F(SampleRelayDialogsTest, AnEquationEditedAndSavedIsReadBackByPython)
{
    ASSERT_TRUE(Start({"/file:" + CopyOfSample().string()}));
    const int item = FindItem({"Control", "Logic equation 1 - Programmable logic"});
    ASSERT_GE(item, 0);
    DoubleClick(item);
    // Must be checked before the next line dereferences the pointer.
    ASSERT_NE(ActiveList(), nullptr);
    CDeviceDataListCtrl& list = ActiveList()->GetListCtrl();
    ASSERT_EQ(list.GetList().GetRowCount(), 14);
    m_Script.OnDialog<CDlgLogicEquationEditor>(
        [](CDlgLogicEquationEditor& dialog)
        {
            ASSERT_TRUE(dialog.IsReady());
            // The sample's equation: binary input 1 AND I> trip, switched on after 0.10 s.
            EXPECT_EQ(dialog.GetDrawing().gateSymbol, CLogicEquationLogic::ICON_AND);
            EXPECT_TRUE(dialog.GetDrawing().timerActive);
            SaveShot(dialog, "logic_equation_sample");
            // Index 3 is the gate that the check after saving expects as "nor". The signals are
            // picked by their display text and saved under another name: "General trip" becomes
            // GeneralTrip.
            dialog.GetCombo(EQ_GATE)->setCurrentIndex(3);
            dialog.GetCombo(EQ_INPUT3)->setCurrentText("General trip");
            dialog.GetCombo(EQ_RESET)->setCurrentText("General start");
            dialog.GetCheckBox(EQ_INVERTER1)->setChecked(true);
            CMyNumEdit* off = dialog.GetDelayEdit(EQ_DELAY_OFF);
            off->setFocus();
            // Selecting the old text first lets the typed characters replace it instead of being
            // added to it. Real key clicks take the value through the edit's own input handling.
            off->selectAll();
            QTest::keyClicks(off, "2.5");
            QApplication::processEvents();
            // Only a reset signal was chosen above; the drawing is expected to show a latch as a
            // result.
            EXPECT_TRUE(dialog.GetDrawing().latchActive);
            SaveShot(dialog, "logic_equation_sample_edited");
            ClickLater(dialog.GetOkButton());
        });
    const QModelIndex index = list.model()->index(0, 1);
    // Item views receive mouse events on their viewport, and visualRect() is in the viewport's
    // coordinates, so the click is sent there and not to the list widget.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualRect(index).center());
    QApplication::processEvents();
    EXPECT_TRUE(m_Script.Done()) << m_Script.Left();

    const std::filesystem::path saved = SaveAs("with_equation.KsnPara");
    // The list mixes edited values with untouched ones. Gate_In1, Gate_In2, Inverter_In2 and
    // TimerDelayON were not changed in the dialog and must come through the save as they were, the
    // delay still written as 0.10.
    EXPECT_EQ(Check({"values", saved.string(), EQUATION + "LogicGate=nor",
                     EQUATION + "GateInputs/Gate_In1=bi1", EQUATION + "GateInputs/Gate_In2=I1_Trip",
                     EQUATION + "GateInputs/Gate_In3=GeneralTrip", EQUATION + "GateInputs/Inverter_In1=true",
                     EQUATION + "GateInputs/Inverter_In2=false", EQUATION + "Latch_ResetIn=GeneralStart",
                     EQUATION + "TimerDelayON=0.10", EQUATION + "TimerDelayOFF=2.5"}),
              "ok\n");
}

TEST_F(SampleRelayDialogsTest, TheApplicationRoutesItsCommandsToTheOpenProjectEngineeringDialog)
{
    ASSERT_TRUE(Start({"/file:" + CopyOfSample().string()}));
    m_App->OnServiceInfoMode();
    ASSERT_TRUE(m_App->IsServiceInfoMode());
    const int item = FindItem({DEVICE, PROJECT});
    ASSERT_GE(item, 0);
    // Set by the first handler and later only compared with the active window, so that the
    // following steps can tell this very dialog from others.
    CDlgProjectEngineering* shown = nullptr;
    std::string clipboard;
    m_Script.OnDialog<CDlgProjectEngineering>(
        [&](CDlgProjectEngineering& dialog)
        {
            shown = &dialog;
            CDeviceDataListCtrl* list = dialog.GetListCtrl();
            const int row = FindRow(list->GetList(), "Number of frequency stages");
            ASSERT_GE(row, 0);
            list->SelectRow(row);
            list->setFocus();
            // In service-information mode the menu offers the copy, under its accelerator.
            QMenu menu;
            dialog.FillContextMenu(menu);
            QStringList texts;
            // Joining the entries into one string, with "-" for a separator, lets a single
            // comparison cover their texts, their order and their number. The shortcut is part of
            // the text, after a tab.
            for (const QAction* action : menu.actions())
                texts << (action->isSeparator() ? QString("-") : action->text());
            EXPECT_EQ(texts.join('|').toStdString(),
                      "&Edit Value \"Number of frequency stages\"...|-|&Print..."
                      "|&Copy Service Info into Clipboard\tCtrl+C");
            // Ctrl+C is command 32933: the row's service information.
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
            clipboard = QGuiApplication::clipboard()->text().toStdString();
            // Print from the menu shows the list in the print window.
            QTimer::singleShot(0, &dialog, [&dialog] { dialog.OnMenuCommand(ID_FILE_PRINT); });
        });
    std::string exported;
    m_Script.OnDialog<CDlgPrintLines>(
        [&](CDlgPrintLines& print)
        {
            EXPECT_GE(print.GetPreviewPageCount(), 1);
            const std::filesystem::path file = Path("project.txt");
            EXPECT_TRUE(print.WriteExport(QString::fromStdString(file.string())));
            exported = ReadFile(file);
            SaveShot(print, "project_engineering_print");
            print.reject();
        });
    // Command 32922 of the main frame edits the dialog's selected row.
    m_Script.Add(
        [&](QWidget* modal)
        {
            // Declines while the print window is still in front, and goes on when the project
            // engineering dialog is active again.
            if (modal != shown)
                return false;
            // The command is given to the frame although a modal dialog is open. That the
            // parameter dialog of the next step appears at all shows that the frame passed it on.
            QTimer::singleShot(0, m_Frame.get(),
                               [this] { m_Frame->OnCommand(ID_PROJECT_MODIFY_PARAMETERS); });
            return true;
        });
    std::string edited;
    m_Script.OnDialog<CDlgEditParameter>(
        [&](CDlgEditParameter& dialog)
        {
            // The texts of all labels are strung together because the check only needs the
            // parameter's name to appear somewhere in the dialog.
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                edited += label->text().toStdString() + "|";
            dialog.reject();
        });
    CancelWhenBack(shown);
    DoubleClick(item);
    EXPECT_TRUE(m_Script.Done()) << m_Script.Left();
    EXPECT_NE(clipboard.find("/root/MDM/Prot_F/Project/F_Stages"), std::string::npos) << clipboard;
    EXPECT_NE(exported.find("Number of frequency stages"), std::string::npos) << exported;
    EXPECT_NE(exported.find(PROJECT), std::string::npos) << exported;
    EXPECT_NE(edited.find("Number of frequency stages"), std::string::npos) << edited;
    // Closed, the dialog takes no command any more.
    EXPECT_FALSE(m_App->OnProjectEngineeringCommand(ID_PROJECT_MODIFY_PARAMETERS));
}

namespace
{

// How a control follows a resize of its dialog: the share of the width's and the height's change
// by which its left edge, top edge, width and height move (-1: not checked).
struct dt_anchor
{
    const char* name;
    // x and w are shares of the change in width, y and h of the change in height. For instance
    // 0.5, 1, 0, 0 describes a button that stays centred, sticks to the bottom edge and keeps its
    // size.
    double x, y, w, h;
};

// Resizes the dialog and checks that each named control followed as its anchor says.
void ExpectFollowsResize(QDialog& dialog, std::initializer_list<dt_anchor> anchors, const std::string& shot)
{
    // Lets pending layout work finish, since the positions taken next are the reference for all
    // comparisons.
    QApplication::processEvents();
    auto place = [&dialog](const char* name)
    {
        const QWidget* widget = dialog.findChild<QWidget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        // Controls may sit in nested parents, so the position is mapped to the dialog. A missing
        // control has already been reported above and yields an empty rectangle instead of a null
        // access.
        return widget == nullptr ? QRect() : QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
    };
    std::vector<QRect> before;
    // All places are recorded before the one resize, in the order of the anchors; the loop below
    // relies on that order.
    for (const dt_anchor& anchor : anchors)
        before.push_back(place(anchor.name));
    const int dx = 160;
    const int dy = 120;
    dialog.resize(dialog.width() + dx, dialog.height() + dy);
    QApplication::processEvents();
    std::size_t i = 0;
    for (const dt_anchor& anchor : anchors)
    {
        const QRect was = before[i++];
        const QRect is = place(anchor.name);
        // Same order as share: even indices are horizontal, odd ones vertical.
        const double moved[] = {double(is.x() - was.x()), double(is.y() - was.y()),
                                double(is.width() - was.width()), double(is.height() - was.height())};
        const double share[] = {anchor.x, anchor.y, anchor.w, anchor.h};
        for (int k = 0; k < 4; ++k)
        {
            if (share[k] < 0)
                continue;
            // With dx = 160 and dy = 120, a share of 0.5 in x expects a move of 80 pixels and a
            // share of 1 in y one of 120. Two pixels are allowed for rounding, and the last part
            // of the message names the value that failed.
            EXPECT_NEAR(moved[k], share[k] * (k % 2 == 0 ? dx : dy), 2.0)
                << dialog.objectName().toStdString() << " " << anchor.name << " "
                << "xywh"[k];
        }
    }
    SaveShot(dialog, shot);
}

} // namespace

TEST_F(SampleRelayDialogsTest, TheDialogsFollowAResize)
{
    ASSERT_TRUE(Start({"/file:" + CopyOfSample().string()}));
    const int item = FindItem({DEVICE, PROJECT});
    ASSERT_GE(item, 0);
    CDlgProjectEngineering* project = nullptr;
    m_Script.OnDialog<CDlgProjectEngineering>(
        [&](CDlgProjectEngineering& dialog)
        {
            project = &dialog;
            ExpectFollowsResize(dialog,
                                {{"ProjectEngineeringList", 0, 0, 1, 1},
                                 {"ApplyButton", 1, 0, 0, 0},
                                 {"EditButton", 1, 0, 0, 0},
                                 {"CancelButton", 1, 0, 0, 0}},
                                "project_engineering_resized");
            dialog.GetListCtrl()->SelectRow(FindRow(dialog.GetListCtrl()->GetList(), "Single-line page"));
            ClickLater(dialog.findChild<QPushButton*>("EditButton"));
        });
    m_Script.OnDialog<CDlgEditFileParameter>(
        [&](CDlgEditFileParameter& dialog)
        {
            ExpectFollowsResize(dialog,
                                {{"SingleLineName", 0, 0, 1, 0},
                                 {"FileButton", 1, 0, 0, 0},
                                 {"SwitchgearList", 0, 0, 1, 0},
                                 {"PreviewButton", 1, 0, 0, 0},
                                 {"ErrorField", 0, 0, 1, 1},
                                 {"ApplyButton", 0.5, 1, 0, 0},
                                 {"CancelButton", 0.5, 1, 0, 0}},
                                "single_line_resized");
            // Choosing the page brings up the differences dialog handled by the next step, so it
            // is started only after this handler has returned. The reject afterwards leaves the
            // dialog without applying the page.
            QTimer::singleShot(0, &dialog,
                               [&dialog]
                               {
                                   dialog.SelectFile(PAGES / "KSR-F400_Feeder_Q8Disconnector.KsnPage");
                                   dialog.reject();
                               });
        });
    m_Script.OnDialog<CDlgSwitchgearDifferences>(
        [&](CDlgSwitchgearDifferences& dialog)
        {
            ExpectFollowsResize(dialog, {{"DifferencesList", 0, 0, 1, 0}, {"OkButton", 0.5, 1, 0, 0}},
                                "switchgear_differences_resized");
            dialog.accept();
        });
    CancelWhenBack(project);
    DoubleClick(item);
    EXPECT_TRUE(m_Script.Done()) << m_Script.Left();

    // A second chain, queued only after the first has been checked as done.
    m_Script.OnDialog<CDlgEditDeviceConfiguration>(
        [&](CDlgEditDeviceConfiguration& dialog)
        {
            ExpectFollowsResize(dialog,
                                {{"DeviceTypeField", 0, 0, 1, 0},
                                 {"ModelFileField", 0, 0, 1, 0},
                                 {"ConfigurationList", 0, 0, 1, 1},
                                 {"ApplyButton", 1, 0, 0, 0},
                                 {"EditButton", 1, 0, 0, 0},
                                 {"CancelButton", 1, 0, 0, 0},
                                 {"TypeCodeField", 0, 1, 0, 0},
                                 {"TypeCodeButton", 0, 1, 0, 0}},
                                "device_configuration_resized");
            ClickLater(dialog.findChild<QPushButton*>("CancelButton"));
        });
    Command(ID_EDIT_DEVICE_CONFIGURATION);
    EXPECT_TRUE(m_Script.Done()) << m_Script.Left();
}
