#pragma once

// One line handed to the print library: lists, dialogs and device pages fill a sequence of these
// and the print layer lays them out.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct dt_print_data
{
    static constexpr std::int32_t LINE_DATA = 0;
    static constexpr std::int32_t LINE_COLUMN_TITLES = 4;
    static constexpr std::size_t CELL_COUNT = 10;

    std::int32_t printFlag = 0;
    std::int32_t reserved = 0;
    std::int32_t columnCount = 0;
    std::int32_t lineKind = LINE_DATA;
    std::string title;
    std::string subTitle;
    std::array<std::string, CELL_COUNT> cells;
};
