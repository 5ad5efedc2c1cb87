/*
 * Checks the loading of COMTRADE recordings from files written into a temporary folder. A
 * dt_config starts as a valid configuration; a test changes the parts it is about, joins them with
 * Text and gives the result to Load together with the data. Load follows the steps of the
 * plug-in's create function. The results are then checked through the reader's header texts, times
 * and channels, and the failures through the texts that m_Messages collects.
 */
#include "CRecordingMessagePresenter.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "TestLocale.h"
#include "comtrade_reader/Comtrade_LoadedDisturbanceFile.h"
#include "comtrade_reader/dt_comtrade_file_read.h"
#include "datamodel/TextConversion.h"
#include "viewer/dt_file_object_pc.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace fs = std::filesystem;

namespace
{

// A configuration file in the 1999 layout; lines joined with CR LF.
struct dt_config
{
    // Station, recorder and revision year; 1999 loads without a warning.
    std::string first = "Feeder 7,KSR-F400,1999";
    std::string counts; // made from the lines when empty
    // A raw value x reads as 0.5 x + 1. The 12.7 is the skew, and with P the pair 1000 and 1 has
    // no effect on the value.
    std::vector<std::string> analog = {"1,IL1,A,Feeder,kV,0.5,1,12.7,-32767,32767,1000,1,P"};
    std::vector<std::string> digital;
    std::string lf = "50";
    // Two lines in one text: the number of rates, then the rate in hertz with the number of the
    // last sample.
    std::string rates = "1\r\n1000,4";
    std::string start = "01/02/2020,10:00:00.000000";
    // 2 ms after the start, which is sample 2 at 1000 Hz.
    std::string trigger = "01/02/2020,10:00:00.002000";
    std::string type = "ASCII";
    std::string timemult = "1";
    // Without this line the text still ends in CR LF, so the reader finds an empty line in its
    // place.
    bool withTimemult = true;

    std::string Text() const
    {
        std::string text = first + "\r\n";
        // The default channels give "1,1A,0D". Tests of wrong counts set the text themselves.
        text += counts.empty()
                    ? std::to_string(analog.size() + digital.size()) + "," + std::to_string(analog.size()) +
                          "A," + std::to_string(digital.size()) + "D"
                    : counts;
        text += "\r\n";
        for (const auto& line : analog)
            text += line + "\r\n";
        for (const auto& line : digital)
            text += line + "\r\n";
        // rates brings its own CR LF, so these five texts make six lines.
        text += lf + "\r\n" + rates + "\r\n" + start + "\r\n" + trigger + "\r\n" + type + "\r\n";
        if (withTimemult)
            text += timemult + "\r\n";
        return text;
    }
};

class ComtradeTest : public TempFolderTest
{
protected:
    // Loads the recording written as base.cfg and base.dat; null when the load failed.
    std::unique_ptr<Comtrade_LoadedDisturbanceFile> Load(const std::string& config, const std::string& data)
    {
        // The name is the same for each call, so a second load in one test writes over the files
        // of the first.
        const fs::path base = Path("fault1");
        WriteFile(base.string() + ".cfg", config);
        WriteFile(base.string() + ".dat", data);
        auto reader = std::make_unique<Comtrade_LoadedDisturbanceFile>(base.string());
        dt_file_object_pc file;
        file.SetPath(Utf8ToWide(base.string() + ".cfg").c_str());
        dt_comtrade_file_read lines;
        lines.Attach(&file);
        const bool ok = reader->LoadData(lines, base.string() + ".dat");
        lines.Close();
        // std::move is needed: the operand of a conditional is not moved by itself, and a
        // unique_ptr cannot be copied.
        return ok ? std::move(reader) : nullptr;
    }

    std::vector<std::string> Messages() const { return m_Messages.Texts(); }

