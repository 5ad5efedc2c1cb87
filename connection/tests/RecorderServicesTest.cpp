// The disturbance, event and fault recorders against the simulated relay, whose records are those
// of the sample relay: its recording written by our container writer, events and faults that name
// its parameters by the keys python's own hash gives them.
#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/ZlibHelpers.h"
#include "platform/ZipArchive.h"

#include "RelaySimFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <fstream>
#include <iterator>

using RpcServicesFromDevice::DisturbanceRecordInfo;
using RpcServicesFromDevice::EventRecordInfo;
using RpcServicesFromDevice::FaultDetailEntry;
using RpcServicesFromDevice::FaultRecordInfo;

namespace
{

const std::string RECORDING =
    std::string(KESTRION_SOURCE_DIR) + "/samples/recordings/KSR-F400_SN0001234_2024_03_05__14_04_59.KsnDr";

// What the relay sends as a disturbance record: the recorder data of the sample recording.
std::string RecorderData()
{
    CZipArchive recording;
    std::string data;
    EXPECT_TRUE(recording.Open(RECORDING));
    EXPECT_EQ(recording.ExtractByName("RecorderData", data), CZipArchive::ReadResult::ok);
    return data;
}

// A client of the relay with the sample model, that has read the device information.
struct CRecorderClient : CRelayClient
{
    CRecorderClient(CRelaySim& relay, CDataModelToHMI* model, const std::string& type = "LAN")
        : CRelayClient(relay, type)
    {
        std::setlocale(LC_TIME, "C");
        host.model = model;
        // Fault replies are shown by the diagnostic window, not as messages.
        host.diagnosticWindowOpen = true;
        RpcServicesFromDevice::DeviceInfo info;
        EXPECT_TRUE(client->GetDeviceInfo(info));
        EXPECT_EQ(relay.NextCall(), "Connection_A.GetDeviceInfo []");
    }
    std::string Key(const std::string& path) const { return client->ToDeviceValueKey(path); }
};

std::vector<std::string> RecorderMethods(CRelaySim& relay)
{
    return relay.CallMethods();
}

std::vector<std::string> Calls(CRelaySim& relay)
{
    std::vector<std::string> calls;
    for (std::string call = relay.NextCall(); !call.empty(); call = relay.NextCall())
        calls.push_back(call);
    return calls;
}

std::vector<std::string> Numbers(const std::vector<EventRecordInfo>& rows)
{
    std::vector<std::string> numbers;
    for (const EventRecordInfo& row : rows)
        numbers.push_back(row.RecordNumber);
    return numbers;
}

std::vector<std::string> Records(int first, int last)
{
    std::vector<std::string> records;
    for (int i = first; i <= last; ++i)
        records.push_back(std::to_string(i));
    return records;
}

} // namespace

