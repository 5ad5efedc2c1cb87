#pragma once

// What a resource library (a language library or the OEM library) exports: one table of its texts
// by string id and of its images, with the version of the build it was made for. The library
// defines it with KESTRION_RESOURCE_EXPORT under the name RESOURCE_TABLE_SYMBOL; the program copies
// the table when it loads the library (CResourceModule).

#include <cstdint>

extern "C"
{
    struct dt_resource_string
    {
        std::uint32_t id;
        const char* text; // UTF-8, NUL-terminated
    };

    struct dt_resource_image
    {
        std::uint32_t kind; // RESOURCE_ICON or RESOURCE_BITMAP: icons and bitmaps number apart
        std::uint32_t id;
        const unsigned char* data; // the image file's bytes (PNG)
        std::uint32_t size;
    };

    struct dt_resource_table
    {
        std::uint32_t abi; // RESOURCE_TABLE_ABI
        std::uint16_t version[4];
        const dt_resource_string* strings;
        std::uint32_t stringCount;
        const dt_resource_image* images;
        std::uint32_t imageCount;
    };
}

inline constexpr std::uint32_t RESOURCE_TABLE_ABI = 1;
inline constexpr const char* RESOURCE_TABLE_SYMBOL = "KestrionResourceTable";
inline constexpr std::uint32_t RESOURCE_ICON = 1;
inline constexpr std::uint32_t RESOURCE_BITMAP = 2;

#define KESTRION_RESOURCE_EXPORT extern "C" __attribute__((visibility("default")))
