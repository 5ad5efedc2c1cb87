// Quarrow's start recorder list end to end: the program's main frame and document templates with
// the recorder delegates as main() hands them, connected to the simulated relay from its command
// line; the sample's start recorder node opens its list with the relay's records, its recorder
// toolbar and its context menu (the seam the motor start issue builds on).
#include "RecordersUiTestSupport.h"
#include "app/ui/CDefaultListCtrl.h"
#include "app/ui/CDlgEnterDevicePassword.h"
#include "app/ui/CPasswordEdit.h"
#include "platform/StringIds.h"
#include "recorders/ui/CDlgAdditionalDeviceData.h"
#include "recorders/ui/CDlgDynamicColumnsList.h"
#include "recorders/ui/CDlgEventRecorderDetails.h"
#include "recorders/ui/CDlgMotorStartRecordViewerSelection.h"

#include <QtTest/QTest>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

class QuarrowRecorderListTest : public RecorderFrameTest
{
protected:
    // The enabled item of the row's own context menu that sends the command; null when the menu
    // has none or it is disabled (a failure is added then).
    QAction* MenuItem(QMenu& menu, int row, std::uint32_t command)
    {
        if (!ActiveList()->GetListCtrl().FillContextMenu(menu, row))
        {
            ADD_FAILURE() << "no context menu on row " << row;
            return nullptr;
        }
        for (QAction* action : menu.actions())
        {
            if (!action->isSeparator() && action->data().toUInt() == command)
            {
                EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
                return action->isEnabled() ? action : nullptr;
            }
        }
        ADD_FAILURE() << "no item " << command << " in the menu of row " << row;
        return nullptr;
    }
    // Chooses the command from the row's menu and sends it as the menu does, to the list's frame;
    // the right click that opens the menu selects the row.
    bool ChooseFromMenu(int row, std::uint32_t command)
    {
        ActiveList()->GetListCtrl().SelectRow(row);
        QMenu menu;
        QAction* action = MenuItem(menu, row, command);
        if (action == nullptr)
            return false;
        m_Templates->GetActiveFrame()->OnCommand(action->data().toUInt());
        QApplication::processEvents();
        return true;
    }

    // The next password dialog gets the text typed and OK.
    static void TypePassword(CModalScript& script, const std::string& typed)
    {
        script.OnDialog<CDlgEnterDevicePassword>(
            [typed](CDlgEnterDevicePassword& dialog)
            {
                QTest::keyClicks(dialog.GetPasswordEdit(), QString::fromStdString(typed));
                QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
            });
    }

    // Chooses the command from the row's menu, answers its question with Yes and its password
    // dialog with the text typed.
    void ChooseWithPassword(int row, std::uint32_t command, const std::string& typed)
    {
        CModalScript script;
        TypePassword(script, typed);
        m_Messages.QueueAnswer(MessageAnswer::yes);
        ASSERT_TRUE(ChooseFromMenu(row, command));
        EXPECT_TRUE(script.Done());
    }

    // The next save dialog gets a file of the test's folder named stem, in the dialog's own
    // extension; saved is set to it.
    void SaveAs(CModalScript& script, const std::string& stem, std::filesystem::path& saved)
    {
        script.OnDialog<QFileDialog>(
            [this, stem, &saved](QFileDialog& dialog)
            {
                saved = Folder() / (stem + "." + dialog.defaultSuffix().toStdString());
                ChooseFile(dialog, QString::fromStdString(saved.string()));
            });
    }

    // The record was saved in a file that is not empty, and the viewer stand-in was started on it.
    static void ExpectShownInViewer(const std::filesystem::path& saved,
                                    const std::filesystem::path& arguments)
    {
        ASSERT_TRUE(std::filesystem::exists(saved)) << saved;
        EXPECT_GT(std::filesystem::file_size(saved), 0u);
        const std::vector<std::string> lines = RecordedArguments(arguments);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "/file:" + saved.string());
    }

    // The texts a dialog's table shows in a row.
    static std::vector<std::string> Shown(const CDefaultListCtrl& table, int row)
    {
        std::vector<std::string> cells;
        const QAbstractItemModel* model = table.model();
        for (int column = 0; column < model->columnCount(); ++column)
            cells.push_back(model->data(model->index(row, column)).toString().toStdString());
        return cells;
    }
};

} // namespace

