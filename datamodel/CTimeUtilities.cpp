/*
 * Turns device time texts, file times and the current time into display texts and time stamps.
 * Device texts are cut into numbers by Field and LeadingNumber, checked by MakeCalendar and
 * written with strftime, so dates and month names follow the C locale in force. A text that cannot
 * be read as a time gives UNKNOWN_TIME_FORMAT, while GetRecorderFileTime only regroups characters
 * without checking them.
 */
#include "datamodel/CTimeUtilities.h"

#include "platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <sstream>
#include <vector>

namespace
{

// Reads leading decimal digits the way the device texts are read: stops at the first other
// character, 0 for none.
std::uint64_t LeadingNumber(std::string_view text)
{
    std::uint64_t value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Stopping here keeps the next multiplication by ten far within 64 bits, however many
        // digits follow.
        if (value > 0xFFFFFFFFFFull)
            break;
    }
    return value;
}

int Field(std::string_view text, std::size_t position, std::size_t length)
{
    // A field behind the end of the text reads as 0; substr would throw for a position beyond the
    // size.
    if (position >= text.size())
        return 0;
    return static_cast<int>(LeadingNumber(text.substr(position, length)));
}

std::string Format(const char* format, const std::tm& time)
{
    // Large enough for any locale's long date; the result is never cut short.
    char buffer[256];
    const std::size_t length = std::strftime(buffer, sizeof buffer, format, &time);
    return std::string(buffer, length);
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A calendar record of the fields, or nothing when a field is out of range.
std::optional<std::tm> MakeCalendar(int year, int month, int day, int hour, int minute, int second)
{
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be checked before it is used as an index into DAYS. Second 60 is refused,
    // so leap seconds do not pass.
    if (month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || year < 0 || year > 9999)
        return std::nullopt;
    // February 2024 gets 28 + 1 = 29 days; 1900 stays at 28, being divisible by 100 but not by
    // 400.
    const int days = DAYS[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    if (day > days)
        return std::nullopt;
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    // The weekday for locales whose short date shows it.
    std::tm probe = time;
    // timegm reads the fields as UTC, so the local time zone cannot move the date. Only the
    // weekday and the day of the year are taken back from the result.
    probe.tm_isdst = 0;
    const std::time_t t = timegm(&probe);
    std::tm normalised{};
    gmtime_r(&t, &normalised);
    time.tm_wday = normalised.tm_wday;
    time.tm_yday = normalised.tm_yday;
    return time;
}

std::string Printf(const char* format, auto... values)
{
    char buffer[512];
    const int length = std::snprintf(buffer, sizeof buffer, format, values...);
    if (length < 0)
        return {};
    // snprintf returns the length the full text would have had, so it is limited to the 511
    // characters that fit in the buffer.
    return std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1));
}

std::tm LocalNow(std::time_t& now)
{
    now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string FileTime(const std::filesystem::path& file, bool creation)
{
    struct statx info
    {
    };
    // An empty text is returned when the file's data cannot be read, for example because it does
    // not exist.
    if (statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0)
        return {};
    std::time_t seconds = info.stx_mtime.tv_sec;
    // Not every file system records a creation time. The returned mask tells whether it was
    // delivered; otherwise the modification time stands in for it.
    if (creation && (info.stx_mask & STATX_BTIME) != 0)
        seconds = info.stx_btime.tv_sec;
    std::tm local{};
    localtime_r(&seconds, &local);
    return Format("%c", local);
}

} // namespace

std::string CTimeUtilities::GetLocalizedTime(std::string_view deviceTime, bool withMilliseconds) const
{
    // The first character decides: a letter means tagged runtime fields, anything else a calendar
    // time. An empty text takes the calendar way and ends as an unknown format.
    const bool letter = !deviceTime.empty() && ((deviceTime[0] >= 'A' && deviceTime[0] <= 'Z') ||
                                                (deviceTime[0] >= 'a' && deviceTime[0] <= 'z'));
    if (letter)
        return GetLocalizedDuration(deviceTime, withMilliseconds);
    return GetLocalizedTime_FromRawTime(deviceTime, withMilliseconds);
}

