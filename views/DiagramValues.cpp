/*
 * Reads numbers from device texts and lays out the ticks of a scale. ReadDecimal first finds by
 * hand where the number ends and passes only that prefix to from_chars, then replaces out-of-range
 * results with finite ones. Ticks uses the caller's step where it fits the range and the bound,
 * and otherwise takes one from NiceStep.
 */
#include "views/DiagramValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace
{

constexpr std::size_t DEFAULT_PARTS = 10;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

namespace DiagramValues
{

double ReadDecimal(std::string_view text)
{
    std::size_t pos = text.find_first_not_of(" \t");
    if (pos == std::string_view::npos)
        return 0.0;
    const std::size_t start = pos;
    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-')
    {
        negative = text[pos] == '-';
        ++pos;
    }
    // Where the first significant digit stands relative to the point, for an out-of-range read.
    long magnitude = 0;
    // Set at the first digit that is not zero. With it, magnitude becomes the power of ten of that
    // digit: 2 for "123", -2 for "0.05".
    bool significant = false;
    std::size_t digits = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos, ++digits)
    {
        if (significant)
            ++magnitude;
        else if (text[pos] != '0')
            significant = true;
    }
    if (pos < text.size() && text[pos] == '.')
    {
        for (++pos; pos < text.size() && IsDigit(text[pos]); ++pos, ++digits)
        {
            if (!significant)
            {
                --magnitude;
                significant = text[pos] != '0';
            }
        }
    }
    // A lone sign, a lone point or a text such as "abc" ends here.
    if (digits == 0)
        return 0.0;
    std::size_t end = pos;
    long exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E'))
    {
        std::size_t e = pos + 1;
        bool negativeExponent = false;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
        {
            negativeExponent = text[e] == '-';
            ++e;
        }
        // An exponent counts only with a digit in it; "5e" and "5e+" are read as 5.
        if (e < text.size() && IsDigit(text[e]))
        {
            // The cap keeps a long row of exponent digits from overflowing the long, and is still
            // far beyond the range of a double.
            for (; e < text.size() && IsDigit(text[e]); ++e)
                exponent = std::min(exponent * 10 + (text[e] - '0'), 1'000'000L);
            if (negativeExponent)
                exponent = -exponent;
            end = e;
        }
    }
    // Zero whatever its exponent; this also turns "-0" into plain 0.0.
    if (!significant)
        return 0.0;
    // The prefix is digits, one point and an exponent only: from_chars never sees "nan" or "0x".
    const std::string_view number = text.substr(start, end - start);
    // from_chars accepts a leading minus but no plus.
    const char* first = number.data() + (number.front() == '+' ? 1 : 0);
    double value = 0.0;
    const auto [ptr, error] =
        std::from_chars(first, number.data() + number.size(), value, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
    {
        // The error code is the same for too large and too small, so the decimal position decides:
        // "1e400" gives 400 and the largest double, "1e-400" gives -400 and 0.0.
        if (magnitude + exponent > 0)
            value = negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
        else
            value = 0.0;
    }
    else if (error != std::errc())
        value = 0.0;
    return std::isfinite(value) ? value : 0.0;
}

// Tries 1, 2, 5 and 10 times the power of ten at or below range / maxCount. For range 35 and 10
// parts the power is 1; steps 1 and 2 give 35 and 17.5 parts, step 5 gives 7 and is taken.
double NiceStep(double range, std::size_t maxCount)
{
    if (!std::isfinite(range) || range <= 0.0 || maxCount == 0)
        return 1.0;
    const double rough = range / static_cast<double>(maxCount);
    // For a tiny range the power can underflow to zero, which would then be a divisor; the
    // smallest normal double stands in.
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    if (!std::isfinite(power) || power <= 0.0)
        power = std::numeric_limits<double>::min();
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
    {
        const double step = factor * power;
        if (std::isfinite(step) && range / step <= static_cast<double>(maxCount))
            return step;
    }
    return range;
}

// Steps are checked against maxCount - 1, because n parts have n + 1 ticks: 0 to 10 by 1 needs a
// maxCount of 11.
std::vector<double> Ticks(double min, double max, double step, std::size_t maxCount)
{
    std::vector<double> ticks;
    if (!std::isfinite(min) || !std::isfinite(max) || max < min || maxCount == 0)
        return ticks;
    const double range = max - min;
    // Two finite ends can still lie further apart than a double can hold.
    if (!std::isfinite(range))
        return ticks;
    if (range == 0.0)
    {
        ticks.push_back(min);
        return ticks;
    }
    // A step that gives no tick beyond the first, or more than the bound, is replaced by one that
    // divides the range into about ten parts.
    if (!std::isfinite(step) || step <= 0.0 || range / step > static_cast<double>(maxCount - 1) ||
        range / step < 1.0)
        step = NiceStep(range, std::clamp<std::size_t>(maxCount - 1, 1, DEFAULT_PARTS));
    // The first multiple of step not below min: min 12 with step 5 gives 15. The small tolerance
    // keeps min itself when rounding puts the quotient just above a whole number.
    const double first = std::ceil(min / step - 1e-9) * step;
    for (std::size_t i = 0; i < maxCount; ++i)
    {
        // Multiplying instead of adding step repeatedly keeps rounding errors from piling up.
        const double tick = first + static_cast<double>(i) * step;
        if (tick > max + step * 1e-9 || !std::isfinite(tick))
            break;
        ticks.push_back(tick);
    }
    return ticks;
}

} // namespace DiagramValues
