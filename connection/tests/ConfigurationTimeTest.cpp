// The IEC 61850 and SCADA configuration calls, the device time and the device's TCP/IP settings
// against the simulated relay, which inflates and checks what it is sent with python's zlib.
#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/ZlibHelpers.h"

#include "RelaySimFixture.h"

#include <gtest/gtest.h>

using RpcServicesFromDevice::TcpIpConfiguration;

namespace
{

// The relay accepts SCL as an IEC 61850 configuration and turns EXTENSION down in its place, so
// the two also serve as the accepted and the refused case.
const std::string SCL = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SCL><IED name=\"F1_KSR\"/></SCL>\n";
const std::string EXTENSION =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Extension device=\"KSR-F400\"/>\n";
const std::string MAPPING =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ScadaMapping device=\"KSR-F400\" protocol=\"IEC103\"/>\n";

// The set calls take bytes that are already compressed, so each text goes through here first. A
// failed compression is recorded as a test failure but does not stop the test, which goes on with
// whatever is in out.
std::string Compressed(const std::string& text)
{
    std::string out;
    EXPECT_TRUE(ZlibCompress(text, out));
    return out;
}

// A client that has already made one call, GetDeviceInfo, and taken it out of the relay's record
// of calls. The first NextCall of a test therefore returns the test's own first call.
struct CConfigurationClient : CRelayClient
{
    explicit CConfigurationClient(CRelaySim& relay) : CRelayClient(relay)
    {
        host.diagnosticWindowOpen = true;
        RpcServicesFromDevice::DeviceInfo info;
        EXPECT_TRUE(client->GetDeviceInfo(info));
        EXPECT_EQ(relay.NextCall(), "Connection_A.GetDeviceInfo []");
    }
};

// The local and UTC fields of a GetTime.
struct dt_read_time
{
    // The start values make a missing write visible: second starts as true, so a reply with a
    // single time or a refused one has to clear it, and -1 marks a field that GetTime left alone.
    bool ok = false;
    bool second = true;
    int local[5] = {-1, -1, -1, -1, -1};
    int utc[5] = {-1, -1, -1, -1, -1};
};

// Gathers the eleven output arguments of GetTime into one record: five local fields, the flag that
// tells whether a UTC time came too, and five UTC fields. The fields run year, month, day, hour,
// minute; seconds are not returned.
dt_read_time ReadTime(RpcServicesFromDevice::CRpcServicesFromDevice& client)
{
    dt_read_time t;
    t.ok = client.GetTime(t.local[0], t.local[1], t.local[2], t.local[3], t.local[4], t.second, t.utc[0],
                          t.utc[1], t.utc[2], t.utc[3], t.utc[4]);
    return t;
}

} // namespace

TEST(ConfigurationServices, MasterIcdReplies)
{
    struct Case
    {
        const char* reply;
        bool ok;
    };
    const Case cases[] = {
        {R"([{"Data": {"base64": ""}}])", true},
        {R"([{}])", true},
        {R"([])", true},
        // Only an array answers the call.
        {R"({"Data": {"base64": ""}})", false},
        {R"("ICD")", false},
        {R"([{"Data": "text"}])", false},
    };
    std::vector<std::string> options;
    // The relay uses up its scripted replies in the order given, so this loop and the checking
    // loop below must walk the cases in the same order.
    for (const Case& c : cases)
        options.insert(options.end(), {"--reply", std::string("GetMasterICD=") + c.reply});
    CRelaySim relay("127.0.0.182", options);
    ASSERT_TRUE(relay.Listening());
    CConfigurationClient of(relay);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        CLogCapture log;
        // The old text has to go in both outcomes: the accepted replies carry no data, and a
        // refused reply must not leave an earlier ICD behind.
        std::string icd = "stale";
        EXPECT_EQ(of.client->GetMasterICD(icd, true), c.ok);
        EXPECT_EQ(icd, "");
        // The capture is created anew for each case, so a refused reply must log this error
        // exactly once and an accepted one not at all.
        EXPECT_EQ(log.Count(Log::Severity::error, "Reply of IEC61850_A.GetMasterICD refused"), c.ok ? 0 : 1);
    }
}

