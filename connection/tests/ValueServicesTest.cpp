// Value keys, requests, reading and writing values and the messages of rejected writes, against
// the simulated relay, whose keys come from python's own object-id hash.
#include "ModelFixture.h"
#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/ZlibHelpers.h"
#include "platform/xmlrpc/XmlRpcBase64.h"

#include "CRecordingMessagePresenter.h"
#include "RelaySimFixture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

using RpcServicesFromDevice::CRpcServicesFromDevice;
using RpcServicesFromDevice::SlvpFileData;
using XmlRpc::XmlRpcValue;

namespace
{

// Keys of the sample relay as python's hash gives them.
constexpr const char* DEVICE_NAME_KEY = "-953864594";
// Key of Prot_I1/Set/I1_Delay. It is a literal and not computed with ToDeviceValueKey, so an error
// in the client's hash cannot hide by appearing on both sides of a comparison.
constexpr const char* I1_DELAY_KEY = "1925999060";

// Takes a path below the samples folder. A file that cannot be opened gives an empty string and no
// error, so the caller has to notice that itself.
std::string SampleFile(const std::string& path)
{
    // Binary mode keeps line ends as they are on disk; the page test compares the content byte for
    // byte after a round trip.
    std::ifstream in(std::string(KESTRION_SOURCE_DIR) + "/samples/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A client of the relay that has read the device information (and so knows its services version).
struct CValueClient : CRelayClient
{
    // Reading the device information is itself a call that the relay records. Tests that check
    // calls therefore take one NextCall away first, or they would see this one instead of their
    // own.
    explicit CValueClient(const CRelaySim& relay, CDataModelToHMI* model, const std::string& type = "LAN")
        : CRelayClient(relay, type)
    {
        // The host only borrows the model, so the test has to declare its model before this client
        // and keep it alive.
        host.model = model;
        RpcServicesFromDevice::DeviceInfo info;
        // EXPECT and not ASSERT, because the fatal form returns a value expression and does not
        // compile in a constructor. After a failure the test goes on with a client that may not
        // know the services version.
        EXPECT_TRUE(client->GetDeviceInfo(info));
    }
};

} // namespace

// LAN and PPP address a value by its hashed object id, the two serial types by the path itself. A
// request is the key, then the value if there is one, then the set number, parted by single
// blanks.
TEST(ValueKeys, KeysAndRequestsPerConnectionType)
{
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    struct Case
    {
        const char* settingType;
        const char* key;
    };
    const Case cases[] = {
        {"LAN", DEVICE_NAME_KEY},
        {"PPP", DEVICE_NAME_KEY},
        {"ZU Line (V2)", "Device/General/DeviceName"},
        {"TML3SL", "Device/General/DeviceName"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.settingType);
        CFakeRpcServicesHost host;
        host.connectionType = c.settingType;
        host.model = &sample.Model();
        CRpcServicesFromDevice client(host);
        // No relay is started for this test: the keys and requests depend on the connection type
        // and the path, not on an answer.
        client.Connect(c.settingType, "127.0.0.80", false, 1);
        EXPECT_EQ(client.ToDeviceValueKey("Device/General/DeviceName"), c.key);
        EXPECT_EQ(client.MakeValueRequest("Device/General/DeviceName", "2", ""), std::string(c.key) + " 2");
        // The arguments come as path, set, value, but the text has the value before the set: set
        // "2" and value "1.5" give "-953864594 1.5 2".
        EXPECT_EQ(client.MakeValueRequest("Device/General/DeviceName", "2", "1.5"),
                  std::string(c.key) + " 1.5 2");
        // A value may hold blanks itself. In "-953864594 Feeder 2 0" the key ends at the first
        // blank and the set starts after the last, so the value is "Feeder 2".
        EXPECT_EQ(client.MakeValueRequest("Device/General/DeviceName", "0", "Feeder 2"),
                  std::string(c.key) + " Feeder 2 0");
    }
    // Without a model the object id is the same.
    CFakeRpcServicesHost host;
    CRpcServicesFromDevice client(host);
    EXPECT_EQ(client.ToDeviceValueKey("Prot_I1/Set/I1_Delay"), I1_DELAY_KEY);
}

// The rows fit the larger of the default and 40000 ms for each started thousand of requests. With
// 1001 requests that is two blocks, 80000, which beats 60000; with 1000 it is one block, 40000, so
// the default of 60000 stays.
TEST(ValueKeys, TimeOutOfCallsWithManyRequests)
{
    struct Case
    {
        int defaultTimeout;
        std::size_t requests;
        unsigned timeout;
    };
    // The last rows use a default of 1000 to show the block part alone: one request already gives
    // 40000, no request gives no block and leaves 1000, and 40000 requests give 40 blocks,
    // 1600000.
    const Case cases[] = {{60000, 10, 60000},    {60000, 2500, 120000}, {60000, 1000, 60000},
                          {60000, 1001, 80000},  {1000, 1, 40000},      {1000, 0, 1000},
                          {1000, 40000, 1600000}};
    for (const Case& c : cases)
    {
        CFakeRpcServicesHost host;
        host.deviceServiceTimeout = c.defaultTimeout;
        CRpcServicesFromDevice client(host);
        EXPECT_EQ(client.BulkCallTimeout(c.requests), c.timeout) << c.requests;
    }
}

TEST(ValueKeys, TheKeyMapHoldsEveryPathOfTheModel)
{
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    CFakeRpcServicesHost host;
    host.model = &sample.Model();
    CRpcServicesFromDevice client(host);
    CLogCapture log;
    // BuildValueKeyMap is not called here, so GetValueKeyMap has to deliver a filled map by
    // itself. The log capture is made before this line to catch errors reported while the map is
    // built.
    const auto& keys = client.GetValueKeyMap();
    std::vector<std::string> paths;
    ASSERT_TRUE(sample.Model().GetAllMdmPathes(paths, false));
    // The path list may name a path twice and may hold the empty path of the root, which gets no
    // key. Both have to go before the sizes can be compared.
    std::set<std::string> distinct(paths.begin(), paths.end());
    distinct.erase("");
    // Equal sizes also show that no two paths of the sample share a key, because colliding paths
    // would be left out of the map.
    EXPECT_EQ(keys.size(), distinct.size());
    EXPECT_EQ(keys.at(DEVICE_NAME_KEY), "Device/General/DeviceName");
    EXPECT_EQ(keys.at(I1_DELAY_KEY), "Prot_I1/Set/I1_Delay");
    EXPECT_EQ(log.Count(Log::Severity::error, "Value key"), 0);
}

// Two paths with the same object id: a reply under that key could belong to either, so the key
// maps to neither and the collision is reported.
TEST(ValueKeys, CollidingKeysMapToNeitherPath)
{
    CDataModelToHMI model;
    // Adds a group with two nodes whose names hash to the same key, and a third, Other, that must
    // not be affected.
    ASSERT_TRUE(ModelFixture::Load(
        model,
        ModelFixture::Replace(std::string(ModelFixture::MODEL), "<Device type=\"mdmDevice\"/>",
                              "<Device type=\"mdmDevice\"/><Coll><Pambwd type=\"integer\" default=\"1\"/>"
                              "<Pbuapa type=\"integer\" default=\"2\"/><Other type=\"integer\"/></Coll>")));
    CFakeRpcServicesHost host;
    host.model = &model;
    CRpcServicesFromDevice client(host);
    // Secures the premise: if the hash or the way a path is turned into a key changes, these names
    // may no longer collide and the rest of the test would prove nothing.
    ASSERT_EQ(client.ToDeviceValueKey("Coll/Pambwd"), client.ToDeviceValueKey("Coll/Pbuapa"));
    const std::string shared = client.ToDeviceValueKey("Coll/Pambwd");
    CLogCapture log;
    ASSERT_TRUE(client.BuildValueKeyMap());
    const auto& keys = client.GetValueKeyMap();
    // Dropping only the second path would not do, since a reply would then silently be taken for
    // the first. The neighbour Other and the group Coll itself keep their entries.
    EXPECT_EQ(keys.count(shared), 0u);
    EXPECT_EQ(keys.at(client.ToDeviceValueKey("Coll/Other")), "Coll/Other");
    EXPECT_EQ(keys.at(client.ToDeviceValueKey("Coll")), "Coll");
    // Each of the two paths has to be named in exactly one error record, so that a reader of the
    // log can find both.
    EXPECT_EQ(log.Count(Log::Severity::error, "Coll/Pambwd"), 1);
    EXPECT_EQ(log.Count(Log::Severity::error, "Coll/Pbuapa"), 1);
}

TEST(ValueServices, ReadAllValuesOfTheModel)
{
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    CRelaySim relay("127.0.0.81", {});
    ASSERT_TRUE(relay.Listening());
    CValueClient of(relay, &sample.Model());
    relay.NextCall();

    // Every value of the model is known to the relay under our key.
    std::vector<dt_value_entry> entries;
    // The requests are built from the model's own list, so a value whose key differs between the
    // client and the relay would be noticed. The root part is stripped because keys are made from
    // paths such as Device/General/DeviceName.
    ASSERT_TRUE(sample.Model().GetAllValues(entries, 0));
    std::vector<std::string> requests;
    for (const dt_value_entry& entry : entries)
        requests.push_back(
            of.client->MakeValueRequest(sample.Model().StripRootPath(entry.path), entry.set, ""));
    // GetValues appends to the vector and does not clear it: the old entry stays in front and the
    // result has one element more than there are requests. A caller that pairs values with
    // requests by index has to start with an empty vector.
    std::vector<std::string> values = {"kept"};
    ASSERT_TRUE(of.client->GetValues(requests, values, false));
    ASSERT_EQ(values.size(), requests.size() + 1);
    EXPECT_EQ(values.front(), "kept");
    ASSERT_FALSE(relay.NextCall().empty());
    // The streamed front() is evaluated only when the check fails, that is when there is a note,
    // so it is not called on an empty list.
    EXPECT_TRUE(relay.Notes().empty()) << relay.Notes().front();
    // The last argument of GetValues decides about the progress dialog: false opens one here, and
    // true in the next read leaves the count at one.
    ASSERT_EQ(of.host.dialogs.size(), 1u);
    EXPECT_EQ(of.host.dialogs[0]->caption, "Receive Data from Device");
    EXPECT_EQ(of.host.dialogs[0]->message, "Receive all Parameters...");
    EXPECT_EQ(of.host.dialogs[0]->animation, CProgressDialog::ANIMATION_RECEIVE);
    EXPECT_TRUE(of.host.dialogs[0]->showCancel);

    const std::vector<std::string> some = {
        of.client->MakeValueRequest("Device/General/DeviceName", "0", ""),
        of.client->MakeValueRequest("Prot_I1/Set/I1_Pickup", "3", ""),
        of.client->MakeValueRequest("Device/Transformers/CT_Primary", "0", "")};
    values.clear();
    ASSERT_TRUE(of.client->GetValues(some, values, true));
    // The pickup of set 3 holds three numbers in one text, "1.00 1.20 1.50". It is one value for
    // one request, so values must not be split at blanks.
    EXPECT_EQ(values, (std::vector<std::string>{"KSR-F400", "1.00 1.20 1.50", "400"}));
    EXPECT_EQ(relay.NextCall(), std::string("Value_B.GetValue [\"") + DEVICE_NAME_KEY +
                                    " 0\", \"936181502 3\", \"1436492662 0\"]");
    EXPECT_EQ(of.host.dialogs.size(), 1u);

    // Nothing to read: nothing is sent.
    EXPECT_TRUE(of.client->GetValues({}, values, false));
    // An empty request list counts as success although no call is made. The relay returns an empty
    // text when it has recorded nothing more.
    EXPECT_TRUE(relay.NextCall().empty());
}

// Reads by path carry no set number: the call holds only the keys, hashed on LAN and plain paths
// on the serial line.
TEST(ValueServices, GetValueByPathOnEveryKindOfConnection)
{
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    for (const char* type : {"LAN", "ZU Line (V2)"})
    {
        SCOPED_TRACE(type);
        // Relay and client are made anew inside the loop, so the pair of the first type is
        // destroyed before the second relay takes the same address.
        CRelaySim relay("127.0.0.82", {});
        ASSERT_TRUE(relay.Listening());
        CValueClient of(relay, &sample.Model(), type);
        relay.NextCall();
        // Unlike GetValues, a successful GetValue replaces what was in the vector, so "old" must
        // be gone afterwards.
        std::vector<std::string> values = {"old"};
        ASSERT_TRUE(
            of.client->GetValue({"Device/General/DeviceName", "Device/Transformers/CT_Primary"}, values));
        EXPECT_EQ(values, (std::vector<std::string>{"KSR-F400", "400"}));
        EXPECT_EQ(relay.NextCall(),
                  std::string(type) == "LAN"
                      ? std::string("Value_B.GetValue [\"") + DEVICE_NAME_KEY + "\", \"1436492662\"]"
                      : "Value_B.GetValue [\"Device/General/DeviceName\", "
                        "\"Device/Transformers/CT_Primary\"]");
        std::string value;
        // ReadNodeValue accepts the full path of a node with its root part, which the other calls
        // here do not get.
        EXPECT_EQ(of.client->ReadNodeValue(value, "/root/MDM/Device/General/DeviceName"), "KSR-F400");
        // Neither GetValue in its short form nor ReadNodeValue opens a progress dialog.
        EXPECT_TRUE(of.host.dialogs.empty());
    }
}

TEST(ValueServices, GetValueFailures)
{
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    CRelaySim relay("127.0.0.83", {"--hostile", "wrong-type@GetValue"});
    ASSERT_TRUE(relay.Listening());
    CValueClient of(relay, &sample.Model());
    relay.NextCall();
    const std::vector<std::string> paths = {"Device/General/DeviceName", "Device/General/Location",
                                            "Prot_I1/Set/I1_Delay"};

    // Not connected: nothing is sent.
    of.host.connected = false;
    std::vector<std::string> values = {"old"};
    EXPECT_FALSE(of.client->GetValue(paths, values));
    EXPECT_EQ(values, (std::vector<std::string>{"old", "?", "?", "?"}));
    EXPECT_TRUE(relay.NextCall().empty());

    // Values of another type: no device value stays beside the failure marks.
    of.host.connected = true;
    CLogCapture log;
    values = {"old"};
    // The relay answers with a wrong type. The old content is dropped and each of the three paths
    // gets a "?", so the positions still match the paths.
    EXPECT_FALSE(of.client->GetValue(paths, values));
    EXPECT_EQ(values, (std::vector<std::string>{"?", "?", "?"}));
    EXPECT_EQ(log.Count(Log::Severity::error, "Reply of Value_B.GetValue refused: element 0 is int"), 1);
    std::string value = "x";
    // A failed read of a single node gives an empty text and not the "?" of GetValue, and the
    // earlier content "x" does not come back either.
    EXPECT_EQ(of.client->ReadNodeValue(value, "/root/MDM/Device/General/DeviceName"), "");

    values = {"old"};
    // GetValues reports a failure only through its return value: the vector stays as it was, with
    // no marks added.
    EXPECT_FALSE(of.client->GetValues({"1 0"}, values, true));
    EXPECT_EQ(values, std::vector<std::string>{"old"});
}

// The default time-out is short here; a call of ten requests still waits 40 s, a call of one path
// only the default.
TEST(ValueServices, ManyRequestsWaitLonger)
{
    // The relay holds back its GetValue reply for half a second, longer than the default of 200 ms
    // set below and far shorter than the 40 s of a bulk call.
    CRelaySim relay("127.0.0.84", {"--hostile", "slow=0.5@GetValue"});
    ASSERT_TRUE(relay.Listening());
    CRelayClient of(relay);
    // Set before Connect, so that the connection is made with the short time-out already in place.
    of.host.deviceServiceTimeout = 200;
    of.Connect(relay, "LAN");
    std::vector<std::string> requests(10, std::string(DEVICE_NAME_KEY) + " 0");
    std::vector<std::string> values;
    // Ten requests are one started block of a thousand: the larger of 200 and 40000 ms is 40000,
    // and the reply after 500 ms is in time. The same key ten times still gives ten values.
    EXPECT_TRUE(of.client->GetValues(requests, values, true));
    EXPECT_EQ(values, std::vector<std::string>(10, "KSR-F400"));
    values.clear();
    // One path without the bulk option waits 200 ms, gives up before the reply comes, and leaves a
    // diagnostic entry with code 2 and a mark for the path.
    EXPECT_FALSE(of.client->GetValue({"Device/General/DeviceName"}, values));
    EXPECT_EQ(of.host.diagnostics.back().code, 2);
    EXPECT_EQ(values, std::vector<std::string>{"?"});
}

// Values pair with their paths by position: a reply of another count pairs none, and a bulk read
// waits as long as a bulk call.
TEST(ValueServices, ReplyOfAnotherCountIsAFailedRead)
{
    CRelaySim relay("127.0.1.1", {"--hostile", "short@GetValue", "--hostile", "slow=0.5@GetValue"});
    ASSERT_TRUE(relay.Listening());
    CRelayClient of(relay);
    of.host.deviceServiceTimeout = 200;
    of.Connect(relay, "LAN");
    std::vector<std::string> values;
    // The last argument asks for the waiting time of a bulk call. Both paths are marked, even if
    // the short reply held a value for one of them, because nothing tells which one it belongs to.
    EXPECT_FALSE(of.client->GetValue({"Device/General/DeviceName", "Device/General/Location"}, values, true));
    EXPECT_EQ(values, (std::vector<std::string>{"?", "?"}));
}

// The services version that the client reads from the device chooses the form of a write: before
// 1.20 Value_A takes each request as a string of its own, from 1.20 on Value_B takes one struct
// with the requests under Data.
TEST(ValueServices, WritesBeforeAndFromServices120)
{
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    // Written out by hand as key, value and set number: 2.50 for set 2, and "Feeder 7", with a
    // blank inside, for set 0.
    const std::vector<std::string> writes = {std::string(I1_DELAY_KEY) + " 2.50 2",
                                             std::string(DEVICE_NAME_KEY) + " Feeder 7 0"};
    {
        SCOPED_TRACE("services 1.10: one string per request");
        CRelaySim relay("127.0.0.85", {"--info", "ServicesVersion=str:1.10"});
        ASSERT_TRUE(relay.Listening());
        CValueClient of(relay, &sample.Model());
        relay.NextCall();
        int code = 0;
        // The last argument only shapes the progress text: 0 announces all parameters, while 2
        // further down gives "Count: 2". An empty SlvpFileData means that no page is sent.
        EXPECT_TRUE(of.client->SetValues(writes, SlvpFileData{}, code, 0));
        EXPECT_EQ(code, 1);
        EXPECT_EQ(relay.NextCall(),
                  std::string("Value_A.SetValue [\"") + writes[0] + "\", \"" + writes[1] + "\"]");
        ASSERT_EQ(of.host.dialogs.size(), 1u);
        EXPECT_EQ(of.host.dialogs[0]->caption, "Transfer Parameters to Device");
        EXPECT_EQ(of.host.dialogs[0]->message, "Transfer ALL Parameters...");
        EXPECT_EQ(of.host.dialogs[0]->animation, CProgressDialog::ANIMATION_SEND);
        // A write offers no cancel button, whereas the bulk read does.
        EXPECT_FALSE(of.host.dialogs[0]->showCancel);

        // No struct to carry a page before 1.20.
        CRecordingMessagePresenter messages;
        CLogCapture log;
        // A page can travel only as a member of the struct. The client therefore refuses on its
        // own side, with one message and one log record, and sends not even the two plain writes.
        EXPECT_FALSE(of.client->SetValues(writes, SlvpFileData{"Feeder.slvp", "page"}, code, 2));
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(messages.Texts()[0].rfind("Internal XMLRPC Exception!\n\nReason: \"", 0), 0u)
            << messages.Texts()[0];
        EXPECT_EQ(log.Count(Log::Severity::error, "Internal XMLRPC Exception! "), 1);
        EXPECT_TRUE(relay.NextCall().empty());
        // The refused operation left no progress request behind.
        std::vector<std::string> values;
        // A progress request still pending from the refused write would open a dialog at the next
        // call. The read asks for none, so the count has to stay at one.
        EXPECT_TRUE(of.client->GetValues({writes[0]}, values, true));
        EXPECT_EQ(of.host.dialogs.size(), 1u);
    }
    {
        SCOPED_TRACE("services 1.20: one struct, with the page");
        CRelaySim relay("127.0.0.86", {"--info", "ServicesVersion=str:1.20"});
        ASSERT_TRUE(relay.Listening());
        CValueClient of(relay, &sample.Model());
        relay.NextCall();
        int code = 0;
        EXPECT_TRUE(of.client->SetValues(writes, SlvpFileData{}, code, 2));
        EXPECT_EQ(relay.NextCall(), std::string("Value_B.SetValue [{\"Data\": [\"") + writes[0] + "\", \"" +
                                        writes[1] + "\"]}]");
        EXPECT_EQ(of.host.dialogs.back()->message, "Transfer modified parameters (Count: 2) ...");

        const std::string page = SampleFile("singleline/KSR-F400_Feeder.slvp");
        // With a page the struct gets a second member, SLVP, which holds the packed content and
        // the file name. The requests in Data are the same as without a page.
        EXPECT_TRUE(of.client->SetValues(writes, SlvpFileData{"KSR-F400_Feeder.slvp", page}, code, 0));
        const std::string call = relay.NextCall();
        const std::string head = std::string("Value_B.SetValue [{\"Data\": [\"") + writes[0] + "\", \"" +
                                 writes[1] + "\"], \"SLVP\": {\"Data\": {\"base64\": \"";
        ASSERT_EQ(call.rfind(head, 0), 0u) << call;
        // Cuts out the text between the known head and the next quote. Base64 has no quote among
        // its characters, so the first one found ends the content.
        const std::string encoded = call.substr(head.size(), call.find('"', head.size()) - head.size());
        EXPECT_EQ(call.substr(head.size() + encoded.size()),
                  "\"}, \"Filename\": \"KSR-F400_Feeder.slvp\"}}]");
        std::vector<unsigned char> compressed;
        ASSERT_TRUE(XmlRpc::XmlRpcBase64::decode(encoded, compressed));
        std::string inflated;
        // Unpacks in the reverse order of sending: the page is compressed first and then encoded,
        // so it is decoded and then inflated. The compressed bytes are not compared, since they
        // may differ between compressor settings.
        ASSERT_TRUE(ZlibInflate(std::string(compressed.begin(), compressed.end()), inflated));
        EXPECT_EQ(inflated, page);

        // The relay stored the writes.
        std::vector<std::string> values;
        // Reads back set 2 of the delay and set 0 of the name. "Feeder 7" coming back whole shows
        // that a value with a blank survives the request format.
        ASSERT_TRUE(of.client->GetValues(
            {std::string(I1_DELAY_KEY) + " 2", std::string(DEVICE_NAME_KEY) + " 0"}, values, true));
        EXPECT_EQ(values, (std::vector<std::string>{"2.50", "Feeder 7"}));
    }
}

TEST(ValueServices, SetValueSendsOneRequestOfSetZero)
{
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    CRelaySim relay("127.0.0.87", {});
    ASSERT_TRUE(relay.Listening());
    CValueClient of(relay, &sample.Model());
    relay.NextCall();
    EXPECT_TRUE(of.client->SetValue("Device/General/Location", "Bay 3"));
    // SetValue turns the path into its key, appends set 0 and wraps the single request in the same
    // struct as a bulk write. "Bay 3" again keeps its blank.
    EXPECT_EQ(relay.NextCall(), R"(Value_B.SetValue [{"Data": ["324059062 Bay 3 0"]}])");
}

// Rejected writes through the relay: one message each, false, and the call itself succeeded.
TEST(ValueServices, RejectedWritesAgainstTheRelay)
{
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    const std::string rejected =
        std::string(R"({"Result": "2", "ValueKey": ")") + I1_DELAY_KEY +
        R"(", "Set#": "2", "Value": "5.00", "SetValueError": "5", "ErrorDetails": ""})";
    // The relay uses these replies in order, one per SetValues call, so the calls below have to
    // stay in this order and number.
    CRelaySim relay("127.0.0.88",
                    {"--set-value-reply", rejected, "--set-value-reply",
                     R"({"Result": "2", "ValueKey": "77", "Set#": "1", "Value": "x"})", "--set-value-reply",
                     R"({"Result": "1"})", "--set-value-reply", R"({"Result": "3", "SetValueError": "107"})",
                     "--set-value-reply", R"({"Result": "9"})", "--set-value-reply", R"({"Result": 0})"});
    ASSERT_TRUE(relay.Listening());
    CValueClient of(relay, &sample.Model());
    CRecordingMessagePresenter messages;
    int code = 0;
    const std::vector<std::string> writes = {std::string(I1_DELAY_KEY) + " 5.00 2"};

