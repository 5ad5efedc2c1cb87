// Window tests of the recorder lists: each list's control filled from the simulated relay, with
// its columns, rows and row pictures, and the dialogs the lists open (event details, fault
// measurements, start and statistic summaries, the statistic summary table) shown over the
// selected row. A picture of each goes to shots/.
#include "recorders/CDisturbanceRecorderListCtrl.h"
#include "recorders/CEventRecorderListCtrl.h"
#include "recorders/CFaultRecorderListCtrl.h"
#include "recorders/CStartRecorderListCtrl.h"
#include "recorders/CStatisticRecorderListCtrl.h"
#include "recorders/CSystemRecorderListCtrl.h"
#include "recorders/CTrendRecorderListCtrl.h"
#include "recorders/ui/CDlgAdditionalDeviceData.h"
#include "recorders/ui/CDlgDynamicColumnsList.h"
#include "recorders/ui/CDlgEventRecorderDetails.h"
#include "views/ui/CDeviceDataListCtrl.h"

#include "RecorderFixture.h"
#include "WindowTestSupport.h"
#include "app/ui/CDefaultListCtrl.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace RecorderFixture;

namespace
{

// Each test starts the simulated relay on a loopback address of its own, builds a recorder list
// over m_Host and hands it to Control, which fills a real widget from it. The dialogs then get
// that list, the control's rows and the control itself, so the control's selected row is the state
// that dialog and list share.
class RecorderWindowsTest : public CRecorderTest
{
protected:
    // The value list's control of a recorder node, opened with the list.
    CDeviceDataListCtrl& Control(CRecorderListCtrl& list)
    {
        // A second call in one test replaces the control: the new one is built first, then the old
        // one is destroyed, so a reference from the earlier call must not be used any more.
        m_Control = std::make_unique<CDeviceDataListCtrl>(m_ViewHost);
        m_Control->resize(760, 260);
        list.InitColumns(m_Control->GetList());
        list.FillRecords(m_Control->GetList());
        // Shown only after columns and rows are in, so the window comes up with its content.
        m_Control->show();
        return *m_Control;
    }
    // The texts the control shows in a row (the model's, as the window draws them).
    static std::vector<std::string> Shown(const CDeviceDataListCtrl& control, int row)
    {
        // One entry per column, at the column's own index: a cell without text adds an empty
        // string and is not skipped. Reading through the Qt model rather than GetList() lets a
        // test compare what is drawn with what the list holds.
        std::vector<std::string> cells;
        const QAbstractItemModel* model = control.model();
        for (int column = 0; column < model->columnCount(); ++column)
            cells.push_back(model->data(model->index(row, column)).toString().toStdString());
        return cells;
    }
    static std::vector<std::string> Titles(const CDeviceDataListCtrl& control)
    {
        // The index in the result is the column number; a control without columns gives an empty
        // vector, so taking [0] needs at least one column.
        std::vector<std::string> titles;
        const QAbstractItemModel* model = control.model();
        for (int column = 0; column < model->columnCount(); ++column)
            titles.push_back(model->headerData(column, Qt::Horizontal).toString().toStdString());
        return titles;
    }
    // The same for the table inside a dialog, which is a CDefaultListCtrl; the argument's type
    // picks the overload.
    static std::vector<std::string> Shown(const CDefaultListCtrl& table, int row)
    {
        std::vector<std::string> cells;
        const QAbstractItemModel* model = table.model();
        for (int column = 0; column < model->columnCount(); ++column)
            cells.push_back(model->data(model->index(row, column)).toString().toStdString());
        return cells;
    }

    // Owned by the fixture, so the reference Control returns stays good after the call, until the
    // next call or the end of the test.
    std::unique_ptr<CDeviceDataListCtrl> m_Control;
};

} // namespace

