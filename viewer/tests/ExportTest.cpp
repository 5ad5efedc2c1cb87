// The ASCII, Look and COMTRADE exports, the COMTRADE writer and the export file.
#include "CRecordingMessagePresenter.h"
#include "FileSizeLimit.h"
#include "TempFolder.h"
#include "TestRecording.h"
#include "ViewerFakes.h"

#include "viewer/CComtradeWriter.h"
#include "viewer/CDatenVerwaltung.h"
#include "viewer/CExportFile.h"
#include "viewer/LittleEndian.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>

namespace
{

// Splits at CR LF only, so a lone LF stays inside its line. Blank lines are kept, but a final line
// end adds no empty entry: "a\r\n\r\nb\r\n" gives "a", "" and "b". Whether a text ends in CR LF
// must therefore be checked separately.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
        {
            // Text after the last line end is kept as a line of its own.
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// getline drops the empty field behind a closing comma, so it is added by hand: "1,0," gives "1",
// "0" and "". Without that, the last field of a data row without digital channels would be lost.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ','))
        fields.push_back(field);
    if (!line.empty() && line.back() == ',')
        fields.push_back("");
    return fields;
}

dt_test_analog Analog(const std::string& name, const std::string& unit, std::vector<double> values)
{
    dt_test_analog analog;
    analog.name = name;
    analog.unit = unit;
    analog.values = std::move(values);
    return analog;
}

class ExportTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        // The base comes first, since the tests build their paths in the folder it provides.
        TempFolderTest::SetUp();
        m_Manager = std::make_unique<CDatenVerwaltung>();
        m_Manager->SetDialogs(&m_Dialogs);
        m_Manager->SetViews(&m_Views);
    }
    void TearDown() override
    {
        // The manager goes before the reader, because it was given a raw pointer to it.
        m_Manager.reset();
        m_Reader.reset();
        TempFolderTest::TearDown();
    }
    // ClearData must run before m_Reader is assigned, as the assignment destroys the reader the
    // manager is still attached to. The recording is taken by value, so a test can change its own
    // copy and open it again.
    void Open(dt_test_recording recording)
    {
        m_Manager->ClearData();
        m_Reader = std::make_unique<CTestReader>(std::move(recording), "/rec/fault.KsnDr");
        ASSERT_EQ(m_Manager->AttachReader(m_Reader.get()), 0);
    }
    // The recording of the examples: U L1 in kV with three samples.
    static dt_test_recording Example()
    {
        dt_test_recording recording;
        recording.sampleCount = 3;
        recording.device = "KSR-F400   1.20";
        // The second number is the milliseconds within the second: 125.0 appears as ".125" in the
        // exported texts.
        recording.trigger = {{TestTime(2026, 12, 14, 10, 20, 30), 125.0}};
        recording.start = recording.trigger;
        recording.analog.push_back(Analog("U L1", "kV", {1.5, -0.25, 3.0}));
        return recording;
    }
    // Runs an export command without parameters and returns the bytes of the file it wrote.
    // ExportComtrade takes a bool and does not fit the pointer type, so the tests call it
    // directly.
    std::string Export(const std::string& name, bool (CDatenVerwaltung::*command)())
    {
        m_Dialogs.fileName = Path(name).string();
        EXPECT_TRUE((m_Manager.get()->*command)());
        return ReadFile(Path(name));
    }
    // Counts every entry in the test folder, so a temporary file left behind by an export is
    // noticed as well.
    std::size_t FileCount() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(Path("")), {}));
    }

    CRecordingMessagePresenter m_Messages;
    CFakeDialogs m_Dialogs;
    CFakeViews m_Views;
    std::unique_ptr<CTestReader> m_Reader;
    // Declared last and so destroyed first, while the reader, dialogs and views it points to still
    // exist.
    std::unique_ptr<CDatenVerwaltung> m_Manager;
};

// ---- ASCII ----

