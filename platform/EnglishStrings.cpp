#include "platform/EnglishStrings.h"

#include "platform/StringIds.h"

namespace
{

// Ordered by number; a language library translates the same numbers.
const dt_resource_string STRINGS[] = {
    {IDR_MAINFRAME, "Omnivel"},
    {IDS_PARAMETER_DESCRIPTION, "%s Parameter"},
    {IDS_LANGUAGE_CHANGED_AFTER_RESTART, "Language will be changed after restart of the application."},
    {IDS_TRANSFER_PARAMETERS_TO_DEVICE, "Transfer Parameters to Device"},
    {IDS_TRANSFER_ALL_PARAMETERS, "Transfer ALL Parameters..."},
    {IDS_RECEIVE_DATA_FROM_DEVICE, "Receive Data from Device"},
    {IDS_RECEIVE_DEVICE_MODEL, "Receive Device Model..."},
    {IDS_RECEIVE_ALL_PARAMETERS, "Receive all Parameters..."},
    {IDS_TRANSFER_MODIFIED_PARAMETERS, "Transfer modified parameters (Count: %d) ..."},
    {IDS_TOOLTIP_APPLY_AND_CLOSE, "Apply modification and close dialog"},
    {IDS_TOOLTIP_CLOSE_DIALOG, "Close this dialog"},
    {IDS_TOOLTIP_DIALOG_HELP, "Display help text for this dialog"},
    {IDS_PARAMETER_SYSTEM_OPENED, "Parameter System on the device is already opened by another application!"},
    {IDS_MAYBE_INVALID_DEVICE_PASSWORD, "Maybe invalid device password."},
    {IDS_RECEIVE_DEVICE_MODEL_LANGUAGE, "Receive Device Model Language (\"%s\")..."},
    {IDS_ALL_FILES, "All Files"},
    {IDS_DEVICE_NO_LONGER_SUPPORTED, "Communication with the connected device is no longer supported by this "
                                     "\"%s\"!\n\nPlease use an updated version of \"%s\"."},
    {IDS_MAKER_NAME, "Vantrel Vok"},
    {IDS_PRODUCT_FAMILY, "Kestrion"},
    {IDS_VIEWER_TITLE, "Tracent"},
    {IDS_PARAMETER_EXTENSION, "KsnPara"},
    {IDS_DISTURBANCE_EXTENSION, "KsnDr"},
    {IDS_DEFAULT_RAS_ENTRY, "Kestrion Direct Connection"},
    {IDS_PARAMETER_NOT_ENABLED, "Parameter on the device is currently not enabled for editing"},
    {IDS_CANNOT_MODIFY_PARAMETER, "Cannot modify the following parameter on the device:\n\nParameter Name: "
                                  "\t%s\nParameter Value: \t%s\nError Reason: \t%s"},
    {IDS_START_RECORDER_EXTENSION, "KsnSr"},
    {IDS_TREND_RECORDER_EXTENSION, "KsnTr"},
    {IDS_SINGLE_LINE_DIAGRAM, "Single-line Diagram"},
    {IDS_PARAMETER_SYSTEM_LOCKED, "Parameter System on the device is currently locked! Please wait."},
    {IDS_START_RECORDER_FILE, "Start Recorder File"},
    {IDS_ADAPTIVE_VALUES, "Adapt. Values"},
    {IDS_SINGLE_LINE_SLVP_FORMAT, "Single-line (SLVP Format)"},
    {IDS_VIEWER_NAME, "Tracent"},
    {IDS_PRODUCT_FAMILY2, "Kestrion"},
    {IDS_PAGE_EXTENSION, "KsnPage"},
    {IDS_SCADA_MAP_EXTENSION, "KsnSMap"},
    {IDS_SCADA_MAPPING_FILE, "SCADA Mapping File"},
    {IDS_CHANGE_BACK_TO_DIP, "Change back to DIP is not allowed."},
    {IDS_SOFTWARE_CHANGE_ON_DIP, "Software-Change on DIP-Device."},
    {IDS_APP_TITLE, "Omnivel"},
};

} // namespace

std::span<const dt_resource_string> EnglishStrings()
{
    return STRINGS;
}

std::span<const dt_resource_image> EnglishImages()
{
    return {};
}
