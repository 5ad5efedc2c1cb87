/*
 * Picks one unit for a visible time range and then turns millisecond values into numbers, labels
 * and texts of that unit. ChooseUnit sets the current unit; Convert, GetUnitLabel and FormatTime
 * read it, so a range has to be chosen before them, or they work in milliseconds. FormatTime
 * builds composite texts by passing one remainder from the larger unit to the smaller.
 */
#include "viewer/TimeUnitConverter.h"

#include "viewer/ValueText.h"

#include <cmath>
#include <limits>

namespace
{

// One unit part of a time text: the whole count of the unit in v (which keeps the rest), or with
// decimals the whole quotient.
std::string UnitPart(const dt_time_unit& unit, double& v, int decimals)
{
    // With a minute unit, v = 125500 gives the quotient 2.09 and the whole 2, and leaves 5500 in v
    // for the seconds part after it.
    const double quotient = v / unit.msPerUnit;
    const double whole = std::trunc(quotient);
    v -= whole * unit.msPerUnit;
    if (decimals == -1)
    {
        // The cast rounds up to 2^63, which no long long holds, so the comparison has to be
        // strict. Infinite, NaN and larger values give 0 instead of an undefined conversion.
        constexpr double LIMIT = static_cast<double>(std::numeric_limits<long long>::max());
        const long long n =
            std::isfinite(whole) && std::fabs(whole) < LIMIT ? static_cast<long long>(whole) : 0;
        return std::to_string(n) + unit.name;
    }
    return ValueText::Fixed(quotient, decimals) + unit.name;
}

} // namespace

const std::array<dt_time_unit, TimeUnitConverter::UNIT_COUNT>& TimeUnitConverter::Units()
{
    // The index must equal the position in the table, as FormatTime switches on it, and the
    // thresholds must rise, as ChooseUnit stops at the first one not reached.
    static const std::array<dt_time_unit, UNIT_COUNT> units = {{
        {0, 0.0, 1.0, "ms"},
        {1, 10000.0, 1000.0, "s"},
        {2, 600000.0, 60000.0, "m"},
        {3, 36000000.0, 3600000.0, "h"},
        {4, 864000000.0, 86400000.0, "d"},
    }};
    return units;
}

TimeUnitConverter::TimeUnitConverter() : m_Current(Units()[0]) {}

void TimeUnitConverter::ChooseUnit(double t0, double t1)
{
    const double range = t1 - t0;
    if (range == 0.0)
        return;
    m_Current = Units()[0];
    for (int i = 1; i < m_UnitCount; ++i)
    {
        // Half the range decides: 20000 ms gives 10000 and reaches seconds, 19999 ms stays in
        // milliseconds. The negated comparison also stops for NaN, and fabs lets t0 and t1 come in
        // either order.
        if (!(std::fabs(range * 0.5) >= Units()[i].threshold))
            break;
        m_Current = Units()[i];
    }
}

double TimeUnitConverter::Convert(double ms) const
{
    // A negative zero compares equal to 0.0 and so comes back without its sign.
    return ms == 0.0 ? 0.0 : ms / m_Current.msPerUnit;
}

std::string TimeUnitConverter::GetUnitLabel() const
{
    return std::string("[") + m_Current.name + "]";
}

std::string TimeUnitConverter::FormatTime(double ms, int decimals) const
{
    // The parts must run from the largest unit down, because each call leaves only its remainder
    // in v. In hours, 3725250 ms becomes "1h 2m 5.250s". The decimals argument counts for
    // milliseconds only.
    const auto& units = Units();
    double v = ms;
    std::string text;
    switch (m_Current.index)
    {
    case 0:
        text = UnitPart(units[0], v, decimals);
        break;
    case 1:
        text = UnitPart(units[1], v, 3);
        break;
    case 2:
        text = UnitPart(units[2], v, -1);
        text += " " + UnitPart(units[1], v, 3);
        break;
    case 3:
        text = UnitPart(units[3], v, -1);
        text += " " + UnitPart(units[2], v, -1);
        text += " " + UnitPart(units[1], v, 3);
        break;
    case 4:
        text = UnitPart(units[4], v, -1);
        break;
    default:
        return "unknown";
    }
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}
