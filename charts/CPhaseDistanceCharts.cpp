/*
 * Sends each distance zone to the polygon or the Mho sub-chart and sizes both axes by what they
 * drew. ReadCurveSettings gives the same function and set to all three sub-charts, so one zone key
 * finds its values in each of them. CalculateCharts leaves the common range in m_Range, from which
 * both axis methods work.
 */
#include "charts/CPhaseDistanceCharts.h"

#include "charts/CPhaseDistanceCharts_Direction.h"
#include "charts/CPhaseDistanceCharts_Mho.h"
#include "charts/CPhaseDistanceCharts_Polygon.h"
#include "charts/ImpedancePlaneAxes.h"

CPhaseDistanceCharts::CPhaseDistanceCharts(CKsn_Chart_Data* owner)
    : m_pPolygon(std::make_unique<CPhaseDistanceCharts_Polygon>(owner)),
      m_pMho(std::make_unique<CPhaseDistanceCharts_Mho>(owner)),
      m_pDirection(std::make_unique<CPhaseDistanceCharts_Direction>(owner))
{
    m_pOwner = owner;
    GetPointRange({}, m_Range);
}

CPhaseDistanceCharts::~CPhaseDistanceCharts()
{
    // The sub-charts are destroyed in this file because the header only declares their types, and
    // unique_ptr needs the complete type to delete an object.
    m_pPolygon.reset();
    m_pMho.reset();
    m_pDirection.reset();
}

void CPhaseDistanceCharts::ClearSettings()
{
    m_Selection.clear();
    m_Sources.clear();
    // This also drops the points the sub-charts gathered for the axes; otherwise zones of earlier
    // settings would still widen the range.
    m_pPolygon->ClearSettings();
    m_pMho->ClearSettings();
    m_pDirection->ClearSettings();
}

void CPhaseDistanceCharts::ReadSettings(int /*kind*/, const dt_module_info& function)
{
    ClearSettings();
    // A selected zone of the same name is the function itself and is not read twice.
    m_pOwner->ForEachCurveSource(
        function,
        [&](const dt_module_info& curve) { return curve.mdm == "PDIS" && curve.text != function.text; },
        [this](const dt_module_info& source, const std::string& set) { ReadCurveSettings(source, set); });
}

void CPhaseDistanceCharts::ReadCurveSettings(const dt_module_info& function, const std::string& setNumber)
{
    m_Sources.push_back(MakeSource(function, setNumber));
    m_pOwner->ReadFunctionSetting(function, "MultiSet/Fct/ImpChrSelection", setNumber, m_Selection);
    m_pPolygon->ReadCurveSettings(function, setNumber);
    m_pMho->ReadCurveSettings(function, setNumber);
    m_pDirection->ReadCurveSettings(function, setNumber);
}

bool CPhaseDistanceCharts::CalculateCharts(std::vector<dt_chart_curve>& curves)
{
    // A zone is a function and set with a forward reach of either form; it is as many curves as
    // the adaptive sets its settings hold.
    std::vector<const std::vector<dt_chart_setting>*> lists{&m_Selection};
    // A setting of any sub-chart can bring in a key, so all their lists take part, as pointers to
    // the sub-charts' own members.
    for (const auto& settings : {m_pPolygon->Settings(), m_pMho->Settings(), m_pDirection->Settings()})
        lists.insert(lists.end(), settings.begin(), settings.end());
    // The selection alone decides: a zone set to "Polygon" that has just a Mho reach draws
    // nothing, as the polygon's HasZone fails.
    for (const dt_chart_setting& zone : CurveKeys(m_Sources, lists))
    {
        // A zone without a selection of its own is a Mho zone.
        if (CurveText(m_Selection, zone) == "Polygon")
            m_pPolygon->CalculateZone(curves, zone, *m_pDirection);
        else
            m_pMho->CalculateZone(curves, zone, *m_pDirection);
    }
    // Neither list holds the direction lines, so their far ends do not stretch the axes.
    std::vector<dt_chart_point> extremes = m_pPolygon->GetCorners();
    const std::vector<dt_chart_point>& mho = m_pMho->GetExtremePoints();
    extremes.insert(extremes.end(), mho.begin(), mho.end());
    GetPointRange(extremes, m_Range);
    return !curves.empty();
}

bool CPhaseDistanceCharts::GetXAxisScale(dt_chart_axis& axis)
{
    ImpedancePlaneAxes::FillX(m_Range, m_MarginPercent, axis);
    return true;
}

bool CPhaseDistanceCharts::GetYAxisScale(dt_chart_axis& axis)
{
    ImpedancePlaneAxes::FillY(m_Range, m_MarginPercent, axis);
    return true;
}