TEST_F(ExportTest, AsciiOfTheExample)
{
    Open(Example());
    // One flag for each channel on offer, where 1 takes the channel and 0 leaves it out. The order
    // is analog, digital, logical.
    m_Dialogs.chosen = {1};
    const std::string text = Export("values.txt", &CDatenVerwaltung::ExportAscii);
    const std::vector<std::string> expected = {"/rec/fault.KsnDr",
                                               " ",
                                               "KSR-F400   1.20",
                                               "Trigger time stamp: 14.12.2026 10:20:30.125",
                                               "",
                                               "",
                                               "",
                                               " ",
                                               "Sample\tU L1 [kV]",
                                               "0\t1.5 \t",
                                               "1\t-0.25 \t",
                                               "2\t3 \t"};
    EXPECT_EQ(Lines(text), expected);
    // Checked on the raw text, because Lines gives the same result with or without the final line
    // end.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(m_Dialogs.last.caption, "Export values to ASCII file");
    EXPECT_EQ(m_Dialogs.last.filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    EXPECT_EQ(m_Views.waits, 0);
}

TEST_F(ExportTest, AsciiWritesQuestionMarksWhereAChannelHasNoText)
{
    dt_test_recording recording = Example();
    recording.digital.push_back({"Trip", {{0, 0}, {1, 2}}});
    recording.logical.push_back({"Mode", {{0, "a"}}});
    Open(recording);
    m_Dialogs.chosen = {1, 1, 1};
    const std::vector<std::string> lines = Lines(Export("values.txt", &CDatenVerwaltung::ExportAscii));
    // Eight header lines, the column titles and three rows.
    ASSERT_EQ(lines.size(), 12U);
    EXPECT_EQ(lines[8], "Sample\tU L1 [kV]\tTrip []\tMode []");
    EXPECT_EQ(lines[9], "0\t1.5 \t? \t?? \t");
    EXPECT_EQ(lines[10], "1\t-0.25 \t1 \t?? \t");
}

TEST_F(ExportTest, NothingIsWrittenWithoutAChoice)
{
    Open(Example());
    m_Dialogs.fileName = Path("values.txt").string();
    // First the dialog is cancelled, then it is confirmed with no channel taken. Both end without
    // a file and without a message.
    m_Dialogs.answer = false;
    EXPECT_FALSE(m_Manager->ExportAscii());
    m_Dialogs.answer = true;
    m_Dialogs.chosen = {0};
    EXPECT_FALSE(m_Manager->ExportLook());
    EXPECT_FALSE(m_Manager->ExportComtrade(false));
    EXPECT_EQ(FileCount(), 0U);
    EXPECT_TRUE(m_Messages.Texts().empty());
    m_Dialogs.wrongCount = true;
    EXPECT_FALSE(m_Manager->ExportAscii());
    // The messages add up over the test, so this also shows that the earlier refusals stayed
    // silent.
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{"Internal Error!"});
    EXPECT_EQ(FileCount(), 0U);
}

// With no analog, digital or logical channel in the recording, the export returns false before it
// asks the user anything.
TEST_F(ExportTest, OnlyTheRulerGivesNoDialog)
{
    dt_test_recording recording = Example();
    recording.analog.clear();
    Open(recording);
    EXPECT_FALSE(m_Manager->ExportAscii());
    EXPECT_EQ(m_Dialogs.exportDialogs, 0);
}

TEST_F(ExportTest, AFileThatCannotBeMadeIsReported)
{
    Open(Example());
    m_Dialogs.chosen = {1};
    // The folder "missing" does not exist, and the export must report that rather than create it.
    m_Dialogs.fileName = Path("missing/values.txt").string();
    EXPECT_FALSE(m_Manager->ExportAscii());
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{"Error!\nUnable to open output file!"});
}

TEST_F(ExportTest, AFullDeviceSaysWriteFailed)
{
    // On Linux this device can be opened, but each write to it fails for lack of space, which
    // reaches the write error without filling a disk. Systems without it skip the test.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    Open(Example());
    m_Dialogs.chosen = {1};
    m_Dialogs.fileName = "/dev/full";
    EXPECT_FALSE(m_Manager->ExportAscii());
    EXPECT_FALSE(m_Manager->ExportLook());
    // The one-file form writes to the name as given. The two-file form adds .cfg to a name without
    // an extension and would miss the device.
    EXPECT_FALSE(m_Manager->ExportComtrade(true));
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>(3, "Write failed!"));
}

// Two channels with the same sine of amplitude 1000 at 1 ms per sample. The count sets the file
// size: 20000 samples make a Look file of 340 + 2 * (64 + 160000) = 320468 bytes.
dt_test_recording Long(std::uint32_t count)
{
    dt_test_recording recording;
    recording.sampleCount = count;
    recording.period = 1.0;
    std::vector<double> values(count);
    for (std::uint32_t i = 0; i < count; ++i)
        values[i] = 1000.0 * std::sin(i * 0.01);
    recording.analog.push_back(Analog("I", "A", values));
    recording.analog.push_back(Analog("U", "V", values));
    return recording;
}

