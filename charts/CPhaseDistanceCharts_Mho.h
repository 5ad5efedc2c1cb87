#pragma once

// The Mho circle of one distance zone through its forward and offset reach points.

#include "charts/CKsn_Chart_Data.h"

#include <string>
#include <vector>

class CPhaseDistanceCharts_Direction;

class CPhaseDistanceCharts_Mho : public CKsn_Chart_Data
{
public:
    explicit CPhaseDistanceCharts_Mho(CKsn_Chart_Data* owner);
    ~CPhaseDistanceCharts_Mho() override;

    void ClearSettings();
    void ReadCurveSettings(const dt_module_info& function, const std::string& setNumber);
    // Appends the curve of the zone when it has a forward reach; true when the list is not empty after.
    bool CalculateZone(std::vector<dt_chart_curve>& curves, const dt_chart_setting& zone,
                       CPhaseDistanceCharts_Direction& direction);

    bool HasZone(const dt_chart_setting& zone) const { return FindCurveSetting(m_Reach, zone) != nullptr; }
    std::vector<const std::vector<dt_chart_setting>*> Settings() const;
    // The extreme points of the zones drawn since the last ClearSettings.
    const std::vector<dt_chart_point>& GetExtremePoints() const { return m_ExtremePoints; }

private:
    std::vector<dt_chart_setting> m_Reach;
    std::vector<dt_chart_setting> m_ReachAngle;
    std::vector<dt_chart_setting> m_OffsetReach;
    std::vector<dt_chart_setting> m_OffsetAngle;
    std::vector<dt_chart_point> m_ExtremePoints;
};
