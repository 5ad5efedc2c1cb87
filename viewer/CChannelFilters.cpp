/*
 * Turns a filter text into rows of channel names. The text is split into lines and the lines into
 * patterns, the patterns are tried on the names, and what a line matched becomes one shared row or
 * a row apiece. Nothing is kept between calls, so a name may turn up again in the rows of another
 * line.
 */
#include "viewer/CChannelFilters.h"

#include "datamodel/TextConversion.h"

#include <algorithm>

namespace
{

constexpr std::size_t NAME_LIMIT = 260;

std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

std::vector<dt_pattern_list> ParseFilterText(const std::string& filterText)
{
    std::vector<dt_pattern_list> lists;
    std::size_t start = 0;
    // The last line ends at the text's size, so start becomes size + 1 and stops the loop; an
    // empty text still makes one pass, whose blank line is dropped.
    while (start <= filterText.size())
    {
        const std::size_t end = std::min(filterText.find('\n', start), filterText.size());
        const std::string line = Trimmed(filterText.substr(start, end - start));
        start = end + 1;
        if (line.empty())
            continue;
        // Every piece before a comma is a pattern, empty or not; the line is not empty, so the
        // piece after the last comma is one too.
        dt_pattern_list patterns;
        std::size_t from = 0;
        for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
            patterns.push_back(Trimmed(line.substr(from, comma - from)));
        patterns.push_back(Trimmed(line.substr(from)));
        lists.push_back(std::move(patterns));
    }
    return lists;
}

// Follows the pattern greedily and falls back to the last star on a mismatch. That quick scan can
// miss an overlapping start, so once the name is used up the match is retried one character
// further each time: "*aab" on "aaab" fails from 0 and succeeds from 1.
bool WildcardMatch(const std::string& fullName, const std::string& pattern)
{
    // Matched on characters, not bytes; the name's first 260 of them.
    std::u16string name = Utf8ToWide(fullName);
    if (name.size() > NAME_LIMIT)
        name.resize(NAME_LIMIT);
    const std::u16string p = Utf8ToWide(pattern);
    const std::size_t none = std::u16string::npos;
    std::size_t s = 0, at = 0, star = none, resume = none;
    for (;;)
    {
        if (s < name.size())
        {
            const char16_t c = name[s];
            if (at < p.size() && c == p[at])
            {
                ++s;
                ++at;
            }
            else if (at < p.size() && p[at] == u'*')
            {
                ++at;
                resume = s;
                star = at;
                if (at == p.size())
                    return true;
            }
            else
            {
                if (star == none)
                    return false;
                if (at != star)
                {
                    at = star;
                    if (at < p.size() && c == p[at])
                        ++at;
                }
                ++s;
            }
            continue;
        }
        if (at == p.size())
            return true;
        if (p[at] == u'*')
        {
            ++at;
            continue;
        }
        // Once resume reaches the name's end no start is left to try, which also bounds the
        // retries.
        if (star == none || resume == name.size())
            return false;
        s = resume;
        ++resume;
        at = star;
    }
}

std::vector<std::string> MatchChannelNames(const std::vector<std::string>& names,
                                           const dt_pattern_list& patterns)
{
    std::vector<std::string> matched;
    for (const std::string& pattern : patterns)
    {
        // An empty pattern would match a channel without a name.
        if (pattern.empty())
            continue;
        // A name accepted by two patterns keeps the place the earlier one gave it.
        for (const std::string& name : names)
            if (WildcardMatch(name, pattern) &&
                std::find(matched.begin(), matched.end(), name) == matched.end())
                matched.push_back(name);
    }
    return matched;
}

std::vector<std::vector<std::string>> BuildFilterGroups(const std::string& filterText,
                                                        const std::vector<std::string>& names)
{
    std::vector<std::vector<std::string>> groups;
    for (const dt_pattern_list& patterns : ParseFilterText(filterText))
    {
        const std::vector<std::string> matched = MatchChannelNames(names, patterns);
        if (matched.empty())
            continue;
        // Empty patterns count here: "U*" gives U1 and U2 a row each, while "U*," holds two
        // patterns and puts both names in one row.
        if (patterns.size() == 1)
            for (const std::string& name : matched)
                groups.push_back({name});
        else
            groups.push_back(matched);
    }
    return groups;
}
