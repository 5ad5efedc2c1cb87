/*
 * Routes the program's log records through one process-wide logger to a rotating file, standard
 * output and receivers added by the program. Write takes the current logger under a lock and then
 * logs without that lock; each sink formats the record on the calling thread. Changes of sinks do
 * not touch a logger in use but put a new one in its place. Standard output and added receivers
 * are also remembered outside the logger, so a later Init carries them over. Until Init or one of
 * the two Add functions has run, and again after Shutdown, records are dropped.
 */
#include "platform/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Log
{
namespace
{

// The object pointer of the record being written. The logger is synchronous, so the formatter
// runs on the writing thread and reads it there.
thread_local const void* t_RecordObject = nullptr;

// The spdlog levels are the common form inside this code; FromSpdlog is the inverse and has to be
// kept in step with this mapping.
spdlog::level::level_enum ToSpdlog(Severity severity)
{
    switch (severity)
    {
    case Severity::fatal:
        return spdlog::level::critical;
    case Severity::error:
        return spdlog::level::err;
    case Severity::warning:
        return spdlog::level::warn;
    case Severity::info:
        return spdlog::level::info;
    case Severity::debug:
        return spdlog::level::debug;
    case Severity::verbose:
        return spdlog::level::trace;
    case Severity::none:
        break;
    }
    return spdlog::level::off;
}

// These words are part of both file layouts and of SeverityName, so a changed word shows up in all
// of them.
const char* NameOf(spdlog::level::level_enum level)
{
    switch (level)
    {
    case spdlog::level::critical:
        return "FATAL";
    case spdlog::level::err:
        return "ERROR";
    case spdlog::level::warn:
        return "WARN";
    case spdlog::level::info:
        return "INFO";
    case spdlog::level::debug:
        return "DEBUG";
    case spdlog::level::trace:
        return "VERB";
    default:
        return "NONE";
    }
}

// Splits a time into calendar fields in local time and the milliseconds, which std::tm cannot
// hold: 5123 ms since the epoch leave 123. localtime_r fills the caller's own struct, so threads
// that log at once do not share a buffer.
std::tm LocalTime(std::chrono::system_clock::time_point time, int& milliseconds)
{
    const auto sinceEpoch = time.time_since_epoch();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    milliseconds =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// "2024-03-05 13:04:59.123 INFO  [4711] [0x0] [Class::method] message"
class TextFormatter final : public spdlog::formatter
{
public:
    void format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest) override
    {
        int ms = 0;
        const std::tm t = LocalTime(msg.time, ms);
        // The level is padded to five characters to keep the columns aligned, so "INFO" gets one
        // extra blank. The function name may be null in a record and is then written as an empty
        // text.
        fmt::format_to(std::back_inserter(dest),
                       "{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03} {:<5} [{}] [{}] [{}] ", t.tm_year + 1900,
                       t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, ms, NameOf(msg.level),
                       msg.thread_id, t_RecordObject, msg.source.funcname ? msg.source.funcname : "");
        dest.append(msg.payload.begin(), msg.payload.end());
        dest.push_back('\n');
    }
    // spdlog asks for a clone when it gives a formatter to several sinks; there are no members to
    // copy, so a new object is enough.
    std::unique_ptr<spdlog::formatter> clone() const override { return std::make_unique<TextFormatter>(); }
};

// "2024/03/05;13:04:59.123;INFO;4711;0x0;Class::method;"message"" with quotes in the message doubled.
class CsvFormatter final : public spdlog::formatter
{
public:
    void format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest) override
    {
        int ms = 0;
        const std::tm t = LocalTime(msg.time, ms);
        fmt::format_to(std::back_inserter(dest), "{:04}/{:02}/{:02};{:02}:{:02}:{:02}.{:03};{};{};{};{};\"",
                       t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, ms,
                       NameOf(msg.level), msg.thread_id, t_RecordObject,
                       msg.source.funcname ? msg.source.funcname : "");
        // Doubling keeps a quote from ending the field early: the message a "b" is written as "a
        // ""b""". Semicolons and line breaks need no change, since they stand inside the quotes.
        for (const char c : msg.payload)
        {
            if (c == '"')
                dest.push_back('"');
            dest.push_back(c);
        }
        dest.append(std::string_view("\"\n"));
    }
    std::unique_ptr<spdlog::formatter> clone() const override { return std::make_unique<CsvFormatter>(); }
};

Severity FromSpdlog(spdlog::level::level_enum level)
{
    switch (level)
    {
    case spdlog::level::critical:
        return Severity::fatal;
    case spdlog::level::err:
        return Severity::error;
    case spdlog::level::warn:
        return Severity::warning;
    case spdlog::level::info:
        return Severity::info;
    case spdlog::level::debug:
        return Severity::debug;
    case spdlog::level::trace:
        return Severity::verbose;
    default:
        return Severity::none;
    }
}

// Hands each record to one of our receivers in the text layout.
class ForwardingSink final : public spdlog::sinks::base_sink<std::mutex>
{
public:
    // Shares ownership of the receiver, which therefore lives at least as long as a logger that
    // still has this sink.
    explicit ForwardingSink(std::shared_ptr<CLogSink> target) : m_Target(std::move(target)) {}
    const std::shared_ptr<CLogSink>& Target() const { return m_Target; }

protected:
    // Runs under the mutex of base_sink, so one receiver gets its records one at a time. The
    // receiver must not log through this logger from its Write: that would come back here and lock
    // the same non-recursive mutex again.
    void sink_it_(const spdlog::details::log_msg& msg) override
    {
        spdlog::memory_buf_t line;
        m_Formatter.format(msg, line);
        // A view into the local buffer, valid just during the receiver's Write; a receiver that
        // wants to keep the text has to copy it. The formatter's closing line break is cut off,
        // while line breaks inside the message stay.
        std::string_view text(line.data(), line.size());
        if (!text.empty() && text.back() == '\n')
            text.remove_suffix(1);
        m_Target->Write(FromSpdlog(msg.level), text);
    }
    void flush_() override {}

private:
    std::shared_ptr<CLogSink> m_Target;
    // A formatter of its own, so the receiver's layout does not depend on the one set on the base
    // sink.
    TextFormatter m_Formatter;
};

// Ignores case, so "trace.CSV" counts as CSV. The cast to unsigned char is needed because
// std::tolower is undefined for negative values.
bool IsCsvPath(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".csv";
}

// What the logger is rebuilt from. The mutex guards the other three members, and the sinks stand
// here as well as in the logger so that Init can attach them to a new one.
struct LoggerState
{
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> standardOutput;
    std::vector<std::shared_ptr<ForwardingSink>> added;
};

LoggerState& State()
{
    // Built on first use, so that logging also works from the constructors of static objects in
    // other source files.
    static LoggerState state;
    return state;
}

// Returns a counted copy: the caller can go on using its logger after the lock is released, even
// if Init or Shutdown replaces it meanwhile.
std::shared_ptr<spdlog::logger> CurrentLogger()
{
    LoggerState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.logger;
}

std::shared_ptr<spdlog::logger> MakeLogger()
{
    auto logger = std::make_shared<spdlog::logger>("omnivel");
    // Debug and verbose records are below this level and are dropped. Each record that passes is
    // also flushed, so little is lost if the program ends abruptly.
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::info);
    return logger;
}

