// Device information, login and the password checks against the simulated relay.
#include "connection/CRpcServicesFromDevice.h"
#include "connection/CXmlRpc_LogHandler.h"

#include "CRecordingMessagePresenter.h"
#include "RelaySimFixture.h"

#include <gtest/gtest.h>

using RpcServicesFromDevice::CRpcServicesFromDevice;

namespace
{

// Each test starts a simulated relay on a loopback address with options that shape its replies,
// connects a client to it, makes the calls and compares results with what the host, the log and
// the relay recorded. The first group covers how a device information reply becomes stored data,
// method revisions and feature flags, or is refused without leaving a trace in them. The second
// covers login, logout and their time-out, the third the password calls. Most tests run a table of
// cases, with a fresh relay for each case wherever the reply has to differ.
constexpr const char* TOO_NEW_MESSAGE =
    "Communication with the connected device is no longer supported by this "
    "\"Omnivel\"!\n\nPlease use an updated version of \"Omnivel\".";

} // namespace

// The services version decides the revisions of the next calls and the feature flags; a device
// above 2.0 is refused and changes nothing.
TEST(DeviceInfo, ServicesVersionsGiveRevisionsAndFlags)
{
    struct Case
    {
        const char* version;
        bool accepted;
        // What GetServicesVersion returns afterwards. It follows the reply even for a refused
        // device: "2.01" is reported as 2.01 while the flags stay false and the stored information
        // stays empty.
        double value;
        const char* getValue;  // the wire name of the next GetValue
        const char* faultInfo; // a Recorder method that follows 1.10
        bool services140;
        bool services170;
    };
    // The version is compared as a decimal number, so "1.10" is 1.1 and lies below "1.20". That
    // gives three steps on the way up: Recorder_B from 1.10, Value_B from 1.20, and the two flags
    // from 1.40 and 1.70. A text without a number, "abc", counts as 0 and is accepted with the
    // lowest revisions. The refused "2.01" shows Value_B because the client keeps the revisions it
    // had before the call.
    const Case cases[] = {
        {"2.0", true, 2.0, "Value_B.GetValue", "Recorder_B.GetFaultInfo", true, true},
        {"2.01", false, 2.01, "Value_B.GetValue", "Recorder_B.GetFaultInfo", false, false},
        {"abc", true, 0, "Value_A.GetValue", "Recorder_A.GetFaultInfo", false, false},
        {"1.0", true, 1.0, "Value_A.GetValue", "Recorder_A.GetFaultInfo", false, false},
        {"1.10", true, 1.1, "Value_A.GetValue", "Recorder_B.GetFaultInfo", false, false},
        {"1.20", true, 1.2, "Value_B.GetValue", "Recorder_B.GetFaultInfo", false, false},
        {"1.40", true, 1.4, "Value_B.GetValue", "Recorder_B.GetFaultInfo", true, false},
        {"1.70", true, 1.7, "Value_B.GetValue", "Recorder_B.GetFaultInfo", true, true},
    };
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        CRelaySim relay("127.0.0.240", {"--info", std::string("ServicesVersion=str:") + c.version});
        ASSERT_TRUE(relay.Listening());
        CRelayClient of(relay);
        of.host.model = &sample.Model();
        CRecordingMessagePresenter messages;
        RpcServicesFromDevice::DeviceInfo info;
        // The caller's structure is filled in both outcomes, which is why the next two checks hold
        // for a refused device too. Only the client's own stored copy depends on acceptance.
        EXPECT_EQ(of.client->GetDeviceInfo(info), c.accepted);
        EXPECT_EQ(info.ServicesVersion, c.version);
        EXPECT_EQ(info.DeviceName, "KSR-F400");
        EXPECT_DOUBLE_EQ(of.client->GetServicesVersion(), c.value);
        EXPECT_EQ(of.client->IsServices140(), c.services140);
        EXPECT_EQ(of.client->IsServices170(), c.services170);
        EXPECT_EQ(of.client->Recorder().GetFaultInfo.GetMethodName(), c.faultInfo);
        // These keep their default revisions whatever the version.
        EXPECT_EQ(of.client->Recorder().GetTrendRecorderInfo.GetMethodName(),
                  "Recorder_B.GetTrendRecorderInfo");
        EXPECT_EQ(of.client->Value().GetSLVP.GetMethodName(), "Value_B.GetSLVP");
        if (c.accepted)
        {
            EXPECT_TRUE(messages.Messages().empty());
            EXPECT_EQ(of.client->GetStoredDeviceInfo(), info);
        }
        else
        {
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{TOO_NEW_MESSAGE});
            EXPECT_EQ(of.client->GetStoredDeviceInfo(), RpcServicesFromDevice::DeviceInfo());
        }
        std::vector<std::string> values;
        // A real call follows, so that the revision is checked on the wire as well as in the
        // method objects. It has to succeed after a refusal too, because the connection itself
        // stays usable.
        EXPECT_TRUE(of.client->GetValue({"Prot_I1/Set/I1_Delay"}, values));
        EXPECT_EQ(relay.CallMethods(), (std::vector<std::string>{"Connection_A.GetDeviceInfo", c.getValue}));
    }
}