    // GoogleTest builds a new fixture for each test, so no messages come over from another one.
    CRecordingMessagePresenter m_Messages;
};

// Builds BINARY records: a number counted from 1, the time stamp, then the values. Three values
// make 4 + 4 + 3 x 2 = 14 bytes.
std::string Binary(std::initializer_list<std::pair<std::uint32_t, std::vector<std::int32_t>>> records,
                   std::size_t analog)
{
    std::string bytes;
    // Writes the lowest byte first, whatever the byte order of the machine: 0x8001 in two bytes
    // becomes 01 80.
    auto put = [&](std::uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>(value >> (8 * i));
    };
    std::uint32_t number = 1;
    for (const auto& [stamp, values] : records)
    {
        put(number++, 4);
        put(stamp, 4);
        // The conversion keeps the bits of negative values: -32768 turns into 0xFFFF8000, of which
        // 00 80 is written. Values of 32 bits let a status word such as 0x8001 stand in the same
        // list.
        for (std::size_t i = 0; i < values.size(); ++i)
            put(static_cast<std::uint32_t>(values[i]), 2); // analog values, then the status words
        (void)analog;
    }
    return bytes;
}

// One plain recording of four samples at 1000 Hz, seen through its header texts, its times and its
// analog channel.
TEST_F(ComtradeTest, HeaderTextsAndTimes)
{
    dt_config config;
    const auto reader = Load(config.Text(), "1,0,10\r\n2,1000,20\r\n3,2000,30\r\n4,3000,40\r\n");
    ASSERT_TRUE(reader) << ::testing::PrintToString(Messages());
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    const FileMetadataReader& header =
        *const_cast<Comtrade_LoadedDisturbanceFile&>(*reader).GetMetadataReader();
    // The metadata keeps the path as given to the constructor, without .cfg or .dat.
    EXPECT_EQ(std::string(header.GetFilePath()), Path("fault1").string());
    EXPECT_STREQ(header.GetDeviceText(), "DEVICE :                 Feeder 7   KSR-F400");
    EXPECT_STREQ(header.GetDateTimeText(), "START-TIME :           01/02/2020 10:00:00.000000");
    EXPECT_STREQ(header.GetInfoLine(0), "MAIN-FREQUENCY : 50 Hz");
    EXPECT_STREQ(header.GetInfoLine(1), "TRIGGER-TIME :       01/02/2020   10:00:00.002000");
    EXPECT_STREQ(header.GetInfoLine(2), "PRESENTATION :     Primary");
    // An index without a line answers an empty text, right after the last line as well as far
    // beyond it.
    EXPECT_STREQ(header.GetInfoLine(3), "");
    EXPECT_STREQ(header.GetInfoLine(65535), "");
    EXPECT_EQ(header.GetDefaultOffset(), 0);
    EXPECT_EQ(reader->GetSampleCount(), 4u);
    EXPECT_EQ(reader->GetTriggerSample(), 2u);
    EXPECT_EQ(reader->GetSamplePeriod(), 1.0);
    // Times count from the trigger: sample 0 lies two periods of 1 ms before it.
    EXPECT_EQ(reader->GetSampleTime(0), -2.0);
    EXPECT_EQ(reader->GetLogicalChannelCount(), 0);
    std::tm time{};
    double ms = 0;
    ASSERT_TRUE(reader->GetStartTime(time, ms));
    EXPECT_EQ(time.tm_mday, 1);
    // std::tm counts months from 0 and years from 1900, so February 2020 reads as 1 and 120.
    EXPECT_EQ(time.tm_mon, 1);
    EXPECT_EQ(time.tm_year, 120);
    EXPECT_EQ(time.tm_hour, 10);
    ASSERT_TRUE(reader->GetTriggerTime(time, ms));
    EXPECT_EQ(ms, 2.0);
    int zone = 1, daylight = 1;
    EXPECT_FALSE(reader->GetTimeZone(zone, daylight));
    AnalogChannelReader& channel = *reader->GetAnalogChannel(0);
    // In an analog name the phase and the circuit text stand together without a blank, and the
    // unit follows in brackets.
    EXPECT_STREQ(channel.GetMetadata()->GetName(), "IL1  AFeeder  [kV]  ");
    EXPECT_STREQ(channel.GetUnit(), "kV");
    // The skew is given in milliseconds: 12 / 1000 = 0.012.
    EXPECT_DOUBLE_EQ(channel.GetSkew(), 0.012) << "12.7 microseconds keep 12";
    // 0.5 x 10 + 1 = 6.
    EXPECT_EQ(channel.GetValue(0), 6.0);
    EXPECT_EQ(channel.GetAppObjectId(), 0);
    EXPECT_STREQ(channel.GetKey(), "");
}

// The trigger sample follows from the two times and the rate. It may lie far behind the four
// samples of the data, as 100 does here.
TEST_F(ComtradeTest, TriggerSampleAndPeriodFromTheRate)
{
    // 100 ms at 3000 Hz is sample 300. At 4000 Hz the full second gives 4000; the 0.25 ms after it
    // would be one more sample, but times keep whole milliseconds. The rate 0 gives sample 0, and
    // so does a trigger one second before the start, instead of a negative number.
    const struct
    {
        const char* rates;
        const char* trigger;
        std::uint32_t sample;
        double period;
    } cases[] = {
        {"1\r\n1000,4", "01/02/2020,10:00:00.100000", 100, 1.0},
        {"1\r\n0,4", "01/02/2020,10:00:00.100000", 0, 0.0},
        // More than 1,000 samples per second: no integer period divides by zero.
        {"1\r\n3000,4", "01/02/2020,10:00:00.100000", 300, 1000.0 / 3000},
        {"1\r\n4000,4", "01/02/2020,10:00:01.000250", 4000, 0.25},
        {"1\r\n1000,4", "01/02/2020,09:59:59.000000", 0, 1.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rates);
        dt_config config;
        config.rates = c.rates;
        config.trigger = c.trigger;
        const auto reader = Load(config.Text(), "1,0,1\r\n2,1,2\r\n3,2,3\r\n4,3,4\r\n");
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->GetTriggerSample(), c.sample);
        // An exact comparison works, because the table writes the same division, 1000.0 / rate, as
        // GetSamplePeriod.
        EXPECT_EQ(reader->GetSamplePeriod(), c.period);
    }
    // Six samples at 3,000 Hz are 2 ms, not a sum of rounded periods.
    dt_config config;
    config.rates = "1\r\n3000,12";
    // With the trigger at the start, sample 0 is at time 0 and sample 6 at 6 x 1000 / 3000 = 2 ms.
    config.trigger = config.start;
    std::string lines;
    // The time stamps are all 0, so the times expected below can come from nothing but the rate.
    for (int i = 1; i <= 12; ++i)
        lines += std::to_string(i) + ",0,1\r\n";
    const auto reader = Load(config.Text(), lines);
    ASSERT_TRUE(reader) << ::testing::PrintToString(Messages());
    EXPECT_DOUBLE_EQ(reader->GetSampleTime(6), 2.0);
    EXPECT_DOUBLE_EQ(reader->GetSampleTime(10) - reader->GetSampleTime(4), 2.0);
}

