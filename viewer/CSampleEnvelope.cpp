/*
 * Condenses an analog channel into a pyramid of min/max blocks and answers range questions from
 * it. Build fills the fine bytes and the base level in one pass, then merges blocks by fours until
 * one is left. Query and Summarize send half-open ranges through Column to Accumulate, which takes
 * the largest stored blocks that fit and reads the channel for the rest. Accumulators must be fed
 * in ascending sample order. The channel is held by pointer and read again after the build, so it
 * must outlive the envelope, and Invalidate must follow a change of its samples.
 */
#include "viewer/CSampleEnvelope.h"

#include <algorithm>
#include <cmath>

void CSampleEnvelope::dt_accumulator::AddValue(double value)
{
    // The first valid value seeds all four figures; later ones leave first alone and overwrite
    // last.
    if ((flags & HAS_VALID) == 0)
    {
        block = {value, value, value, value};
        flags |= HAS_VALID;
        return;
    }
    block.minimum = std::min(block.minimum, value);
    block.maximum = std::max(block.maximum, value);
    block.last = value;
}

void CSampleEnvelope::dt_accumulator::AddExtremes(double minimum, double maximum)
{
    unknownEnds = true;
    if ((flags & HAS_VALID) == 0)
    {
        // The extremes stand in for first and last here; unknownEnds tells Column to replace both.
        block = {minimum, maximum, minimum, maximum};
        flags |= HAS_VALID;
        return;
    }
    block.minimum = std::min(block.minimum, minimum);
    block.maximum = std::max(block.maximum, maximum);
}

void CSampleEnvelope::dt_accumulator::AddBlock(const dt_block& other, std::uint8_t otherFlags)
{
    // The invalid flag is carried over even from a block without a valid value, whose figures are
    // then ignored.
    flags |= otherFlags & HAS_INVALID;
    if ((otherFlags & HAS_VALID) == 0)
        return;
    if ((flags & HAS_VALID) == 0)
    {
        block = other;
        flags |= HAS_VALID;
        return;
    }
    block.minimum = std::min(block.minimum, other.minimum);
    block.maximum = std::max(block.maximum, other.maximum);
    block.last = other.last;
}

bool CSampleEnvelope::ReadSample(std::uint32_t sample, double& value) const
{
    if (!m_Channel->IsValid(sample))
        return false;
    value = m_Channel->GetValue(sample);
    // NaN and infinities are refused here, so the comparisons of the extremes never meet them.
    return std::isfinite(value);
}

void CSampleEnvelope::AddSample(dt_accumulator& accumulator, std::uint32_t sample) const
{
    double value = 0.0;
    if (ReadSample(sample, value))
        accumulator.AddValue(value);
    else
        accumulator.AddInvalid();
}

void CSampleEnvelope::Invalidate()
{
    // The sample count stays 0 until the next build, which the next query starts.
    m_Built = false;
    m_Levels.clear();
    m_Fine.clear();
    m_SampleCount = 0;
}

