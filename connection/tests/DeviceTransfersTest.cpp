// The device model transfer, the single-line page, the access-control configuration, the IEC 61850
// configuration and the master ICD, against the simulated relay and its hostile modes.
#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/ZlibHelpers.h"

#include "CRecordingMessagePresenter.h"
#include "RelaySimFixture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using RpcServicesFromDevice::AccessControlFileData;
using RpcServicesFromDevice::CRpcServicesFromDevice;

namespace
{

// These tests run the client's larger transfers against a simulated relay and compare what arrives
// byte by byte with the sample files. The model is read in a sequence of open, repeated reads and
// close, while the page, the access control, the IEC 61850 configuration and the ICD each come in
// a single call. The relay notes the calls it receives, and the tests take them out in order to
// check parameters, read positions and the final close. Hostile modes and a lowered transfer limit
// provoke the failures, after which the output must be empty and an opened resource closed.
const std::string SAMPLES = std::string(KESTRION_SOURCE_DIR) + "/samples/";
const std::string MODEL_FILE = SAMPLES + "devicemodels/KSR-F400_V1.20.dm";
const std::string SLVP_FILE = SAMPLES + "singleline/KSR-F400_Feeder.slvp";
const std::string ACCESS_CONTROL_FILE = SAMPLES + "accesscontrol/KSR-F400_AccessControl.xml";

// Binary mode keeps line ends and zero bytes as they are, which an exact comparison needs. A file
// that cannot be opened gives an empty string, not an error.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A client of the relay that has read its device information.
struct CTransferClient : CRelayClient
{
    // The limit, 256 MiB unless a test lowers it, is set before the first call. The constructor
    // also takes its own GetDeviceInfo out of the relay's list, so the next call a test fetches is
    // the first one the test made.
    explicit CTransferClient(CRelaySim& relay, std::uint64_t transferLimit = 256u << 20) : CRelayClient(relay)
    {
        host.transferLimit = transferLimit;
        RpcServicesFromDevice::DeviceInfo info;
        EXPECT_TRUE(client->GetDeviceInfo(info));
        EXPECT_EQ(relay.NextCall(), "Connection_A.GetDeviceInfo []");
    }
};

// Collects the read positions from the recorded call texts, leaving out calls that carry none. An
// empty result therefore means that no position was sent.
std::vector<std::string> ReadPositions(const std::vector<std::string>& calls)
{
    std::vector<std::string> positions;
    for (const std::string& call : calls)
    {
        const std::size_t at = call.find("\"ReadPos\": \"");
        // The searched text is 12 characters long, so the value starts at at + 12 and runs to the
        // next quote. From "ReadPos": "8192" the four characters 8192 are taken.
        if (at != std::string::npos)
            positions.push_back(call.substr(at + 12, call.find('"', at + 12) - at - 12));
    }
    return positions;
}

// Fetching a call removes it, so this both returns the calls since the last fetch and clears the
// way for the next check. An empty text marks the end.
std::vector<std::string> AllCalls(CRelaySim& relay)
{
    std::vector<std::string> calls;
    for (std::string call = relay.NextCall(); !call.empty(); call = relay.NextCall())
        calls.push_back(call);
    return calls;
}

} // namespace

