// Header, timing, record time and analog traces of the recorder XML.
#include "recorder_reader/RecorderParseContext.h"

#include "recorder_reader/RecorderXml.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>

using namespace RecorderXml;

namespace
{

// A 64-bit attribute that also counts as missing when it is 0.
bool NonZero(pug::xml_node node, std::initializer_list<std::string_view> path, const char* name,
             std::int64_t& value)
{
    std::string_view text;
    if (!GetAttributeAtPath(node, path, name, text))
        return false;
    // Refusing 0 also lets GetRecordTime divide by the value without a further test.
    value = ToInt64(text);
    return value != 0;
}

// Appends the samples of a values text: pieces between single blanks, backspaces, line feeds and
// tabs removed first, each read as ToInt64 reads it. Stops once the record holds limit samples.
// A piece of a sign and digits, the usual one, is read where it stands.
void AppendValues(std::string_view text, std::size_t limit, AnalogTraceRecord& record)
{
    // The comparison keeps the unsigned subtraction from wrapping. Each value needs a digit and,
    // but for the last, a blank, so n bytes hold at most n / 2 + 1 values: "1 2 3" has 5 bytes and
    // 3 values.
    const std::size_t room = limit > record.values.size() ? limit - record.values.size() : 0;
    const std::size_t expected = std::min(room, text.size() / 2 + 1);
    record.values.reserve(record.values.size() + expected);
    record.valid.reserve(record.valid.size() + expected);
    const char* position = text.data();
    const char* const end = text.data() + text.size();
    std::string cleaned;
    while (position < end && record.values.size() < limit)
    {
        const void* blank = std::memchr(position, ' ', static_cast<std::size_t>(end - position));
        const char* pieceEnd = blank != nullptr ? static_cast<const char*>(blank) : end;
        const std::string_view piece(position, static_cast<std::size_t>(pieceEnd - position));
        position = pieceEnd + 1;
        // Blanks in a row make empty pieces, which are no samples.
        if (piece.empty())
            continue;
        std::int64_t value = 0;
        const char* digits = piece.data() + (piece.front() == '-' ? 1 : 0);
        const auto [stop, error] = std::from_chars(piece.data(), pieceEnd, value);
        // The direct result counts only if a digit follows the optional minus, the value fits and
        // no removable character is left in the rest. For "12\n3" from_chars stops at 12, but the
        // cleaned piece is 123, so it takes the slower way; "+5" and overflowing numbers do too,
        // while "12.5" is plain and gives 12.
        const bool plain = digits < pieceEnd && *digits >= '0' && *digits <= '9' && error == std::errc() &&
                           (stop == pieceEnd || (*stop != '\b' && *stop != '\n' && *stop != '\t' &&
                                                 piece.find_first_of("\b\n\t") == std::string_view::npos));
        if (!plain)
        {
            cleaned.assign(piece);
            std::erase_if(cleaned, [](char c) { return c == '\b' || c == '\n' || c == '\t'; });
            // A piece of removed characters alone adds no sample, whereas one of other text
            // without digits is stored as 0.
            if (cleaned.empty())
                continue;
            value = ToInt64(cleaned);
        }
        record.values.push_back(static_cast<double>(value));
        // Both vectors grow together, so an index means the same sample in each.
        record.valid.push_back(1);
    }
}

} // namespace

void RecorderParseContext::ParseRecorderXml(std::string text)
{
    // The tree lives in the text itself, which stays with the document.
    m_Text = std::move(text);
    // CheckAnalogSamples later holds the claimed number of samples against this size.
    m_TextBytes = m_Text.size();
    std::string error;
    // There is no return value: a failed parse shows only in m_ErrorText.
    if (!pug::parse_in_place(*m_Document, m_Text.data(), m_Text.size(), &error))
        m_ErrorText = "The recorder data does not parse: " + error;
}

// The document goes first because its nodes point into m_Text. Assigning a new string lets go of
// the buffer, which clear() would keep. Afterwards Root() gives a null node, and views taken from
// the tree must no longer be used.
void RecorderParseContext::ReleaseDocument()
{
    m_Document.reset();
    m_Text = std::string();
}

pug::xml_node RecorderParseContext::Root() const
{
    return m_Document ? GetRootElement(*m_Document) : pug::xml_node();
}

