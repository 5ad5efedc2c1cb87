/*
 * Compares and lowers text byte by byte, changing only the letters A to Z, whatever the locale.
 */
#include "platform/TextCase.h"

namespace
{

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool EqualsIgnoringAsciiCase(std::string_view first, std::string_view second)
{
    // Folding never changes the length, so texts of different sizes cannot match.
    if (first.size() != second.size())
        return false;
    for (std::size_t index = 0; index < first.size(); ++index)
        if (LowerAscii(first[index]) != LowerAscii(second[index]))
            return false;
    return true;
}

std::string ToLowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = LowerAscii(c);
    return lower;
}
