/*
 * Builds a log entry from each message and delivers it to the program log, the console, a file and
 * the in-memory store. The level helpers and the summary all pass through HandleMessage, which
 * tests the thresholds. Queries and summary counts read only stored entries, so a message below
 * the store threshold is invisible to them. Thresholds and context can be saved one level deep and
 * restored around a group of messages.
 */
#include "iec61850/LoggerEngine.h"

#include "iec61850/SclMessageCatalogue.h"
#include "platform/Log.h"

#include <cstdio>
#include <ctime>
#include <exception>
#include <set>

namespace IEC61850
{

namespace
{

// The log exists from program start, as the library's messages may come from any of its parts.
[[maybe_unused]] LoggerEngine& g_startupInstance = LoggerEngine::GetInstance();

// asctime_r ends its text with a newline, so the fallback is a bare newline to keep the record's
// layout.
std::string LocalTimeText(std::int64_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    char buffer[64] = "";
    if (localtime_r(&time, &local) == nullptr || asctime_r(&local, buffer) == nullptr)
        return "\n";
    return buffer;
}

} // namespace

LoggerEngine& LoggerEngine::GetInstance()
{
    // Created on the first call, so static initialisers in other source files can use the log
    // whatever their order.
    static LoggerEngine instance;
    return instance;
}

bool LoggerEngine::HandleMessage(int code, int level, std::string_view format,
                                 std::initializer_list<SclArg> args)
{
    SclLogEntry entry;
    entry.m_time = static_cast<std::int64_t>(std::time(nullptr));
    entry.m_context = m_context;
    entry.m_level = level;
    entry.m_code = code;
    // If formatting throws, the raw format string is kept as the text, so the message still
    // reaches its destinations.
    try
    {
        entry.m_text = FormatText(format, args);
    }
    catch (const std::exception&)
    {
        std::fputs("An exception in vsnprintf() occurred!\n", stdout);
        entry.m_text = std::string(format);
    }

    // The program log receives the bare text at info severity, whatever the message's level, and
    // the three thresholds do not apply.
    if (Log::IsEnabled(Log::Severity::info))
        Log::Write(Log::Severity::info, this, "IEC61850::LoggerEngine::HandleMessage", entry.m_text);
    const bool stored = level >= m_storeThreshold;
    if (level >= m_consoleThreshold)
    {
        const std::string record = FormatRecord(entry);
        std::fwrite(record.data(), 1, record.size(), stdout);
        std::fflush(stdout);
    }
    // The file is opened and closed for each record, so nothing stays buffered between messages.
    // If it cannot be opened, the record is left out there and the return value does not show it.
    if (level >= m_fileThreshold)
    {
        if (std::FILE* file = std::fopen("messages.log", "a"))
        {
            const std::string record = FormatRecord(entry);
            std::fwrite(record.data(), 1, record.size(), file);
            std::fclose(file);
        }
    }
    // Moving the entry comes last, as the console and file records are still formatted from it.
    if (stored)
        m_entries.push_back(std::move(entry));
    return stored;
}

// With the default thresholds a debug message reaches at most the program log.
bool LoggerEngine::LogDebug(int code, std::string_view format, std::initializer_list<SclArg> args)
{
    return HandleMessage(code, ML_DEBUG, format, args);
}

bool LoggerEngine::LogInfo(int code, std::string_view format, std::initializer_list<SclArg> args)
{
    return HandleMessage(code, ML_INFO, format, args);
}

bool LoggerEngine::LogWarning(int code, std::string_view format, std::initializer_list<SclArg> args)
{
    return HandleMessage(code, ML_WARNING, format, args);
}

bool LoggerEngine::LogError(int code, std::string_view format, std::initializer_list<SclArg> args)
{
    return HandleMessage(code, ML_ERROR, format, args);
}

void LoggerEngine::SetThreshold(int which, int value)
{
    if (which == 0)
        m_consoleThreshold = value;
    else if (which == 1)
        m_storeThreshold = value;
    else
        m_fileThreshold = value;
}

int LoggerEngine::Threshold(int which) const
{
    return which == 0 ? m_consoleThreshold : which == 1 ? m_storeThreshold : m_fileThreshold;
}

// There is only one saved set, so a second push before the pop overwrites the first.
void LoggerEngine::PushContext(int context)
{
    m_saved = {m_consoleThreshold, m_storeThreshold, m_fileThreshold, m_context};
    m_context = context;
}

// Undoes any SetThreshold or SetContext made since the push. The saved set is not cleared, so
// another pop restores the same values again.
void LoggerEngine::PopContext()
{
    m_consoleThreshold = m_saved[0];
    m_storeThreshold = m_saved[1];
    m_fileThreshold = m_saved[2];
    m_context = m_saved[3];
}

// Thresholds and context stay as they are.
void LoggerEngine::Clear()
{
    m_entries.clear();
    m_groupCounts.fill(0);
}

void LoggerEngine::CountGroup(int index)
{
    if (index >= 0 && index < SUMMARY_GROUPS)
        ++m_groupCounts[static_cast<std::size_t>(index)];
}

int LoggerEngine::GetGroupCount(int index) const
{
    return index >= 0 && index < SUMMARY_GROUPS ? m_groupCounts[static_cast<std::size_t>(index)] : -1;
}

// Matches the level exactly, unlike GetEntriesAtLeast. The entries are copied, so a later Clear
// does not affect the result.
std::vector<SclLogEntry> LoggerEngine::GetEntries(int level, int context) const
{
    std::vector<SclLogEntry> found;
    for (const SclLogEntry& entry : m_entries)
        if ((level == ML_ANY || entry.m_level == level) && (context == VC_ANY || entry.m_context == context))
            found.push_back(entry);
    return found;
}

std::vector<SclLogEntry> LoggerEngine::GetEntriesAtLeast(int level) const
{
    std::vector<SclLogEntry> found;
    for (const SclLogEntry& entry : m_entries)
        if (level == ML_ANY || entry.m_level >= level)
            found.push_back(entry);
    return found;
}

// Searches from the newest entry back. An empty result means no match or a matching entry with
// empty text.
std::string LoggerEngine::LastText(int level, int context) const
{
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry)
        if ((level == ML_ANY || entry->m_level == level) &&
            (context == VC_ANY || entry->m_context == context))
            return entry->m_text;
    return {};
}

