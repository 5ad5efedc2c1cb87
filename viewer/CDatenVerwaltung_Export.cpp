// The exports of the chosen channels of the open recording: tab-separated text, the binary file of
// the Look program and COMTRADE (the 1999 configuration and data pair, the combined 2013 file).
// Every export streams its samples into a new file beside the target, checks every write and the
// close and puts the file in place only when it is complete.
#include "viewer/CDatenVerwaltung.h"

#include "datamodel/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "recorder_reader/AnalogChannelReader.h"
#include "recorder_reader/DisturbanceDataReader.h"
#include "viewer/CComtradeWriter.h"
#include "viewer/CExportFile.h"
#include "viewer/CViewerViews.h"
#include "viewer/LittleEndian.h"
#include "viewer/ValueText.h"
#include "viewer/ViewerPaths.h"
#include "viewer/ViewerStringIds.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

using namespace Viewer;

namespace
{

// Bytes gathered before they are handed to the file.
constexpr std::size_t CHUNK = 1 << 16;

constexpr const char* LINE_END = "\r\n";

// A Look text: every character of the 22 that the Look program cannot take as "_".
std::string CleanLookText(const std::string& text)
{
    // All 22 characters are ASCII, so this byte-wise pass cannot hit a byte inside a multi-byte
    // UTF-8 character. The replacement is one for one and keeps the length: "U-L1 (kV)" becomes
    // "U_L1__kV_".
    static constexpr std::string_view REPLACED = ".:;, <>-/+()*^[]{}=|'\"";
    std::string clean = text;
    for (char& c : clean)
        if (REPLACED.find(c) != std::string_view::npos)
            c = '_';
    return clean;
}

// A text in a zero-filled field of size bytes, NUL-terminated: at most size - 1 bytes, never cut
// inside a UTF-8 character.
void AppendLookField(std::string& bytes, const std::string& text, std::size_t size)
{
    // One byte stays free for the NUL, so an 8-byte unit field holds at most 7 bytes of text. The
    // size must be at least 1, since 0 - 1 would wrap to the largest size_t.
    LittleEndian::AppendField(bytes, ViewerText::CutUtf8(text, size - 1), size);
}

// The recording device of a device text: the leading characters of the two device prefixes taken
// away (as sets of characters) when the text holds either prefix, then the part before the first
// blank.
std::string RecordingDeviceId(const std::string& deviceText)
{
    std::u16string text = Utf8ToWide(deviceText);
    const std::u16string english = u"DEVICE :";
    const std::u16string german = u"Ger\u00e4t :";
    if (text.find(english) != std::u16string::npos || text.find(german) != std::u16string::npos)
    {
        // find_first_not_of returns npos when every character belongs to the set, and erase(0,
        // npos) then leaves an empty text.
        text.erase(0, text.find_first_not_of(u"DEVICE :                   "));
        if (!text.empty())
            text.erase(0, text.find_first_not_of(u"Ger\u00e4t :                    "));
    }
    const std::size_t blank = text.find(u' ');
    if (blank != std::u16string::npos)
        text.erase(blank);
    return WideToUtf8(text);
}

// A text of nothing but white space gives an empty string; trailing blanks stay.
std::string WithoutLeadingSpace(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n\v\f");
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The COMTRADE factor of an analog channel from the extremes of its valid values: the largest
// magnitude maps to at most 99998 and the smallest value to at least -99999, so that no rounded
// value is the missing-sample mark 99999; 1 for a channel without valid values or with only zeros.
double ComtradeFactor(double smallest, double largest)
{
    // With extremes -100 and 200 the two candidates are 200 / 99998 and 100 / 99999. The first is
    // larger and becomes the factor, so 200 is stored as 99998 and -100 as -49999.
    const double magnitude = std::fabs(smallest);
    const double factor = std::fmax(largest / 99998.0, magnitude / 99999.0);
    return std::isfinite(factor) && factor > 0.0 ? factor : 1.0;
}

// The stored integer of one sample. A null reader, a sample past the channel's own end, an invalid
// sample and a non-finite value all give the missing mark, so a channel shorter than the recording
// still fills its column on every line.
std::int32_t ComtradeValue(const AnalogChannelReader* channel, std::uint32_t sample, double factor)
{
    if (channel == nullptr || sample >= channel->GetSampleCount() || !channel->IsValid(sample))
        return CComtradeWriter::MISSING_VALUE;
    const double value = channel->GetValue(sample);
    if (!std::isfinite(value))
        return CComtradeWriter::MISSING_VALUE;
    const double scaled = std::nearbyint(value / factor);
    // The limits are applied before the cast, because converting a double outside the int32 range
    // is undefined. The upper limit stops at 99998 to keep 99999 free for the missing mark.
    if (scaled < -99999.0)
        return -99999;
    if (scaled > 99998.0)
        return 99998;
    return static_cast<std::int32_t>(scaled);
}

// Broken-down time in the time zone of the process. If the conversion fails, the partly filled
// structure is replaced by one with all fields zero.
std::tm LocalTime(std::time_t time)
{
    std::tm local{};
    if (::localtime_r(&time, &local) == nullptr)
        local = std::tm{};
    return local;
}

// A plain cast would turn large counts negative; 3000000000 becomes 2147483647 here.
std::int32_t ClampToInt32(std::uint32_t value)
{
    return value > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())
               ? std::numeric_limits<std::int32_t>::max()
               : static_cast<std::int32_t>(value);
}

} // namespace

