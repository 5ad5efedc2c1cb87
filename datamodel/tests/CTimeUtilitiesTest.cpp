/*
 * Checks how CTimeUtilities turns raw device times, running-time stamps, month keys and file times
 * into text. The expected dates depend on the process locale, which the fixture sets before each
 * test and the locale test puts back at its end. Unreadable raw times must give
 * UNKNOWN_TIME_FORMAT and also leave an error in the log, which is read back from a temporary
 * file.
 */
#include "datamodel/CTimeUtilities.h"

#include "platform/Log.h"

#include "TempFolder.h"
#include "TestLocale.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace
{

// The tests run with TZ=UTC and LC_ALL=C: "%x" is "mm/dd/yy".
class CTimeUtilitiesTest : public ::testing::Test
{
protected:
    // The locale belongs to the whole process, so it is set for each test rather than relied on
    // from an earlier one.
    void SetUp() override { std::setlocale(LC_TIME, "C"); }
    CTimeUtilities m_Time;
};

TEST_F(CTimeUtilitiesTest, RawDeviceTimes)
{
    EXPECT_EQ(m_Time.GetLocalizedTime("20231005143015123", true), "10/05/23    14:30:15.123");
    EXPECT_EQ(m_Time.GetLocalizedTime("20231005143015123", false), "10/05/23    14:30:15");
    EXPECT_EQ(m_Time.GetLocalizedTime("20231005143015", true), "10/05/23    14:30:15.000");
    // Digits after the fourteenth are read as a number of milliseconds, not as a fraction: a lone
    // "1" means .001, not .100.
    EXPECT_EQ(m_Time.GetLocalizedTime("202310051430151", true), "10/05/23    14:30:15.001");
    EXPECT_EQ(m_Time.FormatDateTimeMinutes(2024, 2, 29, 23, 59), "02/29/24    23:59");
}

TEST_F(CTimeUtilitiesTest, UnreadableAndOutOfRangeTimesGiveTheErrorText)
{
    const CTempFolder temp("time-test");
    const fs::path log = temp.Path("time.log");
    // The log must be open before the first bad time is formatted, or the count at the end would
    // miss its error.
    Log::Init(log);
    // Apart from the length and non-digit cases, each entry breaks one range by the smallest step,
    // such as hour 24 or day 32.
    const char* cases[] = {
        "2023100514301",     // 13 characters
        "20231305143015123", // month 13
        "20230005143015123", // month 0
        "20231000143015123", // day 0
        "20231032143015123", // day 32
        "20230229143015123", // no leap year
        "20231005243015123", // hour 24
        "20231005146015123", // minute 60
        "20231005143060123", // second 60
        "2023a005143015123", // not a number
        "",
    };
    for (const char* raw : cases)
        EXPECT_EQ(m_Time.GetLocalizedTime(raw, true), CTimeUtilities::UNKNOWN_TIME_FORMAT) << raw;
    EXPECT_EQ(m_Time.GetLocalizedDateYYYYMonth("202"), CTimeUtilities::UNKNOWN_TIME_FORMAT);
    EXPECT_EQ(m_Time.GetLocalizedDateYYYYMonth("202313"), CTimeUtilities::UNKNOWN_TIME_FORMAT);
    EXPECT_EQ(m_Time.FormatDateTimeMinutes(2023, 13, 1, 0, 0), CTimeUtilities::UNKNOWN_TIME_FORMAT);
    // Closed before the file is read back below.
    Log::Shutdown();

    std::ifstream in(log);
    // Each line must be an error, but only those naming the raw-time method are counted. The month
    // and minute calls above may therefore log without upsetting the total of one error per case,
    // the empty text included.
    int errors = 0;
    for (std::string line; std::getline(in, line);)
    {
        EXPECT_NE(line.find("ERROR"), std::string::npos) << line;
        if (line.find("[CTimeUtilities::GetLocalizedTime_FromRawTime] Unknown time format!") !=
            std::string::npos)
            ++errors;
    }
    EXPECT_EQ(errors, static_cast<int>(std::size(cases)));
}

TEST_F(CTimeUtilitiesTest, RuntimeStamps)
{
    // RS is shown in brackets, RT counts seconds and MS milliseconds; a missing field counts as 0.
    // For example 90061 = 86400 + 3600 + 60 + 1, hence "1d  01:01:01". The value 4294967295 is the
    // largest unsigned 32-bit number and would not fit a signed one.
    const std::pair<const char*, const char*> withMs[] = {
        {"RS:7;RT:59;MS:0", "00:00:59.000   (7)"},
        {"RS:7;RT:86400;MS:0", "1d  00:00:00.000   (7)"},
        {"RS:12;RT:90061;MS:5", "1d  01:01:01.005   (12)"},
        {"RS:3", "00:00:00.000   (3)"},
        {"RS:1;RT:4294967295;MS:999", "49710d  06:28:15.999   (1)"},
    };
    for (const auto& [stamp, text] : withMs)
        EXPECT_EQ(m_Time.GetLocalizedTime(stamp, true), text) << stamp;
    EXPECT_EQ(m_Time.GetLocalizedTime("RS:7;RT:59;MS:0", false), "00:00:59   (7)");
    EXPECT_EQ(m_Time.GetLocalizedTime("RS:2;RT:90061", false), "1d  01:01:01   (2)");
    // A field shorter than its tag cannot be read.
    EXPECT_EQ(m_Time.GetLocalizedTime("RS:2;RT", false), CTimeUtilities::UNKNOWN_TIME_FORMAT);
    EXPECT_EQ(m_Time.GetLocalizedTime("RS:2;RT:5;M", true), CTimeUtilities::UNKNOWN_TIME_FORMAT);

    // The number is read only directly after a leading "RS:" and ends at the semicolon. Other text
    // in front, a missing number or a text shorter than the tag gives 0.
    EXPECT_EQ(m_Time.GetPrefixedNumber("RS:42;RT:10"), 42);
    EXPECT_EQ(m_Time.GetPrefixedNumber("RS:"), 0);
    EXPECT_EQ(m_Time.GetPrefixedNumber("XX;RS:42"), 0);
    EXPECT_EQ(m_Time.GetPrefixedNumber("R"), 0);
}

TEST_F(CTimeUtilitiesTest, RecorderFileTimes)
{
    EXPECT_EQ(m_Time.GetRecorderFileTime("20231005143015"), "2023_10_05__14_30_15");
    EXPECT_EQ(m_Time.GetRecorderFileTime("20231005143015123"), "2023_10_05__14_30_15_123");
    // Too short a time comes back unchanged here, not as the error text.
    EXPECT_EQ(m_Time.GetRecorderFileTime("2023100514301"), "2023100514301");
    // With four digits after the seconds the millisecond part is left out altogether.
    EXPECT_EQ(m_Time.GetRecorderFileTime("202310051430151234"), "2023_10_05__14_30_15");
}

TEST_F(CTimeUtilitiesTest, MonthNamesAndCurrentTimes)
{
    EXPECT_EQ(m_Time.GetLocalizedDateYYYYMonth("202310"), "2023 October");
    // Only the first six digits count, so the impossible day 99 does no harm.
    EXPECT_EQ(m_Time.GetLocalizedDateYYYYMonth("20230199"), "2023 January");

    // The current time cannot be predicted, so only the shape of the whole text is checked.
    EXPECT_TRUE(std::regex_match(m_Time.GetTimeStamp(), std::regex(R"(\d{8} \d\d:\d\d:\d\d)")));
    EXPECT_TRUE(std::regex_match(m_Time.GetFileTimeStamp(), std::regex(R"(\d{14})")));
    EXPECT_TRUE(
        std::regex_match(m_Time.GetCurrentDateTime(true), std::regex(R"(\d\d/\d\d/\d\d    \d\d:\d\d)")));
    EXPECT_TRUE(std::regex_match(m_Time.GetCurrentDateTimeMs(),
                                 std::regex(R"(\d\d/\d\d/\d\d    \d\d:\d\d:\d\d\.\d{3})")));
}

TEST_F(CTimeUtilitiesTest, FileTimes)
{
    const CTempFolder temp("time-file");
    const fs::path file = temp.Path("file");
    std::ofstream(file) << "x";
    // tm_year counts from 1900 and tm_mon from 0, so 9 is October. timegm reads the fields as UTC,
    // which matches the time zone the tests run in.
    std::tm when{};
    when.tm_year = 2023 - 1900;
    when.tm_mon = 9;
    when.tm_mday = 5;
    when.tm_hour = 14;
    when.tm_min = 30;
    fs::last_write_time(
        file, fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(timegm(&when))));
    EXPECT_EQ(m_Time.GetFileModificationTime(file), "Thu Oct  5 14:30:00 2023");
    // The test sets no creation time, so it can only check that there is one.
    EXPECT_FALSE(m_Time.GetFileCreationTime(file).empty());
    fs::remove(file);
    // A file that no longer exists gives an empty text, not UNKNOWN_TIME_FORMAT.
    EXPECT_EQ(m_Time.GetFileModificationTime(file), "");
}