TEST(ModelTransfer, ReadsTheModelInChunksWithTheirPositions)
{
    CRelaySim relay("127.0.0.90", {});
    ASSERT_TRUE(relay.Listening());
    CTransferClient of(relay);
    // The old content must be replaced, not appended to; the comparison with the file would fail
    // on a leftover.
    std::string data = "stale";
    ASSERT_TRUE(of.client->TransferDeviceModel(data, true, ""));
    EXPECT_EQ(data, Bytes(MODEL_FILE));
    const std::vector<std::string> calls = AllCalls(relay);
    // An open, at least two reads and a close. With fewer reads the check of the positions would
    // prove nothing about how they advance.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front(), "AppTML4_A.OpenDeviceModelForRead []");
    EXPECT_EQ(calls[1],
              R"(AppTML4_A.ReadDeviceModel [{"ReadMax": "8192", "ReadPos": "0", "ResourceHandle": "H1"}])");
    EXPECT_EQ(calls.back(), R"(AppTML4_A.CloseDeviceModel [{"ResourceHandle": "H1"}])");
    const std::vector<std::string> positions = ReadPositions(calls);
    // Positions count the bytes received so far: 0, 8192, 16384 and so on. The last one is left
    // out, because it may follow a shorter chunk and then is no multiple of 8192.
    for (std::size_t i = 0; i + 1 < positions.size(); ++i)
        EXPECT_EQ(positions[i], std::to_string(i * 8192));
    EXPECT_TRUE(relay.Notes().empty());

    // One dialog covers the whole transfer, however many chunks it takes, and must be gone when
    // the call returns.
    ASSERT_EQ(of.host.dialogs.size(), 1u);
    EXPECT_EQ(of.host.dialogs[0]->caption, "Receive Data from Device");
    EXPECT_EQ(of.host.dialogs[0]->message, "Receive Device Model...");
    EXPECT_EQ(of.host.dialogs[0]->animation, CProgressDialog::ANIMATION_RECEIVE);
    EXPECT_TRUE(of.host.dialogs[0]->created);
    EXPECT_TRUE(of.host.dialogs[0]->showProgressBar);
    EXPECT_TRUE(of.host.dialogs[0]->destroyed);
}

// From services 1.40 on the read request carries only the size and the handle, so the device
// itself has to keep track of the place.
TEST(ModelTransfer, Services140SendNoPositions)
{
    // The relay hands out 4096 bytes where 8192 are asked. A chunk below the asked size must not
    // be mistaken for the end of the model.
    CRelaySim relay("127.0.0.91", {"--info", "ServicesVersion=str:1.40", "--chunk", "4096"});
    ASSERT_TRUE(relay.Listening());
    CTransferClient of(relay);
    std::string data;
    ASSERT_TRUE(of.client->TransferDeviceModel(data, true, ""));
    EXPECT_EQ(data, Bytes(MODEL_FILE));
    const std::vector<std::string> calls = AllCalls(relay);
    EXPECT_TRUE(ReadPositions(calls).empty());
    EXPECT_EQ(calls[1], R"(AppTML4_A.ReadDeviceModel [{"ReadMax": "8192", "ResourceHandle": "H1"}])");
}

TEST(ModelTransfer, LanguagesAndTheModelAsSent)
{
    CRelaySim relay("127.0.0.92", {});
    ASSERT_TRUE(relay.Listening());
    CTransferClient of(relay);
    struct Case
    {
        const char* language;
        const char* sent;
        std::string file;
    };
    // English is the model itself and is asked for as "default", whatever the case of the letters;
    // other languages go out under their code. The progress text, in contrast, shows the language
    // just as the caller wrote it.
    const Case cases[] = {
        {"eng", R"([{"Language": "default"}])", MODEL_FILE},
        {"ENG", R"([{"Language": "default"}])", MODEL_FILE},
        {"deu", R"([{"Language": "deu"}])", MODEL_FILE + "_L_DEU"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.language);
        std::string data;
        ASSERT_TRUE(of.client->TransferDeviceModel(data, true, c.language));
        EXPECT_EQ(data, Bytes(c.file));
        EXPECT_EQ(relay.NextCall(), std::string("AppTML4_A.OpenDeviceModelForRead ") + c.sent);
        EXPECT_EQ(of.host.dialogs.back()->message,
                  std::string("Receive Device Model Language (\"") + c.language + "\")...");
        // Drops the reads and the close of this case, so that the next one finds its own open call
        // first.
        AllCalls(relay);
    }
    // A language the device does not have.
    CRecordingMessagePresenter messages;
    std::string data;
    EXPECT_FALSE(of.client->TransferDeviceModel(data, true, "fra"));
    // The open is refused, so there is neither a read nor a handle to close.
    EXPECT_EQ(AllCalls(relay).size(), 1u);

    // Without decompression the bytes are the zlib stream as sent; ReadDeviceModel stores them.
    ASSERT_TRUE(of.client->TransferDeviceModel(data, false, ""));
    std::string inflated;
    // Inflating here shows that the untouched bytes form a complete stream, and that it is the
    // same model the decompressing call returns.
    ASSERT_TRUE(ZlibInflate(data, inflated));
    EXPECT_EQ(inflated, Bytes(MODEL_FILE));
    CTempFolder folder("model-transfer");
    const std::string file = folder.Path("KSR-F400_V1.20.dm_c").string();
    ASSERT_TRUE(of.client->ReadDeviceModel(file, ""));
    EXPECT_EQ(Bytes(file), data);
    // The folder does not exist, so the file cannot be created. The call reports that as a
    // failure, and the message checked below has to name the file.
    EXPECT_FALSE(of.client->ReadDeviceModel((folder.Get() / "missing" / "model.dm_c").string(), ""));
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_NE(messages.Texts()[1].find("model.dm_c"), std::string::npos) << messages.Texts()[1];
}

