#pragma once

// The step table that the time axis and the analog value scale share: 82 steps in increasing
// order, m x 10^e for e from -9 to 10 and m = 1, 2.5, 5, 7.5, then 9 x 10^10 and 9 x 10^15.

#include <array>

struct dt_scale_step
{
    double step = 0.0;
    int subdivisions = 0;
    int decimals = 0;
};

inline constexpr int SCALE_STEP_COUNT = 82;

const std::array<dt_scale_step, SCALE_STEP_COUNT>& ScaleSteps();