// Shared by the ASCII header, where it forms the fourth line, and the Look header, where it fills
// a 64-byte field. A change of the format alters both exports.
std::string CDatenVerwaltung::TriggerTimeText() const
{
    return FormatDateTime(m_TriggerTime, m_TriggerMilliseconds, "%d.%m.%Y %H:%M:%S", ".%03.0f");
}

// Common first step of the three exports. An empty optional means no recording, a cancelled dialog
// or a list of the wrong length; an empty vector means that nothing was ticked. fileName goes in
// as the proposal and is changed only on success. The returned pointers are borrowed from
// m_AllChannels.
std::optional<std::vector<CChannelBase*>>
CDatenVerwaltung::ChooseExportChannels(std::uint32_t titleId, std::uint32_t filterId, std::string& fileName)
{
    // Entry 0 is the ruler, so fewer than two entries leave nothing to export. The write methods
    // use m_Reader and m_AllChannels[1] without a check of their own and depend on this one.
    if (m_AllChannels.size() < 2 || m_Reader == nullptr)
        return std::nullopt;
    dt_export_dialog dialog;
    dialog.caption = LoadString(titleId);
    dialog.filter = LoadString(filterId);
    dialog.fileName = fileName;
    FillExportChannelList(dialog);
    if (!Dialogs().RunExportDialog(dialog))
        return std::nullopt;
    // The dialog must return one state for each entry after the ruler. With a different length the
    // index i + 1 below would pick wrong channels or run past the end.
    if (dialog.chosenStates.size() != m_AllChannels.size() - 1)
    {
        ShowMessage("Internal Error!");
        return std::nullopt;
    }
    std::vector<CChannelBase*> chosen;
    for (std::size_t i = 0; i < dialog.chosenStates.size(); ++i)
        if (dialog.chosenStates[i] != 0)
            chosen.push_back(m_AllChannels[i + 1]);
    fileName = dialog.fileName;
    return chosen;
}

bool CDatenVerwaltung::ExportAscii()
{
    CWaitCursor wait(Views());
    std::string fileName;
    const auto channels = ChooseExportChannels(IDS_EXPORT_ASCII_TITLE, IDS_FILTER_TEXT_FILES, fileName);
    // Cancelling and ticking nothing end silently with false. WriteAscii also returns false on
    // failure, but shows its own message first, so a caller needs no second one.
    if (!channels || channels->empty())
        return false;
    return WriteAscii(fileName, *channels);
}

bool CDatenVerwaltung::ExportLook()
{
    CWaitCursor wait(Views());
    std::string fileName;
    const auto channels = ChooseExportChannels(IDS_EXPORT_LOOK_TITLE, IDS_FILTER_LOOK_FILES, fileName);
    if (!channels || channels->empty())
        return false;
    return WriteLook(fileName, *channels);
}

bool CDatenVerwaltung::ExportComtrade(bool form2013)
{
    CWaitCursor wait(Views());
    std::string fileName;
    const auto channels =
        form2013 ? ChooseExportChannels(IDS_EXPORT_COMTRADE_2013_TITLE, IDS_FILTER_COMTRADE_2013, fileName)
                 : ChooseExportChannels(IDS_EXPORT_COMTRADE_1997_TITLE, IDS_FILTER_COMTRADE_1997, fileName);
    if (!channels || channels->empty())
        return false;
    return WriteComtrade(fileName, *channels, form2013);
}

