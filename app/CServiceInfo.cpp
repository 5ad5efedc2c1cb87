/*
 * Builds text reports and tooltips from the application's context, the model and the selected row
 * or event, and puts reports on the clipboard. The tree, parameter and event reports each begin
 * with the text of GetCommonInfo and append their own sections. The helpers put the line break in
 * front of a line, not behind it, so pieces can be joined in sequence and an extra CRLF makes a
 * blank line. The copy commands and tooltips test the enabled flag, while the report builders work
 * without it; the trace console has a flag of its own.
 */
#include "app/CServiceInfo.h"

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CDeviceData.h"
#include "datamodel/CTimeUtilities.h"
#include "datamodel/TextConversion.h"
#include "platform/Clipboard.h"
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace
{

const char* const CRLF = "\r\n";
constexpr std::size_t NAME_WIDTH = 20;
constexpr std::size_t SELECTION_ITEMS_SHOWN = 20;

// "\r\n", the name padded to 20 characters, "= " and the value.
std::string InfoLine(std::string_view name, std::string_view value)
{
    std::string line = CRLF + std::string(name);
    // The line already holds the two characters of CRLF, hence the + 2: "Value" makes 7 characters
    // and gets 15 blanks to reach 22. A name of 20 or more characters is kept whole, and its "= "
    // moves to the right.
    if (line.size() < NAME_WIDTH + 2)
        line.append(NAME_WIDTH + 2 - line.size(), ' ');
    return line + "= " + std::string(value);
}

std::string InfoLine(std::string_view name, std::size_t value)
{
    return InfoLine(name, std::to_string(value));
}

// A length of 0 means as long as the text, so "Selection Info:" gets 15 dashes. No line break
// follows the underline, since the next line brings its own.
std::string Heading(std::string_view text, char underline, std::size_t length = 0)
{
    return CRLF + std::string(text) + CRLF + std::string(length != 0 ? length : text.size(), underline);
}

std::string Section(std::string_view text)
{
    return Heading(text, '=');
}

std::string Subsection(std::string_view text)
{
    return Heading(text, '-');
}

// Each view path, and below it each value key that it lists.
std::string PathLists(const std::map<std::string, std::vector<std::string>>& lists, std::size_t& count)
{
    // count is added to and not reset, so the caller sets its start value. It counts value paths,
    // not view paths: two view paths with 2 and 1 keys add 3, and a key listed under both counts
    // twice.
    std::string text;
    for (const auto& [viewPath, valuePaths] : lists)
    {
        text += InfoLine("View Path", viewPath);
        for (const std::string& valuePath : valuePaths)
        {
            text += InfoLine("  Value Path", valuePath);
            ++count;
        }
    }
    return text;
}

// The leading line feed lets a pair follow the title or another pair directly.
std::string TooltipPair(std::string_view name, std::string_view value)
{
    return "\n" + std::string(name) + ":\n" + std::string(value);
}

} // namespace

void CServiceInfo::CreateTraceConsoleWindow(const dt_service_context& context)
{
    if (!m_TraceConsole)
    {
        // The console of the process is standard output: the log's records go there from now on.
        std::fputs("Hello Trace messages.!!!\n", stdout);
        // Flushed before the sink is added, so that the greeting stands ahead of the log's records
        // even if the sink does not write through the same buffer.
        std::fflush(stdout);
        Log::AddStandardOutputSink();
        m_TraceConsole = true;
    }
    // Logged after the sink is in place, so that the first header reaches standard output too.
    LOG_INFO_(this) << GetCommonInfo(context);
}

std::string CServiceInfo::GetCommonInfo(const dt_service_context& context) const
{
    const std::string stars(73, '*');
    std::string text = "Information Request Time = " + CTimeUtilities().GetTimeStamp();
    text += CRLF + stars + CRLF + CRLF + "Service Info from Application " + context.creatorInfo + CRLF +
            CRLF + stars + CRLF;

    const CDataModelToHMI* model = context.model;
    const bool modelLoaded = model != nullptr && model->HasDeviceModel();
    // Only a model loaded from a file of its own has a path to show. With a container the section
    // still appears if the parameter file's path is known, and "Device Model" then has an empty
    // value.
    const std::string modelPath =
        modelLoaded && !context.parameterFileIsContainer ? context.deviceModelPath : std::string();
    if (!modelPath.empty() || !context.parameterFilePath.empty())
    {
        text += Section("COMMON DEVICE INFO:");
        text += InfoLine("Device Model", modelPath);
        text += InfoLine("Parameter File", context.parameterFilePath);
    }
    // These lines do not depend on the paths above: a readable header is reported even when the
    // section heading was left out.
    std::string device, version, syntax;
    if (modelLoaded && model->GetParameterFileHeader(device, version, syntax))
    {
        text += InfoLine("Device Type", device);
        text += InfoLine("Typecode", model->GetTypeCode());
        text += InfoLine("Device Version", version);
    }
    if (context.dataOrigin == 1)
        text += InfoLine("Device S/N", context.deviceSerialNumber);
    return text;
}