bool RecorderParseContext::GetDeviceName(std::string& name) const
{
    std::string_view text;
    if (!GetAttributeAtPath(Root(), {"DistHeader", "Common", "Device"}, "Name", text))
        return false;
    name = text;
    return true;
}

bool RecorderParseContext::GetDeviceVersion(std::string& version) const
{
    std::string_view text;
    if (!GetAttributeAtPath(Root(), {"DistHeader", "Common", "Device"}, "Version", text))
        return false;
    version = text;
    return true;
}

bool RecorderParseContext::ReadNumberOfSamples(std::int32_t& count) const
{
    std::string_view text;
    if (!GetAttributeAtPath(Root(), {"DistData", "Traces", "Trace", "TGeneral"}, "numberOfSample", text))
        return false;
    count = ToInt32(text);
    return true;
}

bool RecorderParseContext::ReadFirstSampleCounter(std::int64_t& counter) const
{
    std::string_view text;
    if (!GetAttributeAtPath(Root(), {"DistData", "Traces", "Trace", "Data"}, "sampleCount", text))
        return false;
    counter = ToInt64(text);
    return true;
}

// The attribute is in seconds: "0.001" gives 1.0. A duration that reads as 0 writes 0 to
// milliseconds and answers false.
bool RecorderParseContext::GetSamplePeriod(double& milliseconds) const
{
    std::string_view text;
    if (!GetAttributeAtPath(Root(), {"DistHeader", "Common", "Timing"}, "sampleDuration", text))
        return false;
    const double seconds = ToReal(text);
    milliseconds = seconds * 1000.0;
    return seconds != 0.0;
}

// Both counters run on the recorder's own count, so their difference is the trigger's place
// relative to the first sample: 5400 and 5000 give 400. A timeSample of 0 counts as no trigger,
// and after an overflow offset holds no usable value.
bool RecorderParseContext::GetTriggerOffset(std::int64_t& offset) const
{
    std::int64_t timeSample = 0;
    std::int64_t first = 0;
    if (!NonZero(Root(), {"DistData", "Common", "Trigger"}, "timeSample", timeSample) ||
        !ReadFirstSampleCounter(first))
        return false;
    return !__builtin_sub_overflow(timeSample, first, &offset);
}

// Answers true in both cases; a missing attribute means 0 lost events.
bool RecorderParseContext::GetLostEventCount(int& count) const
{
    std::string_view text;
    count = GetAttributeAtPath(Root(), {"DistData", "Common", "EventLost"}, "noOfLosts", text) ? ToInt32(text)
                                                                                               : 0;
    return true;
}

// Both values are written whatever the answer, which only tells whether zone differs from 0.
// GetRecordTime relies on this and ignores the answer, so a daylight offset counts even with a
// zone of 0.
bool RecorderParseContext::GetTimeZoneOffsets(int& zone, int& daylight) const
{
    std::string_view text;
    zone = GetAttributeAtPath(Root(), {"DistData", "Common", "Trigger"}, "timezoneOffset", text)
               ? ToInt32(text)
               : 0;
    daylight =
        GetAttributeAtPath(Root(), {"DistData", "Common", "Trigger"}, "dstOffset", text) ? ToInt32(text) : 0;
    return zone != 0;
}

std::int32_t RecorderParseContext::GetDefaultOffset() const
{
    std::string_view text;
    return GetAttributeAtPath(Root(), {"DistHeader", "AnalogHeader"}, "xOffsetDefaultSamples", text)
               ? static_cast<std::int32_t>(ToInt64(text))
               : 0;
}

