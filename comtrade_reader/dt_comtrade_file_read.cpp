/*
 * Holds a configuration file in memory and hands out its values line by line. Attach fills m_Text
 * and the views of m_Lines that point into it; after that the reads go through Fields, which cuts
 * one line at its commas, and the file itself is no longer needed. The place of the info lines
 * follows from the channel total, so ReadHeaderLines has to run before ReadInfoLines.
 */
#include "comtrade_reader/dt_comtrade_file_read.h"

#include "recorder_reader/NumberText.h"
#include "viewer/dt_file_object.h"

#include <algorithm>
#include <limits>

using NumberText::ToInt32;
using NumberText::ToInt64;
using NumberText::ToReal;

namespace
{

// A whole number field within 0 to the unsigned 32-bit range; false outside it.
bool ToCount(std::string_view text, std::uint32_t& value)
{
    // Converted with 64 bits, so that 4294967296 is seen as too large instead of wrapping to 0.
    const std::int64_t number = ToInt64(text);
    if (number < 0 || number > std::numeric_limits<std::uint32_t>::max())
        return false;
    value = static_cast<std::uint32_t>(number);
    return true;
}

// A field that a short line lacks reads as empty, so callers with optional fields need no size
// test.
std::string_view FieldAt(const std::vector<std::string_view>& fields, std::size_t index)
{
    return index < fields.size() ? fields[index] : std::string_view();
}

} // namespace

int dt_comtrade_file_read::Attach(dt_file_object* file)
{
    if (file == nullptr)
        return -1;
    m_File = file;
    // Close after a failed open also sets m_File to null, and a later Close then answers -1.
    if (m_File->OpenRead() != 0)
    {
        Close();
        return -1;
    }
    // The old lines point into the old text, so both go together. If the size test below fails, no
    // lines are left and Fields refuses every number.
    m_Text.clear();
    m_Lines.clear();
    m_FirstLongLine = std::string::npos;
    std::uint64_t size = 0;
    if (m_File->GetSize(&size) != 0 || size > MAX_FILE)
        return -1;
    m_Text.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < m_Text.size())
    {
        std::uint32_t read = 0;
        // The last request shrinks to the rest: 10000 bytes in blocks of 4096 are asked for as
        // 4096, 4096 and 1808.
        const std::uint32_t block = static_cast<std::uint32_t>(
            std::min<std::size_t>(m_Text.size() - done, static_cast<std::size_t>(m_File->GetBlockSize())));
        // A read of no bytes has to end the loop, or it would run forever; what arrived until then
        // is kept and split.
        if (m_File->Read(block, m_Text.data() + done, &read) != 0 || read == 0)
            break;
        done += read;
    }
    // Cuts off the part that was not filled. m_Text must not change after this, as the views made
    // below point into its buffer.
    m_Text.resize(done);
    // Lines end in CR LF; what follows the last one is a line too.
    std::size_t start = 0;
    for (std::size_t end = m_Text.find("\r\n"); end != std::string::npos; end = m_Text.find("\r\n", start))
    {
        m_Lines.emplace_back(m_Text.data() + start, end - start);
        start = end + 2;
    }
    // The text "a\r\nb\r\n" gives three lines: "a", "b" and an empty one.
    m_Lines.emplace_back(m_Text.data() + start, m_Text.size() - start);
    const auto longLine = std::find_if(m_Lines.begin(), m_Lines.end(),
                                       [](std::string_view line) { return line.size() > MAX_LINE; });
    m_FirstLongLine =
        longLine == m_Lines.end() ? std::string::npos : static_cast<std::size_t>(longLine - m_Lines.begin());
    return 0;
}

int dt_comtrade_file_read::SetName(const std::u16string& name)
{
    m_Name = name;
    return 0;
}

int dt_comtrade_file_read::GetName(std::u16string& name)
{
    name = m_Name;
    return 0;
}

int dt_comtrade_file_read::Close()
{
    // Answers -1 when nothing is attached, so a second Close does no harm to the file object.
    if (m_File == nullptr)
        return -1;
    const int result = m_File->Close();
    m_File = nullptr;
    return result;
}