std::string CServiceInfo::GetTreeReport(const dt_service_context& context, const std::string* itemPath) const
{
    std::string text = GetCommonInfo(context) + CRLF + CRLF;
    const CDataModelToHMI* model = context.model;
    if (model != nullptr && model->HasDeviceModel())
    {
        // The values are fetched only to be counted; none of them is printed.
        std::vector<dt_value_entry> values;
        model->GetAllValuesWithoutSignature(values, false);
        text += Section("COMMON PARAMETER INFO:");
        text += InfoLine("Parameter Items", values.size());

        // Sums both lists of changes: 3 value paths listed by view path and 2 entries without one
        // give "Modified Items" 5. At 0 the line is left out.
        std::size_t modified = 0;
        if (!model->GetEntryListIndex().empty())
        {
            text += CRLF + Subsection("MODIFIED VALUES LIST (with View Path Info):");
            text += PathLists(model->GetEntryListIndex(), modified);
        }
        if (!model->GetValueList().empty())
        {
            text += CRLF + Subsection("MODIFIED VALUES LIST (without View Path Info):");
            // Plain lines of path, value and set, parted by single blanks and not padded like the
            // named lines.
            for (const dt_value_entry& entry : model->GetValueList())
                text += CRLF + entry.path + " " + entry.value + " " + entry.set;
            modified += model->GetValueList().size();
        }
        if (modified != 0)
            text += CRLF + InfoLine("Modified Items", modified);
        if (!model->GetImplausibleValues().empty())
        {
            // Has its own counter, so implausible values do not enter the number of modified
            // items.
            std::size_t implausible = 0;
            // Its underline has always been 21 characters long.
            text += CRLF + Heading("IMPLAUSIBLE VALUES LIST:", '-', 21);
            text += PathLists(model->GetImplausibleValues(), implausible);
            text += InfoLine("Implausible Items", implausible);
        }
    }
    text += std::string(CRLF) + CRLF + Section("INFO FOR SELECTED TREE ITEM:");
    // A null path leaves the heading with nothing below it. An empty path gives an empty "View
    // Path" and skips the questions to the model, which need a path.
    if (itemPath != nullptr)
    {
        text += InfoLine("View Path", *itemPath);
        if (!itemPath->empty() && model != nullptr)
        {
            text += InfoLine("Type", model->GetType(*itemPath));
            text += InfoLine("Style", model->GetStyle(*itemPath));
            text += InfoLine("Mode", model->GetMode(*itemPath));
        }
    }
    return text;
}

std::string CServiceInfo::ListFileEntry(const CDataModelToHMI* model, const dt_parameter_info& d,
                                        int adaptiveSet)
{
    const CDeviceData data(model, d.viewPath);
    std::string text = "# " + data.GetDisplayName(d.shortText, d.modelPath, false) + ": " +
                       data.FormatValue(d, d.value) + d.unit + CRLF;
    // The adaptive value is used only if the index lies within the row's list. With path "P", set
    // "1" and index 2 of 4 values, the line is "P", the value at index 2, "1" and "2"; with index
    // -1 or 4 it is "P", the plain value and "1", without a fourth part.
    if (!d.adaptiveValues.empty() && adaptiveSet >= 0 &&
        static_cast<std::size_t>(adaptiveSet) < d.adaptiveValues.size())
        text += d.modelPath + " " + d.adaptiveValues[static_cast<std::size_t>(adaptiveSet)].value + " " +
                d.setNumber + " " + std::to_string(adaptiveSet);
    else
        text += d.modelPath + " " + d.value + " " + d.setNumber;
    return text;
}

