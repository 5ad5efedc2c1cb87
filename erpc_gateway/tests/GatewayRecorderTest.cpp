// The gateway's connection, password, time and recorder methods against the simulated relay.
#include "GatewayFixture.h"

namespace
{

// Builds a parameter list of one struct with one text member. Assigning through both indexes
// creates the array and the struct on the way.
XmlRpc::XmlRpcValue Member(const char* name, const std::string& text)
{
    XmlRpc::XmlRpcValue params;
    params[0][name] = text;
    return params;
}

// Builds a positional parameter list, one element per text, so the length of the list is the
// argument count the gateway checks.
XmlRpc::XmlRpcValue Strings(std::initializer_list<const char*> texts)
{
    XmlRpc::XmlRpcValue params;
    int i = 0;
    for (const char* text : texts)
        params[i++] = text;
    return params;
}

// One text per element: its members in name order.
std::vector<std::string> Rows(const XmlRpc::XmlRpcValue& result)
{
    std::vector<std::string> rows;
    // A call that faulted returns an empty value, not an array. It becomes a single row telling
    // what came instead, so it cannot pass for an empty recorder.
    if (result.getType() != XmlRpc::XmlRpcValue::TypeArray)
        return {"<no array: " + result.toText() + ">"};
    for (int i = 0; i < result.size(); ++i)
        rows.push_back(result[i].toText());
    return rows;
}

} // namespace

// Adds nothing to the fixture; it gives the recorder tests a suite name of their own.
class CGatewayRecorderTest : public CGatewayTest
{
};

// The relay is told to fail the fifth CheckPassword it receives, so the order and number of the
// calls below matter: adding or removing one that reaches the relay moves the failure to another
// line.
TEST_F(CGatewayRecorderTest, TheRelaysIdentityPasswordsAndClock)
{
    ASSERT_TRUE(Start("127.0.7.30", {"--build", "-5", "--false", "Password.CheckPassword@5"}));
    EXPECT_EQ(Call("Connection_A.GetDeviceInfo", Strings({"ignored"})).toText(),
              "[AlarmRecorder:1,BuildNumber:-5,DeviceID:KS0001234,DeviceName:KSR-F400,DeviceVersion:1.20,"
              "ProductLine:ZU_Line_V2,ServicesVersion:1.90]");
    EXPECT_EQ(Call("Password_A.CheckPassword", Strings({"secret", "3"})).toText(), "0");
    EXPECT_EQ(Call("Password_A.CheckPassword", Strings({"wrong", "3"})).toText(), "-1");
    // The program leaves out the category of a relay without access levels.
    EXPECT_EQ(Call("Password_A.CheckPassword", Strings({"secret"})).toText(), "0");
    // Refused for its three arguments before the relay is asked, so it does not count towards the
    // five.
    Call("Password_A.CheckPassword", Strings({"secret", "3", "x"}));
    EXPECT_EQ(m_FaultText, "CheckPassword:Invalid number of arguments!");
    EXPECT_EQ(Call("Password_A.ChangePassword", Strings({"secret", "n3w", "3"})).toText(), "0");
    EXPECT_EQ(Call("Password_A.CheckPassword", Strings({"n3w", "3"})).toText(), "0");
    // The fifth check to reach the relay. The same arguments succeeded just before, so the fault
    // comes from the failed exchange and not from the password, which would give -1.
    Call("Password_A.CheckPassword", Strings({"n3w", "3"}));
    EXPECT_EQ(m_FaultText, "CheckPassword:Device connection failed!");
    Call("Password_A.ChangePassword", Strings({"n3w", "x"}));
    EXPECT_EQ(m_FaultText, "ChangePassword:Invalid number of arguments!");
    // Five checks and one change; the two calls with a wrong number of arguments left no line.
    EXPECT_EQ(DeviceCalls("Password.").size(), 6u);
    EXPECT_EQ(Call("Time_A.GetTime").toText(), "RS:2;TS:10;MS:0");
    EXPECT_EQ(Call("Connection_A.Logout").toText(), "1");
}