// Each case departs from the valid configuration in one point and expects a single message, so a
// load that went on after its first failure and reported more would not pass.
TEST_F(ComtradeTest, ConfigurationFailures)
{
    const std::string header = "ERROR!\n(HEADER-LINES of Comtrade Config-File corrupt)";
    const std::string info = "ERROR!\n(INFO-LINES of Comtrade Config-File corrupt)";
    // Applies a change to a fresh configuration and answers its text, so that a case shows nothing
    // but its difference.
    auto with = [](auto change)
    {
        dt_config config;
        change(config);
        return config.Text();
    };
    const struct
    {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"counts that do not add up", with([](dt_config& c) { c.counts = "4,1A,2D"; }), header},
        {"negative counts", with([](dt_config& c) { c.counts = "0,1A,-1D"; }), header},
        {"line feeds only",
         [&]
         {
             std::string text = with([](dt_config&) {});
             std::string lf;
             for (std::size_t i = 0; i < text.size(); ++i)
                 if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
                     lf += text[i];
             return lf;
         }(),
         header},
        {"a field of 101 characters", with([](dt_config& c) { c.first = std::string(101, 'x') + ",R,1999"; }),
         header},
        {"no timemult", with([](dt_config& c) { c.withTimemult = false; }), info},
        {"empty frequency", with([](dt_config& c) { c.lf = ""; }), info},
        {"negative endsamp", with([](dt_config& c) { c.rates = "1\r\n1000,-4"; }), info},
        {"a file type in lower case", with([](dt_config& c) { c.type = "ascii"; }),
         "ERROR!\n(Data-File-Type not correctly defined in Config-File)"},
        {"a 2013 file type", with([](dt_config& c) { c.type = "BINARY32"; }),
         "ERROR!\n(Data-File-Type not correctly defined in Config-File)"},
        {"a short analog line", with([](dt_config& c) { c.analog = {"1,IL1,A,Feeder,kV,0.5,1,0,-1"}; }),
         "ERROR!\n(ANALOG-LINE 3 of Comtrade Config-File corrupt)"},
        {"secondary 0", with([](dt_config& c) { c.analog = {"1,IL1,A,F,kV,0.5,1,0,-1,1,1000,0,S"}; }),
         "ERROR!\n(ANALOG-LINE 3 of Comtrade Config-File has the secondary value 0)"},
        {"more samples than the data file holds",
         with([](dt_config& c) { c.rates = "1\r\n1000,2000000000"; }),
         "ERROR!\n(Config-File claims more samples than the Data-File holds)"},
        // Four lines would fit in the 8 bytes, but not four values of five channels each.
        {"more channels than the ASCII data can hold",
         with([](dt_config& c) { c.analog.assign(5, "1,IL1,A,F,kV,1,0,0,-1,1,1,1,P"); }),
         "ERROR!\n(Config-File claims more samples than the Data-File holds)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without this the message of the case before would still be in the list.
        m_Messages.Clear();
        // This data line loads with the unchanged configuration, as other tests show, so a failure
        // here comes from the change.
        EXPECT_FALSE(Load(c.text, "1,0,10\r\n"));
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    }
}