// Members a device may leave out get a fixed substitute instead of failing the reply, and some
// count by their presence rather than by their value.
TEST(DeviceInfo, OptionalMembers)
{
    struct Case
    {
        std::vector<std::string> options;
        const char* buildNumber;
        bool routing;
        bool alarmRecorder;
        std::vector<std::string> languages;
        const char* securityVersion;
    };
    // RoutingSupported is true as soon as the member is there: "bool:false" and an empty text both
    // give true. AlarmRecorder goes by its number, 0 giving false and 2 giving true. The languages
    // are split at single blanks: a blank at the end adds nothing, but two in a row leave an empty
    // entry, so "eng  deu" becomes "eng", "", "deu". A missing BuildNumber reads "not available".
    const Case cases[] = {
        {{"--info", "InstalledLanguages=str:eng deu "}, "4711", false, false, {"eng", "deu"}, ""},
        {{"--omit", "BuildNumber", "--info", "RoutingSupported=bool:false", "--info", "AlarmRecorder=int:0",
          "--info", "InstalledLanguages=str:eng  deu"},
         "not available",
         true,
         false,
         {"eng", "", "deu"},
         ""},
        {{"--info", "AlarmRecorder=int:2", "--info", "InstalledLanguages=str:eng deu fra", "--info",
          "SecurityVersion=str:2.1", "--info", "RoutingSupported=str:"},
         "4711",
         true,
         true,
         {"eng", "deu", "fra"},
         "2.1"},
        {{"--omit", "InstalledLanguages", "--omit", "SlvpVersion"}, "4711", false, false, {}, ""},
    };
    for (const Case& c : cases)
    {
        // The last option tells the cases apart in a failure message, so a new case should end
        // with a text of its own.
        SCOPED_TRACE(c.options.back());
        CRelaySim relay("127.0.0.72", c.options);
        ASSERT_TRUE(relay.Listening());
        CRelayClient of(relay);
        RpcServicesFromDevice::DeviceInfo info;
        ASSERT_TRUE(of.client->GetDeviceInfo(info));
        EXPECT_EQ(info.DeviceVersion, "1.20");
        EXPECT_EQ(info.DeviceID, "KSR0000001");
        EXPECT_EQ(info.BuildNumber, c.buildNumber);
        EXPECT_EQ(info.RoutingSupported, c.routing);
        EXPECT_EQ(of.client->HasAlarmRecorder(), c.alarmRecorder);
        EXPECT_EQ(info.InstalledLanguages, c.languages);
        EXPECT_EQ(info.SecurityVersion, c.securityVersion);
        EXPECT_EQ(info.ProductLine, "KSR");
        EXPECT_EQ(of.client->GetStoredDeviceInfo(), info);
    }
}

