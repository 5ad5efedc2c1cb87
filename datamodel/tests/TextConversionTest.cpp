#include "datamodel/TextConversion.h"

#include <gtest/gtest.h>

namespace
{

TEST(TextConversion, StopsAtTheFirstZeroAndKeepsNonAscii)
{
    EXPECT_EQ(WideToUtf8(u""), "");
    EXPECT_EQ(WideToUtf8(std::u16string(u"ab\0cd", 5)), "ab");
    EXPECT_EQ(Utf8ToWide(std::string("ab\0cd", 5)), u"ab");
    // An umlaut stored as two UTF-8 bytes is one wide character.
    EXPECT_EQ(Utf8ToWide("Ger\xC3\xA4t"), u"Ger\u00e4t");
    EXPECT_EQ(Utf8ToWide("Ger\xC3\xA4t").size(), 5u);
    // Runs of ASCII up to the last code of it, between and after other characters.
    EXPECT_EQ(Utf8ToWide("\x7F\x01,\xC3\xA4\xC3\xA4"
                         "ab\x7F\xE2\x82\xAC\n"),
              u"\x7F\x01,\u00e4\u00e4"
              u"ab\x7F\u20AC\n");
    // Outside the basic plane: a surrogate pair.
    EXPECT_EQ(Utf8ToWide("\xF0\x9F\x94\x8C"), u"\U0001F50C");
    EXPECT_EQ(WideToUtf8(u"\U0001F50C"), "\xF0\x9F\x94\x8C");
}

TEST(TextConversion, InvalidSequencesBecomeReplacementCharacters)
{
    EXPECT_EQ(Utf8ToWide("a\xC3"), u"a\uFFFD");       // cut off
    EXPECT_EQ(Utf8ToWide("\xC0\xAF"), u"\uFFFD");     // overlong
    EXPECT_EQ(Utf8ToWide("\xED\xA0\x80"), u"\uFFFD"); // encoded surrogate
    EXPECT_EQ(WideToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
}

} // namespace
