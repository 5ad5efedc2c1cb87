// The disturbance recorder list against the simulated relay: its columns per variant, its rows,
// the questions and the device calls they lead to, the saved container checked by python's
// zipfile and read back through the viewer's plug-in, Receive All into a folder, the deletes by file name,
// and failed reads.
#include "recorders/CDisturbanceRecorderListCtrl.h"

#include "RecorderFixture.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace RecorderFixture;
namespace fs = std::filesystem;

namespace
{

const std::string NEWEST_FILE = "KSR-F400_SN0001234_2024_03_05__14_04_59.KsnDr";
// A container of the saved record: the model with its language variants and the record's data.
const std::string SAVED_ENTRIES =
    "None ['DeviceModel', 'DeviceModel_L_DEU', 'DeviceModel_L_ENG', 'MetaData', 'RecorderData'] ";

class DisturbanceListTest : public CRecorderTest
{
protected:
    // The digest and the entries of a saved container, as python's zipfile reads them.
    static std::string SavedContainer(const fs::path& file)
    {
        return Python(
            "import hashlib,sys,zipfile; z=zipfile.ZipFile(sys.argv[1]); "
            "print(z.testzip(), sorted(z.namelist()), hashlib.sha256(z.read('RecorderData')).hexdigest())",
            {file.string()});
    }
    // The saved container as the recorder viewer's plug-in reads it (recording_dump through
    // Trevalin) against the sample recording: "<exit code> <channels as the sample's but their
    // names> <channel names not the sample's> <samples as the sample's>". The sample renames one
    // channel by a text replacement ("Trip coil Q0" for output relay K1) the test host has not.
    static std::string DumpedAsTheSample(const fs::path& file)
    {
        return Python(
            "import sys; sys.path.insert(0, sys.argv[1]); from recording_dump_format import parse, run_dump; "
            "code, saved, _ = run_dump(sys.argv[2], sys.argv[3], sys.argv[4]); "
            "_, sample, _ = run_dump(sys.argv[2], sys.argv[3], sys.argv[5]); "
            "a, b = parse(saved), parse(sample); "
            "bare = lambda c: [{k: v for k, v in r.items() if k != 'name'} for r in c]; "
            "names = [(x['name'], y['name']) for x, y in zip(a[1], b[1]) if x['name'] != y['name']]; "
            "print(code, bool(a[1]) and bare(a[1]) == bare(b[1]), names, bool(a[2]) and a[2] == b[2])",
            {KESTRION_PEERS_DIR, RECORDING_DUMP, VIEWER_PLUGIN_TREVALIN, file.string(),
             (SAMPLES / "recordings/KSR-F400_SN0001234_2024_03_05__14_04_59.KsnDr").string()});
    }
};

} // namespace

