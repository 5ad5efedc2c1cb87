// Setting values come from parameter files and the device: the charts must draw whatever they hold
// with finite coordinates and a bounded number of points.
//
// The input is lines of "key=value": "kind=K" picks the kind (its fixture function class),
// "version=V" and "docgroup=G" the function's attributes, "sets=2,3" selected further sets, and
// every other line is a setting "suffix=value" in the syntax of tests/support/ChartFixture.h.
// `charts_cli --seed K` writes such an input from the fixture's plausible settings of a kind.
#include "ChartFixture.h"
#include "charts/CKsn_Chart_Data.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace
{

bool Finite(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y);
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Each adaptive set in use is a curve of its own; the device model holds a few of them, the
    // fixture one per "*".
    const std::size_t inUse = static_cast<std::size_t>(std::count(input.begin(), input.end(), '*'));
    if (inUse > 16)
        return 0;
    int kind = 14;
    std::string version = "1";
    std::string docGroup;
    bool docGroupGiven = false;
    std::vector<int> sets;
    std::vector<std::string> settings;
    for (std::size_t start = 0; start < input.size() && settings.size() < 400;)
    {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (line.starts_with("kind="))
            kind = std::atoi(std::string(line.substr(5)).c_str());
        else if (line.starts_with("version="))
            version = line.substr(8);
        else if (line.starts_with("docgroup="))
        {
            docGroup = line.substr(9);
            docGroupGiven = true;
        }
        else if (line.starts_with("sets="))
        {
            for (const char c : line.substr(5))
            {
                if (c >= '1' && c <= '9' && sets.size() < 4)
                    sets.push_back(c - '0');
            }
        }
        else if (line.find('=') != std::string_view::npos)
            settings.emplace_back(line);
    }

    CChartSettingsTable table;
    const std::string menu = ChartFixture::AddFunction(table, kind, "F", settings, "F", version,
                                                       docGroupGiven ? docGroup.c_str() : nullptr);
    CKsn_Chart_Data manager;
    if (!manager.Initialize(&table, menu))
        return 0;
    std::vector<dt_module_info> available;
    manager.GetAvailableCharts(available);
    manager.SetSelection(available, sets);
    // Every kind the function has, each as the view would select it.
    for (const dt_chart_kind& matched : std::vector<dt_chart_kind>(manager.GetMatchedKinds()))
    {
        manager.SetCurrentKind(matched);
        std::vector<dt_chart_curve> curves;
        manager.CalculateCharts(curves);
        std::size_t points = 0;
        for (const dt_chart_curve& curve : curves)
        {
            points += curve.points.size();
            for (const dt_chart_point& point : curve.points)
                Check(Finite(point.x, point.y));
        }
        // The most a curve holds is a load blinder's two arcs of up to 20,004 points each.
        Check(points <= 40'100u * (1 + inUse) * (1 + sets.size()));
        dt_chart_axis x;
        dt_chart_axis y;
        manager.GetXAxisScale(x);
        manager.GetYAxisScale(y);
        Check(Finite(x.minimum, x.maximum) && Finite(y.minimum, y.maximum));
        std::vector<dt_chart_label> labels;
        manager.GetTextLabels(labels);
        for (const dt_chart_label& label : labels)
            Check(Finite(label.x, label.y));
    }
    return 0;
}
