/*
 * Builds a recorder XML document from replaceable text pieces, parses and loads it, and renders
 * the resulting channels as strings, so a test can compare a whole channel in one assertion. A
 * test overwrites the members of a dt_recording it cares about and keeps the defaults for the
 * rest. LoadRecording passes the joined text through a parse context into a reader, and States,
 * Texts and Values then walk that reader's channels from sample 0 and write one entry per sample.
 */
#pragma once

// Recorder XML for the decoder tests: a small recording whose pieces a test replaces, the reader
// loaded from it, and the states of its channels as text.

#include "recorder_reader/CChannelNaming.h"
#include "recorder_reader/RecorderParseContext.h"
#include "recorder_reader/Tml4_LoadedDisturbanceFile.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

// Named settings values, as the viewer's settings key would hold them.
class CFakeNamingSettings : public CChannelNamingSettings
{
public:
    // The transparent comparator std::less<> lets ReadValue search with a string_view without
    // building a std::string for it.
    std::map<std::string, std::string, std::less<>> m_Values;

    // A missing name leaves value untouched, so callers must go by the return value; an empty map
    // answers false to every name.
    bool ReadValue(std::string_view name, std::string& value) const override
    {
        const auto found = m_Values.find(name);
        if (found == m_Values.end())
            return false;
        value = found->second;
        return true;
    }
};

// The defaults agree with each other: the analog definition and the trace share id 11, and
// numberOfSample matches the four values. The pieces are inserted unescaped, so a replacement has
// to be well-formed XML by itself.
struct dt_recording
{
    std::string timing = R"(sampleDuration="0.001" timeAdjust1="1" timeAdjust2="1000000")";
    std::string analogHeader = R"(xOffsetDefaultSamples="0")";
    std::string analog =
        R"(<Analog id="11" _key="MDM/Meas/IL1" _unit="A" unitId="99" xOffsetEnabled="false">)"
        R"(<Scale scaleFactor="0" scaleOffset="0"/></Analog>)";
    std::string digitalHeader;
    // timeSample equals the sampleCount of the default trace, which puts the trigger on the first
    // stored sample.
    std::string trigger = R"(timeCount="1600000000000000" timeOffset="123" timeSample="1000")";
    std::string common;
    std::string stateImage;
    // Holds the complete element, so an empty string removes the element itself instead of leaving
    // an empty one.
    std::string events = "<Events/>";
    std::string traces = R"(<Trace><TGeneral id="11" numberOfSample="4"/>)"
                         R"(<Data sampleCount="1000" values="1 2 3 4"/></Trace>)";

    // timing, analogHeader and trigger are attribute lists placed inside a tag; the other members
    // are whole elements placed between tags.
    std::string Text() const
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DistRecord><DistHeader><Common>"
               "<Device Name=\"KSR-F400\" Version=\"1.20\"/><Timing " +
               timing + "/></Common><AnalogHeader " + analogHeader + ">" + analog +
               "</AnalogHeader><DigitalHeader>" + digitalHeader +
               "</DigitalHeader></DistHeader><DistData><Common><Trigger " + trigger + "/>" + common +
               "</Common>" + stateImage + events + "<Traces>" + traces +
               "</Traces></DistData></DistRecord>\n";
    }
};

// A recording parsed and loaded with the given settings; null when the load failed, the reason in
// error.
inline std::unique_ptr<Tml4_LoadedDisturbanceFile> LoadRecording(const std::string& text, std::string& error,
                                                                 const CChannelNamingSettings& settings,
                                                                 dt_recorder_limits limits = {})
{
    const CChannelNaming naming(settings);
    RecorderParseContext context(naming, limits);
    context.ParseRecorderXml(text);
    auto reader = std::make_unique<Tml4_LoadedDisturbanceFile>("test.rec");
    // error is written only on this path; after a successful load the caller's string keeps what
    // it held.
    if (!reader->Load(context))
    {
        error = context.GetErrorText();
        return nullptr;
    }
    return reader;
}

inline std::unique_ptr<Tml4_LoadedDisturbanceFile> LoadRecording(const dt_recording& recording,
                                                                 std::string* error = nullptr)
{
    // No settings are stored, so these recordings load with every settings lookup answered by
    // false.
    CFakeNamingSettings settings;
    std::string reason;
    auto reader = LoadRecording(recording.Text(), reason, settings);
    // reason stays empty on success, so a string reused from an earlier load is cleared here.
    if (error != nullptr)
        *error = reason;
    return reader;
}

// One character per sample: '1' high, '0' low, 'x' undefined.
inline std::string States(const DigitalChannelReader& channel, std::uint32_t count)
{
    std::string states;
    for (std::uint32_t s = 0; s < count; ++s)
    {
        TransitionalChannelReader::TransitionPosition position = nullptr, end = nullptr;
        channel.FindAt(position, s);
        channel.End(end);
        // The comparison with the end comes first, so TransitionAt is never asked for the end
        // position.
        const int state = position == end ? 0 : DigitalChannelReader::TransitionAt(position).state;
        states += state == DigitalTransition::HIGH ? '1' : state == DigitalTransition::LOW ? '0' : 'x';
    }
    return states;
}

// The texts of the samples, "?" for undefined, joined by blanks.
inline std::string Texts(const LogicalChannelReader& channel, std::uint32_t count)
{
    std::string texts;
    for (std::uint32_t s = 0; s < count; ++s)
    {
        TransitionalChannelReader::TransitionPosition position = nullptr, end = nullptr;
        channel.FindAt(position, s);
        channel.End(end);
        // A sample without a transition and one whose transition has an empty text both come out
        // as "?".
        const std::string text = position == end ? "" : LogicalChannelReader::TransitionAt(position).text;
        texts += (s ? " " : "") + (text.empty() ? std::string("?") : text);
    }
    return texts;
}

// The samples of an analog channel, "-" for invalid, joined by blanks.
inline std::string Values(const AnalogChannelReader& channel, std::uint32_t count)
{
    std::string values;
    for (std::uint32_t s = 0; s < count; ++s)
    {
        std::ostringstream value;
        // Default stream formatting keeps six significant digits of a floating value, so expected
        // texts must be written that way.
        value << channel.GetValue(s);
        values += (s ? " " : "") + (channel.IsValid(s) ? value.str() : std::string("-"));
    }
    return values;
}
