// The start, statistic, trend and system recorders against the simulated relay, with the rows,
// summaries and records of the sample relay.
#include "connection/CRpcServicesFromDevice.h"

#include "RelaySimFixture.h"

#include <gtest/gtest.h>

#include <clocale>

using RpcServicesFromDevice::RecorderSummaryEntry;
using RpcServicesFromDevice::StartRecordInfo;
using RpcServicesFromDevice::StatisticRecordInfo;
using RpcServicesFromDevice::SystemRecorderMessage;
using RpcServicesFromDevice::TrendRecordInfo;

namespace
{

// A client that has already fetched the device info, the call each test needs behind it. The
// constructor also takes that call out of the relay's record, so the first NextCall of a test
// returns the test's own call.
struct CLogsClient : CRelayClient
{
    explicit CLogsClient(CRelaySim& relay) : CRelayClient(relay)
    {
        // Expected texts such as "2024 January" and "03/01/24" depend on the time locale. The
        // setting holds for the whole process, not just for this client.
        std::setlocale(LC_TIME, "C");
        host.diagnosticWindowOpen = true;
        RpcServicesFromDevice::DeviceInfo info;
        // Fatal googletest assertions can't be used in a constructor, so a failure here is
        // reported but the test goes on.
        EXPECT_TRUE(client->GetDeviceInfo(info));
        EXPECT_EQ(relay.NextCall(), "Connection_A.GetDeviceInfo []");
    }
    // Expected keys come from the client's own conversion, so the tests name paths and don't
    // depend on how a device key is written.
    std::string Key(const std::string& path) const { return client->ToDeviceValueKey(path); }
};

// NextCall takes a call out of the record and returns an empty text when none is left, which ends
// the loop. The record is empty afterwards, so a second look would find nothing.
std::vector<std::string> LogCalls(CRelaySim& relay)
{
    std::vector<std::string> calls;
    for (std::string call = relay.NextCall(); !call.empty(); call = relay.NextCall())
        calls.push_back(call);
    return calls;
}

} // namespace

TEST(RecorderLogs, ListsOfTheSampleRelay)
{
    CRelaySim relay("127.0.0.155", {});
    ASSERT_TRUE(relay.Listening());
    CLogsClient of(relay);
    // The list starts with one blank entry. Only if the call replaces the content, rather than
    // appending to it, does the comparison with exactly two entries hold.
    std::vector<StartRecordInfo> starts = {StartRecordInfo{}};
    ASSERT_TRUE(of.client->GetStartRecorderInfo(starts));
    // The second member holds the time as plain digits, the third as display text:
    // 20240301063000125 is read as 2024-03-01, 06:30:00 and 125 ms. The trend times below have no
    // millisecond digits, and their text has none either.
    EXPECT_EQ(starts, (std::vector<StartRecordInfo>{{"1", "20240301063000125", "03/01/24    06:30:00.125"},
                                                    {"2", "20240302063000125", "03/02/24    06:30:00.125"}}));
    std::vector<StatisticRecordInfo> statistics;
    ASSERT_TRUE(of.client->GetStatisticRecorderInfo(statistics));
    ASSERT_EQ(statistics.size(), 3u);
    EXPECT_EQ(statistics[0], (StatisticRecordInfo{"1", "202401", "2024 January", "12"}));
    std::vector<TrendRecordInfo> trends;
    ASSERT_TRUE(of.client->GetTrendRecorderInfo(trends));
    ASSERT_EQ(trends.size(), 2u);
    EXPECT_EQ(trends[1], (TrendRecordInfo{"2", "96", "20240305000000", "03/05/24    00:00:00"}));
    EXPECT_EQ(LogCalls(relay), (std::vector<std::string>{"Recorder_B.GetStartRecorderInfo []",
                                                         "Recorder_B.GetStatisticRecorderInfo []",
                                                         "Recorder_B.GetTrendRecorderInfo []"}));
}

