// What the additional data and summary table dialogs show, against the simulated relay: the
// measured values of a fault ("?" and the key for what the model does not know, "$ID" values by
// their names), the start and statistic summaries, the captions and the walk through the owner's
// rows, the table's columns per value, and the print lines.
#include "recorders/CAdditionalDeviceData.h"
#include "recorders/CDynamicColumnsTable.h"
#include "recorders/CFaultRecorderListCtrl.h"
#include "recorders/CStartRecorderListCtrl.h"
#include "recorders/CStatisticRecorderListCtrl.h"

#include "RecorderFixture.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

using namespace RecorderFixture;

namespace
{

// Adds a compact view of the dialog rows to the shared fixture. The tests follow one order: Start,
// Open a list, set m_Window.selected, then build the dialog data and load the record, because the
// dialog reads its record from the owner's selection.
class RecorderDialogsLogicTest : public CRecorderTest
{
protected:
    static std::vector<std::string> Names(const CAdditionalDeviceData& data)
    {
        std::vector<std::string> names;
        // A row without a unit keeps the blank after its value, so an exact comparison has to
        // include it.
        for (const dt_additional_data_row& row : data.GetRows())
            names.push_back(row.name + " = " + row.value + " " + row.unit);
        return names;
    }
};

} // namespace

TEST_F(RecorderDialogsLogicTest, FaultMeasurements)
{
    // Each test that starts a relay gives it a loopback address of its own.
    Start("127.0.42.60", {"--info", "ServicesVersion=str:1.40"});
    CFaultRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    // Row 0 is the newest record, No. 3. Going to the previous record therefore moves down the
    // rows, and there is no next one from here.
    m_Window.selected = 0;
    CAdditionalDeviceData data(*m_Host, *m_Owner, list, CAdditionalDeviceData::MODE_FAULT_DETAILS);
    EXPECT_EQ(data.GetColumnTitles(), (std::vector<std::string>{"Name", "Value", "Unit"}));
    data.ShowSelectedRecord();
    EXPECT_EQ(data.GetCaption(), "Measurement Values for Fault Record No. 3 (" + Row(0)[3] + ")");
    EXPECT_EQ(data.GetIcon(), IDI_FAULT_DATA);
    const std::vector<std::string> names = Names(data);
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[0], "Last fault current = 4.82 kA");
    // rfind with position 0 only tests the beginning: npos means the name does not start with "?",
    // so the model knew the key.
    EXPECT_EQ(names[1].rfind("?", 0), std::string::npos) << names[1];
    EXPECT_NE(names[1].find(" . Current IL1 = 4820.5 A"), std::string::npos) << names[1];
    EXPECT_NE(names[4].find("I> trip"), std::string::npos) << names[4];
    EXPECT_FALSE(data.CanGoNext());
    EXPECT_TRUE(data.CanGoPrevious());
    EXPECT_TRUE(data.CanPrint());
    EXPECT_FALSE(data.HasNoDetails());

    data.OnPrevious();
    // The step moves the selection in the owner's window too, not just the dialog's content.
    EXPECT_EQ(m_Window.selected, 1);
    EXPECT_TRUE(data.CanGoNext());

    const std::vector<dt_print_data> lines = data.GetPrintLines("Recorder/Faults", data.GetCaption());
    // One title line and one line for each of the six values.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].title, "Recorder/Faults: " + data.GetCaption());
    EXPECT_EQ(lines[0].lineKind, dt_print_data::LINE_COLUMN_TITLES);
    EXPECT_EQ(lines[0].columnCount, 3);
    EXPECT_EQ(lines[0].printFlag, 1);
    EXPECT_EQ(lines[1].cells, (std::vector<std::string>{"Last fault current", "4.82", "kA"}));
    // The subtitle is the host's device description.
    EXPECT_EQ(lines[1].subTitle, "KSR-F400, 1.20 (Originally received from device)");
}

