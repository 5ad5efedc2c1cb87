/*
 * Parses the text keys of device model values into a field description and uses it to convert
 * between raw 16-bit object words and value text. Parse fills the record from the last path
 * element; Decode and Format lead from word to text, ParseText and Encode from text back to word.
 * Encode checks its result with the same helpers that Decode uses. The password coding at the end
 * shares no state with the keys.
 */
#include "legacy_gateway/LegacyValueKey.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace
{

// Uses the first occurrence of the token and needs four hex digits right behind it; what follows
// them is ignored, so further tokens may come after. value is written only on success.
bool ReadHex4(const std::string& element, const char* token, std::uint16_t& value)
{
    const std::size_t at = element.find(token);
    if (at == std::string::npos)
        return false;
    const std::size_t from = at + std::char_traits<char>::length(token);
    if (element.size() < from + 4)
        return false;
    unsigned parsed = 0;
    const char* begin = element.data() + from;
    const auto [end, error] = std::from_chars(begin, begin + 4, parsed, 16);
    if (error != std::errc() || end != begin + 4)
        return false;
    value = static_cast<std::uint16_t>(parsed);
    return true;
}

// The decimal number that starts after the token (fraction and exponent allowed); fallback when
// the token is absent or no number follows it.
double ReadNumberAfter(const std::string& element, const char* token, double fallback)
{
    const std::size_t at = element.find(token);
    if (at == std::string::npos)
        return fallback;
    const char* begin = element.c_str() + at + std::char_traits<char>::length(token);
    double value = 0;
    const auto [end, error] = std::from_chars(begin, element.c_str() + element.size(), value);
    return error == std::errc() && end != begin ? value : fallback;
}

// The entire text must be one finite number, fractions included: "12.5" passes, while "12.5V",
// "inf" and an empty text do not.
bool ReadWholeNumber(const std::string& text, double& value)
{
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    // A leading plus sign is what a user may type; from_chars takes only the minus.
    if (begin != end && *begin == '+')
        ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end && begin != end && std::isfinite(value);
}

int Shift(std::uint16_t mask)
{
    // For a mask of 0 the count would be 16, which is no bit position of the word; 0x0F00 gives 8.
    return mask == 0 ? 0 : std::countr_zero(mask);
}

// The field value of a raw word, before sign, factor and offset.
std::uint16_t Field(std::uint16_t raw, std::uint16_t mask)
{
    if (mask == 0xFFFF)
        return raw;
    if (std::has_single_bit(mask))
        return (raw & mask) != 0 ? 1 : 0;
    return static_cast<std::uint16_t>((raw & mask) >> Shift(mask));
}

double Signed(std::uint16_t field, char sign)
{
    return sign == '-' ? static_cast<double>(static_cast<std::int16_t>(field)) : static_cast<double>(field);
}

} // namespace

bool LegacyValueKey::Parse(const std::string& key, LegacyValueKey& parsed)
{
    const std::size_t slash = key.rfind('/');
    const std::string element = slash == std::string::npos ? key : key.substr(slash + 1);
    // Collected in a local record, so a key refused halfway leaves the caller's parsed untouched.
    LegacyValueKey fields;
    if (!ReadHex4(element, "_ID_", fields.objectNumber))
        return false;
    if (element.find("_BITS_") != std::string::npos && !ReadHex4(element, "_BITS_", fields.bitMask))
        return false;
    fields.selection = element.find("_SELECTION") != std::string::npos;
    fields.factor = fields.selection ? 1 : ReadNumberAfter(element, "_FACTOR_", 1);
    fields.offset = ReadNumberAfter(element, "_OFFSET_", 0);
    fields.sign = element.find("_NSIGN") != std::string::npos ? '-' : '+';
    parsed = fields;
    return true;
}

double LegacyValueKey::Decode(std::uint16_t raw) const
{
    double value = Signed(Field(raw, bitMask), sign);
    if (!selection)
        value *= factor;
    return value + offset;
}

std::string LegacyValueKey::Format(std::uint16_t raw) const
{
    std::ostringstream text;
    text << Decode(raw);
    return (selection ? "_" : "") + text.str();
}

bool LegacyValueKey::ParseText(const std::string& text, double& value) const
{
    if (!selection)
        return ReadWholeNumber(text, value);
    return text.size() > 1 && text[0] == '_' && ReadWholeNumber(text.substr(1), value);
}

// Undoes offset and factor, rounds to the nearest integer and places it in the field. With mask
// 0x0F00, factor 1, offset 0 and current 0x1234, value 5 gives 0x1534; value 16 shifts to 0x1000,
// is masked away, reads back as 0 and is refused. word stays unchanged on refusal.
bool LegacyValueKey::Encode(double value, std::uint16_t current, std::uint16_t& word) const
{
    float scaled = static_cast<float>(value - offset);
    if (factor != 0)
        scaled = static_cast<float>((value - offset) / factor);
    // Bounds the number before the integer conversion, which is undefined beyond the range of long
    // long; the field's own range is left to the read-back below.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e6f)
        return false;
    const long long integer = sign == '-'
                                  ? static_cast<long long>(scaled >= 0 ? scaled + 0.5f : scaled - 0.5f)
                                  : static_cast<long long>(scaled + 0.5f);
    // For an unsigned field -0.6 would be truncated to 0 and pass the read-back, so the sign is
    // tested here; -0.3 still rounds to 0.
    if (sign != '-' && scaled + 0.5f < 0)
        return false;
    std::uint16_t candidate = 0;
    if (bitMask == 0xFFFF)
        candidate = static_cast<std::uint16_t>(integer);
    else
    {
        const auto shifted =
            static_cast<std::uint16_t>(static_cast<unsigned long long>(integer) << Shift(bitMask));
        candidate = static_cast<std::uint16_t>((bitMask & shifted) | (~bitMask & current));
    }
    // The word must read back as the integer asked for: anything else would wrap or lose bits.
    if (Signed(Field(candidate, bitMask), sign) != static_cast<double>(integer))
        return false;
    word = candidate;
    return true;
}

int EncodeLegacyPassword(const std::string& text)
{
    const std::string counted = text.substr(0, 7);
    for (char c : counted)
        if (std::isdigit(static_cast<unsigned char>(c)))
        {
            const long number = std::strtol(text.c_str(), nullptr, 10);
            return static_cast<int>(number);
        }
    if (counted.size() < 4)
        return -2;
    // Bit position of each key: the first character takes the lowest pair, the next three follow
    // from the top down. "+-DH" gives 2 + (1 << 6) + (3 << 4) + 0 = 114.
    static constexpr int POSITIONS[4] = {0, 6, 4, 2};
    int code = 0;
    for (int i = 0; i < 4; ++i)
    {
        int key = 0;
        switch (std::toupper(static_cast<unsigned char>(counted[i])))
        {
        case '+':
            key = 2;
            break;
        case '-':
            key = 1;
            break;
        case 'D':
        case 'E':
        case 'R':
            key = 3;
            break;
        case 'H':
        case 'S':
        case 'U':
            key = 0;
            break;
        default:
            return -2;
        }
        code |= key << POSITIONS[i];
    }
    return code;
}
