/*
 * Holds the recorded start and the settings curves as one list of chart series, each reduced to
 * the points a logarithmic axis can show. The constructor puts the recorded start in first;
 * SetSettingsCurves then replaces whatever follows it, there and on each change of parameter set.
 */
#include "recorders/CMotorCurveSeries.h"

#include <cmath>
#include <cstdlib>

namespace
{
CMotorCurveSeries::Series MakeSeries(const dt_motor_curve& curve)
{
    return {curve.name, curve.colour, CMotorCurveSeries::DrawnPoints(curve.points), true};
}
} // namespace

CMotorCurveSeries::CMotorCurveSeries(CMotorProtectionCurveUtilities* utilities,
                                     const dt_motor_curve& recorded,
                                     const std::vector<dt_motor_curve>& curves)
    : m_pCurveUtilities(utilities)
{
    m_Series.push_back(MakeSeries(recorded));
    SetSettingsCurves(curves);
}

void CMotorCurveSeries::SetSettingsCurves(const std::vector<dt_motor_curve>& curves)
{
    // Keeps only the recorded start; on an empty list this would add a blank series instead.
    m_Series.resize(1);
    for (const dt_motor_curve& curve : curves)
        m_Series.push_back(MakeSeries(curve));
}

void CMotorCurveSeries::SetRowVisible(int row, bool visible)
{
    if (row >= 0 && row < GetRowCount())
        m_Series[static_cast<std::size_t>(row) + 1].visible = visible;
}

void CMotorCurveSeries::SelectParameterSet(int index)
{
    // Without utilities the present curves simply stay.
    if (index < 0 || m_pCurveUtilities == nullptr)
        return;
    std::vector<dt_motor_curve> curves;
    m_pCurveUtilities->CalculateCurves(index + 1, curves);
    SetSettingsCurves(curves);
}

std::vector<dt_curve_point> CMotorCurveSeries::DrawnPoints(const std::vector<dt_curve_point>& points)
{
    std::vector<dt_curve_point> drawn;
    drawn.reserve(points.size());
    for (const dt_curve_point& point : points)
    {
        if (std::isfinite(point.time) && std::isfinite(point.multiple) && point.time > 0 &&
            point.multiple > 0)
            drawn.push_back(point);
    }
    return drawn;
}

int CMotorCurveSeries::ParameterSetCount(const std::string& multiSets)
{
    const long count = std::strtol(multiSets.c_str(), nullptr, 10);
    // Text after the leading digits is ignored, so "4 sets" gives 4, while 1000 gives 0.
    return count > 0 && count < 1000 ? static_cast<int>(count) : 0;
}
