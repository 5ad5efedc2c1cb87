#pragma once

// What the fuzz targets of the value dialogs share: an application that is offline and takes no
// value, and an input cut into lines.

#include "dialogs/CValueEditHost.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class COfflineEditHost : public CValueEditHost
{
public:
    bool IsConnected() const override { return false; }
    bool IsConnectionTypeTML3SL() const override { return false; }
    bool IsOlderLineData() const override { return olderLine; }
    bool BeginRefresh() override { return false; }
    void EndRefresh() override {}
    void SetParametersModified() override {}
    std::string GetAccessLevelName(const std::string& level) const override { return level; }
    bool RequestAccess(const std::string&) override { return false; }
    bool SetValue(const std::string&, const std::string&) override { return false; }
    void MarkImplausibleItems() override {}
    std::string GetValuePathInfo(const std::string&) const override { return {}; }
    bool olderLine = false;
};

// The first `count` lines of the input (without their line ends), empty ones added up to `count`.
inline std::vector<std::string> SplitLines(std::string_view data, std::size_t count)
{
    std::vector<std::string> lines;
    while (!data.empty() && lines.size() < count)
    {
        const std::size_t end = data.find('\n');
        lines.emplace_back(data.substr(0, end));
        data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
    }
    lines.resize(count);
    return lines;
}
