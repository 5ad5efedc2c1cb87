/*
 * Draws trip or reset time over current, each curve as a definite-time line, from the factor table
 * or from a formula. ReadSettings stores the kind, the thermal factor and the function version,
 * which steer both the reading and the drawing. CalculateCharts gathers the values of each key,
 * has CheckValues reject what the chosen form cannot use, and calls one of the three Add methods.
 * The finite points widen m_PointRange, from which GetYAxisScale picks its upper end, so it has to
 * be called after CalculateCharts.
 */
#include "charts/CTimeOvercurrentCharts.h"

#include <algorithm>
#include <cmath>

// Times at a multiplier of 1. Entry k belongs to the multiple 30^(k/99) of the pickup, as
// AddTablePoints computes it, so the number of entries and that 99 must change together.
const std::array<double, 100> CTimeOvercurrentCharts::TABLE_FACTORS = {
    24.00062222431151,    16.83350236204568,    13.635282769137778,   11.60653261717224,
    10.114473323779942,   8.923041623347956,    7.932453444802128,    7.089246588896529,
    6.360717521517801,    5.724321144553345,    5.163620060506441,    4.666156655455323,
    4.22202903936499,     3.8238131041585217,   3.4666099419811025,   3.145902350059506,
    2.85771638140042,     2.598190390610326,    2.36382380326506,     2.1513639386035206,
    1.9579390912406398,   1.7812583054097235,   1.6193742881661466,   1.4709126929166565,
    1.3347298632301585,   1.2099296751848359,   1.0957339838969589,   0.998090500460447,
    0.9138125575810885,   0.8390004765328998,   0.7724936617689049,   0.7132189907470028,
    0.6601850498581003,   0.612525317395685,    0.5695241542696061,   0.5305426690756043,
    0.49507648206473454,  0.46263590957777967,  0.43283157963343516,  0.4053418460256757,
    0.3799114181698908,   0.3563252421359926,   0.33441154561083236,  0.3140068447926849,
    0.2949857541114504,   0.2772269689814467,   0.26062594691927404,  0.24509256480351294,
    0.23054515703005077,  0.21690852997346452,  0.20411759890116177,  0.19210990801645833,
    0.1808358919408631,   0.17023643582015716,  0.16027207219112882,  0.15089793978984173,
    0.14207620563161716,  0.13377199213238206,  0.12594802056542995,  0.11857476999506007,
    0.11162753658524166,  0.10507503593244623,  0.09889677775304336,  0.09306479973565283,
    0.08716640261049421,  0.08138522089708496,  0.0758450020591289,   0.07054145372657408,
    0.06547440090905797,  0.06064399835628194,  0.056066292131058154, 0.051749965001720126,
    0.047694195895801345, 0.04390093093006864,  0.04036246882799935,  0.037073506455719524,
    0.034026043373026886, 0.031208547173645816, 0.028612014088806922, 0.02622685465379742,
    0.024042038811234318, 0.022049864509513392, 0.020243551275061847, 0.018619256842720918,
    0.01716853597772841,  0.015880157555194098, 0.014748157182121588, 0.013771651798887553,
    0.012952215774650406, 0.012256379961281361, 0.011564096323771866, 0.010662767017374309,
    0.009733731836232096, 0.008756387274942285, 0.007699676858521142, 0.006557611255173652,
    0.005323763097631945, 0.003991235406523653, 0.002552627753097428, 0.0010000000000000057,
};

namespace
{

using Formula = CTimeOvercurrentCharts::Formula;

// These curves stay finite at the pickup, so they need a vertical line there, and the 20-times
// limit does not apply to them.
bool IsThermal(Formula formula)
{
    return formula == Formula::THERM_FLAT || formula == Formula::THERM_IT || formula == Formula::THERM_I2T ||
           formula == Formula::THERM_I4T;
}

// The formulas whose curves the 20-times-pickup limit cuts in functions of version 2 and later.
bool IsInverseFormula(Formula formula)
{
    // HV, FR and RINV count as inverse here as well.
    return formula != Formula::unknown && formula != Formula::RXIDG && !IsThermal(formula);
}

// Points at the open end in Y stand for an infinite time and do not widen the time axis.
void WidenByFiniteTimes(const std::vector<dt_chart_point>& points, dt_chart_range& range)
{
    // A point at the open end is skipped as a whole, so its current does not widen the range
    // either.
    dt_chart_range wider = range;
    for (const dt_chart_point& point : points)
    {
        if (!(point.y < CHART_OPEN_END))
            continue;
        wider.minX = std::min(wider.minX, point.x);
        wider.minY = std::min(wider.minY, point.y);
        wider.maxX = std::max(wider.maxX, point.x);
        wider.maxY = std::max(wider.maxY, point.y);
    }
    range = wider;
}

// The reset points of a multiple within this distance of 1 lie on the formulas' pole.
constexpr double POLE_DISTANCE = 1e-9;

} // namespace