// The categories of system messages, read from services 1.70 on.
TEST(RecorderLogs, SystemMessagesPerServicesVersion)
{
    for (const char* version : {"1.60", "1.70"})
    {
        SCOPED_TRACE(version);
        const bool classes = std::string(version) == "1.70";
        // The services version is a start option of the relay, so each version needs a relay and a
        // client of its own.
        CRelaySim relay("127.0.0.156",
                        {"--info", std::string("ServicesVersion=str:") + version, "--runtime"});
        ASSERT_TRUE(relay.Listening());
        CLogsClient of(relay);
        std::vector<SystemRecorderMessage> rows;
        ASSERT_TRUE(of.client->GetSystemRecorder(0, rows));
        EXPECT_EQ(relay.NextCall(), "Recorder_B.GetSystemRecorder []");
        ASSERT_EQ(rows.size(), 3u);
        const SystemRecorderMessage& first = rows[0];
        EXPECT_EQ(first.RecordNumber, "3");
        // From 1.70 on a message names itself by its value key, before it by its text.
        EXPECT_EQ(first.Info, classes ? of.Key("Device/SystemMessages/SetChanged") : "Parameter set changed");
        EXPECT_EQ(first.Value, "Set 2");
        EXPECT_EQ(first.ValueKey, of.Key("Device/General/ActiveSet"));
        EXPECT_EQ(first.Code, "1201");
        // RT counts seconds: 5213040 is 60 days (5184000) plus 29040, which is 8 hours and 4
        // minutes. RS is the 12 in brackets, and from 1.70 on it also appears as StartupNumber.
        EXPECT_EQ(first.Time, "RS:12;RT:5213040;MS:0");
        EXPECT_EQ(first.TimeText, "60d  08:04:00   (12)");
        // Type I, W, E; subtype I, O, X.
        const int types[] = {1, 2, 0};
        const int subtypes[] = {0, 1, 2};
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            EXPECT_EQ(rows[i].TypeClass, classes ? types[i] : 0) << i;
            EXPECT_EQ(rows[i].SubtypeClass, classes ? subtypes[i] : 0) << i;
            EXPECT_EQ(rows[i].StartupNumber, classes ? 12 : 0) << i;
        }
        // Category 1 travels as an argument, whereas 0 above and 2 below are sent without one. The
        // list is reused, and its size going from 3 to 2 shows that old rows are replaced.
        ASSERT_TRUE(of.client->GetSystemRecorder(1, rows));
        EXPECT_EQ(relay.NextCall(), R"(Recorder_B.GetSystemRecorder [{"Category": "1"}])");
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1].Info, classes ? of.Key("Device/SecurityMessages/WrongPassword") : "Wrong password");
        EXPECT_EQ(rows[1].TypeClass, classes ? 2 : 0);
        ASSERT_TRUE(of.client->GetSystemRecorder(2, rows));
        EXPECT_EQ(relay.NextCall(), "Recorder_B.GetSystemRecorder []");
    }
}

// The relay answers from its script in the order of the cases, then with the sample's summary.
TEST(RecorderLogs, Summaries)
{
    struct Case
    {
        const char* reply;
        bool ok;
        std::size_t entries;
    };
    // A refusal is a Result of "1" in the first entry, and the values after it are then ignored.
    // The order matters: the case without a reply must be last, since the relay turns to its
    // sample only once the script is used up.
    const Case cases[] = {
        {R"([{"Result": "1"}, {"ValueKey": "1", "Value": "2"}])", false, 0},
        // Another Result, or one further down, is no refusal.
        {R"([{"Result": "0", "ValueKey": "5", "Value": "7 A"}])", true, 1},
        {R"([{"ValueKey": "5"}, {"Result": "1"}])", true, 2},
        {R"([{"Result": 1}])", false, 0},
        {R"({"fault": "no record"})", false, 0},
        {nullptr, true, 4},
    };
    std::vector<std::string> options;
    for (const Case& c : cases)
        if (c.reply != nullptr)
            options.insert(options.end(), {"--reply", std::string("GetStartRecorderSummary=") + c.reply});
    CRelaySim relay("127.0.0.157", options);
    ASSERT_TRUE(relay.Listening());
    CLogsClient of(relay);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply != nullptr ? c.reply : "sample");
        // The leftover entry must vanish in the failing cases too, where 0 entries are expected: a
        // refused or faulty reply empties the list.
        std::vector<RecorderSummaryEntry> entries = {RecorderSummaryEntry{}};
        EXPECT_EQ(of.client->GetStartRecorderSummary("2", entries), c.ok);
        EXPECT_EQ(relay.NextCall(), R"(Recorder_B.GetStartRecorderSummary ["2"])");
        EXPECT_EQ(entries.size(), c.entries);
        // The size is tested again because the EXPECT above doesn't stop the test, and indexing a
        // shorter list would run past its end.
        if (c.reply == nullptr && entries.size() == 4)
        {
            EXPECT_EQ(entries[0], (RecorderSummaryEntry{of.Key("Meas/Values/IL1"), "412.5", "A"}));
            // Here the value is itself a value key instead of a number, and the last member is
            // true to say so. In the first entry, with the plain value "412.5", it keeps its
            // default.
            EXPECT_EQ(entries[2],
                      (RecorderSummaryEntry{of.Key("Prot_Theta/Values/Theta_Level"),
                                            of.Key("Prot_Theta/Set/Theta_AlarmLevel"), "%", true}));
        }
    }
    std::vector<RecorderSummaryEntry> statistic;
    ASSERT_TRUE(of.client->GetStatisticRecorderSummary("3", statistic));
    EXPECT_EQ(relay.NextCall(), R"(Recorder_B.GetStatisticRecorderSummary ["3"])");
    ASSERT_EQ(statistic.size(), 3u);
    EXPECT_EQ(statistic[0], (RecorderSummaryEntry{of.Key("Sup_CBM/Values/CBM_Operations"), "1284", ""}));
    EXPECT_EQ(statistic[2].Unit, "MWh");
}