TEST(ConfigurationServices, Iec61850Configuration)
{
    // One scripted reply, used up by the first call; after it the relay answers from its own check
    // of the data.
    CRelaySim relay("127.0.0.183", {"--reply", R"(IEC61850.SetConfiguration="accepted")"});
    ASSERT_TRUE(relay.Listening());
    CConfigurationClient of(relay);
    // Starts as true so that the false expected after the failed call must have been written by
    // the call.
    bool accepted = true;
    // A reply of another type than boolean.
    EXPECT_FALSE(of.client->SetIec61850Configuration(Compressed(SCL), Compressed(EXTENSION), accepted));
    EXPECT_FALSE(accepted);
    // Drops the record of the refused call, so that the NextCall further down returns the accepted
    // one.
    relay.NextCall();
    // The relay inflates what it is sent and takes only SCL.
    EXPECT_TRUE(of.client->SetIec61850Configuration(Compressed(SCL), Compressed(EXTENSION), accepted));
    EXPECT_TRUE(accepted);
    const std::string call = relay.NextCall();
    EXPECT_EQ(call.rfind("IEC61850_A.SetConfiguration [{\"Data\": {\"base64\": \"", 0), 0u) << call;
    EXPECT_NE(call.find("\"ExtData\": {\"base64\": "), std::string::npos) << call;
    // The return value and accepted tell different things: the call went through and was answered
    // with a boolean, but that answer was no, since this text is not SCL.
    EXPECT_TRUE(of.client->SetIec61850Configuration(Compressed(EXTENSION), "", accepted));
    EXPECT_FALSE(accepted);
    relay.NextCall();
}

TEST(ConfigurationServices, ScadaMappingRoundTrip)
{
    CRelaySim relay("127.0.0.184", {});
    ASSERT_TRUE(relay.Listening());
    CConfigurationClient of(relay);
    bool received = false;
    std::string mapping;
    std::string details = "stale";
    // The relay has a Modbus mapping from the start. A successful read also empties the details,
    // which is why they begin as stale.
    ASSERT_TRUE(of.client->GetScadaConfiguration("Modbus", received, mapping, details));
    EXPECT_TRUE(received);
    EXPECT_NE(mapping.find("<ScadaMapping device=\"KSR-F400\" protocol=\"Modbus\">"), std::string::npos);
    EXPECT_EQ(details, "");
    EXPECT_EQ(relay.NextCall(), R"(SCADA_A.GetConfiguration [{"ProtocolType": "Modbus"}])");
    // No mapping for a protocol: Result "2".
    ASSERT_TRUE(of.client->GetScadaConfiguration("IEC103", received, mapping, details));
    EXPECT_FALSE(received);
    EXPECT_EQ(mapping, "");
    relay.NextCall();

    bool accepted = false;
    // From here the relay holds a mapping for IEC103, the protocol that had none a moment ago; the
    // read below depends on this step.
    ASSERT_TRUE(of.client->SetScadaConfiguration(Compressed(MAPPING), Compressed(EXTENSION), "IEC103",
                                                 "Feeder", "1.2", accepted, details));
    EXPECT_TRUE(accepted);
    const std::string call = relay.NextCall();
    EXPECT_NE(
        call.find(R"("ProtocolType": "IEC103", "VersiontagName": "Feeder", "VersiontagVersion": "1.2"}])"),
        std::string::npos)
        << call;
    ASSERT_TRUE(of.client->GetScadaConfiguration("IEC103", received, mapping, details));
    EXPECT_TRUE(received);
    // The mapping went out compressed and is compared with the plain text, so
    // GetScadaConfiguration has inflated the relay's data before handing it over.
    EXPECT_EQ(mapping, MAPPING);
    relay.NextCall();
    // The relay refuses what does not inflate, with its text.
    EXPECT_FALSE(
        of.client->SetScadaConfiguration("not zlib", "", "IEC103", "Feeder", "1.2", accepted, details));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(details, "The mapping does not inflate");
}

