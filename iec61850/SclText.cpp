/*
 * Builds the texts the SCL library reports. FormatText() copies the format and asks MarkLength()
 * at each percent sign whether an argument goes there; arguments are written by SclArg::Text() and
 * not scanned for marks themselves. An overlong result is shortened through CutAt(). SplitText()
 * and HasBlank() are independent helpers.
 */
#include "iec61850/SclText.h"

#include <cstdio>

std::string SclArg::Text() const
{
    return m_isNumber ? std::to_string(m_number) : std::string(m_text);
}

namespace
{

// The length of the conversion mark at format[i] (which is a '%'), 0 when none starts there.
std::size_t MarkLength(std::string_view format, std::size_t i)
{
    const std::string_view rest = format.substr(i + 1);
    // No mark is a prefix of another, so their order does not matter. The result includes the
    // percent sign: 3 for "%ld".
    for (const std::string_view mark : {"s", "d", "i", "u", "ld", "lu", "zu"})
        if (rest.substr(0, mark.size()) == mark)
            return mark.size() + 1;
    return 0;
}

// The longest prefix of text within limit bytes that does not end inside a UTF-8 sequence.
std::size_t CutAt(const std::string& text, std::size_t limit)
{
    // Needs a text longer than limit, since text[cut] is the first byte dropped. With a two-byte
    // character at 3498 and 3499, a limit of 3499 gives 3498.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

} // namespace

std::string FormatText(std::string_view format, std::initializer_list<SclArg> args)
{
    std::string text;
    text.reserve(format.size());
    const SclArg* next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != '%')
        {
            text += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%')
        {
            text += '%';
            ++i;
            continue;
        }
        const std::size_t length = MarkLength(format, i);
        if (length == 0 || next == args.end())
        {
            text += format[i];
            continue;
        }
        text += next->Text();
        ++next;
        // The loop's own ++i makes the last step.
        i += length - 1;
    }
    if (text.size() > SCL_TEXT_LIMIT)
    {
        text.resize(CutAt(text, SCL_TEXT_LIMIT));
        std::printf("Too long string after conversion: %s\n", text.c_str());
    }
    return text;
}

// An empty text gives one empty piece; "a//b" split at '/' gives "a", "" and "b".
void SplitText(std::string_view text, char delimiter, std::vector<std::string>& parts)
{
    std::size_t begin = 0;
    for (;;)
    {
        const std::size_t end = text.find(delimiter, begin);
        parts.emplace_back(
            text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos)
            return;
        begin = end + 1;
    }
}

bool HasBlank(std::string_view text)
{
    return text.find(' ') != std::string_view::npos;
}
