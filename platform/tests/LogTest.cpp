/*
 * Log records are followed from the macros to the file or to an added sink. The log is shared by
 * the whole process: Init directs it to a file, the macros write to that file, and Shutdown ends
 * this until the next Init. The file's extension decides the format, plain text for .log and a
 * header line with separated fields for .csv in either case. Sinks are registered separately and
 * receive records even while no file is open.
 */
#include "platform/Log.h"
#include "TempFolder.h"
#include "platform/EntryPlogObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

std::vector<std::string> ReadLines(const fs::path& path)
{
    // A file that cannot be opened gives no lines, so callers check the count before they index.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class LogTest : public TempFolderTest
{
protected:
    void TearDown() override
    {
        // The log is closed before the base class clears up the folder that holds its file, and
        // the next test starts without an open log.
        Log::Shutdown();
        TempFolderTest::TearDown();
    }
};

class Relay
{
public:
    void Trip() const { LOG_WARNING_(this) << "tripped"; }
};

TEST(LogFunctionName, TrimsReturnTypeArgumentsAndNamespaces)
{
    // The expected name keeps the last class and the function, so Ns::Inner::CFoo::Run becomes
    // CFoo::Run. The colons inside a templated return type must not be taken for the function's
    // own, nor the parentheses of operator() for its argument list.
    const std::pair<const char*, const char*> cases[] = {
        {"bool CDataModelToHMI::GetAttribute(const pugi::xml_node&, const char*, std::string&)",
         "CDataModelToHMI::GetAttribute"},
        {"std::wstring CTimeUtilities::GetLocalizedTime(const std::string&, bool) const",
         "CTimeUtilities::GetLocalizedTime"},
        {"void Ns::Inner::CFoo::Run()", "CFoo::Run"},
        {"std::map<std::basic_string<char>, int> CCache::Get(int)", "CCache::Get"},
        {"int main()", "main"},
        {"void CFoo::operator()(int)", "CFoo::operator()"},
    };
    for (const auto& [pretty, expected] : cases)
        EXPECT_EQ(Log::FunctionName(pretty), expected) << pretty;
}

TEST_F(LogTest, TextRecordsCarryFunctionObjectAndDropDebug)
{
    const fs::path file = Folder() / "omnivel_.log";
    ASSERT_TRUE(Log::Init(file));
    Relay relay;
    relay.Trip();
    LOG_INFO << "info " << 42;
    LOG_DEBUG << "debug must not appear";
    LOG_VERBOSE << "verbose must not appear";
    EXPECT_FALSE(Log::IsEnabled(Log::Severity::debug));
    EXPECT_TRUE(Log::IsEnabled(Log::Severity::info));
    Log::Shutdown();

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    std::ostringstream pointer;
    // Formatted as an untyped pointer, to match the address that the record carries for the object
    // passed to the macro.
    pointer << static_cast<const void*>(&relay);
    EXPECT_NE(lines[0].find("WARN"), std::string::npos);
    EXPECT_NE(lines[0].find("[" + pointer.str() + "] [Relay::Trip] tripped"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("INFO  ["), std::string::npos) << lines[1];
    // Without an object the address is 0x0. The function is TestBody because the test framework
    // turns each test into a class named after the fixture and the test.
    EXPECT_NE(
        lines[1].find("[0x0] [LogTest_TextRecordsCarryFunctionObjectAndDropDebug_Test::TestBody] info 42"),
        std::string::npos)
        << lines[1];
}

TEST_F(LogTest, EntryAndExitRecordsNameTheSameFunction)
{
    const fs::path file = Folder() / "trace.CSV";
    ASSERT_TRUE(Log::Init(file));
    {
        // The inner scope makes the destructor write its exit record while the log is still open.
        // With the header that makes three lines.
        EntryPlogObject trace("COmnivelApp::Connect");
    }
    Log::Shutdown();
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], Log::CSV_HEADER);
    EXPECT_NE(lines[1].find(";EntryPlogObject::EntryPlogObject;\"Entered into COmnivelApp::Connect\""),
              std::string::npos)
        << lines[1];
    EXPECT_NE(lines[2].find(";EntryPlogObject::~EntryPlogObject;\"Exited from  COmnivelApp::Connect\""),
              std::string::npos)
        << lines[2];
}