// The classes are asked for in the order 2, 1, 0, but the rows are merged by record number. Class
// 1 holds 26 messages, 4.2 and the 25 bulk ones, and so needs a second page.
TEST_F(CGatewayRecorderTest, TheSystemRecorderIsReadClassByClassPageByPageAndGivenNewestFirst)
{
    ASSERT_TRUE(Start("127.0.7.31", {"--system", "2:5", "--system", "2:9", "--system", "0:7", "--system",
                                     "1:4.2", "--system-bulk", "1:25"}));
    // 70000 does not fit 16 bits: 70000 - 65536 = 4464 is the category in the requests below.
    const std::vector<std::string> rows =
        Rows(Call("Recorder_B.GetSystemRecorder", Member("Category", "70000")));
    // Two messages of class 2, 26 of class 1 and one of class 0. The exact count also shows that
    // no message is lost or doubled where the two pages of class 1 meet.
    ASSERT_EQ(rows.size(), 29u) << m_FaultText;
    EXPECT_EQ(rows[0],
              "[Code:C124,Info:Info 124,RecordNumber:124,Subtype:N,Time:RS:3;TS:1240;MS:0,Type:E,Value:-12]");
    // Record 9 is of class 2 yet follows the bulk messages of class 1, down to 100. Its value is a
    // text key, so the row has ValueKey in place of Value.
    EXPECT_EQ(rows[25], "[Code:C9,Info:Info 9,RecordNumber:9,Subtype:I,Time:RS:3;TS:90;MS:0,Type:I,"
                        "ValueKey:Ssv/Text_Items_SSV/SSV_OK]");
    // The 37 characters end just after the comma behind the record number, which shows that no
    // sub-record is appended; 4.2 below has one.
    EXPECT_EQ(rows[26].substr(0, 37), "[Code:C7,Info:Info 7,RecordNumber:7,S");
    EXPECT_EQ(rows[27].substr(0, 37), "[Code:C5,Info:Info 5,RecordNumber:5,S");
    EXPECT_EQ(rows[28],
              "[Code:C4,Info:Info 4,RecordNumber:4.2,Subtype:N,Time:RS:3;TS:40;MS:2,Type:E,Value:-12]");
    // The category is cut to 16 bits; a full page is read on from its last message.
    EXPECT_EQ(
        DeviceCalls("SystemRecorder."),
        (std::vector<std::string>{
            R"(SystemRecorder.GetSystemRecorder {"category": 4464, "class": 2, "count": 20, "start": 0, "startSub": 0})",
            R"(SystemRecorder.GetSystemRecorder {"category": 4464, "class": 1, "count": 20, "start": 0, "startSub": 0})",
            R"(SystemRecorder.GetSystemRecorder {"category": 4464, "class": 1, "count": 20, "start": 118, "startSub": 1})",
            R"(SystemRecorder.GetSystemRecorder {"category": 4464, "class": 0, "count": 20, "start": 0, "startSub": 0})",
        }));

    // The text is split at the point into record 4 and sub-record 2; without a point, as in 7, the
    // sub-record sent is 0.
    EXPECT_EQ(Call("Recorder_B.DeleteSystemRecorderMessages", Member("RecordNumber", "4.2")).toText(), "1");
    EXPECT_EQ(Call("Recorder_B.DeleteSystemRecorderMessages", Member("RecordNumber", "7")).toText(), "1");
    EXPECT_EQ(
        DeviceCalls("SystemRecorder."),
        (std::vector<std::string>{R"(SystemRecorder.DeleteSystemRecorderMessages {"record": 4, "sub": 2})",
                                  R"(SystemRecorder.DeleteSystemRecorderMessages {"record": 7, "sub": 0})"}));
    // The two deleted messages are gone from the 29. A category that is no number still gets an
    // answer, not a fault.
    EXPECT_EQ(Rows(Call("Recorder_B.GetSystemRecorder", Member("Category", "x"))).size(), 27u);
}