// Example: 1000 samples give 125 fine bytes, 16 base blocks of 64, then 4 blocks of 256 and 1 of
// 1024.
void CSampleEnvelope::Build()
{
    m_Levels.clear();
    m_Fine.clear();
    m_SampleCount = m_Channel->GetSampleCount();
    m_Fine.reserve((static_cast<std::size_t>(m_SampleCount) + FINE_BLOCK - 1) / FINE_BLOCK);
    dt_level base{BASE_BLOCK, {}, {}};
    const std::uint64_t blocks = (static_cast<std::uint64_t>(m_SampleCount) + BASE_BLOCK - 1) / BASE_BLOCK;
    base.blocks.reserve(blocks);
    base.flags.reserve(blocks);
    for (std::uint64_t start = 0; start < m_SampleCount; start += BASE_BLOCK)
    {
        const std::uint64_t end = std::min<std::uint64_t>(start + BASE_BLOCK, m_SampleCount);
        dt_accumulator accumulator;
        // BASE_BLOCK is a multiple of FINE_BLOCK, so fine blocks never straddle a base block and
        // the byte for a sample lies at sample / FINE_BLOCK.
        for (std::uint64_t fineStart = start; fineStart < end; fineStart += FINE_BLOCK)
        {
            // The eight samples on their own, then as one block into the base block.
            dt_block block{};
            std::uint8_t fine = 0;
            unsigned lowAt = 0, highAt = 0;
            const std::uint64_t fineEnd = std::min<std::uint64_t>(fineStart + FINE_BLOCK, end);
            for (std::uint64_t sample = fineStart; sample < fineEnd; ++sample)
            {
                double value = 0.0;
                if (!ReadSample(static_cast<std::uint32_t>(sample), value))
                {
                    fine |= FINE_INVALID;
                    continue;
                }
                const auto offset = static_cast<unsigned>(sample - fineStart);
                if ((fine & FINE_VALID) == 0)
                {
                    block = {value, value, value, value};
                    lowAt = highAt = offset;
                    fine |= FINE_VALID;
                    continue;
                }
                // The strict comparisons keep the earliest offset among equal values.
                if (value < block.minimum)
                {
                    block.minimum = value;
                    lowAt = offset;
                }
                if (value > block.maximum)
                {
                    block.maximum = value;
                    highAt = offset;
                }
                block.last = value;
            }
            // Example: all eight samples valid, the lowest at offset 2 and the highest at 5, gives
            // 0x40 + 2 + 5 * 8 = 0x6A. A short last block is stored the same way.
            m_Fine.push_back(static_cast<std::uint8_t>(fine | lowAt | (highAt << FINE_HIGH_SHIFT)));
            accumulator.AddBlock(block,
                                 static_cast<std::uint8_t>(((fine & FINE_VALID) != 0 ? HAS_VALID : 0) |
                                                           ((fine & FINE_INVALID) != 0 ? HAS_INVALID : 0)));
        }
        base.blocks.push_back(accumulator.block);
        base.flags.push_back(accumulator.flags);
    }
    // The levels are counted first so that the vector is allocated once. A channel without samples
    // still gets one level, with no blocks in it.
    std::size_t levels = 1;
    for (std::uint64_t size = blocks; size > 1; size = (size + GROWTH - 1) / GROWTH)
        ++levels;
    m_Levels.reserve(levels);
    m_Levels.push_back(std::move(base));
    while (m_Levels.back().blocks.size() > 1)
    {
        const dt_level& below = m_Levels.back();
        dt_level level{below.blockSize * GROWTH, {}, {}};
        const std::size_t count = (below.blocks.size() + GROWTH - 1) / GROWTH;
        level.blocks.reserve(count);
        level.flags.reserve(count);
        for (std::size_t i = 0; i < below.blocks.size(); i += GROWTH)
        {
            dt_accumulator accumulator;
            for (std::size_t j = i; j < std::min<std::size_t>(i + GROWTH, below.blocks.size()); ++j)
                accumulator.AddBlock(below.blocks[j], below.flags[j]);
            level.blocks.push_back(accumulator.block);
            level.flags.push_back(accumulator.flags);
        }
        // This must stay after the last use of below, which refers to an element of the vector
        // being extended.
        m_Levels.push_back(std::move(level));
    }
    m_Built = true;
}

// Example with 1000 samples, from 60 to 1000: samples 60 to 63 singly, three blocks of 64 up to
// 256, then three blocks of 256, the last one cut short at 1000. The end must not exceed the
// sample count.
void CSampleEnvelope::Accumulate(std::uint64_t start, std::uint64_t end, dt_accumulator& accumulator,
                                 bool fine) const
{
    while (start < end)
    {
        bool taken = false;
        // Blocks of every level start on a multiple of BASE_BLOCK, so other positions need no
        // search.
        if (start % BASE_BLOCK == 0)
        {
            for (std::size_t l = m_Levels.size(); l-- > 0;)
            {
                const dt_level& level = m_Levels[l];
                // The last block of a level may be partial; cutting its end to the sample count
                // lets a range that reaches the channel's end still use it.
                const std::uint64_t blockEnd =
                    std::min<std::uint64_t>(start + level.blockSize, m_SampleCount);
                if (start % level.blockSize != 0 || blockEnd > end)
                    continue;
                const std::size_t index = static_cast<std::size_t>(start / level.blockSize);
                accumulator.AddBlock(level.blocks[index], level.flags[index]);
                start = blockEnd;
                taken = true;
                break;
            }
        }
        if (!taken && fine && start % FINE_BLOCK == 0)
        {
            const std::uint64_t fineEnd = std::min<std::uint64_t>(start + FINE_BLOCK, m_SampleCount);
            const std::uint8_t flags = m_Fine[static_cast<std::size_t>(start / FINE_BLOCK)];
            // A fine block with an invalid sample is read sample by sample instead, which records
            // the gap and the true ends.
            if (fineEnd <= end && (flags & (FINE_VALID | FINE_INVALID)) == FINE_VALID)
            {
                const auto low = static_cast<std::uint32_t>(start + (flags & FINE_OFFSET));
                const auto high =
                    static_cast<std::uint32_t>(start + ((flags >> FINE_HIGH_SHIFT) & FINE_OFFSET));
                const double lowest = m_Channel->GetValue(low);
                // One read is enough when both offsets agree, as they do when all eight values are
                // equal.
                accumulator.AddExtremes(lowest, high == low ? lowest : m_Channel->GetValue(high));
                start = fineEnd;
                taken = true;
            }
        }
        if (!taken)
            AddSample(accumulator, static_cast<std::uint32_t>(start++));
    }
}

