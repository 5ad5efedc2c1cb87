#pragma once

// The print lines of value-list windows: one window's list as a table headed by its column titles,
// or the lists of all open windows one after the other, each with the path lines of its node.
// Parameter lists get a leading State column taken from the image of each row's first cell.

#include "datamodel/dt_print_data.h"

#include <string>
#include <vector>

class CDeviceDataList;

namespace ListPrintLines
{

// A list and the title of its window (" " and the path text of its node).
struct dt_list_print
{
    const CDeviceDataList* list = nullptr;
    std::string title;
    // The texts of the node's path level by level, as in the title; node texts may hold a "/".
    std::vector<std::string> path;
};

// " " and the path text of the node; " ---" for a window without a document.
std::string GetPrintTitle(bool hasDocument, const std::string& pathText);
// "modified", "not relevant", "implausible" or "locked" by the image of the row's first cell.
std::string GetRowStateText(const CDeviceDataList& list, int row);
// One window: the title line with the column titles, a line per row, and the closing line when
// the list has rows.
std::vector<dt_print_data> GetViewLines(const dt_list_print& view, const std::string& description);
// The largest column count of the lists, one more when the list that first reached it is a
// parameter list; 0 without lists.
int GetWidestColumnCount(const std::vector<dt_list_print>& views);
// All windows: the title line, then per list its path lines, its column titles and rows, each part
// set off by an empty line, and its closing line.
std::vector<dt_print_data> GetAllViewsLines(const std::vector<dt_list_print>& views,
                                            const std::string& description);

} // namespace ListPrintLines
