// The session's disturbance records against the simulated bus: the record list of a wrapped ring,
// the native download read back by python's dsb_reader.py against what the device recorded, the
// Modbus .cfg and .dat files equal to the device's bytes, the acknowledgement of the oldest record
// only after its files are complete, the INI checks and delete all.
#include "legacy_gateway/CLegacyRelayProxy.h"

#include "CPeerProcess.h"
#include "FileSizeLimit.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Lists, downloads and deletes disturbance records on a simulated device through
// CLegacyRelayProxy, then checks the files written and what the device saw. The fixture lays out a
// temporary folder with an INI file; Open starts the simulator, maps its pseudo-terminal to a COM
// name and connects the proxy. A test reads the recorder table, downloads by record number and
// compares the result with the simulator's own dump. The simulator's output lines are shared
// between the helpers, and a line once read is gone.
constexpr int RECORDER_PORT = 50;
// The sample is copied into the test's folder by SetUp, where a test may rewrite or remove the
// copy. KESTRION_SOURCE_DIR has to be a string macro supplied by the build.
const std::string SAMPLE_INI =
    std::string(KESTRION_SOURCE_DIR) + "/samples/olderline/DisturbanceRecorderIni/MTR312.INI";

dt_legacy_timing RecorderTiming()
{
    dt_legacy_timing timing;
    timing.baseTimeoutMs = 200;
    timing.headerWaitMs = 250;
    timing.modbusReplyMs = 250;
    timing.readBackMs = 300;
    return timing;
}

// Helpers with ASSERT_ macros return void, as GoogleTest requires. Download and ReadBack return
// text and so check with EXPECT_: a failure in them is recorded and the test goes on.
class LegacyRecorderTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        std::filesystem::create_directories(Path("models/DisturbanceRecorderIni"));
        std::filesystem::create_directories(Path("tmp"));
        std::filesystem::create_directories(Path("dump"));
        // Download names are made under TMP, so this keeps the record files inside the test's
        // folder.
        m_Environment.Set("TMP", Path("tmp").string());
        WriteIni(ReadFile(SAMPLE_INI));
    }
    void WriteIni(const std::string& text)
    {
        WriteFile(Path("models/DisturbanceRecorderIni/MTR312.INI"), text);
    }
    // The steps depend on each other: the peer prints its terminal path once it runs, the COM
    // mapping needs that path, and CreateLink opens the port through the mapping. The model name
    // set last has to match the INI file's name, MTR312.INI.
    void Open(std::vector<std::string> options, bool modbus = false)
    {
        // Object bytes are given low byte first: c800 is 0x00C8 = 200, and 0100 is 1.
        options.insert(options.end(),
                       {"--analog", "1,2,5", "--record-dump", Path("dump").string(), "--object",
                        "1:0x42=c800", "--object", "1:0x44=0000", "--object", "1:0x46=0100"});
        if (modbus)
            options.push_back("--modbus");
        m_Peer = std::make_unique<CPeerProcess>("legacy_device_sim.py", options);
        ASSERT_TRUE(m_Peer->Started());
        const std::string path = m_Peer->ReadLineStartingWith("PTY ");
        ASSERT_FALSE(path.empty());
        m_Environment.Set("QUARROW_COM_PORTS", "COM" + std::to_string(RECORDER_PORT) + "=" + path);
        m_Proxy = std::make_unique<CLegacyRelayProxy>(RECORDER_PORT, modbus, Path("models").string() + "/",
                                                      false, RecorderTiming());
        ASSERT_TRUE(m_Proxy->CreateLink());
        m_Proxy->SetSlaveAddress(1);
        // GetDeviceInfo names the model before the records are listed.
        m_Proxy->SetModelName("MTR312");
    }
    // The peer's lines since the last call: requests, replies and the records it deleted.
    std::vector<std::string> PeerLines(const std::string& prefix)
    {
        std::vector<std::string> lines;
        // Reading ends when no line comes within 300 ms. Lines with another prefix are consumed
        // and dropped, so asking for "RX " also loses any "DELETED " lines that were waiting.
        for (std::string line = m_Peer->ReadLine(std::chrono::milliseconds(300)); !line.empty();
             line = m_Peer->ReadLine(std::chrono::milliseconds(300)))
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line.substr(prefix.size()));
        return lines;
    }
    // Runs the sequence prepare, download, release and returns the base name, to which the caller
    // adds .dsb, .cfg or .dat.
    std::string Download(int record)
    {
        std::string name;
        std::string reason;
        EXPECT_TRUE(m_Proxy->PrepareRecordDownload(record, name, reason)) << reason;
        EXPECT_TRUE(m_Proxy->DownloadRecord());
        m_Proxy->ReleaseRecordName();
        return name;
    }
    // The Python reader gets the file and the simulator's dump of the same record number. Exit
    // code 0 and the text DONE 0 are both required, so a reader that ends early without an error
    // code still fails the test.
    std::string ReadBack(const std::string& dsb, int record)
    {
        CPeerProcess reader("dsb_reader.py",
                            {dsb, "--asc", Path("models/DisturbanceRecorderIni/disturb.asc").string(),
                             "--expect", Path("dump/rec" + std::to_string(record) + ".json").string()});
        const std::string output = reader.ReadAll(std::chrono::seconds(30));
        EXPECT_EQ(reader.Wait(std::chrono::seconds(10)), 0) << output;
        EXPECT_NE(output.find("DONE 0"), std::string::npos) << output;
        return output;
    }

    // Members are destroyed in reverse order: the proxy first, then the simulator at the far end
    // of its line, then the environment.
    CScopedEnvironment m_Environment;
    std::unique_ptr<CPeerProcess> m_Peer;
    std::unique_ptr<CLegacyRelayProxy> m_Proxy;
};