TEST_F(ComtradeTest, RevisionsAndLayouts)
{
    dt_config config;
    config.first = "Feeder 7,KSR-F400,2013";
    // The configuration names four samples and the data holds one line. That still loads, so tests
    // that look at the first sample can use such short data.
    ASSERT_TRUE(Load(config.Text(), "1,0,10\r\n"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"WARNING!\n(Comtrade standard can be incompatible)"});
    // The warning comes with the information icon and does not stop the load.
    EXPECT_EQ(m_Messages.Messages()[0].icon, MessageIcon::information);

    m_Messages.Clear();
    // Two fields and no year: the revision warning stays away.
    config.first = "Station only,Recorder 2";
    auto reader = Load(config.Text(), "1,0,10\r\n");
    ASSERT_TRUE(reader);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_STREQ(reader->GetMetadataReader()->GetDeviceText(),
                 "DEVICE :                 Station only   Recorder 2")
        << "the field that ends a short line is kept";

    // A 1991 analog line without primary, secondary and PS.
    config.analog = {"1,IE,N,Feeder,A,0.01,0,0,-32767,32767"};
    // Date and time are a blank each. The recording opens all the same, and the header text shows
    // dashes for them.
    config.trigger = " , ";
    reader = Load(config.Text(), "1,0,250\r\n");
    ASSERT_TRUE(reader);
    // 250 x 0.01 + 0 = 2.5, with primary and secondary left at 1.
    EXPECT_DOUBLE_EQ(reader->GetAnalogChannel(0)->GetValue(0), 2.5);
    EXPECT_STREQ(reader->GetMetadataReader()->GetInfoLine(1), "TRIGGER-TIME :       - ,  -");
}