// Computes (timeCount + timeOffset) * timeAdjust1 / timeAdjust2 as seconds, then adds the zone and
// daylight offsets. With 1000, 500, 1 and 1000 there are 1500 ticks, which make 1 second and 500
// ms. The three outputs are written only on success.
bool RecorderParseContext::GetRecordTime(std::string& text, std::tm& time, double& milliseconds)
{
    std::int64_t count = 0, offset = 0, adjust1 = 0, adjust2 = 0;
    const pug::xml_node root = Root();
    if (!NonZero(root, {"DistData", "Common", "Trigger"}, "timeCount", count) ||
        !NonZero(root, {"DistData", "Common", "Trigger"}, "timeOffset", offset) ||
        !NonZero(root, {"DistHeader", "Common", "Timing"}, "timeAdjust1", adjust1) ||
        !NonZero(root, {"DistHeader", "Common", "Timing"}, "timeAdjust2", adjust2))
        return Fail(
            "The record time attributes (timeCount, timeOffset, timeAdjust1, timeAdjust2) are missing");
    std::int64_t ticks = 0;
    if (__builtin_add_overflow(count, offset, &ticks) || __builtin_mul_overflow(ticks, adjust1, &ticks))
        return Fail("The record time is out of range");
    // Floor division, so that a time before 1970 keeps its milliseconds between 0 and 999.
    std::int64_t seconds = ticks / adjust2;
    // Wider than 64 bits because the remainder is multiplied by 1000 below, which a large adjust2
    // could carry past the 64-bit range.
    __int128 remainder = ticks % adjust2;
    if (remainder != 0 && ((remainder < 0) != (adjust2 < 0)))
    {
        // Division truncates toward zero: -1500 ticks by 1000 give -1 and a remainder of -500. The
        // correction makes that -2 and 500, the same instant with 500 ms.
        seconds -= 1;
        remainder += adjust2;
    }
    // The remainder now has the sign of adjust2 and is smaller in size, so the quotient lies
    // between 0 and 999.
    const int ms = static_cast<int>(remainder * 1000 / adjust2);
    int zone = 0, daylight = 0;
    GetTimeZoneOffsets(zone, daylight);
    // Widened before the sum, so that two 32-bit offsets cannot overflow it. With the offsets
    // already in the seconds, gmtime_r gives the recorder's local time without using the host's
    // time zone.
    if (__builtin_add_overflow(seconds, static_cast<std::int64_t>(zone) + daylight, &seconds))
        return Fail("The record time is out of range");
    const std::time_t stamp = static_cast<std::time_t>(seconds);
    std::tm broken{};
    // The year limits keep the text to four year digits.
    if (gmtime_r(&stamp, &broken) == nullptr || broken.tm_year + 1900 > 9999 || broken.tm_year + 1900 < 0)
        return Fail("The record time is out of range");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04i-%02i-%02i  %02i:%02i:%02i.%03i", broken.tm_year + 1900,
                  broken.tm_mon + 1, broken.tm_mday, broken.tm_hour, broken.tm_min, broken.tm_sec, ms);
    text = buffer;
    time = broken;
    milliseconds = ms;
    return true;
}

// Fills a record from one definition. It needs an id, a unitId and at least one Scale element; on
// false the record may be partly filled and the caller drops it. A missing key or a failed lookup
// does not refuse the definition.
bool RecorderParseContext::ParseAnalogDefinition(pug::xml_node analog, pug::xml_node analogHeader,
                                                 AnalogTraceRecord& record)
{
    std::string_view text;
    if (GetAttributeText(analog, "_key", text))
    {
        record.key = text;
        record.displayKey = m_Naming.GetKeyDisplayText(text);
    }
    std::string_view idText;
    if (!GetAttributeText(analog, "id", idText))
        return false;
    record.appObjectId = ToInt32(idText);

    std::string element, module;
    const int status = m_Lookup.LookUp(idText, element, module);
    if (status == CChannelNaming::FOUND)
    {
        std::string_view extension;
        GetAttributeText(analogHeader, "viewExtension", extension);
        // The name must be settled here, since the unit lookup below reuses element and module.
        record.name =
            extension == "withModuleNode" ? CChannelNaming::ComposeResolvedName(module, element) : element;
    }
    else
        record.name = CChannelNaming::DecorateUnresolvedName(status, record.displayKey);

    std::string_view unitId;
    if (!GetAttributeText(analog, "unitId", unitId))
        return false;
    // The looked-up unit comes before the definition's own "_unit" text; with neither, the unit
    // stays as it was.
    if (m_Lookup.LookUp(unitId, element, module) == CChannelNaming::FOUND)
        record.unit = element;
    else if (GetAttributeText(analog, "_unit", text))
        record.unit = text;

    if (GetAttributeText(analog, "xOffsetEnabled", text) && text == "true")
    {
        record.xOffsetEnabled = true;
        record.xOffset = GetDefaultOffset();
    }

    bool hasScale = false;
    for (pug::xml_node scale = analog.first_child(); scale; scale = scale.next_sibling())
    {
        if (!pug::is_element(scale) || std::string_view(scale.name()) != "Scale")
            continue;
        // Set before the attributes are read: a Scale without factor or offset is not stored, yet
        // it still lets the definition through, so scales may be empty on success.
        hasScale = true;
        std::string_view factor, offset, reference;
        if (!GetAttributeText(scale, "scaleFactor", factor) ||
            !GetAttributeText(scale, "scaleOffset", offset))
            continue;
        // Converting a double outside the 32-bit range to an integer is undefined, so the bounds
        // come before the cast: 3e9 becomes 2147483647 and 12.9 becomes 12.
        const double scaleOffset = ToReal(offset);
        // Truncated toward zero, kept within the 32-bit range.
        const double bounded = scaleOffset < -2147483648.0  ? -2147483648.0
                               : scaleOffset > 2147483647.0 ? 2147483647.0
                                                            : scaleOffset;
        record.scales.push_back({ToReal(factor), static_cast<std::int32_t>(bounded),
                                 GetAttributeText(scale, "refEnable", reference) ? ToInt32(reference) : 0});
    }
    return hasScale;
}

