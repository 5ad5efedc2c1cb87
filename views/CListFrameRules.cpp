/*
 * Decides from plain data which toolbar a list window gets, which buttons that toolbar holds and
 * how each command is to be shown. GetListToolbar turns a node's style into a toolbar id, which
 * GetToolbarButtons turns into command ids; GetListCommandState then gives the state of one such
 * command. The command tables are constant and nothing is kept between calls, so every answer
 * depends on the arguments and on the callbacks passed in with them. A new list command needs its
 * button here and, if the list is to carry it out, an entry in the table of forwarded commands.
 */
#include "views/CListFrameRules.h"

#include "platform/StringIds.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace
{

// The conditions under which a forwarded command is enabled; GetListCommandState turns each into a
// state. A command with the value none is still forwarded, but its state is left as it is.
enum class Rule
{
    none,
    selection,
    moreThanOne,
    atLeastOne,
    connected,
    selectionNotTml3sl,
    category,
};

// The commands the list carries out, with their update rules.
const std::map<std::uint32_t, Rule>& ForwardedCommands()
{
    // Being in this map is what makes a command forwarded, whatever its rule. The diagram and
    // device time commands are not in it, since GetListCommandState answers them before it looks
    // here. It is built on the first call and shared by all later ones.
    static const std::map<std::uint32_t, Rule> commands = {
        {ID_RECEIVE_START_RECORDER, Rule::selection},
        {ID_DELETE_START_RECORDER, Rule::selection},
        {ID_DELETE_ALL_START_RECORDER, Rule::moreThanOne},
        {ID_REFRESH_START_RECORDER, Rule::none},
        {ID_RECEIVE_TREND_RECORD, Rule::selection},
        {ID_REFRESH_TREND_RECORDER, Rule::none},
        {ID_DELETE_TREND_RECORD, Rule::selection},
        {ID_RECEIVE_DISTURBANCE_RECORDER, Rule::selection},
        {ID_REFRESH_DISTURBANCE_RECORDER, Rule::none},
        {ID_DELETE_DISTURBANCE_RECORDER, Rule::selectionNotTml3sl},
        {ID_DELETE_ALL_DISTURBANCE_RECORDER, Rule::atLeastOne},
        {ID_RECEIVE_START_SUMMARY, Rule::selection},
        {ID_REFRESH_FAULT_RECORDER, Rule::none},
        {ID_RECEIVE_MEASUREMENT_VALUES, Rule::selection},
        {ID_RECEIVE_STATISTIC_SUMMARY, Rule::selection},
        {ID_REFRESH_STATISTIC_RECORDER, Rule::none},
        {ID_DISPLAY_EVENT_DETAILS, Rule::selection},
        {ID_REFRESH_EVENT_RECORDER, Rule::none},
        {ID_LOGIC_EQUATION_EDITOR, Rule::none},
        {ID_CREATE_ICD_FILE, Rule::none},
        {ID_SEND_IEC_CONFIGURATION, Rule::connected},
        {ID_CREATE_SCD_EXAMPLE, Rule::connected},
        {ID_RECEIVE_ALL_STATISTIC_SUMMARY, Rule::atLeastOne},
        {ID_OPEN_START_RECORDER_FILE, Rule::none},
        {ID_CLEAR_DISPLAYED_LIST, Rule::none},
        {ID_RECEIVE_ALL_DISTURBANCE_RECORDER, Rule::moreThanOne},
        {ID_REFRESH_MESSAGES, Rule::none},
        {ID_DISPLAY_INFORMATION, Rule::category},
        {ID_DISPLAY_WARNINGS, Rule::category},
        {ID_DISPLAY_ERRORS, Rule::category},
        {ID_DELETE_SYSTEM_MESSAGES, Rule::selection},
        {ID_SCADA_CONFIGURATION, Rule::connected},
        {ID_EDIT_COPY, Rule::none},
    };
    return commands;
}

constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 7> HELP_CONTEXTS = {{
    {ID_HELP_DISTURBANCE_RECORDER, 98438},
    {ID_HELP_EVENT_RECORDER, 98449},
    {ID_HELP_FAULT_RECORDER, 98442},
    {ID_HELP_IEC61850, 98459},
    {ID_HELP_LOGIC_FUNCTIONS, 98454},
    {ID_HELP_SCADA, 98500},
    {ID_HELP_SYSTEM_MESSAGES, 98490},
}};

// Links each command to the window it opens; GetListCommandState also uses a match here to tell
// these commands from the forwarded ones.
constexpr std::array<std::pair<std::uint32_t, DocumentKind>, 4> DIAGRAM_COMMANDS = {{
    {ID_VIEW_CHARACTERISTIC, DocumentKind::chart},
    {ID_VIEW_MEASUREMENT_DEVICE, DocumentKind::gauge},
    {ID_VIEW_HISTOGRAM, DocumentKind::histogram},
    {ID_VIEW_PHASE_VECTOR, DocumentKind::vector},
}};

bool IsMessageStyle(std::string_view style)
{
    return style == "systemRecorder" || style == "securityRecorder";
}

} // namespace