// The raw value 10 gives 0.5 x 10 + 1 = 6. With S or s this is a secondary value and is multiplied
// by primary / secondary: by 1000 / 1 to 6000, by 1000 / 4 to 1500. P and an empty field leave the
// 6.
TEST_F(ComtradeTest, Scaling)
{
    const struct
    {
        const char* line;
        double value;
    } cases[] = {
        {"1,IL1,A,F,A,0.5,1,0,-1,1,1000,1,S", 6000.0}, {"1,IL1,A,F,A,0.5,1,0,-1,1,1000,1,s", 6000.0},
        {"1,IL1,A,F,A,0.5,1,0,-1,1,1000,1,P", 6.0},    {"1,IL1,A,F,A,0.5,1,0,-1,1,1000,1,", 6.0},
        {"1,IL1,A,F,A,0.5,1,0,-1,1,1000,4,S", 1500.0},
    };
    for (const auto& c : cases)
    {
        dt_config config;
        config.analog = {c.line};
        const auto reader = Load(config.Text(), "1,0,10\r\n");
        ASSERT_TRUE(reader) << c.line;
        // These values have exact binary forms, so an exact comparison holds.
        EXPECT_EQ(reader->GetAnalogChannel(0)->GetValue(0), c.value) << c.line;
    }
}

TEST_F(ComtradeTest, AsciiFields)
{
    dt_config config;
    // Three analog and two digital channels: a full data line has 2 + 3 + 2 = 7 fields.
    config.analog = {"1,A1,,,V,1,0,0,-1,1,1,1,P", "2,A2,,,V,1,0,0,-1,1,1,1,P", "3,A3,,,V,1,0,0,-1,1,1,1,P"};
    config.digital = {"1,Trip,,CB1,0", "2,Close,,CB1,0"};
    config.rates = "1\r\n1000,5";
    // In the first line the second channel is empty, so the 7 must stay with the third. The 6000
    // zeros of the last line belong to its sample number; the limits for lines and fields of the
    // configuration do not hold for the data.
    const std::string data = "1,0,12,,7,1,0\r\n"    // an empty field stays in its place
                             "2,1,99999,3,4,,1\r\n" // the missing-value marker, an empty digital field
                             "3,2,1.5\r\n"          // a short line
                             "4,3,x,2e1,-3,7,0\r\n"
                             // a line longer than any buffer is one line
                             + std::string(6000, '0') + ",4,5,1,1,0,0\r\n";
    const auto reader = Load(config.Text(), data);
    ASSERT_TRUE(reader) << ::testing::PrintToString(Messages());
    // Puts five samples of a channel into one text, with "-" for an invalid one, so that validity
    // and value are compared together.
    auto values = [&](int channel)
    {
        std::string text;
        for (std::uint32_t s = 0; s < 5; ++s)
        {
            AnalogChannelReader& c = *reader->GetAnalogChannel(channel);
            std::ostringstream value;
            value << c.GetValue(s);
            text += (s ? " " : "") + (c.IsValid(s) ? value.str() : std::string("-"));
        }
        return text;
    };
    // The x of the fourth line is no number: it reads as 0 and stays valid, unlike the marker
    // 99999 in the second.
    EXPECT_EQ(values(0), "12 - 1.5 0 5");
    // Invalid where the field is empty and where the line ends before it; 2e1 reads as 20.
    EXPECT_EQ(values(1), "- 3 - 20 1");
    EXPECT_EQ(values(2), "7 4 - -3 1");
    auto states = [&](int channel)
    {
        std::string text;
        for (std::uint32_t s = 0; s < 5; ++s)
        {
            TransitionalChannelReader::TransitionPosition position = nullptr;
            reader->GetDigitalChannel(channel)->FindAt(position, s);
            const int state = DigitalChannelReader::TransitionAt(position).state;
            // States 2 and 1 are written as 1 and 0, so the expected texts look like the fields of
            // the data.
            text += state == 2 ? '1' : state == 1 ? '0' : 'x';
        }
        return text;
    };
    // An empty field gives x, neither high nor low, while a field that the short third line lacks
    // gives 0. The 7 of the fourth line counts as 1.
    EXPECT_EQ(states(0), "1x010");
    EXPECT_EQ(states(1), "01000");
    // Two blanks stand on each side of the phase; as it is empty here, four are left.
    EXPECT_STREQ(reader->GetDigitalChannel(0)->GetMetadata()->GetName(), "Trip    CB1");
    EXPECT_EQ(reader->GetDigitalChannel(0)->GetMetadata()->GetColour(), 0x800000);
}

