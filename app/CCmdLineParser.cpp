/*
 * Splits a command line into keys and values in one pass from left to right, then answers lookups
 * from the resulting map. Parse replaces what an earlier call found, and each turn of its loop
 * moves the position past one key and its value. Keys are put in lower case both on storing and on
 * lookup, so the two must keep using the same conversion.
 */
#include "app/CCmdLineParser.h"

#include "platform/TextCase.h"

void CCmdLineParser::Parse(std::string commandLine)
{
    m_strCommandLine = std::move(commandLine);
    m_Values.clear();
    const std::string_view text = m_strCommandLine;
    std::size_t position = 0;
    while (true)
    {
        const std::size_t start = text.find_first_of("-/", position);
        if (start == std::string_view::npos)
            break;
        const std::size_t keyEnd = text.find_first_of(" :", start + 1);
        const std::string key = ToLowerAscii(text.substr(start + 1, keyEnd - (start + 1)));
        std::string value;
        if (keyEnd == std::string_view::npos)
            position = text.size();
        else if (text[keyEnd] == ' ' || keyEnd + 1 == text.size())
            position = keyEnd + 1;
        else if (text[keyEnd + 1] == '"')
        {
            const std::size_t close = text.find('"', keyEnd + 2);
            // Without a closing quote the count wraps to a huge number, which substr cuts at the
            // end of the text.
            value = text.substr(keyEnd + 2, close - (keyEnd + 2));
            position = close == std::string_view::npos ? text.size() : close + 1;
        }
        else
        {
            const std::size_t blank = text.find(' ', keyEnd + 1);
            value = text.substr(keyEnd + 1, blank - (keyEnd + 1));
            position = blank == std::string_view::npos ? text.size() : blank + 1;
        }
        if (!key.empty())
            m_Values.emplace(key, std::move(value));
    }
}

bool CCmdLineParser::HasKey(std::string_view key) const
{
    return m_Values.find(ToLowerAscii(key)) != m_Values.end();
}

std::string CCmdLineParser::GetValue(std::string_view key) const
{
    const auto found = m_Values.find(ToLowerAscii(key));
    return found == m_Values.end() ? std::string() : found->second;
}
