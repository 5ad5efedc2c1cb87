#pragma once

// The 32-bit header of a fragment: marker (bit 31), pad bytes of the last payload word (30-29),
// last (28), first (27), request (26), bits 25-16 of the transport ID (25-16), bits 9-0 of the
// transport ID (15-6) and the fragment's index in its message modulo 64 (5-0).

#include <cstdint>

namespace FragmentHeader
{

inline constexpr std::uint32_t MARKER = 0x80000000;
inline constexpr std::uint32_t LAST = 0x10000000;
inline constexpr std::uint32_t FIRST = 0x08000000;
inline constexpr std::uint32_t REQUEST = 0x04000000;

inline std::uint32_t Make(std::uint32_t transportId, std::uint32_t pad, bool first, bool last,
                          std::uint32_t index)
{
    return MARKER | (pad & 3) << 29 | (last ? LAST : 0) | (first ? FIRST : 0) | (transportId >> 31) << 26 |
           ((transportId >> 16) & 0x3FF) << 16 | (transportId & 0x3FF) << 6 | (index & 0x3F);
}

inline std::uint32_t TransportId(std::uint32_t header)
{
    return ((header >> 26) & 1) << 31 | 0x8000 | (header & 0x03FF0000) | ((header >> 6) & 0x3FF);
}

inline std::uint32_t Pad(std::uint32_t header)
{
    return (header >> 29) & 3;
}
inline bool IsFirst(std::uint32_t header)
{
    return (header & FIRST) != 0;
}
inline bool IsLast(std::uint32_t header)
{
    return (header & LAST) != 0;
}
inline std::uint32_t Index(std::uint32_t header)
{
    return header & 0x3F;
}

// The message bytes a received fragment carries (the interface hash word of a first fragment not
// counted), or -1 when the fragment is corrupted: no marker, 16384 words or more, pad bytes on a
// fragment that is not the last, or fewer bytes than its header claims.
inline long MessageBytes(std::uint32_t header, std::uint32_t wordCount)
{
    if ((header & MARKER) == 0 || wordCount >= 16384 || (Pad(header) != 0 && !IsLast(header)))
        return -1;
    const long bytes = static_cast<long>(wordCount) * 4 - Pad(header) - (IsFirst(header) ? 4 : 0);
    return bytes >= 0 ? bytes : -1;
}

} // namespace FragmentHeader
