#pragma once

// The automatic channel display's filters. A filter text holds one pattern list a line; the
// patterns of a line are separated by commas and trimmed; in a pattern "*" stands for any sequence
// of characters and nothing else is special. A line of one pattern gives one displayed row per
// channel it matches, a line of several patterns one row of all they match.

#include "viewer/CChannelFilterEngine.h"

#include <string>
#include <vector>

using dt_pattern_list = std::vector<std::string>;

std::vector<dt_pattern_list> ParseFilterText(const std::string& filterText);
// The names in channel order that a pattern of the list accepts, each once; patterns in order.
std::vector<std::string> MatchChannelNames(const std::vector<std::string>& names,
                                           const dt_pattern_list& patterns);
std::vector<std::vector<std::string>> BuildFilterGroups(const std::string& filterText,
                                                        const std::vector<std::string>& names);
// Case-sensitive, on the name's first 260 characters.
bool WildcardMatch(const std::string& name, const std::string& pattern);

class CChannelFilters : public CChannelFilterEngine
{
public:
    std::vector<std::vector<std::string>> Match(const std::string& filterText,
                                                const std::vector<std::string>& names) override
    {
        return BuildFilterGroups(filterText, names);
    }
};
