/*
 * Reads, checks and prints the numbers of a numeric edit without using the locale. The static
 * readers share one scheme: skip blanks, take the sign by hand, then parse the digits. The members
 * keep a text with its range, step and decimals count; SetValue and ChangeAmount write the text
 * through Format, while GetValue and GetValidity read it back through ReadNumber. The decimals
 * count links typing and printing: AfterTyped and Format can raise it, and later values are
 * printed with at least that many decimals.
 */
#include "dialogs/CNumEditRules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Returns the text's size when only blanks are left, so callers compare the result with size() to
// see whether anything follows.
std::size_t SkipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

} // namespace

// The text, the allowed decimals and the permission for a minus are not touched here; they keep
// their last setting.
void CNumEditRules::Reset(bool verbose)
{
    m_bVerbose = verbose;
    m_nDecimalsCount = 0;
    m_Min = -FLOAT_SCALE;
    m_Max = FLOAT_SCALE;
    m_Step = 1;
}

void CNumEditRules::SetDecimals(int decimals)
{
    m_nAllowedDecimals = std::clamp(decimals, 0, MAX_DECIMALS);
    m_nDecimalsCount = m_nAllowedDecimals;
}

// An infinite or NaN limit is replaced by the end of the float scale. The caller must keep min at
// or below max, because std::clamp in ChangeAmount requires it.
void CNumEditRules::SetRange(double min, double max)
{
    m_Min = std::isfinite(min) ? min : -FLOAT_SCALE;
    m_Max = std::isfinite(max) ? max : FLOAT_SCALE;
}

std::string CNumEditRules::RangeMessage(bool integer, const std::string& min, const std::string& max)
{
    return std::string(integer ? "Please enter an integer between " : "Please enter a number between ") +
           min + " and " + max + ".";
}

std::string CNumEditRules::FixedText(double x, int decimals)
{
    // The comparison also holds for negative zero, so assigning 0 keeps "-0" from being printed.
    // Infinities and NaN are printed as 0 too.
    if (x == 0 || !std::isfinite(x))
        x = 0;
    // A finite double in fixed notation has at most 309 digits before the point.
    std::array<char, 400> buffer{};
    // At the most a sign, 309 digits, the point and 20 decimals are needed, 331 characters, so the
    // buffer is large enough.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                      std::chars_format::fixed, std::clamp(decimals, 0, MAX_DECIMALS));
    return result.ec == std::errc() ? std::string(buffer.data(), result.ptr) : std::string("0");
}

int CNumEditRules::DecimalsOf(double x)
{
    if (x == 0 || !std::isfinite(x))
        return 0;
    // Mantissa and exponent with 15 significant digits: the digits after the mantissa's point that
    // are not trailing zeros, shifted by the exponent.
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::scientific, 14);
    if (result.ec != std::errc())
        return 0;
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = text.find('e');
    const std::size_t point = text.find('.');
    if (e == std::string_view::npos)
        return 0;
    int mantissa = 0;
    if (point != std::string_view::npos && point < e)
    {
        // Walks back from the exponent over trailing zeros: "1.25000000000000e-01" leaves "25",
        // which is 2 digits.
        std::size_t last = e;
        while (last > point + 1 && text[last - 1] == '0')
            --last;
        mantissa = static_cast<int>(last - point - 1);
    }
    int exponent = 0;
    std::string_view digits = text.substr(e + 1);
    const bool negative = !digits.empty() && digits.front() == '-';
    // std::from_chars does not take a plus sign, and the exponent is printed as "e+03", so the
    // sign is removed first and applied afterwards.
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
    if (negative)
        exponent = -exponent;
    // 0.125 has 2 mantissa digits and exponent -1, so it needs 2 + 1 = 3 decimals. 1500 has 1
    // digit and exponent 3, and the negative difference is held at 0.
    return std::clamp(mantissa - exponent, 0, MAX_DECIMALS);
}

// Without a decimals argument the count can only grow: from a count of 0, 1.5 prints as "1.5" and
// raises it to 1, after which 2 prints as "2.0". An argument of 0 or more sets the count anew
// before the value's own need is considered.
std::string CNumEditRules::Format(double x, int decimals)
{
    if (decimals >= 0)
        m_nDecimalsCount = std::min(decimals, MAX_DECIMALS);
    const int count = std::max(m_nDecimalsCount, DecimalsOf(x));
    m_nDecimalsCount = count;
    return FixedText(x, count);
}

bool CNumEditRules::SetValue(double x)
{
    // Written as a negated test so that NaN, which fails both comparisons, is refused as well. A
    // refused value leaves the text unchanged.
    if (!(x >= m_Min && x <= m_Max))
        return false;
    m_Text = Format(x);
    return true;
}