TEST_F(ComtradeTest, BinaryRecords)
{
    dt_config config;
    config.analog = {"1,A1,,,V,1,0,0,-1,1,1,1,P", "2,A2,,,V,1,0,0,-1,1,1,1,P", "3,A3,,,V,2,0,0,-1,1,1,1,P"};
    config.type = "BINARY";
    // With the rate 0 the times have to come from the stamps of the records.
    config.rates = "1\r\n0,3";
    // No digital channels: 14 bytes a record, no status words.
    auto reader =
        Load(config.Text(), Binary({{1500, {1, 2, 3}}, {2500, {-32768, 5, 6}}, {4000, {7, 8, -9}}}, 3));
    ASSERT_TRUE(reader) << ::testing::PrintToString(Messages());
    EXPECT_EQ(reader->GetSamplePeriod(), 0.0);
    // The stamps are microseconds and the times milliseconds: 1500 becomes 1.5.
    EXPECT_EQ(reader->GetSampleTime(0), 1.5);
    EXPECT_EQ(reader->GetSampleTime(2), 4.0);
    EXPECT_FALSE(reader->GetAnalogChannel(0)->IsValid(1)) << "-32768 marks a missing value";
    // The third channel has the factor 2, so -9 reads as -18.
    EXPECT_EQ(reader->GetAnalogChannel(2)->GetValue(2), -18.0);

    // 17 digital channels: two status words; channel 16 is bit 15 of the first, 17 bit 0 of the second.
    config.digital.clear();
    for (int d = 1; d <= 17; ++d)
        config.digital.push_back(std::to_string(d) + ",D" + std::to_string(d) + ",,,0");
    config.rates = "1\r\n1000,2";
    // A record now has 4 + 4 + 3 x 2 + 2 x 2 = 18 bytes. In the first one 0x8001 sets bits 0 and
    // 15, for channels 1 and 16, and 0x0001 sets channel 17; in the second 0x0002 sets channel 2
    // alone.
    reader = Load(config.Text(), Binary({{0, {1, 2, 3, 0x8001, 0x0001}}, {1, {1, 2, 3, 0x0002, 0x0000}}}, 3));
    ASSERT_TRUE(reader) << ::testing::PrintToString(Messages());
    // The index counts from 0: 15 is channel D16 and 16 is D17.
    auto state = [&](int channel, std::uint32_t sample)
    {
        TransitionalChannelReader::TransitionPosition position = nullptr;
        reader->GetDigitalChannel(channel)->FindAt(position, sample);
        return DigitalChannelReader::TransitionAt(position).state;
    };
    EXPECT_EQ(state(0, 0), DigitalTransition::HIGH);
    EXPECT_EQ(state(15, 0), DigitalTransition::HIGH);
    EXPECT_EQ(state(16, 0), DigitalTransition::HIGH);
    EXPECT_EQ(state(1, 0), DigitalTransition::LOW);
    EXPECT_EQ(state(1, 1), DigitalTransition::HIGH);
    EXPECT_EQ(state(16, 1), DigitalTransition::LOW);

    // The status words of the last record cut off: reported, and the recording opens.
    m_Messages.Clear();
    std::string cut = Binary({{0, {1, 2, 3, 0x8001, 0x0001}}, {1, {1, 2, 3, 0x0002, 0x0000}}}, 3);
    // 36 bytes become 34: the second status word of the last record is gone, its analog values are
    // whole.
    cut.resize(cut.size() - 2);
    reader = Load(config.Text(), cut);
    ASSERT_TRUE(reader);
    EXPECT_EQ(Messages(), std::vector<std::string>{"ERROR!\n(Digital-Data corrupt)"});
    // The analog values of a record cut off: the load fails.
    m_Messages.Clear();
    // 28 bytes are left, so the second record has 10: its number, its stamp and one of three
    // analog values.
    cut.resize(cut.size() - 6);
    EXPECT_FALSE(Load(config.Text(), cut));
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"ERROR!\n(Config-File claims more samples than the Data-File holds)"});
}