TEST_F(ExportTest, AFailedWriteLeavesNoPartialFileAndTheOldOneAsItWas)
{
    Open(Long(20000));
    m_Dialogs.chosen = {1, 1};
    // Both targets exist beforehand, so the test can tell an untouched file from one that was
    // truncated or removed.
    WriteFile(Path("values.txt"), "old");
    WriteFile(Path("values.lok"), "old");
    m_Dialogs.fileName = Path("values.txt").string();
    {
        // 64 KiB is far less than either export needs: an ASCII row takes at least 10 bytes, so
        // 20000 rows pass 200000. The limit object lives only in this block, around the exports.
        CFileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(m_Manager->ExportAscii());
        m_Dialogs.fileName = Path("values.lok").string();
        EXPECT_FALSE(m_Manager->ExportLook());
    }
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>(2, "Write failed!"));
    EXPECT_EQ(ReadFile(Path("values.txt")), "old");
    EXPECT_EQ(ReadFile(Path("values.lok")), "old");
    // Only the two old files may be in the folder.
    EXPECT_EQ(FileCount(), 2U) << "no temporary file is left";
}

// The configuration is small enough to fit under the limit, while the 20000 data rows are not.
// Neither file may remain, since one is of no use without the other.
TEST_F(ExportTest, AFailedComtradeWriteRemovesThePair)
{
    Open(Long(20000));
    m_Dialogs.chosen = {1, 1};
    m_Dialogs.fileName = Path("fault.cfg").string();
    {
        CFileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(m_Manager->ExportComtrade(false));
    }
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{"Write failed!"});
    EXPECT_EQ(FileCount(), 0U);
}

// ---- Look ----

struct dt_look
{
    std::string device;
    std::string trigger;
    // In nanoseconds: a recording period of 1 ms is stored as 1000000.
    std::int32_t period = 0;
    std::int32_t channels = 0;
    std::uint32_t samples = 0;
    std::uint32_t triggerSample = 0;
    std::vector<std::string> names;
    std::vector<std::string> units;
    // One vector per channel, in the order of names and units.
    std::vector<std::vector<double>> values;
};

// Reads a text field of fixed size up to its first zero byte. If there is none, find returns npos
// and the whole field is kept, so an unterminated text shows up as too long.
std::string CText(const std::string& bytes, std::size_t offset, std::size_t size)
{
    const std::string field = bytes.substr(offset, size);
    return field.substr(0, field.find('\0'));
}

// The header is 340 bytes: 256 for the device, 64 for the trigger time, four 32-bit numbers from
// 320 on and four more bytes. Each channel follows with 56 bytes of name, 8 of unit and 8 per
// sample. The header must be complete, as it is read without a length check; a file cut short
// after it yields fewer channels or values.
dt_look ParseLook(const std::string& bytes)
{
    dt_look look;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    look.device = CText(bytes, 0, 256);
    look.trigger = CText(bytes, 256, 64);
    look.period = LittleEndian::Int32At(data + 320);
    look.channels = LittleEndian::Int32At(data + 324);
    look.samples = LittleEndian::UInt32At(data + 328);
    look.triggerSample = LittleEndian::UInt32At(data + 332);
    std::size_t at = 340;
    for (int c = 0; c < look.channels && at + 64 <= bytes.size(); ++c)
    {
        look.names.push_back(CText(bytes, at, 56));
        look.units.push_back(CText(bytes, at + 56, 8));
        at += 64;
        std::vector<double> values;
        // The offset moves along with the samples and so stands at the next channel when the loop
        // ends.
        for (std::uint32_t s = 0; s < look.samples && at + 8 <= bytes.size(); ++s, at += 8)
            values.push_back(LittleEndian::DoubleAt(data + at));
        look.values.push_back(values);
    }
    return look;
}

