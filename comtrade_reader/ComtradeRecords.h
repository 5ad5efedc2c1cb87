#pragma once

// The records the configuration file of a COMTRADE recording is read into. Texts keep the bytes of
// the file, each within the size of its field (the last byte of a field being its terminator).

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

// Whether the bytes read as UTF-8 (else they are bytes of the Western code page).
inline bool IsUtf8Text(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();)
    {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = c < 0x80           ? 1
                                   : (c >> 5) == 0x6  ? 2
                                   : (c >> 4) == 0xE  ? 3
                                   : (c >> 3) == 0x1E ? 4
                                                      : 0;
        if (length == 0 || i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// The text cut to what a field of size bytes holds. A UTF-8 text is cut before a character that
// does not fit whole: half a character would make the rest read as the Western code page.
inline std::string FieldText(std::string_view text, std::size_t size)
{
    std::size_t length = std::min(text.size(), size - 1);
    if (length < text.size() && IsUtf8Text(text))
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    return std::string(text.substr(0, length));
}

struct dt_comtrade_cfg_header
{
    std::string station_name; // 40
    std::string rec_dev_id;   // 40
    std::string rev_year;     // 40
    std::int32_t totalChannels = 0;
    std::int32_t analogChannels = 0;
    std::int32_t digitalChannels = 0;
};

struct dt_comtrade_cfg_info
{
    enum FileType : std::int32_t
    {
        UNKNOWN = 0,
        BINARY = 1,
        ASCII = 2,
    };
    std::string lf; // 8
    std::int32_t nrates = 0;
    std::uint32_t samp = 0;
    std::uint32_t endsamp = 0;
    std::string startDate, startTime, triggerDate, triggerTime; // 20 each
    std::int32_t fileType = UNKNOWN;
    std::int32_t timemult = 0;
};

struct dt_comtrade_cfg_analog_line
{
    std::int32_t An = 0;
    std::string ch_id; // 64
    std::string ph;    // 3
    std::string ccbm;  // 65
    std::string uu;    // 32
    double a = 0.0;
    double b = 0.0;
    std::uint32_t skew = 0; // microseconds
    double min = 0.0;
    double max = 0.0;
    double primary = 1.0;
    double secondary = 1.0;
    std::string PS; // 8

    bool IsSecondary() const { return PS == "S" || PS == "s"; }
};

struct dt_comtrade_cfg_digital_line
{
    std::int32_t Dn = 0;
    std::string ch_id; // 32
    std::string ph;    // 3
    std::string ccbm;  // 65
    std::int32_t y = 0;
};

struct dt_comtrade_date_time
{
    std::int32_t day = 0;
    std::int32_t month = 0;
    std::int32_t year = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    double fraction = 0.0; // milliseconds
};