// Reads up to three fields separated by ";": start-up count, seconds and milliseconds. For example
// "abc12;def90061;ghi5" has 90061 = 86400 + 3600 + 60 + 1 seconds and gives "1d  01:01:01   (12)",
// or "1d  01:01:01.005   (12)" with milliseconds.
std::string CTimeUtilities::GetLocalizedDuration(std::string_view runtimeStamp, bool withMilliseconds) const
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < runtimeStamp.size() && fields.size() < 3)
    {
        const std::size_t end = runtimeStamp.find(';', start);
        fields.push_back(runtimeStamp.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }

    // Each field begins with a three-character tag.
    constexpr std::size_t TAG = 3;
    const std::size_t used = withMilliseconds ? 3 : 2;
    std::uint64_t values[3] = {0, 0, 0};
    // A missing field counts as 0, but one too short for its tag makes the whole text unknown.
    // Without milliseconds the third field is not looked at, so its form does not matter.
    for (std::size_t i = 0; i < fields.size() && i < used; ++i)
    {
        if (fields[i].size() < TAG)
            return UNKNOWN_TIME_FORMAT;
        values[i] = LeadingNumber(fields[i].substr(TAG));
    }
    const int startUp = static_cast<int>(static_cast<std::uint32_t>(values[0]));
    const std::uint32_t seconds = static_cast<std::uint32_t>(values[1]);
    const int milliseconds = static_cast<int>(static_cast<std::uint32_t>(values[2]));
    const unsigned days = seconds / 86400;
    const unsigned hours = (seconds % 86400) / 3600;
    const unsigned minutes = (seconds % 3600) / 60;
    const unsigned secs = seconds % 60;

    if (withMilliseconds)
    {
        if (days >= 1)
            return Printf("%ud  %02u:%02u:%02u.%03d   (%d)", days, hours, minutes, secs, milliseconds,
                          startUp);
        return Printf("%02u:%02u:%02u.%03d   (%d)", hours, minutes, secs, milliseconds, startUp);
    }
    if (days >= 1)
        return Printf("%ud  %02u:%02u:%02u   (%d)", days, hours, minutes, secs, startUp);
    return Printf("%02u:%02u:%02u   (%d)", hours, minutes, secs, startUp);
}

std::string CTimeUtilities::GetLocalizedTime_FromRawTime(std::string_view rawTime,
                                                         bool withMilliseconds) const
{
    std::optional<std::tm> time;
    // The first 14 characters are year, month, day, hour, minute and second. A non-digit ends its
    // field early, so a month of letters reads as 0 and is refused by MakeCalendar.
    if (rawTime.size() >= 14)
        time = MakeCalendar(Field(rawTime, 0, 4), Field(rawTime, 4, 2), Field(rawTime, 6, 2),
                            Field(rawTime, 8, 2), Field(rawTime, 10, 2), Field(rawTime, 12, 2));
    if (!time)
    {
        LOG_ERROR << UNKNOWN_TIME_FORMAT;
        return UNKNOWN_TIME_FORMAT;
    }
    const std::string date = Format("%x", *time);
    const std::string clock = Format("%H:%M:%S", *time);
    if (withMilliseconds)
        return Printf("%s    %s.%03d", date.c_str(), clock.c_str(), Field(rawTime, 14, 3));
    return Printf("%s    %s", date.c_str(), clock.c_str());
}

// Gives the same date layout as the other texts, without seconds. Fields out of range yield the
// unknown format, here without a log entry.
std::string CTimeUtilities::FormatDateTimeMinutes(int year, int month, int day, int hour, int minute) const
{
    const std::optional<std::tm> time = MakeCalendar(year, month, day, hour, minute, 0);
    if (!time)
        return UNKNOWN_TIME_FORMAT;
    return Printf("%s    %s", Format("%x", *time).c_str(), Format("%H:%M", *time).c_str());
}

