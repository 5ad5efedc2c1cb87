/*
 * Turns doubles into text through std::to_chars, which ignores the locale, and fills or cuts texts
 * for display. The number functions differ only in the notation and precision they pass to one
 * shared Convert; Trimmed works on the output of Fixed. Fill and CutUtf8 handle text alone and
 * return new strings.
 */
#include "viewer/ValueText.h"

#include <charconv>
#include <cmath>

namespace ValueText
{

namespace
{

// Room for the fixed notation of the largest double with the decimals asked for.
constexpr std::size_t BUFFER = 400;

std::string Convert(double value, std::chars_format format, int precision)
{
    char buffer[BUFFER];
    // A negative precision selects the overload without one, which writes the shortest digits that
    // read back as the same value.
    const auto result = precision < 0 ? std::to_chars(buffer, buffer + BUFFER, value, format)
                                      : std::to_chars(buffer, buffer + BUFFER, value, format, precision);
    // to_chars writes no terminating zero, so the length comes from result.ptr. A text that does
    // not fit gives an empty string.
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

} // namespace

std::string Fixed(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    // The largest double takes 309 digits before the point; with a sign, the point and 60 decimals
    // that is 371 characters, within BUFFER. A higher limit here needs a larger buffer.
    if (decimals > 60)
        decimals = 60;
    return Convert(value, std::chars_format::fixed, decimals);
}

std::string Trimmed(double value)
{
    // The six decimals guarantee a point, which stops the loop before the zeros of the whole part:
    // "100.000000" shrinks to "100." and then to "100".
    std::string text = Fixed(value, 6);
    std::size_t end = text.size();
    while (end > 1 && text[end - 1] == '0')
        --end;
    if (end > 0 && (text[end - 1] == '.' || text[end - 1] == ','))
        --end;
    text.resize(end);
    return text;
}

std::string General(double value)
{
    return Convert(value, std::chars_format::general, 6);
}

std::string Exact(double value, std::size_t maxLength)
{
    std::string text = Convert(value, std::chars_format::fixed, -1);
    // 1e40 takes 41 characters in fixed notation and becomes "1e+40" under the default limit. The
    // exponent form itself is not measured against maxLength.
    if (text.empty() || text.size() > maxLength)
        text = Convert(value, std::chars_format::scientific, -1);
    return text;
}

} // namespace ValueText

namespace ViewerText
{

std::string Fill(std::string_view format, std::initializer_list<std::string_view> values)
{
    std::string text;
    text.reserve(format.size());
    auto value = values.begin();
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        // A percent sign at the very end of the text is copied as it stands.
        if (format[i] != '%' || i + 1 >= format.size())
        {
            text += format[i];
            continue;
        }
        if (format[i + 1] == '%')
        {
            text += '%';
            ++i;
            continue;
        }
        // Flags, width and precision up to the conversion letter.
        std::size_t end = i + 1;
        while (end < format.size() &&
               std::string_view("-+ #0123456789.l").find(format[end]) != std::string_view::npos)
            ++end;
        // An incomplete mark, an unknown letter or a mark with no value left stays in the text:
        // only its percent sign is copied here, and the loop goes on with the next character.
        if (end >= format.size() ||
            std::string_view("sdifgeux").find(format[end]) == std::string_view::npos || value == values.end())
        {
            text += format[i];
            continue;
        }
        // The width and precision are dropped with the mark: "%5.2lfms" and the value "1.50" give
        // "1.50ms". Surplus values are ignored.
        text += *value++;
        i = end;
    }
    return text;
}

std::string CutUtf8(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return std::string(text);
    // text[end] is the first byte left out and exists, since the text is longer than maxBytes. If
    // it continues a character, that character goes as a whole: a two-byte letter after "a", cut
    // at 2 bytes, leaves "a".
    std::size_t end = maxBytes;
    // Back over continuation bytes to the start of the character that would be cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

} // namespace ViewerText