// A locale whose short date is "Thursday, 05 October 2023": longer than the ten characters some
// formatting buffers allow, and it must come through whole.
TEST_F(CTimeUtilitiesTest, LongLocalizedShortDateIsKept)
{
    const CTempFolder temp("time-locale");
    CScopedEnvironment environment;
    const std::string source = std::string(KESTRION_SOURCE_DIR) + "/datamodel/tests/data/long_date_locale";
    BuildTestLocale(environment, temp.Get(), source, "long_date.UTF-8");
    // setlocale returns null and leaves the locale as it was when the name is not available.
    const bool available = std::setlocale(LC_TIME, "long_date.UTF-8") != nullptr;
    if (available)
    {
        EXPECT_EQ(m_Time.GetLocalizedTime("20231005143015123", true),
                  "Thursday, 05 October 2023    14:30:15.123");
        EXPECT_EQ(m_Time.FormatDateTimeMinutes(2023, 10, 5, 14, 30), "Thursday, 05 October 2023    14:30");
    }
    // Must come before GTEST_SKIP, which returns from the test at once and would leave the long
    // date format active for later tests. The checks above are EXPECT for the same reason: a
    // failure still reaches this line.
    std::setlocale(LC_TIME, "C");
    if (!available)
        GTEST_SKIP() << "localedef could not build the test locale";
}

} // namespace
