#pragma once

// What the device access manager needs of the application: the device service client that checks
// passwords with the device, the current device model, the passwords given on the command line,
// the refresh-busy flag that keeps the automatic refresh away while a password is asked for, the
// password-clear time and the main frame's panes, and the login exchange of the secured link. The
// application object implements it; tests hand down a fake. Every call comes from the
// user-interface thread.

#include "platform/CSecretText.h"

#include <chrono>
#include <optional>
#include <string>

class CDataModelToHMI;
class CPasswordDialogs;

namespace RpcServicesFromDevice
{
class CRpcServicesFromDevice;
}

class CDeviceAccessHost
{
public:
    virtual ~CDeviceAccessHost() = default;

    // The device service client of the current connection; null when no connection is set up.
    virtual RpcServicesFromDevice::CRpcServicesFromDevice* GetConnectedRpcServices() = 0;
    // The current device model, null when none is loaded; it resolves the levels' display texts.
    virtual CDataModelToHMI* GetDataModel() = 0;
    // The password dialogs: windows in the windowed program, a stand-in that asks nobody without.
    virtual CPasswordDialogs& GetPasswordDialogs() = 0;

    // The options "password" and "connectionPassword" (or their environment variables).
    virtual bool HasPassword() const = 0;
    virtual CSecretText GetPassword() const = 0;
    virtual bool HasConnectionPassword() const = 0;
    virtual CSecretText GetConnectionPassword() const = 0;

    // The refresh-busy flag: while it is set the automatic refresh makes no device call.
    virtual bool IsRefreshBusy() const = 0;
    // Sets the flag; the state it had before.
    virtual bool BeginRefresh() = 0;
    virtual void EndRefresh() = 0;
    virtual bool IsAutoRefreshEnabled() const = 0;
    // Switches the automatic refresh over (off, where it is on).
    virtual void OnAutomaticRefresh() = 0;

    // The ConnectionType setting ("PPP" is the local link of the connection password prompt).
    virtual std::string GetConnectionType() const = 0;
    // The user's choice between the local and the routed remote device is in force.
    virtual bool IsDeviceChoiceMade() const = 0;
    // Has the parameter-file service hand the current file's configuration to the manager.
    virtual void LoadAccessControlConfigOfFile() = 0;

    // "PasswordClearTime" in milliseconds: remembered passwords are forgotten this long after the
    // last accepted one.
    virtual int GetPasswordClearTime() const = 0;
    virtual std::chrono::steady_clock::time_point Now() const = 0;
    // The main frame's password-clear timer (re)started; its access-level pane shown unlocked or
    // locked. Nothing without a main frame.
    virtual void StartPasswordClearTimer() = 0;
    virtual void UpdateAccessLevelPane(bool unlocked) = 0;

    // The login exchange of the secured link: the device's answer, 0 accepted, a positive number
    // refused (5 or more being the seconds of a delay), a negative number a transport failure;
    // no value when no answer came.
    virtual std::optional<int> LoginSecureLink(const CSecretText& password) = 0;

protected:
    CDeviceAccessHost() = default;
    CDeviceAccessHost(const CDeviceAccessHost&) = default;
    CDeviceAccessHost& operator=(const CDeviceAccessHost&) = default;
};
