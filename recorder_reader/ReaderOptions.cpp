/*
 * Splits an option text into a map in one pass from left to right. The constructor does all the
 * parsing and stores keys in lower case; Get lowers the asked key the same way, so both sides
 * meet.
 */
#include "recorder_reader/ReaderOptions.h"

namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string ReaderOptions::Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

ReaderOptions::ReaderOptions(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i >= text.size())
            break;
        const bool option = text[i] == '-' || text[i] == '/';
        if (option)
            ++i;
        const std::size_t keyStart = i;
        while (i < text.size() && text[i] != ':' && !IsBlank(text[i]))
            ++i;
        const std::string key = Lower(text.substr(keyStart, i - keyStart));
        std::string value;
        if (i < text.size() && text[i] == ':')
        {
            ++i;
            if (i < text.size() && text[i] == '"')
            {
                const std::size_t close = text.find('"', i + 1);
                // With -a:"x y" the opening quote is at 3 and the closing one at 7, giving the
                // three characters from 4 on and going on at 8. Without a closing quote the value
                // takes the rest of the text.
                const std::size_t end = close == std::string_view::npos ? text.size() : close;
                value = text.substr(i + 1, end - i - 1);
                i = close == std::string_view::npos ? text.size() : close + 1;
            }
            else
            {
                // Only a blank ends this value, so "-a:b:c" gives "b:c".
                const std::size_t valueStart = i;
                while (i < text.size() && !IsBlank(text[i]))
                    ++i;
                value = text.substr(valueStart, i - valueStart);
            }
        }
        else
        {
            // A word without its dash is skipped with whatever follows up to the next blank.
            while (i < text.size() && !IsBlank(text[i]))
                ++i;
        }
        // The last of several items with the same key wins, and an item such as "-:x" is dropped
        // for its empty key.
        if (option && !key.empty())
            m_Values.insert_or_assign(key, std::move(value));
    }
}

std::optional<std::string> ReaderOptions::Get(std::string_view key) const
{
    const auto value = m_Values.find(Lower(key));
    if (value == m_Values.end())
        return std::nullopt;
    return value->second;
}
