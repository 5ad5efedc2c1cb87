// The model designations of the older line's device types, by identification text ("TTTT.VVVV",
// the variant's low byte masked to FF for most types). Rows of our fictional relay family; where
// a code occurs twice the later row wins. The designation is the type of the device model's file
// name ("<designation>_V<identification>.<build>.dm"), so it begins with "M" or "X", the older
// line's two model families, and holds no "_"; the type word's first three digits are decimal,
// or the repository would not take the identification for an older-line version.
#include "legacy_gateway/CLegacyRelayProxy.h"

#include <array>
#include <utility>

namespace
{

constexpr std::array<std::pair<const char*, const char*>, 22> TYPE_CODES = {{
    {"0012.34FF", "MTR312"},   {"0012.35FF", "MTR312E"}, {"0014.01FF", "MTR314"},  {"0014.02FF", "MTR314E"},
    {"0020.01FF", "MTD220"},   {"0020.02FF", "MTD220A"}, {"0031.01FF", "MTT331"},  {"0031.02FF", "MTT331R"},
    {"0045.01FF", "MTG445"},   {"0050.01FF", "MTV550"},  {"0050.02FF", "MTV550F"}, {"0070.01FF", "XTC770"},
    {"0070.03FF", "XTC770B"},  {"0070.05FF", "XTC770D"}, {"0070.0A00", "XTC771"},  {"0070.0B00", "XTC771S"},
    {"0080.0013", "XTB880C"},  {"0080.0014", "XTB880F"}, {"0080.0020", "XTB881"},  {"0090.01FF", "MTS990"},
    {"0090.01FF", "MTS990V2"}, {"0095.01FF", "XTA1010"},
}};

} // namespace

std::string CLegacyRelayProxy::LookUpModelName(const std::string& identification)
{
    std::string name = identification;
    for (const auto& [code, designation] : TYPE_CODES)
        if (identification == code)
            name = designation;
    return name;
}