// Cancelling, a lost connection and a time-out end the transfer as a failure, and the device's
// resource is still given back.
TEST(ModelTransfer, EndedEarlyStillCloses)
{
    // Small chunks make sure the transfer is still running when it is cancelled at the third poll.
    CRelaySim relay("127.0.0.93", {"--chunk", "1024"});
    ASSERT_TRUE(relay.Listening());
    CTransferClient of(relay);
    std::string data;
    of.host.cancelAfterPolls = 3;
    EXPECT_FALSE(of.client->TransferDeviceModel(data, true, ""));
    EXPECT_TRUE(data.empty());
    std::vector<std::string> methods;
    // Each recorded call is the method name, a blank and the parameters; cutting at the first
    // blank leaves the name.
    for (const std::string& call : AllCalls(relay))
        methods.push_back(call.substr(0, call.find(' ')));
    // Three polls allow three reads. The close comes after the cancelling, since the device would
    // otherwise keep the handle.
    EXPECT_EQ(methods, (std::vector<std::string>{"AppTML4_A.OpenDeviceModelForRead",
                                                 "AppTML4_A.ReadDeviceModel", "AppTML4_A.ReadDeviceModel",
                                                 "AppTML4_A.ReadDeviceModel", "AppTML4_A.CloseDeviceModel"}));

    // The link is gone: the transfer ends after the chunk in progress (or at the open, when the
    // call itself noticed), and a handle that was handed out is given back.
    of.host.cancelAfterPolls = -1;
    of.host.connectionState = false;
    EXPECT_FALSE(of.client->TransferDeviceModel(data, true, ""));
    const std::vector<std::string> calls = AllCalls(relay);
    ASSERT_FALSE(calls.empty());
    // A single call means the open itself failed and gave no handle. Otherwise there are exactly
    // three: open, the one read in progress, and close.
    if (calls.size() > 1)
    {
        EXPECT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls.back().substr(0, calls.back().find(' ')), "AppTML4_A.CloseDeviceModel");
    }
}

// The close has to go out although the read before it is still unanswered.
TEST(ModelTransfer, AReadThatTimesOutStillCloses)
{
    CRelaySim relay("127.0.0.94", {"--hostile", "slow=1@ReadDeviceModel"});
    ASSERT_TRUE(relay.Listening());
    CRelayClient of(relay);
    // With 200 ms the client gives up long before the relay answers after one second. The plain
    // client is used and connected after the time-out is set; it makes no GetDeviceInfo call, so
    // the recorded list starts with the open.
    of.host.deviceServiceTimeout = 200;
    of.Connect(relay, "LAN");
    std::string data;
    EXPECT_FALSE(of.client->TransferDeviceModel(data, true, ""));
    std::vector<std::string> methods;
    for (const std::string& call : AllCalls(relay))
        methods.push_back(call.substr(0, call.find(' ')));
    EXPECT_EQ(methods, (std::vector<std::string>{"AppTML4_A.OpenDeviceModelForRead",
                                                 "AppTML4_A.ReadDeviceModel", "AppTML4_A.CloseDeviceModel"}));
}