TEST_F(ExportTest, LookOfTheExample)
{
    dt_test_recording recording = Example();
    recording.analog.push_back(Analog("v (wind)", "m/s", {1.0, 2.0, 3.0}));
    recording.digital.push_back({"Trip", {{0, 0}, {1, 2}, {2, 1}}});
    recording.triggerSample = 1;
    Open(recording);
    // Set to show that the display factor stays out of the file; with it the first value would be
    // 15 instead of 1.5.
    m_Manager->GetAnalogChannels()[0]->SetFactor(10.0);
    m_Dialogs.chosen = {1, 1, 1};
    const std::string bytes = Export("values.lok", &CDatenVerwaltung::ExportLook);
    // 340 + 3 * 88 = 604 bytes, with three samples of 8 bytes per channel.
    ASSERT_EQ(bytes.size(), 340U + 3U * (64U + 24U));
    EXPECT_EQ(bytes.substr(336, 4), std::string(4, '\0'));
    const dt_look look = ParseLook(bytes);
    // Each character other than a letter or digit becomes an underscore of its own, so three
    // spaces give three underscores.
    EXPECT_EQ(look.device, "KSR_F400___1_20");
    EXPECT_EQ(look.trigger, "14.12.2026 10:20:30.125");
    EXPECT_EQ(look.period, 1000000);
    EXPECT_EQ(look.channels, 3);
    EXPECT_EQ(look.samples, 3U);
    EXPECT_EQ(look.triggerSample, 1U);
    EXPECT_EQ(look.names, (std::vector<std::string>{"U_L1", "v__wind_", "Trip"}));
    EXPECT_EQ(look.units, (std::vector<std::string>{"kV", "m_s", ""}));
    // The reader's values, without the display factor; the digital channel 1 where it is high.
    EXPECT_EQ(look.values[0], (std::vector<double>{1.5, -0.25, 3.0}));
    // States 0, 2 and 1 become 0, 1 and 0: only state 2 counts as high.
    EXPECT_EQ(look.values[2], (std::vector<double>{0.0, 1.0, 0.0}));
    EXPECT_EQ(m_Dialogs.last.caption, "Export binary data for Look");
}

TEST_F(ExportTest, LookPeriodField)
{
    dt_test_recording recording = Example();
    recording.period = 0.0;
    Open(recording);
    m_Dialogs.chosen = {1};
    // A period of 0 is stored as 1, so the field does not hold zero.
    EXPECT_EQ(ParseLook(Export("a.lok", &CDatenVerwaltung::ExportLook)).period, 1);
    recording = Example();
    recording.period = 0.1;
    Open(recording);
    EXPECT_EQ(ParseLook(Export("b.lok", &CDatenVerwaltung::ExportLook)).period, 100000);
    recording.period = 2147.483647;
    Open(recording);
    // 2147483647 is the largest value of the signed 32-bit field, and 2147.483647 ms must reach it
    // exactly, without a rounding error or a refusal.
    EXPECT_EQ(ParseLook(Export("c.lok", &CDatenVerwaltung::ExportLook)).period, 2147483647);
}

TEST_F(ExportTest, APeriodTooLongForTheLookFieldIsRefused)
{
    dt_test_recording recording = Example();
    // 3000 ms are 3000000000 ns, more than the signed 32-bit field can hold. The export is refused
    // before a file appears.
    recording.period = 3000.0;
    Open(recording);
    m_Dialogs.chosen = {1};
    m_Dialogs.fileName = Path("a.lok").string();
    EXPECT_FALSE(m_Manager->ExportLook());
    EXPECT_EQ(FileCount(), 0U);
    ASSERT_EQ(m_Messages.Texts().size(), 1U);
    EXPECT_NE(m_Messages.Texts()[0].find("too long for a Look file"), std::string::npos);
}

TEST_F(ExportTest, LookSizeForTwoChannelsOfAThousandSamples)
{
    Open(Long(1000));
    m_Dialogs.chosen = {1, 1};
    EXPECT_EQ(Export("a.lok", &CDatenVerwaltung::ExportLook).size(), 340U + 2U * (64U + 8000U));
}

TEST_F(ExportTest, LookTextsAreCutAtACharacterInsideTheirFields)
{
    dt_test_recording recording = Example();
    // 54 letters and an "ä" (bytes 55 and 56): the name field keeps 55 bytes.
    recording.analog[0].name = std::string(54, 'n') + "\xC3\xA4" + "z";
    recording.analog[0].unit = "\xC2\xB5"
                               "Ohm/m2";
    recording.device = std::string(300, 'd');
    Open(recording);
    m_Dialogs.chosen = {1};
    const dt_look look = ParseLook(Export("a.lok", &CDatenVerwaltung::ExportLook));
    // Of the 56 bytes one is kept for the closing zero. Byte 55 would be the first half of the
    // "ä", so the cut moves back to 54.
    EXPECT_EQ(look.names[0], std::string(54, 'n'));
    // The 8-byte field holds 7 bytes of text: two for the micro sign, then "Ohm", the replaced
    // slash and "m". The "2" no longer fits.
    EXPECT_EQ(look.units[0], "\xC2\xB5Ohm_m");
    // 255 letters and the closing zero fill the 256 bytes.
    EXPECT_EQ(look.device, std::string(255, 'd'));
}

