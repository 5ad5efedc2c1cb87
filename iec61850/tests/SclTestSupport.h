#pragma once

// What the SCL library's tests share: the sample files, the schema folder of the build, xmllint as
// the independent judge of schema validity, small SCL documents to start from, and a fixture that
// leaves the process-wide message log and facade as each test expects them.

#include "iec61850/LoggerEngine.h"
#include "iec61850/SclSettings.h"
#include "iec61850/SclXmlDocument.h"
#include "platform/ProcessLauncher.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace SclTest
{

inline std::filesystem::path SamplePath(const std::string& name)
{
    return std::filesystem::path(KESTRION_SOURCE_DIR) / "samples" / name;
}

inline std::string Sample(const std::string& name)
{
    return ReadFile(SamplePath(name));
}

inline std::string SchemaPath(const std::string& version)
{
    return std::string(SCL_SCHEMA_DIR) + "/" + version + "/SCL.xsd";
}

// xmllint's verdict on a file: its exit code (0 valid).
inline int Xmllint(const std::filesystem::path& file, const std::string& version)
{
    const std::filesystem::path xmllint = FindProgramOnPath("xmllint");
    std::string error;
    return RunProgram(xmllint, {"--noout", "--nonet", "--schema", SchemaPath(version), file.string()}, error);
}

// The entries of the message log with the code.
inline std::vector<SclLogEntry> EntriesWithCode(int code)
{
    std::vector<SclLogEntry> found;
    for (const SclLogEntry& entry : IEC61850::LoggerEngine::GetInstance().Entries())
        if (entry.m_code == code)
            found.push_back(entry);
    return found;
}

inline std::vector<int> Codes(int level = IEC61850::ML_ANY)
{
    std::vector<int> codes;
    for (const SclLogEntry& entry : IEC61850::LoggerEngine::GetInstance().GetEntries(level, IEC61850::VC_ANY))
        codes.push_back(entry.m_code);
    return codes;
}

inline bool Logged(int code)
{
    return !EntriesWithCode(code).empty();
}

// The log as lines of level, code and text, for the messages of failed expectations.
inline std::string DumpLog()
{
    std::string dump;
    for (const SclLogEntry& entry : IEC61850::LoggerEngine::GetInstance().Entries())
        dump +=
            std::to_string(entry.m_level) + " " + std::to_string(entry.m_code) + " " + entry.m_text + "\n";
    return dump;
}

inline std::string Repeat(const std::string& part, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

inline int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Everything is stored and nothing printed, with an empty log; the facade back at its defaults.
class LogTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        // The facade first: its holders set the thresholds when they are made.
        SclSettings& settings = SclSettings::GetInstance();
        settings.SetVersion("v3.3");
        settings.SetValidateSchema(true);
        settings.SetSchemaLocation(SchemaPath("v3.3"));
        IEC61850::LoggerEngine& log = IEC61850::LoggerEngine::GetInstance();
        log.Clear();
        log.SetContext(IEC61850::VC_DEFAULT);
        log.SetThreshold(0, INT_MAX);
        log.SetThreshold(1, 0);
        log.SetThreshold(2, INT_MAX);
        settings.SetTextLimit(SclXmlDocument::DEFAULT_TEXT_LIMIT);
    }
};

} // namespace SclTest
