#pragma once

// The zone characteristics of the distance protection (class "PDIS") in the impedance plane: each
// zone a Mho circle or a polygon, chosen by its impedance characteristic selection, completed by
// the directional lines of a directional zone. The sub-charts draw the zones; this class reads the
// selection, walks the zones and gives the axes.

#include "charts/CKsn_Chart_Data.h"

#include <memory>
#include <string>
#include <vector>

class CPhaseDistanceCharts_Direction;
class CPhaseDistanceCharts_Mho;
class CPhaseDistanceCharts_Polygon;

class CPhaseDistanceCharts : public CKsn_Chart_Data
{
public:
    explicit CPhaseDistanceCharts(CKsn_Chart_Data* owner);
    ~CPhaseDistanceCharts() override;

    void ClearSettings();
    void ReadSettings(int kind, const dt_module_info& function);
    void ReadCurveSettings(const dt_module_info& function, const std::string& setNumber);
    bool CalculateCharts(std::vector<dt_chart_curve>& curves) override;
    bool GetXAxisScale(dt_chart_axis& axis) override;
    bool GetYAxisScale(dt_chart_axis& axis) override;

private:
    dt_chart_range m_Range;
    int m_MarginPercent = 50;
    std::vector<dt_chart_setting> m_Selection;
    std::vector<dt_chart_setting> m_Sources;
    std::unique_ptr<CPhaseDistanceCharts_Polygon> m_pPolygon;
    std::unique_ptr<CPhaseDistanceCharts_Mho> m_pMho;
    std::unique_ptr<CPhaseDistanceCharts_Direction> m_pDirection;
};
