/*
 * Holds the program's built-in English texts as one table of number and text pairs and hands it
 * out, together with an image list that is empty here, as read-only views. The table is fixed when
 * the program is built, so there is no loading step and no state that changes. A caller takes a
 * view and picks entries by the numbers from StringIds.h. Those numbers are the link to the
 * translations: a text may be reworded here freely, but moving a text to another number also
 * changes which translation belongs to it.
 */
#include "platform/EnglishStrings.h"

#include "platform/StringIds.h"

namespace
{

// Ordered by number within each block; a language library translates the same numbers.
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
    {IDS_NO_CONNECTION_INFORMATION,
     "There is no connection information available!\n\nDo you want to start the Connection Settings?"},
    {IDS_RECEIVE_DISTURBANCE_DATA, "Receive Disturbance Data"},
    {IDS_RECEIVE_DISTURBANCE_NUMBER, "Receive Disturbance Number \"%s\" ... "},
    {IDS_DISPLAY_RECEIVED_DATA, "Do you want to display the received data with \"%s\"?"},
    {IDS_DISTURBANCE_FILES_FILTER, "%s Disturbance Files (*.%s)|*.%s|All Files (*.*)|*.*||"},
    {IDS_ONLY_FROM_CONNECTED_DEVICE,
     "This information is only available from a connected device.\n\nDo you want to connect with a device?"},
    {IDS_NOT_STANDARD_SETTINGS_WARNING,
     "Warning:\nThe following value(s) are not standard settings for a direct serial connection: \n%s\nDo "
     "you want to ignore this warning and connect?"},
    {IDS_DEVICE_TYPE_NOT_SERIAL_MODEM, " - Device type is not \"serial modem\""},
    {IDS_CONNECTION_TYPE_NOT_DIRECT, " - Connection type is not \"direct connection\""},
    {IDS_NET_PROTOCOL_NOT_IP, " - Net protocol is not \"IP protocol\""},
    {IDS_FRAMING_NOT_PPP, " - Framing protocol is not \"PPP connection\""},
    {IDS_BAUD_RATE_NOT, " - Baud rate is not \"%s\""},
    {IDS_UNTITLED, "Untitled"},
    {IDS_ORIGIN_UNKNOWN, "unknown"},
    {IDS_SAVE_NEW_DATA, "Save new data to a file?"},
    {IDS_NO_VALID_DEVICE_NAME, "No valid device name!"},
    {IDS_CANNOT_CONNECT_SERVICES,
     "Cannot connect to device communication services at TCP/IP address \"%s\" and port \"%d\"!"},
    {IDS_OVERWRITE_ALL_QUESTION, "Shall ALL parameters in the device be overwritten?"},
    {IDS_SAVE_AFTER_TRANSFER_QUESTION,
     "Parameters were successfully modified in the device.\n\nIt is recommended to save the modification to "
     "a file too.\n\nSave modifications to \"%s\" ?"},
    {IDS_UPDATE_SUCCESSFUL, "Update parameters into device successful."},
    {IDS_SEND_MODIFICATIONS_QUESTION,
     "Modified parameter settings will be written to a file.\n\nSend the modification also to the device?"},
    {IDS_UPDATE_FAILURE, "Failure during update parameters into device!"},
    {IDS_DELETE_RECORDER_DATA, "Delete Recorder Data"},
    {IDS_OVERWRITE_MODIFIED_QUESTION, "Shall the modified parameters in the device be overwritten?"},
    {IDS_TRANSFER_MODIFIED_PARAMETERS, "Transfer modified parameters (Count: %d) ..."},
    {IDS_TOOLTIP_APPLY_AND_CLOSE, "Apply modification and close dialog"},
    {IDS_TOOLTIP_CLOSE_DIALOG, "Close this dialog"},
    {IDS_TOOLTIP_DIALOG_HELP, "Display help text for this dialog"},
    {IDS_INVALID_FILE_DEVICE_TYPE,
     "Invalid Parameter file for the connected device:\n\nFile device type: %s\nConnected Device type: %s"},
    {IDS_INVALID_FILE_DEVICE_VERSION, "Invalid Parameter file for the connected device:\n\nFile device "
                                      "version: %s\nConnected Device version: %s"},
    {IDS_PARAMETER_SYSTEM_OPENED, "Parameter System on the device is already opened by another application!"},
    {IDS_DISCREPANCY_AFTER_CHECK,
     "Warning!\nAt least one parameter discrepancy found after checking settings."},
    {IDS_RESULT_SEND_REQUEST, "Send Request"},
    {IDS_RESULT_SUCCESSFUL_RESPONSE, "Successful Response"},
    {IDS_RESULT_FAULT_RESPONSE, "Fault Response"},
    {IDS_RESULT_TIMEOUT, "Timeout"},
    {IDS_RESULT_USER_ABORT, "User abort"},
    {IDS_RESULT_NO_RESPONSE, "No Response"},
    {IDS_RESULT_DISCONNECTED, "Disconnected"},
    {IDS_RESULT_UNKNOWN, "Unknown"},
    {IDS_NO_MODEL_FOR_FILE, "No valid device model found for the selected Parameter file\nDevicetype: "
                            "\"%s\"\nDeviceversion: \"%s\""},
    {IDS_DOWNLOAD_MODEL_QUESTION,
     "No valid device model found for current Parameter data\nDevicetype: \"%s\"\nDeviceversion: "
     "\"%s\"\n\nDownload the device model from the connected device?"},
    {IDS_ORIGIN_DEVICE, "Originally received from device"},
    {IDS_ORIGIN_FILE, "Originally loaded from file"},
    {IDS_TYPE_MISMATCH,
     "Type mismatch!\nThe parameter data which shall be sent into the device\ndoes not comply with the "
     "connected device!\n\nTypecode of the connected device:\n%s\n\nTypecode of the local parameter "
     "data:\n%s\n\nNo parameter modification will be sent to the device."},
    {IDS_TYPECODE_IDENTICAL_BUT_NOT_MATCHING,
     "Device configuration (Typecode) seems identical,\nbut it does not match with hard- and "
     "software\nconfiguration from the connected device!\n\nNo parameter modification will be sent to the "
     "device."},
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
    {IDS_START_RECORDER_FILES_FILTER, "%s Start Recorder Files (*.%s)|*.%s|All Files (*.*)|*.*||"},
    {IDS_TYPECODE_MISMATCH, "Warning, Typecode mismatch!!\nAt least one implausible value found in\nDevice "
                            "Configuration (Typecode) definition!\n\nCheck the Device Configuration "
                            "(Typecode) for implausible values\nand select the correct configuration."},
    {IDS_PARAMETER_EXTENSION, "KsnPara"},
    {IDS_DISTURBANCE_EXTENSION, "KsnDr"},
    {IDS_DEFAULT_RAS_ENTRY, "Kestrion Direct Connection"},
    {IDS_CANNOT_CONNECT_ADDRESS,
     "Cannot connect to the necessary TCP/IP address \"%s\" and port \"%d\"!\n(System Errorcode: "
     "%d)\n\nPlease check the connection settings or the current network configuration."},
    {IDS_PARAMETER_NOT_ENABLED, "Parameter on the device is currently not enabled for editing"},
    {IDS_CANNOT_MODIFY_PARAMETER, "Cannot modify the following parameter on the device:\n\nParameter Name: "
                                  "\t%s\nParameter Value: \t%s\nError Reason: \t%s"},
    {IDS_START_RECORDER_EXTENSION, "KsnSr"},
    {IDS_TREND_RECORDER_FILES_FILTER, "%s Trend Recorder Files (*.%s)|*.%s|All Files (*.*)|*.*||"},
    {IDS_TREND_RECORDER_EXTENSION, "KsnTr"},
    {IDS_DELETE_RECORDS, "Delete Record(s)"},
    {IDS_RECEIVE_TREND_RECORDER, "Receive Trend Recorder"},
    {IDS_OLD_FORMAT_QUESTION, "Current parameter file is in an old format.\r\nIt will be saved in a new file "
                              "format.\r\n\r\nSave file with the new format?"},
    {IDS_SINGLE_LINE_DIAGRAM, "Single-line Diagram"},
    {IDS_PARAMETER_SYSTEM_LOCKED, "Parameter System on the device is currently locked! Please wait."},
    {IDS_START_RECORDER_FILE, "Start Recorder File"},
    {IDS_ADAPTIVE_VALUES, "Adapt. Values"},
    {IDS_SERIAL_USB_CONNECTION, "Serial/USB: %s"},
    {IDS_DEVICE_NOT_AVAILABLE,
     "Device \'%s\' currently not available!\n\nPlease check the Device Connection settings."},
    {IDS_CONNECTION_NOT_INSTALLED, "Connection for device \'%s\' is currently not installed!\n\nPlease "
                                   "install it in the Device Connection settings."},
    {IDS_USB_DEVICE_NOT_AVAILABLE,
     "USB Device at port \'%s\' currently not available!\nPlease check the Device Connection settings."},
    {IDS_SINGLE_LINE_SLVP_FORMAT, "Single-line (SLVP Format)"},
    {IDS_VIEWER_NAME, "Tracent"},
    {IDS_PRODUCT_FAMILY2, "Kestrion"},
    {IDS_PAGE_EXTENSION, "KsnPage"},
    {IDS_SETTINGS_NOT_POSSIBLE_CONNECTED, "Settings for Serial or USB connection currently not possible, "
                                          "because connection \'%s\' is already connected."},
    {IDS_USE_ESTABLISHED_CONNECTION,
     "There is already a Serial or USB connection ‘%s’ established.\nShall this connection be used?"},
    {IDS_OTHER_CONNECTION_ESTABLISHED, "There is already a Serial or USB connection ‘%s’ established but "
                                       "with other settings!\nDisconnect this established connection?"},
    {IDS_MORE_THAN_ONE_DEVICE, "More than one device is checked for this connection!"},
    {IDS_SLAVE_ADDRESS_ENTRY, "%s, Slave Address %d"},
    {IDS_INVALID_SERIAL_PORT, "Unknown or invalid serial port COM%d."},
    {IDS_PORT_IN_USE, "COM%d in use by another application."},
    {IDS_CANNOT_CONNECT_TML3, "Cannot connect to TML3/SL/ZUP Device on COM%d, Slave Address %d."},
    {IDS_RECEIVE_FAILED, "User abort or error while receiving data from the device.\nData not completely "
                         "received from the device."},
    {IDS_LOCAL_DEVICE, "Local Device"},
    {IDS_REMOTE_DEVICE, "Remote Device"},
    {IDS_SCADA_MAP_EXTENSION, "KsnSMap"},
    {IDS_SCADA_MAPPING_FILE, "SCADA Mapping File"},
    {IDS_ALL_PARAMETER_FILES, "All Parameter Files"},
    {IDS_BUTTON_SAVE, "&Save"},
    {IDS_BUTTON_DONT_SAVE, "Do&n\'t Save"},
    {IDS_BUTTON_OVERWRITE_IN_DEVICE, "&Yes, Overwrite in the Device"},
    {IDS_BUTTON_NO, "&No"},
    {IDS_CANNOT_CONNECT_ZU_LINE, "Cannot connect to ZU Line (V2) Device on COM%d."},
    {IDS_ZUC_VERSION_MISMATCH, "ZUC communication version mismatch. This ZUC communication version is not "
                               "supported by this Omnivel release."},
    {IDS_ZUC_INTERNAL_ERROR, "ZUC communication reported an internal error."},
    {IDS_CHANGE_BACK_TO_DIP, "Change back to DIP is not allowed."},
    {IDS_SOFTWARE_CHANGE_ON_DIP, "Software-Change on DIP-Device."},
    {IDS_CMD_RECEIVE_FROM_DEVICE,
     "Load current data (measured + parameter values) from the device\nReceive Data from the Device"},
    {IDS_CMD_TRANSFER_MODIFIED_PARAMETERS, "Transfer only the currently modified parameter values into the "
                                           "device\nTransfer only modified Parameters into the Device"},
    {IDS_CMD_TRANSFER_ALL_PARAMETERS, "Transfer ALL parameter values of the currently active parameter data "
                                      "into the device\nTransfer ALL Parameters into the Device"},
    {IDS_APP_TITLE, "Omnivel"},
    // Device access: password checks and changes, the password dialogs.
    {IDS_PASSWORD_CHECK_FAILURE, "Failure during device password check!\n\nDetails: %s\n%s"},
    {IDS_PASSWORD_CHANGED, "Device Password changed successfully."},
    {IDS_PASSWORD_NOT_CHANGED, "Device Password not changed!"},
    {IDS_PREVIOUS_CALL_BUSY, "A previous service call is busy"},
    {IDS_DEACTIVATE_AUTO_REFRESH_QUESTION,
     "\nIt is recommended to deactivate auto refresh.\nDo you want to deactivate auto refresh?"},
    {IDS_NO_RESPONSE_FROM_DEVICE, "No response from device."},
    {IDS_SECONDS, "Seconds"},
    {IDS_CHANGE_PASSWORD_FOR_LEVEL, "Change Password for Access Level \"%s\""},
    {IDS_ENTER_PASSWORD_FOR_LEVEL, "Enter Password for Access Level \"%s\""},
    {IDS_INVALID_PASSWORD, "Invalid Password!"},
    {IDS_MAXIMUM_CHARACTERS, "A maximum of %d characters can be entered."},
    {IDS_ENTER_LOCAL_CONNECTION_PASSWORD, "Enter Password for Local Device Connection (e.g. via USB)"},
    {IDS_ENTER_REMOTE_CONNECTION_PASSWORD, "Enter Password for Remote Device Connection (e.g. via Ethernet)"},
    {IDS_ENTER_DEVICE_PASSWORD, "Enter password to make changes on the device"},
    {IDS_DISABLE_PASSWORD_QUESTION, "Disable password?"},
};

} // namespace

