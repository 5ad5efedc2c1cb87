#pragma once

// The time-current characteristics of the directional overcurrent functions: the trip curves of
// the phase (kind 14) and earth (kind 1) function and their reset curves (kinds 15 and 2), the
// time in seconds over the current in multiples of the rated current on logarithmic axes.

#include "charts/CKsn_Chart_Data.h"

#include <array>
#include <string>
#include <vector>

class CTimeOvercurrentCharts : public CKsn_Chart_Data
{
public:
    explicit CTimeOvercurrentCharts(CKsn_Chart_Data* owner);
    ~CTimeOvercurrentCharts() override;

    void ReadSettings(int kind);
    void ReadCurveSettings(const dt_module_info& function, const std::string& setNumber);
    bool CalculateCharts(std::vector<dt_chart_curve>& curves) override;
    // Both fill the axis and return false; nobody reads the result.
    bool GetXAxisScale(dt_chart_axis& axis) override;
    bool GetYAxisScale(dt_chart_axis& axis) override;

    // The characteristics with a formula, found once per curve from the setting's name.
    enum class Formula
    {
        unknown,
        NINV,
        VINV,
        EINV,
        LINV,
        ANSI_MINV,
        ANSI_VINV,
        ANSI_EINV,
        RINV,
        THERM_FLAT,
        THERM_IT,
        THERM_I2T,
        THERM_I4T,
        RXIDG,
        HV,
        FR
    };
    static Formula FormulaOf(const std::string& name);

    // The trip and reset time of a characteristic at the current x (multiples of the rated
    // current) for the pickup p, multiplier tm and thermal reference factor k; 0 for a name the
    // formulas do not know.
    static double TripTime(Formula formula, double x, double p, double tm, int k);
    static double ResetTime(Formula formula, double x, double p, double tm, int k);
    static bool IsKnownFormula(const std::string& name);

    // The time factors of the tabulated characteristic "EF" at the multiples 30^(k/99).
    static const std::array<double, 100> TABLE_FACTORS;

private:
    struct CurveValues
    {
        std::string name;
        std::string mode;
        std::string channel;
        double pickup = 0.0;
        double multiplier = 0.0;
        double definiteTime = 0.0;
        double resetTime = 0.0;
        double minimumTime = 0.0;
        double ratedCurrent = 0.0;
    };

    bool IsResetKind() const { return m_Kind == 2 || m_Kind == 15; }
    bool CheckValues(const dt_chart_setting& curve, const CurveValues& values, bool definite, bool table);
    void AddDefiniteTimePoints(const CurveValues& values, std::vector<dt_chart_point>& points) const;
    void AddTablePoints(const CurveValues& values, std::vector<dt_chart_point>& points) const;
    void AddInversePoints(const CurveValues& values, std::vector<dt_chart_point>& points) const;

    dt_chart_range m_PointRange;
    std::vector<dt_chart_setting> m_Pickup;
    std::vector<dt_chart_setting> m_MeasuringChannel;
    std::vector<dt_chart_setting> m_Characteristic;
    std::vector<dt_chart_setting> m_TimeMultiplier;
    std::vector<dt_chart_setting> m_MinimumTime;
    std::vector<dt_chart_setting> m_DefiniteTime;
    std::vector<dt_chart_setting> m_ResetMode;
    std::vector<dt_chart_setting> m_ResetTime;
    std::vector<dt_chart_setting> m_RelativeRatedCurrent;
    std::vector<dt_chart_setting> m_Sources;
    int m_ThermalReferenceFactor = 3;
    double m_XMinimum = 0.01;
    int m_Kind = 14;
    int m_FunctionVersion = 1;
};
