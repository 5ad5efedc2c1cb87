/*
 * Reads a recorder's profile into plain records: the general values, or one analog channel or
 * digital track per call. Only general values are refused with a reason; channel numbers other
 * than the factor are narrowed to 16 bits, and texts become 8-bit characters of limited length.
 */
#include "legacy_gateway/LegacyRecorderIni.h"

#include "datamodel/TextConversion.h"

namespace
{

// The profile's text as 8-bit characters: the low byte of each character, at most limit of them.
std::string LowBytes(const std::string& text, std::size_t limit)
{
    // Characters up to U+00FF keep their code, so U+00FC becomes the single byte 0xFC; higher ones
    // lose their upper byte, as U+20AC becomes 0xAC.
    std::string out;
    for (const char16_t c : Utf8ToWide(text))
    {
        if (out.size() == limit)
            break;
        out += static_cast<char>(c & 0xFF);
    }
    return out;
}

std::string ChannelName(const CPrivateProfile& profile, const std::string& section, bool german)
{
    return LowBytes(profile.GetString(section, german ? "NAME_D" : "NAME_E", LEGACY_UNKNOWN_CHANNEL_NAME),
                    31);
}

} // namespace

bool ReadLegacyRecorderIni(const CPrivateProfile& profile, dt_legacy_recorder_ini& ini, std::string& reason)
{
    const auto info = [&](const char* key, long fallback) { return profile.GetInt("INFO", key, fallback); };
    // The values stay long until the checks have run, so a negative or oversized channel count is
    // refused before any narrowing. The fallbacks pass the checks: a profile without these keys is
    // accepted with no channels and 16 samples per period.
    const long version = info("VERSION", 0);
    const long digital = info("DIGITAL_CHANNEL_NUMBER", 0);
    const long analog = info("NUMBER_OF_ANALOG_CHANNEL", 0);
    const long tracks = info("NUMBER_OF_DIGITAL_TRACKS", 0);
    const long perPeriod = info("SAMPLE_FREQUENCY", 16);
    const long trackWords = info("NUMBER_OF_TRACK_WORDS", 2);
    const long updateRate = info("DIGI_UPDATE_RATE", 1);
    const long frequency = profile.GetInt("PARAMS", "FREQUENCY", 0);
    // The first broken rule sets reason and leaves ini untouched; success does not clear reason.
    if (perPeriod < 1 || perPeriod > 0xFFFF)
        reason = "SAMPLE_FREQUENCY must be 1 to 65535";
    else if (updateRate < 1)
        reason = "DIGI_UPDATE_RATE must be 1 or more";
    else if (analog < 0 || analog > LEGACY_MAX_ANALOG_CHANNELS)
        reason = "NUMBER_OF_ANALOG_CHANNEL must be 0 to 15";
    else if (tracks < 0 || tracks > LEGACY_MAX_DIGITAL_TRACKS)
        reason = "NUMBER_OF_DIGITAL_TRACKS must be 0 to 32";
    else if (digital < 0 || digital > 0xFF)
        reason = "DIGITAL_CHANNEL_NUMBER must be 0 to 255";
    else if (version < 0 || version > 0xFFFF || frequency < 0 || frequency > 0xFFFF)
        reason = "VERSION and FREQUENCY must be 0 to 65535";
    else
    {
        ini.version = static_cast<int>(version);
        ini.digitalChannel = static_cast<int>(digital);
        ini.analogChannels = static_cast<int>(analog);
        ini.digitalTracks = static_cast<int>(tracks);
        ini.samplesPerPeriod = static_cast<int>(perPeriod);
        ini.trackWords = static_cast<int>(trackWords);
        ini.digiUpdateRate = static_cast<int>(updateRate);
        ini.frequencyObject = static_cast<int>(frequency);
        return true;
    }
    return false;
}

bool LegacySampleRate(int frequency, int samplesPerPeriod, std::uint16_t& rate)
{
    // Widened first, so the product cannot overflow int. 50 times 16 gives 800; 50 times 1311
    // gives 65550 and fails, as does a frequency of 0, with rate unchanged.
    const long long product = static_cast<long long>(frequency) * samplesPerPeriod;
    if (product < 1 || product > 0xFFFF)
        return false;
    rate = static_cast<std::uint16_t>(product);
    return true;
}

bool ReadLegacyAnalogChannel(const CPrivateProfile& profile, int n, bool german,
                             dt_legacy_analog_channel_ini& channel)
{
    const std::string section = "A_CHANNEL_" + std::to_string(n);
    channel = {};
    channel.unit = LowBytes(profile.GetString(section, "UNIT", ""), 7);
    // The unit decides whether the channel counts as present: without one the caller gets false
    // and a record of defaults.
    if (channel.unit.empty())
        return false;
    channel.name = ChannelName(profile, section, german);
    channel.skew = static_cast<std::int16_t>(profile.GetInt(section, "SKEW", 0));
    // The mask keeps the low 16 bits unsigned, so -1 becomes 65535; the int16_t casts of skew and
    // offset turn 65535 into -1.
    channel.ratioObject = static_cast<int>(profile.GetInt(section, "WANDLER_ID", 0) & 0xFFFF);
    channel.linkingObject = static_cast<int>(profile.GetInt(section, "VERKETTUNGS_ID", 0) & 0xFFFF);
    channel.factor = profile.GetInt(section, "FACTOR", 10000);
    channel.offset = static_cast<std::int16_t>(profile.GetInt(section, "OFFSET", 0));
    return true;
}

dt_legacy_digital_channel_ini ReadLegacyDigitalChannel(const CPrivateProfile& profile, int n, bool german)
{
    // Unlike an analog channel, a track has no test for presence: missing keys give bit 0, skew 0
    // and the fallback name.
    const std::string section = "D_CHANNEL_" + std::to_string(n);
    dt_legacy_digital_channel_ini track;
    track.bit = static_cast<std::uint16_t>(profile.GetInt(section, "BIT", 0));
    track.name = ChannelName(profile, section, german);
    track.skew = static_cast<std::int16_t>(profile.GetInt(section, "SKEW", 0));
    return track;
}

std::string LegacyRecorderIniName(const std::string& modelName)
{
    std::string name = modelName;
    // Only the first hyphen goes: AB-1-2 becomes AB1-2, and a name without one is returned as it
    // is.
    const std::size_t hyphen = name.find('-');
    if (hyphen != std::string::npos)
        name.erase(hyphen, 1);
    return name;
}