// A record without details: message 529 and a dialog that closes; a key the model does not know
// shows "?" and the key.
TEST_F(RecorderDialogsLogicTest, MissingDetailsAndUnknownKeys)
{
    // The two replies to GetFaultDetails are used in order: the empty list answers the first
    // record, the unknown key answers the step to the previous one.
    Start("127.0.42.61", {"--info", "ServicesVersion=str:1.40", "--reply", "GetFaultDetails=[]", "--reply",
                          R"(GetFaultDetails=[{"ValueKey": "4711", "Value": "3 A"}])"});
    CFaultRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    m_Window.selected = 0;
    CAdditionalDeviceData data(*m_Host, *m_Owner, list, CAdditionalDeviceData::MODE_FAULT_DETAILS);
    data.ShowSelectedRecord();
    EXPECT_TRUE(data.HasNoDetails());
    // Looks at the latest message only, since opening the list may have left others before it.
    EXPECT_EQ(m_Messages.Texts().back(), "Could not receive Fault Recorder Measurements\nfor Record No. 3");
    EXPECT_FALSE(data.CanPrint());
    // The dialog data stays usable after a record without details: the next step loads normally.
    data.OnPrevious();
    EXPECT_EQ(Names(data), (std::vector<std::string>{"?4711 = 3 A"}));
}

// The alarm recorder's caption names the fault or the alarm number.
TEST_F(RecorderDialogsLogicTest, AlarmCaptions)
{
    // The adjacent raw strings join into one JSON reply with two records. The letter before the
    // colon in FaultNumber decides the caption: F:12 gives "Fault No. 12" and A:7 gives "Alarm No.
    // 7".
    const std::string reply =
        R"(GetFaultInfo=[{"RecordNumber": "4", "FaultNumber": "F:12", "NetNumber": "9", "Pickup": "1",)"
        R"( "Trip": "2", "Time": "RS:5;RT:3600;MS:5"}, {"RecordNumber": "3", "FaultNumber": "A:7",)"
        R"( "NetNumber": "9", "Pickup": "1", "Trip": "2", "Time": "RS:5;RT:3600;MS:5"}])";
    // The reply is scripted twice, so a second GetFaultInfo call gets the same two records. The
    // last argument makes the host report a ZU Line (V2) connection.
    Start("127.0.42.62",
          {"--info", "ServicesVersion=str:1.40", "--info", "AlarmRecorder=int:1", "--reply", reply, "--reply",
           reply},
          "ZU Line (V2)");
    CFaultRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    m_Window.selected = 0;
    CAdditionalDeviceData data(*m_Host, *m_Owner, list, CAdditionalDeviceData::MODE_FAULT_DETAILS);
    data.ShowSelectedRecord();
    // The RT value 3600 reads as 01:00:00 because Start sets the time zone to UTC, and MS:5
    // supplies the .005.
    EXPECT_EQ(data.GetCaption(), "States and measurements for Fault No. 12 (01:00:00.005   (5))");
    data.OnPrevious();
    EXPECT_EQ(data.GetCaption(), "States and measurements for Alarm No. 7 (01:00:00.005   (5))");
}

TEST_F(RecorderDialogsLogicTest, StartAndStatisticSummaries)
{
    Start("127.0.42.63", {});
    CStartRecorderListCtrl starts(*m_Host, &m_Dialogs);
    Open(starts);
    // The second row, which is record No. 2.
    m_Window.selected = 1;
    CAdditionalDeviceData start(*m_Host, *m_Owner, starts, CAdditionalDeviceData::MODE_START_SUMMARY);
    start.ShowSelectedRecord();
    EXPECT_EQ(start.GetCaption(), "Summary Values for Start Record No. 2 (03/02/24    06:30:00.125)");
    EXPECT_EQ(start.GetHelpContext(), 98738u);
    const std::vector<std::string> names = Names(start);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "Current IL1 = 412.5 A");
    EXPECT_EQ(names[3], "Frequency = 49.98 Hz");
    // A value that is another value's key shows that value's name, not the key.
    EXPECT_EQ(start.GetRows()[2].value.find(Key("Prot_Theta/Set/Theta_AlarmLevel")), std::string::npos)
        << start.GetRows()[2].value;
    // Needed beside the check above, as an empty text would not contain the key either.
    EXPECT_FALSE(start.GetRows()[2].value.empty()) << Key("Prot_Theta/Set/Theta_AlarmLevel");

    // The statistic recorder gets a fresh owner list. This destroys the one that start was built
    // on, so start must not be used from here on.
    m_Owner = std::make_unique<CDeviceDataList>(m_ViewHost);
    // A new list has no window yet, and the selection is read through it.
    m_Owner->SetWindow(&m_Window);
    CStatisticRecorderListCtrl statistics(*m_Host, &m_Dialogs);
    Open(statistics);
    m_Window.selected = 0;
    // Makes the relay fail the summary call. It is set after the list was opened and before the
    // record is shown, so only the dialog meets the fault.
    ASSERT_TRUE(m_Relay->Command("hostile fault@GetStatisticRecorderSummary"));
    CAdditionalDeviceData statistic(*m_Host, *m_Owner, statistics,
                                    CAdditionalDeviceData::MODE_STATISTIC_SUMMARY);
    statistic.ShowSelectedRecord();
    EXPECT_EQ(m_Messages.Texts().back(), "Could not receive Statistic Recorder Summary\nfor Record No. 1");
    EXPECT_TRUE(statistic.GetRows().empty());
    // The caption comes from the list's row, so it is right even though the summary failed.
    EXPECT_EQ(statistic.GetCaption(), "Summary Values for Date: " + Row(0)[0]);
}