TEST_F(CGatewayRecorderTest, AnEmptyRecorderIsAnEmptyArrayAndAPageThatStandsStillAFault)
{
    // Class 9 is never asked for: the recorder is empty for the gateway.
    ASSERT_TRUE(Start("127.0.7.32",
                      {"--system", "9:1", "--endless", "SystemRecorder.GetSystemRecorder@4-99",
                       "--fault-record", "F:1:1:1:1:1", "--endless", "FaultRecorder.rpc_get_records@2-99",
                       "--false", "SystemRecorder.DeleteSystemRecorderMessages"}));
    // Asks for the three classes once each, which uses up the relay's calls 1 to 3. The repeating
    // pages are set from call 4 on and so first meet the second read.
    const XmlRpc::XmlRpcValue empty = Call("Recorder_B.GetSystemRecorder", Member("Category", "1"));
    EXPECT_EQ(empty.getType(), XmlRpc::XmlRpcValue::TypeArray);
    EXPECT_EQ(empty.size(), 0);
    Call("Recorder_B.GetSystemRecorder", Member("Category", "1"));
    EXPECT_EQ(m_FaultText, "Could not read system recorder information ");
    // Three requests of the empty read and two of the failed one: the read gives up at the first
    // page that brings no progress, without going on to the other classes.
    EXPECT_EQ(m_FaultCode, -1);
    // Two pages: the one it gave and the one that did not move on.
    EXPECT_EQ(DeviceCalls("SystemRecorder.").size(), 5u);
    // The relay's refusal to delete is reported as the result 0, not as a fault.
    EXPECT_EQ(Call("Recorder_B.DeleteSystemRecorderMessages", Member("RecordNumber", "1")).toText(), "0");

    // The fault list needs the device information read first; without it GetFaultInfo ends in the
    // internal error that the next test expects.
    Call("Connection_A.GetDeviceInfo");
    // The alarm part is read first and takes call 1. The repeating pages start at call 2, in the
    // fault part, hence FAULT in the text.
    Call("Recorder_B.GetFaultInfo");
    EXPECT_EQ(m_FaultText, "Could not read fault (FAULT) recorder information ERROR: Generic failure");
}

TEST_F(CGatewayRecorderTest, FaultsOfBothPartsComeNewestFirstWithTheirDetails)
{
    ASSERT_TRUE(Start("127.0.7.33", {"--fault-bulk", "F:25"}));
    // Called before GetDeviceInfo on purpose; the same method succeeds once the device information
    // has been read.
    Call("Recorder_B.GetFaultInfo");
    EXPECT_EQ(m_FaultText, "internal error proxy <:93E62298>:");
    Call("Connection_A.GetDeviceInfo");
    // Empties the log of calls, so that the list compared below holds only the requests of the
    // next read.
    DeviceCalls();
    const std::vector<std::string> rows = Rows(Call("Recorder_B.GetFaultInfo", Strings({"unused"})));
    // The 25 bulk faults, F:17 and the alarm A:3. It is an ASSERT because the rows are indexed
    // next.
    ASSERT_EQ(rows.size(), 27u) << m_FaultText;
    // The order across both parts follows the time, not the record number: TS falls from 30 over
    // 24 to 20 while the numbers run 3, 64, 17.
    EXPECT_EQ(rows[0], "[FaultNumber:A:1,Pickup:-,RecordNumber:A:3,Time:RS:2;TS:30;MS:0,Trip:-]");
    EXPECT_EQ(rows[1], "[FaultNumber:F:24,Pickup:$ID1L,RecordNumber:F:64,Time:RS:2;TS:24;MS:0,Trip:$ID1L]");
    EXPECT_EQ(rows[5], "[FaultNumber:F:4,Pickup:$ID5L,RecordNumber:F:17,Time:RS:2;TS:20;MS:0,Trip:$ID7L]");
    // The alarms fit one page. The 26 faults take two, 20 and 6, the second asked for with first
    // false and a start of 59.
    EXPECT_EQ(
        DeviceCalls("FaultRecorder."),
        (std::vector<std::string>{
            "FaultRecorder.rpc_get_descriptor {}",
            R"(FaultRecorder.rpc_get_records {"alarm": true, "count": 20, "first": true, "start": 0})",
            R"(FaultRecorder.rpc_get_records {"alarm": false, "count": 20, "first": true, "start": 0})",
            R"(FaultRecorder.rpc_get_records {"alarm": false, "count": 20, "first": false, "start": 59})",
        }));

    // The analog values in the model's places and unit, then the group word 5 bit by bit.
    EXPECT_EQ(Rows(Call("Recorder_B.GetFaultDetails", Strings({"F:17"}))),
              (std::vector<std::string>{
                  "[Value:1500 ms,ValueKey:FaultRecorder/Text/timeToTrip]",
                  "[Value:$ID$ID5L,ValueKey:FaultRecorder/Text/pickup]",
                  "[Value:$ID$ID7L,ValueKey:FaultRecorder/Text/trip]",
                  "[Value:1.50 [A],ValueKey:wmn Meas/Values/IL1]",
                  "[Value:2.25 [A],ValueKey:wmn Meas/Values/IL2]",
                  "[Value:1,ValueKey:wmn Meas/Values/UL1]",
                  "[Value:0,ValueKey:wmn Meas/Values/UL2]",
                  "[Value:1,ValueKey:wmn Meas/Values/UL3]",
              }));
    // Only the selector matters here, not the answer. An alarm is marked by the top bit of the
    // 16-bit word: 32768 + 12 = 32780, while F:17 is sent as plain 17.
    Call("Recorder_B.GetFaultDetails", Strings({"A:12"}));
    EXPECT_EQ(DeviceCalls("FaultRecorder."),
              (std::vector<std::string>{R"(FaultRecorder.rpc_get_record {"selector": 17})",
                                        R"(FaultRecorder.rpc_get_record {"selector": 32780})"}));
}

