#include "objectid/AppObjectId.h"

namespace Ostrel
{

std::int32_t CalculateAppObjectIdHash(std::string_view text) noexcept
{
    // An empty text starts from its terminating zero byte.
    const std::uint32_t first = text.empty() ? 0u : static_cast<unsigned char>(text.front());
    std::uint32_t hash = first << 7;
    for (const char c : text)
        hash = (hash * 1000003u) ^ static_cast<unsigned char>(c);
    hash ^= static_cast<std::uint32_t>(text.size());
    // -1 is never handed out as an id.
    if (hash == 0xFFFFFFFFu)
        return -2;
    return static_cast<std::int32_t>(hash);
}

} // namespace Ostrel
