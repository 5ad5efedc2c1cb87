#pragma once

// The polygon of one distance zone: the forward and reverse reach lines and the right and left
// resistive lines, joined at up to four corners.

#include "charts/CKsn_Chart_Data.h"

#include <array>
#include <string>
#include <vector>

class CPhaseDistanceCharts_Direction;

class CPhaseDistanceCharts_Polygon : public CKsn_Chart_Data
{
public:
    explicit CPhaseDistanceCharts_Polygon(CKsn_Chart_Data* owner);
    ~CPhaseDistanceCharts_Polygon() override;

    void ClearSettings();
    void ReadCurveSettings(const dt_module_info& function, const std::string& setNumber);
    // Appends the curve of the zone when it has a forward reactance reach; true when the list is
    // not empty after.
    bool CalculateZone(std::vector<dt_chart_curve>& curves, const dt_chart_setting& zone,
                       CPhaseDistanceCharts_Direction& direction);

    bool HasZone(const dt_chart_setting& zone) const
    {
        return FindCurveSetting(m_Settings[0], zone) != nullptr;
    }
    std::vector<const std::vector<dt_chart_setting>*> Settings() const;
    // The corners of the zones drawn since the last ClearSettings.
    const std::vector<dt_chart_point>& GetCorners() const { return m_Corners; }

    // The fourteen settings under "MultiSet/Fct/Polygon/", in the order of the vectors.
    static const std::array<const char*, 14> NAMES;

private:
    std::array<std::vector<dt_chart_setting>, 14> m_Settings;
    std::vector<dt_chart_point> m_Corners;
};