CTimeOvercurrentCharts::CTimeOvercurrentCharts(CKsn_Chart_Data* owner)
{
    m_pOwner = owner;
}

CTimeOvercurrentCharts::~CTimeOvercurrentCharts() = default;

// The match is exact, upper and lower case included. "DEFT" and "EF" are not in the list and give
// unknown; CalculateCharts picks them out by name.
CTimeOvercurrentCharts::Formula CTimeOvercurrentCharts::FormulaOf(const std::string& name)
{
    static const std::pair<const char*, Formula> NAMES[] = {
        {"NINV", Formula::NINV},
        {"VINV", Formula::VINV},
        {"EINV", Formula::EINV},
        {"LINV", Formula::LINV},
        {"ANSI_MINV", Formula::ANSI_MINV},
        {"ANSI_VINV", Formula::ANSI_VINV},
        {"ANSI_EINV", Formula::ANSI_EINV},
        {"RINV", Formula::RINV},
        {"THERM_FLAT", Formula::THERM_FLAT},
        {"THERM_IT", Formula::THERM_IT},
        {"THERM_I2T", Formula::THERM_I2T},
        {"THERM_I4T", Formula::THERM_I4T},
        {"RXIDG", Formula::RXIDG},
        {"HV", Formula::HV},
        {"FR", Formula::FR},
    };
    for (const auto& [text, formula] : NAMES)
        if (name == text)
            return formula;
    return Formula::unknown;
}

bool CTimeOvercurrentCharts::IsKnownFormula(const std::string& name)
{
    return FormulaOf(name) != Formula::unknown;
}

double CTimeOvercurrentCharts::TripTime(Formula formula, double x, double p, double tm, int k)
{
    // The division relies on CheckValues, which lets only a positive pickup through. Most formulas
    // use the multiple m, while the thermal ones compare the current itself with k.
    const double m = x / p;
    const double k2 = static_cast<double>(k) * k;
    switch (formula)
    {
    case Formula::NINV:
        // At twice the pickup and a multiplier of 1 this is 0.14 / 0.01396, about 10.03. At the
        // pickup itself it would divide by zero, so the trip currents start one step above it.
        return 0.14 / (std::pow(m, 0.02) - 1.0) * tm;
    case Formula::VINV:
        return 13.5 / (m - 1.0) * tm;
    case Formula::EINV:
        return 80.0 / (m * m - 1.0) * tm;
    case Formula::LINV:
        return 120.0 / (m - 1.0) * tm;
    case Formula::ANSI_MINV:
        return (0.0515 / (std::pow(m, 0.02) - 1.0) + 0.114) * tm;
    case Formula::ANSI_VINV:
        return (19.61 / (m * m - 1.0) + 0.491) * tm;
    case Formula::ANSI_EINV:
        return (28.2 / (m * m - 1.0) + 0.1217) * tm;
    case Formula::RINV:
        // Has no pole at the pickup: m = 1 gives 1 / 0.103, about 9.7.
        return 1.0 / (0.339 - 0.236 / m) * tm;
    case Formula::THERM_FLAT:
        return 5.0 * tm;
    case Formula::THERM_IT:
        // The thermal forms all meet at 5 · tm where the current equals k. With k 3 and a current
        // of 6 they part: 2.5 for IT, 1.25 for I2T and 0.3125 for I4T, each times tm.
        return 5.0 * k / x * tm;
    case Formula::THERM_I2T:
        return 5.0 * k2 / (x * x) * tm;
    case Formula::THERM_I4T:
        return 5.0 * k2 * k2 / (x * x * x * x) * tm;
    case Formula::RXIDG:
        // Here the multiplier is no factor but scales the current inside the logarithm: x = p · tm
        // gives 5.8, and larger currents give less.
        return 5.8 - 1.35 * std::log(x / (p * tm));
    case Formula::HV:
        // Dividing by 0.1 makes a multiplier of 0.1 the neutral one; the same holds for FR.
        return std::pow(10.0, 3.66 - 3.832 * std::log10(2.0 * x / p)) * tm / 0.1;
    case Formula::FR:
    {
        // Two break points split the curve, each belonging to the range below it. m = 2 still
        // takes 3.0 and 7.16, which gives about 7 at a multiplier of 0.1.
        const double h = m <= 2.0 ? 3.0 : m <= 2.66 ? 2.47 : 1.98;
        const double g = m <= 2.0 ? 7.16 : m <= 2.66 ? 5.4 : 4.24;
        return std::pow(10.0, h - g * std::log10(m)) * tm / 0.1;
    }
    case Formula::unknown:
        break;
    }
    return 0.0;
}

