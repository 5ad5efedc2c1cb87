/*
 * Turns the chart manager's curves and parameter sets into rows with check marks, and the marks
 * back into records and set numbers. Load fills each source list and its row list in the same
 * order, so Apply can pair marks with records by index alone. GetSelection copies out what the
 * last Apply chose.
 */
#include "charts/CAddChartsSelection.h"

#include "charts/CKsn_Chart_Data.h"

#include <algorithm>

void CAddChartsSelection::Load(CKsn_Chart_Data& manager)
{
    m_AvailableCurves.clear();
    m_OtherSets.clear();
    m_CurveRows.clear();
    m_SetRows.clear();
    manager.GetAvailableCharts(m_AvailableCurves);
    std::vector<dt_module_info> selected;
    manager.GetSelectedCharts(selected);
    for (const dt_module_info& curve : m_AvailableCurves)
    {
        const bool checked = std::any_of(selected.begin(), selected.end(),
                                         [&](const dt_module_info& one) { return one.text == curve.text; });
        m_CurveRows.push_back({curve.text, checked});
    }
    manager.GetOtherSetNumbers(m_OtherSets);
    std::vector<int> selectedSets;
    manager.GetSelectedSets(selectedSets);
    for (const int set : m_OtherSets)
        m_SetRows.push_back({"Parameter Set " + std::to_string(set),
                             std::find(selectedSets.begin(), selectedSets.end(), set) != selectedSets.end()});
}

void CAddChartsSelection::Apply(const std::vector<bool>& curvesChecked, const std::vector<bool>& setsChecked)
{
    m_ChosenCurves.clear();
    m_ChosenSets.clear();
    // Marks are matched by position up to the shorter length: with five curves and three marks,
    // the last two curves count as unchecked.
    for (std::size_t row = 0; row < m_AvailableCurves.size() && row < curvesChecked.size(); ++row)
        if (curvesChecked[row])
            m_ChosenCurves.push_back(m_AvailableCurves[row]);
    for (std::size_t row = 0; row < m_OtherSets.size() && row < setsChecked.size(); ++row)
        if (setsChecked[row])
            m_ChosenSets.push_back(m_OtherSets[row]);
}

void CAddChartsSelection::GetSelection(std::vector<dt_module_info>& curves, std::vector<int>& sets) const
{
    curves = m_ChosenCurves;
    sets = m_ChosenSets;
}
