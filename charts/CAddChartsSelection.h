#pragma once

// What the add-or-remove-curves dialog lists and hands back, without a window: the curves of further
// functions the manager offers (checked where the manager's selection holds one of the same display
// text) and its other parameter sets (checked where selected); Apply gives the records and set
// numbers of the checked rows, in row order.

#include "datamodel/DataModelTypes.h"

#include <string>
#include <vector>

class CKsn_Chart_Data;

class CAddChartsSelection
{
public:
    struct dt_row
    {
        std::string text;
        bool checked = false;
    };

    void Load(CKsn_Chart_Data& manager);

    const std::vector<dt_row>& GetCurveRows() const { return m_CurveRows; }
    const std::vector<dt_row>& GetSetRows() const { return m_SetRows; }
    const std::vector<int>& GetOtherSets() const { return m_OtherSets; }

    // The checked rows of both lists become the chosen curves and sets.
    void Apply(const std::vector<bool>& curvesChecked, const std::vector<bool>& setsChecked);
    void GetSelection(std::vector<dt_module_info>& curves, std::vector<int>& sets) const;

private:
    std::vector<dt_module_info> m_AvailableCurves;
    std::vector<dt_module_info> m_ChosenCurves;
    std::vector<int> m_OtherSets;
    std::vector<int> m_ChosenSets;
    std::vector<dt_row> m_CurveRows;
    std::vector<dt_row> m_SetRows;
};
