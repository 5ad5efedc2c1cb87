#pragma once

// How the diagram views turn device texts into numbers and a value range into ticks. A device
// text is read as a plain decimal in the C locale whatever it holds, so that nothing non-finite
// reaches a scale or the painter, and no tick loop runs longer than its bound.

#include <cstddef>
#include <string_view>
#include <vector>

namespace DiagramValues
{

// The text's leading decimal after blanks: sign, digits, a point and an exponent ("12.5 A" gives
// 12.5). "nan", "inf", hex and a comma end the number; no number gives 0.0; an overflow gives the
// largest finite value of its sign, an underflow 0.0.
double ReadDecimal(std::string_view text);

// Ticks from min to max (both included where they fall on a step), at most maxCount of them. A
// step that is not positive, not finite, larger than the range or too small for maxCount is
// replaced by 1, 2 or 5 times a power of ten that divides the range into about ten parts. Nothing
// for a range that is not finite or runs backwards.
std::vector<double> Ticks(double min, double max, double step, std::size_t maxCount);

// A step of 1, 2 or 5 times a power of ten that divides the range into at most maxCount parts.
double NiceStep(double range, std::size_t maxCount);

} // namespace DiagramValues