// The SCADA Result codes "0" to "3", and anything else as a failure; the relay answers from its
// script in the order of the cases.
TEST(ConfigurationServices, ScadaResults)
{
    // Expected outcome of one Result code for both calls. For setDetails, stale means that the
    // call leaves the caller's text as it was.
    struct Case
    {
        const char* result;
        bool getOk;
        bool received;
        const char* getDetails;
        bool setOk;
        bool accepted;
        const char* setDetails;
    };
    // The same code can mean different things to the two calls: "2" and "3" are a successful read
    // without a mapping, but a failed write with the device's text. The last case is the number 1
    // instead of the text "1", and it fails without details, unlike the text.
    const Case cases[] = {
        {"\"0\"", true, true, "", true, true, "stale"},
        {"\"1\"", false, false, "device text", false, false, "device text"},
        {"\"2\"", true, false, "", false, false, "device text"},
        {"\"3\"", true, false, "", false, false, "device text"},
        {"\"5\"", false, false, "", false, false, "stale"},
        {"\"\"", false, false, "", false, false, "stale"},
        {"1", false, false, "", false, false, "stale"},
    };
    std::vector<std::string> options;
    for (const Case& c : cases)
    {
        // Each reply carries both details and data whatever its code, so the checks show what the
        // client chooses to pass on. With "2", for example, the mapping must stay empty although
        // data came along.
        const std::string reply =
            std::string(R"({"Result": )") + c.result +
            R"(, "ErrorDetails": "device text", "Data": {"base64": "eJzzSM3JyVcozy/KSQEAGKsEPQ=="}})";
        options.insert(options.end(), {"--reply", "SCADA.GetConfiguration=" + reply, "--reply",
                                       "SCADA.SetConfiguration=" + reply});
    }
    // Queued behind the replies of the cases, so it answers the one extra SetScadaConfiguration
    // after the loop.
    options.insert(options.end(), {"--reply", R"(SCADA.SetConfiguration={"fault": "locked"})"});
    CRelaySim relay("127.0.0.185", options);
    ASSERT_TRUE(relay.Listening());
    CConfigurationClient of(relay);
    const std::string data = Compressed(MAPPING);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.result);
        bool received = true;
        std::string mapping = "stale";
        std::string details = "stale";
        EXPECT_EQ(of.client->GetScadaConfiguration("Modbus", received, mapping, details), c.getOk);
        EXPECT_EQ(received, c.received);
        EXPECT_EQ(mapping, c.received ? "Hello world" : "");
        EXPECT_EQ(details, c.getDetails);
        // Starts as the opposite of the expected value, so a call that does not write it is
        // noticed.
        bool accepted = !c.accepted;
        details = "stale";
        EXPECT_EQ(of.client->SetScadaConfiguration(data, "", "Modbus", "Feeder", "1.2", accepted, details),
                  c.setOk);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(details, c.setDetails);
    }
    // A call that fails leaves the details as they were.
    bool accepted = true;
    std::string details = "stale";
    EXPECT_FALSE(of.client->SetScadaConfiguration(data, "", "Modbus", "Feeder", "1.2", accepted, details));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(details, "stale");
}