// A reply the device got wrong is refused with an ERROR record and changes nothing of the client.
TEST(DeviceInfo, AMalformedReplyFailsCleanly)
{
    struct Case
    {
        std::vector<std::string> options;
        int code; // of the diagnostic window's last entry
        // True where the reply arrived as a valid answer but held a member of the wrong type. When
        // the call itself failed there is no reply to refuse, and the record must be absent.
        bool refusedRecord;
    };
    // Code 1 marks a call that worked, so the first four cases fail only when the members are
    // read. An optional member is no exception: BuildNumber may be missing, but as an integer it
    // spoils the whole reply. Code 5 stands for an answer that cannot be read, whether garbled or
    // cut short, and code 3 for a fault sent by the device.
    const Case cases[] = {
        {{"--info", "ServicesVersion=int:2"}, 1, true},
        {{"--info", "AlarmRecorder=str:2"}, 1, true},
        {{"--info", "BuildNumber=int:4711"}, 1, true},
        {{"--info", "ServicesVersion=str:1.20", "--hostile", "wrong-type@GetDeviceInfo"}, 1, true},
        {{"--hostile", "garbage@GetDeviceInfo"}, 5, false},
        {{"--hostile", "cut@GetDeviceInfo"}, 5, false},
        {{"--hostile", "fault@GetDeviceInfo"}, 3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.options.back());
        CRelaySim relay("127.0.0.73", c.options);
        ASSERT_TRUE(relay.Listening());
        CRelayClient of(relay);
        CRecordingMessagePresenter messages;
        CLogCapture log;
        RpcServicesFromDevice::DeviceInfo info;
        EXPECT_FALSE(of.client->GetDeviceInfo(info));
        EXPECT_EQ(of.host.diagnostics.back().code, c.code);
        EXPECT_EQ(log.Count(Log::Severity::error, "Reply of Connection_A.GetDeviceInfo refused"),
                  c.refusedRecord ? 1 : 0);
        // Nothing may be taken over in part. The stored information equals a default constructed
        // one, the flags are off, and GetValue still has the revision it starts with.
        EXPECT_EQ(of.client->GetStoredDeviceInfo(), RpcServicesFromDevice::DeviceInfo());
        EXPECT_FALSE(of.client->IsServices140());
        EXPECT_FALSE(of.client->HasAlarmRecorder());
        EXPECT_EQ(of.client->Value().GetValue.GetMethodName(), "Value_B.GetValue");
    }
}

// The wait cursor is switched on and off once per call, so the host's list grows by one true and
// one false for login and again for logout.
TEST(DeviceLogin, LoginAndLogout)
{
    {
        CRelaySim relay("127.0.0.74", {});
        ASSERT_TRUE(relay.Listening());
        CRelayClient of(relay);
        EXPECT_TRUE(of.client->Login());
        EXPECT_EQ(of.host.lastCallResults, std::vector<int>{1});
        EXPECT_EQ(of.host.waitCursor, (std::vector<bool>{true, false}));
        EXPECT_TRUE(of.client->Logout());
        EXPECT_EQ(of.host.waitCursor, (std::vector<bool>{true, false, true, false}));
        EXPECT_EQ(relay.CallMethods(),
                  (std::vector<std::string>{"Connection_A.Login", "Connection_A.Logout"}));
    }
    // The relay of the block above is gone by now, which frees the address for these. Both replies
    // make Login fail, for different reasons: false is a plain refusal, while a text is not the
    // expected type.
    for (const char* reply : {"bool:false", "str:yes"})
    {
        SCOPED_TRACE(reply);
        CRelaySim relay("127.0.0.74", {"--login", reply});
        ASSERT_TRUE(relay.Listening());
        CRelayClient of(relay);
        CLogCapture log;
        EXPECT_FALSE(of.client->Login());
        // The first letter of the option tells the cases apart: only "str:yes" begins with 's' and
        // must leave one record. A refusal by the device is no error and leaves none.
        EXPECT_EQ(
            log.Count(Log::Severity::error, "May be occur if current XmlRpc instance is already invalid"),
            reply[0] == 's' ? 1 : 0);
    }
}

// Login waits a fifth of the default time-out: a device that takes longer is given up on, while
// GetDeviceInfo waits the whole default time-out.
TEST(DeviceLogin, LoginWaitsAFifthOfTheDefaultTimeOut)
{
    // The login's answer comes late enough that a busy machine's delay cannot be mistaken for it.
    CRelaySim relay("127.0.0.75", {"--hostile", "slow=1.2@Login", "--hostile", "slow=0.6@GetDeviceInfo"});
    ASSERT_TRUE(relay.Listening());
    CRelayClient of(relay);
    // A fifth of 2000 ms is 400 ms. The login's answer after 1.2 s misses that, while the device
    // information after 0.6 s would miss it too but fits the full 2000 ms. The value is set before
    // Connect, and both calls come after it.
    of.host.deviceServiceTimeout = 2000;
    of.Connect(relay, "LAN");
    EXPECT_FALSE(of.client->Login());
    EXPECT_EQ(of.host.diagnostics.back().code, 2);
    // The lower bound shows that the client did wait its 400 ms. The upper bound stays below the
    // 1200 ms of the answer, so the call ended by the time-out, code 2, and not by a late reply.
    EXPECT_GE(of.host.diagnostics.back().elapsedMs, 400);
    EXPECT_LT(of.host.diagnostics.back().elapsedMs, 1000);
    EXPECT_EQ(of.host.lastCallResults, (std::vector<int>{1, 2}));
    // Pre-empts the login still waiting for its answer.
    RpcServicesFromDevice::DeviceInfo info;
    EXPECT_TRUE(of.client->GetDeviceInfo(info));
    EXPECT_EQ(info.DeviceName, "KSR-F400");
}