// Places each Data block by its counter relative to the trace's first block and marks the gap
// between blocks invalid. Blocks at 100 with "1 2" and at 103 with "7" give the values 1 2 0 7 and
// the validity 1 1 0 1. A missing attribute ends the reading with true and keeps the samples so
// far; only a counter out of range fails.
bool RecorderParseContext::ReadTraceData(pug::xml_node trace, std::int32_t sampleCount,
                                         AnalogTraceRecord& record)
{
    record.scaleApplied = m_Naming.IsScaleApplied();
    const std::size_t limit = static_cast<std::size_t>(sampleCount);
    bool first = true;
    std::int64_t base = 0;
    for (pug::xml_node child = trace.first_child(); child; child = child.next_sibling())
    {
        if (!pug::is_element(child))
            continue;
        const std::string_view name = child.name();
        std::string_view text;
        if (name == "TGeneral")
        {
            if (!GetAttributeText(child, "numberOfSample", text))
                return true;
            continue;
        }
        if (name != "Data")
            continue;
        std::string_view counterText, values;
        if (!GetAttributeText(child, "sampleCount", counterText) ||
            !GetAttributeText(child, "values", values))
            return true;
        const std::int64_t counter = ToInt64(counterText);
        if (first)
        {
            // The base comes from this trace's own first block, so each trace starts at position 0
            // whatever its counter.
            base = counter;
            first = false;
        }
        std::int64_t position = 0;
        // Tested before the resize below, which would otherwise allocate whatever a counter asks
        // for. A position equal to sampleCount passes: the gap then fills the record and
        // AppendValues adds nothing.
        if (__builtin_sub_overflow(counter, base, &position) || position > sampleCount)
            return Fail("Data@sampleCount " + std::string(counterText) + " of the trace " +
                        std::to_string(record.appObjectId) + " lies outside the recording's " +
                        std::to_string(sampleCount) + " samples");
        // A block that starts right where the last one ended needs no padding.
        if (position > static_cast<std::int64_t>(record.values.size()))
        {
            record.values.resize(static_cast<std::size_t>(position), 0.0);
            record.valid.resize(static_cast<std::size_t>(position), 0);
        }
        AppendValues(values, limit, record);
    }
    return true;
}

// Refuses a recording before its samples are allocated, first by the configured limit, then by the
// size of its text. 40 traces of 1000 samples make 40000, which 30000 bytes of recorder data
// cannot back.
bool RecorderParseContext::CheckAnalogSamples(std::size_t traces, std::int64_t samples)
{
    const std::string claim = "The recording's " + std::to_string(traces) + " analog traces of " +
                              std::to_string(samples) + " samples";
    std::int64_t total = 0;
    // The overflow test stands first, so total is compared only when it holds the true product.
    if (__builtin_mul_overflow(static_cast<std::int64_t>(traces), samples, &total) ||
        total > m_Limits.MaxAnalogSamples())
        return Fail(claim + " exceed the limit of " + std::to_string(m_Limits.MaxAnalogSamples()) +
                    " analog samples");
    // A stored value takes at least two bytes of recorder data, a digit and its blank; the samples
    // a block skips and those before the first stored sample take none. One sample per byte leaves
    // room for every stored value and at least as many missing ones, and keeps what a recording
    // makes us allocate in proportion to its size.
    if (total > static_cast<std::int64_t>(m_TextBytes))
        return Fail(claim + " are more than its " + std::to_string(m_TextBytes) +
                    " bytes of recorder data can hold");
    return true;
}

