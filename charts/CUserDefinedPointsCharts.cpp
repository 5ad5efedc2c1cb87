/*
 * Draws curves whose points are pairs of settings, in two stages. ReadSettings stores, for each
 * function and setting group, just the paths of the x and y settings; CalculateCharts later reads
 * the values behind them through the owner and joins them in stored order. The kind selects both
 * the paths and the axes, so ReadSettings must come before the other calls.
 */
#include "charts/CUserDefinedPointsCharts.h"

CUserDefinedPointsCharts::CUserDefinedPointsCharts(CKsn_Chart_Data* owner)
{
    m_pOwner = owner;
}

CUserDefinedPointsCharts::~CUserDefinedPointsCharts() = default;

void CUserDefinedPointsCharts::ReadSettings(int kind)
{
    m_Kind = kind;
    m_CurveEntries.clear();
    m_pOwner->ForEachCurveSource(m_pOwner->GetCurrentFunction(), {},
                                 [this](const dt_module_info& function, const std::string& set)
                                 { AddCurveEntry(function, set); });
}

// Collects the paths in m_WorkList, which AddPointPaths fills, and copies them into the new entry.
// The entry also holds its own copies of function and set number, so it does not depend on the
// arguments after the call. A kind without a branch here gets an entry with no pairs.
void CUserDefinedPointsCharts::AddCurveEntry(const dt_module_info& function, const std::string& setNumber)
{
    m_WorkList.clear();
    const std::string& path = function.path;
    if (m_Kind == 7 || m_Kind == 19)
    {
        const std::string folder = m_Kind == 7 ? "MultiSet/LVRTProfile/" : "MultiSet/VCharacteristics/";
        // These two have no x setting, so both points keep the x of a fresh dt_chart_point. They
        // must come first, as the line follows the order of the list; with the ten pairs below the
        // curve has twelve points.
        AddPointPaths(path, "", folder + "Vstart");
        AddPointPaths(path, "", folder + "Vrecover");
        for (int point = 1; point <= 10; ++point)
        {
            const std::string n = std::to_string(point);
            // For point 3 of kind 7 this gives "MultiSet/LVRTProfile/vt3/t3" for x and
            // "MultiSet/LVRTProfile/vt3/V3" for y.
            AddPointPaths(path, folder + "vt" + n + "/t" + n, folder + "vt" + n + "/V" + n);
        }
    }
    else if (m_Kind == 0)
    {
        for (int point = 1; point <= 10; ++point)
        {
            const std::string n = std::to_string(point);
            const std::string folder = "SingleSet/Fct/BreakerCurve/CurveSettings/Point" + n + "/";
            AddPointPaths(path, folder + "Current" + n, folder + "Count" + n);
        }
    }
    m_CurveEntries.push_back({function, setNumber, m_WorkList});
}

// An empty suffix leaves that half of the pair empty, which is how ReadPoints knows there is no
// setting to read.
void CUserDefinedPointsCharts::AddPointPaths(const std::string& functionPath, const std::string& xSuffix,
                                             const std::string& ySuffix)
{
    PathPair pair;
    if (!xSuffix.empty())
        JoinSettingPath(pair.first, functionPath, xSuffix);
    if (!ySuffix.empty())
        JoinSettingPath(pair.second, functionPath, ySuffix);
    m_WorkList.push_back(std::move(pair));
}

// Replaces the contents of points with one point per pair, in the same order, even where one half
// has no path.
void CUserDefinedPointsCharts::ReadPoints(const std::vector<PathPair>& pairs, const std::string& setNumber,
                                          std::vector<dt_chart_point>& points)
{
    points.clear();
    for (const PathPair& pair : pairs)
    {
        dt_chart_point point;
        if (!pair.first.empty())
            m_pOwner->ReadSettingValue(pair.first, setNumber, point.x, 0);
        if (!pair.second.empty())
            m_pOwner->ReadSettingValue(pair.second, setNumber, point.y, 0);
        points.push_back(point);
    }
}

bool CUserDefinedPointsCharts::CalculateCharts(std::vector<dt_chart_curve>& curves)
{
    for (const CurveEntry& entry : m_CurveEntries)
    {
        dt_chart_curve curve;
        ReadPoints(entry.pairs, entry.setNumber, curve.points);
        const dt_chart_setting label = MakeSource(entry.function, entry.setNumber);
        // A refused curve is skipped by itself; the remaining entries are still drawn.
        if (!RequireFinitePoints(label, curve))
            continue;
        SetCurveLabel(label, curve);
        curves.push_back(std::move(curve));
    }
    return !curves.empty();
}

bool CUserDefinedPointsCharts::GetXAxisScale(dt_chart_axis& axis)
{
    if (m_Kind == 0)
    {
        axis.logarithmic = true;
        axis.placement = 0;
        axis.quantity = 11;
        return true;
    }
    if (m_Kind == 7 || m_Kind == 19)
    {
        axis.logarithmic = false;
        axis.placement = -1;
        axis.fixedMinimum = true;
        // Starting left of zero keeps a point at time 0 off the edge of the chart.
        axis.minimum = -0.5;
        axis.quantity = 6;
        return true;
    }
    return false;
}

// Sets no fixed limits for either kind of curve, unlike the time axis above. Before ReadSettings
// m_Kind is -1, so both axis methods return false.
bool CUserDefinedPointsCharts::GetYAxisScale(dt_chart_axis& axis)
{
    if (m_Kind == 0)
    {
        axis.logarithmic = true;
        axis.placement = 0;
        axis.quantity = 10;
        return true;
    }
    if (m_Kind == 7 || m_Kind == 19)
    {
        axis.logarithmic = false;
        axis.placement = 0;
        axis.quantity = 8;
        return true;
    }
    return false;
}
