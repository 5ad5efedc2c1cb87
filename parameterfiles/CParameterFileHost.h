#pragma once

// What the parameter-file code asks of the application object: the document it holds (closing and
// releasing it, its text, origin and title, the recent files and the device tree), the product
// lines and connection state, the command-line switches and settings the service follows, and the
// program's own wait indicator and file dialogs, and the recorder viewer and motor protection curve
// that show a saved record. The application implements it and hands it down at start-up; tests
// hand down a fake. Texts by string id come from LoadString.

#include "parameterfiles/CFileUtilities.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CConvertParameter;
struct dt_value_entry;

class CParameterFileHost
{
public:
    virtual ~CParameterFileHost() = default;

    // ---- Product lines and the loaded file's family ----

    // The name of a product line: "TML3/SL", "Tormalyn", "ZU" or the application's product name
    // (ProductLineName gives the rule).
    virtual std::string GetProductLineName(int line) const = 0;
    // Whether the application offers the product line (its file kinds in the dialogs).
    virtual bool IsProductLineEnabled(int line) const = 0;
    // The model family of the loaded parameter file (0 when none is loaded).
    virtual int GetModelFamily() const = 0;
    // The current product-line text: "Tormalyn", "Zu_Line_V2" or empty.
    virtual std::string GetProductLine() const = 0;
    virtual void SetProductLine(const std::string& productLine) = 0;
    // Whether the older serial line is reached through Modbus ("TML3SL ModbusUsed").
    virtual bool IsTml3SlModbusUsed() const = 0;

    // ---- The document the application holds ----

    // Asks to save new or modified data and closes the document (disconnecting when asked); false
    // when the user cancelled, and then nothing changed.
    virtual bool CloseActualDocument(bool disconnect) = 0;
    // Drops the current model and the parameter-document text.
    virtual void ReleaseDocumentData() = 0;
    virtual void SetParameterDocumentText(std::string text) = 0;
    // 0 no data, 1 received from the device, 2 opened from a file.
    virtual int GetDataOrigin() const = 0;
    virtual void SetDataOrigin(int origin) = 0;
    virtual void AddToRecentFileList(const std::string& fullPath) = 0;
    // The main window's title for the document text (empty: the application's name alone).
    virtual void UpdateTitle(const std::string& text) = 0;
    // The device tree in its empty state.
    virtual void ResetTree() = 0;
    // The device tree built again from the current model.
    virtual void RebuildTree() = 0;
    // Closes every document window (the data stays).
    virtual void CloseAllDocuments() = 0;
    // The value lists read their values again from the model; the tree items lose their marks.
    virtual void ReloadListViews() = 0;
    virtual void ClearTreeItemMarks() = 0;
    // The parameters-modified flag ("*" in the title).
    virtual bool IsParametersModified() const = 0;
    virtual void ClearParametersModified() = 0;
    // The loaded model has implausible values (or the file's implausible flag is set).
    virtual bool HasImplausibleValues() const = 0;
    // The plausibility scan of the current model with its marks in the tree and its warning;
    // true when implausible values were found.
    virtual bool SearchImplausibleValues(bool record, bool includeTypeCodeEntries) = 0;
    // Checks the projected modules of the type code against the implausible values; shows its own message.
    virtual void
    CheckTypeCodePlausibility(const std::map<std::string, std::vector<std::string>>& implausible) = 0;

    // ---- The device connection as the application sees it ----

    virtual bool IsConnected() const = 0;
    virtual bool IsConnectionTypeTML3SL() const = 0;
    virtual bool IsConnectionTypeZuLineV2() const = 0;
    // The serial number the device reported (empty when none is connected and the data did not
    // come from a device).
    virtual std::string GetDeviceSerialNumber() const = 0;
    // Ends the device connection; afterwards the link is closed.
    virtual void Disconnect() = 0;
    // Writes the parameters into the device (mode 3 is the one before saving).
    virtual bool TransferParametersToDevice(int mode) = 0;

    // ---- Switches, settings and texts ----

    // The command-line option "silent": no questions, the invalid single-line message suppressed.
    virtual bool IsSilent() const = 0;
    // The service-information switch: messages carry error details.
    virtual bool IsServiceInfo() const = 0;
    // The three-letter code of the user interface's language.
    virtual std::string GetLanguageCode() const = 0;
    // "<application name>, <file version>", the generator text of written files.
    virtual std::string GetCreatorInfo() const = 0;
    virtual bool GetDisplayAnsiDeviceNumbers() const = 0;
    // The application's device-model folder (from the maker and product texts and the option
    // "DeviceModelFolder").
    virtual std::filesystem::path GetDeviceModelFolder() const = 0;
    // The option "DeviceModelFolder" when given (ending in a separator), else the folder.
    virtual std::filesystem::path ApplyDeviceModelFolderOption(const std::filesystem::path& folder) const = 0;
    // The most numbered download files kept for one device type and version.
    virtual int GetDownloadLimit() const = 0;

    // ---- The program's own windows ----

    // The wait indicator, with a text for the first status pane when one is given; the calls nest.
    virtual void BeginWait(std::string_view statusText) = 0;
    virtual void EndWait() = 0;
    // The open dialog; false when cancelled, else the chosen path.
    virtual bool ShowOpenFileDialog(const dt_file_dialog& dialog, std::string& path) = 0;
    // The save dialog; false when cancelled, else the chosen path and the filter entry it was
    // chosen with (counted from 1).
    virtual bool ShowSaveFileDialog(const dt_file_dialog& dialog, std::string& path, int& filterIndex) = 0;
    // The result of a conversion, shown modally (the rows, counts, tooltips and print lines come
    // from ConvertInfo).
    virtual void ShowConvertResult(CConvertParameter& converter) = 0;
    // The service-information text of a conversion row; empty while the switch is off.
    virtual std::string GetConvertInfoItem(const dt_value_entry& entry) const = 0;

    // ---- Saved recorder records ----

    // The device name the device reported when its information was last read; empty when none.
    virtual std::string GetDeviceName() const = 0;
    // The recorder viewer: its name in questions, whether it lies beside the program, and starting
    // it on a record file (false when it was not started; the start reports why).
    virtual std::string GetViewerName() const = 0;
    virtual bool ViewerExists() const = 0;
    virtual bool OpenRecorderFileInViewer(const std::filesystem::path& file) = 0;
    // The viewer choice for a saved start record: 1 the recorder viewer, 2 the motor protection
    // curve (offered only when enabled), 0 cancelled.
    virtual int SelectStartRecordViewer(bool motorCurveEnabled) = 0;
    // The motor protection curve drawn with the start record and the model's start-recorder objects
    // (name, model path); false when it was not shown.
    virtual bool
    ShowMotorProtectionCurve(const std::filesystem::path& file,
                             const std::vector<std::pair<std::string, std::string>>& objects) = 0;

protected:
    CParameterFileHost() = default;
    CParameterFileHost(const CParameterFileHost&) = default;
    CParameterFileHost& operator=(const CParameterFileHost&) = default;
};
