// The numeric edit's rules: the formatter in double precision, the validity of a text, the steps
// of the arrows held within the range, which typed characters go in, and numbers read as the C
// library reads them but never as names, hex forms or overflows.
#include "dialogs/CNumEditRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The decimals given to Format are a minimum: 1234567.89 with 0 still prints two, and
// GetDecimalsCount then reports those two. Rounding noise does not count, so 0.1 + 0.2 prints as
// 0.30; negative zero loses its sign, and 1e-30 stops at MAX_DECIMALS.
TEST(CNumEditRulesTest, FormatsWithTheDecimalsTheValueNeeds)
{
    struct Case
    {
        double x;
        int decimals;
        const char* text;
        int count;
    };
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so printing it exactly
    // needs a double throughout.
    const Case cases[] = {
        {12.5, 2, "12.50", 2},
        {16777217, 0, "16777217", 0},
        {1234567.89, 2, "1234567.89", 2},
        {1234567.89, 0, "1234567.89", 2},
        {0.1 + 0.2, 2, "0.30", 2},
        {-0.0, 1, "0.0", 1},
        {1.5, 0, "1.5", 1},
        {1e-30, 0, "0.00000000000000000000", CNumEditRules::MAX_DECIMALS},
        {-3.25, 4, "-3.2500", 4},
    };
    for (const Case& c : cases)
    {
        CNumEditRules rules;
        EXPECT_EQ(rules.Format(c.x, c.decimals), c.text) << c.x;
        EXPECT_EQ(rules.GetDecimalsCount(), c.count) << c.x;
    }
    // The largest double prints in full, and no more.
    CNumEditRules rules;
    // The value has 309 digits before the point; the 100 decimals asked for would make 410
    // characters, so this bound shows that the decimals are capped.
    EXPECT_LT(rules.Format(1.7e308, 100).size(), 400u);
}

TEST(CNumEditRulesTest, ValidityAndValueOfATextInTheRange)
{
    struct Case
    {
        const char* text;
        CNumEditRules::Validity validity;
        double value;
    };
    // Whatever is not valid reads as the lower limit, -10, even 11, which is not pulled to the
    // nearer limit. Reading stops at the first character that does not fit, so "5-" is 5 and "0x5"
    // is 0, both valid.
    const Case cases[] = {
        {"5", CNumEditRules::Validity::valid, 5},
        {"-", CNumEditRules::Validity::loneSign, -10},
        {"+", CNumEditRules::Validity::loneSign, -10},
        {"abc", CNumEditRules::Validity::notANumber, -10},
        {"11", CNumEditRules::Validity::outOfRange, -10},
        {"5-", CNumEditRules::Validity::valid, 5},
        {"inf", CNumEditRules::Validity::notANumber, -10},
        {"0x5", CNumEditRules::Validity::valid, 0},
        {"1e999", CNumEditRules::Validity::notANumber, -10},
    };
    for (const Case& c : cases)
    {
        CNumEditRules rules;
        rules.SetRange(-10, 10);
        rules.SetText(c.text);
        EXPECT_EQ(rules.GetValidity(), c.validity) << c.text;
        EXPECT_EQ(rules.GetValue(), c.value) << c.text;
    }
}

TEST(CNumEditRulesTest, ArrowsStepWithinTheRange)
{
    CNumEditRules rules;
    rules.SetDecimals(1);
    rules.SetRange(0, 10);
    rules.SetStep(0.5);
    ASSERT_TRUE(rules.SetValue(9.8));
    // 9.8 + 0.5 would be 10.3 and is held at the limit; a further step stays there.
    rules.ChangeAmount(1);
    EXPECT_EQ(rules.GetText(), "10.0");
    rules.ChangeAmount(1);
    EXPECT_EQ(rules.GetText(), "10.0");
    rules.SetText("0.2");
    // 0.2 - 0.5 falls below 0, so the text becomes the lower limit.
    rules.ChangeAmount(-1);
    EXPECT_EQ(rules.GetText(), "0.0");
    // Steps of 0.01 add up without a tail of rounding digits.
    rules.SetDecimals(2);
    rules.SetStep(0.01);
    rules.SetText("0.00");
    // 0.01 has no exact binary form, so thirty plain additions can drift off 0.30.
    for (int i = 0; i < 30; ++i)
        rules.ChangeAmount(1);
    EXPECT_EQ(rules.GetText(), "0.30");
    // Unlike a step, a value set outside the range is refused and the text stays.
    EXPECT_FALSE(rules.SetValue(11));
    EXPECT_EQ(rules.GetText(), "0.30");
}