void CSampleEnvelope::Column(std::uint64_t start, std::uint64_t end, dt_column& column) const
{
    dt_accumulator accumulator;
    Accumulate(start, end, accumulator, true);
    // With a gap in the range, the first or last valid value may lie inside a fine block, whose
    // byte doesn't tell it. Without one, two extra reads settle the ends.
    if ((accumulator.flags & HAS_INVALID) != 0 && accumulator.unknownEnds)
    {
        // The first and last valid value lie somewhere: the column in blocks and samples alone.
        accumulator = {};
        Accumulate(start, end, accumulator, false);
    }
    else if (accumulator.unknownEnds)
    {
        // Every sample is valid: the ends are the first and the last sample.
        accumulator.block.first = m_Channel->GetValue(static_cast<std::uint32_t>(start));
        accumulator.block.last = m_Channel->GetValue(static_cast<std::uint32_t>(end - 1));
    }
    column.firstSample = static_cast<std::uint32_t>(start);
    column.lastSample = static_cast<std::uint32_t>(end - 1);
    column.valid = (accumulator.flags & HAS_VALID) != 0;
    column.gap = (accumulator.flags & HAS_INVALID) != 0;
    // Without a valid sample the four figures keep what the column held; both callers pass a
    // freshly zeroed one.
    if (column.valid)
    {
        column.minimum = accumulator.block.minimum;
        column.maximum = accumulator.block.maximum;
        column.first = accumulator.block.first;
        column.last = accumulator.block.last;
    }
}

bool CSampleEnvelope::Query(std::uint32_t first, std::uint32_t last, int columns, dt_result& result)
{
    result.perSample = false;
    result.columns.clear();
    result.samples.clear();
    BuildIfNeeded();
    // The last test also turns away every request on a channel without samples.
    if (columns < 1 || first > last || last >= m_SampleCount)
        return false;
    const std::uint64_t count = static_cast<std::uint64_t>(last) - first + 1;
    const auto columnCount = static_cast<std::uint64_t>(columns);
    if (count <= columnCount)
    {
        result.perSample = true;
        result.samples.reserve(static_cast<std::size_t>(count));
        for (std::uint64_t sample = first; sample <= last; ++sample)
        {
            const auto s = static_cast<std::uint32_t>(sample);
            const bool valid = m_Channel->IsValid(s);
            const double value = valid ? m_Channel->GetValue(s) : 0.0;
            // A value that is not finite is handed out as read but marked invalid; an invalid
            // sample gives 0.
            result.samples.push_back({s, value, valid && std::isfinite(value)});
        }
        return true;
    }

    // The coarsest level of which at least two blocks fit into a column: inner borders move onto
    // its block borders, so every inner column is made of whole blocks.
    const double perColumn = static_cast<double>(count) / static_cast<double>(columnCount);
    std::uint64_t snap = 0;
    // Block sizes ascend, so the last level that passes is the coarsest. Snap stays 0 when a
    // column averages fewer than 128 samples.
    for (const dt_level& level : m_Levels)
        if (2.0 * static_cast<double>(level.blockSize) <= perColumn)
            snap = level.blockSize;
    result.columns.resize(static_cast<std::size_t>(columnCount));
    std::uint64_t start = first;
    for (std::uint64_t c = 0; c < columnCount; ++c)
    {
        std::uint64_t end = last + std::uint64_t{1};
        if (c + 1 < columnCount)
        {
            // Example: samples 0 to 9999 in 10 columns average 1000 each, so snap is 256. The
            // first border moves from 1000 to 1024 and the second from 2000 to 2048, never by more
            // than half a block.
            end = first + count * (c + 1) / columnCount;
            if (snap > 0)
                end = (end + snap / 2) / snap * snap;
            // Leaves at least one sample for this column and for each one after it, as Column
            // needs start < end. There are more samples than columns here, so the lower limit
            // can't pass the upper.
            end = std::clamp<std::uint64_t>(end, start + 1, last + std::uint64_t{1} - (columnCount - c - 1));
        }
        Column(start, end, result.columns[static_cast<std::size_t>(c)]);
        start = end;
    }
    return true;
}

bool CSampleEnvelope::Summarize(std::uint32_t first, std::uint32_t last, dt_column& column)
{
    BuildIfNeeded();
    column = {};
    if (first > last || last >= m_SampleCount)
        return false;
    // Column takes an exclusive end, and widening before the addition keeps it from wrapping.
    Column(first, static_cast<std::uint64_t>(last) + 1, column);
    return true;
}

bool CSampleEnvelope::GetRange(double& minimum, double& maximum)
{
    BuildIfNeeded();
    minimum = maximum = 0.0;
    // The top level has a single block over the whole channel, so the answer needs no further
    // reads. Without a valid value both results stay 0.
    if (m_Levels.empty() || m_Levels.back().blocks.empty() || (m_Levels.back().flags[0] & HAS_VALID) == 0)
        return false;
    minimum = m_Levels.back().blocks[0].minimum;
    maximum = m_Levels.back().blocks[0].maximum;
    return true;
}

std::size_t CSampleEnvelope::GetMemoryBytes() const
{
    // Capacities are counted, not sizes, so room that a vector keeps after being cleared is
    // included.
    std::size_t bytes = m_Levels.capacity() * sizeof(dt_level);
    for (const dt_level& level : m_Levels)
        bytes += level.blocks.capacity() * sizeof(dt_block) + level.flags.capacity();
    return bytes + m_Fine.capacity();
}
