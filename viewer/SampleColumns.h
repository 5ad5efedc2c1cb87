#pragma once

// The samples that a drawing puts on one pixel column. Sample times never fall, so the column of a
// sample never falls either, and the samples of a column are found by searching, not by walking.

#include <cstdint>

// The last sample from first to last that lies on column x, the column of first; columnOf gives
// the column of a sample.
template <typename ColumnOf>
std::uint32_t LastSampleOnColumn(std::uint32_t first, std::uint32_t last, int x, const ColumnOf& columnOf)
{
    // Most columns hold one sample: look at the next one before searching.
    if (first >= last || columnOf(first + 1) != x)
        return first;
    // Gallop, then halve, to the first sample right of the column.
    std::uint64_t inside = first + std::uint64_t{1};
    std::uint64_t step = 2;
    std::uint64_t outside = static_cast<std::uint64_t>(last) + 1;
    while (inside + step <= last)
    {
        if (columnOf(static_cast<std::uint32_t>(inside + step)) != x)
        {
            outside = inside + step;
            break;
        }
        inside += step;
        step *= 2;
    }
    while (outside - inside > 1)
    {
        const std::uint64_t middle = inside + (outside - inside) / 2;
        if (columnOf(static_cast<std::uint32_t>(middle)) == x)
            inside = middle;
        else
            outside = middle;
    }
    return static_cast<std::uint32_t>(inside);
}