// Reads a prefix only: "12 ms" gives 12 with end at 2. On false neither value nor end is written,
// so callers can rely on their preset.
bool CNumEditRules::ReadNumber(std::string_view text, double& value, std::size_t* end)
{
    std::size_t at = SkipBlanks(text, 0);
    bool negative = false;
    // std::from_chars takes no plus sign, so the sign is handled here. A second sign, as in "--5",
    // fails the digit test below.
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
    {
        negative = text[at] == '-';
        ++at;
    }
    // Only decimal digits, a point and an exponent: names such as "inf" and hex forms are no
    // numbers here.
    if (at >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '.'))
        return false;
    double parsed = 0;
    const auto result =
        std::from_chars(text.data() + at, text.data() + text.size(), parsed, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument || !std::isfinite(parsed))
        return false;
    // Reached by a number too large or too small for a double, such as "1e999" or "1e-999".
    if (result.ec == std::errc::result_out_of_range)
        return false;
    value = negative ? -parsed : parsed;
    if (end != nullptr)
        *end = static_cast<std::size_t>(result.ptr - text.data());
    return true;
}

bool CNumEditRules::ReadWholeNumber(std::string_view text, double& value)
{
    std::size_t end = 0;
    return ReadNumber(text, value, &end) && SkipBlanks(text, end) == text.size();
}

// The digits are read as unsigned, so a second minus is refused. Whatever follows them other than
// blanks fails the text, so "12.5" is no integer.
bool CNumEditRules::ReadWholeInteger(std::string_view text, long long& value)
{
    std::size_t at = SkipBlanks(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
    {
        negative = text[at] == '-';
        ++at;
    }
    unsigned long long magnitude = 0;
    const auto result = std::from_chars(text.data() + at, text.data() + text.size(), magnitude);
    if (result.ec != std::errc() ||
        SkipBlanks(text, static_cast<std::size_t>(result.ptr - text.data())) != text.size())
        return false;
    // The limit is that of a 32-bit int, which reaches one further down than up: 2147483648 is
    // accepted with a minus only.
    constexpr unsigned long long LIMIT = 1ULL << 31;
    if (magnitude > (negative ? LIMIT : LIMIT - 1))
        return false;
    value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return true;
}

double CNumEditRules::ToDouble(std::string_view text)
{
    double value = 0;
    return ReadNumber(text, value) ? value : 0;
}

// Stops at the first character that is no digit, so "12.5" gives 12. The bound is tested after
// every digit, which keeps the long long from overflowing however long the text is.
int CNumEditRules::ToInt(std::string_view text)
{
    std::size_t at = SkipBlanks(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
    {
        negative = text[at] == '-';
        ++at;
    }
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
    {
        value = value * 10 + (text[at] - '0');
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return static_cast<int>(negative ? -value : value);
}

// A sign alone gets its own result, as it is how a negative number begins while being typed. Only
// the start of the text must be a number; what follows it is not judged.
CNumEditRules::Validity CNumEditRules::GetValidity() const
{
    if (m_Text == "+" || m_Text == "-")
        return Validity::loneSign;
    double value = 0;
    if (!ReadNumber(m_Text, value))
        return Validity::notANumber;
    return value >= m_Min && value <= m_Max ? Validity::valid : Validity::outOfRange;
}

double CNumEditRules::GetValue() const
{
    double value = 0;
    return GetValidity() == Validity::valid && ReadNumber(m_Text, value) ? value : m_Min;
}

void CNumEditRules::ChangeAmount(double k)
{
    // The clamp keeps the sum within the range, so SetValue does not refuse it: 98 with a step of
    // 5 and a maximum of 100 becomes 100. A text that is not valid counts as the minimum, and the
    // step starts from there.
    const double value = std::clamp(GetValue() + k * m_Step, m_Min, m_Max);
    SetValue(value);
}

bool CNumEditRules::AcceptsChar(char c, bool wholeTextSelected) const
{
    // Control characters pass, so that keys such as Backspace keep working.
    if (std::isdigit(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
        return true;
    // With the whole text selected the typed character replaces it, so a minus or point already
    // there does not stand in the way. Where the character lands in the text is not checked.
    const bool replacesAll = wholeTextSelected && !m_Text.empty();
    if (c == '-')
        return m_bAllowNegative && (m_Text.find('-') == std::string::npos || replacesAll);
    if (c == '.')
        return m_nAllowedDecimals > 0 && (m_Text.find('.') == std::string::npos || replacesAll);
    return false;
}

void CNumEditRules::AfterTyped()
{
    if (GetValidity() != Validity::valid)
        return;
    const std::size_t point = m_Text.find('.');
    if (point == std::string::npos)
        return;
    std::size_t digits = 0;
    for (std::size_t i = point + 1; i < m_Text.size() && std::isdigit(static_cast<unsigned char>(m_Text[i]));
         ++i)
        ++digits;
    // Typing "1.250" counts 3 digits, zeros included, so the next formatted value also shows 3
    // decimals. Deleting digits does not lower the count.
    m_nDecimalsCount = std::max(m_nDecimalsCount, std::min(static_cast<int>(digits), MAX_DECIMALS));
}
