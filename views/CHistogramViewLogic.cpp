/*
 * Turns the ten load bands of a node into the points of a histogram. ReadDiagramEntries finds one
 * value key per band, RefreshValues reads the texts behind those keys, and SetBandValues makes the
 * points and raises the largest value, from which GetScaleBreak derives the axis break. Values are
 * matched to bands by position alone, so the order of the band names must hold from the keys to
 * the points.
 */
#include "views/CHistogramViewLogic.h"

#include "datamodel/CDataModelToHMI.h"
#include "views/CViewHost.h"
#include "views/DiagramValues.h"

#include <algorithm>
#include <charconv>

const std::array<const char*, CHistogramViewLogic::BANDS> CHistogramViewLogic::BAND_NAMES = {
    "h_00", "h_40", "h_50", "h_60", "h_70", "h_80", "h_90", "h_100", "h_110", "h_120"};

bool CHistogramViewLogic::ReadDiagramEntries(const std::string& nodePath)
{
    // Cleared before the checks, so a failed call leaves no keys of an earlier node behind.
    m_ValueKeys.clear();
    CDataModelToHMI* model = m_Host.GetModel();
    if (model == nullptr || nodePath.empty())
        return false;
    std::string type;
    const std::string element = GetEntryElement(*model, nodePath, "values", type);
    const std::vector<dt_parameter_info> kept = GetKeptEntries(*model, element, type);
    std::vector<std::string> keys;
    for (const char* band : BAND_NAMES)
    {
        // The search runs from the back: of several entries with the same name the last one
        // counts.
        const auto last =
            std::find_if(kept.rbegin(), kept.rend(),
                         [band](const dt_parameter_info& entry) { return entry.elementName == band; });
        if (last == kept.rend())
            return false;
        keys.push_back(model->StripRootPath(last->valuePath));
    }
    m_ValueKeys = std::move(keys);
    m_strNodePath = nodePath;
    return true;
}

// One band is enough here while ReadDiagramEntries needs all ten, so true does not promise a
// readable diagram.
bool CHistogramViewLogic::HasDiagramData(CDataModelToHMI& model, const std::string& nodePath)
{
    const std::vector<std::string> names = GetKeptListNames(model, nodePath);
    return std::any_of(names.begin(), names.end(),
                       [](const std::string& name)
                       {
                           return std::any_of(BAND_NAMES.begin(), BAND_NAMES.end(),
                                              [&name](const char* band) { return name == band; });
                       });
}

bool CHistogramViewLogic::RefreshValues()
{
    std::vector<std::string> values;
    const ReadResult result = ReadValues(values);
    if (result == ReadResult::gone)
        return false;
    if (result == ReadResult::noKeys)
        return true;
    m_bLive = result == ReadResult::read;
    if (m_bLive)
        SetBandValues(values);
    return true;
}

void CHistogramViewLogic::SetBandValues(const std::vector<std::string>& texts)
{
    if (texts.size() != BANDS)
        return;
    std::array<double, BANDS> values{};
    std::transform(texts.begin(), texts.end(), values.begin(), DiagramValues::ReadDecimal);
    m_Points.clear();
    m_Points.push_back({" ", values.front()});
    m_Points.push_back({" ", values.front()});
    // The labels count in tenths from 0.4, with one decimal and a point in any locale.
    double label = 0.4;
    // Band 1 gets "0.4" and band 9 "1.2"; rounding to one decimal hides the error that adding 0.1
    // repeatedly builds up.
    for (std::size_t band = 1; band < BANDS; ++band, label += 0.1)
    {
        char text[16];
        const auto written = std::to_chars(text, text + sizeof text, label, std::chars_format::fixed, 1);
        m_Points.push_back({std::string(text, written.ptr), values[band]});
    }
    m_Points.push_back({" ", values.back()});
    // The largest value only grows, so smaller later readings do not move the axis break.
    for (const double value : values)
        m_dLargest = std::max(m_dLargest, value);
}

bool CHistogramViewLogic::GetScaleBreak(double& from, double& to) const
{
    from = BREAK_START;
    // A largest value of 1500 gives a break from 1010 to 1400; 1110 gives 1010 to 1010 and so
    // false.
    to = m_dLargest - BREAK_GAP;
    return to > from;
}