bool CDatenVerwaltung::WriteAscii(const std::string& fileName, const std::vector<CChannelBase*>& channels)
{
    CExportFile file;
    if (!file.Open(fileName))
    {
        ShowMessage(LoadString(IDS_OUTPUT_FILE_NOT_OPENED));
        return false;
    }
    std::string text;
    for (int i = 0; i < HEADER_LINES; ++i)
    {
        // The fourth header line is built from the trigger time; the other lines are taken from
        // m_HeaderLines as they stand.
        text +=
            i == 3 ? "Trigger time stamp: " + TriggerTimeText() : m_HeaderLines[static_cast<std::size_t>(i)];
        text += LINE_END;
    }
    text += "Sample";
    for (const CChannelBase* channel : channels)
        text += "\t" + channel->GetName() + " [" + channel->GetUnit() + "]";
    text += LINE_END;

    const std::uint32_t count = m_Reader->GetSampleCount();
    std::string value;
    for (std::uint32_t sample = 0; sample < count && !file.IsFailed(); ++sample)
    {
        text += std::to_string(sample);
        text += '\t';
        for (CChannelBase* channel : channels)
        {
            if (!channel->GetRawValueText(sample, value))
                value = "??";
            text += value;
            // A blank and a tab follow each value, so a data row ends with a tab that the heading
            // row lacks: "Sample\tU [V]" stands above "0\t1.5 \t".
            text += " \t";
        }
        text += LINE_END;
        // Handing over the text in chunks keeps memory bounded for long recordings. Write's
        // outcome is not looked at here: the loop condition stops on a failure and Commit decides
        // the result.
        if (text.size() >= CHUNK)
        {
            file.Write(text);
            text.clear();
        }
    }
    file.Write(text);
    if (!file.Commit())
    {
        ShowMessage(LoadString(IDS_WRITE_FAILED));
        return false;
    }
    return true;
}

bool CDatenVerwaltung::WriteLook(const std::string& fileName, const std::vector<CChannelBase*>& channels)
{
    // The period in whole nanoseconds must fit the header's 32-bit field.
    const double nanoseconds = m_Reader->GetSamplePeriod() * 1e6;
    // Checked before the file is opened, so a refused period leaves no output behind. The period
    // comes in milliseconds: 1 ms is 1000000 ns, and the limit of 2147483647 ns lies near 2.147 s.
    if (!std::isfinite(nanoseconds) || nanoseconds < 0.0 ||
        std::llround(nanoseconds) > std::numeric_limits<std::int32_t>::max())
    {
        ShowMessage(LoadString(IDS_LOOK_PERIOD_TOO_LARGE));
        return false;
    }
    std::int32_t period = static_cast<std::int32_t>(std::llround(nanoseconds));
    // A period below half a nanosecond rounds to 0; the header then carries 1, so the field is
    // never zero.
    if (period == 0)
        period = 1;

    CExportFile file;
    if (!file.Open(fileName))
    {
        ShowMessage(LoadString(IDS_OUTPUT_FILE_NOT_OPENED));
        return false;
    }
    const std::uint32_t count = m_Reader->GetSampleCount();
    std::string bytes;
    bytes.reserve(CHUNK + 64);
    // The header has a fixed layout: 256 and 64 bytes of text, then five 32-bit numbers, 340 bytes
    // in all. Order and widths are the file format; nothing in the file names the fields.
    AppendLookField(bytes, CleanLookText(m_HeaderLines[2]), 256);
    AppendLookField(bytes, TriggerTimeText(), 64);
    LittleEndian::AppendInt32(bytes, period);
    LittleEndian::AppendInt32(bytes, static_cast<std::int32_t>(channels.size()));
    LittleEndian::AppendUInt32(bytes, count);
    LittleEndian::AppendUInt32(bytes, m_Reader->GetTriggerSample());
    LittleEndian::AppendInt32(bytes, 0);

    for (const CChannelBase* channel : channels)
    {
        // Channels follow one another as whole blocks, unlike the rows of the ASCII export: 64
        // bytes of name and unit, then 8 bytes for each sample. With 1000 samples a block takes
        // 8064 bytes.
        AppendLookField(bytes, CleanLookText(channel->GetName()), 56);
        AppendLookField(bytes, CleanLookText(channel->GetUnit()), 8);
        const auto* analog = dynamic_cast<const CAnalogChannel*>(channel);
        const AnalogChannelReader* reader = analog != nullptr ? analog->GetAnalogReader() : nullptr;
        const auto* digital = dynamic_cast<const CDigitalChannel*>(channel);
        const std::uint32_t own = reader != nullptr ? reader->GetSampleCount() : 0;
        for (std::uint32_t sample = 0; sample < count && !file.IsFailed(); ++sample)
        {
            // Each block must hold exactly count values, or the following channels would shift.
            // Samples past the end of a shorter analog channel, and channels that are neither
            // kind, are therefore written as 0.
            double value = 0.0;
            if (reader != nullptr)
                value = sample < own ? reader->GetValue(sample) : 0.0;
            else if (digital != nullptr)
                value = digital->IsHighAt(sample) ? 1.0 : 0.0;
            LittleEndian::AppendDouble(bytes, value);
            if (bytes.size() >= CHUNK)
            {
                file.Write(bytes);
                bytes.clear();
            }
        }
    }
    file.Write(bytes);
    if (!file.Commit())
    {
        ShowMessage(LoadString(IDS_WRITE_FAILED));
        return false;
    }
    return true;
}

