// The device values of value-list windows against the simulated relay: the first fill reads every
// row, the refresh reads again, the automatic refresh only the rows on screen, each in one GetValue
// whose ids a python peer works out from the model; an unknown value keeps the last one, marked;
// replies of another count or type are failed reads; and a read that waits while its window, the
// file or the link goes returns into nothing that was freed.
#include "CPeerProcess.h"
#include "ViewsUiTestSupport.h"
#include "app/ui/CQtPasswordDialogs.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <map>
#include <sstream>

namespace
{

const std::filesystem::path SAMPLE_MODEL =
    std::filesystem::path(KESTRION_SOURCE_DIR) / "samples/devicemodels/KSR-F400_V1.20.dm";

class DeviceValuesTest : public ViewsFrameTest
{
protected:
    void TearDown() override
    {
        m_Watch.stop();
        ViewsFrameTest::TearDown();
        m_Relay.reset();
    }

    // The relay on its address with its options, the program connected to it from its command line
    // and the relay's data received.
    void StartWithRelay(const std::string& address, std::vector<std::string> options = {},
                        std::vector<std::string> arguments = {})
    {
        m_Relay = StartRelaySimulator(address, std::move(options));
        ASSERT_NE(m_Relay, nullptr);
        arguments.insert(arguments.begin(), "/TcpIp:" + address);
        ASSERT_TRUE(Start(arguments));
        QObject::connect(&m_Watch, &QTimer::timeout, [this] { ReadRelay(); });
        m_Watch.start(5);
        Command(ID_RECEIVE_PARAMETER);
        ASSERT_NE(m_App->GetModel(), nullptr);
        ASSERT_TRUE(m_App->GetModel()->HasDeviceModel());
        ASSERT_TRUE(m_App->IsConnected());
        m_Messages.Clear();
    }

    void ReadRelay()
    {
        if (!m_Relay)
            return;
        for (std::string line = m_Relay->ReadLine(std::chrono::milliseconds(0)); !line.empty();
             line = m_Relay->ReadLine(std::chrono::milliseconds(0)))
        {
            if (line.rfind("note ", 0) == 0)
                m_Notes.push_back(line.substr(5));
            // "call <service>.GetValue <parameters>": the service's name carries its revision.
            if (line.rfind("call ", 0) != 0)
                continue;
            const std::size_t blank = line.find(' ', 5);
            const std::string method = line.substr(5, blank - 5);
            if (method.substr(method.find('.') + 1) == "GetValue")
                m_GetValues.push_back(Ids(line.substr(blank + 1)));
        }
    }

    // The ids of a GetValue's parameters, a JSON list of "<id>" or "<id> <set>" texts.
    static std::vector<std::string> Ids(const std::string& json)
    {
        std::vector<std::string> ids;
        for (std::size_t quote = json.find('"'); quote != std::string::npos;
             quote = json.find('"', quote + 1))
        {
            const std::size_t end = json.find('"', quote + 1);
            const std::string text = json.substr(quote + 1, end - quote - 1);
            ids.push_back(text.substr(0, text.find(' ')));
            quote = end;
        }
        return ids;
    }

    // Changes the relay's hostile modes ("hostile MODE@METHOD", "calm") and waits until it took them.
    void Tell(const std::string& line)
    {
        ASSERT_TRUE(m_Relay->WriteLine(line));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return std::find(m_Notes.begin(), m_Notes.end(), line) != m_Notes.end(); }, 5000))
            << line;
        m_Notes.clear();
    }

    // The GetValue calls since the last time they were taken.
    std::vector<std::vector<std::string>> TakeGetValues()
    {
        QTest::qWait(100);
        ReadRelay();
        return std::exchange(m_GetValues, {});
    }

    // shortText to GetValue id of every entry of a list, worked out by the python peer from the model.
    static std::map<std::string, std::string> ListIds(const std::string& listTag)
    {
        CPeerProcess peer("value_list_ids.py", {SAMPLE_MODEL.string(), listTag});
        std::map<std::string, std::string> ids;
        for (std::string line = peer.ReadLine(std::chrono::seconds(10)); !line.empty();
             line = peer.ReadLine(std::chrono::seconds(2)))
            ids[line.substr(0, line.find('\t'))] = line.substr(line.find('\t') + 1);
        EXPECT_FALSE(ids.empty());
        return ids;
    }

    // The ids of the rows from first to last, by the names the window shows.
    static std::vector<std::string> RowIds(const CDeviceDataList& list,
                                           const std::map<std::string, std::string>& ids, int first, int last)
    {
        std::vector<std::string> rows;
        for (int row = first; row <= last && row < list.GetRowCount(); ++row)
        {
            const auto found = ids.find(list.GetCell(row, 0).text);
            EXPECT_NE(found, ids.end()) << list.GetCell(row, 0).text;
            if (found != ids.end())
                rows.push_back(found->second);
        }
        return rows;
    }

    CDeviceDataList& OpenCurrents()
    {
        DoubleClick(FindItem({MEASUREMENT, "Currents"}));
        EXPECT_NE(ActiveList(), nullptr);
        return ActiveList()->GetList();
    }

    std::unique_ptr<CPeerProcess> m_Relay;
    std::vector<std::vector<std::string>> m_GetValues;
    std::vector<std::string> m_Notes;
    QTimer m_Watch;
};