// ---- COMTRADE ----

struct dt_cfg
{
    std::vector<std::string> lines;
    std::vector<std::string> Line(std::size_t index) const { return Fields(lines.at(index)); }
};

TEST_F(ExportTest, ComtradeFactorsValuesAndLimits)
{
    dt_test_recording recording;
    recording.sampleCount = 5;
    recording.period = 1.0;
    recording.device = "DEVICE :   Feeder7   R1";
    recording.start = {{TestTime(2020, 3, 5, 7, 8, 9), 125.0}};
    recording.trigger = {{TestTime(2020, 3, 5, 7, 8, 9), 127.0}};
    recording.triggerSample = 2;
    recording.analog.push_back(Analog("I_L1 (A)", "  A", {-200.0, 100.0, 0.0, 50.5, -0.01}));
    recording.analog.push_back(Analog("sym", "V", {5.0, -5.0, 1.0, 0.0, 0.0}));
    recording.analog.push_back(Analog("zero", "V", {0.0, 0.0, 0.0, 0.0, 0.0}));
    recording.analog.push_back(Analog("none", "V", {7.0, 7.0, 7.0, 7.0, 7.0}));
    // Without one valid sample there is no range to derive a factor from.
    recording.analog.back().valid = {0, 0, 0, 0, 0};
    recording.analog.push_back(Analog("gaps, and more", "V", {-1e9, 3.0, 1e9, -4.0, 2.0}));
    // The two 1e9 outliers are invalid and must not widen the range, which is -4 to 3.
    recording.analog.back().valid = {0, 1, 0, 1, 1};
    recording.analog.back().skew = 0.125;
    Open(recording);
    m_Dialogs.chosen = {1, 1, 1, 1, 1};
    // A name without an extension gets .cfg and .dat added.
    m_Dialogs.fileName = Path("fault").string();
    ASSERT_TRUE(m_Manager->ExportComtrade(false));
    EXPECT_TRUE(std::filesystem::exists(Path("fault.cfg")));
    const std::vector<std::string> cfg = Lines(ReadFile(Path("fault.cfg")));
    const std::vector<std::string> dat = Lines(ReadFile(Path("fault.dat")));
    // The device is the first word after the colon; "DEVICE" before it and "R1" behind it are
    // dropped.
    EXPECT_EQ(cfg[0], ",Feeder7,1999");
    EXPECT_EQ(cfg[1], "5,5A,0D");
    const std::vector<std::string> first = Fields(cfg[2]);
    EXPECT_EQ(first[1], "IL1 A");
    EXPECT_EQ(first[4], "A");
    // The factor is the size of one raw step. The range is -200 to 100, so -200 becomes -99999 and
    // 100 becomes about 50000.
    EXPECT_EQ(std::stod(first[5]), 200.0 / 99999.0);
    EXPECT_EQ(first[6], "0");
    EXPECT_EQ(first[7], "0.0000");
    EXPECT_EQ(first[8], "-99999");
    EXPECT_NEAR(std::stod(first[9]), 50000.0, 1.0);
    EXPECT_EQ(first[10], "1");
    EXPECT_EQ(first[12], "P");
    // Largest equals the magnitude of the smallest: both map inside -99998 ... 99998.
    const double symmetric = std::stod(Fields(cfg[3])[5]);
    // Raw 99999 marks a missing sample in the data file. Dividing 5 by 99999 would map the valid
    // maximum onto that mark, so the factor uses 99998. In the first channel only the minimum
    // reaches the end of the range, and -99999 is not a mark.
    EXPECT_EQ(symmetric, 5.0 / 99998.0);
    // An all-zero channel and one without valid samples both fall back to a factor of 1, which
    // avoids a factor of 0.
    EXPECT_EQ(Fields(cfg[4])[5], "1");
    EXPECT_EQ(Fields(cfg[5])[5], "1");
    const std::vector<std::string> gaps = Fields(cfg[6]);
    EXPECT_EQ(gaps[1], "gaps  and more");
    EXPECT_EQ(std::stod(gaps[5]), 4.0 / 99999.0);
    // The skew of 0.125 ms is written in microseconds.
    EXPECT_EQ(gaps[7], "125.0000");
    EXPECT_EQ(cfg[7], "50");
    EXPECT_EQ(cfg[8], "1");
    // 1 ms per sample gives 1000 samples per second, and the 5 is the number of the last sample.
    EXPECT_EQ(cfg[9], "1000,5");
    // First the time of the first sample, then that of the trigger, with the day before the month.
    // They lie 2 ms apart, which matches trigger sample 2.
    EXPECT_EQ(cfg[10], "05/03/2020,07:08:09.125000");
    EXPECT_EQ(cfg[11], "05/03/2020,07:08:09.127000");
    EXPECT_EQ(cfg[12], "ASCII");
    EXPECT_EQ(cfg[13], "1");
    EXPECT_EQ(cfg.size(), 14U);

    ASSERT_EQ(dat.size(), 5U);
    // Sample number from 1, time in microseconds, five analog values and an empty field from the
    // closing comma. The fourth and fifth values are 99999 because their samples are invalid.
    EXPECT_EQ(Fields(dat[0]),
              (std::vector<std::string>{"1", "0", "-99999", "99998", "0", "99999", "99999", ""}));
    // 100 / (200 / 99999) = 49999.5 becomes 50000, and 3 / (4 / 99999) = 74999.25 becomes 74999.
    EXPECT_EQ(Fields(dat[1]),
              (std::vector<std::string>{"2", "1000", "50000", "-99998", "0", "99999", "74999", ""}));
    // 50.5 / (200 / 99999) = 25249.7: rounded, not cut.
    EXPECT_EQ(Fields(dat[3])[2], "25250");
    EXPECT_EQ(Fields(dat[3])[6], "-99999");
    EXPECT_EQ(Fields(dat[4])[2], "-5");
    EXPECT_EQ(dat[2].back(), ',');
    EXPECT_EQ(m_Dialogs.last.caption, "Export ASCII data for COMTRADE 1997");
}

