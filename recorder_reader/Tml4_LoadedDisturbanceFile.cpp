/*
 * Turns the contents of a parse context into channels held in memory. Load reads the header,
 * settles the trigger offset and the final sample count, and then builds digital, logical and
 * analog channels in that order. The count has to be final first because channels are sized or
 * filled from it, and the digital channels have to precede the analog ones because a trace may
 * choose its scale by a digital state. A negative trigger offset puts undefined or invalid samples
 * in front of every channel, which keeps them all on one time axis.
 */
#include "recorder_reader/Tml4_LoadedDisturbanceFile.h"

#include "recorder_reader/RecorderParseContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr int SIGNAL_COLOUR = 0x800000;

// The initial state of a recording that lost events is unknown: its leading run becomes undefined.
void MarkLeadingRunUndefined(std::vector<dt_value_run>& runs)
{
    if (runs.empty())
        return;
    // A following run that is already undefined is merged, so that neighbouring runs still differ:
    // {0,5},{-1,3} becomes {-1,8}, while {0,5},{1,3} becomes {-1,5},{1,3}.
    runs.front().value = -1;
    if (runs.size() > 1 && runs[1].value == -1)
    {
        runs[1].length += runs.front().length;
        runs.erase(runs.begin());
    }
}

void PrependUndefined(std::vector<dt_value_run>& runs, std::int64_t length)
{
    // Callers pass the negated trigger offset, so an offset of zero or more ends here and adds
    // nothing.
    if (length <= 0)
        return;
    if (!runs.empty() && runs.front().value == -1)
        runs.front().length += length;
    else
        runs.insert(runs.begin(), {-1, length});
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

int DefaultChannelColour(std::string_view displayKey, std::size_t index)
{
    // Works on a copy in which only ASCII letters are raised, so the match ignores case without
    // depending on the locale.
    std::string key(displayKey);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c)
                   { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    const bool l1 = Contains(key, "L1"), l2 = Contains(key, "L2"), l3 = Contains(key, "L3");
    // The three flags add up as integers. A key such as "L1-L2" gives 2 and falls through to the
    // colour by index, as does a key without a phase.
    if (l1 + l2 + l3 == 1)
        return l1 ? 0x0000FF : (l2 ? 0x008000 : 0xFF0000);
    // The arithmetic is unsigned so that a large index wraps instead of overflowing. Index 0 gives
    // 0x1180FF and index 1 gives 0x1BB432.
    return static_cast<int>(static_cast<std::uint32_t>(index) * 0xA3333u + 0x1180FFu);
}

Tml4_LoadedDisturbanceFile::~Tml4_LoadedDisturbanceFile()
{
    // The channels hold a pointer back to this reader, so they are destroyed while its members
    // still exist.
    m_Analog.clear();
    m_Digital.clear();
    m_Logical.clear();
}

double Tml4_LoadedDisturbanceFile::GetSampleTime(std::uint32_t sample) const
{
    // Samples before the trigger have negative times. With the trigger at 100, sample 90 lies -10
    // periods away, where an unsigned subtraction would wrap to a huge number.
    const std::int64_t distance =
        static_cast<std::int64_t>(sample) - static_cast<std::int64_t>(m_TriggerSample);
    return static_cast<double>(distance) * m_SamplePeriod;
}

bool Tml4_LoadedDisturbanceFile::GetTriggerTime(std::tm& time, double& milliseconds) const
{
    time = m_RecordTime;
    milliseconds = m_RecordMilliseconds;
    return true;
}

bool Tml4_LoadedDisturbanceFile::GetTimeZone(int& zone, int& daylight) const
{
    // Both outputs are written even when the result is false, so a caller has to check the result
    // before using them.
    zone = m_ZoneOffset;
    daylight = m_DaylightOffset;
    return m_HasTimeZone;
}

bool Tml4_LoadedDisturbanceFile::Load(RecorderParseContext& context)
{
    if (!LoadHeader(context))
        return false;
    // A failed signal parse does not refuse the recording. It only keeps the digital channels out;
    // the logical records are still taken.
    const bool parsed = context.ParseSignals();
    std::int64_t offset = 0;
    if (!context.GetTriggerOffset(offset))
        return context.Fail(
            "The trigger offset is missing (Trigger@timeSample, or the first Data@sampleCount)");
    // Every channel gets the recording's whole length, the samples before the first stored one
    // included when the trigger lies before it.
    const std::int64_t limit = context.Limits().maxSamples;
    if (offset < 0)
    {
        // The first test also guards the second: once the offset is known to be no lower than
        // -limit, subtracting it cannot overflow.
        if (offset < -limit || m_SampleCount - offset > limit)
            return context.Fail("The trigger offset " + std::to_string(offset) +
                                " makes the recording longer than the limit of " + std::to_string(limit) +
                                " samples");
        // With 1000 stored samples and an offset of -200, the recording becomes 1200 samples long,
        // its trigger is sample 0 and the first stored sample is number 200.
        m_SampleCount = static_cast<std::uint32_t>(m_SampleCount - offset);
        m_TriggerSample = 0;
    }
    else
    {
        if (offset > std::numeric_limits<std::uint32_t>::max())
            return context.Fail("The trigger offset " + std::to_string(offset) + " is out of range");
        m_TriggerSample = static_cast<std::uint32_t>(offset);
    }
    // The samples put in front count as much as stored ones.
    if (!context.CheckAnalogSamples(context.AnalogTraces().size(), m_SampleCount))
        return false;
    // The initial states are unknown when events were lost.
    int lost = 0;
    context.GetLostEventCount(lost);
    // Lost events matter only where the recording has event sets; otherwise the first run keeps
    // its value.
    const bool initialUnknown = lost != 0 && context.HasEventSets();
    // The values taken from the document are in locals and members by now, and the steps below
    // work on the context's parsed records.
    context.ReleaseDocument();

    LoadDigitalChannels(context, parsed, offset, initialUnknown);
    LoadLogicalChannels(context, offset, initialUnknown);
    // The map has to be filled before the analog channels are loaded, since they look up their
    // switching signal in it.
    for (const auto& channel : m_Digital)
        m_DigitalById[channel->GetAppObjectId()] = channel.get();
    return LoadAnalogChannels(context, offset);
}

bool Tml4_LoadedDisturbanceFile::LoadHeader(RecorderParseContext& context)
{
    std::int32_t count = 0;
    if (!context.ReadNumberOfSamples(count))
        return context.Fail("The recorder data has no numberOfSample");
    // The range is checked while the count is still signed; -1 cast to unsigned would become
    // 4294967295.
    if (count < 0 || count > context.Limits().maxSamples)
        return context.Fail("numberOfSample " + std::to_string(count) + " is outside 0 to " +
                            std::to_string(context.Limits().maxSamples));
    m_SampleCount = static_cast<std::uint32_t>(count);
    if (!context.ParseAnalogTraces())
        return false;
    if (!context.GetSamplePeriod(m_SamplePeriod))
        return context.Fail("The recorder data has no sampleDuration");
    // Every sample time is a multiple of the period.
    if (!std::isfinite(m_SamplePeriod))
        return context.Fail("The recorder data's sampleDuration is out of range");
    std::string timeText;
    if (!context.GetRecordTime(timeText, m_RecordTime, m_RecordMilliseconds))
        return false;
    // The time zone is optional: its absence is remembered for GetTimeZone and does not stop the
    // load.
    m_HasTimeZone = context.GetTimeZoneOffsets(m_ZoneOffset, m_DaylightOffset);
    std::string name, version;
    context.GetDeviceName(name);
    context.GetDeviceVersion(version);
    m_Metadata.SetDeviceText(name + "   " + version);
    m_Metadata.SetDateTimeText(std::move(timeText));
    m_Metadata.SetDefaultOffset(context.GetDefaultOffset());
    return true;
}

void Tml4_LoadedDisturbanceFile::LoadDigitalChannels(RecorderParseContext& context, bool parsed,
                                                     std::int64_t triggerOffset, bool initialUnknown)
{
    if (!parsed)
        return;
    for (auto& record : context.DigitalRecords())
    {
        // Marking has to come before prepending, because it must hit the recording's own first
        // run. With an offset of -200, {0,50},{1,950} becomes {-1,50},{1,950} and then
        // {-1,250},{1,950}. In the other order the prepended run would be marked and the 0 would
        // survive.
        if (initialUnknown)
            MarkLeadingRunUndefined(record.states);
        PrependUndefined(record.states, -triggerOffset);
        auto channel = std::make_unique<RegularDigitalChannel>(this, record.name, SIGNAL_COLOUR, record.id,
                                                               record.key, m_SampleCount);
        std::int64_t sample = 0;
        for (const auto& run : record.states)
        {
            // A value of 1 is passed as set and -1 as undefined; any other value is passed as
            // neither. The running start keeps each run directly behind the one before.
            channel->AddSamples(sample, run.length, run.value == 1, run.value == -1);
            sample += run.length;
        }
        m_Digital.push_back(std::move(channel));
    }
}

void Tml4_LoadedDisturbanceFile::LoadLogicalChannels(RecorderParseContext& context,
                                                     std::int64_t triggerOffset, bool initialUnknown)
{
    for (auto& record : context.LogicalRecords())
    {
        // The same order as for digital records: mark the recording's own first run, then prepend.
        if (initialUnknown)
            MarkLeadingRunUndefined(record.values);
        PrependUndefined(record.values, -triggerOffset);
        auto channel = std::make_unique<TransitionalStoredLogicalChannel>(this, record.name, SIGNAL_COLOUR,
                                                                          record.id, record.key);
        // Samples beyond the end of the values are undefined.
        const std::int64_t total = m_SampleCount;
        std::int64_t sample = 0;
        for (const auto& run : record.values)
        {
            // A run reaching past the end of the recording is cut. With 1000 samples in total, a
            // run of 300 starting at 900 contributes 100.
            const std::int64_t length = std::min(run.length, total - sample);
            if (length <= 0)
                break;
            channel->AddSamples(sample, length, std::to_string(run.value));
            sample += length;
        }
        // When the values already fill the recording this is a run of zero samples, which the
        // channel accepts without a change. If they stop at 900 of 1000, samples 900 to 999 become
        // undefined.
        channel->AddSamples(sample, total - sample, "-1");
        m_Logical.push_back(std::move(channel));
    }
}

bool Tml4_LoadedDisturbanceFile::LoadAnalogChannels(RecorderParseContext& context, std::int64_t triggerOffset)
{
    const std::size_t count = m_SampleCount;
    // The number of samples put before the stored ones, already included in count.
    const std::size_t front = triggerOffset < 0 ? static_cast<std::size_t>(-triggerOffset) : 0;
    auto& records = context.AnalogTraces();
    for (std::size_t k = 0; k < records.size(); ++k)
    {
        AnalogTraceRecord& record = records[k];
        // The trace itself has to supply only count - front samples: 1000 when the count is 1200
        // and the front is 200. Surplus samples are accepted and not used.
        if (record.values.size() + front < count)
            return context.Fail("The analog trace " + std::to_string(record.appObjectId) + " holds " +
                                std::to_string(record.values.size()) +
                                " samples, fewer than the recording's " + std::to_string(count - front));
        const bool scaled = record.scaleApplied && !record.scales.empty();
        const RegularDigitalChannel* switching = nullptr;
        // The switching signal is looked up only if a second scale names one and there are samples
        // to scale, so a missing digital channel refuses the recording only when it would be
        // needed.
        if (scaled && record.scales.size() >= 2 && record.scales[1].reference != 0 && count > 0)
        {
            const auto found = m_DigitalById.find(record.scales[1].reference);
            if (found == m_DigitalById.end())
                return context.Fail("The analog trace " + std::to_string(record.appObjectId) +
                                    " switches its scale on the missing digital channel " +
                                    std::to_string(record.scales[1].reference));
            switching = found->second;
        }
        // Samples before the stored ones, and those the offset shifts in, are invalid. Without
        // either the record's own samples are scaled where they are.
        std::vector<double> values;
        std::vector<std::uint8_t> valid;
        if (front == 0 && !record.xOffsetEnabled)
        {
            values = std::move(record.values);
            valid = std::move(record.valid);
            // Cuts off surplus samples, as SetSamples takes only vectors of exactly the channel's
            // length.
            values.resize(count);
            valid.resize(count);
        }
        else
        {
            values.assign(count, 0.0);
            valid.assign(count, 0);
            for (std::size_t i = 0; i < count; ++i)
            {
                // Position i shows sample j = i - xOffset. With an offset of 5, i = 7 takes sample
                // 2, while i = 3 wraps to 4294967294 and fails the j < count test, so one
                // comparison covers both ends.
                const std::uint32_t j = record.xOffsetEnabled ? static_cast<std::uint32_t>(i) -
                                                                    static_cast<std::uint32_t>(record.xOffset)
                                                              : static_cast<std::uint32_t>(i);
                // Samples below front have no stored value. With a front of 200, j = 200 reads the
                // record's element 0.
                if (j < count && j >= front)
                {
                    values[i] = record.values[j - front];
                    valid[i] = record.valid[j - front];
                }
            }
        }
        if (scaled)
        {
            TransitionalChannelReader::TransitionPosition end = nullptr;
            if (switching != nullptr)
                switching->End(end);
            for (std::size_t i = 0; i < count; ++i)
            {
                const ScaleRecord* scale = &record.scales[0];
                if (switching != nullptr)
                {
                    TransitionalChannelReader::TransitionPosition position = nullptr;
                    // The digital states were prepended by the same front, so the same index means
                    // the same moment in both channels.
                    switching->FindAt(position, static_cast<std::uint32_t>(i));
                    // The second scale applies only while the signal is high. Low, undefined or no
                    // state at all leaves the first one in force.
                    if (position != end &&
                        DigitalChannelReader::TransitionAt(position).state == DigitalTransition::HIGH)
                        scale = &record.scales[1];
                }
                // The offset is added before the multiplication: 10 with offset 2 and factor 3
                // gives 36. A factor of 0 means no multiplication, so the value is not wiped out.
                // Invalid samples are scaled as well and keep their invalid mark.
                double value = values[i] + scale->offset;
                if (scale->factor != 0.0)
                    value *= scale->factor;
                values[i] = value;
            }
        }
        auto channel = std::make_unique<StaticSampleRateAnalogChannel>(
            this, record.name, DefaultChannelColour(record.displayKey, k), record.unit, record.key,
            record.appObjectId, static_cast<std::uint32_t>(count));
        channel->SetSamples(std::move(values), std::move(valid));
        record.values = {};
        record.valid = {};
        m_Analog.push_back(std::move(channel));
    }
    return true;
}