TEST(CNumEditRulesTest, TypedCharacters)
{
    struct Case
    {
        int decimals;
        bool negative;
        const char* text;
        bool wholeSelected;
        char c;
        bool accepted;
    };
    // A point needs decimals above 0 and a text without one; a minus needs negatives allowed and a
    // text without one. When the whole text is selected the new character replaces it, so what the
    // text holds no longer counts. Backspace has to pass, or nothing could be deleted.
    const Case cases[] = {
        {0, false, "1", false, '.', false},   {0, false, "1", false, '2', true},
        {2, false, "1.5", false, '.', false}, {2, false, "1.5", false, '6', true},
        {2, false, "12.5", true, '.', true},  {0, false, "5", false, '-', false},
        {0, true, "-5", false, '-', false},   {0, true, "5", false, '-', true},
        {0, true, "-5", true, '-', true},     {2, true, "", true, '.', true},
        {2, true, "1", false, 'a', false},    {2, true, "1", false, ' ', false},
        {2, true, "1", false, '+', false},    {2, true, "1", false, 'e', false},
        {2, true, "1", false, '\b', true},    {2, true, "1", false, ',', false},
    };
    for (const Case& c : cases)
    {
        CNumEditRules rules;
        rules.SetDecimals(c.decimals);
        rules.SetAllowNegative(c.negative);
        rules.SetText(c.text);
        EXPECT_EQ(rules.AcceptsChar(c.c, c.wholeSelected), c.accepted)
            << c.text << " '" << c.c << "' decimals " << c.decimals;
    }
}

TEST(CNumEditRulesTest, TypingRaisesTheDecimalsCountOfAValidText)
{
    CNumEditRules rules;
    rules.SetDecimals(2);
    rules.SetText("1.567");
    // Three typed decimals raise the count from 2 to 3; the invalid text after it leaves the 3.
    rules.AfterTyped();
    EXPECT_EQ(rules.GetDecimalsCount(), 3);
    rules.SetText("abc");
    rules.AfterTyped();
    EXPECT_EQ(rules.GetDecimalsCount(), 3);
}

TEST(CNumEditRulesTest, ConversionsOfTheCLibraryHeldWithinTheirTypes)
{
    EXPECT_EQ(CNumEditRules::ToDouble("  12.5abc"), 12.5);
    EXPECT_EQ(CNumEditRules::ToDouble("abc"), 0);
    EXPECT_EQ(CNumEditRules::ToDouble(".5"), 0.5);
    EXPECT_EQ(CNumEditRules::ToInt(" -42x"), -42);
    EXPECT_EQ(CNumEditRules::ToInt("99999999999999999999"), 2147483647);
    // Written as a difference because 2147483648 does not fit a 32-bit int, so the plain negative
    // literal would have a wider type.
    EXPECT_EQ(CNumEditRules::ToInt("-99999999999999999999"), -2147483647 - 1);
    long long value = 0;
    EXPECT_TRUE(CNumEditRules::ReadWholeInteger(" 12 ", value));
    EXPECT_EQ(value, 12);
    EXPECT_FALSE(CNumEditRules::ReadWholeInteger("12.5", value));
    // One above the largest 32-bit int is refused although the result is a long long.
    EXPECT_FALSE(CNumEditRules::ReadWholeInteger("2147483648", value));
    EXPECT_TRUE(CNumEditRules::ReadWholeInteger("-2147483648", value));
    double number = 0;
    EXPECT_TRUE(CNumEditRules::ReadWholeNumber(" 1.5 ", number));
    EXPECT_FALSE(CNumEditRules::ReadWholeNumber("1.5-", number));
    EXPECT_FALSE(CNumEditRules::ReadWholeNumber("nan", number));
}

} // namespace
