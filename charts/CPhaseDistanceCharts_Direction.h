#pragma once

// The two lines of the directional characteristic of a distance zone, drawn as one polyline
// through the origin after the zone's Mho circle or polygon.

#include "charts/CKsn_Chart_Data.h"

#include <string>
#include <vector>

class CPhaseDistanceCharts_Direction : public CKsn_Chart_Data
{
public:
    explicit CPhaseDistanceCharts_Direction(CKsn_Chart_Data* owner);
    ~CPhaseDistanceCharts_Direction() override;

    void ClearSettings();
    void ReadCurveSettings(const dt_module_info& function, const std::string& setNumber);
    // Appends the lines of the zone when it is directional; true when the list is not empty after.
    bool CalculateZone(std::vector<dt_chart_point>& points, const dt_chart_setting& zone);

    std::vector<const std::vector<dt_chart_setting>*> Settings() const;

    // Where the direction lines end.
    static constexpr double LINE_END = 750.0;

private:
    std::vector<dt_chart_setting> m_Directional;
    std::vector<dt_chart_setting> m_FirstAngle;
    std::vector<dt_chart_setting> m_SecondAngle;
};
