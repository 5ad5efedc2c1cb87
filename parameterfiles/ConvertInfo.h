#pragma once

// What the result of a conversion shows, without a window: one row per added, deleted and reset
// value that has display texts, the counts of the rows, the caption and summary, the tooltip of a
// row and the lines handed to the print library. The result dialog shows exactly these.

#include "datamodel/dt_print_data.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CConvertParameter;

// The record behind one row: the value and the kind of the row.
struct dt_lc_item_data
{
    std::string path;
    std::string value;
    std::string set;
    std::int32_t kind = 0;
};

struct dt_convert_info_row
{
    dt_lc_item_data item;
    std::string displayName;
    std::string displayValue;
};

struct dt_convert_info
{
    std::vector<dt_convert_info_row> rows;
    // Shown rows: added and reset together, and deleted.
    std::int32_t addedCount = 0;
    std::int32_t deletedCount = 0;
};

namespace ConvertInfo
{

inline constexpr std::int32_t KIND_ADDED = 0;
inline constexpr std::int32_t KIND_DELETED = 1;
inline constexpr std::int32_t KIND_RESET = 2;

// The added, then the deleted, then the reset values that have display texts (deleted ones with
// the texts of the source model); every one with texts in service-information mode.
dt_convert_info BuildRows(CConvertParameter& converter);
// Convert "<type>" Parameters (from version "<source>" to version "<target>").
std::string GetCaption(const CConvertParameter& converter);
std::string GetSummary(const CConvertParameter& converter, const dt_convert_info& info);
std::vector<std::string> GetColumnTitles();
// The first column of a printed row.
std::string GetKindPrintText(std::int32_t kind);
// The tooltip of a row, followed by the service information when there is any; empty for a kind
// that does not exist.
std::string GetRowTooltip(const dt_lc_item_data& item, std::string_view serviceInformation);
// The column-title line, then one line per row.
std::vector<dt_print_data> GetPrintLines(const CConvertParameter& converter, const dt_convert_info& info);

} // namespace ConvertInfo