// A writer on another thread may hold the current logger: a change of sinks goes to a copy that
// then takes its place (the caller holds the state's lock).
void ChangeSinks(LoggerState& state, const std::function<void(std::vector<spdlog::sink_ptr>&)>& change)
{
    // The copy shares the sinks themselves and takes over the levels; just the list of sinks is
    // its own. With no logger yet a fresh one is made, so a sink can be added before Init.
    auto logger = state.logger ? std::make_shared<spdlog::logger>(*state.logger) : MakeLogger();
    change(logger->sinks());
    state.logger = std::move(logger);
}

} // namespace

// Builds the new logger completely before taking the lock, so other threads go on logging to the
// old one while the file is opened. An empty path means no file. The result tells whether a file
// is written; the new logger takes effect either way, with standard output and the added
// receivers.
bool Init(const std::filesystem::path& path, std::size_t maxFileSize, std::size_t maxFiles)
{
    auto logger = MakeLogger();
    bool writesFile = false;
    if (!path.empty())
    {
        try
        {
            const bool csv = IsCsvPath(path);
            spdlog::file_event_handlers handlers;
            // For CSV the header is taken off the limit: with a header of 60 characters and a
            // maximum of 1000 bytes, 1000 - 60 - 1 leaves 939. A maximum no larger than header and
            // line break gives 1, because the unsigned subtraction would otherwise wrap to a huge
            // number.
            std::size_t limit = maxFileSize;
            if (csv)
            {
                // Every file starts with the header; a file reopened with content keeps its own.
                handlers.after_open = [](const spdlog::filename_t&, std::FILE* file)
                {
                    struct stat st
                    {
                    };
                    // Runs each time the sink opens a file, after a rotation too. Size 0 marks a
                    // new or emptied file; one continued from an earlier run already has content
                    // and gets no second header. fputs needs the header text to end in a zero
                    // byte.
                    if (fstat(fileno(file), &st) == 0 && st.st_size == 0)
                    {
                        std::fputs(CSV_HEADER.data(), file);
                        std::fputc('\n', file);
                    }
                };
                // The sink does not count the header in its size.
                limit = maxFileSize > CSV_HEADER.size() + 1 ? maxFileSize - CSV_HEADER.size() - 1 : 1;
            }
            // The sink counts only rotated files; the current file is one more.
            const std::size_t rotated = maxFiles > 1 ? maxFiles - 1 : 0;
            // With maxFiles 5, rotated is 4: the current file and four older ones. With 0 or 1 no
            // older file is kept, and the full file is emptied and started again. The false means
            // that opening does not rotate, so an existing file is continued.
            auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.string(), limit, rotated,
                                                                               false, handlers);
            if (csv)
                sink->set_formatter(std::make_unique<CsvFormatter>());
            else
                sink->set_formatter(std::make_unique<TextFormatter>());
            logger->sinks().push_back(std::move(sink));
            // Set last, after every step that can throw, so true means that the file sink really
            // is in the logger.
            writesFile = true;
        }
        catch (const std::exception&)
        {
            // A log file that cannot be opened loses its records; nothing is shown.
        }
    }

    LoggerState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.standardOutput)
        logger->sinks().push_back(state.standardOutput);
    for (const auto& sink : state.added)
        logger->sinks().push_back(sink);
    state.logger = std::move(logger);
    return writesFile;
}

