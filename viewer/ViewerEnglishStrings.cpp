// The viewer's English texts. Linked into the viewer's programs as an object file, this table takes
// the place of Quarrow's (platform/EnglishStrings.cpp), whose numbers overlap the viewer's.
#include "platform/EnglishStrings.h"

#include "viewer/ViewerStringIds.h"

namespace
{

using namespace Viewer;

// Ordered by number; a language library translates the same numbers.
const dt_resource_string STRINGS[] = {
    {IDR_MAINFRAME, "Tracent\n\nTracen\n\n\nTracent.Document\nTracen Document"},
    {IDS_DIGITAL_STATIC_GROUP, "Digital channels (static)"},
    {IDS_FIRST_RECORDER_EXTENSION, "KsnDr"},
    {IDS_SECOND_RECORDER_EXTENSION, "KsnSr"},
    {IDS_TRIGGER_TIME_STAMP, "Trigger time stamp: %s.%g"},
    {IDS_THIRD_RECORDER_EXTENSION, "KsnTr"},
    {IDS_FILTER_DISTURBANCE, "%s Disturbance (*.%s)|*.%s|"},
    {IDS_FILTER_START_RECORDER, "%s Start Recorder (*.%s)|*.%s|"},
    {IDS_FILTER_TREND_RECORDER, "%s Trend Recorder (*.%s)|*.%s|"},
    {IDS_FILTER_DSB, "Disturbance Files (*.dsb)|*.dsb|"},
    {IDS_FILTER_CFG, "Comtrade Files (*.cfg)|*.cfg|"},
    {IDS_FILTER_ALL_RECORDER_PATTERN,
     "(*.dsb;*.%s;*.%s;*.%s;*.%s;*.%s;*.cfg)|*.dsb; *.%s; *.%s; *.%s; *.%s; *.%s; *.cfg|"},
    {IDS_INVERT_DIGITAL_CHANNEL, "In&vert Digital Channel"},
    {IDS_FILTER_ALL_FILES, "All Files"},
    {IDS_FILTER_ALL_RECORDER_FILES, "All Recorder Files"},
    {IDS_COMPANY, "Vok"},
    {IDS_COMPANY_SHORT_NAME, "Vok"},
    {IDS_EXPORT_ASCII_TITLE, "Export values to ASCII file"},
    {IDS_EXPORT_LOOK_TITLE, "Export binary data for Look"},
    {IDS_EXPORT_COMTRADE_1997_TITLE, "Export ASCII data for COMTRADE 1997"},
    {IDS_STRETCH_STATUS_MS, "Sample %d : %d    (%d)        Time %5.2lfms : %5.2lfms   (%5.2lfms)"},
    {IDS_STRETCH_STATUS, "Sample %d : %d    (%d)        Time %s : %s   (%s)"},
    {IDS_EXPORT_COMTRADE_2013_TITLE, "Export ASCII data for COMTRADE 2013"},
    {IDS_APP_TITLE, "Tracent"},
    {IDS_SAMPLE_STATUS, "Sample %d (%s)"},
    {IDS_LOADING_FAILED, "Loading file failed!"},
    {IDS_LOADING_FAILED_DETAILS, "Loading file failed!\n%s\n%s\nFile type: %d\nVersion: %d"},
    {IDS_ANALOG_GROUP, "Analog channels"},
    {IDS_DIGITAL_CHANGED_GROUP, "Digital channels (changed)"},
    {IDS_DISPLAYED_GROUP, "Displayed channels"},
    {IDS_PAGE_NUMBER, "Page %d / %d"},
    {IDS_CHANNELS_TOO_LARGE, "Attention!\nChannels are scaled too large!\nThey do not fit on a print "
                             "page!\n\nCorrect the problem in the program preferences!"},
    {IDS_COPY, "Copy"},
    {IDS_UNKNOWN_DATA_SOURCE, "Unknown data source!\nType info = %d"},
    {IDS_READER_LIBRARY_NEEDED, "The DLL\n<%s>\nis needed to read from this file!\nPlease install this DLL!"},
    {IDS_LOGICAL_GROUP, "Logical channels"},
    {IDS_EDIT_DISPLAY_FACTOR, "Edit display factor"},
    {IDS_VIEW_SETTINGS_WRITE_PROTECTED, "View settings are write protected!"},
    {IDS_REPLACE_VIEW_SETTINGS, "Replace existing view settings?"},
    {IDS_WRITE_FAILED, "Write failed!"},
    {IDS_LOAD_VIEW_SETTINGS, "Load corresponding view settings (frozen view)?"},
    {IDS_VIEW_SETTINGS_CORRUPT, "Loading of view settings failed!\n(File corrupt?)"},
    {IDS_FREEZE_VIEW, "You have made changes to your workspace.\nFreeze view?"},
    {IDS_REMOVE, "Remove"},
    {IDS_UNKNOWN, "Unknown"},
    {IDS_ON, "On"},
    {IDS_OFF, "Off"},
    {IDS_FILTER_TEXT_FILES, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"},
    {IDS_OUTPUT_FILE_NOT_OPENED, "Error!\nUnable to open output file!"},
    {IDS_FILTER_LOOK_FILES, "Look Files (*.lok)|*.lok|All Files (*.*)|*.*||"},
    {IDS_FILTER_COMTRADE_1997, "COMTRADE 1997 CFG Files (*.cfg)|*.cfg|All Files (*.*)|*.*||"},
    {IDS_OPEN_DISTURBANCE_FILE, "Open Disturbance File"},
    {IDS_COLOUR_EQUALS_BACKGROUND,
     "This color cannot be chosen. Channel and background color must not be equal."},
    {IDS_PRODUCT_FAMILY, "Kestrion"},
    {IDS_FILTER_COMTRADE_2013, "COMTRADE 2013 CFF Files (*.cff)|*.cff|All Files (*.*)|*.*||"},
    {IDS_LOOK_PERIOD_TOO_LARGE,
     "Error!\nThe sample period of this recording is too long for a Look file (at most 2.147 s)!"},
};

} // namespace

std::span<const dt_resource_string> EnglishStrings()
{
    // The span points at the array itself and copies nothing. The array has static storage, so the
    // span stays valid for the whole run, and its length follows from the array, so a new row
    // needs no count to be changed.
    return STRINGS;
}

// The viewer's table has no images of its own. The function still has to be defined, because this
// object file stands in for the other table, which supplies both functions to the linker.
std::span<const dt_resource_image> EnglishImages()
{
    // An empty span has size 0, so a loop over it runs no times; its data pointer is null and must
    // not be read.
    return {};
}
