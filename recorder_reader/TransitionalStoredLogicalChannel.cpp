/*
 * Appends text runs to the shared sequence of changes and takes the channel's length from its
 * reader, or 0 without one.
 */
#include "recorder_reader/TransitionalStoredLogicalChannel.h"

#include "recorder_reader/DisturbanceDataReader.h"

#include <string>

bool TransitionalStoredLogicalChannel::AddSamples(std::int64_t sample, std::int64_t count,
                                                  std::string_view text)
{
    // Converting before the comparison lets consecutive undefined runs join into one record; an
    // empty input text counts as undefined too.
    const std::string value = text == "-1" ? std::string() : std::string(text);
    return m_Transitions.AddRun(sample, count, value,
                                [](const LogicalTransition& last, const std::string& t)
                                { return last.text == t; });
}

std::uint32_t TransitionalStoredLogicalChannel::GetSampleCount() const
{
    const DisturbanceDataReader* reader = GetReader();
    return reader != nullptr ? reader->GetSampleCount() : 0;
}
