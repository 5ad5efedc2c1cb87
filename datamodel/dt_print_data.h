#pragma once

// One line handed to the print library: lists, dialogs and device pages fill a sequence of these
// and the print layer lays them out. The first line of a print is its title line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct dt_print_data
{
    static constexpr std::int32_t LINE_DATA = 0;
    // The end of a value table: a closing rule.
    static constexpr std::int32_t LINE_TABLE_END = 1;
    // An empty line between parts.
    static constexpr std::int32_t LINE_SPACER = 3;
    static constexpr std::int32_t LINE_COLUMN_TITLES = 4;

    std::int32_t printFlag = 0;
    std::int32_t reserved = 0;
    std::int32_t columnCount = 0;
    std::int32_t lineKind = LINE_DATA;
    std::string title;
    std::string subTitle;
    // As many as the line fills; the columns beyond are empty.
    std::vector<std::string> cells;

    const std::string& Cell(std::size_t column) const
    {
        static const std::string EMPTY;
        return column < cells.size() ? cells[column] : EMPTY;
    }
};