void AddStandardOutputSink()
{
    LoggerState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // A second call changes nothing; otherwise each record would appear twice on standard output.
    if (state.standardOutput)
        return;
    state.standardOutput = std::make_shared<spdlog::sinks::stdout_sink_mt>();
    // The layout is set before the sink joins a logger, because from then on other threads may be
    // writing through it.
    state.standardOutput->set_formatter(std::make_unique<TextFormatter>());
    ChangeSinks(state, [&](std::vector<spdlog::sink_ptr>& sinks) { sinks.push_back(state.standardOutput); });
}

// A null receiver is ignored. There is no check for duplicates: a receiver added twice gets each
// record twice and needs two calls of RemoveSink.
void AddSink(std::shared_ptr<CLogSink> sink)
{
    if (!sink)
        return;
    LoggerState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    auto forwarding = std::make_shared<ForwardingSink>(std::move(sink));
    state.added.push_back(forwarding);
    ChangeSinks(state, [&](std::vector<spdlog::sink_ptr>& sinks) { sinks.push_back(forwarding); });
}

// Finds the wrapper by the receiver it holds and takes out the earliest match; an unknown receiver
// changes nothing. A thread that fetched the old logger just before may still deliver a record
// after this returns, and its reference keeps the receiver alive until then.
void RemoveSink(const std::shared_ptr<CLogSink>& sink)
{
    LoggerState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    const auto added = std::find_if(state.added.begin(), state.added.end(),
                                    [&](const auto& forwarding) { return forwarding->Target() == sink; });
    if (added == state.added.end())
        return;
    if (state.logger)
        ChangeSinks(state, [&](std::vector<spdlog::sink_ptr>& sinks)
                    { sinks.erase(std::remove(sinks.begin(), sinks.end(), *added), sinks.end()); });
    // Erased last, since the change of sinks above still reads the wrapper through this iterator.
    state.added.erase(added);
}

// Forgets the receivers and standard output too, so a later Init starts without them. The file is
// closed once the last thread still holding the old logger lets go of it.
void Shutdown()
{
    LoggerState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.logger.reset();
    state.standardOutput.reset();
    state.added.clear();
}