// Every way a device can get the transfer wrong ends it as a failure with nothing handed out; the
// resource is given back whenever its handle was read.
TEST(ModelTransfer, HostileDevices)
{
    struct Case
    {
        std::vector<std::string> options;
        std::uint64_t transferLimit;
        // Whether the last call must be a close. It is false where the open gave no usable handle,
        // and then a close would be just as wrong.
        bool closed;
        const char* record; // an ERROR record that says why, or none
        // An upper bound with a little room, not an exact count. It shows that the client stops
        // soon after the fault instead of reading on.
        std::size_t maxReads;
    };
    // An endless model is given up once it grows past twice the size the relay announced for the
    // sample's compressed model, read in chunks of 8192 bytes.
    const std::size_t endlessReads =
        2 * std::filesystem::file_size(SAMPLES + "devicemodels/KSR-F400_V1.20.dm_c") / 8192 + 4;
    // If the device announces no size, the transfer limit alone ends the reading: 65536 bytes are
    // eight chunks of 8192, so the ninth goes past it. In the same way 1048576 bytes are 128
    // chunks and the 129th is too much. The limit also bounds the inflated data, which is what
    // stops a small stream that expands beyond 8388608 bytes. In the last two cases the reading
    // itself works and the failure comes from inflating, after which the close is still expected.
    const Case cases[] = {
        {{"--hostile", "empty"}, 256u << 20, true, nullptr, 1},
        {{"--hostile", "endless"}, 256u << 20, true, "grows past", endlessReads},
        {{"--hostile", "endless", "--hostile", "size=unknown"},
         64u << 10,
         true,
         "grows past 65536 bytes",
         11},
        {{"--hostile", "huge=4"}, 1u << 20, true, "grows past 1048576 bytes", 130},
        {{"--hostile", "miscount"}, 256u << 20, true, "counts 8193 bytes but holds 8192", 1},
        // A relay answering a few bytes a call would take a call for every few bytes of the limit.
        {{"--chunk", "16"},
         256u << 20,
         true,
         "in chunks of 16 bytes of the 8192 asked: transfer ended after 16 short chunks",
         17},
        {{"--hostile", "zero-count", "--chunk", "1024"},
         256u << 20,
         true,
         "counts 0 bytes but holds 1024",
         2},
        {{"--hostile", "wrong-type@ReadDeviceModel"},
         256u << 20,
         true,
         "Reply of AppTML4_A.ReadDeviceModel refused",
         1},
        {{"--hostile", "wrong-type@OpenDeviceModelForRead"},
         256u << 20,
         false,
         "Reply of AppTML4_A.OpenDeviceModelForRead refused",
         0},
        {{"--hostile", "fault@OpenDeviceModelForRead"}, 256u << 20, false, nullptr, 0},
        {{"--hostile", "garbage@ReadDeviceModel"}, 256u << 20, true, nullptr, 1},
        {{"--hostile", "cut@ReadDeviceModel"}, 256u << 20, true, nullptr, 1},
        {{"--hostile", "close@ReadDeviceModel"}, 256u << 20, true, nullptr, 1},
        {{"--hostile", "bad-zlib"}, 256u << 20, true, "does not inflate to a complete stream", 3},
        {{"--hostile", "bomb=64"},
         8u << 20,
         true,
         "does not inflate to a complete stream within 8388608",
         12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.options[1]);
        CRelaySim relay("127.0.0.95", c.options);
        ASSERT_TRUE(relay.Listening());
        CTransferClient of(relay, c.transferLimit);
        CRecordingMessagePresenter messages;
        CLogCapture log;
        // Starts with content so that the check for empty data proves the client cleared it, and
        // did not merely leave it alone.
        std::string data = "stale";
        EXPECT_FALSE(of.client->TransferDeviceModel(data, true, ""));
        EXPECT_TRUE(data.empty());
        const std::vector<std::string> calls = AllCalls(relay);
        ASSERT_FALSE(calls.empty());
        std::size_t reads = 0;
        for (const std::string& call : calls)
            reads += call.rfind("AppTML4_A.ReadDeviceModel", 0) == 0 ? 1 : 0;
        EXPECT_LE(reads, c.maxReads);
        // Both sides are truth values, so this checks in two directions: a close at the end where
        // a handle was given, and no close there where none was. Searching backwards from position
        // 0 is a test for the beginning of the text.
        EXPECT_EQ(calls.back().rfind("AppTML4_A.CloseDeviceModel", 0) == 0, c.closed) << calls.back();
        // A case without a text makes no statement about the log; records may still have been
        // written.
        if (c.record != nullptr)
        {
            EXPECT_EQ(log.Count(Log::Severity::error, c.record), 1);
        }
    }
}

