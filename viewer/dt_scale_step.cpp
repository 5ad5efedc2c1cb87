/*
 * Builds the step table on the first call and hands every caller a reference to that one constant
 * array.
 */
#include "viewer/dt_scale_step.h"

#include <charconv>
#include <string>

namespace
{

std::array<dt_scale_step, SCALE_STEP_COUNT> BuildSteps()
{
    std::array<dt_scale_step, SCALE_STEP_COUNT> steps{};
    constexpr const char* MANTISSAS[] = {"1", "2.5", "5", "7.5"};
    constexpr int SUBDIVISIONS[] = {4, 5, 5, 3};
    std::size_t i = 0;
    for (int e = -9; e <= 10; ++e)
    {
        for (int m = 0; m < 4; ++m)
        {
            // Read from its decimal text, so that 2.5e-3 is the double nearest 0.0025.
            const std::string text = std::string(MANTISSAS[m]) + "e" + std::to_string(e);
            double step = 0.0;
            std::from_chars(text.data(), text.data() + text.size(), step);
            // The decimals shrink as the exponent grows: e = -3 gives 5, e = 1 gives 1, and from e
            // = 2 on they stay 0.
            steps[i++] = {step, SUBDIVISIONS[m], 2 - e < 0 ? 0 : 2 - e};
        }
    }
    // Twenty exponents times four mantissas fill indices 0 to 79, so these two take 80 and 81.
    steps[i++] = {9e10, 3, 0};
    steps[i++] = {9e15, 3, 0};
    return steps;
}

} // namespace

const std::array<dt_scale_step, SCALE_STEP_COUNT>& ScaleSteps()
{
    static const std::array<dt_scale_step, SCALE_STEP_COUNT> steps = BuildSteps();
    return steps;
}