    EXPECT_FALSE(of.client->SetValues(writes, SlvpFileData{}, code, 0));
    // The code tells that the call got through, and the return value tells whether the device took
    // the values. Here they differ: code 1 with false.
    EXPECT_EQ(code, 1);
    ASSERT_EQ(messages.Texts().size(), 1u);
    const std::string message = messages.Texts()[0];
    EXPECT_EQ(message.rfind("Cannot modify the following parameter on the device:\n\nParameter Name: \t", 0),
              0u)
        << message;
    // The message names the parameter as the model shows it, "I> delay" with its set, and not by
    // the key that the device sent back.
    EXPECT_NE(message.find("Parameter set 2/"), std::string::npos) << "[" << message << "]";
    EXPECT_NE(message.find("I> delay\nParameter Value: \t5.00\nError Reason: \tInvalid parameter set number"),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("Additional Service Info"), std::string::npos);

    EXPECT_FALSE(of.client->SetValues(writes, SlvpFileData{}, code, 0));
    // The reply has key 77 and no error members, so the message can only repeat the raw key, set
    // and value. The presenter collects across calls, hence index 1 for the second one.
    EXPECT_EQ(messages.Texts().at(1), "Can not modify parameter: 77\nSetNumber: 1\nValue: x");
    EXPECT_FALSE(of.client->SetValues(writes, SlvpFileData{}, code, 0));
    EXPECT_EQ(messages.Texts().at(2),
              "Parameter System on the device is already opened by another application!");
    EXPECT_FALSE(of.client->SetValues(writes, SlvpFileData{}, code, 0));
    EXPECT_EQ(messages.Texts().at(3), "Software-Change on DIP-Device.");
    EXPECT_FALSE(of.client->SetValues(writes, SlvpFileData{}, code, 0));
    // A Result of 9 is none of the known answers: the write counts as failed, but no message
    // appears and the count stays at four.
    EXPECT_EQ(messages.Texts().size(), 4u);
    // A Result of another type fails cleanly.
    CLogCapture log;
    EXPECT_FALSE(of.client->SetValues(writes, SlvpFileData{}, code, 0));
    ASSERT_EQ(messages.Texts().size(), 5u);
    EXPECT_NE(messages.Texts()[4].find("member \"Result\" is int, not string"), std::string::npos)
        << messages.Texts()[4];
    EXPECT_EQ(log.Count(Log::Severity::error, "Internal XMLRPC Exception! "), 1);
}

