/*
 * Checks how digital and logical channels arise from signal definitions, the state image and the
 * event list. The helpers write one XML piece each, LoadRecording turns the assembled recording
 * into a reader, and the channels are compared as strings through States and Texts. Event times
 * are sample counters, not indices: with the trigger at 1000, counter 1003 is index 3. In these
 * tests a definition with a dataLength of 2 gives a logical channel and one without the attribute
 * a digital channel.
 */
#include "recorder_reader/tests/RecordingFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>

namespace
{

// A dataLength of 0 leaves the attribute out altogether. normalState is written every time because
// a definition without it makes the digital parsing fail, which
// FailedParsingGivesNoDigitalChannels relies on.
std::string Digital(int id, const std::string& key, int dataLength = 0)
{
    return "<Digital id=\"" + std::to_string(id) + "\" _key=\"" + key + "\"" +
           (dataLength ? " dataLength=\"" + std::to_string(dataLength) + "\"" : std::string()) +
           " normalState=\"0\"/>";
}

// Each pair is a signal id and its value, so {5, 5} gives signal 5 the value 5.
std::string StateImage(std::initializer_list<std::pair<int, int>> entries)
{
    std::string text = "<StateImage>";
    for (const auto& [id, value] : entries)
        text += "<Data id=\"" + std::to_string(id) + "\" value=\"" + std::to_string(value) + "\"/>";
    return text + "</StateImage>";
}

// (time sample, id, previous value, value), one event set per entry.
std::string Events(std::initializer_list<std::tuple<long long, int, int, int>> events)
{
    // As each entry gets its own event set, a test can list times in any order, even before the
    // first or after the last sample.
    std::string text = "<Events>";
    for (const auto& [time, id, previous, value] : events)
        text += "<EventSet><EGeneral timeSample=\"" + std::to_string(time) + "\"/><Event id=\"" +
                std::to_string(id) + "\" no=\"1\" value=\"" + std::to_string(value) + "\" previousValue=\"" +
                std::to_string(previous) + "\"/></EventSet>";
    return text + "</Events>";
}

// A recording of `samples` samples whose first stored sample has the counter 1000.
dt_recording Recording(int samples)
{
    dt_recording recording;
    std::string values;
    // The values count up from 0 and their number equals numberOfSample, so header and data agree;
    // 3 samples give "0 1 2".
    for (int i = 0; i < samples; ++i)
        values += (i ? " " : "") + std::to_string(i);
    recording.traces = "<Trace><TGeneral id=\"11\" numberOfSample=\"" + std::to_string(samples) +
                       "\"/><Data sampleCount=\"1000\" values=\"" + values + "\"/></Trace>";
    return recording;
}

// Keeps the reader's channel order, so comparing the result checks the sorting as well as the
// names.
std::vector<std::string> DigitalNames(const DisturbanceDataReader& reader)
{
    std::vector<std::string> names;
    for (int i = 0; i < reader.GetDigitalChannelCount(); ++i)
        names.push_back(reader.GetDigitalChannel(i)->GetMetadata()->GetName());
    return names;
}

TEST(SignalsTest, StatesFromChanges)
{
    dt_recording recording = Recording(10);
    recording.digitalHeader = Digital(1, "MDM/A") + Digital(2, "MDM/B");
    recording.stateImage = StateImage({{1, 1}, {2, 0}});
    // Signal 1 changes at indices 3 and 7: samples 0 to 2 take the previous value 0, 3 to 6 are
    // high and 7 to 9 low. The state image says 1 for it, which would show at the start if it were
    // used.
    recording.events = Events({{1003, 1, 0, 1},
                               {1007, 1, 1, 0},
                               // B changes at the end and outside the recording
                               {1010, 2, 0, 1},
                               {999, 2, 1, 0},
                               {1011, 2, 1, 0}});
    std::string error;
    const auto reader = LoadRecording(recording, &error);
    ASSERT_TRUE(reader) << error;
    ASSERT_EQ(reader->GetDigitalChannelCount(), 2);
    // The state image does not enter: before its first change a signal has that change's previous value.
    EXPECT_EQ(States(*reader->GetDigitalChannel(0), 10), "0001111000");
    // The changes of B fall on indices 10, -1 and 11, all outside 0 to 9. The state in between is
    // 0, both the new value of the change at 999 and the previous value of the one at 1010.
    EXPECT_EQ(States(*reader->GetDigitalChannel(1), 10), "0000000000")
        << "a change at numberOfSample ends the text";
    EXPECT_EQ(reader->GetDigitalChannel(0)->GetSampleCount(), 10u);
    EXPECT_EQ(reader->GetDigitalChannel(0)->GetMetadata()->GetColour(), 0x800000);
}

// Events of one time keep the order they were written in, whatever the sort does to them.
TEST(SignalsTest, EventsOfOneTimeKeepTheirOrder)
{
    dt_recording recording = Recording(6);
    recording.digitalHeader = Digital(1, "MDM/A");
    recording.stateImage = StateImage({{1, 0}});
    // Written by hand because Events() would put every change into an event set of its own, while
    // this test needs them all in one.
    std::string events = "<Events><EventSet><EGeneral timeSample=\"1002\"/>";
    // Many events at one time: the last one written decides the state after it.
    for (int i = 0; i < 40; ++i)
        events += "<Event id=\"1\" no=\"" + std::to_string(i) + "\" value=\"" + std::to_string(i % 2) +
                  "\" previousValue=\"" + std::to_string(1 - i % 2) + "\"/>";
    events += "<Event id=\"1\" no=\"99\" value=\"1\" previousValue=\"0\"/></EventSet></Events>";
    recording.events = events;
    const auto reader = LoadRecording(recording);
    ASSERT_TRUE(reader);
    // The first event has previous value 1, which makes samples 0 and 1 high, and the last has
    // value 1, which makes 2 to 5 high. If an event with an odd i came first, the text would start
    // with 0; if one with an even i came last, it would end with 0.
    EXPECT_EQ(States(*reader->GetDigitalChannel(0), 6), "111111");
}

TEST(SignalsTest, StaticSignalsFromTheStateImage)
{
    dt_recording recording = Recording(4);
    // Signal 3 is the only defined one with changes. Signals 1 and 4 share a name but differ in
    // value, which shows whose definition is kept, and id 99 in the events has no definition.
    recording.digitalHeader = Digital(3, "MDM/C") + Digital(1, "MDM/A") + Digital(2, "MDM/B") +
                              Digital(4, "MDM/A") + Digital(5, "MDM/Shots", 2);
    recording.stateImage = StateImage({{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 5}});
    recording.events = Events({{1002, 3, 0, 1}, {1001, 99, 0, 1}, {1003, 99, 1, 0}});
    std::string error;
    const auto reader = LoadRecording(recording, &error);
    ASSERT_TRUE(reader) << error;
    // The event-built channel first, then the static ones in name order; two definitions of one
    // name give one channel; the events of an undefined id are left out.
    EXPECT_EQ(DigitalNames(*reader), (std::vector<std::string>{"[C]", "[A]", "[B]"}));
    EXPECT_EQ(States(*reader->GetDigitalChannel(0), 4), "0011");
    EXPECT_EQ(States(*reader->GetDigitalChannel(1), 4), "1111");
    EXPECT_EQ(States(*reader->GetDigitalChannel(2), 4), "0000");
    // Of the two definitions named A the one written first wins: id 1 with value 1, not id 4 with
    // value 0.
    EXPECT_EQ(reader->GetDigitalChannel(1)->GetAppObjectId(), 1);
    // Signal 5 is missing from the digital names above because its dataLength puts it among the
    // logical channels.
    ASSERT_EQ(reader->GetLogicalChannelCount(), 1);
    EXPECT_EQ(Texts(*reader->GetLogicalChannel(0), 4), "5 5 5 5");
    EXPECT_STREQ(reader->GetLogicalChannel(0)->GetMetadata()->GetName(), "[Shots]");
}

TEST(SignalsTest, WithoutStateImageOnlySignalsWithChanges)
{
    dt_recording recording = Recording(4);
    recording.digitalHeader = Digital(1, "MDM/A") + Digital(2, "MDM/B");
    // The second entry has no value. That costs signal 1 its static channel too, although its own
    // entry is complete; signal 2 still appears because it is built from its change at index 1.
    recording.stateImage = R"(<StateImage><Data id="1" value="1"/><Data id="2"/></StateImage>)";
    recording.events = Events({{1001, 2, 0, 1}});
    const auto reader = LoadRecording(recording);
    ASSERT_TRUE(reader);
    EXPECT_EQ(DigitalNames(*reader), (std::vector<std::string>{"[B]"}));
    EXPECT_EQ(States(*reader->GetDigitalChannel(0), 4), "0111");
}

TEST(SignalsTest, FailedParsingGivesNoDigitalChannels)
{
    const struct
    {
        const char* what;
        // A pointer to member selects which piece of the recording a case replaces, so one loop
        // body serves all cases.
        std::string dt_recording::*field;
        std::string value;
    } cases[] = {
        {"no events", &dt_recording::events, ""},
        {"definition without normalState", &dt_recording::digitalHeader, R"(<Digital id="1"/>)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        dt_recording recording = Recording(4);
        recording.digitalHeader = Digital(1, "MDM/A");
        recording.stateImage = StateImage({{1, 1}});
        // Has to follow the assignments above: the recording is complete up to here, and only the
        // replaced piece can be the cause of the missing channels.
        recording.*c.field = c.value;
        std::string error;
        const auto reader = LoadRecording(recording, &error);
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(reader->GetDigitalChannelCount(), 0);
        // A failure in the digital part does not fail the load; the analog channel is still there.
        EXPECT_EQ(reader->GetAnalogChannelCount(), 1);
    }
}

TEST(SignalsTest, LostEventsMakeTheInitialStateUnknown)
{
    dt_recording recording = Recording(6);
    recording.common = R"(<EventLost noOfLosts="2"/>)";
    recording.digitalHeader = Digital(1, "MDM/A") + Digital(2, "MDM/B") + Digital(3, "MDM/Shots", 2);
    recording.stateImage = StateImage({{1, 0}, {2, 1}, {3, 0}});
    // With lost events the previous value of the first change no longer describes the samples
    // before it. Signal 1 would otherwise start with "000" and signal 3 with "4 4"; both are
    // undefined up to their changes at indices 3 and 2.
    recording.events = Events({{1003, 1, 0, 1}, {1002, 3, 4, 7}});
    const auto reader = LoadRecording(recording);
    ASSERT_TRUE(reader);
    ASSERT_EQ(reader->GetDigitalChannelCount(), 2);
    EXPECT_EQ(States(*reader->GetDigitalChannel(0), 6), "xxx111");
    // Signal 2 has the value 1 in the state image, but with lost events that value is not used for
    // any sample.
    EXPECT_EQ(States(*reader->GetDigitalChannel(1), 6), "xxxxxx") << "a signal that never changed";
    EXPECT_EQ(Texts(*reader->GetLogicalChannel(0), 6), "? ? 7 7 7 7");
}

// With the trigger before the first stored sample every channel covers the whole recording, and
// the samples before the stored ones are undefined.
TEST(SignalsTest, NegativeTriggerOffset)
{
    dt_recording recording = Recording(2);
    // The trigger counter 997 lies three before the first stored counter 1000, so three undefined
    // samples and the two stored ones make five.
    recording.trigger = R"(timeCount="1600000000000000" timeOffset="1" timeSample="997")";
    recording.digitalHeader = Digital(1, "MDM/A") + Digital(3, "MDM/Shots", 2);
    recording.stateImage = StateImage({{1, 0}, {3, 0}});
    recording.events = Events({{1001, 1, 0, 1}, {1001, 3, 2, 4}});
    std::string error;
    const auto reader = LoadRecording(recording, &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->GetSampleCount(), 5u);
    const DigitalChannelReader& digital = *reader->GetDigitalChannel(0);
    // Indices count from the trigger here: counter 1000 is index 3 and holds the previous value 0,
    // and the change at counter 1001 is index 4.
    EXPECT_EQ(States(digital, 5), "xxx01");
    EXPECT_EQ(digital.GetSampleCount(), 5u);
    const LogicalChannelReader& logical = *reader->GetLogicalChannel(0);
    EXPECT_EQ(Texts(logical, 5), "? ? ? 2 4") << "the last values are not cut off";
    EXPECT_EQ(logical.GetSampleCount(), 5u);
    EXPECT_EQ(reader->GetAnalogChannel(0)->GetSampleCount(), 5u);
}

// A signal known only from the state image holds its value over the whole recording.
TEST(SignalsTest, StaticValuesCoverTheRecording)
{
    dt_recording recording;
    // Two traces of one analog id carry two values each, while the recording has four samples. A
    // static channel sized by a single data block would stop after two.
    recording.traces =
        R"(<Trace><TGeneral id="11" numberOfSample="4"/><Data sampleCount="1000" values="1 2"/></Trace>)"
        R"(<Trace><TGeneral id="11" numberOfSample="4"/><Data sampleCount="1002" values="3 4"/></Trace>)";
    recording.digitalHeader = Digital(3, "MDM/Shots", 2);
    recording.stateImage = StateImage({{3, 6}});
    std::string error;
    const auto reader = LoadRecording(recording, &error);
    ASSERT_TRUE(reader) << error;
    ASSERT_EQ(reader->GetLogicalChannelCount(), 1);
    EXPECT_EQ(Texts(*reader->GetLogicalChannel(0), 4), "6 6 6 6");
}

TEST(SignalsTest, MissingCountsFailTheDigitalSteps)
{
    dt_recording recording;
    recording.digitalHeader = Digital(1, "MDM/A");
    recording.stateImage = StateImage({{1, 1}});
    // The trace exists but announces no samples, so the state image value of signal 1 has no
    // length to be spread over. The load itself still succeeds.
    recording.traces =
        R"(<Trace><TGeneral id="11" numberOfSample="0"/><Data sampleCount="1000" values=""/></Trace>)";
    std::string error;
    const auto reader = LoadRecording(recording, &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->GetDigitalChannelCount(), 0) << "a static sample count of 0";
}

TEST(SignalsTest, EventsOfUndefinedSignalsAreDropped)
{
    dt_recording recording = Recording(4);
    recording.digitalHeader = Digital(0, "MDM/Zero") + Digital(5, "MDM/Five");
    recording.stateImage = StateImage({{0, 0}, {5, 0}});
    // Id 0 is an ordinary, defined signal and must not be taken for a missing one; id 3 is the
    // undefined one whose two changes have to vanish without touching the others.
    recording.events = Events({{1001, 3, 0, 1}, {1002, 3, 1, 0}, {1001, 0, 0, 1}, {1002, 5, 0, 1}});
    const auto reader = LoadRecording(recording);
    ASSERT_TRUE(reader);
    // Name order decides here too: Zero is defined first and changes first, yet comes second.
    EXPECT_EQ(DigitalNames(*reader), (std::vector<std::string>{"[Five]", "[Zero]"}));
    EXPECT_EQ(States(*reader->GetDigitalChannel(0), 4), "0011");
    EXPECT_EQ(States(*reader->GetDigitalChannel(1), 4), "0111");
}

} // namespace
