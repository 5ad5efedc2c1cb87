/*
 * Answers what a command is called, from one constant table that menus and toolbar share. MenuText
 * finds the entry by id and loads its string, and ButtonTooltip trims that same string, so a
 * button and its menu item cannot drift apart.
 */
#include "viewer/app/ViewerCommands.h"

#include "platform/Resources.h"
#include "viewer/ViewerStringIds.h"

#include <algorithm>

namespace ViewerCommand
{

using namespace Viewer;

namespace
{

// Find takes the first entry with a matching id, so an id may appear here only once. The recent
// files, RECENT_FIRST to RECENT_LAST, have no entry and so get null from Find and an empty
// MenuText.
const dt_command COMMANDS[] = {
    {OPEN, IDS_COMMAND_OPEN, false},
    {FREEZE_VIEW, IDS_COMMAND_FREEZE_VIEW, false},
    {EXPORT_ASCII, IDS_COMMAND_ASCII, false},
    {EXPORT_LOOK, IDS_COMMAND_LOOK, false},
    {EXPORT_COMTRADE_1997, IDS_COMMAND_COMTRADE_1997, false},
    {EXPORT_COMTRADE_2013, IDS_COMMAND_COMTRADE_2013, false},
    {PRINT, IDS_COMMAND_PRINT, false},
    {PRINT_PREVIEW, IDS_COMMAND_PRINT_PREVIEW, false},
    {EXIT, IDS_COMMAND_EXIT, false},
    {ADJUST_X_AXIS, IDS_COMMAND_ADJUST_X_AXIS, true},
    {MEASURED_VALUES, IDS_COMMAND_MEASURED_VALUES, true},
    {TIME_AXIS, IDS_COMMAND_TIME_AXIS, true},
    {DIGITAL_CHANNELS, IDS_COMMAND_DIGITAL_CHANNELS, true},
    {SAMPLE_POINTS, IDS_COMMAND_SAMPLE_POINTS, true},
    {GRID, IDS_COMMAND_GRID, true},
    {TIME_SLIDER, IDS_COMMAND_TIME_SLIDER, true},
    {ORIGINAL_SIZE, IDS_COMMAND_ORIGINAL_SIZE, false},
    {ZOOM_IN, IDS_COMMAND_ZOOM_IN, false},
    {ZOOM_OUT, IDS_COMMAND_ZOOM_OUT, false},
    {AXIS_STRETCHING, IDS_COMMAND_AXIS_STRETCHING, true},
    {STRETCH_TIME_AXIS, IDS_COMMAND_STRETCH_TIME_AXIS, false},
    {EDIT_PREFERENCES, IDS_COMMAND_EDIT_PREFERENCES, false},
    {HELP, IDS_COMMAND_HELP, false},
    {ABOUT, IDS_COMMAND_ABOUT, false},
};

} // namespace

std::span<const dt_command> Commands()
{
    return COMMANDS;
}

const dt_command* Find(std::uint32_t id)
{
    const auto found = std::find_if(std::begin(COMMANDS), std::end(COMMANDS),
                                    [id](const dt_command& c) { return c.id == id; });
    return found != std::end(COMMANDS) ? found : nullptr;
}

std::string MenuText(std::uint32_t id)
{
    const dt_command* command = Find(id);
    return command != nullptr ? LoadString(command->textId) : std::string();
}

std::string ButtonTooltip(std::uint32_t id)
{
    if (id == 0 || id == static_cast<std::uint32_t>(-1))
        return {};
    std::string text = MenuText(id);
    // The shortcut goes first, because it hides the dots from the loop below: "&Print...\tCtrl+P"
    // becomes "&Print...", then "Print...", then "Print". Without a tab, find returns npos and
    // substr keeps the whole text.
    text = text.substr(0, text.find('\t'));
    std::erase(text, '&');
    while (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace ViewerCommand
