#include "platform/EnglishStrings.h"

#include "platform/StringIds.h"

namespace
{

// Ordered by number; a language library translates the same numbers.
const dt_resource_string STRINGS[] = {
    {IDR_MAINFRAME, "Omnivel"},
    {IDS_PARAMETER_DESCRIPTION, "%s Parameter"},
    {IDS_LANGUAGE_CHANGED_AFTER_RESTART, "Language will be changed after restart of the application."},
    {IDS_OPEN_PARAMETER_FILE, "Open Parameterfile"},
    {IDS_SAVE_MODIFICATIONS, "Save modifications to \"%s\"?"},
    {IDS_COLUMN_NAME, "Name"},
    {IDS_COLUMN_VALUE, "Value"},
    {IDS_CHECK_PLAUSIBILITY, "Check plausibility over all parameters..."},
    {IDS_SAVE_IMPLAUSIBLE_QUESTION,
     "Warning!\nAt least one parameter is implausible. Please resolve this problem before saving.\n\nDo you "
     "want so save this implausible data nevertheless?"},
    {IDS_DISCREPANCY_FOUND, "Warning!\nAt least one parameter discrepancy found."},
    {IDS_TRANSFER_PARAMETERS_TO_DEVICE, "Transfer Parameters to Device"},
    {IDS_TRANSFER_ALL_PARAMETERS, "Transfer ALL Parameters..."},
    {IDS_RECEIVE_DATA_FROM_DEVICE, "Receive Data from Device"},
    {IDS_RECEIVE_DEVICE_MODEL, "Receive Device Model..."},
    {IDS_RECEIVE_ALL_PARAMETERS, "Receive all Parameters..."},
    {IDS_RECEIVE_DISTURBANCE_DATA, "Receive Disturbance Data"},
    {IDS_RECEIVE_DISTURBANCE_NUMBER, "Receive Disturbance Number \"%s\" ... "},
    {IDS_UNTITLED, "Untitled"},
    {IDS_ORIGIN_UNKNOWN, "unknown"},
    {IDS_SAVE_NEW_DATA, "Save new data to a file?"},
    {IDS_SEND_MODIFICATIONS_QUESTION,
     "Modified parameter settings will be written to a file.\n\nSend the modification also to the device?"},
    {IDS_DELETE_RECORDER_DATA, "Delete Recorder Data"},
    {IDS_TRANSFER_MODIFIED_PARAMETERS, "Transfer modified parameters (Count: %d) ..."},
    {IDS_TOOLTIP_APPLY_AND_CLOSE, "Apply modification and close dialog"},
    {IDS_TOOLTIP_CLOSE_DIALOG, "Close this dialog"},
    {IDS_TOOLTIP_DIALOG_HELP, "Display help text for this dialog"},
    {IDS_PARAMETER_SYSTEM_OPENED, "Parameter System on the device is already opened by another application!"},
    {IDS_DISCREPANCY_AFTER_CHECK,
     "Warning!\nAt least one parameter discrepancy found after checking settings."},
    {IDS_NO_MODEL_FOR_FILE, "No valid device model found for the selected Parameter file\nDevicetype: "
                            "\"%s\"\nDeviceversion: \"%s\""},
    {IDS_DOWNLOAD_MODEL_QUESTION,
     "No valid device model found for current Parameter data\nDevicetype: \"%s\"\nDeviceversion: "
     "\"%s\"\n\nDownload the device model from the connected device?"},
    {IDS_ORIGIN_DEVICE, "Originally received from device"},
    {IDS_ORIGIN_FILE, "Originally loaded from file"},
    {IDS_MAYBE_INVALID_DEVICE_PASSWORD, "Maybe invalid device password."},
    {IDS_RECEIVE_DEVICE_MODEL_LANGUAGE, "Receive Device Model Language (\"%s\")..."},
    {IDS_ALL_FILES, "All Files"},
    {IDS_CONVERT_VERSION_QUESTION, "A different version type was selected!\n\nShall the \"%s\" parameter "
                                   "data be converted\nfrom version \"%s\" to version \"%s\" ?"},
    {IDS_CONVERT_ADDED_TIP, "Additional new parameter with default value."},
    {IDS_CONVERT_DELETED_TIP, "Deleted parameter which is no longer available."},
    {IDS_CONVERT_CAPTION, "Convert \"%s\" Parameters (from version \"%s\" to version \"%s\")"},
    {IDS_CONVERT_SUMMARY, "Successfully converted values: %d    Added parameters (default values): %d    "
                          "Deleted parameters (no longer available): %d"},
    {IDS_CONVERT_ADDED, "Added"},
    {IDS_CONVERT_DELETED, "Deleted"},
    {IDS_CONVERT_PARAMETERFILE, "Convert Parameterfile..."},
    {IDS_DEVICE_NO_LONGER_SUPPORTED, "Communication with the connected device is no longer supported by this "
                                     "\"%s\"!\n\nPlease use an updated version of \"%s\"."},
    {IDS_CONVERT_RESET_TIP, "Implausible and invisible parameter reset to default value"},
    {IDS_MAKER_NAME, "Vantrel Vok"},
    {IDS_PRODUCT_FAMILY, "Kestrion"},
    {IDS_VIEWER_TITLE, "Tracent"},
    {IDS_TYPECODE_MISMATCH, "Warning, Typecode mismatch!!\nAt least one implausible value found in\nDevice "
                            "Configuration (Typecode) definition!\n\nCheck the Device Configuration "
                            "(Typecode) for implausible values\nand select the correct configuration."},
    {IDS_PARAMETER_EXTENSION, "KsnPara"},
    {IDS_DISTURBANCE_EXTENSION, "KsnDr"},
    {IDS_DEFAULT_RAS_ENTRY, "Kestrion Direct Connection"},
    {IDS_PARAMETER_NOT_ENABLED, "Parameter on the device is currently not enabled for editing"},
    {IDS_CANNOT_MODIFY_PARAMETER, "Cannot modify the following parameter on the device:\n\nParameter Name: "
                                  "\t%s\nParameter Value: \t%s\nError Reason: \t%s"},
    {IDS_START_RECORDER_EXTENSION, "KsnSr"},
    {IDS_TREND_RECORDER_EXTENSION, "KsnTr"},
    {IDS_DELETE_RECORDS, "Delete Record(s)"},
    {IDS_RECEIVE_TREND_RECORDER, "Receive Trend Recorder"},
    {IDS_OLD_FORMAT_QUESTION, "Current parameter file is in an old format.\r\nIt will be saved in a new file "
                              "format.\r\n\r\nSave file with the new format?"},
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
    {IDS_ALL_PARAMETER_FILES, "All Parameter Files"},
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
