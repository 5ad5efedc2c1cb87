// Looks into a recording through a reader plug-in, the way the viewer opens it:
//
//   recording_dump PLUGIN RECORDING [--language CODE] [--options TEXT] [--channels LIST]
//                  [--first N] [--last N] [--no-samples]
//
// PLUGIN is the plug-in's file (loaded by its full path), RECORDING the recording's file; a
// COMTRADE configuration file is given to the plug-in without its ".cfg", as the viewer does.
// Prints CSV in three tables separated by an empty line: the header (field,value; the header
// object's info lines 0 to 2 among them), the channel list (kind,index,name,unit,id,key,colour)
// and the samples (sample,time, then one column per chosen channel: the value, empty where invalid
// or undefined). Numbers are the shortest texts that read back as the same double. LIST names
// channels as a0, d3, l1 (analog, digital, logical and their index), comma separated; all
// channels by default.
// Exit code 0 when the recording opened, 1 when it did not, 2 on a usage error.

#include "datamodel/TextConversion.h"
#include "recorder_reader/DisturbanceDataReader.h"
#include "recorder_reader/ReaderExports.h"

#include <dlfcn.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Holds the parsed command line. The initial values stand for options that were not given, so
// ParseArguments writes only what it finds and Print needs no separate "was it set" flags.
struct dt_options
{
    std::string plugin;
    std::string recording;
    std::string language = "ENG";
    std::string options;
    std::string channels;
    long long first = 0;
    // Inclusive. A negative value means "up to the end of the recording"; Print replaces it once
    // the sample count is known.
    long long last = -1;
    bool samples = true;
};

// One chosen channel: kind is 'a', 'd' or 'l', and index counts from 0 within that kind.
// ChooseColumns admits only indexes below the reader's channel count, which is why Channel and
// Cell use them without another check.
struct dt_column
{
    char kind;
    int index;
};