TEST(RecorderLogs, StartRecords)
{
    struct Case
    {
        const char* record;
        bool ok;
    };
    // Scripted first: Data empty, missing, of another type; then the relay's own answers.
    const Case cases[] = {{"1", false}, {"1", false}, {"1", false}, {"1", true}, {"8", false}};
    CRelaySim relay("127.0.0.158",
                    {"--reply", R"(ReadStartRecorderData={"Result": "0", "Data": {"base64": ""}})", "--reply",
                     R"(ReadStartRecorderData={"Result": "0"})", "--reply",
                     R"(ReadStartRecorderData={"Result": "0", "Data": "eJwDAAAAAAE="})"});
    ASSERT_TRUE(relay.Listening());
    CLogsClient of(relay);
    for (const Case& c : cases)
    {
        // The text must be gone after a failure, so a caller can't take old content for a record.
        std::string data = "stale";
        EXPECT_EQ(of.client->ReadStartRecorderData(c.record, data), c.ok);
        EXPECT_EQ(relay.NextCall(),
                  std::string(R"(Recorder_B.ReadStartRecorderData [{"RecordNumber": ")") + c.record + "\"}]");
        if (c.ok)
        {
            // With position 0, rfind looks at the start of the text only, so this is a prefix
            // test. It shows that the data arrives unpacked, as XML.
            EXPECT_EQ(data.rfind("<?xml", 0), 0u);
            EXPECT_NE(data.find("<StartRecord device=\"KSR-F400\" number=\"1\""), std::string::npos);
        }
        else
            EXPECT_EQ(data, "");
    }
    for (const char* hostile : {"bad-zlib@ReadStartRecorderData", "bomb=8@ReadStartRecorderData"})
    {
        SCOPED_TRACE(hostile);
        CRelaySim damaged("127.0.0.158", {"--hostile", hostile});
        ASSERT_TRUE(damaged.Listening());
        CLogsClient client(damaged);
        // The limit, 1,048,576 bytes, has to be set before the read. Both kinds of damaged data
        // must end in false and an empty text, with nothing of a partly unpacked record left over.
        client.host.transferLimit = 1u << 20;
        std::string data = "stale";
        EXPECT_FALSE(client.client->ReadStartRecorderData("1", data));
        EXPECT_EQ(data, "");
    }
}

// A trend record of 16,384 bytes comes in two pieces of 8192; the open has the call's progress
// dialog, the pieces the operation's own.
TEST(RecorderLogs, TrendRecordInTwoPieces)
{
    CRelaySim relay("127.0.0.159", {"--trend-bytes", "16384"});
    ASSERT_TRUE(relay.Listening());
    CLogsClient of(relay);
    std::string data;
    ASSERT_TRUE(of.client->ReadTrendRecorderData("2", data));
    EXPECT_EQ(data.rfind("<?xml", 0), 0u);
    EXPECT_NE(data.find("<TrendRecord device=\"KSR-F400\" start=\"20240305000000\""), std::string::npos);
    // Two pieces take three reads: after 2 x 8192 = 16384 bytes one more read is sent before the
    // close. Only the reads that bring data move the bar, hence the positions 50 and 100 below and
    // no third one.
    EXPECT_EQ(LogCalls(relay),
              (std::vector<std::string>{
                  R"(Recorder_B.OpenTrendRecorder [{"RecordNumber": "2"}])",
                  R"(Recorder_B.ReadTrendRecorderData [{"ReadMax": "8192", "RecordNumber": "2"}])",
                  R"(Recorder_B.ReadTrendRecorderData [{"ReadMax": "8192", "RecordNumber": "2"}])",
                  R"(Recorder_B.ReadTrendRecorderData [{"ReadMax": "8192", "RecordNumber": "2"}])",
                  R"(Recorder_B.CloseTrendRecorder [{"RecordNumber": "2"}])"}));
    ASSERT_EQ(of.host.dialogs.size(), 2u);
    for (const auto& dialog : of.host.dialogs)
    {
        EXPECT_EQ(dialog->caption, "Receive Trend Recorder");
        EXPECT_EQ(dialog->message, "Receive Trend Recorder...");
        EXPECT_EQ(dialog->animation, CProgressDialog::ANIMATION_RECORDER);
        EXPECT_TRUE(dialog->showCancel);
        EXPECT_TRUE(dialog->destroyed);
    }
    EXPECT_FALSE(of.host.dialogs[0]->showProgressBar);
    EXPECT_TRUE(of.host.dialogs[1]->showProgressBar);
    EXPECT_EQ(of.host.dialogs[1]->positions, (std::vector<int>{50, 100}));
}

