// The message texts, the catalogue, the message log with its thresholds, filters, counters, records
// and summary, and the result holders that record into it.

#include "SclTestSupport.h"

#include "iec61850/SclMessageCatalogue.h"
#include "iec61850/SclResult.h"

#include <unistd.h>

using IEC61850::LoggerEngine;
using namespace IEC61850;

namespace
{

// The log is one instance for the whole process, so entries, context and thresholds left by one
// test would show up in the next. The exact counts below hold only because each test starts from
// the state the base fixture sets up.
class SclLogTest : public SclTest::LogTest
{
protected:
    LoggerEngine& m_Log = LoggerEngine::GetInstance();
};

TEST(SclTextTest, FormatsArgumentsInOrderAndNeverReadsAnArgumentAsAFormat)
{
    EXPECT_EQ(FormatText("  Element: %s exceedes max value: %d. Total number: %d.", {"DataSet.max", 10, 11}),
              "  Element: DataSet.max exceedes max value: 10. Total number: 11.");
    // The argument itself holds conversions. They come out unchanged, so inserted text is not
    // scanned a second time.
    EXPECT_EQ(FormatText("%s", {"%s%n%d 100%"}), "%s%n%d 100%");
    // %i and %ld take numbers like %d, and %% uses up no argument. The closing %s finds both
    // arguments already taken and stays in the text as it is.
    EXPECT_EQ(FormatText("%i%% of %ld, %s", {50, 7L}), "50% of 7, %s");
    EXPECT_EQ(FormatText("%x stays", {1}), "%x stays");
}

TEST(SclTextTest, ALongTextIsCutAtACharacterBoundary)
{
    // One byte below the limit, followed by two characters of two bytes each. The first of them
    // would fill bytes LIMIT and LIMIT + 1, so cutting at the limit would leave half a character;
    // the result therefore ends at LIMIT - 1.
    std::string text(SCL_TEXT_LIMIT - 1, 'a');
    text += "\xc3\xa4\xc3\xa4";
    const std::string cut = FormatText("%s", {text});
    EXPECT_EQ(cut.size(), SCL_TEXT_LIMIT - 1);
    // With one-byte characters no step back is needed, and the text fills the limit exactly.
    EXPECT_EQ(FormatText("%s", {std::string(5000, 'b')}).size(), SCL_TEXT_LIMIT);
}

TEST(SclTextTest, TheCatalogueHoldsItsCodesAndAFallback)
{
    EXPECT_EQ(SclCatalogueSize(), 94u);
    EXPECT_EQ(SclCatalogueText(0), "");
    EXPECT_EQ(SclCatalogueText(118), "  Couldn't find node: '%s'");
    EXPECT_EQ(SclCatalogueText(150), "Comparing users CID with device ICD failed!\r\n");
    // Code 185 has the same text as the fallback for an unknown code such as -3, so the text alone
    // does not tell whether a code is in the catalogue.
    EXPECT_EQ(SclCatalogueText(185), "No error message available for ErrorCode!");
    EXPECT_EQ(SclCatalogueText(-3), "No error message available for ErrorCode!");
}

TEST_F(SclLogTest, TheInitialThresholdsStoreWarningsAndAboveAndPrintNothing)
{
    // Target 1 is the list of stored entries; 0 is the console and 2 is messages.log. The
    // threshold is set here because the fixture leaves it at 0, where debug messages are stored as
    // well.
    m_Log.SetThreshold(1, ML_WARNING);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(m_Log.LogWarning(1, "stored"));
    EXPECT_TRUE(m_Log.LogError(118, "stored too"));
    EXPECT_FALSE(m_Log.LogInfo(302, "not stored"));
    EXPECT_FALSE(m_Log.LogDebug(205, "not stored"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(SclTest::Codes(), (std::vector<int>{1, 118}));
    EXPECT_TRUE(m_Log.HasErrors());
}

TEST_F(SclLogTest, FiltersGiveEntriesByLevelAndContext)
{
    m_Log.SetContext(VC_SCD_FILE);
    m_Log.LogError(118, "a");
    m_Log.LogWarning(1, "b");
    m_Log.SetContext(VC_XML_SCHEMA);
    m_Log.LogError(185, "c");
    m_Log.LogDebug(203, "d");
    EXPECT_EQ(m_Log.GetEntries(ML_ANY, VC_ANY).size(), 4u);
    EXPECT_EQ(m_Log.GetEntries(ML_ERROR, VC_ANY).size(), 2u);
    EXPECT_EQ(m_Log.GetEntries(ML_ANY, VC_SCD_FILE).size(), 2u);
    // A minimum level takes in everything above it: errors a and c and warning b count, debug
    // message d does not.
    EXPECT_EQ(m_Log.GetEntriesAtLeast(ML_WARNING).size(), 3u);
    EXPECT_EQ(m_Log.GetEntriesAtLeast(ML_ANY).size(), 4u);
    EXPECT_EQ(m_Log.LastText(ML_ERROR, VC_ANY), "c");
    EXPECT_EQ(m_Log.LastText(ML_INFO, VC_ANY), "");
}

TEST_F(SclLogTest, GroupCountersAndContextsArePushedAndCleared)
{
    m_Log.CountGroup(SG_FCDA_REFERENCES);
    m_Log.CountGroup(SG_DATA_SETS);
    // A group number out of range is ignored when counting and answered with -1 when reading, so
    // -1 can be told from a group that was never counted.
    m_Log.CountGroup(7);
    EXPECT_EQ(m_Log.GetGroupCount(SG_FCDA_REFERENCES), 1);
    EXPECT_EQ(m_Log.GetGroupCount(SG_DATA_SETS), 1);
    EXPECT_EQ(m_Log.GetGroupCount(6), -1);
    EXPECT_EQ(m_Log.GetGroupCount(-1), -1);

    m_Log.SetContext(VC_SCD_FILE);
    m_Log.PushContext(VC_XML_SYNTAX);
    // The threshold is changed inside the pushed context. Popping brings back the threshold as
    // well as the context, so a stage can change both without disturbing its caller.
    m_Log.SetThreshold(1, ML_ERROR);
    EXPECT_EQ(m_Log.Context(), VC_XML_SYNTAX);
    m_Log.PopContext();
    EXPECT_EQ(m_Log.Context(), VC_SCD_FILE);
    EXPECT_EQ(m_Log.Threshold(1), 0);

    m_Log.LogError(118, "x");
    m_Log.Clear();
    EXPECT_TRUE(m_Log.Entries().empty());
    EXPECT_EQ(m_Log.GetGroupCount(SG_DATA_SETS), 0);
}

TEST_F(SclLogTest, ARecordNamesTimeLevelCodeTextAndContext)
{
    // Time 0 makes the record predictable. The expected text is the epoch in UTC, so a record
    // written in another local time would not match.
    SclLogEntry entry{0, VC_SCD_FILE, ML_ERROR, 118, "  Couldn't find node: '/SCL'"};
    EXPECT_EQ(LoggerEngine::FormatRecord(entry),
              "\nTime:Thu Jan  1 00:00:00 1970\nError - code: 118\n"
              "  Couldn't find node: '/SCL' in the context: SCD file validation\n");
    // A level and a context without a name do not fail: the level line shrinks to the bare code,
    // and the context name is left empty.
    entry.m_level = 7;
    entry.m_context = 20;
    EXPECT_EQ(LoggerEngine::FormatRecord(entry),
              "\nTime:Thu Jan  1 00:00:00 1970\n118\n  Couldn't find node: "
              "'/SCL' in the context: \n");
    EXPECT_EQ(LoggerEngine::ContextName(VC_DEFAULT), "Default ");
    EXPECT_EQ(LoggerEngine::ContextName(VC_SUMMARY), "SCL Summary");
}

TEST_F(SclLogTest, RecordsGoToTheConsoleAndToMessagesLogFromTheirThresholds)
{
    CTempFolder folder("scl-log");
    const std::filesystem::path previous = std::filesystem::current_path();
    // messages.log is created in the current directory, so the test moves into a temporary folder.
    // It moves back before the checks, so that a failing check cannot leave later tests in a
    // folder that is gone.
    std::filesystem::current_path(folder.Get());
    m_Log.SetThreshold(0, ML_ERROR);
    m_Log.SetThreshold(2, ML_WARNING);
    testing::internal::CaptureStdout();
    m_Log.LogWarning(1, "only in the file");
    m_Log.LogError(118, "  Couldn't find node: '%s'", {"/SCL/IED"});
    const std::string printed = testing::internal::GetCapturedStdout();
    std::filesystem::current_path(previous);

    EXPECT_EQ(SclTest::Count(printed, "code: "), 1);
    EXPECT_NE(printed.find("Error - code: 118\n  Couldn't find node: '/SCL/IED' in the context"),
              std::string::npos);
    // The file has the lower threshold and gets both records, while the console got the error
    // only: each target filters by itself.
    const std::string file = ReadFile(folder.Path("messages.log"));
    EXPECT_EQ(SclTest::Count(file, "\nTime:"), 2);
    EXPECT_NE(file.find("Warning - code: 1\nonly in the file in the context: Default \n"), std::string::npos);
}

TEST_F(SclLogTest, TheSummaryCountsErrorsWarningsContextsAndGroups)
{
    // A summary of an empty log still writes its three entries, and a verdict without findings is
    // only information, code 303.
    m_Log.WriteSummary();
    const std::vector<SclLogEntry> clean = m_Log.GetEntries(ML_ANY, VC_SUMMARY);
    ASSERT_EQ(clean.size(), 3u);
    EXPECT_EQ(clean[0].m_code, 302);
    EXPECT_EQ(clean[1].m_code, 303);
    EXPECT_EQ(clean[1].m_level, ML_INFO);
    EXPECT_EQ(clean[1].m_text, "The validation finished with 0 errors and 0 warnings.");
    EXPECT_EQ(clean[2].m_text.rfind("The validation was executed in 0 areas", 0), 0u);

    m_Log.Clear();
    m_Log.SetContext(VC_SCD_FILE);
    m_Log.LogWarning(1, "w");
    // The group counter is raised without any message, which shows that the numbers in the summary
    // come from the counters and not from the entries.
    m_Log.CountGroup(SG_EXTREF_ENTRIES);
    m_Log.WriteSummary();
    // One warning moves the verdict from code 303 to code 80 at warning level, and the noun
    // follows the number: "0 warnings" but "1 warning".
    EXPECT_EQ(SclTest::EntriesWithCode(80).at(0).m_text,
              "The validation finished with 0 errors and 1 warning.");
    EXPECT_EQ(SclTest::EntriesWithCode(80).at(0).m_level, ML_WARNING);
    EXPECT_NE(SclTest::EntriesWithCode(304).at(0).m_text.find(
                  "in 1 areas in which following numbers of groups were checked:\r\n FCDA references: 0\r\n "
                  "DataSets: 0\r\n ExtRef entries: 1\r\n"),
              std::string::npos);

    // The log is not cleared here, so the second summary sees the earlier warning too. The error
    // outranks it and the verdict becomes code 180.
    m_Log.LogError(118, "e");
    m_Log.WriteSummary();
    EXPECT_EQ(SclTest::EntriesWithCode(180).at(0).m_level, ML_ERROR);
    // The summary is filed under its own context but must hand back the one the caller had set.
    EXPECT_EQ(m_Log.Context(), VC_SCD_FILE);
}

TEST_F(SclLogTest, AHolderRecordsEachCodeAtTheLevelOfItsRange)
{
    // The entries checked at the end carry the context given here, not the one the log is set to.
    SclResult result(VC_SCD_FILE_INTERNAL, SclResult::Kind::internalHolder);
    EXPECT_EQ(result.Code(), 200);
    result.Report(205);
    result.Report(302);
    result.Report(2, {});
    // Code 400 belongs to no range: it raises no flag and is missing from the logged codes below.
    result.Report(400);
    EXPECT_TRUE(result.HasDebug());
    EXPECT_TRUE(result.HasInfo());
    EXPECT_TRUE(result.HasWarning());
    EXPECT_FALSE(result.HasError());
    // Debug, info and warning codes set their flags but leave the code at its initial 200; only
    // success or an error replaces it.
    EXPECT_EQ(result.Code(), 200);
    // Success sets the code to 0, drops the flags gathered so far and writes no entry.
    result.Report(0);
    EXPECT_EQ(result.Code(), 0);
    EXPECT_FALSE(result.HasWarning());
    result.Report(118, {"/SCL"});
    EXPECT_EQ(result.Code(), 118);
    EXPECT_EQ(result.ErrorText(), "  Couldn't find node: '/SCL'");
    EXPECT_EQ(SclTest::Codes(), (std::vector<int>{205, 302, 2, 118}));
    for (const SclLogEntry& entry : m_Log.Entries())
        EXPECT_EQ(entry.m_context, VC_SCD_FILE_INTERNAL);
}

TEST_F(SclLogTest, AnErrorStaysRecordedWhetherOrNotTheLogStoredIt)
{
    SclResult result(VC_SCD_FILE, SclResult::Kind::publicHolder);
    // Code and text are kept in the holder itself. A caller can therefore ask it about the failure
    // although the log is empty.
    result.ReportText(150, "not stored");
    EXPECT_TRUE(result.HasError());
    EXPECT_EQ(result.Code(), 150);
    EXPECT_EQ(result.ErrorText(), "not stored");
    EXPECT_TRUE(m_Log.Entries().empty());
    // A success afterwards does not undo it.
    result.Report(0);
    EXPECT_TRUE(result.HasError());
    EXPECT_EQ(result.Code(), 150);

    SclResult other(VC_SCD_FILE, SclResult::Kind::publicHolder);
    // Taking over returns true because the source has failed, and it copies both code and text, so
    // the cause survives the way up through several holders.
    EXPECT_TRUE(other.TakeOverFailure(result));
    EXPECT_EQ(other.Code(), 150);
    EXPECT_EQ(other.ErrorText(), "not stored");
    EXPECT_FALSE(other.IsOK());
    EXPECT_EQ(other.ErrorText(), result.ErrorText());
    // A holder nobody has reported to already carries an error text, so forgetting to report does
    // not look like success.
    SclResult fresh(VC_SCD_FILE, SclResult::Kind::publicHolder);
    EXPECT_EQ(fresh.ErrorText(), "  Interface is not initialized!");
}

} // namespace
