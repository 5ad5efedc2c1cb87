// Initialization files of any bytes: the reader and the older line's recorder INI checks never
// crash, and every value they let through is within its bounds.
#include "legacy_gateway/LegacyRecorderIni.h"
#include "platform/PrivateProfile.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CPrivateProfile profile;
    profile.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    dt_legacy_recorder_ini ini;
    std::string reason;
    if (!ReadLegacyRecorderIni(profile, ini, reason))
        return 0;
    if (ini.digiUpdateRate < 1 || ini.samplesPerPeriod < 1 || ini.analogChannels > 15 ||
        ini.digitalTracks > 32)
        std::abort();
    for (int n = 1; n <= 15; ++n)
    {
        dt_legacy_analog_channel_ini channel;
        if (ReadLegacyAnalogChannel(profile, n, false, channel) &&
            (channel.unit.size() > 7 || channel.name.size() > 31))
            std::abort();
    }
    for (int n = 1; n <= ini.digitalTracks; ++n)
    {
        const dt_legacy_digital_channel_ini track = ReadLegacyDigitalChannel(profile, n, true);
        if (track.name.size() > 31)
            std::abort();
    }
    return 0;
}