TEST_F(RecorderWindowsTest, DisturbanceList)
{
    Start("127.0.42.70", {});
    CDisturbanceRecorderListCtrl list(*m_Host, &m_Dialogs);
    CDeviceDataListCtrl& control = Control(list);
    // An assertion that ends the test, as row 0 is read below.
    ASSERT_GT(control.model()->rowCount(), 0);
    // The model must give one row for each row of the list, none left out or added.
    EXPECT_EQ(control.model()->rowCount(), control.GetList().GetRowCount());
    EXPECT_EQ(Titles(control)[0], "Record No.");
    EXPECT_EQ(Shown(control, 0)[0], control.GetList().GetCell(0, 0).text);
    SaveShot(control, "disturbance_list");
}

TEST_F(RecorderWindowsTest, EventListAndDetails)
{
    Start("127.0.42.71", {"--event-script", "6"});
    CEventRecorderListCtrl list(*m_Host, &m_Dialogs);
    CDeviceDataListCtrl& control = Control(list);
    // Two rows are the least that Previous needs, to go from row 0 to row 1.
    ASSERT_GE(control.model()->rowCount(), 2);
    SaveShot(control, "event_list");

    // Selected before the details are filled, since ShowSelectedRecord works from the selected
    // row.
    control.SelectRow(0);
    CDlgEventRecorderDetails details(*m_Host, control.GetList(), list, &control);
    details.ShowSelectedRecord();
    details.show();
    EXPECT_FALSE(details.GetDate()->text().isEmpty());
    // Row 0 is the newest event, so there is nothing for Next to go to, while the older row 1
    // leaves Previous enabled.
    EXPECT_FALSE(details.GetNextButton()->isEnabled());
    EXPECT_TRUE(details.GetPreviousButton()->isEnabled());
    SaveShot(details, "event_details");
    // Previous moves to the older event below, and the list's selection follows.
    const QString date = details.GetDate()->text();
    details.GetPreviousButton()->click();
    EXPECT_EQ(control.GetSelectedRow(), 1);
    EXPECT_TRUE(details.GetNextButton()->isEnabled());
    details.GetNextButton()->click();
    EXPECT_EQ(control.GetSelectedRow(), 0);
    // The selection went 0, 1, 0; the same date text as at the start shows that the dialog's
    // fields came back with it, not just the list's row.
    EXPECT_EQ(details.GetDate()->text(), date);
    // The list keeps its rows while the details are open.
    EXPECT_TRUE(m_Host->refreshMark);
}

TEST_F(RecorderWindowsTest, FaultListAndMeasurements)
{
    Start("127.0.42.72", {"--info", "ServicesVersion=str:1.40"});
    CFaultRecorderListCtrl list(*m_Host, &m_Dialogs);
    CDeviceDataListCtrl& control = Control(list);
    // More than one record, because Previous below has to reach row 1.
    ASSERT_GT(control.model()->rowCount(), 1);
    SaveShot(control, "fault_list");

    control.SelectRow(0);
    CDlgAdditionalDeviceData data(nullptr, *m_Host, control.GetList(), list,
                                  CAdditionalDeviceData::MODE_FAULT_DETAILS, &control);
    ASSERT_TRUE(data.IsWorthShowing());
    data.show();
    EXPECT_EQ(data.windowTitle().toStdString(), data.GetLogic().GetCaption());
    ASSERT_GT(data.GetList()->model()->rowCount(), 0);
    // Name, value and unit stand in three columns. The vectors are compared whole, so a fourth
    // column would fail here too.
    EXPECT_EQ(Shown(*data.GetList(), 0), (std::vector<std::string>{"Last fault current", "4.82", "kA"}));
    EXPECT_FALSE(data.GetNextButton()->isEnabled());
    EXPECT_TRUE(data.GetPreviousButton()->isEnabled());
    SaveShot(data, "fault_measurements");
    // From row 0 to the older row 1, which gives Next a row to return to.
    data.GetPreviousButton()->click();
    EXPECT_EQ(control.GetSelectedRow(), 1);
    EXPECT_TRUE(data.GetNextButton()->isEnabled());
}

