/*
 * Pins down the exact numbers behind the time axis, with times given in milliseconds. It covers
 * the table of tick steps, the choice of unit from a range, the text of a time in each unit, and
 * the scale that joins these to a plot width in pixels. The unit persists in the converter between
 * calls, so formatting depends on the last range chosen. A scale owns its converter and hands the
 * range on to it.
 */
#include "viewer/TimeAxisScale.h"
#include "viewer/TimeUnitConverter.h"
#include "viewer/dt_scale_step.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

TEST(ScaleStepTest, HasEightyTwoIncreasingSteps)
{
    // Four steps to a decade from 1e-9: index 24 is 1e-3 and index 25 is 2.5 times that. The last
    // two entries leave this pattern.
    const auto& steps = ScaleSteps();
    ASSERT_EQ(steps.size(), 82U);
    EXPECT_EQ(steps[0].step, 1e-9);
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_LT(steps[i - 1].step, steps[i].step);
    EXPECT_EQ(steps[80].step, 9e10);
    EXPECT_EQ(steps[81].step, 9e15);
    // 2.5 x 10^-3 is the double nearest 0.0025.
    EXPECT_EQ(steps[4 * 6 + 1].step, 0.0025);
}

struct dt_unit_case
{
    double t0;
    double t1;
    const char* label;
};

class TimeUnitChoiceTest : public ::testing::TestWithParam<dt_unit_case>
{
};

// A unit is taken once half the range holds ten of it: 20000 ms halves to 10 s and gives seconds,
// while 19999 ms stays in milliseconds. The ends may come reversed.
TEST_P(TimeUnitChoiceTest, ChoosesTheUnitByHalfTheRange)
{
    TimeUnitConverter converter;
    converter.ChooseUnit(GetParam().t0, GetParam().t1);
    EXPECT_EQ(converter.GetUnitLabel(), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Ranges, TimeUnitChoiceTest,
                         ::testing::Values(dt_unit_case{-100.0, 900.0, "[ms]"},
                                           dt_unit_case{0.0, 20000.0, "[s]"},
                                           dt_unit_case{0.0, 19999.0, "[ms]"},
                                           dt_unit_case{0.0, 1.2e6, "[m]"}, dt_unit_case{0.0, 7.2e7, "[h]"},
                                           dt_unit_case{0.0, 1.728e9, "[d]"},
                                           dt_unit_case{20000.0, 0.0, "[s]"}));

TEST(TimeUnitTest, AZeroRangeKeepsTheUnit)
{
    TimeUnitConverter converter;
    converter.ChooseUnit(0.0, 20000.0);
    converter.ChooseUnit(5.0, 5.0);
    EXPECT_EQ(converter.GetUnitLabel(), "[s]");
}

TEST(TimeUnitTest, FormatsEachUnit)
{
    TimeUnitConverter converter;
    EXPECT_EQ(converter.FormatTime(12.5, 1), "12.5ms");
    // Negative decimals count as none.
    EXPECT_EQ(converter.FormatTime(12.5, -1), "12ms");
    converter.ChooseUnit(0.0, 20000.0);
    // The seconds ignore the decimals asked for.
    EXPECT_EQ(converter.FormatTime(1500.0, 0), "1.500s");
    EXPECT_EQ(converter.FormatTime(1500.0, 6), "1.500s");
    converter.ChooseUnit(0.0, 1.2e6);
    EXPECT_EQ(converter.FormatTime(125000.0, 2), "2m 5.000s");
    converter.ChooseUnit(0.0, 7.2e7);
    EXPECT_EQ(converter.FormatTime(3723500.0, 2), "1h 2m 3.500s");
    converter.ChooseUnit(0.0, 1.728e9);
    // The 2d leave 27200000 ms over, which the days do not show.
    EXPECT_EQ(converter.FormatTime(200000000.0, 2), "2d");
}

TEST(TimeAxisScaleTest, PicksTheFirstStepWideEnough)
{
    TimeAxisScale scale(std::make_unique<TimeUnitConverter>());
    scale.SetLabelWidth(100);
    scale.SetupScale(0.0, 10.0, 600, 60);
    // 600 less the label width of 100 leaves 500 pixels for 10 ms, so 50 each. A step of 1 would
    // be 50 pixels, short of the 60 asked for; 2.5 gives 125.
    EXPECT_EQ(scale.GetPlotWidth(), 500);
    EXPECT_DOUBLE_EQ(scale.GetPixelsPerUnit(), 50.0);
    EXPECT_EQ(scale.GetTickStep().step, 2.5);
    EXPECT_EQ(scale.GetTickStep().decimals, 2);
    EXPECT_DOUBLE_EQ(scale.GetTickDistance(), 125.0);
    // The label's number counts ticks from zero: -2 times 2.5 is -5.
    EXPECT_EQ(scale.FormatTickLabel(-2), "-5.00");
    EXPECT_EQ(scale.GetScaleUnitLabel(), "[ms]");
}

TEST(TimeAxisScaleTest, AZeroRangeKeepsUnitAndStepAndNeverDivides)
{
    TimeAxisScale scale(std::make_unique<TimeUnitConverter>());
    scale.SetupScale(0.0, 20000.0, 500, 60);
    const double step = scale.GetTickStep().step;
    scale.SetupScale(7.0, 7.0, 500, 60);
    EXPECT_EQ(scale.GetPixelsPerUnit(), 0.0);
    EXPECT_EQ(scale.GetTickStep().step, step);
    EXPECT_EQ(scale.GetScaleUnitLabel(), "[s]");
    EXPECT_DOUBLE_EQ(scale.GetTickDistance(), 0.0);
}

TEST(TimeAxisScaleTest, ASpacingBelowOnePixelCountsAsOne)
{
    TimeAxisScale scale(std::make_unique<TimeUnitConverter>());
    // With a minimum of 0 taken literally, even the smallest step would do and ticks would crowd
    // into one pixel.
    scale.SetupScale(0.0, 1000.0, 100, 0);
    EXPECT_GE(scale.GetTickDistance(), 1.0);
}

} // namespace
