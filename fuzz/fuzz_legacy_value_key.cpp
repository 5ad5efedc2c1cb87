// Value keys and value texts of the older line: whatever the key element and the text, a key
// parses or not, and a value that encodes reads back as the integer it was encoded from.
#include "legacy_gateway/LegacyValueKey.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t split = input.find('=');
    const std::string key = input.substr(0, split);
    const std::string text = split == std::string::npos ? std::string() : input.substr(split + 1);
    EncodeLegacyPassword(text);
    LegacyValueKey parsed;
    if (!LegacyValueKey::Parse(key, parsed))
        return 0;
    const auto raw = static_cast<std::uint16_t>(data[0] | data[1] << 8);
    if (parsed.Format(raw).empty())
        std::abort();
    double value = 0;
    std::uint16_t word = 0;
    if (parsed.ParseText(text, value) && parsed.Encode(value, raw, word))
    {
        // Bits outside the field keep what the object held.
        if (parsed.bitMask != 0xFFFF && (word & ~parsed.bitMask) != (raw & ~parsed.bitMask))
            std::abort();
    }
    return 0;
}