TEST(RecorderLogs, TrendRecordsThatFail)
{
    struct Case
    {
        std::vector<std::string> options;
        bool ok;
        bool closed;
    };
    // The close depends on the open alone. Once the open has been answered, even with a value of
    // the wrong type, the record is closed whatever goes wrong later. Only a fault on the open
    // itself leaves the close out.
    const Case cases[] = {
        // Size "0": no bar, and still read to its end.
        {{"--hostile", "size=0@OpenTrendRecorder"}, true, true},
        {{"--hostile", "empty@ReadTrendRecorderData"}, false, true},
        {{"--hostile", "miscount@ReadTrendRecorderData"}, false, true},
        {{"--hostile", "bad-zlib@ReadTrendRecorderData"}, false, true},
        {{"--hostile", "wrong-type@OpenTrendRecorder"}, false, true},
        {{"--hostile", "fault@OpenTrendRecorder"}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.options[1]);
        CRelaySim relay("127.0.0.180", c.options);
        ASSERT_TRUE(relay.Listening());
        CLogsClient of(relay);
        std::string data = "stale";
        EXPECT_EQ(of.client->ReadTrendRecorderData("1", data), c.ok);
        // A record comes whole or not at all: on failure neither the old text nor pieces already
        // received may remain.
        EXPECT_EQ(data.empty(), !c.ok);
        const std::vector<std::string> methods = relay.CallMethods();
        // The list must hold a call before back() is used. The close is looked for in last place,
        // so a read sent after it would fail the check as well.
        ASSERT_FALSE(methods.empty());
        EXPECT_EQ(methods.back() == "Recorder_B.CloseTrendRecorder", c.closed);
        if (c.ok)
        {
            // Without a total there is no share to show, as 8192 of 16384 gives 50, so the last
            // dialog, the one for the pieces, comes without a bar.
            EXPECT_FALSE(of.host.dialogs.back()->showProgressBar);
        }
    }
}

TEST(RecorderLogs, Deletions)
{
    // The scripted false lets the trend deletion be sent and then refused. Its result must reach
    // the caller, while the start deletion gets the relay's own answer.
    CRelaySim relay("127.0.0.181", {"--reply", "DeleteTrendRecorderData=false"});
    ASSERT_TRUE(relay.Listening());
    CLogsClient of(relay);
    EXPECT_TRUE(of.client->DeleteStartRecorderData({"1", "2", "3"}));
    EXPECT_EQ(relay.NextCall(), R"(Recorder_B.DeleteStartRecorderData ["1", "2", "3"])");
    EXPECT_FALSE(of.client->DeleteTrendRecorderData({"2"}));
    EXPECT_EQ(relay.NextCall(), R"(Recorder_B.DeleteTrendRecorderData ["2"])");
    // The number works as a bound, not as the name of one message: after deleting with "2" a
    // single row is left, number 3.
    EXPECT_TRUE(of.client->DeleteSystemRecorderMessages("2"));
    EXPECT_EQ(relay.NextCall(), R"(Recorder_B.DeleteSystemRecorderMessages [{"RecordNumber": "2"}])");
    std::vector<SystemRecorderMessage> rows;
    ASSERT_TRUE(of.client->GetSystemRecorder(0, rows));
    // The call that fetched the rows is taken out of the record. Otherwise the last check, which
    // expects no call from the two empty deletions, would find this one.
    relay.NextCall();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].RecordNumber, "3");
    // Nothing to delete sends nothing: a call without numbers could stand for every record.
    EXPECT_FALSE(of.client->DeleteStartRecorderData({}));
    EXPECT_FALSE(of.client->DeleteTrendRecorderData({}));
    EXPECT_TRUE(relay.NextCall().empty());
}