// Works in passes whose order matters: collect the trace ids, build a record for each usable
// definition, check the total size, read the samples, then drop reserve channels. The records
// follow the order of the analog header, not that of the traces.
bool RecorderParseContext::ParseAnalogTraces()
{
    const pug::xml_node root = Root();
    const pug::xml_node analogHeader = FindElement(root, {"DistHeader", "AnalogHeader"});
    const pug::xml_node traces = FindElement(root, {"DistData", "Traces"});
    if (!analogHeader || !traces)
        return Fail("The recorder data has no DistHeader/AnalogHeader or no DistData/Traces");
    std::int32_t sampleCount = 0;
    if (!ReadNumberOfSamples(sampleCount))
        return Fail("The recorder data has no numberOfSample");
    // ReadTraceData casts this count to an unsigned size, so a negative one must not get past
    // here.
    if (sampleCount < 0 || sampleCount > m_Limits.maxSamples)
        return Fail("numberOfSample " + std::to_string(sampleCount) + " is outside 0 to " +
                    std::to_string(m_Limits.maxSamples));

    // The ids of the traces, up to the first trace without one.
    std::unordered_set<std::string_view> traceIds;
    // The set holds views into the document's text, which must stay in place until this method is
    // done.
    for (pug::xml_node trace = traces.first_child(); trace; trace = trace.next_sibling())
    {
        if (!pug::is_element(trace) || std::string_view(trace.name()) != "Trace")
            continue;
        std::string_view id;
        if (!GetAttributeAtPath(trace, {"TGeneral"}, "id", id))
            break;
        traceIds.insert(id);
    }

    std::unordered_set<std::int32_t> seen;
    for (pug::xml_node analog = analogHeader.first_child(); analog; analog = analog.next_sibling())
    {
        if (!pug::is_element(analog) || std::string_view(analog.name()) != "Analog")
            continue;
        std::string_view id;
        GetAttributeText(analog, "id", id);
        if (!traceIds.contains(id))
            continue;
        AnalogTraceRecord record;
        // The first definition of an id wins.
        if (ParseAnalogDefinition(analog, analogHeader, record) && seen.insert(record.appObjectId).second)
            m_AnalogTraces.push_back(std::move(record));
    }
    // A block may jump ahead, and the samples it skips are made here: checked first.
    if (!CheckAnalogSamples(m_AnalogTraces.size(), sampleCount))
        return false;

    // Holds indexes into m_AnalogTraces, so nothing may be added, removed or moved there until the
    // samples are read.
    std::unordered_map<std::int32_t, std::size_t> byId;
    for (std::size_t i = 0; i < m_AnalogTraces.size(); ++i)
        byId.emplace(m_AnalogTraces[i].appObjectId, i);
    for (pug::xml_node trace = traces.first_child(); trace; trace = trace.next_sibling())
    {
        if (!pug::is_element(trace) || std::string_view(trace.name()) != "Trace")
            continue;
        std::string_view id;
        if (!GetAttributeAtPath(trace, {"TGeneral"}, "id", id))
            continue;
        // Ids are matched as numbers here, though as text above: a trace with id "07" fills the
        // record of 7. Traces without a record are passed over.
        if (const auto record = byId.find(ToInt32(id)); record != byId.end())
        {
            if (!ReadTraceData(trace, sampleCount, m_AnalogTraces[record->second]))
                return false;
        }
    }

    // Leaving out the first letter matches "Reserve" and "reserve" alike. The removal waits until
    // here because it shifts the indexes in byId; the size check has therefore counted these
    // channels too.
    if (!m_Naming.IsReserveShown())
        std::erase_if(m_AnalogTraces, [](const AnalogTraceRecord& record)
                      { return record.name.find("eserv") != std::string::npos; });
    // Taken after the removal, from the first channel that remains. It can be below
    // numberOfSample, as a trace is not padded after its last block.
    m_FirstTraceSampleCount =
        m_AnalogTraces.empty() ? 0 : static_cast<std::int64_t>(m_AnalogTraces.front().values.size());
    return true;
}
