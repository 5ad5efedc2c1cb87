#pragma once

// The number texts of the viewer, always with a point whatever the process locale: the fixed
// notation of printf's "%.*f", the trimmed value texts of the channels and the general notation of
// "%g".

#include <initializer_list>
#include <string>
#include <string_view>

namespace ValueText
{

// As "%.*f": decimals digits after the point (none and no point for 0).
std::string Fixed(double value, int decimals);
// As "%lf" without the trailing zeros of its fraction and without a trailing point: 12.5, 12, 0.
std::string Trimmed(double value);
// As "%g": six significant digits, the exponent form for very large and small magnitudes.
std::string General(double value);
// The shortest text in fixed notation that reads back as the same double; the exponent form when
// that would be longer than maxLength characters.
std::string Exact(double value, std::size_t maxLength = 32);

} // namespace ValueText

namespace ViewerText
{

// A string-table text with its printf marks ("%s", "%d", "%g", "%03d" ...) replaced in order by the
// texts given, which the caller formats; "%%" gives "%". The text is never handed to printf, so a
// text from a file cannot change what is written.
std::string Fill(std::string_view format, std::initializer_list<std::string_view> values);
// The text cut to at most maxBytes bytes, never inside a UTF-8 character.
std::string CutUtf8(std::string_view text, std::size_t maxBytes);

} // namespace ViewerText
