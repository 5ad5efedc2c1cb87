// The viewer's preference record in the machine hive, and the filters of the automatic channel
// display.
#include "platform/RegistryHive.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "viewer/CChannelFilters.h"
#include "viewer/CPreferences.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Sends XDG_CONFIG_HOME to the test's temporary folder before a test body runs, so the tests start
// without a stored preference record and leave the user's own configuration alone.
class PreferencesTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the next line already uses Folder().
        TempFolderTest::SetUp();
        m_Environment.Set("XDG_CONFIG_HOME", Folder().string());
    }
    // Commits raw values to the machine hive without going through the setters of CPreferences, so
    // a test can plant values as a foreign or damaged record would hold them. It returns void
    // because ASSERT_TRUE needs that.
    void Store(const std::function<void(CRegistryChanges&)>& change)
    {
        CRegistryChanges changes;
        change(changes);
        ASSERT_TRUE(CRegistryHive::Machine().Commit(changes));
    }

    // Held as a member so that the setting lasts for the whole test body and ends with the
    // fixture.
    CScopedEnvironment m_Environment;
};

TEST_F(PreferencesTest, WhatWasSavedIsLoadedAgain)
{
    CPreferences preferences;
    // The default is checked first: as 400 differs from the 640 saved below, the later check
    // cannot pass on a default.
    EXPECT_EQ(preferences.GetChannelWidth(), 400);
    preferences.SetChannelWidth(640);
    preferences.SetAnalogHeight(90);
    preferences.SetTimeAxis(true);
    preferences.SetSaveViewSettings(CViewerPreferences::SN_ASK);
    preferences.SetPrintMargin(3, 25);
    preferences.SetUserAnalogFilter("I*\nU L1,U L2");
    dt_log_font font;
    font.faceName = "DejaVu Sans Mono";
    font.height = -14;
    font.weight = 700;
    preferences.SetDisplayFont(font);
    ASSERT_TRUE(preferences.Save());

    // A second object is built after the save, and its constructor alone has to fetch the values
    // from the hive.
    const CPreferences loaded;
    EXPECT_EQ(loaded.GetChannelWidth(), 640);
    EXPECT_EQ(loaded.GetAnalogHeight(), 90);
    EXPECT_TRUE(loaded.GetTimeAxis());
    EXPECT_EQ(loaded.GetSaveViewSettings(), CViewerPreferences::SN_ASK);
    EXPECT_EQ(loaded.GetPrintMargin(3), 25);
    EXPECT_EQ(loaded.GetUserAnalogFilter(), "I*\nU L1,U L2");
    EXPECT_EQ(loaded.GetDisplayFont(), font);
    const CRegistryTree tree = CRegistryHive::Machine().Read();
    const dt_registry_value* stored = tree.FindValue(CPreferences::KEY, "DISPLAY_FONT");
    ASSERT_NE(stored, nullptr);
    // The face name starts at byte 28 and takes 32 units of two bytes: 28 + 64 = 92.
    EXPECT_EQ(stored->bytes.size(), 92U);
}

TEST_F(PreferencesTest, ValuesTheSheetCannotGiveTakeTheirDefaults)
{
    Store(
        [](CRegistryChanges& changes)
        {
            // Each bad value is replaced on its own: the width 0 reads as 400, the height -20,
            // stored as 0xFFFFFFEC, as 200, and the margin 5000 as 10, while the good margin 4 in
            // PRINT_OFFSET_0 stays.
            changes.SetDword(CPreferences::KEY, "DISP_CHANNEL_WIDTH", 0);
            changes.SetDword(CPreferences::KEY, "DISP_ANA_HEIGHT", static_cast<std::uint32_t>(-20));
            changes.SetDword(CPreferences::KEY, "SN_LOAD", 3);
            changes.SetDword(CPreferences::KEY, "SN_WRITE", 7);
            changes.SetDword(CPreferences::KEY, "PRINT_OFFSET_2", 5000);
            changes.SetDword(CPreferences::KEY, "PRINT_ANA_HEIGHT", 0);
            changes.SetDword(CPreferences::KEY, "PRINT_OFFSET_0", 4);
            // A face of 32 characters without its terminator, then bytes that are no font.
            std::vector<std::uint8_t> font = CPreferences::EncodeFont(dt_log_font());
            for (std::size_t i = 0; i < 32; ++i)
            {
                // Low byte first, as UTF-16 is stored here. The last round, i = 31, writes bytes
                // 90 and 91, the end of the 92, so the decoder has to stop by count and not by a
                // terminator.
                font[28 + 2 * i] = 'F';
                font[29 + 2 * i] = 0;
            }
            changes.SetBinary(CPreferences::KEY, "DISPLAY_FONT", font);
            changes.SetBinary(CPreferences::KEY, "PRINT_HEAD_FONT", {1, 2, 3});
        });
    const CPreferences preferences;
    EXPECT_EQ(preferences.GetChannelWidth(), 400);
    EXPECT_EQ(preferences.GetAnalogHeight(), 200);
    EXPECT_EQ(preferences.GetLoadViewSettings(), CViewerPreferences::SN_AUTOMATIC);
    EXPECT_EQ(preferences.GetSaveViewSettings(), CViewerPreferences::SN_AUTOMATIC);
    EXPECT_EQ(preferences.GetPrintMargin(2), 10);
    EXPECT_EQ(preferences.GetPrintMargin(0), 4);
    EXPECT_EQ(preferences.GetPrintAnalogHeight(), 50);
    EXPECT_EQ(preferences.GetDisplayFont().faceName, std::string(32, 'F'));
    EXPECT_EQ(preferences.GetPrintHeadFont(), CViewerPreferences().GetPrintHeadFont());
}

