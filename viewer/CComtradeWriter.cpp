/*
 * Collects the values of a recording through setters and joins them into the configuration text,
 * the head of a combined file and single data lines. The setters may come in any order but must
 * precede the builders, which write whatever is stored, defaults included. Fields are joined as
 * given, so names have to go through CleanTextField, at the width the revision sets, before they
 * are handed over.
 */
#include "viewer/CComtradeWriter.h"

#include "viewer/ValueText.h"

#include <cmath>
#include <cstdio>

namespace
{

constexpr const char* CRLF = "\r\n";

} // namespace

bool CComtradeWriter::SetStationInfo(const std::string& stationName, const std::string& recDevId,
                                     const std::string& revYear)
{
    // Checked before anything is stored, so a refused revision leaves names, revision and widths
    // as they were.
    if (revYear != "1999" && revYear != "2013")
        return false;
    m_StationName = stationName;
    m_RecDevId = recDevId;
    m_RevYear = revYear;
    m_AnalogWidth = revYear == "2013" ? 128 : 64;
    m_DigitalWidth = revYear == "2013" ? 128 : 32;
    return true;
}

// The counts fill the configuration's second line and are not taken from the channel lists, so
// they must equal the lengths of those lists.
void CComtradeWriter::SetChannelCounts(std::int32_t analog, std::int32_t digital)
{
    m_AnalogCount = analog;
    m_DigitalCount = digital;
}

void CComtradeWriter::SetSampleRate(std::int32_t nrates, double samp, std::int32_t endsamp)
{
    m_NRates = nrates;
    m_Samp = samp;
    m_EndSamp = endsamp;
}

std::string CComtradeWriter::FormatDateTime(const std::tm& time, double microseconds)
{
    // Rounding comes before the limit: 999999.7 becomes 1000000 and is held at 999999, because the
    // field has six digits and nothing carries into the seconds. A value that is not finite counts
    // as 0.
    long long micro = std::isfinite(microseconds) ? std::llround(microseconds) : 0;
    micro = micro < 0 ? 0 : micro > 999999 ? 999999 : micro;
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d,%02d:%02d:%02d.%06lld", time.tm_mday, time.tm_mon + 1,
                  time.tm_year + 1900, time.tm_hour, time.tm_min, time.tm_sec, micro);
    return text;
}

void CComtradeWriter::SetRecordTimes(const std::tm& start, double startMicroseconds, const std::tm& trigger,
                                     double triggerMicroseconds)
{
    m_StartDateTime = FormatDateTime(start, startMicroseconds);
    m_TriggerDateTime = FormatDateTime(trigger, triggerMicroseconds);
}

void CComtradeWriter::SetTimeCode(int zone, int daylight)
{
    const long long total = static_cast<long long>(zone) + daylight;
    const long long hours = total / 3600;
    // For -12600 the hours are -3 and the remainder -1800, which gives "-3h30"; for -1800 the
    // hours are 0 and the text is "-0h30".
    const long long minutes = std::llabs((total - hours * 3600) / 60);
    // The sign is the offset's, also for one of less than an hour.
    const std::string sign = total > 0 ? "+" : total < 0 ? "-" : "";
    const std::string code = sign + std::to_string(std::llabs(hours)) + "h" + std::to_string(minutes);
    m_TimeCode = code + "," + code;
}

void CComtradeWriter::SetTimeQuality(int tmqCode, int leapSecond)
{
    char code[16];
    // The low four bits become one hexadecimal digit, 10 giving "A".
    std::snprintf(code, sizeof code, "%X", static_cast<unsigned>(tmqCode) & 0xF);
    m_TimeQuality = std::string(code) + "," + std::to_string(leapSecond);
}

std::string CComtradeWriter::CleanTextField(const std::string& text, std::size_t width, bool utf8)
{
    std::string clean;
    clean.reserve(text.size());
    // Going byte by byte suits UTF-8 too, since the bytes of its longer characters never equal
    // these ASCII ones. The cut comes afterwards, so dropped characters use up no width.
    for (const char c : text)
    {
        switch (c)
        {
        case '[':
        case ']':
        case '_':
        case '(':
        case ')':
        case '{':
        case '}':
            break;
        case ',':
        case '\r':
        case '\n':
            clean += ' ';
            break;
        default:
            clean += c;
        }
    }
    if (utf8)
        return ViewerText::CutUtf8(clean, width);
    return clean.size() > width ? clean.substr(0, width) : clean;
}