TEST_F(CGatewayRecorderTest, ARelayWithoutAlarmsAClockRateOfZeroAndShortListsAreAnswered)
{
    ASSERT_TRUE(Start("127.0.7.34", {"--version-text", "1.0", "--descriptor",
                                     "2:1:0:1111,1112,0,1121,1122,1123,0", "--short-descriptor"}));
    EXPECT_EQ(Call("Connection_A.GetDeviceInfo")["AlarmRecorder"].toText(), "0");
    DeviceCalls();
    // Without an alarm part the numbers carry no F: or A: prefix. Record 17, at TS:20 in the test
    // above, reads TS:0 here.
    EXPECT_EQ(Rows(Call("Recorder_B.GetFaultInfo")),
              (std::vector<std::string>{
                  "[FaultNumber:4,Pickup:$ID5L,RecordNumber:17,Time:RS:2;TS:0;MS:0,Trip:$ID7L]"}));
    // A single request: the alarm part is not asked for at all.
    EXPECT_EQ(DeviceCalls("FaultRecorder.rpc_get_records").size(), 1u);
    // The identifiers stop after the first: the walk reads none beyond them.
    const std::vector<std::string> lines = Rows(Call("Recorder_B.GetFaultDetails", Strings({"17"})));
    // Three lines are there in any case, for time to trip, pickup and trip; the one identifier
    // left can add at most one measured value, hence the limit of 4.
    ASSERT_GE(lines.size(), 3u) << m_FaultText;
    EXPECT_EQ(lines[0], "[Value:-,ValueKey:FaultRecorder/Text/timeToTrip]");
    EXPECT_LE(lines.size(), 4u);
}

TEST_F(CGatewayRecorderTest, AListCountItsReplyCannotHoldFailsTheReadBeforeAnythingIsAllocated)
{
    ASSERT_TRUE(Start("127.0.7.35", {"--hostile-count", "FaultRecorder.rpc_get_records", "--hostile-count",
                                     "FaultRecorder.rpc_get_descriptor@2", "--hostile-count",
                                     "SystemRecorder.GetSystemRecorder", "--hostile-count",
                                     "FaultRecorder.rpc_get_record"}));
    Call("Connection_A.GetDeviceInfo");
    // The first descriptor is still sound, as only the second is spoilt, so this read gets as far
    // as the alarm records and fails there.
    Call("Recorder_B.GetFaultInfo");
    EXPECT_EQ(m_FaultText, "Could not read fault (ALARM) recorder information ERROR: Buffer overrun");
    // Reads the descriptor anew, now the spoilt second one, and fails before it asks for records.
    Call("Recorder_B.GetFaultInfo");
    EXPECT_EQ(m_FaultText, "Could not read fault recorder descriptor ");
    Call("Recorder_B.GetFaultDetails", Strings({"17"}));
    EXPECT_EQ(m_FaultText, "Could not read fault recorder details");
    Call("Recorder_B.GetSystemRecorder", Member("Category", "1"));
    EXPECT_EQ(m_FaultText, "Could not read system recorder information ");
    // The relay is found again for the next call.
    EXPECT_EQ(Call("Time_A.GetTime").toText(), "RS:2;TS:10;MS:0");
}