TEST_F(DeviceValuesTest, EachRefreshReadsItsRowsInOneCallAndTheAutomaticRefreshOnlyThoseOnScreen)
{
    StartWithRelay("127.0.1.2", {"--sequence", "Meas/Values/IL1=12.5 A|?|13.0 A"});
    TakeGetValues();
    const std::map<std::string, std::string> ids = ListIds("Currents");

    // The first fill reads every row.
    CDeviceDataList& list = OpenCurrents();
    std::vector<std::vector<std::string>> calls = TakeGetValues();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], RowIds(list, ids, 0, list.GetRowCount() - 1));
    ASSERT_EQ(list.GetCell(0, 0).text, "Current IL1");
    const int value = list.GetValueColumn();
    EXPECT_EQ(list.GetCell(0, value).text, "12.5");
    EXPECT_EQ(list.GetCell(0, list.GetUnitColumn()).text, "A");
    SaveShot(*m_Frame, "measured_list");

    // The device does not know the value now: the last one stays, marked once.
    Command(ID_REFRESH);
    calls = TakeGetValues();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].size(), static_cast<std::size_t>(list.GetRowCount()));
    EXPECT_EQ(list.GetCell(0, value).text, "12.5 ?");

    // With the automatic refresh only the rows on screen are read, the one cut at the bottom too.
    Command(ID_AUTO_REFRESH);
    ASSERT_TRUE(m_App->IsAutoRefreshEnabled());
    CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
    const int rowHeight = control.verticalHeader()->defaultSectionSize();
    m_Frame->resize(m_Frame->width(), m_Frame->height() - control.viewport()->height() + 3 * rowHeight);
    QApplication::processEvents();
    ASSERT_LT(control.GetCountPerPage() + 1, list.GetRowCount());
    control.scrollTo(control.model()->index(2, 0), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    const int top = control.GetTopIndex();
    EXPECT_EQ(top, 2);
    TakeGetValues();
    m_Frame->OnAutoRefresh();
    calls = TakeGetValues();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], RowIds(list, ids, top, top + control.GetCountPerPage()));
    Command(ID_AUTO_REFRESH);
}

TEST_F(DeviceValuesTest, RepliesOfAnotherCountOrTypeAreFailedReadsThatKeepTheLastValues)
{
    StartWithRelay("127.0.1.3");
    CDeviceDataList& list = OpenCurrents();
    const int value = list.GetValueColumn();
    const std::vector<std::string> first = ColumnTexts(list, value);
    ASSERT_EQ(first.front(), "10.70");
    // One value fewer than asked: no row takes its neighbour's value.
    Tell("hostile short@GetValue");
    Command(ID_REFRESH);
    std::vector<std::string> marked;
    for (const std::string& text : first)
        marked.push_back(text + " ?");
    EXPECT_EQ(ColumnTexts(list, value), marked);
    // Values of another type: the same, and a value already marked keeps one mark.
    Tell("calm");
    Tell("hostile wrong-type@GetValue");
    Command(ID_REFRESH);
    EXPECT_EQ(ColumnTexts(list, value), marked);
    Tell("calm");
    Command(ID_REFRESH);
    EXPECT_EQ(ColumnTexts(list, value), first);
    EXPECT_EQ(m_Templates->GetDocumentCount(), 1u);
}

