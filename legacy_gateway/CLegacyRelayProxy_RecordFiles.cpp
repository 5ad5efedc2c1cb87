// The native record's files: the type's INI file, the .dsb blocks (header, channel descriptions,
// sample blocks) and the sample table disturb.asc.
#include "legacy_gateway/CLegacyRelayProxy.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>

namespace
{

// Writes the low byte first whatever the host's byte order: 0x12345678 becomes 78 56 34 12.
// Working bytewise also allows unaligned targets, such as offset 34 of a digital channel entry.
void Put32(std::uint8_t* out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A name or unit into its NUL-terminated field.
void PutText(std::uint8_t* field, std::size_t size, const std::string& text)
{
    // Clearing the field first supplies the terminator and the padding. At most size - 1
    // characters are copied, so an 8-byte unit field holds 7.
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

} // namespace

// The model name found for the address takes precedence over the session's. The path is set before
// the file is tried, so ReadRecorderIni can name a file that does not exist.
int CLegacyRelayProxy::FindRecorderIni(int address)
{
    std::string model = address >= 0 && address < static_cast<int>(m_RecorderTable.size())
                            ? m_RecorderTable[address].modelName
                            : std::string();
    if (model.empty())
        model = m_ModelName;
    if (model.empty())
        return -1;
    const bool separated = !m_ModelFolder.empty() && m_ModelFolder.back() == '/';
    m_IniFolder = m_ModelFolder + (separated ? "" : "/") + "DisturbanceRecorderIni";
    m_IniPath = m_IniFolder + "/" + LegacyRecorderIniName(model) + ".INI";
    return std::ifstream(m_IniPath).is_open() ? 0 : -1;
}

// Reads from the session's slave address, with two extra tries. value is left untouched on
// failure, so a caller's default survives.
int CLegacyRelayProxy::ReadFactorObject(int object, std::uint16_t& value)
{
    std::uint8_t bytes[2] = {};
    if (ReadObjectBytes(m_SlaveAddress, static_cast<std::uint16_t>(object), 2, bytes, FUNCTION_READ, 2) != 0)
        return -1;
    value = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    return 0;
}

// Needs an existing m_Download, whose profile and settings it fills. The test order matters:
// FindRecorderIni sets the path that Load then opens.
int CLegacyRelayProxy::ReadRecorderIni(int address)
{
    if (!m_Download || FindRecorderIni(address) != 0 || !m_Download->profile.Load(m_IniPath))
    {
        Print(m_IniPath + ": the recorder INI file cannot be read");
        return -1;
    }
    dt_download& d = *m_Download;
    std::string reason;
    if (!ReadLegacyRecorderIni(d.profile, d.ini, reason))
    {
        Print(m_IniPath + ": " + reason);
        return -1;
    }
    d.frequency = 50;
    std::uint16_t setting = 0;
    // Settings 0 and 2 mean 50 Hz, 1 and 3 mean 60 Hz, and any other number is taken as the
    // frequency itself. If the object is absent or cannot be read, 50 stays in force and the
    // download goes on.
    if (d.ini.frequencyObject != 0 && ReadFactorObject(d.ini.frequencyObject, setting) == 0)
        d.frequency = setting == 0 || setting == 2 ? 50 : setting == 1 || setting == 3 ? 60 : setting;
    if (!LegacySampleRate(d.frequency, d.ini.samplesPerPeriod, d.sampleRate))
    {
        Print(m_IniPath + ": the sample rate does not fit 16 bits");
        return -1;
    }
    // Integer division drops the fraction: 800 Hz gives 1250000 ns, 960 Hz gives 1041666 ns.
    d.samplePeriodNs = 1000000000u / d.sampleRate;
    return 0;
}

// Fills a fixed 100-byte block: the device line at 0, the time line at 64, the INI version low
// byte first at 98. The array starts zeroed, so the cut lines always keep a terminating zero
// before the next field.
int CLegacyRelayProxy::WriteHeaderBlock(int record, const dt_legacy_record_entry& entry)
{
    dt_download& d = *m_Download;
    const dt_legacy_recorder_block& block = m_RecorderTable[m_SlaveAddress];
    const std::string& model = block.modelName.empty() ? m_ModelName : block.modelName;
    std::uint8_t data[100] = {};
    // The lines are cut at 62 and 31 characters.
    char line[160];
    std::snprintf(line, sizeof line, "Device: %11s  No: %02u  Record No: %02u  f=%02uHz / %04uHz",
                  model.c_str(), static_cast<unsigned>(m_SlaveAddress), static_cast<unsigned>(record),
                  static_cast<unsigned>(d.frequency), static_cast<unsigned>(d.sampleRate));
    std::memcpy(data, line, std::min<std::size_t>(std::strlen(line), 62));
    const auto& c = entry.clock;
    // Seconds and milliseconds share one word: 12345 is printed as 12:345.
    const unsigned milliseconds = c[0] | c[1] << 8;
    std::snprintf(line, sizeof line, "TIME: %02u.%02u.%04u  %02u:%02u:%02u:%03u", unsigned{c[5]},
                  unsigned{c[4]}, static_cast<unsigned>(c[6] | c[7] << 8), unsigned{c[3]}, unsigned{c[2]},
                  milliseconds / 1000, milliseconds % 1000);
    std::memcpy(data + 64, line, std::min<std::size_t>(std::strlen(line), 31));
    data[96] = 1;
    data[98] = static_cast<std::uint8_t>(d.ini.version & 0xFF);
    data[99] = static_cast<std::uint8_t>(d.ini.version >> 8);
    return d.writer.WriteBlock(0, 0, data, sizeof data) ? 0 : -1;
}

// Must run before samples are stored, because it fixes the channel order and sizes the sample
// table. d.channels has to be empty on entry, or the count check below fails.
int CLegacyRelayProxy::WriteChannelBlocks()
{
    dt_download& d = *m_Download;
    // A record without its digital channel has no block of digital samples: it cannot be written.
    if (d.ini.digitalChannel == 0)
        return -1;
    // The block length is declared before its entries are written, so 56 here and 38 below must
    // equal the entry sizes in WriteAnalogChannel and WriteDigitalChannel. Four analog channels
    // declare 224 bytes.
    if (!d.writer.BeginBlock(3, 1, 56u * static_cast<std::uint32_t>(d.ini.analogChannels)))
        return -1;
    // Tries every possible number because the INI file may leave gaps; a number without an entry
    // writes nothing and is not an error.
    for (int n = 1; n <= LEGACY_MAX_ANALOG_CHANNELS; ++n)
        if (WriteAnalogChannel(n) != 0)
            return -1;
    if (!d.writer.EndBlock() ||
        !d.writer.BeginBlock(3, 4, 38u * static_cast<std::uint32_t>(d.ini.digitalTracks)))
        return -1;
    for (int n = 1; n <= d.ini.digitalTracks; ++n)
        if (WriteDigitalChannel(n) != 0)
            return -1;
    // The declared length came from analogChannels, so a different number of entries found would
    // contradict it.
    if (static_cast<int>(d.channels.size()) != d.ini.analogChannels)
        return -1;
    // Appended last so that the rows before it are all analog; WriteSamples splits the table at
    // that point.
    d.channels.push_back(d.ini.digitalChannel);
    if (!d.writer.EndBlock())
        return -1;
    d.samples.assign(d.channels.size(), std::vector<std::int32_t>(d.samplesPerChannel, 0));
    d.triggerSample = 0;
    d.triggerFound = false;
    d.lastDigital = 0;
    return 0;
}

int CLegacyRelayProxy::WriteAnalogChannel(int n)
{
    dt_download& d = *m_Download;
    dt_legacy_analog_channel_ini channel;
    if (!ReadLegacyAnalogChannel(d.profile, n, m_German, channel))
        return 0;
    d.channels.push_back(n);
    std::uint16_t ratio = 1;
    std::uint16_t linking = 2;
    // A ratio or linking that cannot be read would scale the record wrongly: the download fails.
    if ((channel.ratioObject != 0 && ReadFactorObject(channel.ratioObject, ratio) != 0) ||
        (channel.linkingObject != 0 && ReadFactorObject(channel.linkingObject, linking) != 0))
        return -1;
    // An object number of 0 leaves the defaults, ratio 1 and linking 2, which scale by 1. With
    // factor 100, ratio 200 and linking 1 the result is 100 * 200 * 0.57735 / 100 = 115.47, stored
    // as 115.
    const float linkingFactor = linking == 1 ? 0.57735f : linking == 0 ? 0.333333f : 1.0f;
    const float factor =
        static_cast<float>(channel.factor) * static_cast<float>(ratio) * linkingFactor / 100.0f;
    const double rounded = std::floor(static_cast<double>(factor) + 0.5);
    // Clamped before the cast, since converting a double outside the int range is undefined.
    const auto calibration = static_cast<std::int32_t>(
        std::clamp(rounded, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    // At frequencies other than 50 the skew is scaled by 0.8 and truncated before the
    // multiplication: 10 becomes 8, then 8000.
    const int skew = (d.frequency == 50 ? channel.skew : static_cast<int>(channel.skew * 0.8)) * 1000;
    std::uint8_t data[56] = {};
    PutText(data, 32, channel.name);
    PutText(data + 32, 8, channel.unit);
    Put32(data + 44, static_cast<std::uint32_t>(calibration));
    Put32(data + 48, static_cast<std::uint32_t>(static_cast<std::int32_t>(channel.offset)));
    Put32(data + 52, static_cast<std::uint32_t>(skew));
    return d.writer.WriteData(data, sizeof data) ? 0 : -1;
}

// Writes an entry for every number it is given, unlike the analog case, because the block was
// sized by digitalTracks.
int CLegacyRelayProxy::WriteDigitalChannel(int n)
{
    dt_download& d = *m_Download;
    const dt_legacy_digital_channel_ini track = ReadLegacyDigitalChannel(d.profile, n, m_German);
    // Computed in 64 bits and clamped when stored: a skew of 300 at 50 Hz gives 3000000000, which
    // is written as 2147483647.
    const long long skew = static_cast<long long>(track.skew) * (d.frequency == 50 ? 10000000 : 8000000);
    std::uint8_t data[38] = {};
    data[0] = static_cast<std::uint8_t>(track.bit & 0xFF);
    data[1] = static_cast<std::uint8_t>(track.bit >> 8);
    PutText(data + 2, 32, track.name);
    Put32(data + 34, static_cast<std::uint32_t>(
                         static_cast<std::int32_t>(std::clamp<long long>(skew, INT_MIN, INT_MAX))));
    return d.writer.WriteData(data, sizeof data) ? 0 : -1;
}

// Writes the analog block, the digital block and then the text table, all from d.samples, which
// must be completely filled by now.
int CLegacyRelayProxy::WriteSamples()
{
    dt_download& d = *m_Download;
    const auto analog = static_cast<std::size_t>(d.ini.analogChannels);
    const std::uint32_t samples = d.samplesPerChannel;
    // The table is kept by channel but the file is ordered by sample, so each row gathers one
    // sample of every analog channel. Four channels of 800 samples make 12800 bytes.
    std::vector<std::uint8_t> row(4 * std::max<std::size_t>(analog, 1));
    if (!d.writer.BeginBlock(3, 2, 4u * static_cast<std::uint32_t>(analog) * samples))
        return -1;
    for (std::uint32_t s = 0; s < samples; ++s)
    {
        for (std::size_t a = 0; a < analog; ++a)
            Put32(row.data() + 4 * a, static_cast<std::uint32_t>(d.samples[a][s]));
        if (!d.writer.WriteData(row.data(), 4 * analog))
            return -1;
    }
    // The length allows one value per sample, which holds because exactly one channel follows the
    // analog ones.
    if (!d.writer.EndBlock() || !d.writer.BeginBlock(3, 5, 4u * samples))
        return -1;
    for (std::uint32_t s = 0; s < samples; ++s)
        for (std::size_t r = analog; r < d.channels.size(); ++r)
        {
            std::uint8_t value[4];
            Put32(value, static_cast<std::uint32_t>(d.samples[r][s]));
            if (!d.writer.WriteData(value, sizeof value))
                return -1;
        }
    if (!d.writer.EndBlock())
        return -1;
    for (std::uint32_t s = 0; s < samples; ++s)
    {
        // Samples are numbered from 1 in the text, followed by the analog columns and the digital
        // word last.
        if (std::fprintf(d.asc, "%4u", s + 1) < 0)
            return -1;
        for (const std::vector<std::int32_t>& channel : d.samples)
            if (std::fprintf(d.asc, "        %7li", static_cast<long>(channel[s])) < 0)
                return -1;
        if (std::fputc('\n', d.asc) == EOF)
            return -1;
    }
    return 0;
}