std::string Csv(const std::string& text)
{
    // Only a text with a comma, quote or line break needs quoting; others pass unchanged. Inside
    // quotes each quote is doubled, so a"b,c becomes "a""b,c".
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
    {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// The shortest text that reads back as the same double.
std::string Number(double value)
{
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so 32 suffice. to_chars writes no terminating zero, hence the string is built from the two
    // pointers. It also ignores the locale, so the decimal sign is never a comma that would split
    // the CSV field.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// Pads to at least six hexadecimal digits: 255 gives 0x0000FF. A value with higher bits set prints
// more digits, up to eight, which still fits the buffer.
std::string Colour(int colour)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%06X", static_cast<unsigned>(colour));
    return buffer;
}

// An unknown time becomes an empty field. The tm structure counts years from 1900 and months from
// 0, hence the two corrections. Milliseconds are cut, not rounded: 999.9 prints as 999, where
// rounding would give a four-digit 1000.
std::string Time(bool known, const std::tm& time, double milliseconds)
{
    if (!known)
        return "";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", time.tm_year + 1900,
                  time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec,
                  static_cast<int>(milliseconds));
    return buffer;
}

// Expects the two positional arguments first, then options in any order; a repeated option keeps
// its last value. False makes main print the usage text.
bool ParseArguments(int argc, char** argv, dt_options& options)
{
    if (argc < 3)
        return false;
    options.plugin = argv[1];
    options.recording = argv[2];
    for (int i = 3; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Tested before the check for a following value because it is the one option that takes
        // none. Every later branch may then read argv[++i] without running past the end.
        if (arg == "--no-samples")
            options.samples = false;
        else if (!hasValue)
            return false;
        else if (arg == "--language")
            options.language = argv[++i];
        else if (arg == "--options")
            options.options = argv[++i];
        else if (arg == "--channels")
            options.channels = argv[++i];
        else if (arg == "--first")
            options.first = std::atoll(argv[++i]);
        else if (arg == "--last")
            options.last = std::atoll(argv[++i]);
        else
            return false;
    }
    return true;
}

bool ChooseColumns(const std::string& list, DisturbanceDataReader& reader, std::vector<dt_column>& columns)
{
    // With no list, the columns are all analog, then all digital, then all logical channels. A
    // given list keeps its own order, and a channel named twice gets two columns.
    if (list.empty())
    {
        for (int i = 0; i < reader.GetAnalogChannelCount(); ++i)
            columns.push_back({'a', i});
        for (int i = 0; i < reader.GetDigitalChannelCount(); ++i)
            columns.push_back({'d', i});
        for (int i = 0; i < reader.GetLogicalChannelCount(); ++i)
            columns.push_back({'l', i});
        return true;
    }
    std::stringstream items(list);
    for (std::string item; std::getline(items, item, ',');)
    {
        // The shortest valid name is a letter and one digit. This also refuses the empty item in
        // "a0,,d1".
        if (item.size() < 2)
            return false;
        const char kind = item[0];
        char* end = nullptr;
        const long index = std::strtol(item.c_str() + 1, &end, 10);
        // An unknown letter gets the count -1, so any index that is not negative fails the range
        // check below and no separate test of the letter is needed.
        const int count = kind == 'a'   ? reader.GetAnalogChannelCount()
                          : kind == 'd' ? reader.GetDigitalChannelCount()
                          : kind == 'l' ? reader.GetLogicalChannelCount()
                                        : -1;
        // The end pointer must have reached the end of the item, which refuses "a1x" and "ab". An
        // index too large for long is clamped by strtol and fails against the count, so the cast
        // to int below loses nothing.
        if (*end != '\0' || index < 0 || index >= count)
            return false;
        columns.push_back({kind, static_cast<int>(index)});
    }
    return true;
}

// Gives access to what the three kinds share, such as metadata, key and object id. Any kind other
// than 'a' and 'd' is taken as logical, which relies on ChooseColumns having checked the letter.
GenericChannelReader* Channel(DisturbanceDataReader& reader, const dt_column& column)
{
    if (column.kind == 'a')
        return reader.GetAnalogChannel(column.index);
    if (column.kind == 'd')
        return reader.GetDigitalChannel(column.index);
    return reader.GetLogicalChannel(column.index);
}

// Text of one channel at one sample. Analog channels are asked for a value per sample, while
// digital and logical ones are looked up through their transitions.
std::string Cell(DisturbanceDataReader& reader, const dt_column& column, std::uint32_t sample)
{
    TransitionalChannelReader::TransitionPosition position = nullptr, end = nullptr;
    if (column.kind == 'a')
    {
        AnalogChannelReader* channel = reader.GetAnalogChannel(column.index);
        return channel->IsValid(sample) ? Number(channel->GetValue(sample)) : "";
    }
    if (column.kind == 'd')
    {
        DigitalChannelReader* channel = reader.GetDigitalChannel(column.index);
        channel->FindAt(position, sample);
        channel->End(end);
        // A position equal to the end has no transition behind it and must not be passed to
        // TransitionAt; the cell stays empty.
        if (position == end)
            return "";
        const std::int32_t state = DigitalChannelReader::TransitionAt(position).state;
        // A state that is neither HIGH nor LOW leaves the cell empty, so it can't be mistaken for
        // 0.
        return state == DigitalTransition::HIGH ? "1" : state == DigitalTransition::LOW ? "0" : "";
    }
    LogicalChannelReader* channel = reader.GetLogicalChannel(column.index);
    channel->FindAt(position, sample);
    channel->End(end);
    return position == end ? "" : Csv(LogicalChannelReader::TransitionAt(position).text);
}

void Print(DisturbanceDataReader& reader, const dt_options& options, const std::vector<dt_column>& columns)
{
    FileMetadataReader* header = reader.GetMetadataReader();
    std::tm start{}, trigger{};
    double startMs = 0.0, triggerMs = 0.0;
    // These calls fill the variables passed to them, so they run before the output starts; their
    // results decide whether the fields are printed or left empty.
    const bool hasStart = reader.GetStartTime(start, startMs);
    const bool hasTrigger = reader.GetTriggerTime(trigger, triggerMs);
    int zone = 0, daylight = 0;
    const bool hasZone = reader.GetTimeZone(zone, daylight);
    std::cout << "field,value\n"
              << "file," << Csv(header->GetFilePath()) << "\n"
              << "device," << Csv(header->GetDeviceText()) << "\n"
              << "dateTime," << Csv(header->GetDateTimeText()) << "\n"
              << "startTime," << Time(hasStart, start, startMs) << "\n"
              << "triggerTime," << Time(hasTrigger, trigger, triggerMs) << "\n"
              << "sampleCount," << reader.GetSampleCount() << "\n"
              << "triggerSample," << reader.GetTriggerSample() << "\n"
              << "samplePeriod," << Number(reader.GetSamplePeriod()) << "\n"
              << "timeZone," << (hasZone ? std::to_string(zone) + " " + std::to_string(daylight) : "") << "\n"
              << "language," << Csv(reader.GetLanguage()) << "\n"
              << "defaultOffset," << header->GetDefaultOffset() << "\n";
    for (std::uint16_t line = 0; line < 3; ++line)
        std::cout << "infoLine" << line << "," << Csv(header->GetInfoLine(line)) << "\n";
    std::cout << "\n";

    std::cout << "kind,index,name,unit,id,key,colour\n";
    for (const auto& column : columns)
    {
        GenericChannelReader* channel = Channel(reader, column);
        const char* kind = column.kind == 'a' ? "analog" : column.kind == 'd' ? "digital" : "logical";
        // Only analog channels are asked for a unit, through their own type; the column stays
        // empty for the others.
        const std::string unit = column.kind == 'a' ? reader.GetAnalogChannel(column.index)->GetUnit() : "";
        std::cout << kind << "," << column.index << "," << Csv(channel->GetMetadata()->GetName()) << ","
                  << Csv(unit) << "," << channel->GetAppObjectId() << "," << Csv(channel->GetKey()) << ","
                  << Colour(channel->GetMetadata()->GetColour()) << "\n";
    }
    if (!options.samples)
        return;

    // The separating empty line belongs to this table, so --no-samples leaves none behind the
    // channel list.
    std::cout << "\nsample,time";
    for (const auto& column : columns)
        std::cout << "," << column.kind << column.index;
    std::cout << "\n";
    const long long count = reader.GetSampleCount();
    // Clamps the inclusive end to the recording. With 1000 samples, --first 990 --last 5000 prints
    // rows 990 to 999. An empty recording gives -1, so the loop below does not run and only the
    // heading appears.
    const long long last = options.last < 0 || options.last >= count ? count - 1 : options.last;
    for (long long sample = options.first < 0 ? 0 : options.first; sample <= last; ++sample)
    {
        const auto s = static_cast<std::uint32_t>(sample);
        std::cout << sample << "," << Number(reader.GetSampleTime(s));
        for (const auto& column : columns)
            std::cout << "," << Cell(reader, column, s);
        std::cout << "\n";
    }
}

} // namespace