TEST_F(DisturbanceListTest, ColumnsAndRowsPerLine)
{
    struct Case
    {
        const char* type;
        std::vector<std::string> titles;
        std::vector<std::string> newest;
    };
    const Case cases[] = {
        {"LAN",
         {"Record No.", "Fault No.", "Gridfault No.", "Date of Record", "Size"},
         {"3", "43", "20", "03/05/24    14:04:59.250", ""}},
        {"TML3SL", {"Record No.", "Date of Record"}, {"3", "03/05/24    14:04:59.250"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        Start("127.0.42.1", {}, c.type);
        CDisturbanceRecorderListCtrl list(*m_Host, &m_Dialogs);
        Open(list);
        EXPECT_EQ(Titles(), c.titles);
        ASSERT_EQ(m_Owner->GetRowCount(), 3);
        std::vector<std::string> newest = Row(2);
        if (newest.size() == 5)
            newest[4].clear();
        EXPECT_EQ(newest, c.newest);
        EXPECT_EQ(Methods(), (std::vector<std::string>{"GetDisturbanceInfo", "GetTime"}));
        EXPECT_EQ(m_Window.toolbar[ID_DEVICE_TIME_DISTURBANCE], "Device Time:    03/05/24    15:04");
        m_Owner.reset();
    }
}

// A list made while not connected has no columns; its first fill once connected lays them out.
TEST_F(DisturbanceListTest, AListOpenedOfflineGetsItsColumnsWhenConnected)
{
    Start("127.0.42.2", {});
    m_Host->connected = false;
    CDisturbanceRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    EXPECT_EQ(m_Owner->GetColumnCount(), 0);
    EXPECT_TRUE(Calls().empty());
    m_Host->connected = true;
    list.FillRecords(*m_Owner);
    EXPECT_EQ(m_Owner->GetColumnCount(), 5);
    EXPECT_EQ(m_Owner->GetRowCount(), 3);
    list.FillRecords(*m_Owner);
    EXPECT_EQ(m_Owner->GetColumnCount(), 5);
}

// Receive: the question, the read by file name, the save dialog, a container whose recorder data
// is what the relay sent, the display question; nothing after No.
TEST_F(DisturbanceListTest, ReceiveSavesTheRecordAsAContainer)
{
    Start("127.0.42.3", {});
    CDisturbanceRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    Calls();
    m_Messages.QueueAnswer(MessageAnswer::no);
    list.ReceiveRecord(*m_Owner, 2);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(
        m_Messages.Texts().back(),
        "Do you want to receive Disturbance Record No. 3\nfrom the device and save it on the workstation?");
    EXPECT_EQ(m_Host->calls, (std::vector<std::string>{"BeginRefresh", "EndRefresh"}));

    const fs::path target = Path("fault.KsnDr");
    m_Files.m_DialogPaths.push_back(target.string());
    m_Messages.QueueAnswer(MessageAnswer::yes);
    m_Messages.QueueAnswer(MessageAnswer::no);
    list.ReceiveRecord(*m_Owner, 2);
    const std::vector<std::string> calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), R"(OpenDisturbanceDataForRead [{"Filename": ")" + NEWEST_FILE + R"("}])");
    EXPECT_EQ(calls.back().rfind("CloseDisturbanceData", 0), 0u);
    ASSERT_TRUE(fs::exists(target));
    EXPECT_EQ(SavedContainer(target), SAVED_ENTRIES + SampleRecorderDataDigest())
        << m_Messages.Texts().back();
    EXPECT_EQ(DumpedAsTheSample(target), "0 True [('KSR-F400 feeder protection . Output relay K1', "
                                         "'KSR-F400 feeder protection . Trip coil Q0')] True\n");
    EXPECT_EQ(m_Messages.Texts().back(), "Do you want to display the received data with \"Tracent\"?");
    EXPECT_EQ(m_Host->waitDepth, 0);
    EXPECT_FALSE(m_Host->refreshMark);

    // A compressed record is inflated before it is saved.
    m_Files.m_DialogPaths.push_back(Path("older.KsnDr").string());
    m_Messages.QueueAnswer(MessageAnswer::yes);
    m_Messages.QueueAnswer(MessageAnswer::no);
    list.ReceiveRecord(*m_Owner, 0);
    EXPECT_EQ(SavedContainer(Path("older.KsnDr")), SAVED_ENTRIES + SampleRecorderDataDigest());
}

// Receive All: every record into the folder under its own name, the count, the folder opened.
TEST_F(DisturbanceListTest, ReceiveAllIntoAFolder)
{
    Start("127.0.42.4", {});
    CDisturbanceRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    m_Host->recentFolder = "/nowhere";
    list.ReceiveAllRecords(*m_Owner);
    EXPECT_EQ(m_Dialogs.calls, (std::vector<std::string>{"BrowseForFolder /nowhere"}));
    EXPECT_EQ(m_Host->recentFolder, "/nowhere");

    const fs::path folder = Path("records");
    fs::create_directories(folder);
    m_Dialogs.folder = folder.string();
    m_Messages.QueueAnswer(MessageAnswer::yes);
    list.ReceiveAllRecords(*m_Owner);
    EXPECT_EQ(m_Host->recentFolder, folder.string());
    EXPECT_EQ(m_Messages.Texts().back(),
              "3 Records received successfully.\r\n\r\nOpen the folder with the received files?");
    EXPECT_EQ(m_Host->calls.back(), "EndRefresh");
    EXPECT_EQ(m_Host->calls[m_Host->calls.size() - 2], "OpenFolder " + folder.string());
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    {
        ++files;
        EXPECT_EQ(SavedContainer(entry.path()), SAVED_ENTRIES + SampleRecorderDataDigest());
    }
    EXPECT_EQ(files, 3);
    EXPECT_EQ(m_Window.selected, 2);
}

// Receive All stops at the first record that cannot be read; with none saved it asks nothing.
TEST_F(DisturbanceListTest, ReceiveAllStopsAtAFailedRead)
{
    Start("127.0.42.5", {});
    CDisturbanceRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    ASSERT_TRUE(m_Relay->Command("hostile fault@OpenDisturbanceDataForRead"));
    m_Dialogs.folder = Folder().string();
    list.ReceiveAllRecords(*m_Owner);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"OpenDisturbanceDataForRead"}));
    EXPECT_TRUE(m_Messages.Texts().empty());
}

