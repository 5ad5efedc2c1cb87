/*
 * Turns a recording described by plain values into the objects of the reader interface. The reader
 * first takes over the description and then builds its channels from it. Analog channels keep a
 * copy and answer each query from it, while digital and logical channels are filled with runs of
 * samples in the constructor. The header and the texts handed out point into the reader's
 * description, so they live no longer than the reader.
 */
#include "TestRecording.h"

#include "recorder_reader/ChannelMetadataContainer.h"
#include "recorder_reader/RegularDigitalChannel.h"
#include "recorder_reader/TransitionalStoredLogicalChannel.h"

// Takes the year and month as people write them: 2024 and 3 become tm_year 124 and tm_mon 2. The
// weekday and the day of the year stay 0.
std::tm TestTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    // Negative means that it is not known whether daylight saving time applies.
    time.tm_isdst = -1;
    return time;
}

// The description is copied, but the reader is kept as a plain pointer and not owned. With a
// compute function the count comes from computedCount, and the stored values are left unused.
CTestAnalogChannel::CTestAnalogChannel(DisturbanceDataReader* reader, const dt_test_analog& description)
    : m_Reader(reader), m_Description(description),
      m_Metadata(std::make_unique<ChannelMetadataContainer>(description.name, description.colour)),
      m_Count(description.compute ? description.computedCount
                                  : static_cast<std::uint32_t>(description.values.size()))
{
}

// Gives the index into the stored values, or -1 outside them. With the offset 2, sample 5 is index
// 3 and sample 1 gives -1. The 64 bits keep the unsigned sample from wrapping when the offset is
// larger.
std::int64_t CTestAnalogChannel::Stored(std::uint32_t sample) const
{
    const std::int64_t index = static_cast<std::int64_t>(sample) - m_Offset;
    return index >= 0 && index < static_cast<std::int64_t>(m_Count) ? index : -1;
}

// A sample outside the stored ones is invalid, and one without a flag of its own is valid: with
// five values and the flags 1, 0, index 1 alone is invalid.
bool CTestAnalogChannel::IsValid(std::uint32_t sample) const
{
    const std::int64_t index = Stored(sample);
    if (index < 0)
        return false;
    return m_Description.valid.empty() || static_cast<std::size_t>(index) >= m_Description.valid.size() ||
           m_Description.valid[static_cast<std::size_t>(index)] != 0;
}

// Does not look at the validity: an invalid stored sample still gives its value. The compute
// function receives the stored index, after the offset is taken off.
double CTestAnalogChannel::GetValue(std::uint32_t sample) const
{
    const std::int64_t index = Stored(sample);
    if (index < 0)
        return 0.0;
    if (m_Description.compute)
        return m_Description.compute(static_cast<std::uint32_t>(index));
    return m_Description.values[static_cast<std::size_t>(index)];
}

// Built on the first query and then reused. The ranges count stored indexes and apply the same
// rule for absent flags as IsValid.
const ValidityRangeList& CTestAnalogChannel::Ranges()
{
    if (!m_Ranges.IsBuilt())
    {
        for (std::uint32_t i = 0; i < m_Count; ++i)
            m_Ranges.Append(m_Description.valid.empty() || i >= m_Description.valid.size() ||
                                m_Description.valid[i] != 0,
                            static_cast<std::int32_t>(i));
        m_Ranges.Finish();
    }
    return m_Ranges;
}

bool CTestAnalogChannel::HasInvalidRanges()
{
    return Ranges().HasInvalidRanges();
}

// Fills the caller's position and returns that same object, so no reference to a temporary is
// given out.
RangeMarker::RangePosition& CTestAnalogChannel::RangesBegin(RangePosition& position)
{
    return position = Ranges().Begin();
}

RangeMarker::RangePosition& CTestAnalogChannel::RangesEnd(RangePosition& position)
{
    return position = Ranges().End();
}

class CTestReader::CHeader : public FileMetadataReader
{
public:
    CHeader(const dt_test_recording& description, std::string path)
        : m_Description(description), m_Path(std::move(path))
    {
    }
    const char* GetFilePath() const override { return m_Path.c_str(); }
    const char* GetDeviceText() const override { return m_Description.device.c_str(); }
    const char* GetDateTimeText() const override { return m_Description.dateTime.c_str(); }
    const char* GetInfoLine(std::uint16_t index) const override
    {
        // The description holds three lines; a higher index gives an empty text instead of reading
        // past the array.
        return index < 3 ? m_Description.infoLines[index].c_str() : "";
    }
    int GetDefaultOffset() const override { return m_Description.defaultOffset; }

private:
    // Refers to the member of the reader that owns this header.
    const dt_test_recording& m_Description;
    std::string m_Path;
};

