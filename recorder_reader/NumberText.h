#pragma once

// Numbers in the texts of recorder files, read the same whatever the process locale: a decimal
// integer prefix (leading white space, a sign, digits up to the first other character, none giving
// 0) or a decimal fraction prefix, a point always being the decimal separator.

#include <cstdint>
#include <string_view>

namespace NumberText
{

// Integer prefix; beyond the 64-bit range the value saturates.
std::int64_t ToInt64(std::string_view text);
// The low 32 bits of ToInt64, as a signed integer.
std::int32_t ToInt32(std::string_view text);
// Decimal fraction prefix (an exponent allowed); 0.0 when there is none, so never infinite or NaN.
double ToReal(std::string_view text);

} // namespace NumberText
