/*
 * Checks how numbers and messages become text, byte for byte. The number functions differ in what
 * they keep: a fixed count of decimals, no trailing zeros, six significant digits, or enough
 * digits to restore the same double. The message functions fill marks in a template and shorten
 * UTF-8 text to a number of bytes.
 */
#include "TempFolder.h"
#include "TestLocale.h"

#include "viewer/ValueText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace
{

TEST(ValueTextTest, FixedRoundsLikePrintf)
{
    // The double nearest 12.345 lies just above it, so it rounds up. The next three are exact ties
    // and go to the even digit.
    EXPECT_EQ(ValueText::Fixed(12.345, 2), "12.35");
    EXPECT_EQ(ValueText::Fixed(0.5, 0), "0");
    EXPECT_EQ(ValueText::Fixed(1.5, 0), "2");
    EXPECT_EQ(ValueText::Fixed(-0.25, 1), "-0.2");
    EXPECT_EQ(ValueText::Fixed(0.02, 10), "0.0200000000");
}

TEST(ValueTextTest, TrimmedDropsTrailingZerosAndPoint)
{
    EXPECT_EQ(ValueText::Trimmed(3.0), "3");
    EXPECT_EQ(ValueText::Trimmed(-0.25), "-0.25");
    EXPECT_EQ(ValueText::Trimmed(12.5), "12.5");
    EXPECT_EQ(ValueText::Trimmed(0.0), "0");
}

TEST(ValueTextTest, GeneralHasSixSignificantDigits)
{
    EXPECT_EQ(ValueText::General(0.0), "0");
    EXPECT_EQ(ValueText::General(50.0), "50");
    EXPECT_EQ(ValueText::General(1234567.0), "1.23457e+06");
    // Down to an exponent of -4 the general form writes no exponent.
    EXPECT_EQ(ValueText::General(0.000125), "0.000125");
}

TEST(ValueTextTest, ExactReadsBackAsTheSameDouble)
{
    for (const double value : {0.1, 1000.0 / 0.520833, 200.0 / 99999.0, 1e-7, 4000.0, -2.5})
    {
        const std::string text = ValueText::Exact(value);
        EXPECT_EQ(std::stod(text), value) << text;
    }
    EXPECT_EQ(ValueText::Exact(4000.0), "4000");
    EXPECT_EQ(ValueText::Exact(1920.0), "1920");
}

// The numbers keep their point whatever the process's numeric locale says.
TEST(ValueTextTest, AlwaysWritesAPoint)
{
    CTempFolder folder("viewer-locale");
    CScopedEnvironment environment;
    if (!BuildTestLocale(environment, folder.Get(), "de_DE", "de_DE.UTF-8") ||
        std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale could be built";
    // The locale belongs to the whole process, so the texts are collected first and "C" is set
    // again before any check can fail.
    const std::string fixed = ValueText::Fixed(1.5, 1);
    const std::string trimmed = ValueText::Trimmed(2.25);
    const std::string general = ValueText::General(0.5);
    const std::string exact = ValueText::Exact(0.1);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(fixed, "1.5");
    EXPECT_EQ(trimmed, "2.25");
    EXPECT_EQ(general, "0.5");
    EXPECT_EQ(exact, "0.1");
}

TEST(ViewerTextTest, FillReplacesTheMarksInOrder)
{
    EXPECT_EQ(ViewerText::Fill("The DLL\n<%s>\nis needed", {"Mardusk.so"}),
              "The DLL\n<Mardusk.so>\nis needed");
    // The letter and width of a mark do not matter, since the values are ready-made texts; a
    // doubled percent sign becomes one and uses up no value.
    EXPECT_EQ(ViewerText::Fill("%s.%g and %03d %%", {"a", "5", "007"}), "a.5 and 007 %");
    // A text with a mark of its own stays as it is.
    EXPECT_EQ(ViewerText::Fill("%s", {"%s%n"}), "%s%n");
    // A mark without a value stays as it is.
    EXPECT_EQ(ViewerText::Fill("x%sy%d", {"1"}), "x1y%d");
}

TEST(ViewerTextTest, CutNeverSplitsACharacter)
{
    // The limit counts bytes, not characters.
    EXPECT_EQ(ViewerText::CutUtf8("abc", 5), "abc");
    EXPECT_EQ(ViewerText::CutUtf8("abcdef", 3), "abc");
    // "ä" is two bytes: a cut after its first byte goes before it.
    EXPECT_EQ(ViewerText::CutUtf8("a\xC3\xA4", 2), "a");
    EXPECT_EQ(ViewerText::CutUtf8("a\xC3\xA4", 3), "a\xC3\xA4");
    // Four bytes of U+1F600.
    EXPECT_EQ(ViewerText::CutUtf8("\xF0\x9F\x98\x80z", 3), "");
}

} // namespace
