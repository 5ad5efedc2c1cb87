/*
 * Turns a COMTRADE configuration and its data file into analog and digital channels. LoadData
 * drives everything: LoadConfig fills the header, info and time members, CheckCounts holds the
 * claimed counts against the file size, the channels are created, and one of two readers fills
 * them. Channel position ties the steps together: entry i of m_AnalogLines, of Scales and of
 * m_Analog belong to the same channel. Digital samples are gathered into runs of equal state
 * before they reach their channel. Failures are shown to the user in a message box and reported as
 * false.
 */
#include "comtrade_reader/Comtrade_LoadedDisturbanceFile.h"

#include "comtrade_reader/ComtradeRecords.h"
#include "comtrade_reader/dt_comtrade_file_virtual_read.h"
#include "platform/MessageBox.h"
#include "recorder_reader/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <string>

using NumberText::ToInt32;
using NumberText::ToInt64;
using NumberText::ToReal;

namespace
{

constexpr const char* HEADER_CORRUPT = "ERROR!\n(HEADER-LINES of Comtrade Config-File corrupt)";
constexpr const char* INFO_CORRUPT = "ERROR!\n(INFO-LINES of Comtrade Config-File corrupt)";
constexpr const char* INCOMPATIBLE = "WARNING!\n(Comtrade standard can be incompatible)";
constexpr const char* FILE_TYPE = "ERROR!\n(Data-File-Type not correctly defined in Config-File)";
constexpr const char* NOT_OPENED = "ERROR!\n(Data-File can not be opened)";
constexpr const char* ANALOG_CORRUPT = "ERROR!\n(Analog-Data corrupt)";
constexpr const char* DIGITAL_CORRUPT = "ERROR!\n(Digital-Data corrupt)";
constexpr const char* TOO_MANY_SAMPLES = "ERROR!\n(Config-File claims more samples than the Data-File holds)";

// The missing-value markers of the data file.
constexpr double ASCII_MISSING = 99999.0;
constexpr std::int16_t BINARY_MISSING = -32768;

constexpr int DIGITAL_COLOUR = 0x800000;

void Error(const std::string& text)
{
    ShowMessage(text, MessageButtons::ok, MessageIcon::error);
}

// The texts of the configuration file are UTF-8 when they read as such, else bytes of the Western
// code page, given here as the characters of the same numbers.
std::string TextOfFile(std::string_view bytes)
{
    if (IsUtf8Text(bytes))
        return std::string(bytes);
    std::string text;
    for (const char b : bytes)
    {
        const auto c = static_cast<unsigned char>(b);
        if (c < 0x80)
            text += b;
        else
        {
            // A byte from 0x80 up becomes two UTF-8 bytes: 0xE4 gives 0xC3 (0xC0 | 3) and 0xA4
            // (0x80 | 0x24).
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

// Day, month, year and hour, minute, second, milliseconds of the configuration's date and time
// texts; fields that do not read stay 0. The broken-down time is normalised as written: no rule of
// daylight saving moves it.
void ParseComtradeDateTime(const std::string& date, const std::string& time, std::tm& out,
                           double& milliseconds)
{
    // Gives the number in the index-th part of the text, reading at most width characters of it; a
    // text with too few separators gives 0.
    auto piece = [](std::string_view text, std::size_t index, char separator, std::size_t width)
    {
        for (std::size_t i = 0; i < index; ++i)
        {
            const std::size_t at = text.find(separator);
            if (at == std::string_view::npos)
                return 0;
            text = text.substr(at + 1);
        }
        return ToInt32(text.substr(0, width));
    };
    out = std::tm{};
    // std::tm counts months from 0 and years from 1900, so 15/03/2004 is stored as day 15, month
    // 2, year 104.
    out.tm_mday = piece(date, 0, '/', 2);
    out.tm_mon = piece(date, 1, '/', 2) - 1;
    out.tm_year = piece(date, 2, '/', 4) - 1900;
    out.tm_hour = piece(time, 0, ':', 2);
    out.tm_min = piece(time, 1, ':', 2);
    const std::string_view t(time);
    // Finds the second colon; what follows it is the seconds with their fraction, and without a
    // second colon the seconds are empty and read as 0.
    const std::size_t colon = t.find(':') == std::string_view::npos ? t.npos : t.find(':', t.find(':') + 1);
    const std::string_view seconds =
        colon == std::string_view::npos ? std::string_view() : t.substr(colon + 1);
    out.tm_sec = ToInt32(seconds.substr(0, 2));
    milliseconds = 0.0;
    if (const std::size_t point = seconds.find('.'); point != std::string_view::npos)
    {
        // The fraction is cut or padded to three digits, so that it reads as milliseconds: ".5"
        // becomes "500" and ".123456" becomes "123".
        std::string digits;
        for (std::size_t i = point + 1;
             i < seconds.size() && digits.size() < 3 && seconds[i] >= '0' && seconds[i] <= '9'; ++i)
            digits += seconds[i];
        digits.resize(3, '0');
        milliseconds = ToInt32(digits);
    }
    out.tm_isdst = 0;
    ::timegm(&out);
}

// Reads a data file in large blocks: records of a fixed size, or lines that end in CR LF (a line
// feed on its own ends nothing). A line stays in one piece of the buffer, which grows for a line
// longer than itself.
class CBufferedFile
{
public:
    // The file is borrowed: the caller opens it and closes it after the reader is done.
    explicit CBufferedFile(std::FILE* file) : m_File(file), m_Buffer(1 << 20) {}

    // Exactly count bytes, or false at the end of the file.
    bool Read(void* out, std::size_t count)
    {
        auto* bytes = static_cast<char*>(out);
        while (count > 0)
        {
            if (m_Position == m_Size && !Fill())
                return false;
            const std::size_t n = std::min(count, m_Size - m_Position);
            std::memcpy(bytes, m_Buffer.data() + m_Position, n);
            m_Position += n;
            bytes += n;
            count -= n;
        }
        return true;
    }

    // The next line without its CR LF; the end of the file ends the last one. False when nothing is
    // left. The text stays valid until the next call.
    bool ReadLine(std::string_view& line)
    {
        std::size_t searched = m_Position;
        for (;;)
        {
            const char* begin = m_Buffer.data() + searched;
            const char* end = m_Buffer.data() + m_Size;
            for (const char* feed = static_cast<const char*>(std::memchr(begin, '\n', end - begin));
                 feed != nullptr;
                 feed = static_cast<const char*>(std::memchr(feed + 1, '\n', end - feed - 1)))
            {
                // A line feed at the very start of the line has no byte of this line before it, so
                // feed[-1] is looked at only beyond that. For "1,2\r\n" the feed is at 4, the line
                // is the first 3 bytes and reading goes on at 5.
                if (feed > m_Buffer.data() + m_Position && feed[-1] == '\r')
                {
                    line =
                        std::string_view(m_Buffer.data() + m_Position,
                                         static_cast<std::size_t>(feed - 1 - (m_Buffer.data() + m_Position)));
                    m_Position = static_cast<std::size_t>(feed + 1 - m_Buffer.data());
                    return true;
                }
            }
            // Everything up to m_Size has been searched, so after more is read the search goes on
            // from there instead of starting the line again.
            searched = m_Size;
            if (!More())
            {
                if (m_Position == m_Size)
                    return false;
                line = std::string_view(m_Buffer.data() + m_Position, m_Size - m_Position);
                m_Position = m_Size;
                return true;
            }
            // More has moved the data to the front, so the search position moves with it: with
            // 1000 bytes held and 100 already consumed it becomes 900, the first new byte. A
            // carriage return that ended the old data is still in front of it.
            searched = searched - m_Moved;
        }
    }

private:
    bool Fill()
    {
        m_Size = std::fread(m_Buffer.data(), 1, m_Buffer.size(), m_File);
        m_Position = 0;
        return m_Size > 0;
    }

    // Moves the unread rest to the front, growing the buffer when the rest fills it, and reads on;
    // false at the end of the file.
    bool More()
    {
        // Kept for ReadLine, which has to correct its search position after m_Position is reset to
        // 0.
        m_Moved = m_Position;
        std::memmove(m_Buffer.data(), m_Buffer.data() + m_Position, m_Size - m_Position);
        m_Size -= m_Position;
        m_Position = 0;
        // Without room left, fread would be asked for 0 bytes and its result would look like the
        // end of the file.
        if (m_Size == m_Buffer.size())
            m_Buffer.resize(m_Buffer.size() * 2);
        const std::size_t read = std::fread(m_Buffer.data() + m_Size, 1, m_Buffer.size() - m_Size, m_File);
        m_Size += read;
        return read > 0;
    }

    std::FILE* m_File;
    std::vector<char> m_Buffer;
    // Bytes held in the buffer; those from m_Position up to here are unread, and m_Position does
    // not pass it.
    std::size_t m_Size = 0;
    std::size_t m_Position = 0;
    std::size_t m_Moved = 0;
};

// A field of the data file as a number: a whole number read directly, anything else the way
// NumberText reads reals.
double FieldNumber(std::string_view field)
{
    long long whole = 0;
    // The whole field must be consumed: "12" is taken here, while "12.5" stops at the point and
    // "+5" is not accepted by from_chars, so both go on to ToReal.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), whole);
    if (error == std::errc() && end == field.data() + field.size())
        return static_cast<double>(whole);
    return ToReal(field);
}

// Appends samples to a digital channel a run at a time.
class CDigitalRuns
{
public:
    // Runs must be added in sample order and Flush called after the last one. Adding (0, 5), (0,
    // 3) and (1, 2) and then flushing gives the channel 8 low samples from 0 and 2 high samples
    // from 8.
    explicit CDigitalRuns(RegularDigitalChannel& channel) : m_Channel(channel) {}
    // count samples of a state: 0 low, 1 high, -1 undefined.
    void Add(int state, std::int64_t count = 1)
    {
        // The readers pass a count of 0 before their first record, when there is no earlier state
        // to add.
        if (count <= 0)
            return;
        // The open run is written with its old state before m_State is replaced.
        if (m_Length > 0 && state != m_State)
            Flush();
        m_State = state;
        m_Length += count;
    }
    void Flush()
    {
        if (m_Length > 0)
            m_Channel.AddSamples(m_Start, m_Length, m_State == 1, m_State < 0);
        // The next run starts where this one ended; with nothing open, a second Flush changes
        // nothing.
        m_Start += m_Length;
        m_Length = 0;
    }

private:
    RegularDigitalChannel& m_Channel;
    int m_State = 0;
    // First sample of the open run; m_Length is the number of samples gathered since then and not
    // yet given to the channel.
    std::int64_t m_Start = 0;
    std::int64_t m_Length = 0;
};

} // namespace

// Positions 0 to 19 have an entry in the table; any later channel gets the colour of the first
// entry.
int ComtradeAnalogColour(std::size_t position)
{
    static constexpr std::array<int, 20> colours = {
        0x0000FF, 0x00FF00, 0xFF0000, 0x404080, 0x0055FF, 0x000000, 0x00FF55, 0xFF0005, 0x404080, 0x0055FF,
        0x0001FF, 0x00FF55, 0xFF0005, 0x404080, 0x0055FF, 0x0001FF, 0x00FF55, 0xFF0005, 0x404080, 0x0055FF};
    return position < colours.size() ? colours[position] : 0x0000FF;
}

// With a sample rate the time is in milliseconds relative to the trigger: at rate 1000 with
// trigger sample 100, sample 90 is at -10. Without a rate it is the stamp read from the data file,
// and 0 for a sample that has none.
double Comtrade_LoadedDisturbanceFile::GetSampleTime(std::uint32_t sample) const
{
    if (m_SampleRate > 0)
    {
        // Both numbers are unsigned, so they are widened to signed before subtracting; samples
        // before the trigger need a negative distance.
        const std::int64_t distance =
            static_cast<std::int64_t>(sample) - static_cast<std::int64_t>(m_TriggerSample);
        return static_cast<double>(distance) * 1000.0 / m_SampleRate;
    }
    return sample < m_SampleTimes.size() ? m_SampleTimes[sample] : 0.0;
}

bool Comtrade_LoadedDisturbanceFile::GetStartTime(std::tm& time, double& milliseconds) const
{
    time = m_StartTime;
    milliseconds = m_StartMilliseconds;
    return true;
}

bool Comtrade_LoadedDisturbanceFile::GetTriggerTime(std::tm& time, double& milliseconds) const
{
    time = m_TriggerTime;
    milliseconds = m_TriggerMilliseconds;
    return true;
}

bool Comtrade_LoadedDisturbanceFile::LoadConfig(dt_comtrade_file_virtual_read& reader)
{
    // The counts later size containers, so negative ones are refused here. The sum is made in 64
    // bits, where two large counts cannot overflow.
    if (reader.ReadHeaderLines(m_Header) != 0 || m_Header.analogChannels < 0 ||
        m_Header.digitalChannels < 0 ||
        static_cast<std::int64_t>(m_Header.totalChannels) !=
            static_cast<std::int64_t>(m_Header.analogChannels) + m_Header.digitalChannels)
    {
        Error(HEADER_CORRUPT);
        return false;
    }
    // A later revision only brings up the notice; loading goes on.
    if (ToInt64(m_Header.rev_year) > 2001)
        ShowMessage(INCOMPATIBLE, MessageButtons::ok, MessageIcon::information);
    if (reader.ReadInfoLines(m_Info, m_Header) != 0)
    {
        Error(INFO_CORRUPT);
        return false;
    }
    const std::string trigger = m_Info.triggerDate == " "
                                    ? std::string("- ,  -")
                                    : TextOfFile(m_Info.triggerDate) + "   " + TextOfFile(m_Info.triggerTime);
    m_Metadata.SetTexts(
        "DEVICE :                 " + TextOfFile(m_Header.station_name) + "   " +
            TextOfFile(m_Header.rec_dev_id),
        "START-TIME :           " + TextOfFile(m_Info.startDate) + " " + TextOfFile(m_Info.startTime),
        "MAIN-FREQUENCY : " + TextOfFile(m_Info.lf) + " Hz", "TRIGGER-TIME :       " + trigger);
    m_SampleCount = m_Info.endsamp;
    m_SampleRate = m_Info.samp;

    // The trigger sample in floating point from the two time stamps, taken as written.
    dt_comtrade_date_time start, triggered;
    // Stays 0 when there is no sample rate or when one of the two time stamps does not parse.
    m_TriggerSample = 0;
    if (m_Info.samp > 0 && reader.ParseDateTime(m_Info.startDate, m_Info.startTime, start) == 0 &&
        reader.ParseDateTime(m_Info.triggerDate, m_Info.triggerTime, triggered) == 0)
    {
        auto seconds = [](const dt_comtrade_date_time& t)
        {
            std::tm broken{};
            broken.tm_mday = t.day;
            broken.tm_mon = t.month - 1;
            broken.tm_year = t.year - 1900;
            broken.tm_hour = t.hour;
            broken.tm_min = t.minute;
            broken.tm_sec = t.second;
            return static_cast<double>(::timegm(&broken));
        };
        const double milliseconds =
            (seconds(triggered) - seconds(start)) * 1000.0 + triggered.fraction - start.fraction;
        // The distance is turned into whole samples, dropping the fraction: 100.5 ms at 1000
        // samples per second gives sample 100.
        const double sample = std::trunc(milliseconds * m_Info.samp / 1000.0);
        // A trigger before the start, or beyond 32 bits, counts as sample 0; converting such a
        // double to an unsigned number directly would be undefined.
        m_TriggerSample = sample > 0 && sample < 4294967296.0 ? static_cast<std::uint32_t>(sample) : 0;
    }
    ParseComtradeDateTime(m_Info.startDate, m_Info.startTime, m_StartTime, m_StartMilliseconds);
    ParseComtradeDateTime(m_Info.triggerDate, m_Info.triggerTime, m_TriggerTime, m_TriggerMilliseconds);
    return true;
}

// No count of the configuration is trusted beyond what the data file can hold.
bool Comtrade_LoadedDisturbanceFile::CheckCounts(std::uint64_t dataSize)
{
    const std::uint64_t samples = m_Info.endsamp;
    const std::uint64_t analog = static_cast<std::uint64_t>(m_Header.analogChannels);
    const std::uint64_t digital = static_cast<std::uint64_t>(m_Header.digitalChannels);
    // Each status word carries 16 digital channels, so 17 channels take 2 words.
    const std::uint64_t words = (digital + 15) / 16;
    // This limit also keeps the products below within 64 bits, which is why the later tests run
    // only while fits is true.
    bool fits = samples <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    // The last record needs only its analog part, matching what ReadBinaryData accepts. With 2
    // analog and 17 digital channels a record has 16 bytes, 12 of them before the status words, so
    // 100 samples need 99 * 16 + 12 = 1596 bytes.
    if (fits && samples > 0 && m_Info.fileType == dt_comtrade_cfg_info::BINARY)
        fits = (samples - 1) * (8 + 2 * analog + 2 * words) + 8 + 2 * analog <= dataSize;
    else if (fits && m_Info.fileType == dt_comtrade_cfg_info::ASCII)
        // Every line but the last ends in CR LF, and every value of a line has at least its comma:
        // the analog storage made for the claim stays within a few times the file's size.
        fits = samples <= dataSize / 2 + 1 && samples * (analog + digital) <= dataSize;
    if (!fits)
        Error(TOO_MANY_SAMPLES);
    return fits;
}

bool Comtrade_LoadedDisturbanceFile::CreateAnalogChannels(dt_comtrade_file_virtual_read& reader)
{
    m_AnalogLines.resize(static_cast<std::size_t>(m_Header.analogChannels));
    for (std::size_t i = 0; i < m_AnalogLines.size(); ++i)
    {
        dt_comtrade_cfg_analog_line& line = m_AnalogLines[i];
        const int number = static_cast<int>(i) + 3;
        if (reader.ReadAnalogLine(line, number) != 0)
        {
            Error("ERROR!\n(ANALOG-LINE " + std::to_string(number) + " of Comtrade Config-File corrupt)");
            return false;
        }
        // Scales divides by this value for channels recorded as secondary; for the others it is
        // not used, so 0 is let through.
        if (line.IsSecondary() && line.secondary == 0.0)
        {
            Error("ERROR!\n(ANALOG-LINE " + std::to_string(number) +
                  " of Comtrade Config-File has the secondary value 0)");
            return false;
        }
        const std::string name = TextOfFile(line.ch_id) + "  " + TextOfFile(line.ph) + TextOfFile(line.ccbm) +
                                 "  [" + TextOfFile(line.uu) + "]  ";
        // The skew goes from microseconds to milliseconds, 250 becoming 0.25. The channel storage
        // is made for m_SampleCount samples, so CheckCounts has to come first.
        m_Analog.push_back(std::make_unique<AnalogChannelWithSkew>(
            this, name, ComtradeAnalogColour(i), TextOfFile(line.uu), m_SampleCount, line.skew / 1000.0));
    }
    return true;
}

void Comtrade_LoadedDisturbanceFile::CreateDigitalChannels(dt_comtrade_file_virtual_read& reader)
{
    for (int d = 0; d < m_Header.digitalChannels; ++d)
    {
        dt_comtrade_cfg_digital_line line;
        reader.ReadDigitalLine(line, m_Header.analogChannels + 3 + d);
        const std::string name =
            TextOfFile(line.ch_id) + "  " + TextOfFile(line.ph) + "  " + TextOfFile(line.ccbm);
        m_Digital.push_back(
            std::make_unique<RegularDigitalChannel>(this, name, DIGITAL_COLOUR, 0, "", m_SampleCount));
    }
}

// Needs m_AnalogLines, which LoadData clears at its end. Secondary values get the ratio as a
// further factor: primary 110000 and secondary 110 give 1000, while primary values get 1.
std::vector<Comtrade_LoadedDisturbanceFile::dt_scale> Comtrade_LoadedDisturbanceFile::Scales() const
{
    std::vector<dt_scale> scales;
    for (const auto& line : m_AnalogLines)
        scales.push_back({line.a, line.b, line.IsSecondary() ? line.primary / line.secondary : 1.0});
    return scales;
}

// Records are read a block at a time and taken apart channel by channel, so that every channel's
// samples are written in one run; status words that repeat those of the record before add nothing
// but a length.
bool Comtrade_LoadedDisturbanceFile::ReadBinaryData(std::FILE* file)
{
    const std::size_t analog = m_Analog.size();
    const std::size_t words = (m_Digital.size() + 15) / 16;
    // A record starts with 8 bytes, the last 4 being the time stamp, followed by 2 bytes for each
    // analog channel and then the status words.
    const std::size_t analogBytes = 8 + 2 * analog;
    const std::size_t recordBytes = analogBytes + 2 * words;
    const std::vector<dt_scale> scales = Scales();
    std::vector<CDigitalRuns> runs;
    for (auto& channel : m_Digital)
        runs.emplace_back(*channel);
    std::vector<int> states(m_Digital.size(), 0);
    std::vector<unsigned char> previous(2 * words);
    std::int64_t repeated = 0; // records since the status words last changed

    constexpr std::size_t BLOCK = 4096;
    std::vector<unsigned char> block(BLOCK * recordBytes);
    bool analogShort = false;
    bool digitalShort = false;
    for (std::uint32_t first = 0; first < m_SampleCount && !analogShort && !digitalShort;)
    {
        const std::size_t wanted = std::min<std::size_t>(BLOCK, m_SampleCount - first);
        const std::size_t got = std::fread(block.data(), 1, wanted * recordBytes, file);
        std::size_t complete = got / recordBytes;
        // A record cut off after its analog values still gives them.
        const std::size_t withAnalog = complete + (got % recordBytes >= analogBytes ? 1 : 0);
        // With 16-byte records whose analog part ends at 12, reading 44 bytes of 3 wanted records
        // gives 2 complete ones and 3 with analog values: the analog data is whole and only the
        // digital data is short.
        analogShort = withAnalog < wanted;
        digitalShort = !analogShort && complete < wanted && words > 0;
        if (words == 0)
            complete = withAnalog;

        // The stamps are kept only when the configuration gives no sample rate; GetSampleTime
        // works the time out otherwise.
        for (std::size_t r = 0; r < withAnalog && m_Info.samp == 0; ++r)
        {
            const unsigned char* stamp = block.data() + r * recordBytes + 4;
            // The stamp is an unsigned little-endian number of 32 bits, divided by 1000: 2500 is
            // stored as 2.5. The top byte is widened before its shift, so that it does not run
            // into the sign of an int.
            m_SampleTimes.push_back((stamp[0] | (stamp[1] << 8) | (stamp[2] << 16) |
                                     (static_cast<std::uint32_t>(stamp[3]) << 24)) /
                                    1000.0);
        }
        for (std::size_t j = 0; j < analog; ++j)
        {
            const std::span<double> values = m_Analog[j]->ValuesToBuild();
            const std::span<std::uint8_t> valid = m_Analog[j]->ValidityToBuild();
            const unsigned char* raw = block.data() + 8 + 2 * j;
            for (std::size_t r = 0; r < withAnalog; ++r, raw += recordBytes)
            {
                // The two bytes are little-endian and signed: FF FF is -1.
                const auto value = static_cast<std::int16_t>(raw[0] | (raw[1] << 8));
                // A missing value leaves the sample's validity flag unset.
                if (value != BINARY_MISSING)
                {
                    values[first + r] = scales[j].Apply(value);
                    valid[first + r] = 1;
                }
            }
        }
        for (std::size_t r = 0; r < complete && words > 0; ++r)
        {
            const unsigned char* status = block.data() + r * recordBytes + analogBytes;
            // The very first record has none before it to compare with, so it is always taken
            // apart.
            if (first + r > 0 && std::memcmp(status, previous.data(), previous.size()) == 0)
            {
                ++repeated;
                continue;
            }
            // The states still held belong to the records before this one, so they are added with
            // their count before being replaced.
            for (std::size_t d = 0; d < runs.size(); ++d)
                runs[d].Add(states[d], repeated);
            // Channel d is bit d % 16 of word d / 16: channel 17 is bit 1 of the second word,
            // which is in bytes 2 and 3.
            for (std::size_t d = 0; d < runs.size(); ++d)
                states[d] = ((status[2 * (d / 16)] | (status[2 * (d / 16) + 1] << 8)) >> (d % 16)) & 1;
            std::memcpy(previous.data(), status, previous.size());
            // The current record is the first one with the new states.
            repeated = 1;
        }
        first += static_cast<std::uint32_t>(wanted);
    }
    // The last stretch of equal records has not been added yet, and the last run of each channel
    // is written only by Flush.
    for (std::size_t d = 0; d < runs.size(); ++d)
    {
        runs[d].Add(states[d], repeated);
        runs[d].Flush();
    }
    for (auto& channel : m_Analog)
        channel->TakePeak();
    // Missing analog values fail the load, whereas missing digital data is only reported and the
    // recording is kept.
    if (analogShort)
    {
        Error(ANALOG_CORRUPT);
        return false;
    }
    if (digitalShort)
        Error(DIGITAL_CORRUPT);
    return true;
}

// Digital fields that repeat those of the line before add nothing but a length.
bool Comtrade_LoadedDisturbanceFile::ReadAsciiData(std::FILE* file)
{
    CBufferedFile data(file);
    const std::size_t analog = m_Analog.size();
    const std::vector<dt_scale> scales = Scales();
    std::vector<std::span<double>> values;
    std::vector<std::span<std::uint8_t>> valid;
    for (auto& channel : m_Analog)
    {
        values.push_back(channel->ValuesToBuild());
        valid.push_back(channel->ValidityToBuild());
    }
    std::vector<CDigitalRuns> runs;
    for (auto& channel : m_Digital)
        runs.emplace_back(*channel);
    std::vector<int> states(runs.size(), 0);
    std::string previousDigital;
    bool previousReached = false;
    std::int64_t repeated = 0;
    std::string_view line;
    double lastTime = 0.0;
    // The loop ends at the claimed count or at the end of the file, whichever comes first; a file
    // with fewer lines still loads.
    for (std::uint32_t i = 0; i < m_SampleCount && data.ReadLine(line); ++i)
    {
        // Every comma separates: an empty field stays where it is and leaves its sample invalid.
        std::size_t start = 0;
        bool ended = false;
        // Returns the next field and sets ended once that field is the last of the line. For
        // "1,0,5" the third call returns "5" and sets it, so callers test ended before asking for
        // more.
        auto next = [&]
        {
            const std::size_t comma = line.find(',', start);
            const std::string_view text =
                line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
            ended = comma == std::string_view::npos;
            start = ended ? line.size() : comma + 1;
            return text;
        };
        next(); // the sample number
        const std::string_view stamp = ended ? std::string_view() : next();
        if (m_Info.samp == 0)
        {
            // An empty stamp takes the time of the line before, or 0 on the first line, so that
            // m_SampleTimes keeps one entry for each line read.
            if (!stamp.empty())
                lastTime = FieldNumber(stamp) / 1000.0;
            m_SampleTimes.push_back(lastTime);
        }
        for (std::size_t j = 0; j < analog && !ended; ++j)
        {
            const std::string_view text = next();
            if (text.empty())
                continue;
            const double raw = FieldNumber(text);
            if (raw != ASCII_MISSING)
            {
                values[j][i] = scales[j].Apply(raw);
                valid[j][i] = 1;
            }
        }
        if (runs.empty())
            continue;
        // Fields remain for the digital channels only if the analog loop did not use up the line.
        const bool reached = !ended;
        const std::string_view digital = reached ? line.substr(start) : std::string_view();
        // The text alone is not enough to compare. With one analog and one digital channel,
        // "1,0,5" and "1,0,5," both leave an empty rest, but the first makes the channel low and
        // the second undefined.
        if (i > 0 && reached == previousReached && digital == previousDigital)
        {
            ++repeated;
            continue;
        }
        for (std::size_t d = 0; d < runs.size(); ++d)
            runs[d].Add(states[d], repeated);
        // A short line leaves the digital channels it does not reach low.
        for (std::size_t d = 0; d < runs.size(); ++d)
        {
            if (ended)
            {
                states[d] = 0;
                continue;
            }
            const std::string_view text = next();
            // An empty field is undefined. Other than a plain 0 or 1, a number counts by its low
            // 16 bits: 2 is high and 65536 is low.
            states[d] = text.empty() ? -1
                        : text.size() == 1 && (text[0] == '0' || text[0] == '1')
                            ? text[0] - '0'
                            : (static_cast<std::int16_t>(ToInt64(text)) != 0 ? 1 : 0);
        }
        // A copy is needed because line points into the reader's buffer and does not outlive the
        // next ReadLine.
        previousDigital.assign(digital);
        previousReached = reached;
        repeated = 1;
    }
    // Adds the stretch that was still being counted when the lines ended and writes out each
    // channel's last run.
    for (std::size_t d = 0; d < runs.size(); ++d)
    {
        runs[d].Add(states[d], repeated);
        runs[d].Flush();
    }
    for (auto& channel : m_Analog)
        channel->TakePeak();
    return true;
}

// The order matters: the configuration gives the counts, and these are checked against the file
// size before any channel storage is made. When this returns false, channels created up to then
// are still in the object.
bool Comtrade_LoadedDisturbanceFile::LoadData(dt_comtrade_file_virtual_read& reader,
                                              const std::filesystem::path& dataPath)
{
    if (!LoadConfig(reader))
        return false;
    if (m_Info.fileType != dt_comtrade_cfg_info::BINARY && m_Info.fileType != dt_comtrade_cfg_info::ASCII)
    {
        Error(FILE_TYPE);
        return false;
    }
    std::FILE* file = std::fopen(dataPath.c_str(), "rb");
    if (file == nullptr)
    {
        Error(NOT_OPENED);
        return false;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(dataPath, error);
    // Each step runs only if the one before succeeded; the size in particular is used only when
    // file_size reported no error.
    bool ok = !error && CheckCounts(size) && CreateAnalogChannels(reader);
    if (ok)
    {
        CreateDigitalChannels(reader);
        ok = m_Info.fileType == dt_comtrade_cfg_info::BINARY ? ReadBinaryData(file) : ReadAsciiData(file);
    }
    // Every path after the successful fopen comes through here, so the file is closed on failure
    // as well.
    std::fclose(file);
    // The analog lines served only to scale the values while reading.
    m_AnalogLines.clear();
    return ok;
}
