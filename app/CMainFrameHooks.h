#pragma once

// The pieces of the main frame, its bars and its dialogs that the application's connection and
// device data commands drive, all on the user-interface thread. The windowed program installs its
// own (COmnivelApp::SetMainFrameHooks); without windows every hook does what an unattended run
// needs: nothing, or the answer a dialog would have by default.

#include "connection/CProgressDialog.h"

#include <memory>
#include <string>

namespace DeviceCommunicationUty
{
class CSelectConnectedDeviceList;
}

class CMainFrameHooks
{
public:
    virtual ~CMainFrameHooks() = default;

    // The connection settings sheet; true when it was closed with OK. Without windows: false.
    virtual bool ShowConnectionSettings() { return false; }
    // The connected-device selection, modal; the chosen index or -1. Without windows the dialog's
    // default: the first entry.
    virtual int SelectConnectedDevice(DeviceCommunicationUty::CSelectConnectedDeviceList& list);
    // The status panes: connection (true connected), access level (unlocked or locked), automatic
    // refresh.
    virtual void SetConnectionPane(bool /*connected*/) {}
    virtual void UpdateAccessLevelPane(bool /*unlocked*/) {}
    virtual void RefreshAutoRefreshPane(bool /*autoRefresh*/) {}
    // The active list, phasor, gauge or histogram view reads its values again.
    virtual void RefreshValueViews() {}
    // After a reconnect: every open list is filled again, keeping its rows, and reads its values.
    virtual void RefreshListWindows() {}
    // The tree bar's tab caption after a transfer; the device tree rebuilt after a receive.
    virtual void UpdateTreeTabCaption() {}
    virtual void RebuildDeviceTree() {}
    // The activity animation and the progress window of a device call, and one waiting window event.
    virtual void SetActivityAnimation(int /*progress*/) {}
    virtual std::unique_ptr<CProgressDialog>
    CreateProgressDialog(const std::string& /*caption*/, const std::string& /*message*/, int /*animation*/)
    {
        return nullptr;
    }
    virtual void PumpPendingMessage() {}
    virtual void SetWaitCursor(bool /*waiting*/) {}
    virtual void SetSecureConnectionCursor(bool /*busy*/) {}
    // The communication diagnostic window: opened or closed, whether it is open, a device call's
    // event and a tunnel's report for it. Without windows there is none.
    virtual void ToggleDiagnosticWindow() {}
    virtual bool IsDiagnosticWindowOpen() const { return false; }
    virtual void AddDiagnosticEntry(int /*code*/, const std::string& /*methodName*/, int /*elapsedMs*/,
                                    const std::string& /*details*/)
    {
    }
    virtual void AddDiagnosticText(const std::string& /*text*/, const std::string& /*details*/) {}
    // The password-clear timer (re)started: when it fires the remembered passwords are forgotten.
    virtual void StartPasswordClearTimer() {}
};