// Both companions come in one call, without a handle, chunks or a progress dialog. The last
// argument asks for the default variant, which is sent as a parameter; without it the parameter
// list stays empty.
TEST(CompanionTransfers, SingleLinePageAndAccessControl)
{
    CRelaySim relay("127.0.0.96", {});
    ASSERT_TRUE(relay.Listening());
    CTransferClient of(relay);
    std::string name;
    std::string data = "stale";
    std::string error = "stale";
    ASSERT_TRUE(of.client->GetSLVP(name, data, error, false));
    EXPECT_EQ(name, "KSR-F400_Feeder.slvp");
    EXPECT_EQ(data, Bytes(SLVP_FILE));
    // Success has to clear an error text left over from an earlier call.
    EXPECT_EQ(error, "");
    EXPECT_EQ(relay.NextCall(), "Value_B.GetSLVP []");
    ASSERT_TRUE(of.client->GetSLVP(name, data, error, true));
    EXPECT_EQ(relay.NextCall(), R"(Value_B.GetSLVP [{"Value": "Default"}])");

    AccessControlFileData file;
    ASSERT_TRUE(of.client->GetAccessControlConfig(file, error, true));
    EXPECT_EQ(file.Filename, "KSR-F400_AccessControl.xml");
    EXPECT_EQ(file.Data, Bytes(ACCESS_CONTROL_FILE));
    EXPECT_EQ(relay.NextCall(), R"(Password_A.GetAccessControlConfig [{"Value": "Default"}])");
    EXPECT_TRUE(of.host.dialogs.empty());
}

