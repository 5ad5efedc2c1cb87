// The model designations of the older line's device types, by identification text ("TTTT.VVVV",
// the variant's low byte masked to FF for most types). Rows of our fictional relay family; where
// a code occurs twice the later row wins.
#include "legacy_gateway/CLegacyRelayProxy.h"

#include <array>
#include <utility>

namespace
{

constexpr std::array<std::pair<const char*, const char*>, 22> TYPE_CODES = {{
    {"0012.34FF", "KTR-312 Feeder"},
    {"0012.35FF", "KTR-312 Feeder E"},
    {"0014.01FF", "KTR-314 Motor"},
    {"0014.02FF", "KTR-314 Motor E"},
    {"0020.01FF", "KTD-220 Distance"},
    {"0020.02FF", "KTD-220 Distance A"},
    {"0031.01FF", "KTT-331 Transformer"},
    {"0031.02FF", "KTT-331 Transformer R"},
    {"0045.01FF", "KTG-445 Generator"},
    {"0050.01FF", "KTV-550 Voltage"},
    {"0050.02FF", "KTV-550 Voltage F"},
    {"0070.01FF", "KTC-770 Capacitor"},
    {"0070.03FF", "KTC-770 Capacitor B"},
    {"0070.05FF", "KTC-770 Capacitor D"},
    {"0070.0A00", "KTC-771 Capacitor bank"},
    {"0070.0B00", "KTC-771 Capacitor bank S"},
    {"0080.0013", "KTB-880 Busbar central unit"},
    {"0080.0014", "KTB-880 Busbar bay unit"},
    {"0080.0020", "KTB-881 Busbar"},
    {"0090.01FF", "KTS-990 Synchro-check"},
    {"0090.01FF", "KTS-990 Synchro-check V2"},
    {"00A0.01FF", "KTA-1010 Arc"},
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