namespace CListFrameRules
{

// The tests run from the node's style to its diagram data, and the first match wins. Because the
// callbacks are called only in their own branches, a node with a plain recorder style never
// triggers a version or diagram query.
std::uint32_t GetListToolbar(const dt_list_frame_node& node)
{
    const std::string_view style = node.style;
    if (style == "startRecorder")
        return ListToolbar::START_RECORDER;
    if (style == "eventRecorder")
        return ListToolbar::EVENT_RECORDER;
    if (style == "disturbanceRecorder")
        return ListToolbar::DISTURBANCE_RECORDER;
    // The fault recorder of the older line is a list like any other.
    if (style == "faultRecorder" && node.modelFamily != 1 && node.modelFamily != 2)
        return ListToolbar::FAULT_RECORDER;
    if (style == "trendRecorder")
        return ListToolbar::TREND_RECORDER;
    if (style == "statisticRecorder")
        return ListToolbar::STATISTIC_RECORDER;
    if (IsMessageStyle(style))
    {
        // Without a version callback the version counts as 0.0, which selects the toolbar for
        // older devices.
        const double version = node.servicesVersion ? node.servicesVersion() : 0.0;
        // Versions are compared as the device reports them, with two decimals.
        return version + 1e-9 >= MESSAGE_FILTER_SERVICES_VERSION ? ListToolbar::MESSAGES
                                                                 : ListToolbar::MESSAGES_OLDER_DEVICE;
    }
    if (style == "logicFunctions")
        return ListToolbar::LOGIC_FUNCTIONS;
    if (style == "iec61850")
        return ListToolbar::IEC61850;
    if (style == "scadaConfig")
        return ListToolbar::SCADA;
    // The order is the priority: a node with data for both a chart and a histogram gets the chart
    // toolbar.
    constexpr std::array<std::pair<DocumentKind, std::uint32_t>, 4> DIAGRAMS = {{
        {DocumentKind::chart, ListToolbar::CHART},
        {DocumentKind::vector, ListToolbar::VECTOR},
        {DocumentKind::gauge, ListToolbar::GAUGE},
        {DocumentKind::histogram, ListToolbar::HISTOGRAM},
    }};
    // Calling an empty std::function throws, so the callback is tested before the loop.
    if (node.hasDiagramData)
    {
        for (const auto& [kind, toolbar] : DIAGRAMS)
        {
            if (node.hasDiagramData(kind))
                return toolbar;
        }
    }
    return ListToolbar::OTHER;
}

// The buttons are listed in display order. An id that is no known toolbar gives an empty list
// rather than an error.
std::vector<std::uint32_t> GetToolbarButtons(std::uint32_t toolbar)
{
    switch (toolbar)
    {
    case ListToolbar::START_RECORDER:
        return {ID_RECEIVE_START_RECORDER, ID_RECEIVE_START_SUMMARY,     0, ID_REFRESH_START_RECORDER,  0,
                ID_DELETE_START_RECORDER,  ID_DELETE_ALL_START_RECORDER, 0, ID_OPEN_START_RECORDER_FILE};
    case ListToolbar::EVENT_RECORDER:
        return {ID_DISPLAY_EVENT_DETAILS, 0, ID_REFRESH_EVENT_RECORDER, 0,
                ID_HELP_EVENT_RECORDER,   0, ID_DEVICE_TIME_EVENT};
    case ListToolbar::DISTURBANCE_RECORDER:
        return {ID_RECEIVE_DISTURBANCE_RECORDER,
                ID_RECEIVE_ALL_DISTURBANCE_RECORDER,
                0,
                ID_REFRESH_DISTURBANCE_RECORDER,
                0,
                ID_DELETE_DISTURBANCE_RECORDER,
                ID_DELETE_ALL_DISTURBANCE_RECORDER,
                0,
                ID_HELP_DISTURBANCE_RECORDER,
                0,
                ID_DEVICE_TIME_DISTURBANCE};
    case ListToolbar::FAULT_RECORDER:
        return {ID_RECEIVE_MEASUREMENT_VALUES, 0, ID_REFRESH_FAULT_RECORDER, 0,
                ID_HELP_FAULT_RECORDER,        0, ID_DEVICE_TIME_FAULT};
    case ListToolbar::TREND_RECORDER:
        return {ID_RECEIVE_TREND_RECORD, 0, ID_REFRESH_TREND_RECORDER, 0, ID_DELETE_TREND_RECORD};
    case ListToolbar::STATISTIC_RECORDER:
        return {ID_RECEIVE_STATISTIC_SUMMARY, ID_RECEIVE_ALL_STATISTIC_SUMMARY, 0,
                ID_REFRESH_STATISTIC_RECORDER};
    case ListToolbar::MESSAGES:
        return {ID_REFRESH_MESSAGES,     0, ID_DISPLAY_INFORMATION,    ID_DISPLAY_WARNINGS,
                ID_DISPLAY_ERRORS,       0, ID_DELETE_SYSTEM_MESSAGES, 0,
                ID_HELP_SYSTEM_MESSAGES, 0, ID_DEVICE_TIME_SYSTEM};
    // This variant has no category switches, no delete button and no device time button, unlike
    // MESSAGES.
    case ListToolbar::MESSAGES_OLDER_DEVICE:
        return {ID_REFRESH_MESSAGES, 0, ID_HELP_SYSTEM_MESSAGES};
    case ListToolbar::LOGIC_FUNCTIONS:
        return {ID_LOGIC_EQUATION_EDITOR, 0, ID_MODIFY_PARAMETERS, 0, ID_HELP_LOGIC_FUNCTIONS};
    case ListToolbar::IEC61850:
        return {ID_MODIFY_PARAMETERS,      0, ID_FILE_PRINT,         0, ID_CREATE_ICD_FILE,
                ID_SEND_IEC_CONFIGURATION, 0, ID_CREATE_SCD_EXAMPLE, 0, ID_HELP_IEC61850};
    case ListToolbar::SCADA:
        return {ID_MODIFY_PARAMETERS, 0, ID_FILE_PRINT, 0, ID_SCADA_CONFIGURATION, 0, ID_HELP_SCADA};
    case ListToolbar::CHART:
        return {ID_MODIFY_PARAMETERS, 0, ID_FILE_PRINT, 0, ID_VIEW_CHARACTERISTIC};
    case ListToolbar::VECTOR:
        return {ID_MODIFY_PARAMETERS, 0, ID_FILE_PRINT, 0, ID_VIEW_PHASE_VECTOR};
    case ListToolbar::GAUGE:
        return {ID_MODIFY_PARAMETERS, 0, ID_FILE_PRINT, 0, ID_VIEW_MEASUREMENT_DEVICE};
    case ListToolbar::HISTOGRAM:
        return {ID_MODIFY_PARAMETERS, 0, ID_FILE_PRINT, 0, ID_VIEW_HISTOGRAM};
    case ListToolbar::OTHER:
        return {ID_MODIFY_PARAMETERS, 0, ID_FILE_PRINT};
    case ListToolbar::CHART_FRAME:
        return {ID_CURVE_TYPE,  0, ID_VIEW_PARAMETER_LIST, 0, ID_ADD_REMOVE_CURVES, 0,
                ID_TEXT_LABELS, 0, ID_CHART_COPY,          0, ID_FILE_PRINT};
    case ListToolbar::GAUGE_FRAME:
        return {ID_VIEW_PARAMETER_LIST, 0, ID_GAUGE_COPY};
    case ListToolbar::VECTOR_FRAME:
        return {ID_VIEW_PARAMETER_LIST, 0, ID_CHART_COPY};
    case ListToolbar::HISTOGRAM_FRAME:
        return {ID_VIEW_PARAMETER_LIST, 0, ID_HISTOGRAM_COPY};
    default:
        return {};
    }
}

std::uint32_t GetFrameIcon(DocumentKind kind)
{
    // The switch has no default, so a compiler that checks enum switches can point out a new kind
    // without an icon. A list has no icon here and gives 0.
    switch (kind)
    {
    case DocumentKind::chart:
        return 448;
    case DocumentKind::gauge:
        return 598;
    case DocumentKind::vector:
        return 595;
    case DocumentKind::histogram:
        return 601;
    case DocumentKind::list:
        break;
    }
    return 0;
}

bool IsForwardedCommand(std::uint32_t id)
{
    return ForwardedCommands().contains(id);
}

// The checks go from general to specific: no view, device time button, diagram command, then the
// table of forwarded commands. A command that none of them knows, such as a help button, returns
// the default state: no rule, enabled and not checkable.
dt_frame_command_state GetListCommandState(std::uint32_t id, std::string_view style,
                                           const dt_list_frame_state& state)
{
    dt_frame_command_state result;
    // Without an active view every command leaves its state as it is.
    if (!state.hasView)
        return result;
    // These buttons have a rule but no condition, so they are enabled whenever there is a view,
    // even without a connection.
    if (IsDeviceTimeButton(id))
    {
        result.hasRule = true;
        return result;
    }
    // The starting value is a placeholder; it is read only after GetDiagramCommandKind has
    // returned true and set it.
    DocumentKind kind{};
    if (GetDiagramCommandKind(id, kind))
    {
        // The characteristic is drawn from the parameters; the other windows show device values.
        result.hasRule = kind != DocumentKind::chart;
        result.enabled = kind == DocumentKind::chart || state.connected;
        return result;
    }
    const auto found = ForwardedCommands().find(id);
    if (found == ForwardedCommands().end())
        return result;
    // A case below may still override this: the category rule also depends on the node's style.
    result.hasRule = found->second != Rule::none;
    switch (found->second)
    {
    case Rule::none:
        break;
    case Rule::selection:
        result.enabled = state.hasSelection;
        break;
    case Rule::moreThanOne:
        // With exactly one item this is disabled while atLeastOne is enabled; the "all" commands
        // are split between the two rules.
        result.enabled = state.itemCount > 1;
        break;
    case Rule::atLeastOne:
        result.enabled = state.itemCount >= 1;
        break;
    case Rule::connected:
        result.enabled = state.connected;
        break;
    case Rule::selectionNotTml3sl:
        // On a connection of this type the command stays disabled even with a row selected.
        result.enabled = !state.connectionTml3sl && state.hasSelection;
        break;
    case Rule::category:
        // Only the two message styles have category switches. For another style, such as
        // "eventRecorder", hasRule turns false and the callback is not asked, so the command is
        // reported as unchecked.
        result.hasRule = IsMessageStyle(style);
        result.checkable = true;
        // The callback may be empty, which counts as not shown; it is tested before the call
        // because calling it empty would throw.
        result.checked = result.hasRule && state.categoryShown && state.categoryShown(id);
        break;
    }
    return result;
}

std::uint32_t GetHelpContext(std::uint32_t id)
{
    const auto found = std::find_if(HELP_CONTEXTS.begin(), HELP_CONTEXTS.end(),
                                    [id](const auto& entry) { return entry.first == id; });
    // 0 doubles as the "not a help button" answer, so no entry of the table may use 0 as its
    // context.
    return found != HELP_CONTEXTS.end() ? found->second : 0;
}

// When nothing matches, kind keeps the value the caller gave it, so it may be used only after
// true.
bool GetDiagramCommandKind(std::uint32_t id, DocumentKind& kind)
{
    for (const auto& [command, known] : DIAGRAM_COMMANDS)
    {
        if (command == id)
        {
            kind = known;
            return true;
        }
    }
    return false;
}

bool IsDeviceTimeButton(std::uint32_t id)
{
    // One id for each of the four toolbars that carry such a button; a further one must be added
    // here, or GetListCommandState finds no rule for it.
    return id == ID_DEVICE_TIME_SYSTEM || id == ID_DEVICE_TIME_FAULT || id == ID_DEVICE_TIME_DISTURBANCE ||
           id == ID_DEVICE_TIME_EVENT;
}

} // namespace CListFrameRules