int main(int argc, char** argv)
{
    dt_options options;
    if (!ParseArguments(argc, argv, options))
    {
        std::cerr << "usage: recording_dump PLUGIN RECORDING [--language CODE] [--options TEXT] "
                     "[--channels a0,d1,l0] [--first N] [--last N] [--no-samples]\n";
        return 2;
    }
    // dlopen looks up a name without a slash in the library search path, so a plain file name in
    // the current folder has to be made absolute first.
    const std::string plugin = std::filesystem::absolute(options.plugin).string();
    // RTLD_NOW makes unresolved symbols fail here with a message instead of in the middle of a
    // later call. RTLD_LOCAL keeps the plug-in's symbols from serving libraries loaded later.
    void* library = ::dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        std::cerr << "cannot load " << plugin << ": " << ::dlerror() << "\n";
        return 1;
    }
    const auto create =
        reinterpret_cast<CreateDisturbanceDataReaderInstanceFunction>(::dlsym(library, CREATE_READER_EXPORT));
    const auto destroy =
        reinterpret_cast<FreeDisturbanceDataReaderInstanceFunction>(::dlsym(library, FREE_READER_EXPORT));
    // Both functions are required before anything is created, since a reader is handed back to the
    // plug-in that made it.
    if (create == nullptr || destroy == nullptr)
    {
        std::cerr << plugin << " is no reader plug-in\n";
        ::dlclose(library);
        return 1;
    }
    std::string recording = options.recording;
    // "rec.cfg" becomes "rec". A name consisting of nothing but the extension is kept, as is a
    // mixed-case ending such as ".Cfg".
    if (recording.size() > 4 && (recording.compare(recording.size() - 4, 4, ".cfg") == 0 ||
                                 recording.compare(recording.size() - 4, 4, ".CFG") == 0))
        recording.resize(recording.size() - 4);
    const std::u16string path = Utf8ToWide(recording);
    const std::u16string readerOptions = Utf8ToWide(options.options);
    DisturbanceDataReader* reader = nullptr;
    // Stays 1 unless the recording opens; then a bad channel list makes it 2 and a finished dump
    // 0.
    int rc = 1;
    if (!create(&reader, path.c_str(), options.language.c_str(), readerOptions.c_str()) || reader == nullptr)
        std::cerr << "cannot open " << options.recording << "\n";
    else
    {
        std::vector<dt_column> columns;
        if (!ChooseColumns(options.channels, *reader, columns))
        {
            std::cerr << "no such channel in " << options.channels << "\n";
            rc = 2;
        }
        else
        {
            Print(*reader, options, columns);
            rc = 0;
        }
        // Must come before dlclose: the reader's code lives in the plug-in, and destroy itself
        // would be gone after unloading. Both outcomes of the channel choice pass through here.
        destroy(reader);
    }
    ::dlclose(library);
    return rc;
}