int dt_comtrade_file_read::Fields(int number, std::size_t count, std::vector<std::string_view>& fields) const
{
    fields.clear();
    if (number < 1 || number > static_cast<int>(MAX_LINE) + 1 ||
        static_cast<std::size_t>(number) > m_Lines.size())
        return -1;
    // The long line itself can still be asked for: with index 4 too long, number 5 passes and
    // number 6 fails.
    if (static_cast<std::size_t>(number - 1) > m_FirstLongLine)
        return -1;
    const std::string_view line = m_Lines[static_cast<std::size_t>(number - 1)];
    std::size_t start = 0;
    // Stops after count fields, so surplus fields are ignored whatever their length. An empty line
    // gives one empty field, and a comma at the end of the line gives an empty field after it.
    while (fields.size() < count)
    {
        const std::size_t comma = line.find(',', start);
        const std::string_view field =
            line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
        if (field.size() > MAX_FIELD)
            return -1;
        fields.push_back(field);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return 0;
}

int dt_comtrade_file_read::ReadHeaderLines(dt_comtrade_cfg_header& header)
{
    std::vector<std::string_view> fields;
    if (Fields(1, 3, fields) != 0)
        return -1;
    // The size counts one byte more than is kept: 40 leaves 39.
    header.station_name = FieldText(FieldAt(fields, 0), 40);
    header.rec_dev_id = FieldText(FieldAt(fields, 1), 40);
    header.rev_year = FieldText(FieldAt(fields, 2), 40);
    if (Fields(2, 3, fields) != 0)
        return -1;
    // The analog and digital counts carry a letter, as in "3A"; the number before it is used.
    header.totalChannels = ToInt32(FieldAt(fields, 0));
    header.analogChannels = ToInt32(FieldAt(fields, 1));
    header.digitalChannels = ToInt32(FieldAt(fields, 2));
    return 0;
}

int dt_comtrade_file_read::ReadInfoLines(dt_comtrade_cfg_info& info, const dt_comtrade_cfg_header& header)
{
    const std::int64_t total = header.totalChannels;
    if (total < 0 || total > static_cast<std::int64_t>(MAX_LINE))
        return -1;
    const int first = static_cast<int>(total) + 3;
    std::vector<std::string_view> fields;
    // Fields succeeds on an empty line, such as the one after the last CR LF, so emptiness needs
    // its own test.
    if (Fields(first, 1, fields) != 0 || FieldAt(fields, 0).empty())
        return -1;
    info.lf = FieldText(fields[0], 8);
    if (Fields(first + 1, 1, fields) != 0 || FieldAt(fields, 0).empty())
        return -1;
    info.nrates = ToInt32(fields[0]);
    if (Fields(first + 2, 2, fields) != 0 || !ToCount(FieldAt(fields, 0), info.samp) ||
        !ToCount(FieldAt(fields, 1), info.endsamp))
        return -1;
    if (Fields(first + 3, 2, fields) != 0)
        return -1;
    // Empty dates and times pass here; it is ParseDateTime that refuses them.
    info.startDate = FieldText(FieldAt(fields, 0), 20);
    info.startTime = FieldText(FieldAt(fields, 1), 20);
    if (Fields(first + 4, 2, fields) != 0)
        return -1;
    info.triggerDate = FieldText(FieldAt(fields, 0), 20);
    info.triggerTime = FieldText(FieldAt(fields, 1), 20);
    if (Fields(first + 5, 1, fields) != 0 || FieldAt(fields, 0).empty())
        return -1;
    // The comparison is exact: "ascii" or "BINARY32" becomes UNKNOWN and the read still succeeds,
    // which leaves the decision to the caller.
    info.fileType = fields[0] == "BINARY"  ? dt_comtrade_cfg_info::BINARY
                    : fields[0] == "ASCII" ? dt_comtrade_cfg_info::ASCII
                                           : dt_comtrade_cfg_info::UNKNOWN;
    if (Fields(first + 6, 1, fields) != 0 || FieldAt(fields, 0).empty())
        return -1;
    info.timemult = ToInt32(fields[0]);
    return 0;
}

int dt_comtrade_file_read::ReadAnalogLine(dt_comtrade_cfg_analog_line& line, int number)
{
    // Every channel starts from nothing: a short line never shows the channel before it.
    line = dt_comtrade_cfg_analog_line();
    std::vector<std::string_view> fields;
    if (Fields(number, 13, fields) != 0 || fields.size() < 10)
        return -1;
    line.An = ToInt32(fields[0]);
    line.ch_id = FieldText(fields[1], 64);
    line.ph = FieldText(fields[2], 3);
    line.ccbm = FieldText(fields[3], 65);
    line.uu = FieldText(fields[4], 32);
    line.a = ToReal(fields[5]);
    line.b = ToReal(fields[6]);
    // A skew outside the unsigned range counts as 0 and does not fail the line.
    const std::int64_t skew = ToInt64(fields[7]);
    line.skew =
        skew < 0 || skew > std::numeric_limits<std::uint32_t>::max() ? 0 : static_cast<std::uint32_t>(skew);
    line.min = ToReal(fields[8]);
    line.max = ToReal(fields[9]);
    if (fields.size() > 10)
        line.primary = ToReal(fields[10]);
    if (fields.size() > 11)
        line.secondary = ToReal(fields[11]);
    if (fields.size() > 12)
        line.PS = FieldText(fields[12], 8);
    return 0;
}

int dt_comtrade_file_read::ReadDigitalLine(dt_comtrade_cfg_digital_line& line, int number)
{
    line = dt_comtrade_cfg_digital_line();
    std::vector<std::string_view> fields;
    // There is no least number of fields here, unlike in ReadAnalogLine; missing ones read as
    // empty.
    if (Fields(number, 5, fields) != 0)
        return -1;
    line.Dn = ToInt32(FieldAt(fields, 0));
    line.ch_id = FieldText(FieldAt(fields, 1), 32);
    line.ph = FieldText(FieldAt(fields, 2), 3);
    line.ccbm = FieldText(FieldAt(fields, 3), 65);
    line.y = ToInt32(FieldAt(fields, 4));
    return 0;
}

int dt_comtrade_file_read::ParseDateTime(const std::string& date, const std::string& time,
                                         dt_comtrade_date_time& out)
{
    const std::string_view d(date), t(time);
    const std::size_t slash1 = d.find('/');
    // Without the guard, npos + 1 would wrap to 0 and the search would start again at the front.
    // Passing npos on also lets one test below cover both separators.
    const std::size_t slash2 = slash1 == std::string_view::npos ? slash1 : d.find('/', slash1 + 1);
    const std::size_t colon1 = t.find(':');
    const std::size_t colon2 = colon1 == std::string_view::npos ? colon1 : t.find(':', colon1 + 1);
    if (slash2 == std::string_view::npos || colon2 == std::string_view::npos)
        return -1;
    // In "01/02/2020" the slashes are at 2 and 5, which gives day 1, month 2 and year 2020.
    out.day = ToInt32(d.substr(0, 2));
    out.month = ToInt32(d.substr(slash1 + 1, 2));
    out.year = ToInt32(d.substr(slash2 + 1, 4));
    out.hour = ToInt32(t.substr(0, 2));
    out.minute = ToInt32(t.substr(colon1 + 1, 2));
    out.second = ToInt32(t.substr(colon2 + 1, 2));
    out.fraction = 0.0;
    // fraction is in whole milliseconds; a time without a point keeps 0.
    const std::size_t point = t.find('.', colon2);
    if (point != std::string_view::npos)
    {
        // The milliseconds are the first three digits of the fraction, a shorter one filled up.
        std::string digits;
        for (std::size_t i = point + 1; i < t.size() && digits.size() < 3 && t[i] >= '0' && t[i] <= '9'; ++i)
            digits += t[i];
        // ".5" becomes "500", while ".000250" was cut to "000" above and gives 0.
        digits.resize(3, '0');
        out.fraction = ToInt32(digits);
    }
    return 0;
}