TEST(CompanionTransfers, RefusedAndMalformedDataReplies)
{
    struct Case
    {
        std::vector<std::string> options;
        bool ok;
        const char* data;
        const char* error;
        const char* record;
    };
    // Result "0" means data, and "1" a refusal whose ErrorDetails reach the caller. With "2" the
    // details are dropped, so the call fails with an empty error text. Malformed replies also
    // leave that text empty and explain themselves in the log only. If the call itself fails, the
    // caller gets the client's own fixed sentence. Callers must therefore go by the return value
    // and not by the error text.
    const Case cases[] = {
        {{"--slvp-reply", R"({"Result": "0", "Filename": "x.slvp", "Text": "page"})"},
         true,
         "page",
         "",
         nullptr},
        {{"--slvp-reply", R"({"Result": "1", "ErrorDetails": "no page projected"})"},
         false,
         "",
         "no page projected",
         nullptr},
        {{"--slvp-reply", R"({"Result": "2", "ErrorDetails": "ignored"})"}, false, "", "", nullptr},
        {{"--slvp-reply", R"({"Result": "0"})"}, false, "", "", "does not inflate"},
        {{"--slvp-reply", R"([])"}, false, "", "", "reply is an empty array"},
        {{"--slvp-reply", R"({"Result": "0"})", "--hostile", "wrong-type@GetSLVP"},
         false,
         "",
         "",
         "refused: member \"Result\""},
        {{"--slvp-reply", R"("0")"}, false, "", "", "reply is string, not array"},
        {{"--hostile", "bad-zlib@GetSLVP"}, false, "", "", "does not inflate"},
        {{"--hostile", "bomb=16@GetSLVP"}, false, "", "", "within 1048576 bytes"},
        {{"--hostile", "garbage@GetSLVP"}, false, "", "Can not read SLVP data from Device!", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.options.back());
        CRelaySim relay("127.0.0.97", c.options);
        ASSERT_TRUE(relay.Listening());
        // The limit of 1 MiB is the 1048576 bytes named in the record of the expanding reply; it
        // holds for single-call data as well as for chunked transfers.
        CTransferClient of(relay, 1u << 20);
        CLogCapture log;
        std::string name;
        std::string data = "stale";
        std::string error = "stale";
        EXPECT_EQ(of.client->GetSLVP(name, data, error, false), c.ok);
        EXPECT_EQ(data, c.data);
        EXPECT_EQ(error, c.error);
        if (c.record != nullptr)
        {
            EXPECT_EQ(log.Count(Log::Severity::error, c.record), 1);
        }
    }
    // The relay has both a fault and a proper refusal with details for this method. The fault
    // comes first, so the error is the fixed sentence and not "locked".
    CRelaySim relay("127.0.0.97", {"--hostile", "fault@GetAccessControlConfig", "--access-control-reply",
                                   R"({"Result": "1", "ErrorDetails": "locked"})"});
    ASSERT_TRUE(relay.Listening());
    CTransferClient of(relay);
    CRecordingMessagePresenter messages;
    AccessControlFileData file;
    std::string error;
    EXPECT_FALSE(of.client->GetAccessControlConfig(file, error, false));
    EXPECT_EQ(error, "Can not read AccessControlConfig data from Device!");
}

TEST(ConfigurationTransfers, Iec61850ConfigurationAndMasterIcd)
{
    {
        SCOPED_TRACE("services 1.20: nothing is asked");
        // At 1.20 the client does not ask at all, yet both outputs are cleared. From the 1.30 used
        // further down the call is made.
        CRelaySim relay("127.0.0.98", {"--info", "ServicesVersion=str:1.20"});
        ASSERT_TRUE(relay.Listening());
        CTransferClient of(relay);
        std::string data = "stale";
        std::string extended = "stale";
        of.client->GetIec61850Configuration(data, extended);
        EXPECT_EQ(data, "");
        EXPECT_EQ(extended, "");
        EXPECT_TRUE(relay.NextCall().empty());
    }
    // The two parts of the configuration are different files, so swapped outputs would show. The
    // block above has released the address by now.
    CRelaySim relay("127.0.0.98", {"--info", "ServicesVersion=str:1.30", "--iec61850-data", SLVP_FILE,
                                   "--iec61850-ext", ACCESS_CONTROL_FILE, "--icd", MODEL_FILE});
    ASSERT_TRUE(relay.Listening());
    CTransferClient of(relay);
    std::string data;
    std::string extended;
    of.client->GetIec61850Configuration(data, extended);
    EXPECT_EQ(data, Bytes(SLVP_FILE));
    EXPECT_EQ(extended, Bytes(ACCESS_CONTROL_FILE));
    // A single call brings both parts.
    EXPECT_EQ(relay.NextCall(), "IEC61850_A.GetConfiguration []");

    std::string icd;
    ASSERT_TRUE(of.client->GetMasterICD(icd, true));
    EXPECT_EQ(icd, Bytes(MODEL_FILE));
    EXPECT_EQ(relay.NextCall(), "IEC61850_A.GetMasterICD []");
    // Without decompression the ICD is handed over as the compressed stream, in the same way as
    // the model.
    ASSERT_TRUE(of.client->GetMasterICD(icd, false));
    std::string inflated;
    ASSERT_TRUE(ZlibInflate(icd, inflated));
    EXPECT_EQ(inflated, Bytes(MODEL_FILE));
}