bool CDatenVerwaltung::WriteComtrade(const std::string& fileName, const std::vector<CChannelBase*>& channels,
                                     bool form2013)
{
    // The 1999 pair: the configuration (".cfg" added when the name has another extension) and the
    // data file of the same name with ".dat".
    std::string cfgName = fileName;
    std::string datName;
    if (!form2013)
    {
        // "a.txt" becomes "a.txt.cfg" with "a.txt.dat" beside it, while "a.CFG" is kept and paired
        // with "a.dat".
        if (ViewerPaths::Lower(ViewerPaths::Extension(cfgName)) != ".cfg")
            cfgName += ".cfg";
        datName = ViewerPaths::WithoutExtension(cfgName) + ".dat";
    }
    CExportFile cfg;
    CExportFile dat;
    if (!cfg.Open(cfgName) || (!form2013 && !dat.Open(datName)))
    {
        ShowMessage(LoadString(IDS_OUTPUT_FILE_NOT_OPENED));
        return false;
    }
    // In the 2013 form the samples continue in the file that already holds the head, and dat is
    // never opened. The sample loop below writes through this reference and need not know the
    // form.
    CExportFile& data = form2013 ? cfg : dat;

    CComtradeWriter writer;
    const std::string revision = form2013 ? "2013" : "1999";
    const std::string deviceId = CComtradeWriter::CleanTextField(
        ToNarrowText(RecordingDeviceId(m_HeaderLines[2]), form2013), std::string::npos, form2013);
    writer.SetStationInfo("", deviceId, revision);

    // The chosen channels in list order, each analog one with its factor.
    struct dt_chosen_analog
    {
        const AnalogChannelReader* reader;
        double factor;
    };
    // The Out lists feed the sample lines and the record lists the configuration. Entry i of one
    // must describe entry i of the other, so each pair is filled in the same branch.
    std::vector<dt_chosen_analog> analogOut;
    std::vector<const CDigitalChannel*> digitalOut;
    std::vector<dt_comtrade_analog_channel> analogRecords;
    std::vector<dt_comtrade_digital_channel> digitalRecords;
    for (CChannelBase* channel : channels)
    {
        if (auto* analog = dynamic_cast<CAnalogChannel*>(channel))
        {
            double smallest = 0.0;
            double largest = 0.0;
            // A channel without a range gets 0 and 0, for which ComtradeFactor returns 1; the
            // divisions for min and max below thus never divide by zero.
            if (!analog->GetEnvelope().GetRange(smallest, largest))
                smallest = largest = 0.0;
            const double factor = ComtradeFactor(smallest, largest);
            dt_comtrade_analog_channel record;
            record.ch_id = CComtradeWriter::CleanTextField(
                ToNarrowText(analog->GetName(), form2013),
                static_cast<std::size_t>(writer.GetChannelIdWidth(true)), form2013);
            record.uu = CComtradeWriter::CleanTextField(
                ToNarrowText(WithoutLeadingSpace(analog->GetUnit()), form2013), std::string::npos, form2013);
            // A COMTRADE reader restores the value as a * x + b. With b at 0, the factor that
            // ComtradeValue divides by is the a to multiply with.
            record.a = factor;
            record.b = 0.0;
            // Milliseconds to the microseconds that COMTRADE uses for skew.
            record.skew = analog->GetSkew() * 1000.0;
            record.min = smallest / factor;
            record.max = largest / factor;
            analogRecords.push_back(std::move(record));
            analogOut.push_back({analog->GetAnalogReader(), factor});
        }
        else if (auto* digital = dynamic_cast<CDigitalChannel*>(channel))
        {
            dt_comtrade_digital_channel record;
            record.ch_id = CComtradeWriter::CleanTextField(
                ToNarrowText(digital->GetName(), form2013),
                static_cast<std::size_t>(writer.GetChannelIdWidth(false)), form2013);
            digitalRecords.push_back(std::move(record));
            digitalOut.push_back(digital);
        }
    }
    // The counts are taken before the moves below, which leave the two vectors without their
    // records.
    writer.SetChannelCounts(static_cast<std::int32_t>(analogRecords.size()),
                            static_cast<std::int32_t>(digitalRecords.size()));
    writer.SetAnalogChannels(std::move(analogRecords));
    writer.SetDigitalChannels(std::move(digitalRecords));

    const double period = m_Reader->GetSamplePeriod();
    // 32 sample periods are taken as one mains cycle. 0.52 ms gives 1 / 0.01664 s = 60.1, cut to
    // 60, so 60 Hz; 0.625 ms gives 50. Every other result, and a period that is not positive, is
    // written as 50 Hz.
    const bool sixtyHertz = period > 0.0 && std::trunc(1.0 / (period / 1000.0 * 32.0)) == 60.0;
    writer.SetLineFrequency(sixtyHertz ? 60.0 : 50.0);
    const std::uint32_t count = m_Reader->GetSampleCount();
    // The rate is in samples per second: a period of 0.625 ms gives 1600.
    writer.SetSampleRate(1, period > 0.0 ? 1000.0 / period : 0.0, ClampToInt32(count));
    writer.SetRecordTimes(LocalTime(m_StartTime), m_StartMilliseconds * 1000.0, LocalTime(m_TriggerTime),
                          m_TriggerMilliseconds * 1000.0);
    if (form2013)
    {
        int zone = 0;
        int daylight = 0;
        if (!m_Reader->GetTimeZone(zone, daylight))
            zone = daylight = 0;
        writer.SetTimeCode(zone, daylight);
        writer.SetTimeQuality(15, 3);
    }
    // The head must be written before any sample, because in the 2013 form both go into the same
    // file.
    cfg.Write(form2013 ? writer.BuildCffHead() : writer.BuildCfgText());

    // The time of every sample from the first channel after the ruler, in microseconds from the
    // first sample.
    const CChannelBase* timeChannel = m_AllChannels[1];
    const double startTime = timeChannel->GetSampleTime(0);
    // One line object serves all samples. Its vectors are sized once, and each pass overwrites
    // every element, so nothing carries over from the sample before.
    dt_comtrade_sample line;
    line.analog.resize(analogOut.size());
    line.digital.resize(digitalOut.size());
    std::string text;
    text.reserve(CHUNK + 1024);
    for (std::uint32_t sample = 0; sample < count && !data.IsFailed(); ++sample)
    {
        line.timeStamp = (timeChannel->GetSampleTime(sample) - startTime) * 1000.0;
        for (std::size_t i = 0; i < analogOut.size(); ++i)
            line.analog[i] = ComtradeValue(analogOut[i].reader, sample, analogOut[i].factor);
        for (std::size_t i = 0; i < digitalOut.size(); ++i)
            line.digital[i] = digitalOut[i]->IsHighAt(sample) ? 1 : 0;
        // COMTRADE numbers its samples from 1, the readers from 0.
        writer.AppendDatLine(text, sample + 1, line);
        if (text.size() >= CHUNK)
        {
            data.Write(text);
            text.clear();
        }
    }
    data.Write(text);

    // Both files of the pair are completed before either takes its place, so a failed write leaves
    // the existing targets untouched. The data file goes first and the configuration last.
    bool written = false;
    if (form2013)
        written = cfg.Commit();
    else if (cfg.Complete() && dat.Complete() && dat.Replace())
    {
        written = cfg.Replace();
        if (!written)
        {
            // The data file already took its place: the pair goes as a whole.
            std::error_code ignored;
            std::filesystem::remove(datName, ignored);
        }
    }
    if (!written)
    {
        cfg.Abandon();
        dat.Abandon();
        ShowMessage(LoadString(IDS_WRITE_FAILED));
    }
    return written;
}
