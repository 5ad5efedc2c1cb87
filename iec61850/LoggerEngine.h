#pragma once

// The SCL library's message log: one per process. A message carries a code, a level, the
// validation context it arose in and its text. The log stores it for the dialogs and the report,
// can print it to standard output and append it to "messages.log" in the current folder (each from
// a threshold level up), and always forwards it to the program log. It also counts the groups of
// items the checks looked at, for the validation summary. Used from the user-interface thread only.

#include "iec61850/SclText.h"
#include "iec61850/SclTypes.h"

#include <array>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace IEC61850
{

class LoggerEngine
{
public:
    static LoggerEngine& GetInstance();

    LoggerEngine(const LoggerEngine&) = delete;
    LoggerEngine& operator=(const LoggerEngine&) = delete;

    // Formats the text, logs it at the level with the code and returns whether it was stored.
    bool HandleMessage(int code, int level, std::string_view format, std::initializer_list<SclArg> args = {});
    bool LogDebug(int code, std::string_view format, std::initializer_list<SclArg> args = {});
    bool LogInfo(int code, std::string_view format, std::initializer_list<SclArg> args = {});
    bool LogWarning(int code, std::string_view format, std::initializer_list<SclArg> args = {});
    bool LogError(int code, std::string_view format, std::initializer_list<SclArg> args = {});

    void SetContext(int context) { m_context = context; }
    int Context() const { return m_context; }
    // which: 0 console, 1 store, any other the file.
    void SetThreshold(int which, int value);
    int Threshold(int which) const;
    // Keeps the three thresholds and the context (one level) and sets the context.
    void PushContext(int context);
    void PopContext();

    // Removes every entry and zeroes the group counters.
    void Clear();
    void CountGroup(int index);
    // -1 for an index outside 0..5.
    int GetGroupCount(int index) const;

    // ML_ANY matches any level, VC_ANY any context.
    std::vector<SclLogEntry> GetEntries(int level, int context) const;
    // ML_ANY gives every entry, another level the entries of that level and above.
    std::vector<SclLogEntry> GetEntriesAtLeast(int level) const;
    const std::vector<SclLogEntry>& Entries() const { return m_entries; }
    std::string LastText(int level, int context) const;
    bool HasErrors() const;

    static std::string GetCatalogueText(int code);
    // The record as it is printed and written to "messages.log".
    static std::string FormatRecord(const SclLogEntry& entry);
    static std::string ContextName(int context);
    static std::string LevelWord(int level);

    // Closes an extraction: the counts of errors and warnings and of the checked groups, logged
    // under the summary context.
    void WriteSummary();

private:
    LoggerEngine() = default;

    std::vector<SclLogEntry> m_entries;
    int m_consoleThreshold = INT_MAX;
    int m_storeThreshold = ML_WARNING;
    int m_fileThreshold = INT_MAX;
    int m_context = VC_DEFAULT;
    std::array<int, 4> m_saved{INT_MAX, ML_WARNING, INT_MAX, VC_DEFAULT};
    std::array<int, SUMMARY_GROUPS> m_groupCounts{};
};

} // namespace IEC61850
