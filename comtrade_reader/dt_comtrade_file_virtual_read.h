#pragma once

// Reading the configuration file of a COMTRADE recording by lines. Every operation answers 0 for
// success and -1 for failure.

#include "comtrade_reader/ComtradeRecords.h"

#include <string>

class dt_file_object;

class dt_comtrade_file_virtual_read
{
public:
    virtual ~dt_comtrade_file_virtual_read() = default;
    // Opens the file object for reading.
    virtual int Attach(dt_file_object* file) = 0;
    virtual int SetName(const std::u16string& name) = 0;
    virtual int GetName(std::u16string& name) = 0;
    // Lines 1 and 2: station, recorder and revision; the channel counts.
    virtual int ReadHeaderLines(dt_comtrade_cfg_header& header) = 0;
    // The lines after the channel lines: frequency, rates, times, file type, time multiplier.
    virtual int ReadInfoLines(dt_comtrade_cfg_info& info, const dt_comtrade_cfg_header& header) = 0;
    virtual int ReadAnalogLine(dt_comtrade_cfg_analog_line& line, int number) = 0;
    virtual int ReadDigitalLine(dt_comtrade_cfg_digital_line& line, int number) = 0;
    // "dd/mm/yyyy" and "hh:mm:ss.ffffff".
    virtual int ParseDateTime(const std::string& date, const std::string& time,
                              dt_comtrade_date_time& out) = 0;
    virtual int Close() = 0;
};
