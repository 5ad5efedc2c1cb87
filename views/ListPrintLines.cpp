/*
 * Builds the lines of a printed table from value lists, for one window or for several in a row.
 * Both forms share the same helpers for column count, titles and rows. HasStateColumn decides in
 * each of them whether a leading State cell is added, so that titles, cells and the stated count
 * match. The lists are only read; the texts are copied into the returned lines.
 */
#include "views/ListPrintLines.h"

#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "views/CDeviceDataList.h"

#include <utility>
#include <vector>

namespace ListPrintLines
{

namespace
{

bool HasStateColumn(const CDeviceDataList& list)
{
    return list.GetNodeMode() == "parameter";
}

// The common start of all lines; callers add titles or cells where the kind needs them.
dt_print_data Line(std::int32_t kind, std::int32_t columns)
{
    dt_print_data line;
    line.printFlag = 1;
    line.columnCount = columns;
    line.lineKind = kind;
    return line;
}

// Must count the same columns that ColumnTitles and AddRowLines fill.
std::int32_t PrintColumns(const CDeviceDataList& list)
{
    return list.GetColumnCount() + (HasStateColumn(list) ? 1 : 0);
}

std::vector<std::string> ColumnTitles(const CDeviceDataList& list)
{
    std::vector<std::string> cells;
    if (HasStateColumn(list))
        cells.push_back(LoadString(IDS_COLUMN_STATE));
    for (int c = 0; c < list.GetColumnCount(); ++c)
        cells.push_back(list.GetColumn(c).title);
    return cells;
}

void AddRowLines(const CDeviceDataList& list, std::int32_t columns, std::vector<dt_print_data>& lines)
{
    const bool state = HasStateColumn(list);
    for (int row = 0; row < list.GetRowCount(); ++row)
    {
        dt_print_data line = Line(dt_print_data::LINE_DATA, columns);
        line.cells.reserve(static_cast<std::size_t>(columns));
        // The state cell goes first, as in ColumnTitles; otherwise the cells would stand under the
        // wrong titles.
        if (state)
            line.cells.push_back(GetRowStateText(list, row));
        for (int c = 0; c < list.GetColumnCount(); ++c)
            line.cells.push_back(list.GetCell(row, c).text);
        lines.push_back(std::move(line));
    }
}

} // namespace

std::string GetPrintTitle(bool hasDocument, const std::string& pathText)
{
    return hasDocument ? " " + pathText : " ---";
}

// Returns the text of the highest-ranked image found in the examined columns, or an empty text
// when none of the ranked images occurs.
std::string GetRowStateText(const CDeviceDataList& list, int row)
{
    // A list of adaptive values keeps the images of its values in the value columns: the row's
    // state is the weightiest of theirs, as in the tree's print.
    std::vector<int> columns = {0};
    // Other lists are judged by column 0 alone.
    if (list.HasAdaptiveColumns() && list.GetValueColumn() >= 0)
    {
        columns = {0, list.GetValueColumn()};
        for (const int set : list.GetAdaptiveSetNumbers())
            if (const int column = list.GetAdaptiveColumn(static_cast<std::size_t>(set)); column >= 0)
                columns.push_back(column);
    }
    // The order is the ranking, weightiest first.
    constexpr std::pair<int, std::uint32_t> RANKED[] = {
        {CDeviceDataList::IMAGE_NOT_RELEVANT, IDS_STATE_NOT_RELEVANT},
        {CDeviceDataList::IMAGE_LOCKED, IDS_STATE_LOCKED},
        {CDeviceDataList::IMAGE_IMPLAUSIBLE, IDS_STATE_IMPLAUSIBLE},
        {CDeviceDataList::IMAGE_MODIFIED, IDS_STATE_MODIFIED},
    };
    // Images outside, columns inside: a locked value in a later column thus beats a modified one
    // in column 0. With the loops swapped, the leftmost column would decide.
    for (const auto& [image, text] : RANKED)
    {
        for (const int column : columns)
            if (list.GetCell(row, column).image == image)
                return LoadString(text);
    }
    return {};
}

std::vector<dt_print_data> GetViewLines(const dt_list_print& view, const std::string& description)
{
    std::vector<dt_print_data> lines;
    // A view without a list gives no lines at all, not even a title.
    if (view.list == nullptr)
        return lines;
    const CDeviceDataList& list = *view.list;
    const std::int32_t columns = PrintColumns(list);
    // Here one line carries the window title, the description and the column titles together.
    dt_print_data title = Line(dt_print_data::LINE_COLUMN_TITLES, columns);
    title.title = view.title;
    title.subTitle = description;
    title.cells = ColumnTitles(list);
    lines.push_back(std::move(title));
    AddRowLines(list, columns, lines);
    // An empty list ends after its titles, without a closing line; GetAllViewsLines closes empty
    // lists too.
    if (list.GetRowCount() > 0)
        lines.push_back(Line(dt_print_data::LINE_TABLE_END, columns));
    return lines;
}

int GetWidestColumnCount(const std::vector<dt_list_print>& views)
{
    int widest = 0;
    const CDeviceDataList* first = nullptr;
    for (const dt_list_print& view : views)
    {
        // Strictly greater, so the first list to reach the width decides about the extra column.
        // Of two lists with 5 columns, a parameter list in front gives 6; behind a list of another
        // mode it gives 5.
        if (view.list != nullptr && view.list->GetColumnCount() > widest)
        {
            widest = view.list->GetColumnCount();
            first = view.list;
        }
    }
    return first != nullptr && HasStateColumn(*first) ? widest + 1 : widest;
}

std::vector<dt_print_data> GetAllViewsLines(const std::vector<dt_list_print>& views,
                                            const std::string& description)
{
    std::vector<dt_print_data> lines;
    // The heading is as wide as the widest table below it, and it is written even when no view has
    // a list.
    dt_print_data title = Line(dt_print_data::LINE_DATA, GetWidestColumnCount(views));
    title.title = LoadString(IDS_PRINT_ALL_WINDOWS);
    title.subTitle = description;
    lines.push_back(std::move(title));
    for (const dt_list_print& view : views)
    {
        if (view.list == nullptr)
            continue;
        const std::int32_t columns = PrintColumns(*view.list);
        // The path lines: the node's texts level by level (the parts of the title where the tree
        // gives none), indented by "../" per level.
        std::vector<std::string> parts = view.path;
        // Splitting the title is only the fallback, since a "/" inside a node text would make two
        // levels of one. " A/B" gives " A" and "B", and an empty title gives one empty part.
        if (parts.empty())
        {
            for (std::size_t start = 0;;)
            {
                const std::size_t slash = view.title.find('/', start);
                // npos as the length takes the rest of the title, which is the last part.
                parts.push_back(view.title.substr(start, slash == std::string::npos ? slash : slash - start));
                if (slash == std::string::npos)
                    break;
                start = slash + 1;
            }
        }
        std::string indent;
        for (const std::string& part : parts)
        {
            dt_print_data path = Line(dt_print_data::LINE_DATA, columns);
            // Just one cell is filled, although the line states the full column count of the
            // table.
            path.cells = {indent + part};
            lines.push_back(std::move(path));
            // Grows after each level: "A", "../B", "../../C".
            indent += "../";
        }
        lines.push_back(Line(dt_print_data::LINE_SPACER, columns));
        // The column titles go out as an ordinary data line here, between two spacers, not as the
        // title line GetViewLines uses.
        dt_print_data header = Line(dt_print_data::LINE_DATA, columns);
        header.cells = ColumnTitles(*view.list);
        lines.push_back(std::move(header));
        lines.push_back(Line(dt_print_data::LINE_SPACER, columns));
        AddRowLines(*view.list, columns, lines);
        // Closes each table, even one without rows, before the path lines of the next list begin.
        lines.push_back(Line(dt_print_data::LINE_TABLE_END, columns));
    }
    return lines;
}

} // namespace ListPrintLines
