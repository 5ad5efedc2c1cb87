// The private-profile reader: names without regard to case, the first of a name counting,
// comments, quotes, integers as the profile calls read them, and files in UTF-16.
#include "platform/PrivateProfile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace
{

// The text mixes CRLF and LF line ends, repeats a key in another case and opens [INFO] a second
// time, so one Parse call meets all of these together.
TEST(PrivateProfile, ReadsSectionsKeysAndIntegersAsTheProfileCallsDo)
{
    CPrivateProfile profile;
    profile.Parse("; a comment\r\n"
                  "orphan=1\r\n"
                  "[INFO]\r\n"
                  "  Version = 3 \r\n"
                  "NEGATIVE=-12\r\n"
                  "HEX=0x1F\r\n"
                  "TRAILING=42abc\r\n"
                  "WORD=abc\r\n"
                  "EMPTY=\r\n"
                  "HUGE=99999999999\r\n"
                  "version=7\r\n"
                  "[a_channel_1]\n"
                  "UNIT=\"kV \"\n"
                  "NAME_E='Phase L1'\n"
                  "NAME_D=\"half\n"
                  ";UNIT=A\n"
                  "[INFO]\n"
                  "LATER=5\n");
    EXPECT_TRUE(profile.HasSection("info"));
    EXPECT_FALSE(profile.HasSection("PARAMS"));
    struct Case
    {
        const char* key;
        long expected;
    };
    // The default of 16 tells two cases apart: WORD has text without digits and gives 0, while
    // EMPTY has no text and gives the default just as MISSING does. VERSION is 3 because the later
    // "version=7" is ignored, HUGE stops at the largest 32-bit signed number, and LATER is found
    // although it stands in the second [INFO] block.
    for (const Case& c :
         {Case{"VERSION", 3}, Case{"negative", -12}, Case{"HEX", 31}, Case{"TRAILING", 42}, Case{"WORD", 0},
          Case{"EMPTY", 16}, Case{"MISSING", 16}, Case{"HUGE", 2147483647}, Case{"LATER", 5}})
        EXPECT_EQ(profile.GetInt("INFO", c.key, 16), c.expected) << c.key;
    // Keys before the first section belong to none.
    EXPECT_EQ(profile.GetInt("", "orphan", -1), -1);
    // A matching pair of quotes is removed, but the blank inside it stays.
    EXPECT_EQ(profile.GetString("A_CHANNEL_1", "UNIT", ""), "kV ");
    EXPECT_EQ(profile.GetString("A_CHANNEL_1", "NAME_E", ""), "Phase L1");
    // An opening quote without its partner is part of the value. The commented-out UNIT line after
    // it changes nothing.
    EXPECT_EQ(profile.GetString("A_CHANNEL_1", "NAME_D", ""), "\"half");
    EXPECT_EQ(profile.GetString("A_CHANNEL_2", "UNIT", "none"), "none");
}

class PrivateProfileFile : public TempFolderTest
{
};

TEST_F(PrivateProfileFile, InUtf16WithAMarkAndFilesThatCannotBeRead)
{
    // "[S]\r\nUNIT=°C\r\nNAME=Ω𝄞\r\n" in UTF-16LE with its mark, and an unpaired surrogate.
    std::u16string text = u"\uFEFF[S]\r\nUNIT=\u00B0C\r\nNAME=\u03A9\U0001D11E\r\nBAD=\xD800x\r\n";
    std::string bytes;
    // Each unit is written low byte first, so the file is little-endian on any host: U+00B0
    // becomes B0 00.
    for (const char16_t unit : text)
    {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    WriteFile(Path("wide.ini"), bytes);
    CPrivateProfile profile;
    ASSERT_TRUE(profile.Load(Path("wide.ini").string()));
    EXPECT_EQ(profile.GetString("s", "unit", ""), "\u00B0C");
    EXPECT_EQ(profile.GetString("S", "NAME", ""), "\u03A9\U0001D11E");
    // A surrogate without its partner turns into U+FFFD, and the character after it is kept.
    EXPECT_EQ(profile.GetString("S", "BAD", ""), "\uFFFDx");

    WriteFile(Path("mark.ini"), "\xEF\xBB\xBF[S]\nK=1\n");
    ASSERT_TRUE(profile.Load(Path("mark.ini").string()));
    EXPECT_EQ(profile.GetInt("S", "K", 0), 1);

    // A failed Load also drops what the object held before, so section S from mark.ini is gone.
    EXPECT_FALSE(profile.Load(Path("missing.ini").string()));
    EXPECT_FALSE(profile.HasSection("S"));
    // The file is eight bytes over the limit. Its first lines are valid, so the 9 below shows that
    // nothing of an oversized file is taken.
    WriteFile(Path("huge.ini"), "[S]\nK=1\n" + std::string(CPrivateProfile::MAX_FILE_SIZE, ';'));
    EXPECT_FALSE(profile.Load(Path("huge.ini").string()));
    EXPECT_EQ(profile.GetInt("S", "K", 9), 9);
}

} // namespace
