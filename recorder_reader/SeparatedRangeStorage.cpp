/*
 * Builds the validity ranges on first use, from sample 0 and each transition's sample; once built,
 * the list is returned as it stands, without reading the channel again.
 */
#include "recorder_reader/SeparatedRangeStorage.h"

#include "recorder_reader/TransitionalChannelReader.h"

const ValidityRangeList& SeparatedRangeStorage::Ranges()
{
    if (m_Ranges.IsBuilt())
        return m_Ranges;
    m_Ranges.Append(!m_Channel.IsUndefinedAt(0), 0);
    const int count = m_Channel.GetTransitionCount();
    for (int i = 0; i < count; ++i)
    {
        const int start = m_Channel.GetTransitionSample(i);
        m_Ranges.Append(!m_Channel.IsUndefinedAt(static_cast<std::uint32_t>(start)), start);
    }
    m_Ranges.Finish();
    return m_Ranges;
}
