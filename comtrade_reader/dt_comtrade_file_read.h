#pragma once

// The configuration file reader. The file is read once, when attached, and split into lines that
// end in CR LF (a line feed on its own ends nothing); fields are separated by commas. A field of
// more than 100 characters, and a line of more than 5000 in front of the one asked for, fail.

#include "comtrade_reader/dt_comtrade_file_virtual_read.h"

#include <string>
#include <string_view>
#include <vector>

class dt_comtrade_file_read : public dt_comtrade_file_virtual_read
{
public:
    static constexpr std::size_t MAX_FIELD = 100;
    static constexpr std::size_t MAX_LINE = 5000;
    // The most bytes a configuration file may have.
    static constexpr std::uint64_t MAX_FILE = 64ull * 1024 * 1024;

    int Attach(dt_file_object* file) override;
    int SetName(const std::u16string& name) override;
    int GetName(std::u16string& name) override;
    int ReadHeaderLines(dt_comtrade_cfg_header& header) override;
    int ReadInfoLines(dt_comtrade_cfg_info& info, const dt_comtrade_cfg_header& header) override;
    // The 13 fields of the 1999 layout; a line of the 1991 layout, without the last three, keeps
    // primary and secondary 1 and no PS. Fewer than 10 fields fail.
    int ReadAnalogLine(dt_comtrade_cfg_analog_line& line, int number) override;
    int ReadDigitalLine(dt_comtrade_cfg_digital_line& line, int number) override;
    int ParseDateTime(const std::string& date, const std::string& time, dt_comtrade_date_time& out) override;
    int Close() override;

    // The number of lines of the file (the last one counted also without its CR LF).
    std::size_t LineCount() const { return m_Lines.size(); }

private:
    // The fields of line number (1-based), at most count of them; -1 when there is no such line,
    // a line before it is too long, or a field is too long.
    int Fields(int number, std::size_t count, std::vector<std::string_view>& fields) const;

    dt_file_object* m_File = nullptr;
    std::u16string m_Name;
    std::string m_Text;
    std::vector<std::string_view> m_Lines;
    // The index of the first line longer than MAX_LINE: no line after it can be reached.
    std::size_t m_FirstLongLine = std::string::npos;
};