TEST_F(ExportTest, ComtradeTimeStampsRatesAndLineFrequency)
{
    dt_test_recording recording = Long(10);
    // 1920 samples per second are 32 per cycle at 60 Hz but 38.4 at 50 Hz, and the file states 60.
    recording.period = 1000.0 / 1920.0;
    recording.triggerSample = 4;
    Open(recording);
    m_Dialogs.chosen = {1, 0};
    m_Dialogs.fileName = Path("fast.cfg").string();
    ASSERT_TRUE(m_Manager->ExportComtrade(false));
    const std::vector<std::string> cfg = Lines(ReadFile(Path("fast.cfg")));
    // Only the chosen channel counts. The lines behind the channel list move up with it: the line
    // frequency is at index 2 plus the number of channels.
    EXPECT_EQ(cfg[1], "1,1A,0D");
    EXPECT_EQ(cfg[3], "60");
    const std::vector<std::string> rate = Fields(cfg[5]);
    EXPECT_EQ(std::stod(rate[0]), 1000.0 / recording.period);
    EXPECT_EQ(rate[1], "10");
    const std::vector<std::string> dat = Lines(ReadFile(Path("fast.dat")));
    EXPECT_EQ(Fields(dat[0])[1], "0");
    EXPECT_EQ(Fields(dat[1])[1], "521");
    // 9 * 520.8333 = 4687.5 gives 4688. Adding up the rounded step of 521 would give 4689, so each
    // time must come from the sample number.
    EXPECT_EQ(Fields(dat[9])[1], "4688");

    recording.period = 0.25;
    Open(recording);
    // The extension is recognised in capitals too and kept as typed; the data file still gets
    // .dat.
    m_Dialogs.fileName = Path("quarter.CFG").string();
    ASSERT_TRUE(m_Manager->ExportComtrade(false));
    EXPECT_TRUE(std::filesystem::exists(Path("quarter.dat")));
    const std::vector<std::string> quarter = Lines(ReadFile(Path("quarter.CFG")));
    EXPECT_EQ(quarter[3], "50");
    EXPECT_EQ(quarter[5], "4000,10");
    EXPECT_EQ(Fields(Lines(ReadFile(Path("quarter.dat")))[3])[1], "750");
}