std::string CTimeUtilities::GetLocalizedDateYYYYMonth(std::string_view yearMonth) const
{
    std::optional<std::tm> time;
    // Day 1 exists in every month, so only year and month can fail. "202403" gives 2024 and the
    // name of March; "2024" alone reads month 0 and is refused.
    if (yearMonth.size() >= 4)
        time = MakeCalendar(Field(yearMonth, 0, 4), Field(yearMonth, 4, 2), 1, 0, 0, 0);
    if (!time)
    {
        LOG_ERROR << UNKNOWN_TIME_FORMAT;
        return UNKNOWN_TIME_FORMAT;
    }
    return Printf("%d %s", time->tm_year + 1900, Format("%B", *time).c_str());
}

std::string CTimeUtilities::GetCurrentDateTime(bool utc) const
{
    const std::time_t now = std::time(nullptr);
    std::tm time{};
    if (utc)
        gmtime_r(&now, &time);
    else
        localtime_r(&now, &time);
    return Printf("%s    %s", Format("%x", time).c_str(), Format("%H:%M", time).c_str());
}

std::string CTimeUtilities::GetCurrentDateTimeMs() const
{
    std::time_t now = 0;
    const std::tm time = LocalNow(now);
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int milliseconds =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
    return Printf("%s    %s.%03d", Format("%x", time).c_str(), Format("%H:%M:%S", time).c_str(),
                  milliseconds);
}

std::string CTimeUtilities::GetFileCreationTime(const std::filesystem::path& file) const
{
    return FileTime(file, true);
}

std::string CTimeUtilities::GetFileModificationTime(const std::filesystem::path& file) const
{
    return FileTime(file, false);
}

int CTimeUtilities::GetPrefixedNumber(std::string_view text) const
{
    // The prefix must stand at the very start. A return of 0 can mean either a missing prefix or a
    // number that is 0.
    if (text.size() < m_RuntimePrefix.size() || text.substr(0, m_RuntimePrefix.size()) != m_RuntimePrefix)
        return 0;
    const std::string_view first = text.substr(0, text.find(';'));
    return static_cast<int>(static_cast<std::uint32_t>(LeadingNumber(first.substr(m_RuntimePrefix.size()))));
}

std::string CTimeUtilities::GetTimeStamp() const
{
    std::time_t now = 0;
    const std::tm t = LocalNow(now);
    // Independent of the locale, for example "20240305 07:08:09"; tm counts years from 1900 and
    // months from 0, hence the additions.
    return Printf("%d%02d%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                  t.tm_sec);
}

std::string CTimeUtilities::GetFileTimeStamp() const
{
    std::time_t now = 0;
    const std::tm t = LocalNow(now);
    // Digits only, so it fits into file names, and names sort by time. The 14 digits have the
    // layout that GetLocalizedTime_FromRawTime reads.
    return Printf("%d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                  t.tm_sec);
}

std::string CTimeUtilities::GetRecorderFileTime(std::string_view rawTime) const
{
    // Too short to hold all six fields, so the text is handed back unchanged. This also keeps the
    // substr positions below within the text.
    if (rawTime.size() <= 13)
        return std::string(rawTime);
    std::string result;
    result.reserve(24);
    result.append(rawTime.substr(0, 4)).append("_");
    result.append(rawTime.substr(4, 2)).append("_");
    result.append(rawTime.substr(6, 2)).append("__");
    result.append(rawTime.substr(8, 2)).append("_");
    result.append(rawTime.substr(10, 2)).append("_");
    result.append(rawTime.substr(12, 2));
    // Milliseconds are added only for a length of exactly 17: "20240229134500123" becomes
    // "2024_02_29__13_45_00_123", the 24 characters reserved above. With any other length the rest
    // is dropped.
    if (rawTime.size() == 17)
        result.append("_").append(rawTime.substr(14, 3));
    return result;
}