double CTimeOvercurrentCharts::ResetTime(Formula formula, double x, double p, double tm, int k)
{
    const double m = x / p;
    // Negative below the pickup, where the reset curves run, hence the absolute values. At m = 0.5
    // it is -0.75, so VINV gives 18 · tm. AddInversePoints leaves out currents at the pole itself.
    const double pole = m * m - 1.0;
    switch (formula)
    {
    case Formula::NINV:
        return std::fabs(0.14 / pole) * tm;
    case Formula::VINV:
        return std::fabs(13.5 / pole) * tm;
    case Formula::EINV:
        return std::fabs(80.0 / pole) * tm;
    case Formula::LINV:
        return std::fabs(120.0 / pole) * tm;
    case Formula::ANSI_MINV:
        return std::fabs(4.85 / pole) * tm;
    case Formula::ANSI_VINV:
        return std::fabs(21.6 / pole) * tm;
    case Formula::ANSI_EINV:
        return std::fabs(29.1 / pole) * tm;
    case Formula::RINV:
        return std::fabs(1.0 / (1.0 - m * m)) * tm;
    case Formula::THERM_FLAT:
    case Formula::THERM_IT:
    case Formula::THERM_I2T:
    case Formula::THERM_I4T:
        // Independent of the current: 5 · tm for a factor of 1, 45 · tm for 3.
        return 5.0 * static_cast<double>(k) * k * tm;
    case Formula::HV:
    case Formula::FR:
        // These two use their trip formula below the pickup too.
        return TripTime(formula, x, p, tm, k);
    // A reset curve of this characteristic is drawn as definite, so it does not get here.
    case Formula::RXIDG:
    case Formula::unknown:
        break;
    }
    return 0.0;
}

void CTimeOvercurrentCharts::ReadSettings(int kind)
{
    // Set before the sources are read, because ReadCurveSettings chooses the pickup setting by it.
    m_Kind = kind;
    for (std::vector<dt_chart_setting>* list :
         {&m_Pickup, &m_MeasuringChannel, &m_Characteristic, &m_TimeMultiplier, &m_MinimumTime,
          &m_DefiniteTime, &m_ResetMode, &m_ResetTime, &m_RelativeRatedCurrent, &m_Sources})
        list->clear();
    m_ThermalReferenceFactor = kind == 14 || kind == 15 ? 3 : 1;
    const dt_module_info function = m_pOwner->GetCurrentFunction();
    // Taken from the current function and applied to every curve, those of other sources included.
    m_FunctionVersion = LeadingInt(function.versionDiagram);
    m_pOwner->ForEachCurveSource(function, {},
                                 [this](const dt_module_info& source, const std::string& set)
                                 { ReadCurveSettings(source, set); });
}