// Delete: the question, the access of "hmiDisturbanceRecorder", the file names, the refill;
// nothing after No or a refused access; the older line asks no access.
TEST_F(DisturbanceListTest, DeleteByFileName)
{
    Start("127.0.42.6", {});
    CDisturbanceRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    Calls();
    m_Messages.QueueAnswer(MessageAnswer::no);
    list.DeleteRecords(*m_Owner, 2);
    m_Host->accessGranted = false;
    m_Messages.QueueAnswer(MessageAnswer::yes);
    list.DeleteRecords(*m_Owner, 2);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(m_Host->calls,
              (std::vector<std::string>{"BeginRefresh", "EndRefresh", "BeginRefresh",
                                        "RequestAccess entry of hmiDisturbanceRecorder", "EndRefresh"}));

    m_Host->accessGranted = true;
    m_Window.selected = 2;
    m_Messages.QueueAnswer(MessageAnswer::yes);
    EXPECT_TRUE(list.ExecuteCommand(*m_Owner, ID_DELETE_DISTURBANCE_RECORDER, 2));
    EXPECT_EQ(m_Messages.Texts().back(), "Do you want to delete Disturbance Record No. 3\nfrom the device?");
    std::vector<std::string> calls = Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], R"(DeleteDisturbanceData [")" + NEWEST_FILE + R"("])");
    EXPECT_EQ(calls[1], "GetDisturbanceInfo []");
    EXPECT_EQ(m_Owner->GetRowCount(), 2);

    m_Messages.QueueAnswer(MessageAnswer::yes);
    list.ExecuteCommand(*m_Owner, ID_DELETE_ALL_DISTURBANCE_RECORDER, -1);
    EXPECT_EQ(m_Messages.Texts().back(), "Do you want to delete ALL Disturbance Recorders\nfrom the device?");
    calls = Calls();
    ASSERT_GE(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("DeleteDisturbanceData [\"KSR-F400_SN0001234_2024_03_03", 0), 0u) << calls[0];
    EXPECT_EQ(m_Owner->GetRowCount(), 0);

    // With no rows Delete All still asks, and reports that nothing could be deleted.
    m_Messages.QueueAnswer(MessageAnswer::yes);
    list.DeleteRecords(*m_Owner, -1);
    EXPECT_EQ(m_Messages.Texts().back(), "Cannot delete disturbance data!");
    EXPECT_FALSE(m_Host->refreshMark);
}

TEST_F(DisturbanceListTest, TheOlderLineDeletesWithoutAnAccessCheck)
{
    Start("127.0.42.7", {}, "TML3SL");
    CDisturbanceRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    Calls();
    m_Messages.QueueAnswer(MessageAnswer::yes);
    list.DeleteRecords(*m_Owner, 0);
    EXPECT_EQ(m_Host->calls, (std::vector<std::string>{"BeginRefresh", "EndRefresh"}));
    EXPECT_EQ(Methods().front(), "DeleteDisturbanceData");
}

// A failed read leaves the rows and their records; the rows' operations still use them, and a
// row without a record starts nothing.
TEST_F(DisturbanceListTest, AFailedReadKeepsRowsAndRecords)
{
    Start("127.0.42.8", {});
    CDisturbanceRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    m_Window.selected = 1;
    ASSERT_TRUE(m_Relay->Command("hostile fault@GetDisturbanceInfo"));
    list.FillRecords(*m_Owner);
    EXPECT_EQ(m_Owner->GetRowCount(), 3);
    ASSERT_NE(list.GetRecord(*m_Owner, 1), nullptr);
    EXPECT_EQ(list.GetRecord(*m_Owner, 1)->RecordNumber, "2");
    ASSERT_TRUE(m_Relay->Command("calm"));
    Calls();

    list.ReceiveRecord(*m_Owner, -1);
    list.DeleteRecords(*m_Owner, 7);
    EXPECT_FALSE(list.ExecuteCommand(*m_Owner, ID_RECEIVE_TREND_RECORD, 0));
    EXPECT_TRUE(m_Messages.Texts().empty());
    EXPECT_TRUE(Calls().empty());

    // A refresh keeps the selected row.
    list.FillRecords(*m_Owner);
    EXPECT_EQ(m_Window.selected, 1);
}

TEST_F(DisturbanceListTest, MenuNamesTheRowsRecord)
{
    Start("127.0.42.9", {});
    CDisturbanceRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    const std::vector<dt_menu_item> menu = list.GetContextMenu(*m_Owner, 1);
    ASSERT_EQ(menu.size(), 9u);
    EXPECT_EQ(menu[0].text, "&Receive Disturbance Recorder Record No. 2");
    EXPECT_TRUE(menu[0].isDefault);
    EXPECT_EQ(menu[5].text, "&Delete Disturbance Recorder Record No. 2");
    EXPECT_EQ(menu[8].id, ID_HELP_DISTURBANCE_RECORDER);
    const std::vector<dt_menu_item> none = list.GetContextMenu(*m_Owner, -1);
    EXPECT_EQ(none[0].text, "&Receive Disturbance Recorder");
    EXPECT_FALSE(none[0].enabled);
}
