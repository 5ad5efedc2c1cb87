/*
 * Loads recordings assembled from XML fragments and checks the resulting reader, or the exact
 * error when loading is refused. A test starts from the defaults of dt_recording, replaces the
 * fragments it is about, and passes the text through LoadRecording; Values then prints a channel
 * as one line, with - for an invalid sample. The sampleCount of a data block and the timeSample of
 * a trigger or event share one running counter that usually begins at 1000 here, so an index is
 * the difference to the first block: 1002 is index 2. Rules with many variants are table-driven.
 */
#include "recorder_reader/tests/RecordingFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace
{

// count is the number of samples the trace claims and is independent of the blocks in data, so a
// test can make the two disagree. id must match an analog definition for the samples to reach a
// channel.
std::string Trace(int id, int count, const std::string& data)
{
    return "<Trace><TGeneral id=\"" + std::to_string(id) + "\" numberOfSample=\"" + std::to_string(count) +
           "\"/>" + data + "</Trace>";
}

std::string Repeated(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// The unitId is always written because a definition without one is left out, see
// DefinitionsLeftOut. With no model in play the unit shown is the _unit text, A. more takes
// further attributes such as xOffsetEnabled.
std::string Analog(int id, const std::string& key, const std::string& scales, const std::string& more = "")
{
    return "<Analog id=\"" + std::to_string(id) + "\" _key=\"" + key + "\" _unit=\"A\" unitId=\"99\" " +
           more + ">" + scales + "</Analog>";
}

TEST(RecorderDataTest, HeaderAndTiming)
{
    dt_recording recording;
    recording.timing = R"(sampleDuration="0.0005" timeAdjust1="1" timeAdjust2="1000000")";
    recording.analogHeader = R"(xOffsetDefaultSamples="17")";
    // Appended instead of assigned, since the time attributes of the default trigger are needed
    // for the time stamp checked below.
    recording.trigger += R"( timezoneOffset="3600" dstOffset="-1800")";
    std::string error;
    const auto reader = LoadRecording(recording, &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->GetSamplePeriod(), 0.5);
    EXPECT_EQ(reader->GetSampleCount(), 4u);
    EXPECT_STREQ(reader->GetMetadataReader()->GetDeviceText(), "KSR-F400   1.20");
    EXPECT_EQ(reader->GetMetadataReader()->GetDefaultOffset(), 17);
    EXPECT_STREQ(reader->GetLanguage(), "ENG");
    int zone = 0, daylight = 0;
    EXPECT_TRUE(reader->GetTimeZone(zone, daylight));
    EXPECT_EQ(zone, 3600);
    EXPECT_EQ(daylight, -1800);
    std::tm time{};
    double ms = -1;
    EXPECT_FALSE(reader->GetStartTime(time, ms));
    EXPECT_TRUE(reader->GetTriggerTime(time, ms));
    // 1,600,000,000 s + 3600 - 1800 s; the remainder 123 of 1,000,000 gives 0 ms.
    EXPECT_STREQ(reader->GetMetadataReader()->GetDateTimeText(), "2020-09-13  12:56:40.000");
    EXPECT_EQ(time.tm_year, 120);
    EXPECT_EQ(time.tm_hour, 12);
    EXPECT_EQ(ms, 0.0);
}

TEST(RecorderDataTest, RecordTimeMilliseconds)
{
    // Count and offset are added as microseconds. 1600000000000000 + 999999 leaves 999999 beyond
    // the whole second, which is cut to 999 ms and not rounded up to the next second. For the
    // negative row the sum is -1250000; rounding the seconds down gives -2 and a remainder of
    // 750000, hence 23:59:58.750.
    const struct
    {
        const char* trigger;
        const char* text;
    } cases[] = {
        {R"(timeCount="1600000000000000" timeOffset="500000" timeSample="1000")", "2020-09-13  12:26:40.500"},
        {R"(timeCount="1600000000000000" timeOffset="999999" timeSample="1000")", "2020-09-13  12:26:40.999"},
        // Before 1970 the milliseconds stay between 0 and 999.
        {R"(timeCount="-1000000" timeOffset="-250000" timeSample="1000")", "1969-12-31  23:59:58.750"},
    };
    for (const auto& c : cases)
    {
        dt_recording recording;
        recording.trigger = c.trigger;
        std::string error;
        const auto reader = LoadRecording(recording, &error);
        ASSERT_TRUE(reader) << error;
        EXPECT_STREQ(reader->GetMetadataReader()->GetDateTimeText(), c.text);
    }
}

// The time stamp is UTC plus the recorded offsets; the PC's own daylight-saving rule plays no part,
// not even for an hour that does not exist in its local time.
TEST(RecorderDataTest, RecordTimeStaysUtc)
{
    const char* previous = std::getenv("TZ");
    const std::string kept = previous ? previous : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    dt_recording recording;
    // 2024-03-31 02:30:00 UTC, which is inside Berlin's spring gap when read as local time.
    recording.trigger = R"(timeCount="1711852200000000" timeOffset="1" timeSample="1000")";
    const auto reader = LoadRecording(recording);
    // The zone is put back before the first ASSERT, which would leave the test early and let the
    // Berlin zone leak into later tests. tzset makes the C library read TZ again.
    if (previous)
        ::setenv("TZ", kept.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    ASSERT_TRUE(reader);
    std::tm time{};
    double ms = 0;
    reader->GetTriggerTime(time, ms);
    EXPECT_EQ(time.tm_hour, 2);
    EXPECT_EQ(time.tm_min, 30);
    EXPECT_EQ(time.tm_isdst, 0);
    EXPECT_STREQ(reader->GetMetadataReader()->GetDateTimeText(), "2024-03-31  02:30:00.000");
}

TEST(RecorderDataTest, RefusedHeaders)
{
    // Figures behind some rows: 1e306 s times 1000 exceeds the largest double, so the period is
    // not finite. 9223372036854775000 + 1000 passes the largest signed 64-bit value,
    // 9223372036854775807. The trigger offset is timeSample minus the first sampleCount, 1000:
    // -9000000000000000000 becomes -9000000000000001000, which still fits and is refused for the
    // length it implies, whereas -9223372036854775807 minus 1000 does not fit and is reported as
    // missing. 16777216 is the limit in force when the caller passes none.
    const struct
    {
        const char* what;
        // Pointer to the fragment that value replaces; the other fragments keep their defaults, so
        // the expected error has one cause.
        std::string dt_recording::*field;
        std::string value;
        const char* error;
    } cases[] = {
        {"timeSample 0", &dt_recording::trigger,
         R"(timeCount="1600000000000000" timeOffset="1" timeSample="0")",
         "The trigger offset is missing (Trigger@timeSample, or the first Data@sampleCount)"},
        {"timeOffset 0", &dt_recording::trigger,
         R"(timeCount="1600000000000000" timeOffset="0" timeSample="1000")",
         "The record time attributes (timeCount, timeOffset, timeAdjust1, timeAdjust2) are missing"},
        {"no sample duration", &dt_recording::timing, R"(timeAdjust1="1" timeAdjust2="1000000")",
         "The recorder data has no sampleDuration"},
        {"zero sample duration", &dt_recording::timing,
         R"(sampleDuration="0.0" timeAdjust1="1" timeAdjust2="1")",
         "The recorder data has no sampleDuration"},
        {"sample duration that is no number", &dt_recording::timing,
         R"(sampleDuration="nan" timeAdjust1="1" timeAdjust2="1")",
         "The recorder data has no sampleDuration"},
        {"sample duration of no finite milliseconds", &dt_recording::timing,
         R"(sampleDuration="1e306" timeAdjust1="1" timeAdjust2="1")",
         "The recorder data's sampleDuration is out of range"},
        {"time product overflows", &dt_recording::trigger,
         R"(timeCount="9223372036854775000" timeOffset="1000" timeSample="1000")",
         "The record time is out of range"},
        {"adjust product overflows", &dt_recording::timing,
         R"(sampleDuration="0.001" timeAdjust1="1000000000000" timeAdjust2="1")",
         "The record time is out of range"},
        {"no numberOfSample", &dt_recording::traces,
         R"(<Trace><TGeneral id="11"/><Data sampleCount="1000" values="1"/></Trace>)",
         "The recorder data has no numberOfSample"},
        {"negative numberOfSample", &dt_recording::traces,
         Trace(11, -5, R"(<Data sampleCount="1000" values="1"/>)"),
         "numberOfSample -5 is outside 0 to 16777216"},
        {"huge numberOfSample", &dt_recording::traces,
         Trace(11, 2000000000, R"(<Data sampleCount="1000" values="1"/>)"),
         "numberOfSample 2000000000 is outside 0 to 16777216"},
        {"short trace", &dt_recording::traces, Trace(11, 4, R"(<Data sampleCount="1000" values="1 2 3"/>)"),
         "The analog trace 11 holds 3 samples, fewer than the recording's 4"},
        {"block beyond the end", &dt_recording::traces,
         Trace(11, 4, R"(<Data sampleCount="1000" values="1"/><Data sampleCount="99999999" values="1"/>)"),
         "Data@sampleCount 99999999 of the trace 11 lies outside the recording's 4 samples"},
        {"trigger far before", &dt_recording::trigger,
         R"(timeCount="1600000000000000" timeOffset="1" timeSample="-9000000000000000000")",
         "The trigger offset -9000000000000001000 makes the recording longer than the limit of 16777216 "
         "samples"},
        {"trigger offset overflows", &dt_recording::trigger,
         R"(timeCount="1600000000000000" timeOffset="1" timeSample="-9223372036854775807")",
         "The trigger offset is missing (Trigger@timeSample, or the first Data@sampleCount)"},
        {"trigger far after", &dt_recording::trigger,
         R"(timeCount="1600000000000000" timeOffset="1" timeSample="9000000000")",
         "The trigger offset 8999999000 is out of range"},
        {"no traces", &dt_recording::traces, "", "The recorder data has no numberOfSample"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        dt_recording recording;
        recording.*c.field = c.value;
        std::string error;
        EXPECT_FALSE(LoadRecording(recording, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(RecorderDataTest, TooManyAnalogSamplesTogether)
{
    dt_recording recording;
    recording.analog.clear();
    recording.traces.clear();
    // Nine traces of 3 samples make 27, more than the 24 allowed at maxSamples 3; raising
    // maxSamples to 4 lifts the combined limit as well. A single trace of 3 is within both limits,
    // so it is the sum that gets refused.
    for (int id = 1; id <= 9; ++id)
    {
        recording.analog +=
            Analog(id, "MDM/T" + std::to_string(id), R"(<Scale scaleFactor="1" scaleOffset="0"/>)");
        recording.traces += Trace(id, 3, R"(<Data sampleCount="1000" values="1 2 3"/>)");
    }
    CFakeNamingSettings settings;
    std::string error;
    dt_recorder_limits limits;
    limits.maxSamples = 3;
    EXPECT_FALSE(LoadRecording(recording.Text(), error, settings, limits));
    EXPECT_EQ(error, "The recording's 9 analog traces of 3 samples exceed the limit of 24 analog samples");
    limits.maxSamples = 4;
    EXPECT_TRUE(LoadRecording(recording.Text(), error, settings, limits)) << error;

    // The samples put in front for a trigger before the first stored one count as well.
    recording.traces.clear();
    // Two stored samples from 1001 with the trigger at 1000 add one invalid sample in front of
    // each trace, again 3 each and 27 together.
    for (int id = 1; id <= 9; ++id)
        recording.traces += Trace(id, 2, R"(<Data sampleCount="1001" values="1 2"/>)");
    limits.maxSamples = 3;
    EXPECT_FALSE(LoadRecording(recording.Text(), error, settings, limits));
    EXPECT_EQ(error, "The recording's 9 analog traces of 3 samples exceed the limit of 24 analog samples");
}

// Samples that a block skips or that lie before the first stored one take no bytes of recorder
// data; a recording claiming far more samples than its data holds is refused before they are made.
TEST(RecorderDataTest, SamplesBeyondWhatTheDataHolds)
{
    // Block 1000999 lands on index 999999, so two stored values claim a million samples. The
    // trigger at -999000 lies 1000000 samples before the first stored one at 1000, which with the
    // 4 stored makes 1000004. The last row stores 100 values, skips 99 and puts one at index 199;
    // a gap of that size loads. Both refused counts are below 16777216, so it is the size of the
    // data that refuses them and not the sample limit.
    const struct
    {
        const char* what;
        std::string dt_recording::*field;
        std::string value;
        const char* claim; // empty: the recording loads
    } cases[] = {
        {"a block jumping ahead", &dt_recording::traces,
         Trace(11, 1000000,
               R"(<Data sampleCount="1000" values="1"/><Data sampleCount="1000999" values="2"/>)"),
         "The recording's 1 analog traces of 1000000 samples"},
        {"a trigger far before the first stored sample", &dt_recording::trigger,
         R"(timeCount="1600000000000000" timeOffset="1" timeSample="-999000")",
         "The recording's 1 analog traces of 1000004 samples"},
        {"a block skipping about as many samples as are stored", &dt_recording::traces,
         Trace(11, 200,
               R"(<Data sampleCount="1000" values=")" + Repeated("7 ", 100) + R"("/>)" +
                   R"(<Data sampleCount="1199" values="8"/>)"),
         ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        dt_recording recording;
        recording.*c.field = c.value;
        std::string error;
        const auto reader = LoadRecording(recording, &error);
        if (*c.claim == '\0')
        {
            EXPECT_TRUE(reader) << error;
            continue;
        }
        EXPECT_FALSE(reader);
        EXPECT_EQ(error, std::string(c.claim) + " are more than its " +
                             std::to_string(recording.Text().size()) + " bytes of recorder data can hold");
    }
}

TEST(RecorderDataTest, TriggerOffset)
{
    {
        // The trigger 100 samples before the first stored one: 100 invalid samples in front.
        dt_recording recording;
        recording.trigger = R"(timeCount="1600000000000000" timeOffset="1" timeSample="1000")";
        recording.traces = Trace(11, 2, R"(<Data sampleCount="1100" values="5 6"/>)");
        const auto reader = LoadRecording(recording);
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->GetSampleCount(), 102u);
        // The padding begins at the trigger, so the trigger is index 0 and sample times count up
        // from there.
        EXPECT_EQ(reader->GetTriggerSample(), 0u);
        const AnalogChannelReader& channel = *reader->GetAnalogChannel(0);
        EXPECT_EQ(channel.GetSampleCount(), 102u);
        EXPECT_FALSE(channel.IsValid(99));
        EXPECT_EQ(channel.GetValue(100), 5.0);
        EXPECT_EQ(reader->GetSampleTime(0), 0.0);
    }
    {
        dt_recording recording;
        recording.trigger = R"(timeCount="1600000000000000" timeOffset="1" timeSample="1100")";
        recording.traces = Trace(11, 4, R"(<Data sampleCount="1000" values="1 2 3 4"/>)");
        const auto reader = LoadRecording(recording);
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->GetSampleCount(), 4u);
        // A trigger after the last stored sample is accepted and keeps its index, 1100 - 1000 =
        // 100, although the recording has 4 samples. Sample time is the distance from the trigger
        // times the period, so it is defined past the end too: index 100 gives 0 and index 0 gives
        // -100 ms.
        EXPECT_EQ(reader->GetTriggerSample(), 100u);
        EXPECT_EQ(reader->GetSampleTime(100), 0.0);
        EXPECT_EQ(reader->GetSampleTime(0), -100.0);
    }
}

TEST(RecorderDataTest, TraceValues)
{
    // A block's sampleCount minus that of the first block is the index of its first value: 1010 is
    // index 10, so indices 4 to 9 stay invalid. Runs of blanks count as one separator, but tabs
    // and line feeds are dropped without separating, which joins 1 and 2 into 12. They are written
    // as character references because an XML parser turns a literal tab in an attribute into a
    // blank. A value is read as far as its digits go: 12abc gives 12 and x gives 0.
    const struct
    {
        const char* what;
        std::string data;
        int count;
        const char* values;
    } cases[] = {
        {"gap before a block",
         R"(<Data sampleCount="1000" values="1 2 3 4"/><Data sampleCount="1010" values="9"/>)", 11,
         "1 2 3 4 - - - - - - 9"},
        {"two blanks", R"(<Data sampleCount="1000" values="1  2"/>)", 2, "1 2"},
        {"tabs and line feeds removed", "<Data sampleCount=\"1000\" values=\"1&#9;2 3&#10; 4   \"/>", 3,
         "12 3 4"},
        {"integer prefixes", R"(<Data sampleCount="1000" values="-7 12abc x +3"/>)", 4, "-7 12 0 3"},
        {"block without values ends the trace",
         R"(<Data sampleCount="1000" values="1 2"/><Data sampleCount="1002"/>)"
         R"(<Data sampleCount="1002" values="3"/>)",
         2, "1 2"},
        {"more values than samples", R"(<Data sampleCount="1000" values="1 2 3 4 5 6"/>)", 3, "1 2 3"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        dt_recording recording;
        // Surplus values are cut at the claimed count; the opposite case, too few, is refused in
        // RefusedHeaders.
        recording.traces = Trace(11, c.count, c.data);
        std::string error;
        const auto reader = LoadRecording(recording, &error);
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(Values(*reader->GetAnalogChannel(0), reader->GetSampleCount()), c.values);
    }
}

TEST(RecorderDataTest, Scales)
{
    // The raw value is 10 in the rows below and the result is (raw + offset) * factor, so offset 5
    // and factor 2 give 30. The offset loses its fraction toward zero: 5.9 counts as 5, and -5.9
    // as -5, giving 10. A factor of 0 acts as 1, which is why inf, read as 0, yields 15. A Scale
    // without scaleOffset has no effect: 0.5 alone leaves 10, and next to a complete one (10 + 1)
    // * 3 = 33 applies.
    const struct
    {
        const char* scales;
        const char* values;
    } cases[] = {
        {R"(<Scale scaleFactor="0.0" scaleOffset="5"/>)", "15 -"},
        {R"(<Scale scaleFactor="2.0" scaleOffset="5"/>)", "30 -"},
        {R"(<Scale scaleFactor="2.0" scaleOffset="5.9"/>)", "30 -"},
        {R"(<Scale scaleFactor="2.0" scaleOffset="-5.9"/>)", "10 -"},
        {R"(<Scale scaleFactor="0.5"/><Scale scaleFactor="3" scaleOffset="1"/>)", "33 -"},
        {R"(<Scale scaleFactor="0.5"/>)", "10 -"},
        // Texts that are no decimal number read as 0.
        {R"(<Scale scaleFactor="2.0" scaleOffset="nan"/>)", "20 -"},
        {R"(<Scale scaleFactor="inf" scaleOffset="5"/>)", "15 -"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scales);
        dt_recording recording;
        recording.analog = Analog(11, "MDM/IL1", c.scales);
        // The second block starts at index 2, just past the claimed 2 samples. That is still
        // accepted and makes index 1 a gap, so the trace counts as long enough.
        recording.traces =
            Trace(11, 2, R"(<Data sampleCount="1000" values="10"/><Data sampleCount="1002" values="1"/>)");
        // The second sample is missing: it is scaled like any other but stays invalid.
        std::string error;
        const auto reader = LoadRecording(recording, &error);
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(Values(*reader->GetAnalogChannel(0), 2), c.values);
    }
}

TEST(RecorderDataTest, ScaleSwitchedByADigitalChannel)
{
    dt_recording recording;
    recording.analog = Analog(
        11, "MDM/IL1",
        R"(<Scale scaleFactor="1" scaleOffset="0"/><Scale scaleFactor="10" scaleOffset="0" refEnable="4711"/>)");
    recording.digitalHeader = R"(<Digital id="4711" _key="MDM/Range" normalState="0"/>)";
    recording.stateImage = R"(<StateImage><Data id="4711" value="0"/></StateImage>)";
    // The Scale with refEnable replaces the first one for samples at which channel 4711 is 1. The
    // state starts at 0, becomes 1 at 1002 and 0 at 1004, so indices 2 and 3 are high and their
    // values 3 and 4 become 30 and 40.
    recording.events =
        R"(<Events><EventSet><EGeneral timeSample="1002"/><Event id="4711" no="1" value="1" previousValue="0"/></EventSet>)"
        R"(<EventSet><EGeneral timeSample="1004"/><Event id="4711" no="2" value="0" previousValue="1"/></EventSet></Events>)";
    recording.traces = Trace(11, 6, R"(<Data sampleCount="1000" values="1 2 3 4 5 6"/>)");
    std::string error;
    auto reader = LoadRecording(recording, &error);
    ASSERT_TRUE(reader) << error;
    ASSERT_EQ(reader->GetDigitalChannelCount(), 1);
    EXPECT_EQ(States(*reader->GetDigitalChannel(0), 6), "001100");
    EXPECT_EQ(Values(*reader->GetAnalogChannel(0), 6), "1 2 30 40 5 6");

    recording.analog = Analog(
        11, "MDM/IL1",
        R"(<Scale scaleFactor="1" scaleOffset="0"/><Scale scaleFactor="10" scaleOffset="0" refEnable="999"/>)");
    // A reference to an undefined digital channel refuses the recording instead of falling back to
    // the first scale.
    EXPECT_FALSE(LoadRecording(recording, &error));
    EXPECT_EQ(error, "The analog trace 11 switches its scale on the missing digital channel 999");

    // Without the scale switch the values stay as read.
    CFakeNamingSettings settings;
    // With this setting the reference is not looked up either: the text still names channel 999
    // and now loads.
    settings.m_Values["SCALE_TMP"] = "NO";
    reader = LoadRecording(recording.Text(), error, settings);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(Values(*reader->GetAnalogChannel(0), 6), "1 2 3 4 5 6");
}

TEST(RecorderDataTest, XOffsetShiftsInInvalidSamples)
{
    dt_recording recording;
    // A positive offset moves the values to higher indices: index i takes the value of i - 2, the
    // first two become invalid, and 3 and 4 drop off the end. The length stays 4. Channel 12 has
    // no xOffsetEnabled and is left alone.
    recording.analogHeader = R"(xOffsetDefaultSamples="2")";
    recording.analog =
        Analog(11, "MDM/IL1", R"(<Scale scaleFactor="0" scaleOffset="0"/>)", R"(xOffsetEnabled="true")") +
        Analog(12, "MDM/IL2", R"(<Scale scaleFactor="0" scaleOffset="0"/>)");
    recording.traces = Trace(11, 4, R"(<Data sampleCount="1000" values="1 2 3 4"/>)") +
                       Trace(12, 4, R"(<Data sampleCount="1000" values="5 6 7 8"/>)");
    std::string error;
    auto reader = LoadRecording(recording, &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(Values(*reader->GetAnalogChannel(0), 4), "- - 1 2");
    EXPECT_EQ(Values(*reader->GetAnalogChannel(1), 4), "5 6 7 8");

    // A negative offset moves the other way, so the gap opens at the end.
    recording.analogHeader = R"(xOffsetDefaultSamples="-1")";
    reader = LoadRecording(recording, &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(Values(*reader->GetAnalogChannel(0), 4), "2 3 4 -");
}

// Comments and text between the elements never end the walk over the definitions or traces.
TEST(RecorderDataTest, CommentsBetweenElements)
{
    dt_recording recording;
    // The comments sit where a walk expecting an element next would stop: before the first child,
    // and between two siblings together with white space.
    recording.analog = Analog(11, "MDM/IL1", R"(<!-- c --><Scale scaleFactor="0" scaleOffset="0"/>)") +
                       "<!-- between -->\n  " +
                       Analog(12, "MDM/IL2", R"(<Scale scaleFactor="0" scaleOffset="0"/>)");
    recording.traces = Trace(11, 2, R"(<Data sampleCount="1000" values="1 2"/>)") + "<!-- between -->" +
                       Trace(12, 2, R"(<!-- in --><Data sampleCount="1000" values="3 4"/>)");
    std::string error;
    const auto reader = LoadRecording(recording, &error);
    ASSERT_TRUE(reader) << error;
    ASSERT_EQ(reader->GetAnalogChannelCount(), 2);
    EXPECT_EQ(Values(*reader->GetAnalogChannel(1), 2), "3 4");
}

TEST(RecorderDataTest, DefinitionsLeftOut)
{
    dt_recording recording;
    recording.analog = Analog(11, "MDM/IL1", R"(<Scale scaleFactor="0" scaleOffset="0"/>)") +
                       // the same id again: the first wins
                       Analog(11, "MDM/Other", R"(<Scale scaleFactor="0" scaleOffset="0"/>)") +
                       // no unitId, no Scale, no trace
                       R"(<Analog id="12" _key="MDM/IL2"><Scale scaleFactor="0" scaleOffset="0"/></Analog>)" +
                       Analog(13, "MDM/IL3", "") +
                       Analog(14, "MDM/IE", R"(<Scale scaleFactor="0" scaleOffset="0"/>)") +
                       Analog(15, "MDM/Meas/Reserve 3", R"(<Scale scaleFactor="0" scaleOffset="0"/>)");
    // Id 14 has no trace here, which is what leaves it out; ids 12 and 13 do have one, so their
    // definitions alone decide.
    recording.traces = Trace(11, 1, R"(<Data sampleCount="1000" values="1"/>)") +
                       Trace(12, 1, R"(<Data sampleCount="1000" values="1"/>)") +
                       Trace(13, 1, R"(<Data sampleCount="1000" values="1"/>)") +
                       Trace(15, 1, R"(<Data sampleCount="1000" values="1"/>)");
    std::string error;
    auto reader = LoadRecording(recording, &error);
    ASSERT_TRUE(reader) << error;
    // Id 15 is missing too: its key ends in Reserve 3, and such channels are hidden unless the
    // reserve setting is YES.
    ASSERT_EQ(reader->GetAnalogChannelCount(), 1);
    EXPECT_STREQ(reader->GetAnalogChannel(0)->GetKey(), "MDM/IL1");
    EXPECT_STREQ(reader->GetAnalogChannel(0)->GetMetadata()->GetName(), "[IL1]");
    EXPECT_STREQ(reader->GetAnalogChannel(0)->GetUnit(), "A");

    CFakeNamingSettings settings;
    settings.m_Values["reserve"] = "YES";
    reader = LoadRecording(recording.Text(), error, settings);
    ASSERT_TRUE(reader) << error;
    ASSERT_EQ(reader->GetAnalogChannelCount(), 2);
    EXPECT_STREQ(reader->GetAnalogChannel(1)->GetMetadata()->GetName(), "[Reserve 3]");
}

TEST(RecorderDataTest, DefaultColours)
{
    // A key naming exactly one phase gets that phase's colour whatever the index and letter case:
    // il1 at index 5 is 0x0000FF. A key naming several phases or none is coloured by index as
    // 0x1180FF + index * 0xA3333, so index 1 gives 0x1BB432. Index 100 shows that the sum is not
    // reduced to 24 bits.
    const struct
    {
        const char* key;
        std::size_t index;
        int colour;
    } cases[] = {
        {"Current il1", 5, 0x0000FF}, {"U L2", 0, 0x008000},
        {"IL3", 2, 0xFF0000},         {"IL1-IL2", 0, 0x1180FF},
        {"IL1 IL2 IL3", 1, 0x1BB432}, {"UE", 0, 0x1180FF},
        {"UE", 1, 0x1BB432},          {"", 100, static_cast<int>(100u * 0xA3333u + 0x1180FFu)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultChannelColour(c.key, c.index), c.colour) << c.key << " " << c.index;
}

TEST(RecorderDataTest, DoesNotParse)
{
    CFakeNamingSettings settings;
    std::string error;
    // Elements left open at the end of the text are not reported as a parse error; loading goes on
    // and stops at the first thing it misses. The sampleDuration and the record time are absent as
    // well, so numberOfSample is checked before them.
    EXPECT_FALSE(LoadRecording("<DistRecord><DistHeader>", error, settings));
    EXPECT_EQ(error, "The recorder data has no numberOfSample");
}

} // namespace