TEST_F(ComtradeTest, ColoursAndLocale)
{
    const int expected[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x404080, 0x0055FF, 0x000000, 0x00FF55, 0xFF0005,
                            0x404080, 0x0055FF, 0x0001FF, 0x00FF55, 0xFF0005, 0x404080, 0x0055FF, 0x0001FF,
                            0x00FF55, 0xFF0005, 0x404080, 0x0055FF, 0x0000FF, 0x0000FF};
    // The loop takes its length from the table, so a colour added there is checked too.
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(ComtradeAnalogColour(i), expected[i]) << i;

    // A null argument asks for the locale without changing it. The answer is copied, because a
    // later setlocale call may overwrite the text it points to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    dt_config config;
    ASSERT_TRUE(Load(config.Text(), "1,0,10\r\n"));
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), before);
}

// Under a locale whose decimal separator is a comma the reals of the channel lines and of the data
// read as written, and the locale is left as it was.
TEST_F(ComtradeTest, NumbersUnderACommaLocale)
{
    CScopedEnvironment environment;
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Where the system lacks the locale, one is built in the test's folder and asked for again. If
    // comma is still null, the test goes on without the comma.
    if (comma == nullptr && BuildTestLocale(environment, Folder(), "de_DE", "de_DE.UTF-8"))
        comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Taken after the switch: this is the state that the load has to leave behind.
    const std::string during = std::setlocale(LC_ALL, nullptr);
    dt_config config;
    config.analog = {"1,IL1,A,Feeder,A,0.5,1.25,12.7,-32767.5,32767.5,1000.5,2.5,S"};
    config.rates = "1\r\n1000,3";
    const auto reader = Load(config.Text(), "1,0,10\r\n2,1,2.5\r\n3,2,-0.75\r\n");
    const std::string after = std::setlocale(LC_ALL, nullptr);
    // Set back before the first ASSERT, which returns from the test when it fails and would leave
    // the comma locale to the tests that follow.
    std::setlocale(LC_ALL, before.c_str());
    ASSERT_TRUE(reader) << ::testing::PrintToString(Messages());
    EXPECT_EQ(after, during);
    // The factor is 1000.5 / 2.5 = 400.2. Before it, 10 gives 5 + 1.25 = 6.25, 2.5 gives 1.25 +
    // 1.25 = 2.5 and -0.75 gives -0.375 + 1.25 = 0.875.
    AnalogChannelReader& channel = *reader->GetAnalogChannel(0);
    // (value x 0.5 + 1.25) x 1000.5 / 2.5
    EXPECT_DOUBLE_EQ(channel.GetValue(0), 6.25 * 400.2);
    // A data value cut at its point would be 2 and give 2.25 here instead of 2.5.
    EXPECT_DOUBLE_EQ(channel.GetValue(1), 2.5 * 400.2);
    EXPECT_DOUBLE_EQ(channel.GetValue(2), 0.875 * 400.2);
    EXPECT_DOUBLE_EQ(channel.GetSkew(), 0.012);
    // Placed last, so the values are checked in either case, and the skip still shows that the
    // comma was not tested.
    if (comma == nullptr)
        GTEST_SKIP() << "no German locale could be made; checked under the C locale only";
}