TEST_F(LogTest, RollingKeepsFiveFilesEachWithOneHeader)
{
    const fs::path file = Folder() / "omnivel_.csv";
    constexpr std::size_t limit = 2000;
    ASSERT_TRUE(Log::Init(file, limit, 5));
    // The message alone is at least 46 characters, so 400 records need over 18,000 bytes, while
    // five files of 2000 hold 10,000. The log therefore has to roll and also discard its oldest
    // records.
    for (int i = 0; i < 400; ++i)
        LOG_ERROR << "record number " << i << " with \"quotes\"; and a separator";
    Log::Shutdown();

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Folder()))
        files.push_back(entry.path());
    EXPECT_EQ(files.size(), 5u);
    for (const auto& path : files)
    {
        // The limit covers the header as well, and a file may reach it but not pass it.
        EXPECT_LE(fs::file_size(path), limit) << path;
        const auto lines = ReadLines(path);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], Log::CSV_HEADER) << path;
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_NE(lines[i], Log::CSV_HEADER) << path;
    }
    // The newest records are in the current file.
    const auto current = ReadLines(file);
    EXPECT_NE(current.back().find("record number 399"), std::string::npos);
}

TEST_F(LogTest, ReopeningAnExistingCsvFileWritesNoSecondHeader)
{
    const fs::path file = Folder() / "omnivel_.csv";
    ASSERT_TRUE(Log::Init(file));
    LOG_INFO << "first run";
    Log::Shutdown();
    ASSERT_TRUE(Log::Init(file));
    LOG_INFO << "second run";
    Log::Shutdown();
    const auto lines = ReadLines(file);
    // One header and one record from each run: the second Init appends to the file and sees that
    // it already has its header.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], Log::CSV_HEADER);
    EXPECT_NE(lines[2].find("second run"), std::string::npos);
}

TEST_F(LogTest, DefaultPathIsInTheStateFolderWhichIsCreated)
{
    const char* saved = std::getenv("XDG_STATE_HOME");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_STATE_HOME", (Folder() / "state").c_str(), 1);
    const fs::path path = Log::DefaultLogPath();
    // Put back before the checks, and a variable that was unset is removed again rather than left
    // empty.
    if (saved)
        ::setenv("XDG_STATE_HOME", previous.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(path, Folder() / "state" / "Vok" / "omnivel_.log");
    EXPECT_TRUE(fs::is_directory(Folder() / "state" / "Vok"));
}

TEST_F(LogTest, WithoutAnInitNothingIsWrittenAndNothingFails)
{
    // Even the highest severity is off while there is neither a file nor a sink.
    EXPECT_FALSE(Log::IsEnabled(Log::Severity::fatal));
    LOG_ERROR << "goes nowhere";
    EXPECT_FALSE(Log::Init(""));
    LOG_ERROR << "still nowhere";
}

} // namespace

namespace
{

class CollectingSink : public Log::CLogSink
{
public:
    void Write(Log::Severity severity, std::string_view line) override
    {
        // The line is only a view, so it is copied to remain readable after the call.
        lines.emplace_back(std::string(Log::SeverityName(severity)) + "|" + std::string(line));
    }
    std::vector<std::string> lines;
};

TEST_F(LogTest, AnAddedSinkGetsEveryRecordAcrossInitUntilRemoved)
{
    auto sink = std::make_shared<CollectingSink>();
    Log::AddSink(sink);
    // No file is open yet, so this record reaches the sink alone.
    LOG_WARNING << "before any file";
    ASSERT_TRUE(Log::Init(Folder() / "omnivel_.log"));
    Relay relay;
    relay.Trip();
    LOG_DEBUG << "below the level";
    Log::RemoveSink(sink);
    LOG_ERROR << "after removal";

    // The two are the warning before Init and the one from Trip; the debug record is below the
    // level and the last one came after the removal.
    ASSERT_EQ(sink->lines.size(), 2u);
    EXPECT_NE(sink->lines[0].find("WARN|"), std::string::npos);
    EXPECT_NE(sink->lines[0].find("before any file"), std::string::npos);
    EXPECT_NE(sink->lines[1].find("[Relay::Trip] tripped"), std::string::npos) << sink->lines[1];
    EXPECT_EQ(sink->lines[1].find('\n'), std::string::npos);
    // The file got the records from its Init on, the removed sink's last one included.
    const std::vector<std::string> file = ReadLines(Folder() / "omnivel_.log");
    ASSERT_EQ(file.size(), 2u);
    EXPECT_NE(file[1].find("after removal"), std::string::npos);
}

} // namespace