void CTimeOvercurrentCharts::ReadCurveSettings(const dt_module_info& function, const std::string& setNumber)
{
    CKsn_Chart_Data& owner = *m_pOwner;
    m_Sources.push_back(MakeSource(function, setNumber));
    const auto read = [&](const char* suffix, std::vector<dt_chart_setting>& list)
    { owner.ReadFunctionSetting(function, suffix, setNumber, list); };
    // A setting counts as present only when it has a value in this set and is also shown; a hidden
    // one is treated as missing.
    const auto present = [&](const char* suffix)
    {
        std::string path;
        JoinSettingPath(path, function.path, suffix);
        return owner.HasSettingValue(path, setNumber) && owner.IsSettingShown(path, setNumber);
    };

    // Whichever setting supplies the pickup, it lands in the same list, so the calculation does
    // not need to tell them apart.
    if (m_Kind == 14 || m_Kind == 15)
        read("MultiSet/Fct/I", m_Pickup);
    else if (present("MultiSet/Fct/Ies"))
    {
        read("MultiSet/Fct/Ies", m_Pickup);
        // One source of this sort lowers the start of the current axis for the whole chart.
        m_XMinimum = 0.001;
    }
    else
        read("MultiSet/Fct/Ie", m_Pickup);
    read("MultiSet/Fct/Char", m_Characteristic);
    read("MultiSet/Fct/INV/tChar", m_TimeMultiplier);
    read("MultiSet/Fct/DEFT/t", m_DefiniteTime);
    if (present("MultiSet/Fct/INV/tMin"))
        read("MultiSet/Fct/INV/tMin", m_MinimumTime);

    // The current transformer's rated current belongs to the device, not to the function: its
    // record is the one of this function and set all the same.
    std::string ratedPath;
    JoinSettingPath(ratedPath, owner.GetModel()->GetModelRootPath() + "/CT1", "SingleSet/Rated/In_relative");
    if (owner.HasSettingValue(ratedPath, "0"))
    {
        // Marks where the new records begin. Just those are renamed to this function and set, so
        // that the key lookup finds them; the records of earlier sources keep their names.
        const std::size_t first = m_RelativeRatedCurrent.size();
        if (owner.ReadSetting(ratedPath, "", "0", m_RelativeRatedCurrent))
        {
            for (std::size_t i = first; i < m_RelativeRatedCurrent.size(); ++i)
            {
                m_RelativeRatedCurrent[i].curveName = function.text;
                m_RelativeRatedCurrent[i].setNumber = setNumber;
                m_RelativeRatedCurrent[i].functionPath = function.path;
            }
        }
    }
    if (present("MultiSet/Fct/MeasuringChannelV3"))
        read("MultiSet/Fct/MeasuringChannelV3", m_MeasuringChannel);
    read("MultiSet/Fct/INV/ResetMode", m_ResetMode);
    read("MultiSet/Fct/INV/tRST", m_ResetTime);
}

// Decides whether a curve can be drawn. What is required depends on its form, so a bad value that
// the form does not use does no harm. The first failing check ends the test.
bool CTimeOvercurrentCharts::CheckValues(const dt_chart_setting& curve, const CurveValues& values,
                                         bool definite, bool table)
{
    if (!RequirePositive(curve, "pickup", values.pickup))
        return false;
    if (definite)
    {
        // Any mode other than "definitely" is drawn with a reset time of 0, so the setting is not
        // looked at.
        if (IsResetKind())
            return values.mode != "definitely" || RequireFinite(curve, "reset time", values.resetTime);
        return RequireFinite(curve, "definite time", values.definiteTime);
    }
    // The table characteristic has no entry in FormulaOf and would otherwise be rejected as
    // unknown.
    if (!table && !IsKnownFormula(values.name))
    {
        // Only a reset curve reaches here with "DEFT": it has no exponential reset formula.
        AddReason(curve, "characteristic \"" + values.name +
                             (values.name == "DEFT" ? "\" has no exponential reset: no curve"
                                                    : "\" is unknown: no curve"));
        return false;
    }
    return RequirePositive(curve, "time multiplier", values.multiplier) &&
           RequireFinite(curve, "minimum time", values.minimumTime) &&
           RequireFinite(curve, "relative rated current", values.ratedCurrent);
}

bool CTimeOvercurrentCharts::CalculateCharts(std::vector<dt_chart_curve>& curves)
{
    // Starts from an empty range, so the time axis follows the curves of this run alone.
    GetPointRange({}, m_PointRange);
    for (const dt_chart_setting& key : CurveKeys(
             m_Sources, {&m_Pickup, &m_MeasuringChannel, &m_Characteristic, &m_TimeMultiplier, &m_MinimumTime,
                         &m_DefiniteTime, &m_ResetMode, &m_ResetTime, &m_RelativeRatedCurrent}))
    {
        // A function without a characteristic has no curve.
        if (FindCurveSetting(m_Characteristic, key) == nullptr)
            continue;
        CurveValues values;
        values.name = CurveText(m_Characteristic, key);
        values.mode = CurveText(m_ResetMode, key);
        values.channel = CurveText(m_MeasuringChannel, key);
        values.pickup = CurveValue(m_Pickup, key);
        values.multiplier = CurveValue(m_TimeMultiplier, key);
        values.definiteTime = CurveValue(m_DefiniteTime, key);
        values.resetTime = CurveValue(m_ResetTime, key);
        // The flat characteristic is a constant 5 · tm and ignores the minimum time: with a
        // multiplier of 0.1 it stays at 0.5 even if the minimum is 1.
        values.minimumTime = values.name == "THERM_FLAT" ? 0.0 : CurveValue(m_MinimumTime, key);
        values.ratedCurrent = CurveValue(m_RelativeRatedCurrent, key);

        // A trip curve is definite for "DEFT" alone. A reset curve is definite unless its mode is
        // "exponentially", and for RXIDG in any mode.
        const bool definite =
            IsResetKind() ? values.name == "RXIDG" || values.mode != "exponentially" : values.name == "DEFT";
        const bool table = !definite && values.name == "EF";
        if (!CheckValues(key, values, definite, table))
            continue;

        dt_chart_curve curve;
        if (definite)
            AddDefiniteTimePoints(values, curve.points);
        else if (table)
            AddTablePoints(values, curve.points);
        else
            AddInversePoints(values, curve.points);
        if (curve.points.empty() || !RequireFinitePoints(key, curve))
            continue;
        SetCurveLabel(key, curve);
        // Comes after the checks, so rejected curves do not count, and before the move, which
        // takes the points away.
        WidenByFiniteTimes(curve.points, m_PointRange);
        curves.push_back(std::move(curve));
    }
    return !curves.empty();
}

