// Compressed device models and service data come from devices.
#include "datamodel/ZlibHelpers.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string out;
    InflateModelText(data, size, out, 1u << 22);
    return 0;
}
