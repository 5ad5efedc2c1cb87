/*
 * Reduces the two flags to one state, with undefined overriding high, and adds the run using a
 * comparison by state alone.
 */
#include "recorder_reader/RegularDigitalChannel.h"

bool RegularDigitalChannel::AddSamples(std::int64_t sample, std::int64_t count, bool high, bool undefined)
{
    const std::int32_t state =
        undefined ? DigitalTransition::UNDEFINED : (high ? DigitalTransition::HIGH : DigitalTransition::LOW);
    return m_Transitions.AddRun(
        sample, count, state, [](const DigitalTransition& last, std::int32_t s) { return last.state == s; });
}