void CTimeOvercurrentCharts::AddDefiniteTimePoints(const CurveValues& values,
                                                   std::vector<dt_chart_point>& points) const
{
    const double p = values.pickup;
    if (IsResetKind())
    {
        // With pickup 1 and reset time 5 the line runs (0, 5), (1, 5) and up to the open end. In
        // the other modes it rises from (1, 0).
        const bool definitely = values.mode == "definitely";
        const double r = definitely ? values.resetTime : 0.0;
        if (definitely && values.resetTime > 0.0)
            points.push_back({0.0, values.resetTime, false});
        points.push_back({p, r, false});
        points.push_back({p, CHART_OPEN_END, false});
        return;
    }
    points.push_back({p, CHART_OPEN_END, false});
    points.push_back({p, values.definiteTime, false});
    // A time of 0 has no place on the logarithmic axis, so the line then stops at the pickup.
    if (values.definiteTime > 0.0)
        points.push_back({CHART_OPEN_END, values.definiteTime, false});
}

void CTimeOvercurrentCharts::AddTablePoints(const CurveValues& values,
                                            std::vector<dt_chart_point>& points) const
{
    for (std::size_t k = 0; k < TABLE_FACTORS.size(); ++k)
    {
        // Equal ratios give even spacing on the logarithmic axis: 1 for the first entry, about 3.1
        // for entry 33 and 30 for the last. A pickup of 2 thus covers 2 to 60. The minimum time
        // lifts single points here and does not end the curve.
        const double multiple = std::pow(30.0, static_cast<double>(k) / 99.0);
        points.push_back({values.pickup * multiple,
                          std::max(values.multiplier * TABLE_FACTORS[k], values.minimumTime), false});
    }
}

