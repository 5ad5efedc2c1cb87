#pragma once

// What the application object asks of its windows for the document and the display: the main
// frame with its title, panes, device tree and document windows, the file dialogs, the wait
// indicator and the result of a conversion. (What the connection and the device commands drive
// lies in CMainFrameHooks.) The windowed program implements it (the main frame) and hands it to
// the application before start-up; without it (unattended runs) the application shows nothing.
// Every call comes from the user-interface thread.

#include "parameterfiles/CFileUtilities.h"

#include <string>
#include <string_view>

class CConvertParameter;
class CDeviceDataList;

class CApplicationWindows
{
public:
    virtual ~CApplicationWindows() = default;

    // Builds and shows the main frame (minimised when asked); false when it could not be made.
    virtual bool CreateMainFrame(bool minimize) = 0;

    // ---- The frame ----
    virtual void UpdateTitle(const std::string& text) = 0;
    virtual void UpdateDevicePane() = 0;
    virtual void SetServiceInfoPane(bool on) = 0;
    virtual void ShowShortcutsBar(bool show) = 0;
    virtual void RemoveAllShortcuts() = 0;

    // ---- The device tree and the document windows ----
    virtual void ResetTree() = 0;
    virtual void RebuildTree() = 0;
    virtual void UpdateTabCaption() = 0;
    // Marks the tree nodes of the implausible values.
    virtual void MarkImplausibleItems() = 0;
    // After a save: the tree's modified marks go, its found ones stay.
    virtual void ClearItemMarks() = 0;
    virtual void CloseAllDocuments() = 0;
    // After a save: the modified images of the open lists go back to the plain ones.
    virtual void ReloadListViews() = 0;
    virtual bool HasActiveDocumentWindow() const = 0;
    // The value list of the active document window; null when it shows none.
    virtual CDeviceDataList* GetActiveList() const = 0;
    // The set number of the selected tree node; 0 when none is selected or it has no set.
    virtual int GetSelectedSetNumber() const = 0;

    // ---- Dialogs and waiting ----
    virtual bool ShowOpenFileDialog(const dt_file_dialog& dialog, std::string& path) = 0;
    virtual bool ShowSaveFileDialog(const dt_file_dialog& dialog, std::string& path, int& filterIndex) = 0;
    virtual void BeginWait(std::string_view statusText) = 0;
    virtual void EndWait() = 0;
    // Shows, modally, what the conversion that has just ended changed.
    virtual void ShowConvertResult(CConvertParameter& converter) = 0;

protected:
    CApplicationWindows() = default;
    CApplicationWindows(const CApplicationWindows&) = default;
    CApplicationWindows& operator=(const CApplicationWindows&) = default;
};