TEST_F(QuarrowRecorderListTest, TheStartRecorderNodeListsTheRelaysRecords)
{
    ConnectToRelay("127.0.42.80");
    if (HasFatalFailure())
        return;

    DoubleClick(FindItem({RECORDER, "Start recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    const CDeviceDataList& list = ActiveList()->GetListCtrl().GetList();
    EXPECT_EQ(ColumnTitles(list), (std::vector<std::string>{"Record No.", "Date of Record"}));
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(m_Messages.Texts().empty());

    std::vector<std::uint32_t> buttons;
    for (QAction* action : m_Templates->GetActiveFrame()->GetToolBar()->actions())
        if (!action->isSeparator())
            buttons.push_back(action->data().toUInt());
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), ID_RECEIVE_START_RECORDER), buttons.end());

    QMenu menu;
    ASSERT_TRUE(ActiveList()->GetListCtrl().FillContextMenu(menu, 1));
    std::vector<std::string> texts;
    for (QAction* action : menu.actions())
        if (!action->isSeparator())
            texts.push_back(action->text().toStdString());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "&Receive Start Recorder Record No. 2");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "&Open Start Recorder File..."), texts.end());
    SaveShot(*m_Templates->GetActiveFrame(), "quarrow_start_list");
}

// Every recorder node of the sample opens its own list from the device tree with the relay's
// records and without a message.
TEST_F(QuarrowRecorderListTest, EveryRecorderNodeOfTheSampleListsTheRelaysRecords)
{
    ConnectToRelay("127.0.51.1");
    if (HasFatalFailure())
        return;

    const struct
    {
        const char* node;
        const char* firstColumn;
        const char* shot;
    } cases[] = {
        {"Event recorder", "Record No.", "quarrow_event_list"},
        {"Fault recorder", "Record No.", "quarrow_fault_list"},
        {"Disturbance recorder", "Record No.", "quarrow_disturbance_list"},
        {"Start recorder", "Record No.", "quarrow_start_list_again"},
        {"Statistic recorder", "Date of Record", "quarrow_statistic_list"},
        {"Trend recorder", "Number of Entries", "quarrow_trend_list"},
        {"System recorder", "Type", "quarrow_system_list"},
        {"Security recorder", "Type", "quarrow_security_list"},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.node);
        DoubleClick(FindItem({RECORDER, each.node}));
        ASSERT_NE(ActiveList(), nullptr);
        const CDeviceDataList& list = ActiveList()->GetListCtrl().GetList();
        const std::vector<std::string> titles = ColumnTitles(list);
        ASSERT_FALSE(titles.empty());
        EXPECT_EQ(titles.front(), each.firstColumn);
        EXPECT_GT(list.GetRowCount(), 0);
        EXPECT_TRUE(m_Messages.Texts().empty());
        SaveShot(*m_Templates->GetActiveFrame(), each.shot);
    }
}

