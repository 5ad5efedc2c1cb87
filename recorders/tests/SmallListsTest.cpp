// The start, statistic and trend recorder lists against the simulated relay: their columns (the
// start list's also offline), rows, receive, delete and summary commands with the questions and
// device calls they lead to, the saved start and trend records, and failed reads.
#include "recorders/CStartRecorderListCtrl.h"
#include "recorders/CStatisticRecorderListCtrl.h"
#include "recorders/CTrendRecorderListCtrl.h"

#include "RecorderFixture.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace RecorderFixture;
namespace fs = std::filesystem;

namespace
{

class SmallListsTest : public CRecorderTest
{
};

} // namespace

TEST_F(SmallListsTest, StartListOfflineAndConnected)
{
    Start("127.0.42.40", {});
    m_Host->connected = false;
    CStartRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Record No.", "Date of Record"}));
    EXPECT_EQ(m_Owner->GetRowCount(), 0);
    EXPECT_TRUE(Calls().empty());

    // A saved start record file opens without a device: the viewer choice.
    const fs::path file = Path("start.KsnSr");
    {
        std::ofstream(file) << "start";
    }
    m_Files.m_DialogPaths.push_back(file.string());
    EXPECT_TRUE(list.ExecuteCommand(*m_Owner, ID_OPEN_START_RECORDER_FILE, -1));
    ASSERT_GE(m_Files.m_Calls.size(), 2u);
    EXPECT_EQ(m_Files.m_Calls[m_Files.m_Calls.size() - 2], "SelectStartRecordViewer curve");
    EXPECT_EQ(m_Files.m_Calls.back(), "OpenRecorderFileInViewer " + file.string());
    EXPECT_TRUE(Calls().empty());

    m_Host->connected = true;
    list.FillRecords(*m_Owner);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Row(1)[1], "03/02/24    06:30:00.125");
    const std::vector<dt_menu_item> menu = list.GetContextMenu(*m_Owner, 1);
    EXPECT_EQ(menu[0].text, "&Receive Start Recorder Record No. 2");
    EXPECT_EQ(menu[1].text, "Receive Start Recorder &Summary for Record No. 2");
    EXPECT_EQ(menu[5].text, "&Delete Start Recorder Record No. 2");
    EXPECT_EQ(menu[8].text, "&Open Start Recorder File...");
}

TEST_F(SmallListsTest, StartRecordsReceivedSavedAndDeleted)
{
    Start("127.0.42.41", {});
    CStartRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    Calls();
    // Received and saved as a start record file, which then offers the viewer choice.
    const fs::path target = Path("motor.KsnSr");
    m_Files.m_DialogPaths.push_back(target.string());
    m_Messages.QueueAnswer(MessageAnswer::yes);
    list.OnDefaultAction(*m_Owner, 1);
    EXPECT_EQ(m_Messages.Texts().front(), "Do you want to receive Start Recorder Record No. 2\nfrom the "
                                          "device and save it on the workstation?");
    EXPECT_EQ(Calls(), (std::vector<std::string>{R"(ReadStartRecorderData [{"RecordNumber": "2"}])"}));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(m_Files.m_Calls.back(), "OpenRecorderFileInViewer " + target.string());

    // A record the device does not deliver: message 389.
    ASSERT_TRUE(m_Relay->Command("hostile fault@ReadStartRecorderData"));
    m_Messages.QueueAnswer(MessageAnswer::yes);
    list.ReceiveRecord(*m_Owner, 0);
    EXPECT_EQ(m_Messages.Texts().back(), "Could not receive Start Recorder Data\nfor Record No. 1");
    ASSERT_TRUE(m_Relay->Command("calm"));
    Calls();

    // Delete All: as many numbers as rows, after the access of "hmiStartRecorder"; then a refill.
    m_Messages.QueueAnswer(MessageAnswer::yes);
    list.ExecuteCommand(*m_Owner, ID_DELETE_ALL_START_RECORDER, -1);
    EXPECT_EQ(m_Messages.Texts().back(), "Do you want to delete ALL Start Recorders\nfrom the device?");
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{R"(DeleteStartRecorderData ["1", "2"])", "GetStartRecorderInfo []"}));
    EXPECT_EQ(m_Host->calls[m_Host->calls.size() - 2], "RequestAccess entry of hmiStartRecorder");
    EXPECT_EQ(m_Owner->GetRowCount(), 0);
    EXPECT_FALSE(m_Host->refreshMark);
    EXPECT_EQ(m_Host->waitDepth, 0);
}

