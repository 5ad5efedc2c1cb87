#pragma once

// The automatic channel display's filters: the patterns of a filter text matched against the
// channel names.

#include <string>
#include <vector>

class CChannelFilterEngine
{
public:
    virtual ~CChannelFilterEngine() = default;
    // The groups of matching names, one group per displayed row.
    virtual std::vector<std::vector<std::string>> Match(const std::string& filterText,
                                                        const std::vector<std::string>& names) = 0;

protected:
    CChannelFilterEngine() = default;
    CChannelFilterEngine(const CChannelFilterEngine&) = default;
    CChannelFilterEngine& operator=(const CChannelFilterEngine&) = default;
};