// Sees stored entries only: with the store threshold above ML_ERROR it returns false even after an
// error was logged.
bool LoggerEngine::HasErrors() const
{
    for (const SclLogEntry& entry : m_entries)
        if (entry.m_level == ML_ERROR)
            return true;
    return false;
}

std::string LoggerEngine::GetCatalogueText(int code)
{
    return std::string(SclCatalogueText(code));
}

// The context value is the index into the table, so a new context needs its name at the same
// position. Some names occur twice and do not identify a context.
std::string LoggerEngine::ContextName(int context)
{
    static constexpr const char* NAMES[] = {"Default ",
                                            "XML Schema Validation",
                                            "XML Syntax Validation",
                                            "SCL Data point Validation",
                                            "Master ICD file validation",
                                            "SCD file validation",
                                            "SCD file validation",
                                            "Device configuration file validation",
                                            "Device Configuration file validation",
                                            "ICD file validation",
                                            "ICD file validation",
                                            "Device name validation",
                                            "Logical Device comparison",
                                            "SCL Summary"};
    return context >= 0 && context <= VC_SUMMARY ? NAMES[context] : "";
}

std::string LoggerEngine::LevelWord(int level)
{
    static constexpr const char* WORDS[] = {
        "Debug - code: ", "Info - code: ", "Warning - code: ", "Error - code: "};
    return level >= ML_DEBUG && level <= ML_ERROR ? WORDS[level] : "";
}

std::string LoggerEngine::FormatRecord(const SclLogEntry& entry)
{
    std::string record = "\nTime:";
    // The time text brings its own line break, so the level word starts a new line, as in "Error -
    // code: 141".
    record += LocalTimeText(entry.m_time);
    record += LevelWord(entry.m_level);
    record += std::to_string(entry.m_code);
    record += '\n';
    record += entry.m_text;
    record += " in the context: ";
    record += ContextName(entry.m_context);
    record += '\n';
    return record;
}

void LoggerEngine::WriteSummary()
{
    int errors = 0;
    int warnings = 0;
    std::set<int> contexts;
    // Counting ends before the summary logs anything, so its own messages are not included.
    // Earlier summaries still stored do count until Clear is called.
    for (const SclLogEntry& entry : m_entries)
    {
        errors += entry.m_level == ML_ERROR ? 1 : 0;
        warnings += entry.m_level == ML_WARNING ? 1 : 0;
        contexts.insert(entry.m_context);
    }
    // Errors outrank warnings: two errors and one warning give 180, three warnings alone give 80,
    // neither gives 303.
    const int code = errors > 0 ? 180 : warnings > 0 ? 80 : 303;
    const std::string summary =
        FormatText(SclCatalogueText(code), {errors, errors == 1 ? "error" : "errors", warnings,
                                            warnings == 1 ? "warning" : "warnings"});
    const std::string groups =
        FormatText(SclCatalogueText(304), {static_cast<int>(contexts.size())}) +
        FormatText(SclCatalogueText(305), {m_groupCounts[SG_FCDA_REFERENCES], m_groupCounts[SG_DATA_SETS],
                                           m_groupCounts[SG_EXTREF_ENTRIES], m_groupCounts[SG_REPORT_CONTROL],
                                           m_groupCounts[SG_GSE_CONTROL], m_groupCounts[SG_LOGICAL_NODES]});

    // The push must precede the threshold change, so that PopContext restores the caller's
    // threshold. Storing from ML_INFO up is needed because the default would drop the info
    // messages.
    PushContext(VC_SUMMARY);
    SetThreshold(1, ML_INFO);
    LogInfo(302, "%s", {SclCatalogueText(302)});
    // The finished text goes in through "%s", so a percent sign in it is not read as a
    // placeholder. With errors present the summary is itself stored at error level.
    HandleMessage(code, code == 180 ? ML_ERROR : code == 80 ? ML_WARNING : ML_INFO, "%s", {summary});
    LogInfo(304, "%s", {groups});
    PopContext();
}

} // namespace IEC61850