std::int32_t CComtradeWriter::ToClampedInt(double value)
{
    // NaN would pass both limits below, and converting it to an integer is undefined; infinities
    // are caught by the limits.
    if (std::isnan(value))
        return 0;
    // Rounded as the fixed notation without decimals rounds: to the nearest, a half to even.
    const double whole = std::nearbyint(value);
    if (whole < -99999.0)
        return -99999;
    if (whole > 99999.0)
        return 99999;
    return static_cast<std::int32_t>(whole);
}

std::string CComtradeWriter::BuildCfgText() const
{
    std::string text;
    text += m_StationName + "," + m_RecDevId + "," + m_RevYear + CRLF;
    text += std::to_string(static_cast<long long>(m_AnalogCount) + m_DigitalCount) + "," +
            std::to_string(m_AnalogCount) + "A," + std::to_string(m_DigitalCount) + "D" + CRLF;
    int number = 0;
    for (const dt_comtrade_analog_channel& channel : m_Analog)
    {
        text += std::to_string(++number) + "," + channel.ch_id + "," + channel.ph + "," + channel.ccbm + "," +
                channel.uu + "," + ValueText::Exact(channel.a) + "," + ValueText::General(channel.b) + "," +
                ValueText::Fixed(channel.skew, 4) + "," + std::to_string(ToClampedInt(channel.min)) + "," +
                std::to_string(ToClampedInt(channel.max)) + "," + ValueText::General(channel.primary) + "," +
                ValueText::General(channel.secondary) + "," + (channel.PS ? "P" : "S") + CRLF;
    }
    // Digital channels are numbered from 1 again, not on from the analog ones.
    number = 0;
    for (const dt_comtrade_digital_channel& channel : m_Digital)
        text += std::to_string(++number) + "," + channel.ch_id + "," + channel.ph + "," + channel.ccbm + "," +
                std::to_string(channel.y) + CRLF;
    text += ValueText::General(m_LineFrequency) + CRLF;
    text += std::to_string(m_NRates) + CRLF;
    text += ValueText::Exact(m_Samp) + "," + std::to_string(m_EndSamp) + CRLF;
    text += m_StartDateTime + CRLF;
    text += m_TriggerDateTime + CRLF;
    text += std::string("ASCII") + CRLF;
    // The time multiplier: with 1 the time stamps of the data lines count as plain microseconds.
    text += std::string("1") + CRLF;
    if (m_RevYear == "2013")
    {
        text += m_TimeCode + CRLF;
        text += m_TimeQuality + CRLF;
    }
    return text;
}

std::string CComtradeWriter::BuildCffHead() const
{
    // The configuration ends in a line break, so the next heading starts its own line. The
    // revision is not checked here; the time code and quality lines appear only if "2013" was set.
    return std::string("--- file type: CFG ---") + CRLF + BuildCfgText() + "--- file type: INF ---" + CRLF +
           CRLF + "--- file type: HDR ---" + CRLF + CRLF + "--- file type: DAT ASCII ---" + CRLF;
}

// Adds to the text without clearing it, so several lines can be gathered. Values are written
// unchanged, in the order of the channel lists: sample 1 at time 0 with analog 10, 20 and digital
// 1, 0 gives "1,0,10,20,1,0".
void CComtradeWriter::AppendDatLine(std::string& text, std::uint32_t number,
                                    const dt_comtrade_sample& sample) const
{
    text += std::to_string(number);
    text += ',';
    text += ValueText::Fixed(sample.timeStamp, 0);
    text += ',';
    for (const std::int32_t value : sample.analog)
    {
        text += std::to_string(value);
        text += ',';
    }
    for (std::size_t i = 0; i < sample.digital.size(); ++i)
    {
        if (i > 0)
            text += ',';
        text += std::to_string(sample.digital[i]);
    }
    text += CRLF;
}