// GetTime as one dateTime, as local and UTC time, as three, and as a runtime text; each case asks
// twice (GetTime, GetTimeText) and the relay answers from its script in that order.
TEST(DeviceTime, RepliesOfGetTime)
{
    // The flag second tells whether a UTC time is expected; textOk is the outcome of GetTimeText
    // for the same reply.
    struct Case
    {
        const char* reply;
        bool ok;
        bool second;
        bool textOk;
    };
    // One time may come as a bare record and gives the local time only. Two in an array are local
    // and UTC. Three, or an array that mixes a record with a text, are refused. A plain text is no
    // answer for GetTime but is the one form GetTimeText takes.
    const Case cases[] = {
        {R"({"datetime": "20240305T15:04:59"})", true, false, false},
        {R"([{"datetime": "20240305T15:04:59"}, {"datetime": "20240305T14:04:59"}])", true, true, false},
        {R"([{"datetime": "20240305T15:04:59"}, {"datetime": "20240305T14:04:59"}, {"datetime": "20240305T14:04:59"}])",
         false, false, false},
        {R"([{"datetime": "20240305T15:04:59"}, "20240305T14:04:59"])", false, false, false},
        {R"("RS:12;RT:93784;MS:500")", false, false, true},
    };
    std::vector<std::string> options;
    for (const Case& c : cases)
        options.insert(options.end(), {"--reply", std::string("GetTime=") + c.reply, "--reply",
                                       std::string("GetTime=") + c.reply});
    CRelaySim relay("127.0.0.186", options);
    ASSERT_TRUE(relay.Listening());
    CConfigurationClient of(relay);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        const dt_read_time t = ReadTime(*of.client);
        EXPECT_EQ(relay.NextCall(), "Time_A.GetTime []");
        EXPECT_EQ(t.ok, c.ok);
        EXPECT_EQ(t.second, c.second);
        // The local fields are compared only after success: 20240305T15:04:59 becomes 2024, 3, 5,
        // 15, 4, with the 59 seconds dropped.
        if (c.ok)
        {
            EXPECT_EQ(std::vector<int>(t.local, t.local + 5), (std::vector<int>{2024, 3, 5, 15, 4}));
        }
        const std::vector<int> utc(t.utc, t.utc + 5);
        // Without a second time the UTC fields must still hold their -1.
        EXPECT_EQ(utc, c.second ? (std::vector<int>{2024, 3, 5, 14, 4}) : (std::vector<int>(5, -1)));
        std::string text = "stale";
        EXPECT_EQ(of.client->GetTimeText(text), c.textOk);
        EXPECT_EQ(text, c.textOk ? "RS:12;RT:93784;MS:500" : "stale");
        // Takes the GetTimeText call out of the record; otherwise the next case would read it in
        // place of its own GetTime.
        relay.NextCall();
    }
    // A device that counts runtime answers with its runtime text.
    CRelaySim runtime("127.0.0.186", {"--runtime"});
    ASSERT_TRUE(runtime.Listening());
    CConfigurationClient client(runtime);
    std::string text;
    ASSERT_TRUE(client.client->GetTimeText(text));
    EXPECT_EQ(text, "RS:12;RT:93784;MS:500");
    // RT is a count of seconds: 93784 is 86400 for one day, 7200 for two hours, 180 for three
    // minutes and 4 more. The number in brackets is the RS value; the milliseconds are not shown.
    EXPECT_EQ(client.client->FormatDeviceTime(text, false), "1d  02:03:04   (12)");
}

TEST(DeviceTime, SetTimeSendsOneDateTime)
{
    // Two scripted answers, a plain refusal and the text "true", which is not the boolean and
    // counts as failure. The third call is answered by the relay itself.
    CRelaySim relay("127.0.0.187", {"--reply", "SetTime=false", "--reply", R"(SetTime="true")"});
    ASSERT_TRUE(relay.Listening());
    CConfigurationClient of(relay);
    EXPECT_FALSE(of.client->SetTime(2024, 3, 5, 14, 4, 59));
    EXPECT_EQ(relay.NextCall(), R"(Time_A.SetTime [{"datetime": "20240305T14:04:59"}])");
    EXPECT_FALSE(of.client->SetTime(2024, 3, 5, 14, 5, 0));
    relay.NextCall();
    EXPECT_TRUE(of.client->SetTime(2024, 12, 31, 23, 59, 59));
    EXPECT_EQ(relay.NextCall(), R"(Time_A.SetTime [{"datetime": "20241231T23:59:59"}])");
    // A time that does not exist is not sent.
    CLogCapture log;
    // Month 13 and hour 24 are each just past their range. They are caught before the call, so the
    // relay records nothing and each attempt logs one error.
    EXPECT_FALSE(of.client->SetTime(2024, 13, 1, 0, 0, 0));
    EXPECT_FALSE(of.client->SetTime(2024, 1, 1, 24, 0, 0));
    EXPECT_TRUE(relay.NextCall().empty());
    EXPECT_EQ(log.Count(Log::Severity::error, "nothing sent"), 2);
}