TEST(DevicePassword, RepliesAndParameters)
{
    struct Case
    {
        const char* reply;
        const char* category;
        bool accepted;
        int number;
        const char* sent;
    };
    // Only true or a text that reads as 0 accepts the password. Any other number in a text is a
    // refusal and is passed on: "30" gives 30, and " 5 s" gives 5 despite the blank before and the
    // unit behind it. The integer 0 is refused, since a number is expected as text. The category
    // is sent as a second parameter only if it is not empty.
    const Case cases[] = {
        {"bool:true", "", true, 0, R"(["pw"])"},
        {"bool:false", "", false, 0, R"(["pw"])"},
        {"str:0", "level2", true, 0, R"(["pw", "level2"])"},
        {"str:30", "", false, 30, R"(["pw"])"},
        {"str: 5 s", "", false, 5, R"(["pw"])"},
        // A text without a number says nothing about the password: refused.
        {"str:abc", "", false, 0, R"(["pw"])"},
        {"str:", "", false, 0, R"(["pw"])"},
        {"int:0", "", false, 0, R"(["pw"])"},
    };
    // One relay serves all cases and hands out its password replies in the order given here. The
    // calls below must therefore run in the same order, one per reply; a new case brings its own
    // reply along.
    std::vector<std::string> options;
    for (const Case& c : cases)
        options.insert(options.end(), {"--password-reply", c.reply});
    // The last three replies belong to the ChangePassword calls after the loop: accepted, refused,
    // accepted.
    options.insert(options.end(), {"--password-reply", "str:0", "--password-reply", "str:x",
                                   "--password-reply", "bool:true"});
    CRelaySim relay("127.0.0.76", options);
    ASSERT_TRUE(relay.Listening());
    CRelayClient of(relay);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        int code = -1;
        int number = -1;
        EXPECT_EQ(of.client->CheckPassword("pw", c.category, code, number), c.accepted);
        // The code describes the call and not the verdict, so it is 1 for refused passwords as
        // well.
        EXPECT_EQ(code, 1);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(relay.NextCall(), std::string("Password_A.CheckPassword ") + c.sent);
    }
    int number = -1;
    EXPECT_TRUE(of.client->ChangePassword("old", "new", "", number));
    EXPECT_EQ(relay.NextCall(), R"(Password_A.ChangePassword ["old", "new"])");
    EXPECT_FALSE(of.client->ChangePassword("old", "new", "level3", number));
    // The reply "x" holds no number, which gives 0. Together with the false result this is a
    // refusal, so the number alone does not tell success from failure.
    EXPECT_EQ(number, 0);
    EXPECT_EQ(relay.NextCall(), R"(Password_A.ChangePassword ["old", "new", "level3"])");
    EXPECT_TRUE(of.client->ChangePassword("old", "new", "", number));
}

TEST(DevicePassword, AFailedCallIsARefusalAndNoPasswordReachesTheLog)
{
    // An unusual text, so that a match in the log cannot come from ordinary wording. The new
    // password below contains it, and one search finds either of them.
    const std::string password = "Zq9-kept-Secret";
    CRelaySim relay("127.0.0.77",
                    {"--hostile", "fault@CheckPassword", "--hostile", "garbage@ChangePassword"});
    ASSERT_TRUE(relay.Listening());
    CRelayClient of(relay);
    CXmlRpc_LogHandler::Install();
    CLogCapture log;
    CRecordingMessagePresenter messages;
    int code = 0;
    int number = -1;
    EXPECT_FALSE(of.client->CheckPassword(password, "", code, number));
    EXPECT_EQ(code, 3);
    // The number is reset to 0 although no reply could be read; it does not keep the caller's -1.
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(of.client->ChangePassword(password, password + "2", "level1", number));
    EXPECT_EQ(of.host.diagnostics.back().code, 5);
    CXmlRpc_LogHandler::Remove();
    // Three places could carry the parameters of a failed call, and each is searched: the log, the
    // messages shown to the user and the details of the diagnostic entries.
    EXPECT_FALSE(log.Mentions(password));
    for (const std::string& text : messages.Texts())
        EXPECT_EQ(text.find(password), std::string::npos) << text;
    for (const dt_diagnostic_entry& entry : of.host.diagnostics)
        EXPECT_EQ(entry.details.find(password), std::string::npos) << entry.details;
}
