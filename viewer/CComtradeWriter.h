#pragma once

// The texts of a COMTRADE recording (IEEE C37.111) as the viewer exports it: the configuration of
// the 1999 layout or of the 2013 revision and the ASCII data lines, which the caller streams one by
// one; the combined 2013 file is the configuration, the empty INF and HDR sections and the data.
// Every line ends in CR LF; texts are given as the file stores them (ISO 8859-1 for 1999, UTF-8
// for 2013) and no field holds a comma or a line break.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

struct dt_comtrade_analog_channel
{
    std::string ch_id;
    std::string ph;
    std::string ccbm;
    std::string uu;
    double a = 1.0;
    double b = 0.0;
    double skew = 0.0; // microseconds
    double min = 0.0;
    double max = 0.0;
    double primary = 1.0;
    double secondary = 1.0;
    bool PS = true; // "P" primary, "S" secondary values
};

struct dt_comtrade_digital_channel
{
    std::string ch_id;
    std::string ph;
    std::string ccbm;
    std::int32_t y = 0;
};

struct dt_comtrade_sample
{
    double timeStamp = 0.0; // microseconds
    std::vector<std::int32_t> analog;
    std::vector<std::int32_t> digital;
};

class CComtradeWriter
{
public:
    // The value of a missing analog sample in ASCII data.
    static constexpr std::int32_t MISSING_VALUE = 99999;

    // False, with nothing stored, for another revision than "1999" and "2013".
    bool SetStationInfo(const std::string& stationName, const std::string& recDevId,
                        const std::string& revYear);
    void SetChannelCounts(std::int32_t analog, std::int32_t digital);
    void SetAnalogChannels(std::vector<dt_comtrade_analog_channel> channels)
    {
        m_Analog = std::move(channels);
    }
    void SetDigitalChannels(std::vector<dt_comtrade_digital_channel> channels)
    {
        m_Digital = std::move(channels);
    }
    void SetLineFrequency(double frequency) { m_LineFrequency = frequency; }
    void SetSampleRate(std::int32_t nrates, double samp, std::int32_t endsamp);
    // Broken-down local times and their microseconds.
    void SetRecordTimes(const std::tm& start, double startMicroseconds, const std::tm& trigger,
                        double triggerMicroseconds);
    // The zone and daylight offsets in seconds.
    void SetTimeCode(int zone, int daylight);
    void SetTimeQuality(int tmqCode, int leapSecond);

    std::string BuildCfgText() const;
    // The combined file up to and with the line that opens its data.
    std::string BuildCffHead() const;
    // Appends the data line of sample number (counted from 1).
    void AppendDatLine(std::string& text, std::uint32_t number, const dt_comtrade_sample& sample) const;

    const std::string& GetRevisionYear() const { return m_RevYear; }
    int GetChannelIdWidth(bool analog) const { return analog ? m_AnalogWidth : m_DigitalWidth; }

    // The name of a channel as a field: without "[]_(){}", a comma or a line break as a blank, cut
    // to width bytes (for UTF-8 text never inside a character).
    static std::string CleanTextField(const std::string& text, std::size_t width, bool utf8 = false);
    // The whole number of the value, limited to -99999 ... 99999.
    static std::int32_t ToClampedInt(double value);
    // "dd/mm/yyyy,hh:mm:ss.uuuuuu".
    static std::string FormatDateTime(const std::tm& time, double microseconds);

private:
    std::string m_StationName;
    std::string m_RecDevId;
    std::string m_RevYear = "1999";
    std::int32_t m_AnalogCount = 0;
    std::int32_t m_DigitalCount = 0;
    double m_LineFrequency = 50.0;
    std::int32_t m_NRates = 1;
    double m_Samp = 0.0;
    std::int32_t m_EndSamp = 0;
    std::string m_StartDateTime;
    std::string m_TriggerDateTime;
    std::string m_TimeCode = "0h0,0h0";
    std::string m_TimeQuality = "F,3";
    std::vector<dt_comtrade_analog_channel> m_Analog;
    std::vector<dt_comtrade_digital_channel> m_Digital;
    int m_AnalogWidth = 64;
    int m_DigitalWidth = 32;
};
