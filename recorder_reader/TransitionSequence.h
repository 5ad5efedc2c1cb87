#pragma once

// The changes of a transitional channel, built one run of samples after the other: a run that
// carries the value of the record before only lengthens it. Records keep their addresses once
// made, and the pointer sequence that hosts walk through positions stays contiguous.

#include "recorder_reader/TransitionalChannelReader.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

template <typename Record> class TransitionSequence
{
public:
    using Position = TransitionalChannelReader::TransitionPosition;

    // Samples first .. first + count - 1 take value. They must follow the last sample added, the
    // first run starting at sample 0; otherwise false and nothing changes. A run of no samples is
    // accepted and changes nothing.
    template <typename Value, typename Equal>
    bool AddRun(std::int64_t first, std::int64_t count, const Value& value, Equal equal)
    {
        if (first != m_LastSample + 1 || count < 0 || first + count - 1 > INT32_MAX)
            return false;
        if (count == 0)
            return true;
        if (first == 0 || !equal(m_Records.back(), value))
        {
            m_Records.push_back(Record{value, static_cast<std::int32_t>(first)});
            m_Positions.push_back(&m_Records.back());
        }
        m_LastSample = first + count - 1;
        return true;
    }

    int Count() const { return static_cast<int>(m_Records.size()); }
    const Record& At(int index) const { return m_Records[static_cast<std::size_t>(index)]; }
    std::int64_t LastSample() const { return m_LastSample; }

    Position Begin() const { return m_Positions.data(); }
    Position End() const { return Begin() + m_Positions.size(); }
    // The last record that starts at or before the sample; End() when there is none.
    Position FindAt(std::uint32_t sample) const
    {
        const auto after =
            std::upper_bound(m_Records.begin(), m_Records.end(), static_cast<std::int64_t>(sample),
                             [](std::int64_t s, const Record& r) { return s < r.startSample; });
        if (after == m_Records.begin())
            return End();
        return Begin() + (after - m_Records.begin() - 1);
    }
    // The record in force at the sample, or null.
    const Record* RecordAt(std::uint32_t sample) const
    {
        const Position position = FindAt(sample);
        return position == End() ? nullptr : static_cast<const Record*>(*position);
    }

private:
    std::deque<Record> m_Records;
    std::vector<const void*> m_Positions;
    std::int64_t m_LastSample = -1;
};
