#pragma once

#include <cstdint>

#if defined(OSTREL_BUILDING)
#define OSTREL_API __attribute__((visibility("default")))
#else
#define OSTREL_API
#endif

extern "C"
{
    // The application object id of a NUL-terminated byte text.
    OSTREL_API std::int32_t CalculateAppObjectId(const char* text);
    // The interface version of the library: always 1.
    OSTREL_API std::int32_t version();
    // A static informational text.
    OSTREL_API const char* build_info();
}