// The revision follows the services version for the eight disturbance, event and fault methods
// only; what the rows hold follows it too.
TEST(RecorderServices, ServicesVersionsGiveTheirWireNamesAndMembers)
{
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    struct Case
    {
        const char* version;
        const char* revision;
        bool pickupAndTrip;
        bool translated;
    };
    const Case cases[] = {
        {"1.0", "A", false, false}, {"1.05", "A", false, true}, {"1.10", "B", false, true},
        {"1.40", "B", true, true},  {"1.60", "B", true, true},  {"1.70", "B", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        CRelaySim relay("127.0.0.140",
                        {"--info", std::string("ServicesVersion=str:") + c.version, "--runtime"});
        ASSERT_TRUE(relay.Listening());
        CRecorderClient of(relay, &sample.Model());
        const std::string revision = std::string("Recorder_") + c.revision + ".";

        std::vector<DisturbanceRecordInfo> disturbances;
        ASSERT_TRUE(of.client->GetDisturbanceInfo(disturbances));
        EXPECT_EQ(relay.NextCall(), revision + "GetDisturbanceInfo []");
        std::vector<FaultRecordInfo> faults;
        ASSERT_TRUE(of.client->GetFaultInfo("", faults));
        EXPECT_EQ(relay.NextCall(), revision + "GetFaultInfo []");
        std::vector<EventRecordInfo> events;
        ASSERT_TRUE(of.client->GetEventInfo("", events));
        EXPECT_EQ(relay.NextCall(), revision + "GetEventInfo []");
        std::vector<FaultDetailEntry> details;
        ASSERT_TRUE(of.client->GetFaultDetails("1", faults.back().Time, details));
        EXPECT_EQ(relay.NextCall(), revision + "GetFaultDetails [\"1\"]");
        std::vector<RpcServicesFromDevice::StartRecordInfo> starts;
        ASSERT_TRUE(of.client->GetStartRecorderInfo(starts));
        EXPECT_EQ(relay.NextCall(), "Recorder_B.GetStartRecorderInfo []");

        ASSERT_EQ(faults.size(), 3u);
        const FaultRecordInfo& fault = faults.front();
        EXPECT_EQ(fault.RecordNumber, "3");
        EXPECT_EQ(fault.Time, "RS:12;RT:5580299;MS:250");
        if (c.pickupAndTrip)
        {
            EXPECT_EQ(fault.Pickup, "I> start");
            EXPECT_EQ(fault.Trip, "I> trip");
            EXPECT_EQ(fault.StartupNumber, 12);
            EXPECT_EQ(fault.Module, "");
            EXPECT_EQ(fault.State, "");
        }
        else
        {
            EXPECT_EQ(fault.Pickup, "");
            EXPECT_EQ(fault.StartupNumber, 0);
            EXPECT_EQ(fault.Module,
                      c.translated ? of.client->GetValueTextByKey(of.Key("Prot_I1")) : of.Key("Prot_I1"));
            EXPECT_EQ(fault.State, c.translated ? "I> trip" : of.Key("Prot_I1/DDI/I1_Trip"));
        }
        EXPECT_EQ(fault.TimeText, c.translated ? "64d  14:04:59.250   (12)" : fault.Time);

        ASSERT_EQ(events.size(), 6u);
        const EventRecordInfo& event = events.front();
        EXPECT_EQ(event.RecordNumber, "6");
        EXPECT_EQ(event.Info, "Off");
        EXPECT_EQ(event.State, of.Key("Prot_CBF/DDI/CBF_Trip"));
        EXPECT_EQ(event.StateValue, c.translated ? std::stoi(of.Key("Prot_CBF/DDI/CBF_Trip")) : 0);
        EXPECT_EQ(event.Module, of.Key("Prot_CBF"));
        EXPECT_EQ(event.ModuleText, c.translated ? of.client->GetValueTextByKey(event.Module) : event.Module);
        EXPECT_EQ(event.TimeText, c.translated ? of.client->FormatDeviceTime(event.Time, true) : event.Time);
    }
}

TEST(RecorderServices, RowsOfTheSampleRelay)
{
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    CRelaySim relay("127.0.0.141", {});
    ASSERT_TRUE(relay.Listening());
    CRecorderClient of(relay, &sample.Model());
    std::vector<DisturbanceRecordInfo> rows = {DisturbanceRecordInfo{}};
    ASSERT_TRUE(of.client->GetDisturbanceInfo(rows));
    ASSERT_EQ(rows.size(), 3u);
    const DisturbanceRecordInfo newest = rows.back();
    EXPECT_EQ(newest.RecordNumber, "3");
    EXPECT_EQ(newest.FaultNumber, "43");
    EXPECT_EQ(newest.NetNumber, "20");
    EXPECT_EQ(newest.Filename, "KSR-F400_SN0001234_2024_03_05__14_04_59.KsnDr");
    EXPECT_EQ(newest.Size, std::to_string(RecorderData().size()));
    EXPECT_FALSE(newest.Compressed);
    EXPECT_EQ(newest.Time, "20240305140459250");
    EXPECT_EQ(newest.TimeText, "03/05/24    14:04:59.250");
    EXPECT_TRUE(rows.front().Compressed);
    EXPECT_EQ(rows.front().RecordNumber, "1");

    // Keys the model does not know stay keys; module keys give the module's text.
    EXPECT_EQ(of.client->GetValueTextByKey("12345"), "12345");
    EXPECT_EQ(of.client->GetValueTextByKey(""), "");
    EXPECT_EQ(of.client->GetValueTextByKey(of.Key("Meas/Values/IL1")), "Current IL1");
    EXPECT_NE(of.client->GetValueTextByKey(of.Key("Prot_I1")), of.Key("Prot_I1"));
    EXPECT_EQ(of.client->FormatDeviceTime("2024", true), "Unknown time format!");
    EXPECT_EQ(of.client->FormatDeviceTime("RS:3;RT:90061;MS:7", false), "1d  01:01:01   (3)");
}

TEST(RecorderServices, ReadsTheSampleRecordingInChunks)
{
    CRelaySim relay("127.0.0.142", {"--chunk", "8192"});
    ASSERT_TRUE(relay.Listening());
    CRecorderClient of(relay, nullptr);
    std::vector<DisturbanceRecordInfo> rows;
    ASSERT_TRUE(of.client->GetDisturbanceInfo(rows));
    relay.NextCall();
    const std::string recording = RecorderData();

    std::string data = "stale";
    std::string handle;
    ASSERT_TRUE(of.client->ReadDisturbanceData("3", rows[2].Filename, false, data, handle));
    EXPECT_EQ(data, recording);
    EXPECT_EQ(handle, "DR1");
    const std::vector<std::string> calls = Calls(relay);
    // open, the pieces, the end, close
    ASSERT_EQ(calls.size(), (recording.size() + 8191) / 8192 + 3);
    EXPECT_EQ(
        calls.front(),
        R"(Recorder_B.OpenDisturbanceDataForRead [{"Filename": "KSR-F400_SN0001234_2024_03_05__14_04_59.KsnDr"}])");
    EXPECT_EQ(calls[1], R"(Recorder_B.ReadDisturbanceData [{"ReadMax": "8192", "ResourceHandle": "DR1"}])");
    EXPECT_EQ(calls.back(), R"(Recorder_B.CloseDisturbanceData [{"ResourceHandle": "DR1"}])");
    ASSERT_EQ(of.host.dialogs.size(), 1u);
    const dt_progress_record& dialog = *of.host.dialogs[0];
    EXPECT_EQ(dialog.caption, "Receive Disturbance Data");
    EXPECT_EQ(dialog.message, "Receive Disturbance Number \"3\" ... ");
    EXPECT_EQ(dialog.animation, CProgressDialog::ANIMATION_RECORDER);
    EXPECT_TRUE(dialog.showCancel);
    EXPECT_TRUE(dialog.showProgressBar);
    EXPECT_TRUE(dialog.destroyed);
    EXPECT_EQ(dialog.positions.back(), 100);

    // A compressed record, inflated or as sent.
    ASSERT_TRUE(of.client->ReadDisturbanceData("1", rows[0].Filename, true, data, handle));
    EXPECT_EQ(data, recording);
    ASSERT_TRUE(of.client->ReadDisturbanceData("1", rows[0].Filename, false, data, handle));
    std::string inflated;
    ASSERT_TRUE(ZlibInflate(data, inflated));
    EXPECT_EQ(inflated, recording);
    EXPECT_TRUE(relay.Notes().empty());
}

TEST(RecorderServices, ProgressOfATwentyThousandByteRecord)
{
    CRelaySim relay("127.0.0.143", {"--disturbance-bytes", "20000", "--disturbance-records", "1"});
    ASSERT_TRUE(relay.Listening());
    CRecorderClient of(relay, nullptr);
    std::vector<DisturbanceRecordInfo> rows;
    ASSERT_TRUE(of.client->GetDisturbanceInfo(rows));
    ASSERT_EQ(rows.at(0).Size, "20000");
    std::string data;
    std::string handle;
    ASSERT_TRUE(of.client->ReadDisturbanceData("1", rows[0].Filename, false, data, handle));
    EXPECT_EQ(data, (RecorderData() + RecorderData()).substr(0, 20000));
    EXPECT_EQ(of.host.dialogs.at(0)->positions, (std::vector<int>{40, 81, 100}));
}

// A first read without data: nothing on the newer family; on the older serial line the gateway
// has fetched the record itself, and its dialog offers neither a bar nor Cancel.
TEST(RecorderServices, AReadWithoutDataPerLine)
{
    for (const char* type : {"LAN", "TML3SL"})
    {
        SCOPED_TRACE(type);
        const bool older = std::string(type) == "TML3SL";
        CRelaySim relay("127.0.0.144", {"--hostile", "empty@ReadDisturbanceData"});
        ASSERT_TRUE(relay.Listening());
        CRecorderClient of(relay, nullptr);
        // The older serial line is the setting's connection type; the relay stands for its gateway.
        of.host.connectionType = type;
        of.Connect(relay, "LAN");
        std::string data = "stale";
        std::string handle;
        EXPECT_EQ(of.client->ReadDisturbanceData("3", "KSR-F400_SN0001234_2024_03_05__14_04_59.KsnDr", false,
                                                 data, handle),
                  older);
        EXPECT_EQ(data, "");
        EXPECT_EQ(handle, "DR1");
        EXPECT_EQ(RecorderMethods(relay), (std::vector<std::string>{"Recorder_B.OpenDisturbanceDataForRead",
                                                                    "Recorder_B.ReadDisturbanceData",
                                                                    "Recorder_B.CloseDisturbanceData"}));
        EXPECT_EQ(of.host.dialogs.at(0)->showCancel, !older);
        EXPECT_EQ(of.host.dialogs.at(0)->showProgressBar, !older);
    }
}

// Each piece of a record gets ten times the time-out on the older serial line, and the open of a
// trend record three times: the relay takes one and a half times the default for each.
TEST(RecorderServices, TimeOutsOfTheReads)
{
    CRelaySim relay("127.0.0.154",
                    {"--disturbance-bytes", "100", "--disturbance-records", "1", "--hostile",
                     "slow=1.5@ReadDisturbanceData", "--hostile", "slow=1.5@OpenTrendRecorder"});
    ASSERT_TRUE(relay.Listening());
    CRecorderClient of(relay, nullptr);
    of.host.deviceServiceTimeout = 1000;
    of.Connect(relay, "LAN");
    const std::string file = "KSR-F400_SN0001234_2024_03_05__14_04_59.KsnDr";
    std::string data;
    std::string handle;
    EXPECT_FALSE(of.client->ReadDisturbanceData("1", file, false, data, handle));
    EXPECT_EQ(of.host.lastCallResults, std::vector<int>{2});
    EXPECT_TRUE(of.client->ReadTrendRecorderData("1", data));
    of.host.connectionType = "TML3SL";
    of.Connect(relay, "LAN");
    EXPECT_TRUE(of.client->ReadDisturbanceData("1", file, false, data, handle));
    EXPECT_EQ(data.size(), 100u);
}

// Every way a device can get a download wrong fails it with nothing handed out; the record is
// given back whenever its handle was read.
TEST(RecorderServices, HostileDownloads)
{
    struct Case
    {
        std::vector<std::string> options;
        std::uint64_t transferLimit;
        bool decompress;
        bool closed;
        const char* record;
        std::size_t maxReads;
    };
    // The sample grows with the samples: the endless read stops past twice its size, the cut zlib
    // stream of a copy of it within its reads.
    const std::size_t size = RecorderData().size();
    const std::string endless = "grows past " + std::to_string(2 * size) + " bytes";
    const Case cases[] = {
        {{"--hostile", "miscount@ReadDisturbanceData"}, 256u << 20, false, true, "counts 8193 bytes", 1},
        {{"--hostile", "zero-count@ReadDisturbanceData"},
         256u << 20,
         false,
         true,
         "counts 0 bytes but holds 8192",
         2},
        {{"--hostile", "endless@ReadDisturbanceData"},
         256u << 20,
         false,
         true,
         endless.c_str(),
         2 * size / 8192 + 3},
        {{"--hostile", "endless@ReadDisturbanceData", "--hostile", "size=unknown@OpenDisturbanceDataForRead"},
         64u << 10,
         false,
         true,
         "grows past 65536 bytes",
         // The record starts again after its last piece: a short piece each round.
         (65536 / size + 1) * ((size + 8191) / 8192) + 2},
        {{"--hostile", "huge=2@OpenDisturbanceDataForRead", "--hostile", "size=0@OpenDisturbanceDataForRead"},
         1u << 20,
         false,
         true,
         "grows past 1048576 bytes",
         130},
        {{"--hostile", "wrong-type@ReadDisturbanceData"}, 256u << 20, false, true, "refused", 1},
        {{"--hostile", "wrong-type@OpenDisturbanceDataForRead"}, 256u << 20, false, false, "refused", 0},
        {{"--hostile", "fault@OpenDisturbanceDataForRead"}, 256u << 20, false, false, nullptr, 0},
        {{"--hostile", "garbage@ReadDisturbanceData"}, 256u << 20, false, true, nullptr, 1},
        {{"--hostile", "bad-zlib@ReadDisturbanceData"},
         256u << 20,
         true,
         true,
         "does not inflate",
         size / 8192 + 1},
        {{"--hostile", "bomb=16@ReadDisturbanceData"}, 4u << 20, true, true, "within 4194304 bytes", 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.options[1]);
        CRelaySim relay("127.0.0.145", c.options);
        ASSERT_TRUE(relay.Listening());
        CRecorderClient of(relay, nullptr);
        of.host.transferLimit = c.transferLimit;
        CLogCapture log;
        std::string data = "stale";
        std::string handle;
        EXPECT_FALSE(of.client->ReadDisturbanceData("1",
                                                    c.decompress
                                                        ? "KSR-F400_SN0001234_2024_03_03__14_04_59.KsnDr"
                                                        : "KSR-F400_SN0001234_2024_03_05__14_04_59.KsnDr",
                                                    c.decompress, data, handle));
        EXPECT_EQ(data, "");
        const std::vector<std::string> methods = RecorderMethods(relay);
        ASSERT_FALSE(methods.empty());
        EXPECT_LE(std::count(methods.begin(), methods.end(), "Recorder_B.ReadDisturbanceData"),
                  static_cast<long>(c.maxReads));
        EXPECT_EQ(methods.back() == "Recorder_B.CloseDisturbanceData", c.closed) << methods.back();
        if (c.record != nullptr)
        {
            EXPECT_EQ(log.Count(Log::Severity::error, c.record), 1);
        }
    }
}

// Cancel and a lost link end the download as a failure; the record is still given back.
TEST(RecorderServices, ADownloadEndedEarlyStillCloses)
{
    CRelaySim relay("127.0.0.146", {"--chunk", "1024"});
    ASSERT_TRUE(relay.Listening());
    CRecorderClient of(relay, nullptr);
    of.host.cancelAfterPolls = 2;
    std::string data = "stale";
    std::string handle;
    EXPECT_FALSE(of.client->ReadDisturbanceData("3", "KSR-F400_SN0001234_2024_03_05__14_04_59.KsnDr", false,
                                                data, handle));
    EXPECT_EQ(data, "");
    EXPECT_EQ(
        RecorderMethods(relay),
        (std::vector<std::string>{"Recorder_B.OpenDisturbanceDataForRead", "Recorder_B.ReadDisturbanceData",
                                  "Recorder_B.ReadDisturbanceData", "Recorder_B.CloseDisturbanceData"}));
    EXPECT_TRUE(of.host.dialogs.at(0)->destroyed);
}

// Twelve records go in batches of five, five and two, each with the time the device may need for
// all twelve: the relay takes longer than the default time-out of 100 ms for every batch.
TEST(RecorderServices, DeletesInBatchesOfFive)
{
    CRelaySim relay("127.0.0.147",
                    {"--disturbance-records", "12", "--hostile", "slow=0.25@DeleteDisturbanceData"});
    ASSERT_TRUE(relay.Listening());
    CRecorderClient of(relay, nullptr);
    of.host.deviceServiceTimeout = 100;
    of.Connect(relay, "LAN");
    CLogCapture log;
    EXPECT_TRUE(of.client->DeleteDisturbanceData(Records(1, 12)));
    EXPECT_EQ(Calls(relay),
              (std::vector<std::string>{R"(Recorder_B.DeleteDisturbanceData ["1", "2", "3", "4", "5"])",
                                        R"(Recorder_B.DeleteDisturbanceData ["6", "7", "8", "9", "10"])",
                                        R"(Recorder_B.DeleteDisturbanceData ["11", "12"])"}));
    ASSERT_EQ(of.host.dialogs.size(), 1u);
    EXPECT_EQ(of.host.dialogs[0]->caption, "Delete Recorder Data");
    EXPECT_EQ(of.host.dialogs[0]->message, "Delete Record(s)");
    EXPECT_TRUE(of.host.dialogs[0]->showCancel);
    EXPECT_EQ(of.host.dialogs[0]->positions, (std::vector<int>{33, 75, 91}));
    EXPECT_EQ(log.Count(Log::Severity::warning, "not deleted"), 0);
    of.host.deviceServiceTimeout = 60000;
    of.Connect(relay, "LAN");
    std::vector<DisturbanceRecordInfo> rows;
    EXPECT_TRUE(of.client->GetDisturbanceInfo(rows));
    EXPECT_TRUE(rows.empty());
}

// The deletion is true only when the device confirmed every batch; the log names what is left.
// The relay answers from its script in the order of the cases, then deletes for real.
TEST(RecorderServices, ADeletionNotConfirmedIsFalse)
{
    struct Case
    {
        int cancelAfterPolls;
        std::size_t batches;
        const char* notDeleted;
    };
    const Case cases[] = {
        {-1, 2, "6 7 8 9 10 11 12"},           // true, false
        {-1, 1, "1 2 3 4 5 6 7 8 9 10 11 12"}, // no answer to the first batch
        {-1, 1, "1 2 3 4 5 6 7 8 9 10 11 12"}, // no boolean
        {-1, 3, "6 7 8 9 10"},                 // a later batch without an answer is passed over
        {1, 1, "6 7 8 9 10 11 12"},            // Cancel after the first batch keeps the rest
    };
    CRelaySim relay("127.0.0.148",
                    {"--disturbance-records", "12", "--reply", "DeleteDisturbanceData=true", "--reply",
                     "DeleteDisturbanceData=false", "--reply", R"(DeleteDisturbanceData={"fault": "busy"})",
                     "--reply", R"(DeleteDisturbanceData="yes")", "--reply", "DeleteDisturbanceData=true",
                     "--reply", R"(DeleteDisturbanceData={"fault": "busy"})"});
    ASSERT_TRUE(relay.Listening());
    CRecorderClient of(relay, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.notDeleted);
        of.host.cancelAfterPolls = c.cancelAfterPolls;
        CLogCapture log;
        EXPECT_FALSE(of.client->DeleteDisturbanceData(Records(1, 12)));
        EXPECT_EQ(RecorderMethods(relay).size(), c.batches);
        EXPECT_EQ(log.Count(Log::Severity::warning,
                            std::string("Disturbance records not deleted: ") + c.notDeleted),
                  1);
    }
    // The relay deleted 11 and 12 (the third batch of the fourth case) and 1 to 5.
    of.host.cancelAfterPolls = -1;
    std::vector<DisturbanceRecordInfo> rows;
    ASSERT_TRUE(of.client->GetDisturbanceInfo(rows));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.front().RecordNumber, "6");
    relay.NextCall();
    EXPECT_FALSE(of.client->DeleteDisturbanceData({}));
    EXPECT_TRUE(RecorderMethods(relay).empty());
}

