/*
 * Turns raw relay numbers into the fixed texts the gateway's results carry. The two time stamp
 * forms unpack their bit fields and share FormatTimeText, so they produce the same layout. The
 * functions keep no state and report no errors; input out of range is clamped, cut or given a
 * substitute text.
 */
#include "erpc_gateway/server/GatewayTexts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
{
namespace
{
constexpr std::size_t FLOAT_TEXT_LIMIT = 29;
}

std::string FormatTimeText(std::uint16_t counter, std::uint32_t seconds, std::uint16_t milliseconds)
{
    return "RS:" + std::to_string(counter) + ";TS:" + std::to_string(seconds) +
           ";MS:" + std::to_string(milliseconds);
}

std::string FormatTimestampText(std::uint64_t timeStamp, std::uint32_t tickRate)
{
    // With a tick rate of 1000, the stamp 0x00020000000009C4 has counter 2 and 2500 ticks, which
    // gives "RS:2;TS:2;MS:500".
    const auto counter = static_cast<std::uint16_t>(timeStamp >> 48);
    const std::uint64_t ticks = timeStamp & 0xFFFFFFFFFFFFULL;
    if (tickRate == 0)
        return FormatTimeText(counter, 0, 0);
    const double t = static_cast<double>(ticks) / tickRate;
    double whole = 0.0;
    const double fraction = std::modf(t, &whole);
    // The low 32 bits of the seconds of 48 bits of ticks, as the time text carries them.
    const auto seconds = static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole));
    const auto milliseconds = static_cast<std::uint16_t>(fraction * 1000.0 + 0.5);
    return FormatTimeText(counter, seconds, milliseconds);
}

std::string FormatPackedTimeText(std::uint64_t packedTime, bool millisecondsValid)
{
    // The casts cut each field to its width after the shift: 0x00010000000A0019 gives
    // "RS:1;TS:10;MS:25".
    return FormatTimeText(static_cast<std::uint16_t>(packedTime >> 48),
                          static_cast<std::uint32_t>(packedTime >> 16),
                          millisecondsValid ? static_cast<std::uint16_t>(packedTime) : 65535);
}

std::string FormatFloatText(std::uint32_t word)
{
    char text[64];
    // The longest finite single-precision number takes 47 characters in this form, sign and six
    // decimals included, so 64 are enough.
    std::snprintf(text, sizeof text, "%f", static_cast<double>(std::bit_cast<float>(word)));
    return text;
}

std::string FormatFloatDecimals(float value, int places)
{
    // A precision the format cannot take would make it undefined.
    char format[16];
    // The format is built first, so 2 places give "%.2f" and 3.14159 becomes "3.14".
    std::snprintf(format, sizeof format, "%%.%df", std::clamp(places, 0, 40));
    char text[FLOAT_TEXT_LIMIT + 1];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

std::string GetMessageTextPath(std::uint32_t identifier)
{
    switch (identifier)
    {
    case 0xF225975B:
        return "Device/SsvMessages/AccessFromRemote";
    case 0xF50C02BB:
        return "Ssv/Text_Items_SSV/SSV_OK";
    case 0x3200601D:
        return "Ssv/Text_Items_SSV/SSV_NotOK";
    default:
        return "TODO: Unknown ID";
    }
}

} // namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