// Each text keeps what its field holds; the texts of a configuration read as UTF-8 when they are,
// else as Latin-1, and a cut never leaves half a character.
TEST_F(ComtradeTest, TextFieldsTheirSizesAndTheirEncoding)
{
    // Longer than the channel texts keep, yet below the 100 characters above which a field is
    // refused, so these are cut.
    const std::string x70(70, 'x');
    const std::string y80(80, 'y');
    // The bytes kept are 39 of the station, 63 of an analog and 31 of a digital channel name, 2 of
    // the phase, 64 of the circuit text and 31 of the unit.
    const struct
    {
        const char* what;
        std::string station;
        std::string analog;  // ch_id,ph,ccbm,uu
        std::string digital; // ch_id,ph,ccbm
        std::string device;  // the device text after "DEVICE :" and its blanks
        std::string analogName;
        std::string unit;
        std::string digitalName;
    } cases[] = {
        {"texts within their fields", "Feeder 7", "IL1,A,Bay 1,kA", "Trip,,CB1", "Feeder 7   R",
         "IL1  ABay 1  [kA]  ", "kA", "Trip    CB1"},
        {"longer texts are cut to their fields", std::string(50, 's'),
         x70 + ",ABC," + y80 + "," + std::string(40, 'u'), std::string(40, 'd') + ",PQR," + y80,
         std::string(39, 's') + "   R",
         std::string(63, 'x') + "  AB" + std::string(64, 'y') + "  [" + std::string(31, 'u') + "]  ",
         std::string(31, 'u'), std::string(31, 'd') + "  PQ  " + std::string(64, 'y')},
        {"Latin-1", "M\xfcnster", "Str\xf6m,,,\xb5s", "Schalter \xc4,,", "M\u00fcnster   R",
         "Str\u00f6m    [\u00b5s]  ", "\u00b5s", "Schalter \u00c4    "},
        {"Latin-1 cut by bytes", std::string(38, 's') + "\xfc\xfc", std::string(62, 'x') + "\xe4\xe4,,,A",
         std::string(30, 'd') + "\xc4\xc4,,", std::string(38, 's') + "\u00fc   R",
         std::string(62, 'x') + "\u00e4    [A]  ", "A", std::string(30, 'd') + "\u00c4    "},
        {"UTF-8", "S\u00fcd", "Str\u00f6m,,,\u00b5s", "Schalter \u00c4,,", "S\u00fcd   R",
         "Str\u00f6m    [\u00b5s]  ", "\u00b5s", "Schalter \u00c4    "},
        {"UTF-8 cut before a character that does not fit", "S\u00fcd " + std::string(33, 's') + "\u00fc",
         "\u00dc" + std::string(60, 'x') + "\u00fc\u00fc,,,A", "\u00c4" + std::string(28, 'd') + "\u00e4,,",
         "S\u00fcd " + std::string(33, 's') + "   R", "\u00dc" + std::string(60, 'x') + "    [A]  ", "A",
         "\u00c4" + std::string(28, 'd') + "    "},
    };
    // Latin-1 is cut before it is converted: 38 letters and two umlauts are 40 bytes, and 39 of
    // them keep one umlaut. In the UTF-8 station the text before the last umlaut has 5 + 33 = 38
    // bytes; the umlaut needs two more, which makes 40, so it is dropped whole.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        dt_config config;
        config.first = c.station + ",R,1999";
        // Factor 1 and offset 0, as the value does not matter here.
        config.analog = {"1," + c.analog + ",1,0,0,-1,1,1,1,P"};
        config.digital = {"1," + c.digital + ",0"};
        const auto reader = Load(config.Text(), "1,0,1,0\r\n");
        ASSERT_TRUE(reader) << ::testing::PrintToString(Messages());
        // The expected texts are UTF-8 for both encodings of the file.
        EXPECT_EQ(std::string(reader->GetMetadataReader()->GetDeviceText()),
                  "DEVICE :                 " + c.device);
        EXPECT_EQ(std::string(reader->GetAnalogChannel(0)->GetMetadata()->GetName()), c.analogName);
        EXPECT_EQ(std::string(reader->GetAnalogChannel(0)->GetUnit()), c.unit);
        EXPECT_EQ(std::string(reader->GetDigitalChannel(0)->GetMetadata()->GetName()), c.digitalName);
    }
}

// The period follows from the rate, 1000 / 2000 = 0.5 ms, and needs no analog channel. The data
// lines then hold the number, the stamp and one state.
TEST_F(ComtradeTest, DigitalOnlyKeepsItsPeriod)
{
    dt_config config;
    config.analog.clear();
    config.digital = {"1,Trip,,CB1,0"};
    config.rates = "1\r\n2000,2";
    const auto reader = Load(config.Text(), "1,0,1\r\n2,500,0\r\n");
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetSamplePeriod(), 0.5);
    EXPECT_EQ(reader->GetAnalogChannelCount(), 0);
}

} // namespace