TEST_F(PreferencesTest, DisplayFactorsScaleTheSizesAndNeverShrinkThem)
{
    CPreferences preferences;
    // From the defaults 400 and 200 this gives 400 x 2.0 = 800 and 200 x 1.5 = 300.
    preferences.MultiplyDisplayFactors(2.0, 1.5);
    EXPECT_EQ(preferences.GetChannelWidthPixels(), 800);
    EXPECT_EQ(preferences.GetAnalogHeightPixels(), 300);
    // Both factors read back as 1.0 after this call: neither the 3.0 given beside the 0.5 nor the
    // earlier 2.0 and 1.5 remains.
    preferences.SetDisplayFactors(0.5, 3.0);
    double horizontal = 0.0, vertical = 0.0;
    preferences.GetDisplayFactors(horizontal, vertical);
    EXPECT_EQ(horizontal, 1.0);
    EXPECT_EQ(vertical, 1.0);
}

// ---- Filters ----

const std::string STAR = "*";

// A lone pattern is spread over rows, so IL* gives three, while the line of three patterns gives
// one row of three. Spaces and the carriage return are trimmed, an empty line makes no row, and
// IL9, which matches no channel, just drops out.
TEST(FilterTest, ALineOfOnePatternGivesARowPerChannel)
{
    const std::vector<std::string> names = {"IL1", "IL2", "IL3", "UL1", "UL2", "UL3"};
    EXPECT_EQ(BuildFilterGroups("IL" + STAR + "\nUL1,UL2,UL3", names),
              (std::vector<std::vector<std::string>>{{"IL1"}, {"IL2"}, {"IL3"}, {"UL1", "UL2", "UL3"}}));
    // A name matched twice in a line is listed once; another line lists it again.
    EXPECT_EQ(BuildFilterGroups(" UL1 , UL" + STAR + "\r\n\nUL1,IL9", names),
              (std::vector<std::vector<std::string>>{{"UL1", "UL2", "UL3"}, {"UL1"}}));
}

// The line of blanks gives no list at all, and the blanks round A and B are not part of the
// patterns.
TEST(FilterTest, ParsingKeepsEmptyPatternsBeforeCommas)
{
    EXPECT_EQ(ParseFilterText(",,\n   \nA , B"), (std::vector<dt_pattern_list>{{"", "", ""}, {"A", "B"}}));
    EXPECT_TRUE(MatchChannelNames({"A", ""}, {"", ""}).empty());
}

struct dt_match_case
{
    std::string name;
    std::string pattern;
    bool matches;
};

// A star in the name uses up the star of the pattern: for a*xc against a*c, the rest xc is then
// compared with c and fails. The question mark is an ordinary character, and case counts.
TEST(FilterTest, WildcardMatches)
{
    // The name has 264 characters, of which the first 260 are compared: 260 times x matches in
    // full, and the TAIL behind them is never seen.
    const std::string longName = std::string(260, 'x') + "TAIL";
    const dt_match_case cases[] = {
        {"IL1", STAR, true},
        {STAR + "IL1", STAR, false},
        {"abxc", "a" + STAR + "c", true},
        {"a" + STAR + "xc", "a" + STAR + "c", false},
        {"UL12", "UL1", false},
        {"UL12", "UL1" + STAR, true},
        {"I?1", "I?1", true},
        {"IX1", "I?1", false},
        {"il1", "IL1", false},
        {longName, std::string(260, 'x'), true},
        {longName, STAR + "TAIL", false},
        {"", STAR, true},
        {"Ä L1", "Ä" + STAR, true},
    };
    for (const dt_match_case& c : cases)
        EXPECT_EQ(WildcardMatch(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

} // namespace
