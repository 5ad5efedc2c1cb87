#pragma once

#include <cstdint>
#include <string_view>

namespace Ostrel
{

// The application object id of a device-model path: the hash that identifies an element across
// files. Exported by the Ostrel library and computed by the device model through this function.
std::int32_t CalculateAppObjectIdHash(std::string_view text) noexcept;

} // namespace Ostrel
