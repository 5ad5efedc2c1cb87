#pragma once

// The validity ranges of one channel, appended in order and then walked by hosts through
// positions: a range is added only where the validity differs from the one before.

#include "recorder_reader/RangeMarker.h"

#include <cstdint>
#include <vector>

class ValidityRangeList
{
public:
    void Append(bool valid, std::int32_t start)
    {
        if (m_Ranges.empty() || m_Ranges.back().valid != valid)
            m_Ranges.push_back({valid, start});
    }
    // Makes the positions; nothing is appended afterwards.
    void Finish()
    {
        m_Built = true;
        for (const auto& range : m_Ranges)
            m_Positions.push_back(&range);
    }
    bool IsBuilt() const { return m_Built; }

    bool HasInvalidRanges() const
    {
        return m_Ranges.size() > 1 || (m_Ranges.size() == 1 && !m_Ranges.front().valid);
    }
    RangeMarker::RangePosition Begin() const { return m_Positions.data(); }
    RangeMarker::RangePosition End() const { return m_Positions.data() + m_Positions.size(); }

private:
    bool m_Built = false;
    std::vector<ValidityRange> m_Ranges;
    std::vector<const ValidityRange*> m_Positions;
};