TEST(ConfigurationTransfers, MalformedConfigurationReplies)
{
    struct Case
    {
        const char* hostile;
        bool icdOk;
    };
    // The same fault is set for both methods, because they report it differently:
    // GetIec61850Configuration returns nothing and shows a failure only through empty outputs,
    // while GetMasterICD also returns false.
    for (const Case& c : {Case{"bad-zlib", false}, Case{"wrong-type", false}, Case{"garbage", false}})
    {
        SCOPED_TRACE(c.hostile);
        CRelaySim relay("127.0.0.99", {"--info", "ServicesVersion=str:1.30", "--hostile",
                                       std::string(c.hostile) + "@GetConfiguration", "--hostile",
                                       std::string(c.hostile) + "@GetMasterICD"});
        ASSERT_TRUE(relay.Listening());
        CTransferClient of(relay);
        // Both outputs are filled beforehand, so that data from an earlier device could not pass
        // for this one's configuration.
        std::string data = "stale";
        std::string extended = "stale";
        of.client->GetIec61850Configuration(data, extended);
        EXPECT_EQ(data, "");
        EXPECT_EQ(extended, "");
        std::string icd = "stale";
        EXPECT_EQ(of.client->GetMasterICD(icd, true), c.icdOk);
        EXPECT_EQ(icd, "");
    }
}

// What the parameter-file code does with a connected device of which it has no model: the
// device's identity, its model (loaded and checked), its page, its access control and its ICD.
TEST(DeviceDownload, TheSampleRelayComesWhole)
{
    CRelaySim relay("127.0.0.100", {"--icd", ACCESS_CONTROL_FILE});
    ASSERT_TRUE(relay.Listening());
    CRelayClient of(relay);
    ASSERT_TRUE(of.client->Login());
    RpcServicesFromDevice::DeviceInfo info;
    ASSERT_TRUE(of.client->GetDeviceInfo(info));
    // The later steps take the language and the device name from the client's stored copy, which
    // exists only after an accepted GetDeviceInfo.
    const RpcServicesFromDevice::DeviceInfo stored = of.client->GetStoredDeviceInfo();
    EXPECT_EQ(stored, info);

    std::string text;
    ASSERT_TRUE(of.client->TransferDeviceModel(text, true, ""));
    CDataModelToHMI model;
    dt_load_result result;
    // The base model is loaded before the language variant, which is then added to the same
    // object.
    ASSERT_TRUE(model.LoadDeviceModel(text, result)) << result.text;
    std::string german;
    // The second installed language is used because the first is English, which the model already
    // contains. If the device listed fewer than two, at() would throw and the test would fail here
    // instead of reading past the end.
    ASSERT_TRUE(of.client->TransferDeviceModel(german, true, stored.InstalledLanguages.at(1)));
    EXPECT_EQ(model.LoadLanguageModel(german).code, LoadCode::ok);
    dt_main_attributes attributes;
    ASSERT_TRUE(model.GetMainAttributes(attributes));
    // Ties the two sources together: the name inside the transferred model must be the one the
    // device gave about itself.
    EXPECT_EQ(model.GetDevice(), stored.DeviceName);

    std::string name;
    std::string page;
    std::string error;
    ASSERT_TRUE(of.client->GetSLVP(name, page, error, false));
    EXPECT_EQ(page, Bytes(SLVP_FILE));
    AccessControlFileData access;
    ASSERT_TRUE(of.client->GetAccessControlConfig(access, error, false));
    EXPECT_EQ(access.Data, Bytes(ACCESS_CONTROL_FILE));
    std::string icd;
    ASSERT_TRUE(of.client->GetMasterICD(icd, true));
    // The relay was started with the access-control file as its ICD, so this comparison checks the
    // transport and not the content of an ICD.
    EXPECT_EQ(icd, Bytes(ACCESS_CONTROL_FILE));
    EXPECT_TRUE(of.client->Logout());
}
