#pragma once

#include <cstdint>

// A section as the enumerating reads of a section file find it.
struct dt_section_info
{
    std::uint16_t id = 0;
    std::uint16_t subId = 0;
    std::uint16_t extraWord = NO_EXTRA_WORD; // NO_EXTRA_WORD when the section has none
    std::uint32_t length = 0;                // payload bytes, the extra word not counted

    static constexpr std::uint16_t NO_EXTRA_WORD = 0xFFFF;
};