TEST(DeviceTcpIp, MembersBothWays)
{
    CRelaySim relay("127.0.0.188", {});
    ASSERT_TRUE(relay.Listening());
    CConfigurationClient of(relay);
    TcpIpConfiguration read;
    ASSERT_TRUE(of.client->GetTcpIpConfiguration(read));
    EXPECT_EQ(relay.NextCall(), "Connection_A.GetTcpIpConfiguration []");
    EXPECT_EQ(read, (TcpIpConfiguration{true, true, false, "192.168.0.10", "255.255.255.0", "192.168.0.1",
                                        "Link up", "Full duplex", "100 Mbit/s", "00:1A:2B:3C:4D:5E"}));

    TcpIpConfiguration changed;
    changed.EnableTcpIp = true;
    changed.EnableDHCP = true;
    changed.TcpIpAddress = "10.1.2.3";
    changed.NetMask = "255.0.0.0";
    changed.Gateway = "10.0.0.1";
    // Filled in to show that the MAC address stays out of the request: the expected call below
    // lists five members and this is not among them.
    changed.MacAddress = "not sent";
    bool accepted = false;
    ASSERT_TRUE(of.client->SetTcpIpConfiguration(changed, accepted));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(relay.NextCall(),
              R"(Connection_A.SetTcpIpConfiguration [{"EnableDHCP": true, "EnableTcpIp": true, )"
              R"("Gateway": "10.0.0.1", "NetMask": "255.0.0.0", "TcpIpAddress": "10.1.2.3"}])");
    ASSERT_TRUE(of.client->GetTcpIpConfiguration(read));
    relay.NextCall();
    EXPECT_TRUE(read.EnableDHCP);
    EXPECT_EQ(read.TcpIpAddress, "10.1.2.3");
    // The address is still the relay's own, not the text set in the changed record.
    EXPECT_EQ(read.MacAddress, "00:1A:2B:3C:4D:5E");
}

// The device's answer and a failed call reach the caller; a failed read leaves the record alone.
TEST(DeviceTcpIp, AnswersAndFailures)
{
    // Three answers for the write and three for the read, each used in the order given here: no, a
    // fault and a record for the write; a fault, a text in place of a boolean and a record with
    // one member for the read.
    CRelaySim relay("127.0.0.189", {"--reply", "SetTcpIpConfiguration=false", "--reply",
                                    R"(SetTcpIpConfiguration={"fault": "locked"})", "--reply",
                                    R"(SetTcpIpConfiguration={"Result": "0"})", "--reply",
                                    R"(GetTcpIpConfiguration={"fault": "locked"})", "--reply",
                                    R"(GetTcpIpConfiguration={"EnableTcpIp": "yes"})", "--reply",
                                    R"(GetTcpIpConfiguration={"TcpIpAddress": "10.0.0.9"})"});
    ASSERT_TRUE(relay.Listening());
    CConfigurationClient of(relay);
    TcpIpConfiguration configuration;
    bool accepted = true;
    // A refusal by the device is still a completed call, so the result is true and only accepted
    // says no. The fault that follows makes the call itself fail.
    EXPECT_TRUE(of.client->SetTcpIpConfiguration(configuration, accepted));
    EXPECT_FALSE(accepted);
    accepted = true;
    EXPECT_FALSE(of.client->SetTcpIpConfiguration(configuration, accepted));
    EXPECT_FALSE(accepted);
    accepted = true;
    // A record in place of the boolean is treated as an answered call that did not accept.
    EXPECT_TRUE(of.client->SetTcpIpConfiguration(configuration, accepted));
    EXPECT_FALSE(accepted);

    // A mark that has to survive both failed reads, the fault and the reply whose EnableTcpIp is a
    // text.
    configuration.MacAddress = "kept";
    EXPECT_FALSE(of.client->GetTcpIpConfiguration(configuration));
    EXPECT_FALSE(of.client->GetTcpIpConfiguration(configuration));
    EXPECT_EQ(configuration.MacAddress, "kept");
    // Members the device leaves out read as empty.
    ASSERT_TRUE(of.client->GetTcpIpConfiguration(configuration));
    // A successful read replaces the whole record: the mark set above is gone, and just the
    // address differs from a default one.
    TcpIpConfiguration sparse;
    sparse.TcpIpAddress = "10.0.0.9";
    EXPECT_EQ(configuration, sparse);
}