// An extension that is not .cfg is kept and extended, so the two files get different names and no
// file is written under the name as typed.
TEST_F(ExportTest, TheDataFileIsNeverTheConfiguration)
{
    Open(Long(3));
    m_Dialogs.chosen = {1, 1};
    m_Dialogs.fileName = Path("fault.txt").string();
    ASSERT_TRUE(m_Manager->ExportComtrade(false));
    EXPECT_TRUE(std::filesystem::exists(Path("fault.txt.cfg")));
    EXPECT_TRUE(std::filesystem::exists(Path("fault.txt.dat")));
    EXPECT_FALSE(std::filesystem::exists(Path("fault.txt")));
    EXPECT_EQ(FileCount(), 2U);
}

TEST_F(ExportTest, Comtrade2013IsOneFileWithTimeCode)
{
    dt_test_recording recording = Long(3);
    recording.analog[0].name = std::string(70, 'x');
    recording.digital.push_back({"Trip, fast", {{0, 1}, {1, 2}}});
    // Zone and daylight offset in seconds; together they make the +2h0 of the time code line.
    recording.timeZone = {{3600, 3600}};
    // The literal is split so that the hex escape does not take the 9 as one more digit.
    recording.device = "Ger\xC3\xA4t :  Feld\xE2\x82\xAC"
                       "9 x";
    Open(recording);
    m_Dialogs.chosen = {1, 0, 1};
    m_Dialogs.fileName = Path("fault.cff").string();
    ASSERT_TRUE(m_Manager->ExportComtrade(true));
    EXPECT_EQ(FileCount(), 1U);
    const std::vector<std::string> lines = Lines(ReadFile(Path("fault.cff")));
    ASSERT_GE(lines.size(), 22U);
    EXPECT_EQ(lines[0], "--- file type: CFG ---");
    EXPECT_EQ(lines[1], ",Feld\xE2\x82\xAC"
                        "9,2013");
    EXPECT_EQ(lines[2], "2,1A,1D");
    // 70 characters stay whole here, since the 2013 revision allows 128.
    EXPECT_EQ(Fields(lines[3])[1], std::string(70, 'x'));
    // The comma in the name becomes a space, as it would otherwise start a new field. With the
    // space already there, two remain.
    EXPECT_EQ(lines[4], "1,Trip  fast,,,0");
    EXPECT_EQ(lines[12], "+2h0,+2h0");
    EXPECT_EQ(lines[13], "F,3");
    EXPECT_EQ(lines[14], "--- file type: INF ---");
    EXPECT_EQ(lines[15], "");
    EXPECT_EQ(lines[16], "--- file type: HDR ---");
    EXPECT_EQ(lines[17], "");
    EXPECT_EQ(lines[18], "--- file type: DAT ASCII ---");
    // The digital value closes the row, so no empty field follows: state 1 is written as 0 and
    // state 2 as 1.
    EXPECT_EQ(Fields(lines[19]).back(), "0");
    EXPECT_EQ(Fields(lines[20]).back(), "1");
    EXPECT_EQ(m_Dialogs.last.filter, "COMTRADE 2013 CFF Files (*.cff)|*.cff|All Files (*.*)|*.*||");
}

TEST_F(ExportTest, Comtrade1999TextsAreLatin1WithQuestionMarks)
{
    dt_test_recording recording = Long(3);
    recording.analog[0].name = std::string(70, 'y');
    recording.analog[1].name = "\xC2\xB5-\xE2\x82\xAC";
    recording.analog[1].unit = "\xC2\xB0"
                               "C";
    Open(recording);
    m_Dialogs.chosen = {1, 1};
    m_Dialogs.fileName = Path("fault.cfg").string();
    ASSERT_TRUE(m_Manager->ExportComtrade(false));
    const std::vector<std::string> cfg = Lines(ReadFile(Path("fault.cfg")));
    // The 1999 revision cuts analog names at 64 characters.
    EXPECT_EQ(Fields(cfg[2])[1], std::string(64, 'y'));
    // The micro sign is one byte in Latin-1, while the euro sign has no place there and becomes a
    // question mark.
    EXPECT_EQ(Fields(cfg[3])[1], "\xB5-?");
    EXPECT_EQ(Fields(cfg[3])[4], "\xB0"
                                 "C");
}