// The event cache: the first refresh asks for everything, the next only for what is newer than
// the newest cached event; a device whose numbering started again discards the cache.
TEST(RecorderServices, EventCacheSequences)
{
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    CRelaySim relay("127.0.0.149", {"--event-script", "5,2,restart:2,0,3"});
    ASSERT_TRUE(relay.Listening());
    CRecorderClient of(relay, &sample.Model());
    std::vector<EventRecordInfo> rows = {EventRecordInfo{}};
    ASSERT_TRUE(of.client->GetEventInfo("", rows));
    EXPECT_EQ(relay.NextCall(), "Recorder_B.GetEventInfo []");
    EXPECT_EQ(Numbers(rows), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(rows[4].ModuleText, of.client->GetValueTextByKey(of.Key("Prot_I1")));
    EXPECT_EQ(rows[4].Info, "On");
    EXPECT_EQ(rows[4].State, of.Key("Prot_I1/DDI/I1_Start"));
    EXPECT_EQ(rows[4].StateValue, std::stoi(of.Key("Prot_I1/DDI/I1_Start")));
    EXPECT_EQ(rows[4].StateText, "I> start");
    EXPECT_EQ(rows[4].TimeText, "03/05/24    14:00:07.000");

    ASSERT_TRUE(of.client->GetEventInfo("", rows));
    EXPECT_EQ(relay.NextCall(), R"(Recorder_B.GetEventInfo ["5"])");
    EXPECT_EQ(Numbers(rows), (std::vector<std::string>{"7", "6", "5", "4", "3", "2", "1"}));

    ASSERT_TRUE(of.client->GetEventInfo("", rows));
    EXPECT_EQ(relay.NextCall(), R"(Recorder_B.GetEventInfo ["7"])");
    EXPECT_EQ(Numbers(rows), (std::vector<std::string>{"2", "1"}));

    // A from-number gives only the rows of the reply.
    ASSERT_TRUE(of.client->GetEventInfo("2", rows));
    EXPECT_EQ(relay.NextCall(), R"(Recorder_B.GetEventInfo ["2"])");
    EXPECT_TRUE(rows.empty());
    ASSERT_TRUE(of.client->GetEventInfo("2", rows));
    EXPECT_EQ(Numbers(rows), (std::vector<std::string>{"5", "4", "3"}));
    relay.NextCall();
    ASSERT_TRUE(of.client->GetEventInfo("", rows));
    EXPECT_EQ(relay.NextCall(), R"(Recorder_B.GetEventInfo ["5"])");
    EXPECT_EQ(Numbers(rows), (std::vector<std::string>{"5", "4", "3", "2", "1"}));

    // A new connection forgets the device's events.
    RpcServicesFromDevice::DeviceInfo info;
    ASSERT_TRUE(of.client->GetDeviceInfo(info));
    relay.NextCall();
    ASSERT_TRUE(of.client->GetEventInfo("", rows));
    EXPECT_EQ(relay.NextCall(), "Recorder_B.GetEventInfo []");
    EXPECT_EQ(rows.size(), 5u);
}

// The cache keeps the newest events up to its limit, and a failed refresh leaves it alone.
TEST(RecorderServices, TheEventCacheIsBounded)
{
    CRelaySim relay("127.0.0.150", {"--event-script", "5,2", "--reply", R"(GetEventInfo={"fault": "busy"})",
                                    "--reply", R"(GetEventInfo=[{"RecordNumber": 9}])"});
    ASSERT_TRUE(relay.Listening());
    CRecorderClient of(relay, nullptr);
    of.host.eventCacheLimit = 4;
    std::vector<EventRecordInfo> rows;
    EXPECT_FALSE(of.client->GetEventInfo("", rows));
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(of.client->GetEventInfo("", rows));
    EXPECT_TRUE(rows.empty());
    ASSERT_TRUE(of.client->GetEventInfo("", rows));
    EXPECT_EQ(Numbers(rows), (std::vector<std::string>{"5", "4", "3", "2"}));
    ASSERT_TRUE(of.client->GetEventInfo("", rows));
    EXPECT_EQ(Numbers(rows), (std::vector<std::string>{"7", "6", "5", "4"}));
    EXPECT_EQ(Calls(relay),
              (std::vector<std::string>{"Recorder_B.GetEventInfo []", "Recorder_B.GetEventInfo []",
                                        "Recorder_B.GetEventInfo []", R"(Recorder_B.GetEventInfo ["5"])"}));
}

TEST(RecorderServices, FaultDetailsAndTheirCache)
{
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    CRelaySim relay("127.0.0.151", {});
    ASSERT_TRUE(relay.Listening());
    CRecorderClient of(relay, &sample.Model());
    std::vector<FaultDetailEntry> entries;
    ASSERT_TRUE(of.client->GetFaultDetails("1", "20240303140459250", entries));
    const std::vector<FaultDetailEntry> expected = {
        {of.Key("Rec_DR/Values/LastFaultCurrent"), false, "4.82", "kA", false},
        {of.Key("Meas/Values/IL1"), true, "4820.5", "A", false},
        {of.Key("Fn_FL/Values/FL_Distance"), false, "3.42", "km", false},
        {of.Key("Fn_FL/Values/FL_FaultLoop"), false, "L1-E", "", false},
        {of.Key("Device/Signals/GeneralTrip"), true, of.Key("Prot_I1/DDI/I1_Trip"), "", true},
        {of.Key("Prot_I1/DDI/I1_Trip"), false, of.Key("Prot_I1/Set/I1_Delay"), "s", true},
    };
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(of.client->GetValueTextByKey(entries[4].Value), "I> trip");

    // The same record again comes from the cache; the same number with another time is another
    // record.
    entries.clear();
    ASSERT_TRUE(of.client->GetFaultDetails("1", "20240303140459250", entries));
    EXPECT_EQ(entries, expected);
    ASSERT_TRUE(of.client->GetFaultDetails("1", "20240306101010000", entries));
    // A record without details is not kept.
    ASSERT_TRUE(of.client->GetFaultDetails("9", "20240303140459250", entries));
    EXPECT_TRUE(entries.empty());
    ASSERT_TRUE(of.client->GetFaultDetails("9", "20240303140459250", entries));
    EXPECT_EQ(Calls(relay), (std::vector<std::string>{R"(Recorder_B.GetFaultDetails ["1"])",
                                                      R"(Recorder_B.GetFaultDetails ["1"])",
                                                      R"(Recorder_B.GetFaultDetails ["9"])",
                                                      R"(Recorder_B.GetFaultDetails ["9"])"}));
    // A new connection forgets them.
    RpcServicesFromDevice::DeviceInfo info;
    ASSERT_TRUE(of.client->GetDeviceInfo(info));
    relay.NextCall();
    ASSERT_TRUE(of.client->GetFaultDetails("1", "20240303140459250", entries));
    EXPECT_EQ(relay.NextCall(), R"(Recorder_B.GetFaultDetails ["1"])");
}

// Replies of another form fail the list with nothing in it; missing members read as empty.
TEST(RecorderServices, MalformedAndSparseLists)
{
    struct Case
    {
        const char* reply;
        bool ok;
        std::size_t rows;
    };
    const Case cases[] = {
        {R"([{"RecordNumber": "1"}, {"RecordNumber": 2}])", false, 0},
        {R"([{"RecordNumber": "1", "Compressed": "true"}])", false, 0},
        {R"([{"RecordNumber": "1"}, "2"])", false, 0},
        {R"({"RecordNumber": "1"})", false, 0},
        {R"([{}, {"RecordNumber": "7"}])", true, 2},
        {R"([])", true, 0},
    };
    std::vector<std::string> options;
    for (const Case& c : cases)
        options.insert(options.end(), {"--reply", std::string("GetDisturbanceInfo=") + c.reply});
    CRelaySim relay("127.0.0.152", options);
    ASSERT_TRUE(relay.Listening());
    CRecorderClient of(relay, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        CLogCapture log;
        std::vector<DisturbanceRecordInfo> rows = {DisturbanceRecordInfo{}};
        EXPECT_EQ(of.client->GetDisturbanceInfo(rows), c.ok);
        EXPECT_EQ(rows.size(), c.rows);
        EXPECT_EQ(log.Count(Log::Severity::error, "Reply of Recorder_B.GetDisturbanceInfo refused"),
                  c.ok ? 0 : 1);
        if (c.rows == 2)
        {
            DisturbanceRecordInfo empty;
            empty.TimeText = "Unknown time format!";
            EXPECT_EQ(rows[0], empty);
            EXPECT_EQ(rows[1].RecordNumber, "7");
        }
    }
}

// A pre-empting operation started while a list read waits aborts it; a list read started while a
// call waits is refused as busy.
TEST(RecorderServices, PreemptionAndBusy)
{
    CRelaySim relay("127.0.0.153", {"--hostile", "slow=0.5@GetDisturbanceInfo"});
    ASSERT_TRUE(relay.Listening());
    CRecorderClient of(relay, nullptr);
    std::vector<FaultDetailEntry> details;
    bool nested = false;
    // The connection's own calls may have waited long enough to pump on a busy machine.
    const int firstOfRead = of.host.pumps + 1;
    of.host.onPump = [&, firstOfRead](int number)
    {
        if (number == firstOfRead)
            nested = of.client->GetFaultDetails("1", "t", details);
    };
    std::vector<DisturbanceRecordInfo> rows;
    EXPECT_FALSE(of.client->GetDisturbanceInfo(rows));
    EXPECT_TRUE(nested);
    EXPECT_EQ(details.size(), 6u);
    EXPECT_EQ(of.host.diagnostics.back().code, 4);
    EXPECT_EQ(of.host.diagnostics.back().methodName, "Recorder_B.GetDisturbanceInfo");

    std::vector<EventRecordInfo> events;
    bool nestedEvents = true;
    const int first = of.host.pumps + 1;
    of.host.onPump = [&, first](int number)
    {
        if (number == first)
            nestedEvents = of.client->GetEventInfo("", events);
    };
    EXPECT_TRUE(of.client->GetDisturbanceInfo(rows));
    EXPECT_FALSE(nestedEvents);
    bool busy = false;
    for (const dt_diagnostic_entry& entry : of.host.diagnostics)
        busy = busy || (entry.code == 7 && entry.methodName == "Recorder_B.GetEventInfo");
    EXPECT_TRUE(busy);
}