TEST_F(RecorderWindowsTest, StartListAndSummary)
{
    Start("127.0.42.73", {});
    CStartRecorderListCtrl list(*m_Host, &m_Dialogs);
    CDeviceDataListCtrl& control = Control(list);
    // Exactly two, as the next check reads the second row.
    ASSERT_EQ(control.model()->rowCount(), 2);
    // The text is compared to the letter: four spaces between date and time, and the milliseconds
    // kept.
    EXPECT_EQ(Shown(control, 1)[1], "03/02/24    06:30:00.125");
    SaveShot(control, "start_list");

    control.SelectRow(1);
    // The dialog class of the fault measurements again; the mode passed in chooses the start
    // summary instead.
    CDlgAdditionalDeviceData data(nullptr, *m_Host, control.GetList(), list,
                                  CAdditionalDeviceData::MODE_START_SUMMARY, &control);
    data.show();
    EXPECT_GT(data.GetList()->model()->rowCount(), 0);
    SaveShot(data, "start_summary");
}

TEST_F(RecorderWindowsTest, StatisticListSummaryAndTable)
{
    Start("127.0.42.74", {});
    CStatisticRecorderListCtrl list(*m_Host, &m_Dialogs);
    CDeviceDataListCtrl& control = Control(list);
    ASSERT_GT(control.model()->rowCount(), 0);
    SaveShot(control, "statistic_list");

    control.SelectRow(0);
    {
        // Lives in its own block, so the summary is gone before the table opens over the same
        // control.
        CDlgAdditionalDeviceData data(nullptr, *m_Host, control.GetList(), list,
                                      CAdditionalDeviceData::MODE_STATISTIC_SUMMARY, &control);
        data.show();
        EXPECT_GT(data.GetList()->model()->rowCount(), 0);
        SaveShot(data, "statistic_summary");
    }
    // Takes no mode, unlike the summary: it sets all the records side by side instead of showing
    // the selected one.
    CDlgDynamicColumnsList table(nullptr, *m_Host, control.GetList(), list, &control);
    table.show();
    // A row per record, a column per value besides the record's number and date.
    EXPECT_EQ(table.GetList()->model()->rowCount(), control.model()->rowCount());
    // With number and date taking two columns, a third proves that at least one value was found.
    EXPECT_GT(table.GetList()->model()->columnCount(), 2);
    SaveShot(table, "statistic_table");
}

TEST_F(RecorderWindowsTest, TrendList)
{
    Start("127.0.42.75", {});
    CTrendRecorderListCtrl list(*m_Host, &m_Dialogs);
    CDeviceDataListCtrl& control = Control(list);
    ASSERT_GT(control.model()->rowCount(), 0);
    SaveShot(control, "trend_list");
}

TEST_F(RecorderWindowsTest, SystemAndSecurityLists)
{
    Start("127.0.42.76", {"--info", "ServicesVersion=str:1.70"});
    {
        // The last argument chooses the list: 0 the system messages, 1 the security messages. The
        // block ends this list and the reference to its control before the second Control call
        // replaces that control.
        CSystemRecorderListCtrl list(*m_Host, &m_Dialogs, 0);
        CDeviceDataListCtrl& control = Control(list);
        ASSERT_GT(control.model()->rowCount(), 0);
        EXPECT_EQ(Titles(control)[0], "Type");
        // The rows' pictures are the system list's own (error, warning, information).
        EXPECT_FALSE(control.model()->data(control.model()->index(0, 0), Qt::DecorationRole).isNull());
        SaveShot(control, "system_list");
    }
    CSystemRecorderListCtrl list(*m_Host, &m_Dialogs, 1);
    // The rows are not counted here, only pictured.
    CDeviceDataListCtrl& control = Control(list);
    SaveShot(control, "security_list");
}