// The reason texts and message forms of every rejection, on the reply as the device sends it.
TEST(ValueServices, EveryRejectionMessage)
{
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    struct Case
    {
        std::map<std::string, std::string> reply;
        const char* connectionType;
        // Suppresses the messages for Result 1 and 3, which concern the state of the whole
        // parameter system. A rejected single value, Result 2, is still shown.
        bool silent;
        // Asks for the block with key, path, set and error number behind the usual text. For a key
        // that the model does not know, the block appears even without this option.
        bool serviceInfo;
        std::vector<std::string> fragments; // of the one message; none: no message
    };
    const std::string serviceBlock =
        "\n\nCan not modify parameter (Additional Service Info):\nValue Id:\t\t\t";
    // The same error number can read differently per connection: 1 is "out of range (to large)" on
    // LAN but a hint at the password on TML3SL. A reply with ErrorDetails and no SetValueError is
    // reported as error number 0.
    const Case cases[] = {
        {{{"Result", "1"}},
         "LAN",
         false,
         false,
         {"Parameter System on the device is already opened by another application!"}},
        {{{"Result", "1"}}, "LAN", true, false, {}},
        {{{"Result", "3"}, {"SetValueError", "106"}},
         "LAN",
         false,
         false,
         {"Change back to DIP is not allowed."}},
        {{{"Result", "3"}, {"SetValueError", "107"}},
         "LAN",
         false,
         false,
         {"Software-Change on DIP-Device."}},
        {{{"Result", "3"}},
         "LAN",
         false,
         false,
         {"Parameter System on the device is currently locked! Please wait."}},
        {{{"Result", "3"}}, "LAN", true, false, {}},
        {{{"Result", "4"}}, "LAN", false, false, {}},
        {{{"Result", "2"},
          {"ValueKey", I1_DELAY_KEY},
          {"Set#", "2"},
          {"Value", "5.00"},
          {"SetValueError", "1"}},
         "LAN",
         false,
         false,
         {"Error Reason: \tParameter is out of range (to large)"}},
        // The older serial line knows values by their paths.
        {{{"Result", "2"},
          {"ValueKey", "Prot_I1/Set/I1_Delay"},
          {"Set#", "2"},
          {"Value", "5.00"},
          {"SetValueError", "1"}},
         "TML3SL",
         false,
         false,
         {"Error Reason: \tMaybe invalid device password."}},
        {{{"Result", "2"},
          {"ValueKey", I1_DELAY_KEY},
          {"Set#", "2"},
          {"Value", "5.00"},
          {"SetValueError", "-1"}},
         "LAN",
         false,
         false,
         {"Error Reason: \tParameter is out of range (to less)"}},
        {{{"Result", "2"},
          {"ValueKey", I1_DELAY_KEY},
          {"Set#", "2"},
          {"Value", "5.00"},
          {"SetValueError", "3"}},
         "LAN",
         false,
         false,
         {"Error Reason: \tParameter on the device is currently not enabled for editing"}},
        {{{"Result", "2"},
          {"ValueKey", I1_DELAY_KEY},
          {"Set#", "2"},
          {"Value", "5.00"},
          {"SetValueError", "4"}},
         "LAN",
         false,
         false,
         {"Error Reason: \tParameter format is bad"}},
        {{{"Result", "2"},
          {"ValueKey", I1_DELAY_KEY},
          {"Set#", "2"},
          {"Value", "5.00"},
          {"SetValueError", "6"}},
         "LAN",
         false,
         false,
         {"Error Reason: \tParameter-Handle not Valid"}},
        {{{"Result", "2"},
          {"ValueKey", I1_DELAY_KEY},
          {"Set#", "2"},
          {"Value", "5.00"},
          {"SetValueError", "42"}},
         "LAN",
         false,
         false,
         {"Error Reason: \tUnknown Set Value error from device (Error Number=42)"}},
        {{{"Result", "2"},
          {"ValueKey", I1_DELAY_KEY},
          {"Set#", "2"},
          {"Value", "5.00"},
          {"ErrorDetails", "busy"}},
         "LAN",
         false,
         false,
         {"Error Reason: \tUnknown Set Value error from device (Error Number=0)"}},
        // The silent option leaves this message in.
        {{{"Result", "2"},
          {"ValueKey", I1_DELAY_KEY},
          {"Set#", "2"},
          {"Value", "5.00"},
          {"SetValueError", "5"}},
         "LAN",
         true,
         true,
         {"Error Reason: \tInvalid parameter set number" + serviceBlock + I1_DELAY_KEY +
          "\nValue Path:\t\tProt_I1/Set/I1_Delay\nSetnumber:\t\t2\nValue:\t\t\t5.00\nDetails:\t\t\t\nSet "
          "Value Error "
          "Number:\t5"}},
        // A key the model does not know: only the service block.
        {{{"Result", "2"},
          {"ValueKey", "12"},
          {"Set#", "1"},
          {"Value", "v"},
          {"SetValueError", "4"},
          {"ErrorDetails", "d"}},
         "LAN",
         false,
         false,
         {serviceBlock + "12\nValue Path:\t\t\nSetnumber:\t\t1\nValue:\t\t\tv\nDetails:\t\t\td\nSet Value "
                         "Error Number:\t4"}},
        {{{"Result", "2"}, {"ValueKey", "12"}, {"Set#", "1"}, {"Value", "v"}},
         "LAN",
         false,
         false,
         {"Can not modify parameter: 12\nSetNumber: 1\nValue: v"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply.at("Result") + " " +
                     (c.reply.count("SetValueError") ? c.reply.at("SetValueError") : ""));
        CFakeRpcServicesHost host;
        host.connectionType = c.connectionType;
        host.model = &sample.Model();
        host.silent = c.silent;
        host.serviceInfo = c.serviceInfo;
        CRpcServicesFromDevice client(host);
        // No relay runs here. Connecting only sets the type, which decides whether ValueKey is
        // read as a hash or as a path; the reply is handed over directly.
        client.Connect(c.connectionType, "127.0.0.89", false, 1);
        XmlRpcValue reply;
        // Assigning by member name turns the empty value into a struct. Each member is a string,
        // as ReportSetValueError expects even for numbers such as Result.
        for (const auto& [name, value] : c.reply)
            reply[name] = value;
        CRecordingMessagePresenter messages;
        // The answer is 0 when nothing was shown and also for Result 2, with its message. It is 1
        // when a message for Result 1 or 3 was shown.
        const int answer = client.ReportSetValueError(reply);
        if (c.fragments.empty())
        {
            EXPECT_TRUE(messages.Messages().empty());
            EXPECT_EQ(answer, 0);
            continue;
        }
        ASSERT_EQ(messages.Messages().size(), 1u);
        for (const std::string& fragment : c.fragments)
        {
            const std::string text = messages.Texts()[0];
            // A fragment has to be the whole message or its end, so the beginning with the
            // parameter name is left open. The length is checked first, because the unsigned
            // subtraction would wrap around for a text shorter than the fragment.
            EXPECT_TRUE(text.size() >= fragment.size() &&
                        (text == fragment ||
                         text.compare(text.size() - fragment.size(), fragment.size(), fragment) == 0))
                << text;
        }
        EXPECT_EQ(answer, c.reply.at("Result") == "2" ? 0 : 1);
    }
}