// Each value under its own parameter's column, added when first met; a failed summary keeps its
// row with the date; the print has every column.
TEST_F(RecorderDialogsLogicTest, SummaryTableColumnsPerValue)
{
    // The scripted reply needs the keys of real parameters before the relay starts, when the
    // fixture has neither model nor client. A separate copy of the sample model supplies them.
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    const auto key = [&sample](const char* path) { return std::to_string(sample.Model().GetPathHash(path)); };
    // Puts an unknown key first, followed by two known values.
    const std::string second = R"(GetStatisticRecorderSummary=[{"ValueKey": "4711", "Value": "1 x"},)"
                               R"( {"ValueKey": ")" +
                               key("Meas/Values/OperatingHours") +
                               R"(", "Value": "8412 h"}, {"ValueKey": ")" +
                               key("Sup_CBM/Values/CBM_Operations") + R"(", "Value": "1284"}])";
    // The replies serve the first two rows: a fault, then the scripted values. The third row gets
    // the relay's own summary.
    Start("127.0.42.64", {"--reply", R"(GetStatisticRecorderSummary={"fault": "busy"})", "--reply", second});
    CStatisticRecorderListCtrl statistics(*m_Host, &m_Dialogs);
    Open(statistics);
    CDynamicColumnsTable table(*m_Host, *m_Owner, statistics);
    table.FillSummaryTable();
    EXPECT_EQ(table.GetCaption(), "All Summary Values for Statistic Recorder");
    const std::vector<std::string>& titles = table.GetColumnTitles();
    // The date and three known parameters. The unknown key 4711 gets no column, and its "1 x"
    // appears in no row.
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_EQ(titles[0], "Date of Record");
    const std::vector<std::vector<std::string>>& rows = table.GetRows();
    ASSERT_EQ(rows.size(), 3u);
    // The failed row is filled up to the full width, although it was read before any value column
    // existed.
    EXPECT_EQ(rows[0], (std::vector<std::string>{Row(0)[0], "", "", ""}));
    // The first values the table met come first; the third record sends them in another order.
    EXPECT_EQ(rows[1], (std::vector<std::string>{Row(1)[0], "8412 h", "1284", ""}));
    // The last column was added only by this record, so the row before it stays empty there.
    EXPECT_EQ(rows[2], (std::vector<std::string>{Row(2)[0], "8412 h", "1284", "1520.4 MWh"}));
    const std::vector<dt_print_data> lines = table.GetPrintLines("Recorder/Statistics", table.GetCaption());
    // One title line and three records; the failed one is printed too.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].cells, titles);
    EXPECT_EQ(lines[3].cells.size(), 4u);
}

// Over ten columns every column is printed, and no cell beyond the columns.
TEST(RecorderPrintLines, EveryColumnAndNoMore)
{
    std::vector<std::string> titles;
    for (int i = 0; i < 12; ++i)
        titles.push_back("c" + std::to_string(i));
    // Two cells more than there are titles; the print line must drop them.
    std::vector<std::string> row(14, "v");
    const std::vector<dt_print_data> lines =
        MakeRecorderPrintLines("Path", "Caption", "Device", titles, {row});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].columnCount, 12);
    EXPECT_EQ(lines[0].cells, titles);
    // 14 cells are cut to the 12 columns.
    EXPECT_EQ(lines[1].cells.size(), 12u);
    EXPECT_EQ(lines[1].lineKind, dt_print_data::LINE_DATA);
}
