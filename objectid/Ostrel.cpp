/*
 * Gives the hash C linkage so dlsym finds the functions by their plain names; a null text counts
 * as an empty one.
 */
#include "objectid/Ostrel.h"

#include "objectid/AppObjectId.h"

#include <cstring>

extern "C"
{

    std::int32_t CalculateAppObjectId(const char* text)
    {
        if (text == nullptr)
            return Ostrel::CalculateAppObjectIdHash({});
        return Ostrel::CalculateAppObjectIdHash({text, std::strlen(text)});
    }

    std::int32_t version()
    {
        return 1;
    }

    const char* build_info()
    {
        return "todo add infos";
    }
}