TEST_F(SmallListsTest, AFailedStartDeleteKeepsTheList)
{
    Start("127.0.42.42", {"--reply", "DeleteStartRecorderData=false"});
    CStartRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    Calls();
    m_Messages.QueueAnswer(MessageAnswer::yes);
    list.ExecuteCommand(*m_Owner, ID_DELETE_START_RECORDER, 0);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"DeleteStartRecorderData"}));
    EXPECT_EQ(m_Messages.Texts().back(), "Cannot delete Start Recorder data");
    EXPECT_EQ(m_Owner->GetRowCount(), 2);
    // A failed read is no empty recorder.
    ASSERT_TRUE(m_Relay->Command("hostile fault@GetStartRecorderInfo"));
    list.FillRecords(*m_Owner);
    EXPECT_EQ(m_Owner->GetRowCount(), 2);
    list.ExecuteCommand(*m_Owner, ID_RECEIVE_START_SUMMARY, 1);
    EXPECT_EQ(m_Dialogs.calls, (std::vector<std::string>{"ShowAdditionalData 1"}));
}

TEST_F(SmallListsTest, StatisticListAndItsSummaries)
{
    Start("127.0.42.43", {});
    CStatisticRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Date of Record", "No. of Starts"}));
    ASSERT_EQ(m_Owner->GetRowCount(), 3);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"12", "9", "15"}));
    const std::string date = Row(1)[0];
    EXPECT_EQ(list.GetContextMenu(*m_Owner, 1)[0].text,
              "Receive Statistic Recorder &Summary for Date: " + date);
    list.OnDefaultAction(*m_Owner, 1);
    list.ExecuteCommand(*m_Owner, ID_RECEIVE_ALL_STATISTIC_SUMMARY, -1);
    EXPECT_EQ(m_Dialogs.calls, (std::vector<std::string>{"ShowAdditionalData 2", "ShowSummaryTable"}));
}

// Only data sets with entries get a row; receiving a row reads its own data set, saved under the
// time of the receive; the delete needs "hmiTrendRecorder".
TEST_F(SmallListsTest, TrendRowsWithEntriesOnly)
{
    const std::string reply =
        R"(GetTrendRecorderInfo=[{"RecordNumber": "1", "EntryCount": "0", "Time": "20240304000000"},)"
        R"( {"RecordNumber": "2", "EntryCount": "96", "Time": "20240305000000"}])";
    Start("127.0.42.44", {"--reply", reply});
    CTrendRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Number of Entries", "Date of Record Start"}));
    ASSERT_EQ(m_Owner->GetRowCount(), 1);
    EXPECT_EQ(Row(0)[0], "96");
    EXPECT_EQ(m_Window.selected, 0);
    Calls();

    const fs::path target = Path("trend.KsnTr");
    m_Files.m_DialogPaths.push_back(target.string());
    m_Messages.QueueAnswer(MessageAnswer::yes);
    m_Messages.QueueAnswer(MessageAnswer::no);
    list.ReceiveRecord(*m_Owner, 0);
    std::vector<std::string> calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), R"(OpenTrendRecorder [{"RecordNumber": "2"}])");
    EXPECT_TRUE(fs::exists(target));

    m_Host->accessGranted = false;
    m_Messages.QueueAnswer(MessageAnswer::yes);
    list.DeleteRecords(*m_Owner, 0);
    EXPECT_TRUE(Calls().empty());
    m_Host->accessGranted = true;
    m_Messages.QueueAnswer(MessageAnswer::yes);
    list.DeleteRecords(*m_Owner, 0);
    calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], R"(DeleteTrendRecorderData ["2"])");
    EXPECT_EQ(m_Messages.Texts().back(), "Do you want to delete Trend Recorder Data\nfrom the device?");

    // A failed read keeps the rows with their records.
    ASSERT_TRUE(m_Relay->Command("hostile fault@GetTrendRecorderInfo"));
    const int rows = m_Owner->GetRowCount();
    list.FillRecords(*m_Owner);
    EXPECT_EQ(m_Owner->GetRowCount(), rows);
}