void CTimeOvercurrentCharts::AddInversePoints(const CurveValues& values,
                                              std::vector<dt_chart_point>& points) const
{
    const Formula formula = FormulaOf(values.name);
    const double p = values.pickup;
    const double tm = values.multiplier;
    const double tMin = values.minimumTime;
    const int k = m_ThermalReferenceFactor;
    const bool thermal = IsThermal(formula);
    const bool reset = IsResetKind();

    // The part from 0.01 up to the pickup: the whole of a reset curve, but just the beginning of
    // an RXIDG trip curve, which goes on below.
    if (formula == Formula::RXIDG || reset)
    {
        double x = 0.0;
        for (int i = 1; i <= 400; ++i)
        {
            x = i * 0.01;
            // With a pickup of 0.5 the points run from 0.01 to 0.5, and x is left at 0.51. A
            // pickup above 4 is not reached, as 400 steps end there.
            if (x > p)
                break;
            if (reset && std::fabs(x / p - 1.0) <= POLE_DISTANCE)
                continue;
            points.push_back(
                {x, reset ? ResetTime(formula, x, p, tm, k) : TripTime(formula, x, p, tm, k), false});
        }
        // Only thermal reset curves get here, as RXIDG is not thermal. Their constant time ends in
        // a vertical line at the last x.
        if (thermal)
            points.push_back({x, CHART_OPEN_END, false});
        if (reset)
            return;
    }
    // Drops from the open end to the finite time at the pickup: I2T with factor, pickup and
    // multiplier all 1 comes down to 5.
    if (thermal)
    {
        points.push_back({p, CHART_OPEN_END, false});
        points.push_back({p, TripTime(formula, p, p, tm, k), false});
    }

    const std::string& channel = values.channel;
    // End of the measuring range. Any other channel text, a missing one included, counts as 40.
    const double dmax = channel == "measured"                                                ? 25.0
                        : channel == "measuredSensitive" || channel == "W2measuredSensitive" ? 2.5
                                                                                             : 40.0;
    // The currents of the trip part: bands of finer steps below 1, tenths, then whole numbers.
    std::vector<double> currents;
    // At most one band below 1, the tenths and the whole numbers up to 100.
    currents.reserve(210);
    double x = p;
    const auto band = [&](double step, int count)
    {
        // Held fixed because the loop overwrites x. Multiplying the step rather than summing it
        // keeps rounding errors from adding up.
        const double start = x;
        for (int i = 1; i <= count; ++i)
        {
            x = start + i * step;
            currents.push_back(x);
        }
    };
    // The bands follow on from each other, as each test sees the x the last one left. A pickup of
    // 0.005 goes to 0.015, then 0.115, then 1.115; the tenths end at 2.115 and the whole numbers
    // start at 3.
    if (x >= 0.001 && x < 0.01)
        band(0.0001, 100);
    if (x >= 0.01 && x < 0.1)
        band(0.001, 100);
    if (x >= 0.1 && x < 1.0)
        band(0.01, 100);
    // Runs for every pickup, so currents is not empty when the next loop looks at its last
    // element.
    band(0.1, 10);
    // The curve ends at the first current from the end of the measuring range on.
    for (double whole = std::floor(x + 1.0); whole <= 100.0 && currents.back() < dmax; whole += 1.0)
        currents.push_back(whole);
    points.reserve(points.size() + currents.size() + 2);

    const bool ctLimit = values.ratedCurrent > 0.0;
    // A rated current of 2 puts the limit at 36; 1 gives 72, beyond every measuring range, and so
    // has no effect. With 0 there is no limit and no division.
    const double e = ctLimit ? 72.0 / values.ratedCurrent : 0.0;
    const bool twentyTimes = m_FunctionVersion >= 2 && IsInverseFormula(formula);
    const double twentyP = 20.0 * p;
    for (const double current : currents)
    {
        const double y = TripTime(formula, current, p, tm, k);
        // The comparisons are strict, so a current exactly on a limit already ends the curve.
        if (y > tMin && current < dmax && (!ctLimit || current < e) && (!twentyTimes || current < twentyP))
        {
            points.push_back({current, y, false});
            continue;
        }
        // The end of the measuring range goes before the other limits: the curve simply stops,
        // without a closing line.
        if (current >= dmax)
            return;
        dt_chart_point end{current, y, false};
        // The minimum time comes first and keeps the current. The other two keep the time and pull
        // the current back to the limit. With NINV, pickup 1, multiplier 1 and a range of 40, the
        // current 20 fails the 20-times test, so the curve ends at (20, about 2.27) and runs level
        // to (40, about 2.27).
        if (!(y > tMin))
            end.y = tMin;
        else if (twentyTimes && current >= twentyP)
            end.x = twentyP;
        else
            end.x = e;
        points.push_back(end);
        points.push_back({dmax, end.y, false});
        return;
    }
}

bool CTimeOvercurrentCharts::GetXAxisScale(dt_chart_axis& axis)
{
    axis.logarithmic = true;
    axis.fixedMinimum = true;
    axis.minimum = m_XMinimum;
    axis.fixedMaximum = true;
    axis.maximum = 100.01;
    axis.placement = -1;
    axis.quantity = 15;
    return false;
}

bool CTimeOvercurrentCharts::GetYAxisScale(dt_chart_axis& axis)
{
    axis.logarithmic = true;
    axis.fixedMinimum = true;
    axis.minimum = 0.01;
    axis.placement = -1;
    axis.quantity = 6;
    axis.fixedMaximum = true;
    // Without a finite time in the range, 0 leads to the default end of 100.01.
    const double largest = IsEmptyRange(m_PointRange) ? 0.0 : m_PointRange.maxY;
    axis.maximum = 100.01;
    if (largest > 0.0)
    {
        // The next power of ten above the largest time: 250 gives 1000 and an end of 1000.01. A
        // time of 5 gives 10, which is under 100 and leaves the default.
        const double decade = std::pow(10.0, std::trunc(std::log10(largest)) + 1.0);
        if (decade >= 100.0)
            axis.maximum = decade + 0.01;
    }
    // For a time near the largest double the power of ten overflows to infinity.
    KeepFinite(axis);
    return false;
}
