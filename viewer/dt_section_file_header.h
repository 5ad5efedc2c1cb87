#pragma once

#include <cstdint>

// The payload of the section (id 0, sub-id 0) that view-settings files and ".dsb" recordings begin
// with: 100 bytes, texts NUL-terminated, numbers little-endian.
struct dt_section_file_header
{
    char identification[64];
    char date[32];
    std::uint16_t sourceType;
    std::uint16_t version;
};
static_assert(sizeof(dt_section_file_header) == 100, "the header section's payload is 100 bytes");
