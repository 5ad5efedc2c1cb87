/*
 * Keeps the values and validity of one analog channel in two parallel vectors of equal length and
 * answers requests by sample number. Readers pass through StoredIndex, which applies the sample
 * offset, whereas the building calls and the ranges use plain stored indices. The range list is
 * built on the first request and then kept, so the samples have to be complete before anyone asks
 * for ranges.
 */
#include "recorder_reader/StaticSampleRateAnalogChannel.h"

#include <cmath>

StaticSampleRateAnalogChannel::StaticSampleRateAnalogChannel(DisturbanceDataReader* reader,
                                                             std::string_view name, int colour,
                                                             std::string_view unit, std::string_view key,
                                                             int appObjectId, std::uint32_t sampleCount)
    : m_Metadata(name, colour), m_Reader(reader), m_Unit(unit), m_AppObjectId(appObjectId), m_Key(key),
      m_Values(sampleCount, 0.0), m_Valid(sampleCount, 0)
{
}

bool StaticSampleRateAnalogChannel::SetSample(std::uint32_t index, double value, bool valid)
{
    if (index >= m_Values.size())
        return false;
    m_Values[index] = value;
    m_Valid[index] = valid ? 1 : 0;
    // fmax passes over a NaN operand, so a NaN sample leaves the peak as it was.
    m_Peak = std::fmax(m_Peak, std::fabs(value));
    return true;
}

bool StaticSampleRateAnalogChannel::SetSamples(std::vector<double> values, std::vector<std::uint8_t> valid)
{
    if (values.size() != m_Values.size() || valid.size() != m_Values.size())
        return false;
    m_Values = std::move(values);
    m_Valid = std::move(valid);
    TakePeak();
    return true;
}

void StaticSampleRateAnalogChannel::TakePeak()
{
    for (const double value : m_Values)
        m_Peak = std::fmax(m_Peak, std::fabs(value));
}

std::int64_t StaticSampleRateAnalogChannel::StoredIndex(std::uint32_t sample) const
{
    // Both sides are widened to signed 64 bits so that a sample before the offset goes negative
    // instead of wrapping. With an offset of 10, sample 12 shows stored index 2, and sample 5
    // gives -5, hence -1.
    const std::int64_t index = static_cast<std::int64_t>(sample) - static_cast<std::int64_t>(m_SampleOffset);
    return index >= 0 && index < static_cast<std::int64_t>(m_Values.size()) ? index : -1;
}

bool StaticSampleRateAnalogChannel::IsValid(std::uint32_t sample) const
{
    const std::int64_t index = StoredIndex(sample);
    return index >= 0 && m_Valid[static_cast<std::size_t>(index)] != 0;
}

double StaticSampleRateAnalogChannel::GetValue(std::uint32_t sample) const
{
    const std::int64_t index = StoredIndex(sample);
    return index >= 0 ? m_Values[static_cast<std::size_t>(index)] : 0.0;
}

const ValidityRangeList& StaticSampleRateAnalogChannel::Ranges()
{
    if (!m_Ranges.IsBuilt())
    {
        for (std::size_t i = 0; i < m_Valid.size(); ++i)
            m_Ranges.Append(m_Valid[i] != 0, static_cast<std::int32_t>(i));
        m_Ranges.Finish();
    }
    return m_Ranges;
}