TEST_F(DeviceValuesTest, AReadThatWaitsOutlivesItsWindowTheFileAndTheLink)
{
    StartWithRelay("127.0.1.4");
    OpenCurrents();
    Tell("hostile slow=1.5@GetValue");

    // The window closes while its read waits: it disappears at once and goes once the read ended.
    QPointer<CMDIChildFrame> frame = m_Templates->GetActiveFrame();
    bool closed = false;
    std::size_t windowsWhileWaiting = 1;
    bool fileStayed = false;
    QTimer::singleShot(300,
                       [&]
                       {
                           closed = frame->close();
                           windowsWhileWaiting = m_Templates->GetDocumentCount();
                           // Neither the file nor the link goes while the read waits.
                           m_Frame->OnCommand(ID_FILE_CLOSE);
                           m_Frame->OnCommand(ID_DISCONNECT_KEEP_DATA);
                           fileStayed = m_App->GetModel() != nullptr && m_App->GetModel()->HasDeviceModel() &&
                                        m_App->IsConnected();
                           // Another window opens meanwhile; it reads nothing while this read waits.
                           DoubleClick(FindItem({MEASUREMENT, "Power"}));
                       });
    Command(ID_REFRESH);
    EXPECT_FALSE(closed);
    EXPECT_EQ(windowsWhileWaiting, 0u);
    EXPECT_TRUE(fileStayed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.isNull(); }, 5000));
    ASSERT_EQ(m_Templates->GetDocumentCount(), 1u);
    EXPECT_TRUE(m_App->IsConnected());

    // The link goes while a read waits: the read fails, the window stays with its rows.
    CDeviceDataList& power = ActiveList()->GetList();
    const int rows = power.GetRowCount();
    QTimer::singleShot(300, [&] { m_Relay.reset(); });
    Command(ID_REFRESH);
    EXPECT_EQ(power.GetRowCount(), rows);
    EXPECT_EQ(m_Templates->GetDocumentCount(), 1u);
    // The received data was never saved: the question comes once, and every window goes.
    m_Messages.Clear();
    m_Messages.QueueAnswer(MessageAnswer::no);
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{"Save new data to a file?"});
    EXPECT_EQ(m_Templates->GetDocumentCount(), 0u);
}

TEST_F(DeviceValuesTest, NodesOfDeviceValuesConnectFirstAndTheOpenListsAreFilledAgain)
{
    StartWithRelay("127.0.1.5", {"--sequence", "Meas/Values/IL1=12.5 A|14.0 A"});
    CQtPasswordDialogs passwords(*m_App);
    m_App->SetPasswordDialogs(&passwords);
    CDeviceDataList& list = OpenCurrents();
    ASSERT_EQ(list.GetCell(0, list.GetValueColumn()).text, "12.5");
    Command(ID_DISCONNECT_KEEP_DATA);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_App->IsConnected(); }, 5000));

    // A diagram shows device values: the program connects, as the reconnect command does, and the
    // open list reads its values again; the gauge itself comes with its own window.
    m_Messages.Clear();
    m_Messages.QueueAnswer(MessageAnswer::yes);
    TakeGetValues();
    DoubleClick(FindItem({MEASUREMENT, "Ammeter with drag pointer"}));
    EXPECT_TRUE(m_App->IsConnected());
    EXPECT_EQ(list.GetCell(0, list.GetValueColumn()).text, "14.0");
    // The reconnect reads the device's identity first; the list then reads its rows once.
    const std::vector<std::string> rows = RowIds(list, ListIds("Currents"), 0, list.GetRowCount() - 1);
    const std::vector<std::vector<std::string>> calls = TakeGetValues();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), rows), 1);
    EXPECT_EQ(m_Messages.Texts(),
              (std::vector<std::string>{LoadString(IDS_ONLY_FROM_CONNECTED_DEVICE),
                                        "\"Gauge view\" is not available in this version of the program."}));

    // Connected, the dialog nodes open their dialogs: the password and the device clock.
    const char* const DEVICE = "KSR-F400 feeder protection - Feeder protection and control relay";
    bool passwordAsked = false;
    CModalScript script;
    script.Add(
        [&passwordAsked](QWidget* modal)
        {
            passwordAsked = modal->objectName() == "ChangeDevicePasswordDialog" ||
                            modal->objectName() == "SelectPasswordLevelDialog";
            static_cast<QDialog*>(modal)->reject();
            return true;
        });
    DoubleClick(FindItem({DEVICE, "Change password"}));
    EXPECT_TRUE(passwordAsked);
    m_Messages.Clear();
    bool clockShown = false;
    script.Add(
        [&clockShown](QWidget* modal)
        {
            clockShown = modal->objectName() == "SetDateTimeDialog";
            static_cast<QDialog*>(modal)->reject();
            return true;
        });
    DoubleClick(FindItem({DEVICE, "Set device clock"}));
    EXPECT_TRUE(clockShown);
    EXPECT_TRUE(m_Messages.Texts().empty());
    EXPECT_EQ(m_Templates->GetDocumentCount(), 1u);
    m_App->SetPasswordDialogs(nullptr);
}

TEST_F(DeviceValuesTest, TheConsoleNodeOpensTheRemoteConsole)
{
    // The node is shown in service-information mode to a relay with a remote console.
    StartWithRelay("127.0.32.30", {"--console-port", "52155"}, {"/serviceInfo"});
    bool consoleShown = false;
    CModalScript script;
    script.Add(
        [&consoleShown](QWidget* modal)
        {
            consoleShown = modal->objectName() == "RemoteControlDialog";
            static_cast<QDialog*>(modal)->reject();
            return true;
        });
    DoubleClick(FindItem({"Control", "Remote console"}));
    EXPECT_TRUE(consoleShown);
    EXPECT_TRUE(m_Messages.Texts().empty());
}

} // namespace