std::filesystem::path DefaultLogPath()
{
    // XDG_STATE_HOME comes first, then .local/state below HOME; a variable set to an empty text
    // counts as not set. With neither, the result is an empty path, which Init takes as "no file".
    // A folder that cannot be created is not reported here.
    std::filesystem::path folder;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && *state != '\0')
        folder = state;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        folder = std::filesystem::path(home) / ".local" / "state";
    else
        return {};
    folder /= "Vok";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // The name with its trailing underscore is kept on purpose: support staff look for this file.
    return folder / "omnivel_.log";
}

// Lets a caller skip the work of building a message that would be dropped, as the answer is false
// without a logger and for debug and verbose.
bool IsEnabled(Severity severity)
{
    const auto logger = CurrentLogger();
    return logger && logger->should_log(ToSpdlog(severity));
}

void Write(Severity severity, const void* object, std::string_view function, std::string_view message)
{
    const auto logger = CurrentLogger();
    if (!logger)
        return;
    // spdlog keeps a plain C string for the function, and a string_view need not end in a zero
    // byte, so a terminated copy is made. It lives until the synchronous log call below has
    // returned.
    const std::string functionText(function);
    t_RecordObject = object;
    // The message goes in as a finished text and not as a format string, so braces in it are
    // written as they are.
    logger->log(spdlog::source_loc{"", 0, functionText.c_str()}, ToSpdlog(severity),
                spdlog::string_view_t(message.data(), message.size()));
    // Cleared so that the pointer does not stay behind on this thread after the record is written.
    t_RecordObject = nullptr;
}

// Shortens a compiler's full signature to class and method. For "void ns::Class::method(int)" the
// bracket at position 22 cuts off the arguments, the last blank cuts off "void", and of
// "ns::Class::method" the part after the second-last "::" remains: "Class::method".
std::string FunctionName(std::string_view pretty)
{
    // The argument list starts at the first '(' outside template brackets.
    int depth = 0;
    std::size_t open = std::string_view::npos;
    for (std::size_t i = 0; i < pretty.size(); ++i)
    {
        // Depth counts open template brackets, so a '(' in a template argument such as
        // "std::function<void()>" is passed over. A '>' without an opening one, as in
        // "operator->", is ignored instead of making the depth negative.
        const char c = pretty[i];
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (c == '(' && depth == 0)
        {
            // "operator()" keeps its own brackets.
            if (i >= 8 && pretty.substr(i - 8, 8) == "operator" && i + 1 < pretty.size() &&
                pretty[i + 1] == ')')
                continue;
            open = i;
            break;
        }
    }
    // Without a bracket, open is still npos and the whole text is kept.
    std::string_view name = pretty.substr(0, open);
    // The return type ends at the last blank outside template brackets.
    depth = 0;
    // Walks backwards, so the bracket roles are swapped: '>' opens and '<' closes. In "void
    // Map<int, int>::find" the blank after the comma is passed over and the one after "void" is
    // taken. The test i-- > 0 also visits index 0 without letting the unsigned counter wrap.
    for (std::size_t i = name.size(); i-- > 0;)
    {
        const char c = name[i];
        if (c == '>')
            ++depth;
        else if (c == '<' && depth > 0)
            --depth;
        else if (c == ' ' && depth == 0)
        {
            name = name.substr(i + 1);
            break;
        }
    }
    // Keep the class and the method: drop enclosing namespaces.
    const std::size_t last = name.rfind("::");
    // A name with a single "::" stays whole, so "ns::f" keeps its qualifier. The test for last > 0
    // prevents last - 1 from wrapping for a name that begins with "::".
    if (last != std::string_view::npos && last > 0)
    {
        const std::size_t previous = name.rfind("::", last - 1);
        if (previous != std::string_view::npos)
            name = name.substr(previous + 2);
    }
    return std::string(name);
}

// Takes the way over the spdlog level, so the word is the same as in the log files; none gives
// "NONE". The text is a literal and need not be freed.
const char* SeverityName(Severity severity)
{
    return NameOf(ToSpdlog(severity));
}

// The pieces streamed into the record go out as a single message when it is destroyed, which for a
// temporary is the end of the full expression. Write itself drops records without a logger or
// below the level.
Record::~Record()
{
    Write(m_Severity, m_Object, FunctionName(m_PrettyFunction), m_Stream.str());
}

} // namespace Log