TEST(ComtradeWriterTest, StationInfoTakesOnlyTheTwoRevisions)
{
    CComtradeWriter writer;
    EXPECT_FALSE(writer.SetStationInfo("s", "d", "1997"));
    // The refused year leaves the default revision of 1999 in force.
    EXPECT_EQ(writer.GetRevisionYear(), "1999");
    EXPECT_TRUE(writer.SetStationInfo("s", "d", "2013"));
    EXPECT_EQ(writer.GetChannelIdWidth(true), 128);
    EXPECT_EQ(writer.GetChannelIdWidth(false), 128);
    EXPECT_TRUE(writer.SetStationInfo("s", "d", "1999"));
    // true asks for the analog width, false for the digital one; only the 1999 revision tells them
    // apart.
    EXPECT_EQ(writer.GetChannelIdWidth(true), 64);
    EXPECT_EQ(writer.GetChannelIdWidth(false), 32);
}

TEST(ComtradeWriterTest, TimeCodeOfTheZoneAndDaylightOffsets)
{
    // Builds a configuration without channels and picks its last line but one, which is the time
    // code in the 2013 revision. The revision must be set, as the 1999 text ends without that
    // line.
    auto code = [](int zone, int daylight)
    {
        CComtradeWriter writer;
        writer.SetStationInfo("", "", "2013");
        writer.SetTimeCode(zone, daylight);
        const std::vector<std::string> lines = Lines(writer.BuildCfgText());
        return lines.at(lines.size() - 2);
    };
    EXPECT_EQ(code(3600, 3600), "+2h0,+2h0");
    EXPECT_EQ(code(-19800, 0), "-5h30,-5h30");
    // The hours are 0 here, so the sign cannot come from the hour number and has to be written
    // separately.
    EXPECT_EQ(code(-1800, 0), "-0h30,-0h30");
    EXPECT_EQ(code(19800, 0), "+5h30,+5h30");
    EXPECT_EQ(code(0, 0), "0h0,0h0");
}

TEST(ComtradeWriterTest, FieldHelpers)
{
    EXPECT_EQ(CComtradeWriter::CleanTextField("I_L1 (A)", 64), "IL1 A");
    // The comma, CR and LF become one space each, while brackets and braces are dropped without a
    // replacement.
    EXPECT_EQ(CComtradeWriter::CleanTextField("a,b\r\nc[{}]", 64), "a b  c");
    EXPECT_EQ(CComtradeWriter::CleanTextField("abcdef", 3), "abc");
    // With the last argument set the text is cut as UTF-8: three bytes would split the "ä", so
    // only "ab" is left.
    EXPECT_EQ(CComtradeWriter::CleanTextField("ab\xC3\xA4", 3, true), "ab");
    // A half goes to the even neighbour, so 2.5 gives 2; in the same way 49999.5 gives 50000.
    EXPECT_EQ(CComtradeWriter::ToClampedInt(2.5), 2);
    EXPECT_EQ(CComtradeWriter::ToClampedInt(-3.7), -4);
    EXPECT_EQ(CComtradeWriter::ToClampedInt(1e12), 99999);
    EXPECT_EQ(CComtradeWriter::ToClampedInt(-1e12), -99999);
    // NaN has no integer value, so it is caught and written as 0.
    EXPECT_EQ(CComtradeWriter::ToClampedInt(std::nan("")), 0);
    // The second argument is the part within the second in microseconds.
    EXPECT_EQ(CComtradeWriter::FormatDateTime(TestTime(2020, 3, 5, 7, 8, 9), 125000.0),
              "05/03/2020,07:08:09.125000");
}

TEST(ExportFileTest, CommitPutsTheFileInPlace)
{
    CTempFolder folder("viewer-export-file");
    const auto target = folder.Path("out.txt");
    WriteFile(target, "old");
    {
        CExportFile file;
        ASSERT_TRUE(file.Open(target));
        EXPECT_TRUE(file.Write("new"));
        // Until Commit the new text is kept apart, and a reader of the target still sees the old
        // one.
        EXPECT_EQ(ReadFile(target), "old");
        EXPECT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadFile(target), "new");
    {
        CExportFile file;
        ASSERT_TRUE(file.Open(target));
        // The file object goes out of scope without Commit, which discards the text and leaves the
        // target as it was.
        file.Write("abandoned");
    }
    EXPECT_EQ(ReadFile(target), "new");
    // Only the target is left, so neither the commit nor the abandoned write leaves a temporary
    // file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Get()), {}), 1);
}

} // namespace