// The ring is given oldest first, so the newest number, 2, is below the oldest, 8. Downloading 9
// and then 8 shows both outcomes: a record that is not the oldest is marked downloaded, while the
// oldest is also deleted on the device.
TEST_F(LegacyRecorderTest, AWrappedRingIsListedAndItsRecordsDownloadIntoDsbFiles)
{
    Open({"--records", "8,9,1,2", "--quiet"});
    bool found = false;
    ASSERT_EQ(m_Proxy->ReadRecorderTable(1, found), 0);
    EXPECT_TRUE(found);
    const dt_legacy_recorder_block& block = m_Proxy->GetRecorderBlock(1);
    EXPECT_EQ(block.count, 4);
    EXPECT_EQ(block.oldest, 8);
    EXPECT_EQ(block.newest, 2);
    EXPECT_EQ(block.modelName, "MTR312");
    for (int n = 0; n <= 10; ++n)
        EXPECT_EQ(block.records[n].present, n == 1 || n == 2 || n == 8 || n == 9) << n;
    // Record 9 is not the oldest: the device keeps it.
    const std::string name = Download(9);
    EXPECT_EQ(std::filesystem::path(name).parent_path(), Path("tmp"));
    EXPECT_EQ(std::filesystem::path(name).filename().string().rfind("~TML3_DIST_REC_", 0), 0u) << name;
    // The released name leaves only the record file behind.
    EXPECT_FALSE(std::filesystem::exists(name));
    struct stat info
    {
    };
    ASSERT_EQ(::stat((name + ".dsb").c_str(), &info), 0);
    // Mode 0600: the owner alone may read and write the record file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string summary = ReadBack(name + ".dsb", 9);
    // Ratio 200 from object 0x42, linking 1/sqrt(3) from object 0x46, 50 Hz from object 0x44.
    EXPECT_NE(
        summary.find(
            "\"name\": \"Current IL1\", \"unit\": \"A\", \"factor\": 20000, \"offset\": 0, \"skew\": 0"),
        std::string::npos)
        << summary;
    EXPECT_NE(summary.find("\"unit\": \"kV\", \"factor\": 12, \"offset\": -4, \"skew\": 2000"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("\"bit\": 5, \"name\": \"Circuit breaker closed\", \"skew\": 10000000"),
              std::string::npos)
        << summary;
    // The INI file's 16 samples per period at 50 Hz give 800 Hz; one sample then lasts 1/800 s,
    // the 1250000 ns checked next.
    EXPECT_NE(summary.find("Device:      MTR312  No: 01  Record No: 09  f=50Hz / 0800Hz"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("\"period\": 1250000, \"samples\": 100, \"trigger\": 40"), std::string::npos)
        << summary;
    EXPECT_FALSE(m_Proxy->GetRecorderBlock(1).records[9].deleted);
    EXPECT_TRUE(m_Proxy->GetRecorderBlock(1).records[9].downloaded);
    EXPECT_TRUE(m_Proxy->HasMoreRecords());
    // The oldest one is acknowledged once its files are written.
    const std::string oldest = Download(8);
    ReadBack(oldest + ".dsb", 8);
    EXPECT_TRUE(m_Proxy->GetRecorderBlock(1).records[8].deleted);
    // Listing again asks the device: with 8 gone the ring is 9,1,2, so the count is 3 and the
    // oldest is 9.
    ASSERT_EQ(m_Proxy->ReadRecorderTable(1, found), 0);
    EXPECT_EQ(m_Proxy->GetRecorderBlock(1).count, 3);
    EXPECT_EQ(m_Proxy->GetRecorderBlock(1).oldest, 9);
}

// Checks the order of requests from the simulator's RX lines. Two hex characters are one byte:
// offset 6 holds the request code 30 and its first data byte, offset 10 the record number.
TEST_F(LegacyRecorderTest, HeadersOfAWrappedRingAreReadNewestDownThenOldestUp)
{
    Open({"--records", "8,9,1,2"});
    bool found = false;
    ASSERT_EQ(m_Proxy->ReadRecorderTable(1, found), 0);
    std::vector<std::string> headers;
    for (const std::string& request : PeerLines("RX "))
        if (request.substr(6, 4) == "3002")
            headers.push_back(request.substr(10, 2));
    // From the newest, 2, down to 1, then from the oldest, 8, up to 9; the empty number 10 is not
    // asked for.
    EXPECT_EQ(headers, (std::vector<std::string>{"02", "01", "08", "09"}));
    // Blocks are numbered by their first sample; a block without samples ends the channel and the
    // next channel starts at block 1.
    Download(2);
    std::vector<std::string> blocks;
    // Offset 12 skips the record number and takes three bytes: the channel, then the first sample
    // with its low byte first.
    for (const std::string& request : PeerLines("RX "))
        if (request.substr(6, 4) == "3003")
            blocks.push_back(request.substr(12, 6));
    // A channel's 100 samples come in blocks of 32 starting at 1, 33, 65 and 97 (0x61); the fifth
    // request, at 101 (0x65), gets the block without samples. Four channels make 20 requests.
    ASSERT_EQ(blocks.size(), 4u * 5u);
    EXPECT_EQ(std::vector<std::string>(blocks.begin(), blocks.begin() + 6),
              (std::vector<std::string>{"010100", "012100", "014100", "016100", "016500", "020100"}));
    // 0x10 is channel 16, the digital channel of the INI file, read after the analog ones.
    EXPECT_EQ(blocks.back(), "106500");

    // No record: no header is asked for. Numbers outside the table fail the list.
    for (const char* records : {"", "11,12"})
    {
        SCOPED_TRACE(records);
        // The session goes before the simulator it talks to; Open then builds both again on the
        // same COM number.
        m_Proxy.reset();
        m_Peer.reset();
        Open({"--records", records});
        const int result = m_Proxy->ReadRecorderTable(1, found);
        if (*records == '\0')
        {
            EXPECT_EQ(result, 0);
            EXPECT_FALSE(found);
            EXPECT_EQ(m_Proxy->GetRecorderBlock(1).count, 0);
            for (const std::string& request : PeerLines("RX "))
                EXPECT_NE(request.substr(6, 4), "3002") << request;
        }
        else
            EXPECT_EQ(result, -1);
    }
}

// Record 4 is the oldest, so a successful download would delete it on the device. That makes it
// the record to show that a failed one does not.
TEST_F(LegacyRecorderTest, AFailedFileWriteKeepsTheRecordOnTheDevice)
{
    Open({"--records", "4,5", "--quiet"});
    bool found = false;
    ASSERT_EQ(m_Proxy->ReadRecorderTable(1, found), 0);
    std::string name;
    std::string reason;
    {
        // As on a full disk: the samples do not fit.
        ASSERT_TRUE(m_Proxy->PrepareRecordDownload(4, name, reason)) << reason;
        // Set after the name is prepared and lifted at the end of this block, so the limit does
        // not reach the later WriteFile.
        CFileSizeLimit limit(600);
        EXPECT_FALSE(m_Proxy->DownloadRecord());
    }
    EXPECT_FALSE(std::filesystem::exists(name + ".dsb"));
    // A record file is made exclusively: one already there is neither replaced nor followed.
    ASSERT_TRUE(m_Proxy->PrepareRecordDownload(4, name, reason)) << reason;
    WriteFile(name + ".dsb", "mine");
    EXPECT_FALSE(m_Proxy->DownloadRecord());
    EXPECT_EQ(ReadFile(name + ".dsb"), "mine");
    EXPECT_FALSE(m_Proxy->GetRecorderBlock(1).records[4].deleted);
    ASSERT_EQ(m_Proxy->ReadRecorderTable(1, found), 0);
    EXPECT_EQ(m_Proxy->GetRecorderBlock(1).oldest, 4);
    // The record is still there to be downloaded.
    ReadBack(Download(4) + ".dsb", 4);
    EXPECT_TRUE(m_Proxy->GetRecorderBlock(1).records[4].deleted);
}

// Two kinds of bad INI file are told apart: those refused while the download is prepared, and
// those that read well but do not fit the record's blocks. Either way the record has to stay on
// the device.
TEST_F(LegacyRecorderTest, IniFilesThatCannotDescribeTheRecordFailBeforeTheRecordIsTouched)
{
    Open({"--records", "3", "--quiet"});
    bool found = false;
    ASSERT_EQ(m_Proxy->ReadRecorderTable(1, found), 0);
    const std::string sample = ReadFile(SAMPLE_INI);
    // Returns the sample with one setting changed. If the setting is not in the sample, find gives
    // npos and replace throws std::out_of_range, so a case cannot run unnoticed on the unchanged
    // text.
    const auto replaced = [&](const std::string& from, const std::string& to)
    {
        std::string text = sample;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case
    {
        const char* name;
        std::string ini;
        bool prepares; // the INI reads; the record's blocks then fail
    };
    // In the 16-bit case 2000 samples per period at 50 Hz make 100000 per second, above 65535; the
    // sample's own 16 make 800. An empty text has the file removed, and the next case writes it
    // again.
    const Case cases[] = {
        {"update rate 0", replaced("DIGI_UPDATE_RATE=2", "DIGI_UPDATE_RATE=0"), false},
        {"samples per period 0", replaced("SAMPLE_FREQUENCY=16", "SAMPLE_FREQUENCY=0"), false},
        {"sample rate beyond 16 bits", replaced("SAMPLE_FREQUENCY=16", "SAMPLE_FREQUENCY=2000"), false},
        {"16 analog channels", replaced("NUMBER_OF_ANALOG_CHANNEL=3", "NUMBER_OF_ANALOG_CHANNEL=16"), false},
        {"33 tracks", replaced("NUMBER_OF_DIGITAL_TRACKS=4", "NUMBER_OF_DIGITAL_TRACKS=33"), false},
        {"no INI file", "", false},
        {"four announced, three with a unit",
         replaced("NUMBER_OF_ANALOG_CHANNEL=3", "NUMBER_OF_ANALOG_CHANNEL=4"), true},
        {"no digital channel", replaced("DIGITAL_CHANNEL_NUMBER=16", "DIGITAL_CHANNEL_NUMBER=0"), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.ini.empty())
            std::filesystem::remove(Path("models/DisturbanceRecorderIni/MTR312.INI"));
        else
            WriteIni(c.ini);
        std::string name;
        std::string reason;
        EXPECT_EQ(m_Proxy->PrepareRecordDownload(3, name, reason), c.prepares);
        if (!c.prepares)
            EXPECT_EQ(reason, "Can not read disturbance recorder specific INI file");
        else
        {
            EXPECT_FALSE(m_Proxy->DownloadRecord());
            EXPECT_FALSE(std::filesystem::exists(name + ".dsb"));
        }
    }
    std::string name;
    std::string reason;
    // The last case's INI file is still in place and let record 3 be prepared, so what is refused
    // here is the number 11, past the end of the table.
    EXPECT_FALSE(m_Proxy->PrepareRecordDownload(11, name, reason));
    EXPECT_FALSE(m_Proxy->GetRecorderBlock(1).records[3].deleted);
    EXPECT_TRUE(PeerLines("DELETED ").empty());
}

TEST_F(LegacyRecorderTest, ModbusRecordsAreCopiedThroughTheFileWindowAsTheDeviceHoldsThem)
{
    Open({"--records", "3,4", "--quiet"}, true);
    bool found = false;
    ASSERT_EQ(m_Proxy->ReadRecorderTable(1, found), 0);
    const dt_legacy_recorder_block& block = m_Proxy->GetRecorderBlock(1);
    EXPECT_EQ(block.records[3].triggerTime, "17/12/2026,14:03:03.053");
    EXPECT_EQ(block.records[4].triggerTime, "17/12/2026,14:04:04.054");
    // Only the oldest one leaves the device.
    for (const int record : {4, 3})
    {
        SCOPED_TRACE(record);
        const std::string name = Download(record);
        const std::string dump = Path("dump/rec" + std::to_string(record)).string();
        EXPECT_EQ(ReadFile(name + ".cfg"), ReadFile(dump + ".cfg"));
        EXPECT_EQ(ReadFile(name + ".dat"), ReadFile(dump + ".dat"));
        // Two empty files would compare equal too, so the data has to be there.
        EXPECT_FALSE(ReadFile(name + ".dat").empty());
        EXPECT_EQ(m_Proxy->GetRecorderBlock(1).records[record].deleted, record == 3);
        // PeerLines takes the lines away, so this count covers the current download alone.
        EXPECT_EQ(PeerLines("DELETED ").size(), record == 3 ? 1u : 0u);
    }
    // A data file already there under the name fails the download and stays as it was; the
    // configuration file this download made goes again.
    std::string name;
    std::string reason;
    // With 3 deleted, record 4 is now the oldest, and a successful download would delete it.
    ASSERT_TRUE(m_Proxy->PrepareRecordDownload(4, name, reason)) << reason;
    WriteFile(name + ".dat", "mine");
    EXPECT_FALSE(m_Proxy->DownloadRecord());
    EXPECT_EQ(ReadFile(name + ".dat"), "mine");
    EXPECT_FALSE(std::filesystem::exists(name + ".cfg"));
    EXPECT_TRUE(m_Proxy->DeleteAllRecords());
    ASSERT_EQ(m_Proxy->ReadRecorderTable(1, found), 0);
    EXPECT_FALSE(found);
}

TEST_F(LegacyRecorderTest, DeleteAllRemovesEveryRecordNatively)
{
    Open({"--records", "5,6,7"});
    // The caller has not read the table in this session: delete all works without a list made
    // beforehand.
    EXPECT_TRUE(m_Proxy->DeleteAllRecords());
    EXPECT_EQ(PeerLines("DELETED "), (std::vector<std::string>{"5", "6", "7"}));
    // Starts as true, so the call itself has to set it to false.
    bool found = true;
    ASSERT_EQ(m_Proxy->ReadRecorderTable(1, found), 0);
    EXPECT_FALSE(found);
    // A line that does not answer deletes nothing and says so.
    m_Proxy.reset();
    m_Peer.reset();
    Open({"--records", "5", "--fault", "dead@1"});
    EXPECT_FALSE(m_Proxy->DeleteAllRecords());
}

} // namespace