// The header is given the member and not the parameter, which has been moved from and ends with
// the constructor.
CTestReader::CTestReader(dt_test_recording description, std::string path)
    : m_Description(std::move(description)),
      m_Header(std::make_unique<CHeader>(m_Description, std::move(path)))
{
    for (const dt_test_analog& analog : m_Description.analog)
        m_Analog.push_back(std::make_unique<CTestAnalogChannel>(this, analog));
    for (const dt_test_digital& digital : m_Description.digital)
    {
        auto channel = std::make_unique<RegularDigitalChannel>(this, digital.name, digital.colour, 0, "",
                                                               m_Description.sampleCount);
        for (std::size_t i = 0; i < digital.changes.size(); ++i)
        {
            // Each change lasts until the next one, and the last until the end of the recording.
            // With changes at 0 and 40 and 100 samples, the runs are 40 and 60 long. The changes
            // have to be in rising order, or a length would be negative.
            const std::int64_t from = digital.changes[i].first;
            const std::int64_t to =
                i + 1 < digital.changes.size() ? digital.changes[i + 1].first : m_Description.sampleCount;
            const int state = digital.changes[i].second;
            // High sets the first flag and undefined the second; low sets neither.
            channel->AddSamples(from, to - from, state == 2, state == 0);
        }
        m_Digital.push_back(std::move(channel));
    }
    for (const dt_test_logical& logical : m_Description.logical)
    {
        auto channel =
            std::make_unique<TransitionalStoredLogicalChannel>(this, logical.name, 0x800000, 0, "");
        for (std::size_t i = 0; i < logical.changes.size(); ++i)
        {
            // The same runs as for the digital channels, with a text as the state.
            const std::int64_t from = logical.changes[i].first;
            const std::int64_t to =
                i + 1 < logical.changes.size() ? logical.changes[i + 1].first : m_Description.sampleCount;
            channel->AddSamples(from, to - from, logical.changes[i].second);
        }
        m_Logical.push_back(std::move(channel));
    }
}

// Defined here, where CHeader is a complete type, as the unique_ptr to it needs for deleting.
CTestReader::~CTestReader() = default;

// An index out of range, negative ones included, gives null; the digital and logical channels do
// the same.
AnalogChannelReader* CTestReader::GetAnalogChannel(int index) const
{
    return index >= 0 && index < GetAnalogChannelCount() ? m_Analog[static_cast<std::size_t>(index)].get()
                                                         : nullptr;
}

DigitalChannelReader* CTestReader::GetDigitalChannel(int index) const
{
    return index >= 0 && index < GetDigitalChannelCount() ? m_Digital[static_cast<std::size_t>(index)].get()
                                                          : nullptr;
}

LogicalChannelReader* CTestReader::GetLogicalChannel(int index) const
{
    return index >= 0 && index < GetLogicalChannelCount() ? m_Logical[static_cast<std::size_t>(index)].get()
                                                          : nullptr;
}

// Listed times take precedence, and a sample beyond the list reads 0. Otherwise both numbers
// become double before the subtraction, as unsigned ones would wrap before the trigger: sample 40,
// trigger 100 and period 0.5 give -30.
double CTestReader::GetSampleTime(std::uint32_t sample) const
{
    if (!m_Description.sampleTimes.empty())
        return sample < m_Description.sampleTimes.size() ? m_Description.sampleTimes[sample] : 0.0;
    return (static_cast<double>(sample) - static_cast<double>(m_Description.triggerSample)) *
           m_Description.period;
}

// Without a start time the caller's variables stay as they were.
bool CTestReader::GetStartTime(std::tm& time, double& milliseconds) const
{
    if (!m_Description.start)
        return false;
    time = m_Description.start->first;
    milliseconds = m_Description.start->second;
    return true;
}

// Comes from its own entry and is not worked out from the start time and the trigger sample.
bool CTestReader::GetTriggerTime(std::tm& time, double& milliseconds) const
{
    if (!m_Description.trigger)
        return false;
    time = m_Description.trigger->first;
    milliseconds = m_Description.trigger->second;
    return true;
}

FileMetadataReader* CTestReader::GetMetadataReader()
{
    // Lets a test play a reader that has no metadata.
    return m_Description.nullMetadata ? nullptr : m_Header.get();
}

bool CTestReader::GetTimeZone(int& zone, int& daylight) const
{
    if (!m_Description.timeZone)
        return false;
    zone = m_Description.timeZone->first;
    daylight = m_Description.timeZone->second;
    return true;
}
