#pragma once

// The text forms the gateway gives the relay's time stamps, float words and message identifiers.

#include <cstdint>
#include <string>

namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
{

// "RS:<counter>;TS:<seconds>;MS:<milliseconds>".
std::string FormatTimeText(std::uint16_t counter, std::uint32_t seconds, std::uint16_t milliseconds);
// Bits 63 to 48 are the counter, bits 47 to 0 ticks at the tick rate. A fraction of 0.9995 s or
// more gives 1000 milliseconds; a rate of 0 gives 0 seconds and 0 milliseconds.
std::string FormatTimestampText(std::uint64_t timeStamp, std::uint32_t tickRate);
// Counter, seconds and milliseconds packed in bits 63-48, 47-16 and 15-0; the milliseconds read
// 65535 when they are not valid.
std::string FormatPackedTimeText(std::uint64_t packedTime, bool millisecondsValid);
// The word as a single-precision number, "%f".
std::string FormatFloatText(std::uint32_t word);
// With that many places after the point, cut to 29 characters.
std::string FormatFloatDecimals(float value, int places);
// The model path of a device message's text.
std::string GetMessageTextPath(std::uint32_t identifier);

} // namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