// Receive All from the disturbance list's context menu: the folder is chosen in the folder
// dialog, every record the list shows is saved there, and the answer to the question after it
// shows the folder through the desktop's opener (a stand-in on PATH that writes down its
// arguments).
TEST_F(QuarrowRecorderListTest, ReceiveAllSavesEveryDisturbanceRecordAndShowsTheFolder)
{
    const std::filesystem::path bin = Folder() / "bin";
    const std::filesystem::path records = Folder() / "records";
    const std::filesystem::path arguments = Folder() / "xdg-open.args";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(records);
    WriteRecordingProgram(bin / "xdg-open", arguments);
    const char* path = std::getenv("PATH");
    m_Environment.Set("PATH", bin.string() + ":" + (path != nullptr ? path : "/usr/bin:/bin"));

    ConnectToRelay("127.0.53.1");
    if (HasFatalFailure())
        return;
    DoubleClick(FindItem({RECORDER, "Disturbance recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
    const int rows = control.GetList().GetRowCount();
    ASSERT_GT(rows, 0);

    // The item is chosen from the row's menu as a person would: only an enabled item.
    QMenu menu;
    QAction* receiveAll = MenuItem(menu, 0, ID_RECEIVE_ALL_DISTURBANCE_RECORDER);
    ASSERT_NE(receiveAll, nullptr);

    CModalScript script;
    script.OnDialog<QFileDialog>(
        [&](QFileDialog& dialog)
        {
            EXPECT_EQ(dialog.objectName(), "RecorderFolderDialog");
            dialog.setDirectory(QString::fromStdString(records.string()));
            ChooseFile(dialog, QString::fromStdString(records.string()));
        });
    m_Messages.QueueAnswer(MessageAnswer::yes);
    m_Templates->GetActiveFrame()->OnCommand(receiveAll->data().toUInt());
    QApplication::processEvents();
    EXPECT_TRUE(script.Done());

    int saved = 0;
    for (const auto& entry : std::filesystem::directory_iterator(records))
        saved += entry.is_regular_file() && entry.file_size() > 0 ? 1 : 0;
    EXPECT_EQ(saved, rows);
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_NE(m_Messages.Texts()[0].find(std::to_string(rows)), std::string::npos) << m_Messages.Texts()[0];

    EXPECT_EQ(RecordedArguments(arguments), (std::vector<std::string>{records.string()}));
}

// Receive from the disturbance list's context menu: the record is saved under the name chosen in
// the save dialog, and the answer to the display question starts the recorder viewer (a stand-in
// in the viewer's name that writes down its arguments) on the saved file.
TEST_F(QuarrowRecorderListTest, ReceiveSavesTheDisturbanceRecordAndShowsItInTheViewer)
{
    const std::filesystem::path arguments = Folder() / "viewer.args";
    std::filesystem::path saved;

    ConnectToRelay("127.0.53.2");
    if (HasFatalFailure())
        return;
    UseViewerStandIn(arguments);
    DoubleClick(FindItem({RECORDER, "Disturbance recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
    ASSERT_GT(control.GetList().GetRowCount(), 0);
    control.SelectRow(0);

    QMenu menu;
    ASSERT_TRUE(control.FillContextMenu(menu, 0));
    QAction* receive = menu.defaultAction();
    ASSERT_NE(receive, nullptr);
    ASSERT_EQ(receive->data().toUInt(), ID_RECEIVE_DISTURBANCE_RECORDER);
    ASSERT_TRUE(receive->isEnabled());

    CModalScript script;
    std::string offered;
    script.OnDialog<QFileDialog>(
        [&](QFileDialog& dialog)
        {
            offered = dialog.selectedFiles().isEmpty() ? std::string()
                                                       : dialog.selectedFiles().front().toStdString();
            // A name with a blank, in the record kind's own extension.
            EXPECT_FALSE(dialog.defaultSuffix().isEmpty());
            saved = Folder() / ("record one." + dialog.defaultSuffix().toStdString());
            ChooseFile(dialog, QString::fromStdString(saved.string()));
        });
    m_Messages.QueueAnswer(MessageAnswer::yes);
    m_Messages.QueueAnswer(MessageAnswer::yes);
    m_Templates->GetActiveFrame()->OnCommand(receive->data().toUInt());
    QApplication::processEvents();
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(offered.empty());
    ASSERT_EQ(m_Messages.Texts().size(), 2u);
    EXPECT_NE(m_Messages.Texts()[1].find(m_App->GetViewerName()), std::string::npos) << m_Messages.Texts()[1];
    ExpectShownInViewer(saved, arguments);
}

// Delete from the disturbance list's context menu: after the question the relay's password is
// asked in its dialog; a wrong one deletes nothing, the right one deletes the row's record.
TEST_F(QuarrowRecorderListTest, DeleteAsksTheAccessPasswordAndDeletesTheRowsRecord)
{
    ConnectToRelay("127.0.53.3", "secret");
    if (HasFatalFailure())
        return;
    DoubleClick(FindItem({RECORDER, "Disturbance recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
    const int rows = control.GetList().GetRowCount();
    ASSERT_GT(rows, 0);
    const std::string first = control.GetList().GetCell(0, 0).text;

    const struct
    {
        const char* typed;
        int rowsAfter;
    } cases[] = {{"wrong", rows}, {"secret", rows - 1}};
    for (const auto& each : cases)
    {
        const char* typed = each.typed;
        SCOPED_TRACE(typed);
        m_Messages.Clear();
        ASSERT_NO_FATAL_FAILURE(ChooseWithPassword(0, ID_DELETE_DISTURBANCE_RECORDER, typed));
        ASSERT_FALSE(m_Messages.Texts().empty());
        EXPECT_NE(m_Messages.Texts()[0].find(first), std::string::npos) << m_Messages.Texts()[0];
        EXPECT_EQ(control.GetList().GetRowCount(), each.rowsAfter);
    }
    // The right password took the first record away.
    for (int row = 0; row < control.GetList().GetRowCount(); ++row)
        EXPECT_NE(control.GetList().GetCell(row, 0).text, first);
}

// Display Event Details from the event list's context menu opens the details of the row's event
// over the program: the signal's name as the label, the relay's text of its new state in the
// state field, as the row's State column shows it; Previous moves the list's selection to the older
// event below and shows that one.
TEST_F(QuarrowRecorderListTest, EventDetailsFromTheMenuShowTheRowsEvent)
{
    ConnectToRelay("127.0.53.4");
    if (HasFatalFailure())
        return;
    DoubleClick(FindItem({RECORDER, "Event recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
    ASSERT_GE(control.GetList().GetRowCount(), 2);
    control.SelectRow(0);

    QMenu menu;
    ASSERT_TRUE(control.FillContextMenu(menu, 0));
    QAction* details = menu.defaultAction();
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(details->data().toUInt(), ID_DISPLAY_EVENT_DETAILS);

    const CDeviceDataList& list = control.GetList();
    const std::vector<std::string> titles = ColumnTitles(list);
    ASSERT_EQ(titles.back(), "State");
    const int stateColumn = static_cast<int>(titles.size()) - 1;

    CModalScript script;
    std::string date;
    std::vector<std::string> states;
    std::vector<std::string> labels;
    int selectedAfterPrevious = -1;
    script.OnDialog<CDlgEventRecorderDetails>(
        [&](CDlgEventRecorderDetails& dialog)
        {
            date = dialog.GetDate()->text().toStdString();
            states.push_back(dialog.GetState()->text().toStdString());
            labels.push_back(dialog.GetStateLabel()->text().toStdString());
            EXPECT_FALSE(dialog.GetNextButton()->isEnabled());
            SaveShot(dialog, "quarrow_event_details");
            dialog.GetPreviousButton()->click();
            selectedAfterPrevious = control.GetSelectedRow();
            states.push_back(dialog.GetState()->text().toStdString());
            labels.push_back(dialog.GetStateLabel()->text().toStdString());
            dialog.reject();
        });
    m_Templates->GetActiveFrame()->OnCommand(details->data().toUInt());
    QApplication::processEvents();
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(date.empty());
    EXPECT_EQ(selectedAfterPrevious, 1);
    // Events 6 and 5 of the relay: the breaker failure trip went off, the IE> start on.
    EXPECT_EQ(states, (std::vector<std::string>{"Off", "On"}));
    EXPECT_EQ(states, (std::vector<std::string>{list.GetCell(0, stateColumn).text,
                                                list.GetCell(1, stateColumn).text}));
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], list.GetCell(0, stateColumn - 1).text + ":");
    EXPECT_EQ(labels[1], list.GetCell(1, stateColumn - 1).text + ":");
    EXPECT_TRUE(m_Messages.Texts().empty());
}

// Delete All from the disturbance list's context menu: No keeps every record without asking the
// password; Yes and the relay's password delete them all and the list is empty.
TEST_F(QuarrowRecorderListTest, DeleteAllDisturbanceRecordsAfterTheQuestionAndThePassword)
{
    ConnectToRelay("127.0.53.10", "secret");
    if (HasFatalFailure())
        return;
    DoubleClick(FindItem({RECORDER, "Disturbance recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    const CDeviceDataList& list = ActiveList()->GetListCtrl().GetList();
    const int rows = list.GetRowCount();
    ASSERT_GT(rows, 1);

    m_Messages.QueueAnswer(MessageAnswer::no);
    ASSERT_TRUE(ChooseFromMenu(0, ID_DELETE_ALL_DISTURBANCE_RECORDER));
    EXPECT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_EQ(list.GetRowCount(), rows);

    m_Messages.Clear();
    ASSERT_NO_FATAL_FAILURE(ChooseWithPassword(0, ID_DELETE_ALL_DISTURBANCE_RECORDER, "secret"));
    // The question only: the deletion and the refill show nothing.
    EXPECT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_EQ(list.GetRowCount(), 0);
}

// Receive Measurement Values, the fault list's default item, shows the row's fault measurements
// over the program: names from the model, values and units as the relay sent them, a "$ID" value
// as the name of the value it names; Previous moves the list's selection to the older fault.
TEST_F(QuarrowRecorderListTest, FaultMeasurementsFromTheMenuShowTheRowsValues)
{
    ConnectToRelay("127.0.53.5");
    if (HasFatalFailure())
        return;
    DoubleClick(FindItem({RECORDER, "Fault recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
    ASSERT_GE(control.GetList().GetRowCount(), 2);
    control.SelectRow(0);
    QMenu menu;
    ASSERT_TRUE(control.FillContextMenu(menu, 0));
    ASSERT_NE(menu.defaultAction(), nullptr);
    ASSERT_EQ(menu.defaultAction()->data().toUInt(), ID_RECEIVE_MEASUREMENT_VALUES);

    CModalScript script;
    std::vector<std::vector<std::string>> shown;
    int selectedAfterPrevious = -1;
    script.OnDialog<CDlgAdditionalDeviceData>(
        [&](CDlgAdditionalDeviceData& dialog)
        {
            EXPECT_FALSE(dialog.windowTitle().isEmpty());
            for (int row = 0; row < dialog.GetList()->model()->rowCount(); ++row)
                shown.push_back(Shown(*dialog.GetList(), row));
            EXPECT_FALSE(dialog.GetNextButton()->isEnabled());
            SaveShot(dialog, "quarrow_fault_measurements");
            dialog.GetPreviousButton()->click();
            selectedAfterPrevious = control.GetSelectedRow();
            dialog.reject();
        });
    m_Templates->GetActiveFrame()->OnCommand(menu.defaultAction()->data().toUInt());
    QApplication::processEvents();
    EXPECT_TRUE(script.Done());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), (std::vector<std::string>{"Last fault current", "4.82", "kA"}));
    for (const std::vector<std::string>& cells : shown)
        for (const std::string& cell : cells)
            EXPECT_EQ(cell.find("$ID"), std::string::npos) << cell;
    EXPECT_EQ(selectedAfterPrevious, 1);
    EXPECT_TRUE(m_Messages.Texts().empty());
}

// The start list's menu: Receive saves the row's record under the name chosen in the save dialog
// and, with the viewer chosen in the viewer choice, starts it on the file; the summary shows the
// row's values; Delete and Delete All ask, then take the relay's password, and delete.
TEST_F(QuarrowRecorderListTest, StartRecordsReceivedSummarisedAndDeletedFromTheMenu)
{
    const std::filesystem::path arguments = Folder() / "viewer.args";
    ConnectToRelay("127.0.53.6", "secret");
    if (HasFatalFailure())
        return;
    UseViewerStandIn(arguments);
    DoubleClick(FindItem({RECORDER, "Start recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
    const CDeviceDataList& list = control.GetList();
    ASSERT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{"1", "2"}));

    // Receive record 2 into a file of the test's own, shown in the viewer.
    control.SelectRow(1);
    std::filesystem::path saved;
    bool viewerOffered = false;
    {
        CModalScript script;
        SaveAs(script, "start two", saved);
        script.OnDialog<CDlgMotorStartRecordViewerSelection>(
            [&](CDlgMotorStartRecordViewerSelection& dialog)
            {
                viewerOffered = dialog.GetViewerButton()->isEnabled();
                SaveShot(dialog, "quarrow_start_viewer_choice");
                dialog.GetViewerButton()->click();
            });
        m_Messages.QueueAnswer(MessageAnswer::yes);
        ASSERT_TRUE(ChooseFromMenu(1, ID_RECEIVE_START_RECORDER));
        EXPECT_TRUE(script.Done());
    }
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_NE(m_Messages.Texts()[0].find('2'), std::string::npos) << m_Messages.Texts()[0];
    EXPECT_TRUE(viewerOffered);
    ASSERT_NO_FATAL_FAILURE(ExpectShownInViewer(saved, arguments));

    // The summary of record 1: the relay's values, a "$ID" value by the name of its value.
    control.SelectRow(0);
    m_Messages.Clear();
    std::vector<std::vector<std::string>> shown;
    {
        CModalScript script;
        script.OnDialog<CDlgAdditionalDeviceData>(
            [&](CDlgAdditionalDeviceData& dialog)
            {
                for (int row = 0; row < dialog.GetList()->model()->rowCount(); ++row)
                    shown.push_back(Shown(*dialog.GetList(), row));
                SaveShot(dialog, "quarrow_start_summary");
                dialog.reject();
            });
        ASSERT_TRUE(ChooseFromMenu(0, ID_RECEIVE_START_SUMMARY));
        EXPECT_TRUE(script.Done());
    }
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0][1], "412.5");
    EXPECT_EQ(shown[2][1], "Thermal alarm level");
    EXPECT_TRUE(m_Messages.Texts().empty());

    // Delete record 1: the question names it, the password is asked once.
    ASSERT_NO_FATAL_FAILURE(ChooseWithPassword(0, ID_DELETE_START_RECORDER, "secret"));
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_NE(m_Messages.Texts()[0].find('1'), std::string::npos) << m_Messages.Texts()[0];
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{"2"}));

    // Delete All: the password given before still grants the access.
    m_Messages.Clear();
    m_Messages.QueueAnswer(MessageAnswer::yes);
    ASSERT_TRUE(ChooseFromMenu(0, ID_DELETE_ALL_START_RECORDER));
    EXPECT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_EQ(list.GetRowCount(), 0);
}

// The statistic list's menu: the summary of the row's record, and the table of every record's
// summary with a column per value.
TEST_F(QuarrowRecorderListTest, StatisticSummaryAndTableFromTheMenu)
{
    ConnectToRelay("127.0.53.7");
    if (HasFatalFailure())
        return;
    DoubleClick(FindItem({RECORDER, "Statistic recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
    const int rows = control.GetList().GetRowCount();
    ASSERT_EQ(rows, 3);
    control.SelectRow(0);

    std::vector<std::vector<std::string>> summary;
    std::vector<std::vector<std::string>> table;
    int tableColumns = 0;
    CModalScript script;
    script.OnDialog<CDlgAdditionalDeviceData>(
        [&](CDlgAdditionalDeviceData& dialog)
        {
            for (int row = 0; row < dialog.GetList()->model()->rowCount(); ++row)
                summary.push_back(Shown(*dialog.GetList(), row));
            SaveShot(dialog, "quarrow_statistic_summary");
            dialog.reject();
        });
    script.OnDialog<CDlgDynamicColumnsList>(
        [&](CDlgDynamicColumnsList& dialog)
        {
            tableColumns = dialog.GetList()->model()->columnCount();
            for (int row = 0; row < dialog.GetList()->model()->rowCount(); ++row)
                table.push_back(Shown(*dialog.GetList(), row));
            SaveShot(dialog, "quarrow_statistic_table");
            dialog.reject();
        });
    QMenu menu;
    ASSERT_TRUE(control.FillContextMenu(menu, 0));
    ASSERT_NE(menu.defaultAction(), nullptr);
    ASSERT_EQ(menu.defaultAction()->data().toUInt(), ID_RECEIVE_STATISTIC_SUMMARY);
    m_Templates->GetActiveFrame()->OnCommand(menu.defaultAction()->data().toUInt());
    QApplication::processEvents();
    ASSERT_TRUE(ChooseFromMenu(0, ID_RECEIVE_ALL_STATISTIC_SUMMARY));
    EXPECT_TRUE(script.Done());

    ASSERT_EQ(summary.size(), 3u);
    EXPECT_EQ(summary[0][1], "1284");
    // A row per record; the record's date, then one column per value.
    ASSERT_EQ(table.size(), static_cast<std::size_t>(rows));
    EXPECT_EQ(tableColumns, 1 + 3);
    for (const std::vector<std::string>& cells : table)
        EXPECT_NE(std::find(cells.begin(), cells.end(), "1284"), cells.end());
    EXPECT_TRUE(m_Messages.Texts().empty());
}

// The trend list's menu: Receive saves the row's record under the chosen name and the answer to
// the display question shows it in the viewer; Delete asks, takes the password, and deletes it.
TEST_F(QuarrowRecorderListTest, TrendRecordReceivedAndDeletedFromTheMenu)
{
    const std::filesystem::path arguments = Folder() / "viewer.args";
    ConnectToRelay("127.0.53.8", "secret");
    if (HasFatalFailure())
        return;
    UseViewerStandIn(arguments);
    DoubleClick(FindItem({RECORDER, "Trend recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
    const CDeviceDataList& list = control.GetList();
    ASSERT_EQ(list.GetRowCount(), 2);
    const std::string second = list.GetCell(1, 1).text;
    control.SelectRow(0);

    std::filesystem::path saved;
    {
        CModalScript script;
        SaveAs(script, "trend one", saved);
        m_Messages.QueueAnswer(MessageAnswer::yes);
        m_Messages.QueueAnswer(MessageAnswer::yes);
        ASSERT_TRUE(ChooseFromMenu(0, ID_RECEIVE_TREND_RECORD));
        EXPECT_TRUE(script.Done());
    }
    ASSERT_EQ(m_Messages.Texts().size(), 2u);
    EXPECT_NE(m_Messages.Texts()[1].find(m_App->GetViewerName()), std::string::npos) << m_Messages.Texts()[1];
    ASSERT_NO_FATAL_FAILURE(ExpectShownInViewer(saved, arguments));

    m_Messages.Clear();
    ASSERT_NO_FATAL_FAILURE(ChooseWithPassword(0, ID_DELETE_TREND_RECORD, "secret"));
    EXPECT_EQ(m_Messages.Texts().size(), 1u);
    ASSERT_EQ(list.GetRowCount(), 1);
    EXPECT_EQ(list.GetCell(0, 1).text, second);
}

// The system list's menu: each category is hidden and shown again without losing a message, the
// toolbar's check mark follows; Delete asks with the row's record number, takes the password and leaves
// only the newer messages.
TEST_F(QuarrowRecorderListTest, SystemMessagesFilteredAndDeletedFromTheMenu)
{
    ConnectToRelay("127.0.53.9", "secret");
    if (HasFatalFailure())
        return;
    DoubleClick(FindItem({RECORDER, "System recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
    const CDeviceDataList& list = control.GetList();
    ASSERT_EQ(ColumnTexts(list, 1), (std::vector<std::string>{"3", "2", "1"}));
    const std::vector<std::string> types = ColumnTexts(list, 0);

    const struct
    {
        std::uint32_t command;
        const char* type;
    } filters[] = {{ID_DISPLAY_ERRORS, "Error"},
                   {ID_DISPLAY_WARNINGS, "Warning"},
                   {ID_DISPLAY_INFORMATION, "Information"}};
    for (const auto& each : filters)
    {
        SCOPED_TRACE(each.type);
        ASSERT_TRUE(ChooseFromMenu(0, each.command));
        EXPECT_EQ(list.GetRowCount(), 2);
        for (const std::string& type : ColumnTexts(list, 0))
            EXPECT_NE(type.rfind(each.type, 0), 0u) << type;
        ASSERT_NE(ToolbarButton(each.command), nullptr);
        EXPECT_FALSE(ToolbarButton(each.command)->isChecked());
        if (each.command == ID_DISPLAY_ERRORS)
            SaveShot(*m_Templates->GetActiveFrame(), "quarrow_system_list_without_errors");
        ASSERT_TRUE(ChooseFromMenu(0, each.command));
        EXPECT_EQ(ColumnTexts(list, 0), types);
        EXPECT_TRUE(ToolbarButton(each.command)->isChecked());
    }
    EXPECT_TRUE(m_Messages.Texts().empty());

    // Delete from record 2 on: the question names it.
    ASSERT_NO_FATAL_FAILURE(ChooseWithPassword(1, ID_DELETE_SYSTEM_MESSAGES, "secret"));
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_NE(m_Messages.Texts()[0].find("No. 2"), std::string::npos) << m_Messages.Texts()[0];
    EXPECT_EQ(ColumnTexts(list, 1), (std::vector<std::string>{"3"}));
}
