#pragma once

// The process-wide log: one logger with plog's six severities, written down to INFO, to a rolling
// text or CSV file and optionally to standard output (the trace console). Records are written with
// the stream macros below, which name the writing function as "Class::method".

#include <cstddef>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace Log
{

enum class Severity
{
    none = 0,
    fatal = 1,
    error = 2,
    warning = 3,
    info = 4,
    debug = 5,
    verbose = 6,
};

inline constexpr std::size_t DEFAULT_MAX_FILE_SIZE = 1'000'000;
inline constexpr std::size_t DEFAULT_MAX_FILES = 5;
inline constexpr std::string_view CSV_HEADER = "Date;Time;Severity;TID;This;Function;Message";

// Opens the rolling log file at `path` (the CSV layout when its extension is ".csv" in any case),
// replacing any earlier set-up. An empty path or a file that cannot be opened leaves the log without
// a file. Returns whether a file is being written.
bool Init(const std::filesystem::path& path, std::size_t maxFileSize = DEFAULT_MAX_FILE_SIZE,
          std::size_t maxFiles = DEFAULT_MAX_FILES);

// Adds the standard-output sink of the trace console (text layout). Adding it twice does nothing.
void AddStandardOutputSink();

// A receiver of every record written (a trace view, a test): it gets each record as the text
// layout writes it, without the line feed, on the writing thread.
class CLogSink
{
public:
    virtual ~CLogSink() = default;
    virtual void Write(Severity severity, std::string_view line) = 0;
};

// Adds a receiver; like the standard-output sink it stays across Init until removed or Shutdown.
void AddSink(std::shared_ptr<CLogSink> sink);
void RemoveSink(const std::shared_ptr<CLogSink>& sink);

// Closes the file and removes every sink; records are dropped until the next Init.
void Shutdown();

// "$XDG_STATE_HOME/Vok/omnivel_.log" (falling back to ~/.local/state), the folder created when
// missing; empty when neither variable is set.
std::filesystem::path DefaultLogPath();

bool IsEnabled(Severity severity);
void Write(Severity severity, const void* object, std::string_view function, std::string_view message);

// "Class::method" from a compiler's pretty function text.
std::string FunctionName(std::string_view prettyFunction);

const char* SeverityName(Severity severity);

// Collects one record's message and writes it when destroyed.
class Record
{
public:
    Record(Severity severity, const void* object, const char* prettyFunction)
        : m_Severity(severity), m_Object(object), m_PrettyFunction(prettyFunction)
    {
    }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    ~Record();

    template <typename T> Record& operator<<(const T& value)
    {
        m_Stream << value;
        return *this;
    }

private:
    Severity m_Severity;
    const void* m_Object;
    const char* m_PrettyFunction;
    std::ostringstream m_Stream;
};

} // namespace Log

#define LOG_RECORD_(severity, object)                                                                        \
    if (!::Log::IsEnabled(severity))                                                                         \
        ;                                                                                                    \
    else                                                                                                     \
        ::Log::Record(severity, object, __PRETTY_FUNCTION__)

#define LOG_FATAL LOG_RECORD_(::Log::Severity::fatal, nullptr)
#define LOG_ERROR LOG_RECORD_(::Log::Severity::error, nullptr)
#define LOG_WARNING LOG_RECORD_(::Log::Severity::warning, nullptr)
#define LOG_INFO LOG_RECORD_(::Log::Severity::info, nullptr)
#define LOG_DEBUG LOG_RECORD_(::Log::Severity::debug, nullptr)
#define LOG_VERBOSE LOG_RECORD_(::Log::Severity::verbose, nullptr)

// The same, carrying the object pointer of the writing member function.
#define LOG_FATAL_(object) LOG_RECORD_(::Log::Severity::fatal, object)
#define LOG_ERROR_(object) LOG_RECORD_(::Log::Severity::error, object)
#define LOG_WARNING_(object) LOG_RECORD_(::Log::Severity::warning, object)
#define LOG_INFO_(object) LOG_RECORD_(::Log::Severity::info, object)
