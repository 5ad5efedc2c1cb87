#pragma once

// Turns the time texts a relay delivers (raw date-time stamps, runtime stamps, year-month stamps)
// and the PC's clock into the texts that lists, dialogs, file names and container metadata use.
// Dates follow the process's LC_TIME; every text is UTF-8.

#include <filesystem>
#include <string>
#include <string_view>

class CTimeUtilities
{
public:
    CTimeUtilities() = default;

    // A runtime stamp (first character a letter) or a raw device time "YYYYMMDDhhmmssmmm".
    std::string GetLocalizedTime(std::string_view deviceTime, bool withMilliseconds) const;
    // "[<d>d  ]hh:mm:ss[.mmm]   (<start-up number>)" of a runtime stamp "RS:n;xx:seconds;xx:ms".
    std::string GetLocalizedDuration(std::string_view runtimeStamp, bool withMilliseconds) const;
    // "<short date>    hh:mm:ss[.mmm]" of a raw device time.
    std::string GetLocalizedTime_FromRawTime(std::string_view rawTime, bool withMilliseconds) const;
    // "<short date>    hh:mm".
    std::string FormatDateTimeMinutes(int year, int month, int day, int hour, int minute) const;
    // "<year> <full month name>" of "YYYYMM...".
    std::string GetLocalizedDateYYYYMonth(std::string_view yearMonth) const;
    std::string GetCurrentDateTime(bool utc) const;
    std::string GetCurrentDateTimeMs() const;
    // The locale's date and time of the file's creation (its modification when the file system
    // records no creation time) or last modification; empty when the file cannot be read.
    std::string GetFileCreationTime(const std::filesystem::path& file) const;
    std::string GetFileModificationTime(const std::filesystem::path& file) const;
    // The start-up number of a runtime stamp; 0 when the text does not begin with the prefix.
    int GetPrefixedNumber(std::string_view text) const;
    // "YYYYMMDD hh:mm:ss" and "YYYYMMDDhhmmss" of the current local time.
    std::string GetTimeStamp() const;
    std::string GetFileTimeStamp() const;
    // "YYYY_MM_DD__hh_mm_ss[_mmm]" of a raw device time, for file names.
    std::string GetRecorderFileTime(std::string_view rawTime) const;

    static constexpr const char* UNKNOWN_TIME_FORMAT = "Unknown time format!";

private:
    std::string m_RuntimePrefix = "RS:";
};