std::string CServiceInfo::GetParameterReport(const dt_service_context& context,
                                             const std::vector<dt_parameter_info>& rows,
                                             std::string_view treePathText, const dt_parameter_info& d,
                                             int adaptiveSet) const
{
    const CDataModelToHMI* model = context.model;
    std::string text = GetCommonInfo(context) + CRLF + CRLF + Section("COMMON VIEWLIST INFO:");
    text += InfoLine("Number of Items", rows.size());
    if (!rows.empty())
    {
        // The first row's view path stands for the whole list.
        text += InfoLine("View Path", rows.front().viewPath);
        std::string entries;
        // Only rows in "edit" mode get list-file lines. If there are none, entries stays empty and
        // the heading and box are left out too.
        for (const dt_parameter_info& row : rows)
            if (row.mode == "edit")
                entries += ListFileEntry(model, row, adaptiveSet) + CRLF;
        if (!entries.empty())
        {
            // A box of comment lines, so that the block can be pasted into a list file as it is.
            const std::string border(treePathText.size() + 18, '#');
            text += CRLF + Subsection("PARAMETER LIST FILE FORMAT FOR ALL PARAMETER ITEMS:");
            // A # and 8 blanks on either side of the text make the 18 characters added to the
            // border's length: a path text of 10 characters gets a border of 28.
            text +=
                CRLF + border + CRLF + "#        " + std::string(treePathText) + "        #" + CRLF + border;
            text += CRLF + entries;
        }
    }

    text += CRLF + Section("PARAMETER INFO FOR SELECTED ITEM:");
    text += InfoLine("View Path", d.viewPath);
    text += InfoLine("View Entry", d.nodePath);
    text += InfoLine("Value Path", d.valuePath);
    // Time path and local id appear only when they are set; the other lines of this block are
    // written even with an empty value, so that the reader sees that it is empty.
    if (!d.timeRef.empty())
        text += InfoLine("Time Path", d.timeRef);
    if (!d.localId.empty())
        text += InfoLine("Local Id", d.localId);
    text += InfoLine("Set Number", d.setNumber);
    text += InfoLine("Local Sets", d.adaptiveValues.size());
    text += InfoLine("Value", d.value);
    text += InfoLine("Default", d.defaultValue);
    text += InfoLine("Min", d.min);
    text += InfoLine("Max", d.max);
    text += InfoLine("Mode", d.mode);
    text += InfoLine("Style", d.style);
    text += InfoLine("View", d.view);
    text += InfoLine("View Entry Type", d.nodeType);
    text += InfoLine("Value Type", d.type);
    text += InfoLine("Section Type", d.section);
    text += InfoLine("Access Level", d.accessLevel);

    const std::vector<dt_selection_item>& items = d.selection.items;
    if (!items.empty())
    {
        text += CRLF + Subsection("Selection Info:");
        text += InfoLine("Selection Items", items.size());
        text += InfoLine("Selection Reference", d.selection.listPath);
        text += CRLF;
        // The 20 in this text is written out, so it has to be changed together with
        // SELECTION_ITEMS_SHOWN.
        text += items.size() <= SELECTION_ITEMS_SHOWN ? "List of selection items:"
                                                      : "List of first 20 selection items:";
        for (std::size_t i = 0; i < items.size() && i < SELECTION_ITEMS_SHOWN; ++i)
        {
            std::string value = items[i].value;
            if (!items[i].path.empty())
            {
                // Pads the value so that the path names line up: "On" gets 18 blanks. The maximum
                // is needed because resize with 20 alone would cut a longer value.
                value.resize(std::max(value.size(), NAME_WIDTH), ' ');
                value += "(pathname: " + items[i].path + ")";
            }
            text += InfoLine("  Item " + std::to_string(i), value);
        }
        // With exactly 20 items the list is complete and has no dots; with 21 it shows items 0 to
        // 19 and then the dots.
        if (items.size() > SELECTION_ITEMS_SHOWN)
            text += std::string(CRLF) + "  ...";
    }
    if (!d.dependentViews.empty())
    {
        text += CRLF + Subsection("Dependents Info:");
        text += InfoLine("Dependents Items", d.dependentViews.size());
        for (const auto& [key, views] : d.dependentViews)
        {
            std::string path, set;
            // The key holds a path and a set together. Only the path is printed, so two keys that
            // differ just in their set give the same "Value Path" line.
            CDataModelToHMI::SplitValueKey(key, path, set);
            text += CRLF + InfoLine("Value Path", path);
            for (const std::string& view : views)
                text += InfoLine("  View Path", view);
        }
    }
    // The selected row is written once more by itself, so it can be copied without the rest of the
    // list; like the rows above, it must be editable.
    if (d.mode == "edit")
    {
        text += CRLF + Subsection("PARAMETER LIST FILE FORMAT FOR SELECTED ITEM:");
        text += CRLF + ListFileEntry(model, d, adaptiveSet);
    }
    return text + CRLF;
}