// The view points into the table and copies nothing; the table has static storage, so the view may
// be kept while the program runs. Many texts hold %s and %d placeholders, whose kind and order are
// part of what a caller relies on. IDS_CANNOT_CONNECT_ADDRESS takes a text and then two numbers,
// address, port and system error code. IDS_CONVERT_SUMMARY takes three numbers, converted, added
// and deleted, where a swapped order would still look valid. The files filters take the name once
// and the extension twice: "A", "x", "x" begins "A Disturbance Files (*.x)|*.x|". The extension
// texts therefore carry no dot.
std::span<const dt_resource_string> EnglishStrings()
{
    // The span takes its length from the array type, so a new entry is counted without a number to
    // update. Some texts occur more than once and have to be changed together: IDR_MAINFRAME and
    // IDS_APP_TITLE are equal, and IDS_ZUC_VERSION_MISMATCH spells the same name out;
    // IDS_VIEWER_TITLE equals IDS_VIEWER_NAME, and IDS_PRODUCT_FAMILY equals IDS_PRODUCT_FAMILY2.
    // Layout inside a text counts too: the filters separate their parts with "|" and end in "||",
    // the button texts mark their access key with "&", and the IDS_CMD_ texts hold a long and a
    // short wording parted by a line break.
    return STRINGS;
}

// Gives the images in the same form as the texts, so that a caller can treat both kinds of
// resource alike. The list has no entries, so a search by number finds nothing and has to cope
// with that. To add images, define a static array like the one for the texts and return it; a
// local array would be gone before the caller could read the view.
std::span<const dt_resource_image> EnglishImages()
{
    // An empty pair of braces makes a span of size 0 with a null data pointer. A loop over it runs
    // zero times, but front() or an index on it is undefined, so the size has to be looked at
    // first.
    return {};
}
