/*
 * Copies the format once from left to right, so marks inside an inserted value are not expanded.
 */
#include "parameterfiles/MessageText.h"

namespace MessageText
{

std::string Format(std::string_view format, std::initializer_list<std::string_view> values)
{
    std::string text;
    text.reserve(format.size());
    auto value = values.begin();
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        // Marks left after the last value stay as written; "%%s" with "a" gives "%a".
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'd') &&
            value != values.end())
        {
            text += *value++;
            ++i;
        }
        else
            text += format[i];
    }
    return text;
}

} // namespace MessageText
