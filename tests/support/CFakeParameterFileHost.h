/*
 * Plays the application for the parameter-file service: queries return public members, and calls
 * with a visible effect append a text with their arguments to m_Calls and update the members they
 * concern. Control can also run back into the service, since closing, releasing and the search for
 * implausible values go through m_pService, which the test sets and which may stay null. File
 * dialogs take their answers from a queue, and waits are counted by depth. Plain setters such as
 * SetDataOrigin change their member without leaving an entry.
 */
#pragma once

// The application as the parameter-file code sees it, with the answers a test sets. It records the
// product lines asked for and, in order, every call that changes what the application shows or
// holds, so that a test can tell what the service did to the application. Closing and releasing the
// document do what the application does to the service it is given.

#include "parameterfiles/CParameterFileHost.h"
#include "parameterfiles/CParameterfileUtilities.h"
#include "parameterfiles/ProductLines.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CFakeParameterFileHost : public CParameterFileHost
{
public:
    std::string GetProductLineName(int line) const override
    {
        // The list is mutable because this query is const. The name follows the family and product
        // name set at the time of the call.
        m_LinesAsked.push_back(line);
        return ProductLineName(line, m_ModelFamily, m_ProductName);
    }
    bool IsProductLineEnabled(int line) const override
    {
        return std::find(m_EnabledLines.begin(), m_EnabledLines.end(), line) != m_EnabledLines.end();
    }
    int GetModelFamily() const override { return m_ModelFamily; }
    std::string GetProductLine() const override { return m_ProductLine; }
    void SetProductLine(const std::string& productLine) override { m_ProductLine = productLine; }
    bool IsTml3SlModbusUsed() const override { return m_ModbusUsed; }

    bool CloseActualDocument(bool disconnect) override
    {
        // Recorded before the answer, so a refused close shows up as well. A refusal leaves
        // document, origin and connection untouched.
        Record(std::string("CloseActualDocument ") + (disconnect ? "disconnect" : "keep"));
        if (!m_CloseAnswer)
            return false;
        if (m_pService != nullptr)
        {
            m_pService->ClearDocument();
            m_pService->ReleaseDocument();
        }
        m_DocumentText.clear();
        m_DataOrigin = 0;
        // The flag is cleared directly, so a close with disconnect leaves no separate "Disconnect"
        // entry.
        if (disconnect)
            m_Connected = false;
        return true;
    }
    // Does less than a close: the service only releases its document without ClearDocument, and
    // data origin and connection stay as they are.
    void ReleaseDocumentData() override
    {
        Record("ReleaseDocumentData");
        if (m_pService != nullptr)
            m_pService->ReleaseDocument();
        m_DocumentText.clear();
    }
    void SetParameterDocumentText(std::string text) override { m_DocumentText = std::move(text); }
    int GetDataOrigin() const override { return m_DataOrigin; }
    void SetDataOrigin(int origin) override { m_DataOrigin = origin; }
    void AddToRecentFileList(const std::string& fullPath) override
    {
        Record("AddToRecentFileList " + fullPath);
        // The newest path goes to the front. Repeated paths are kept, and the list has no limit.
        m_RecentFiles.insert(m_RecentFiles.begin(), fullPath);
    }
    void UpdateTitle(const std::string& text) override
    {
        Record("UpdateTitle " + text);
        m_FrameTitle = text;
    }
    void ResetTree() override { Record("ResetTree"); }
    void RebuildTree() override { Record("RebuildTree"); }
    void CloseAllDocuments() override { Record("CloseAllDocuments"); }
    void ReloadListViews() override { Record("ReloadListViews"); }
    void ClearTreeItemMarks() override { Record("ClearTreeItemMarks"); }
    bool IsParametersModified() const override { return m_Modified; }
    void ClearParametersModified() override
    {
        Record("ClearParametersModified");
        m_Modified = false;
    }
    bool HasImplausibleValues() const override { return m_Implausible; }
    // The two flags become two digits: record set and includeTypeCodeEntries clear gives
    // "SearchImplausibleValues 10".
    bool SearchImplausibleValues(bool record, bool includeTypeCodeEntries) override
    {
        Record(std::string("SearchImplausibleValues ") + (record ? "1" : "0") +
               (includeTypeCodeEntries ? "1" : "0"));
        // Without a service or a loaded model there is nothing to search, and the answer is false.
        if (m_pService == nullptr || m_pService->GetModel() == nullptr)
            return false;
        // The findings are dropped on return; the caller gets only the yes or no. m_Implausible is
        // not updated, so HasImplausibleValues keeps answering what the test set.
        std::map<std::string, std::vector<std::string>> found;
        return m_pService->GetModel()->FindImplausibleValues(found, record, includeTypeCodeEntries);
    }
    void CheckTypeCodePlausibility(const std::map<std::string, std::vector<std::string>>&) override
    {
        Record("CheckTypeCodePlausibility");
    }

    bool IsConnected() const override { return m_Connected; }
    // Compares the type text exactly and does not look at m_Connected, so a type can be reported
    // without a connection. The default "LAN" answers false here and in the next query.
    bool IsConnectionTypeTML3SL() const override { return m_ConnectionType == "TML3SL"; }
    bool IsConnectionTypeZuLineV2() const override { return m_ConnectionType == "ZU Line (V2)"; }
    std::string GetDeviceSerialNumber() const override { return m_SerialNumber; }
    void Disconnect() override
    {
        Record("Disconnect");
        m_Connected = false;
    }
    bool TransferParametersToDevice(int mode) override
    {
        Record("TransferParametersToDevice " + std::to_string(mode));
        return true;
    }

    bool IsSilent() const override { return m_Silent; }
    bool IsServiceInfo() const override { return m_ServiceInfo; }
    std::string GetLanguageCode() const override { return m_LanguageCode; }
    std::string GetCreatorInfo() const override { return "Omnivel, 1.0.0"; }
    bool GetDisplayAnsiDeviceNumbers() const override { return m_DisplayAnsi; }
    std::filesystem::path GetDeviceModelFolder() const override { return m_ModelFolder; }
    std::filesystem::path ApplyDeviceModelFolderOption(const std::filesystem::path& folder) const override
    {
        // A set option replaces the given folder entirely; the two are not joined.
        return m_FolderOption.empty() ? folder : m_FolderOption;
    }
    int GetDownloadLimit() const override { return m_DownloadLimit; }

    // Waits may nest, and m_MaxWaitDepth keeps the deepest level reached. An empty status text
    // counts as a level but is not stored.
    void BeginWait(std::string_view statusText) override
    {
        ++m_WaitDepth;
        m_MaxWaitDepth = std::max(m_MaxWaitDepth, m_WaitDepth);
        if (!statusText.empty())
            m_StatusTexts.emplace_back(statusText);
    }
    void EndWait() override { --m_WaitDepth; }
    // Open and save dialogs draw from the same queue, so a test queues the paths in the order the
    // dialogs appear. An empty queue acts as Cancel: the path stays unchanged, but the dialog's
    // description is still kept.
    bool ShowOpenFileDialog(const dt_file_dialog& dialog, std::string& path) override
    {
        m_Dialogs.push_back(dialog);
        if (m_DialogPaths.empty())
            return false;
        path = m_DialogPaths.front();
        m_DialogPaths.pop_front();
        return true;
    }

    bool ShowSaveFileDialog(const dt_file_dialog& dialog, std::string& path, int& filterIndex) override
    {
        m_Dialogs.push_back(dialog);
        if (m_DialogPaths.empty())
            return false;
        path = m_DialogPaths.front();
        m_DialogPaths.pop_front();
        // With m_DialogFilterIndex 0 and a dialog default of 2 the answer is 2; with 3 it is 3. A
        // cancelled dialog does not write the index.
        filterIndex = m_DialogFilterIndex != 0 ? m_DialogFilterIndex : dialog.filterIndex;
        return true;
    }
    void ShowConvertResult(CConvertParameter& converter) override
    {
        Record("ShowConvertResult");
        // The callback gets the live converter and can change it, as a user would in the dialog;
        // the caller goes on when it returns. The check is needed because calling an empty
        // std::function throws.
        if (m_OnConvertResult)
            m_OnConvertResult(converter);
    }
    std::string GetConvertInfoItem(const dt_value_entry& entry) const override
    {
        // Builds the text in service info mode only; otherwise the item is empty.
        return m_ServiceInfo ? "SERVICE INFO:\nValue Path:" + entry.path + "\nValue:" + entry.value +
                                   "\nSet Number:" + entry.set
                             : std::string();
    }

    std::string GetDeviceName() const override { return m_DeviceName; }
    std::string GetViewerName() const override { return "Tracent"; }
    bool ViewerExists() const override { return m_ViewerExists; }
    bool OpenRecorderFileInViewer(const std::filesystem::path& file) override
    {
        Record("OpenRecorderFileInViewer " + file.string());
        return true;
    }
    int SelectStartRecordViewer(bool motorCurveEnabled) override
    {
        // The flag only shapes the entry. The answer is m_ViewerChoice either way, even 2 when the
        // curve is not enabled.
        Record(std::string("SelectStartRecordViewer ") + (motorCurveEnabled ? "curve" : "viewer only"));
        return m_ViewerChoice;
    }
    bool ShowMotorProtectionCurve(const std::filesystem::path& file,
                                  const std::vector<std::pair<std::string, std::string>>& objects) override
    {
        // Keeps just the number of objects, so a test cannot check their contents through m_Calls.
        Record("ShowMotorProtectionCurve " + file.string() + " " + std::to_string(objects.size()));
        return m_CurveShown;
    }

    void Record(std::string call) { m_Calls.push_back(std::move(call)); }
    // Matches the full text with its arguments: "CloseActualDocument" alone finds nothing,
    // "CloseActualDocument keep" does. It says nothing about order or number; for those, read
    // m_Calls.
    bool Called(const std::string& call) const
    {
        return std::find(m_Calls.begin(), m_Calls.end(), call) != m_Calls.end();
    }

    // The service whose document the application closes and releases.
    CParameterfileUtilities* m_pService = nullptr;

    std::string m_ProductName = "Kestrion";
    int m_ModelFamily = 0;
    bool m_ModbusUsed = false;
    std::vector<int> m_EnabledLines{0, 1, 2, 4};
    std::string m_ProductLine;
    bool m_CloseAnswer = true;
    std::string m_DocumentText;
    int m_DataOrigin = 0;
    std::vector<std::string> m_RecentFiles;
    std::string m_FrameTitle;
    bool m_Connected = false;
    std::string m_ConnectionType = "LAN";
    std::string m_SerialNumber;
    bool m_Silent = false;
    bool m_ServiceInfo = false;
    std::string m_LanguageCode = "deu";
    bool m_DisplayAnsi = true;
    std::filesystem::path m_ModelFolder;
    std::filesystem::path m_FolderOption;
    int m_DownloadLimit = 1000;
    // Back at 0 when each BeginWait had its EndWait; above 0 a wait is still open, below 0 there
    // was one EndWait too many.
    int m_WaitDepth = 0;
    int m_MaxWaitDepth = 0;
    std::vector<std::string> m_StatusTexts;
    std::deque<std::string> m_DialogPaths;
    // The filter entry the save dialog answers with; 0 keeps the dialog's default.
    int m_DialogFilterIndex = 0;
    bool m_Modified = false;
    bool m_Implausible = false;
    std::function<void(CConvertParameter&)> m_OnConvertResult;
    std::vector<dt_file_dialog> m_Dialogs;
    std::string m_DeviceName;
    bool m_ViewerExists = true;
    // The answer of the start record's viewer choice: 1 viewer, 2 motor curve, 0 cancelled.
    int m_ViewerChoice = 1;
    bool m_CurveShown = true;
    std::vector<std::string> m_Calls;
    mutable std::vector<int> m_LinesAsked;
};
