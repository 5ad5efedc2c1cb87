/*
 * Checks how a key's text describes a field in a 16-bit device word, and how values pass through
 * that field both ways. Parse fills the key, Format turns a raw word into text, and ParseText
 * followed by Encode turns text back into a word. A last test covers the encoding of passwords,
 * which needs no key.
 */
#include "legacy_gateway/LegacyValueKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(LegacyValueKey, KeysReadTheirFieldsAnywhereInTheLastElement)
{
    LegacyValueKey key;
    ASSERT_TRUE(LegacyValueKey::Parse("Settings/Group 1/U1_ID_0010_FACTOR_0.01_OFFSET_-10", key));
    // The object number is read as hexadecimal, so "0010" is 16. A key without a BITS field covers
    // the whole word, hence the mask 0xFFFF below.
    EXPECT_EQ(key.objectNumber, 0x10);
    EXPECT_EQ(key.bitMask, 0xFFFF);
    EXPECT_DOUBLE_EQ(key.factor, 0.01);
    EXPECT_DOUBLE_EQ(key.offset, -10);
    EXPECT_EQ(key.sign, '+');
    ASSERT_TRUE(LegacyValueKey::Parse("A/MODE_SELECTION_BITS_0F00_ID_0021_FACTOR_5", key));
    EXPECT_EQ(key.objectNumber, 0x21);
    EXPECT_EQ(key.bitMask, 0x0F00);
    EXPECT_TRUE(key.selection);
    // A selection has no scale: the factor 5 in the text is ignored. It also shows that the 0.01
    // of the earlier parse does not stay in the reused key.
    EXPECT_DOUBLE_EQ(key.factor, 1);
    // No object, an object of fewer than four hex digits, a key ending in "/", a bad bit field.
    for (const char* bad :
         {"A/U1_FACTOR_2", "A/U1_ID_01", "A/U1_ID_00G1", "A/U1_ID_0010/", "A/X_ID_0010_BITS_zz"})
        EXPECT_FALSE(LegacyValueKey::Parse(bad, key)) << bad;
}

TEST(LegacyValueKey, RawWordsReadAsTheirValues)
{
    struct dt_case
    {
        const char* element;
        std::uint16_t raw;
        const char* text;
    };
    // The value is the masked field, shifted down to bit 0, times the factor, plus the offset.
    // 0x04D2 is 1234, and 1234 * 0.01 - 10 gives 2.34. 0x0312 under mask 0x0F00 leaves 3, which a
    // selection writes as "_3". NSIGN reads the word as signed, so 0xFFFE is -2 instead of 65534.
    // An empty mask gives 0.
    const std::vector<dt_case> cases = {
        {"U1_ID_0010_FACTOR_0.01_OFFSET_-10", 0x04D2, "2.34"},
        {"TRIP_ID_00A3_BITS_0040", 0x0040, "1"},
        {"TRIP_ID_00A3_BITS_0040", 0xFFBF, "0"},
        {"MODE_ID_0021_BITS_0F00_SELECTION", 0x0312, "_3"},
        {"T_ID_0005_NSIGN", 0xFFFE, "-2"},
        {"T_ID_0005", 0xFFFE, "65534"},
        {"I_ID_0006_FACTOR_0.5", 25, "12.5"},
        {"I_ID_0006_FACTOR_1000", 1000, "1e+06"},
        {"Z_ID_0007_BITS_0000", 0xFFFF, "0"},
    };
    for (const dt_case& test : cases)
    {
        LegacyValueKey key;
        ASSERT_TRUE(LegacyValueKey::Parse(test.element, key)) << test.element;
        EXPECT_EQ(key.Format(test.raw), test.text) << test.element;
    }
}

TEST(LegacyValueKey, ValueTextsBecomeWordsOnlyWhenTheFieldHoldsThem)
{
    struct dt_case
    {
        const char* element;
        const char* text;
        std::uint16_t current;
        bool ok;
        std::uint16_t word;
    };
    // Encoding reverses the scaling: (2.34 + 10) / 0.01 is 1234, or 0x04D2. Bits outside the mask
    // come from the current word, so "_2" turns 0x0312 into 0x0212. A value too large for its
    // field is refused and not cut: 16 does not fit the four bits of 0x0F00, nor 2 the single bit
    // of 0x0040.
    const std::vector<dt_case> cases = {
        {"U1_ID_0010_FACTOR_0.01_OFFSET_-10", "2.34", 0, true, 0x04D2},
        {"MODE_ID_0021_BITS_0F00_SELECTION", "_2", 0x0312, true, 0x0212},
        {"T_ID_0005_NSIGN", "-2", 0, true, 0xFFFE},
        {"T_ID_0005_NSIGN", "-32769", 0, false, 0},
        {"T_ID_0005", "65535", 0, true, 0xFFFF},
        {"T_ID_0005", "65536", 0, false, 0},
        {"T_ID_0005", "-1", 0, false, 0},
        {"MODE_ID_0021_BITS_0F00_SELECTION", "_16", 0x0312, false, 0},
        {"TRIP_ID_00A3_BITS_0040", "1", 0x0001, true, 0x0041},
        {"TRIP_ID_00A3_BITS_0040", "2", 0x0001, false, 0},
        // A selection text must be "_" and a number; other keys take a number alone.
        {"MODE_ID_0021_BITS_0F00_SELECTION", "2", 0x0312, false, 0},
        {"MODE_ID_0021_BITS_0F00_SELECTION", "_", 0x0312, false, 0},
        {"MODE_ID_0021_BITS_0F00_SELECTION", "_2x", 0x0312, false, 0},
        {"T_ID_0005", "12abc", 0, false, 0},
        {"T_ID_0005", "", 0, false, 0},
        {"T_ID_0005", "nan", 0, false, 0},
    };
    for (const dt_case& test : cases)
    {
        SCOPED_TRACE(std::string(test.element) + " = " + test.text);
        LegacyValueKey key;
        ASSERT_TRUE(LegacyValueKey::Parse(test.element, key));
        double value = 0;
        std::uint16_t word = 0;
        // The two steps refuse different things, the first a malformed text and the second a value
        // the field cannot hold. A case passes only if both accept it.
        const bool ok = key.ParseText(test.text, value) && key.Encode(value, test.current, word);
        EXPECT_EQ(ok, test.ok);
        // The word in the table counts only for accepted cases; the 0 in the refused ones is a
        // filler.
        if (ok)
        {
            EXPECT_EQ(word, test.word);
        }
    }
}

TEST(LegacyValueKey, PasswordsEncodeAsNumbersOrFrontPanelKeys)
{
    struct dt_case
    {
        const char* text;
        // The encoded password, or -2 for a text that is refused.
        int code;
    };
    // "+-DH": + = 2 in bits 0-1, - = 1 in bits 6-7, D = 3 in bits 4-5, H = 0 in bits 2-3.
    const std::vector<dt_case> cases = {
        {"+-DH", 2 | 1 << 6 | 3 << 4},
        {"rE+u", 3 | 3 << 6 | 2 << 4},
        {"HSUH", 0},
        {"+-X+", -2},
        {"+-D", -2},
        {"", -2},
        {"1234", 1234},
        {"12ab", 12},
        {"abc1", 0},
        {"abcdefg1", -2},
    };
    // Texts of keys need exactly four known ones. A text with a digit is read as a number up to
    // its first other character, so "12ab" gives 12 and "abc1" gives 0.
    for (const dt_case& test : cases)
        EXPECT_EQ(EncodeLegacyPassword(test.text), test.code) << test.text;
}