std::string CServiceInfo::GetEventReport(const dt_service_context& context,
                                         const dt_event_record_texts& event,
                                         const std::function<std::string(std::string_view id)>& resolve) const
{
    std::string text = GetCommonInfo(context) + CRLF + Section("EVENT RECORDER INFO:");
    text += InfoLine("Record No.", event[0]);
    text += InfoLine("Fault No.", event[1]);
    text += InfoLine("Gridfault No.", event[2]);
    text += InfoLine("Event Time(raw)", event[8]);
    text += InfoLine("Module(ID)", event[3]);
    // resolve may be an empty function, and calling one would throw, so it is tested first.
    // Without a function or without a result, only the raw id is reported.
    if (const std::string module = resolve ? resolve(event[3]) : std::string(); !module.empty())
        text += InfoLine("Module(full path)", module);
    text += InfoLine("State(ID)", event[5]);
    if (const std::string state = resolve ? resolve(event[5]) : std::string(); !state.empty())
        text += InfoLine("State(full path)", state);
    text += InfoLine("State Info", event[7]);
    return text;
}

bool CServiceInfo::CopyServiceInfoToClipboard(const dt_service_context& context,
                                              const std::string* itemPath) const
{
    // With the mode off, the && ends before the report is built. With it on, the result is that of
    // the clipboard call.
    return m_Enabled && CopyTextToClipboard(GetTreeReport(context, itemPath));
}

bool CServiceInfo::GetSelectedParameterInfo(const dt_service_context& context,
                                            const std::vector<dt_parameter_info>& rows,
                                            std::string_view treePathText, const dt_parameter_info& selected,
                                            int adaptiveSet) const
{
    return m_Enabled &&
           CopyTextToClipboard(GetParameterReport(context, rows, treePathText, selected, adaptiveSet));
}

bool CServiceInfo::GetEventRecorderInfo(const dt_service_context& context, const dt_event_record_texts& event,
                                        const std::function<std::string(std::string_view id)>& resolve) const
{
    return m_Enabled && CopyTextToClipboard(GetEventReport(context, event, resolve));
}

std::string CServiceInfo::GetListItemInfo(const dt_parameter_info& d) const
{
    if (!m_Enabled)
        return {};
    return "SERVICE INFO:" + TooltipPair("View Entry", d.nodePath) + TooltipPair("Value Path", d.valuePath) +
           TooltipPair("Value", d.value) + TooltipPair("Set Number", d.setNumber);
}

std::string CServiceInfo::GetConvertInfoItem(const dt_value_entry& entry) const
{
    if (!m_Enabled)
        return {};
    // The extra line feeds put a blank line between the pairs, which the tooltip of
    // GetListItemInfo does without.
    return "SERVICE INFO:" + TooltipPair("Value Path", entry.path) + "\n" +
           TooltipPair("Value", entry.value) + "\n" + TooltipPair("Set Number", entry.set);
}

std::string CServiceInfo::GetValuePathInfo(std::string_view path, std::string_view value) const
{
    if (!m_Enabled)
        return {};
    return "SERVICE INFO:" + TooltipPair("Value Path", path) + "\n" + TooltipPair("Value", value);
}

std::string CServiceInfo::GetTreeItemInfo(const CDataModelToHMI* model, const std::string* itemPath) const
{
    // Null gives no tooltip at all, while an empty path still gives one, with an empty "View Path"
    // and no style.
    if (!m_Enabled || itemPath == nullptr)
        return {};
    std::string text = "SERVICE INFO:" + TooltipPair("View Path", *itemPath);
    if (!itemPath->empty() && model != nullptr && model->HasDeviceModel())
        text += TooltipPair("Style", model->GetStyle(*itemPath));
    return text;
}

bool CServiceInfo::CopyTextToClipboard(std::string_view text)
{
    // The leading :: is needed: without it the name would find this member itself instead of the
    // platform's function, which is given the wide text.
    return ::CopyTextToClipboard(Utf8ToWide(text));
}
