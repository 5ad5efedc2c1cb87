/*
 * Turns the outcome of a parameter conversion into rows for display and printing. BuildRows comes
 * first: it collects the added, deleted and reset values in dt_convert_info, whose rows and counts
 * GetSummary and GetPrintLines then read. Added and reset values take their texts from the
 * converter's lookup, deleted ones from the rows of the source. The remaining functions supply the
 * caption, column titles and tooltips.
 */
#include "parameterfiles/ConvertInfo.h"

#include "datamodel/CDataModelToHMI.h"
#include "parameterfiles/CConvertParameter.h"
#include "parameterfiles/MessageText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <unordered_map>

namespace ConvertInfo
{

namespace
{

void AddRow(dt_convert_info& info, const dt_value_entry& entry, std::int32_t kind, std::string name,
            std::string value)
{
    info.rows.push_back({{entry.path, entry.value, entry.set, kind}, std::move(name), std::move(value)});
    // Everything that is not deleted counts as added, resets included: 3 added, 2 deleted and 1
    // reset value give an addedCount of 4 and a deletedCount of 2.
    ++(kind == KIND_DELETED ? info.deletedCount : info.addedCount);
}

// Added and reset values with the texts of the converted model.
void AddTargetRows(CConvertParameter& converter, dt_convert_info& info,
                   const std::vector<dt_value_entry>& values, std::int32_t kind)
{
    for (const dt_value_entry& entry : values)
    {
        std::string name;
        std::string value;
        std::string parameterPath;
        if (!converter.GetRowTexts(entry, name, value, parameterPath))
            continue;
        // With service information every value that has texts gets a row; otherwise only values
        // whose parameter the converted model reports as available.
        if (!converter.IsServiceInfo() && (parameterPath.empty() || converter.GetModel() == nullptr ||
                                           !converter.GetModel()->IsAvailable(parameterPath)))
            continue;
        AddRow(info, entry, kind, std::move(name), std::move(value));
    }
}

std::string RowKey(std::string_view path, std::string_view set)
{
    // The null character keeps the two parts apart: without it, path "ab" with set "c" and path
    // "a" with set "bc" would share one key.
    std::string key(path);
    key += '\0';
    key += set;
    return key;
}

} // namespace

dt_convert_info BuildRows(CConvertParameter& converter)
{
    dt_convert_info info;
    AddTargetRows(converter, info, converter.GetAddedValues(), KIND_ADDED);
    // Holds pointers into the converter's source rows, which must therefore stay unchanged until
    // the deleted values are done. When a key occurs twice, emplace keeps the first row.
    std::unordered_map<std::string, const dt_convert_row*> sourceRows;
    for (const dt_convert_row& row : converter.GetSourceRows())
        sourceRows.emplace(RowKey(row.entry.path, row.entry.set), &row);
    for (const dt_value_entry& entry : converter.GetDeletedValues())
    {
        const auto found = sourceRows.find(RowKey(entry.path, entry.set));
        // A deleted value without a source row has no texts to show and is neither listed nor
        // counted.
        if (found != sourceRows.end())
            AddRow(info, entry, KIND_DELETED, found->second->displayName, found->second->displayValue);
    }
    AddTargetRows(converter, info, converter.GetResetValues(), KIND_RESET);
    return info;
}

std::string GetCaption(const CConvertParameter& converter)
{
    return MessageText::Format(
        LoadString(IDS_CONVERT_CAPTION),
        {converter.GetTargetType(), converter.GetSourceVersion(), converter.GetTargetVersion()});
}

std::string GetSummary(const CConvertParameter& converter, const dt_convert_info& info)
{
    return MessageText::Format(LoadString(IDS_CONVERT_SUMMARY),
                               {std::to_string(converter.GetConvertedCount()),
                                std::to_string(info.addedCount), std::to_string(info.deletedCount)});
}

std::vector<std::string> GetColumnTitles()
{
    return {"", LoadString(IDS_COLUMN_NAME), LoadString(IDS_COLUMN_VALUE)};
}

std::string GetKindPrintText(std::int32_t kind)
{
    switch (kind)
    {
    case KIND_ADDED:
        return LoadString(IDS_CONVERT_ADDED);
    case KIND_DELETED:
        return LoadString(IDS_CONVERT_DELETED);
    case KIND_RESET:
        return "Implausible & Invisble (use default)";
    default:
        return {};
    }
}

std::string GetRowTooltip(const dt_lc_item_data& item, std::string_view serviceInformation)
{
    std::string text;
    switch (item.kind)
    {
    case KIND_ADDED:
        text = LoadString(IDS_CONVERT_ADDED_TIP);
        break;
    case KIND_DELETED:
        text = LoadString(IDS_CONVERT_DELETED_TIP);
        break;
    case KIND_RESET:
        text = LoadString(IDS_CONVERT_RESET_TIP);
        break;
    // An unknown kind gets no tooltip at all, even when there is service information.
    default:
        return {};
    }
    if (!serviceInformation.empty())
    {
        text += "\n\n";
        text += serviceInformation;
    }
    return text;
}

std::vector<dt_print_data> GetPrintLines(const CConvertParameter& converter, const dt_convert_info& info)
{
    const std::vector<std::string> titles = GetColumnTitles();
    // One object is filled with the shared fields and copied for each line; only its kind and
    // cells change. Two rows give three lines, the column titles first. Each line has three cells,
    // matching columnCount.
    dt_print_data line;
    line.printFlag = 1;
    line.columnCount = static_cast<std::int32_t>(titles.size());
    line.title = GetCaption(converter);
    line.subTitle = GetSummary(converter, info);
    std::vector<dt_print_data> lines;
    line.lineKind = dt_print_data::LINE_COLUMN_TITLES;
    line.cells = titles;
    lines.push_back(line);
    line.lineKind = dt_print_data::LINE_DATA;
    for (const dt_convert_info_row& row : info.rows)
    {
        line.cells = {GetKindPrintText(row.item.kind), row.displayName, row.displayValue};
        lines.push_back(line);
    }
    return lines;
}

} // namespace ConvertInfo
