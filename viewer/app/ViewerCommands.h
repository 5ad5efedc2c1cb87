#pragma once

// The commands of the viewer's menus and toolbar: their ids, texts and shortcuts, the order of the
// toolbar, and the tooltip a toolbar button shows.

#include <cstdint>
#include <span>
#include <string>

namespace ViewerCommand
{

inline constexpr std::uint32_t OPEN = 32771;
inline constexpr std::uint32_t TIME_AXIS = 32772;
inline constexpr std::uint32_t AXIS_STRETCHING = 32774;
inline constexpr std::uint32_t ORIGINAL_SIZE = 32775;
inline constexpr std::uint32_t STRETCH_TIME_AXIS = 32776;
inline constexpr std::uint32_t SAMPLE_POINTS = 32777;
inline constexpr std::uint32_t MEASURED_VALUES = 32778;
inline constexpr std::uint32_t GRID = 32780;
inline constexpr std::uint32_t ADJUST_X_AXIS = 32783;
inline constexpr std::uint32_t ZOOM_OUT = 32793;
inline constexpr std::uint32_t ZOOM_IN = 32797;
inline constexpr std::uint32_t FREEZE_VIEW = 32798;
inline constexpr std::uint32_t EDIT_PREFERENCES = 32799;
inline constexpr std::uint32_t TIME_SLIDER = 32800;
inline constexpr std::uint32_t DIGITAL_CHANNELS = 32802;
inline constexpr std::uint32_t EXPORT_ASCII = 32803;
inline constexpr std::uint32_t EXPORT_LOOK = 32804;
inline constexpr std::uint32_t EXPORT_COMTRADE_1997 = 32805;
inline constexpr std::uint32_t EXPORT_COMTRADE_2013 = 32808;
inline constexpr std::uint32_t PRINT = 57607;
inline constexpr std::uint32_t PRINT_PREVIEW = 57609;
inline constexpr std::uint32_t RECENT_FIRST = 57616;
inline constexpr std::uint32_t RECENT_LAST = 57624;
inline constexpr std::uint32_t ABOUT = 57664;
inline constexpr std::uint32_t EXIT = 57665;
inline constexpr std::uint32_t HELP = 57670;

// 0 stands for a separator.
inline constexpr std::uint32_t TOOLBAR[] = {OPEN,
                                            0,
                                            FREEZE_VIEW,
                                            0,
                                            ADJUST_X_AXIS,
                                            MEASURED_VALUES,
                                            TIME_AXIS,
                                            DIGITAL_CHANNELS,
                                            0,
                                            SAMPLE_POINTS,
                                            GRID,
                                            0,
                                            TIME_SLIDER,
                                            0,
                                            ORIGINAL_SIZE,
                                            ZOOM_IN,
                                            ZOOM_OUT,
                                            0,
                                            AXIS_STRETCHING,
                                            STRETCH_TIME_AXIS,
                                            0,
                                            PRINT,
                                            0,
                                            HELP};

struct dt_command
{
    std::uint32_t id;
    std::uint32_t textId; // the menu text, with its shortcut after a tab
    bool checkable;
};

// Every command of the menus but the recent files.
std::span<const dt_command> Commands();
const dt_command* Find(std::uint32_t id);
// The menu text of the command; empty for an unknown id.
std::string MenuText(std::uint32_t id);
// The tooltip of a toolbar button: the menu text without "&", its shortcut and trailing dots;
// empty for a button without a command.
std::string ButtonTooltip(std::uint32_t id);

} // namespace ViewerCommand
