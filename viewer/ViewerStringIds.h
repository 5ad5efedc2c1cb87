#pragma once

// The numbers of the viewer's texts, read with LoadString (platform/Resources.h). The viewer has a
// table of its own (ViewerEnglishStrings.cpp, linked into the viewer's programs in place of
// Quarrow's): its numbers overlap Quarrow's, so they live in a namespace of their own. The numbers
// are fixed: the viewer's language and OEM libraries are built against them.

#include <cstdint>

namespace Viewer
{

inline constexpr std::uint32_t IDR_MAINFRAME = 128; // the document template text
inline constexpr std::uint32_t IDS_DIGITAL_STATIC_GROUP = 129;
inline constexpr std::uint32_t IDS_FIRST_RECORDER_EXTENSION = 133;
inline constexpr std::uint32_t IDS_SECOND_RECORDER_EXTENSION = 135;
inline constexpr std::uint32_t IDS_TRIGGER_TIME_STAMP = 141; // "Trigger time stamp: %s.%g"
inline constexpr std::uint32_t IDS_THIRD_RECORDER_EXTENSION = 142;
inline constexpr std::uint32_t IDS_FILTER_DISTURBANCE = 144; // brand, extension, extension
inline constexpr std::uint32_t IDS_FILTER_START_RECORDER = 145;
inline constexpr std::uint32_t IDS_FILTER_TREND_RECORDER = 146;
inline constexpr std::uint32_t IDS_FILTER_DSB = 147;
inline constexpr std::uint32_t IDS_FILTER_CFG = 148;
inline constexpr std::uint32_t IDS_FILTER_ALL_RECORDER_PATTERN = 149;
inline constexpr std::uint32_t IDS_INVERT_DIGITAL_CHANNEL = 150;
inline constexpr std::uint32_t IDS_FILTER_ALL_FILES = 151;
inline constexpr std::uint32_t IDS_FILTER_ALL_RECORDER_FILES = 152;
inline constexpr std::uint32_t IDS_COMPANY = 177;
inline constexpr std::uint32_t IDS_COMPANY_SHORT_NAME = 181;
inline constexpr std::uint32_t IDS_EXPORT_ASCII_TITLE = 32803;
inline constexpr std::uint32_t IDS_EXPORT_LOOK_TITLE = 32804;
inline constexpr std::uint32_t IDS_EXPORT_COMTRADE_1997_TITLE = 32805;
inline constexpr std::uint32_t IDS_STRETCH_STATUS_MS = 32806;
inline constexpr std::uint32_t IDS_STRETCH_STATUS = 32807;
inline constexpr std::uint32_t IDS_EXPORT_COMTRADE_2013_TITLE = 32808;
inline constexpr std::uint32_t IDS_APP_TITLE = 57344;
inline constexpr std::uint32_t IDS_SAMPLE_STATUS = 61449;
inline constexpr std::uint32_t IDS_LOADING_FAILED = 61450;
inline constexpr std::uint32_t IDS_LOADING_FAILED_DETAILS = 61451; // identification, date, type, version
inline constexpr std::uint32_t IDS_ANALOG_GROUP = 61452;
inline constexpr std::uint32_t IDS_DIGITAL_CHANGED_GROUP = 61453;
inline constexpr std::uint32_t IDS_DISPLAYED_GROUP = 61454;
inline constexpr std::uint32_t IDS_PAGE_NUMBER = 61456;
inline constexpr std::uint32_t IDS_CHANNELS_TOO_LARGE = 61457;
inline constexpr std::uint32_t IDS_COPY = 61458;
inline constexpr std::uint32_t IDS_UNKNOWN_DATA_SOURCE = 61463;   // the source type
inline constexpr std::uint32_t IDS_READER_LIBRARY_NEEDED = 61464; // the library's name
inline constexpr std::uint32_t IDS_LOGICAL_GROUP = 61466;
inline constexpr std::uint32_t IDS_EDIT_DISPLAY_FACTOR = 61467;
inline constexpr std::uint32_t IDS_VIEW_SETTINGS_WRITE_PROTECTED = 61469;
inline constexpr std::uint32_t IDS_REPLACE_VIEW_SETTINGS = 61470;
inline constexpr std::uint32_t IDS_WRITE_FAILED = 61471;
inline constexpr std::uint32_t IDS_LOAD_VIEW_SETTINGS = 61472;
inline constexpr std::uint32_t IDS_VIEW_SETTINGS_CORRUPT = 61473;
inline constexpr std::uint32_t IDS_FREEZE_VIEW = 61474;
inline constexpr std::uint32_t IDS_REMOVE = 61485;
inline constexpr std::uint32_t IDS_UNKNOWN = 61490;
inline constexpr std::uint32_t IDS_ON = 61491;
inline constexpr std::uint32_t IDS_OFF = 61492;
inline constexpr std::uint32_t IDS_FILTER_TEXT_FILES = 61495;
inline constexpr std::uint32_t IDS_OUTPUT_FILE_NOT_OPENED = 61496;
inline constexpr std::uint32_t IDS_FILTER_LOOK_FILES = 61497;
inline constexpr std::uint32_t IDS_FILTER_COMTRADE_1997 = 61498;
inline constexpr std::uint32_t IDS_OPEN_DISTURBANCE_FILE = 61499;
inline constexpr std::uint32_t IDS_COLOUR_EQUALS_BACKGROUND = 61500;
inline constexpr std::uint32_t IDS_PRODUCT_FAMILY = 61501;
inline constexpr std::uint32_t IDS_FILTER_COMTRADE_2013 = 61502;
inline constexpr std::uint32_t IDS_LOOK_PERIOD_TOO_LARGE = 61503;

} // namespace Viewer
