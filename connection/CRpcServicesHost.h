#pragma once

// What the device service client needs of the application: the settings it reads, the pieces of
// the user interface its wait loop drives, and the places its results are reported to. The
// application object implements it; every call comes from the user-interface thread.

#include "connection/CProgressDialog.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CDataModelToHMI;

class CRpcServicesHost
{
public:
    virtual ~CRpcServicesHost() = default;

    // Settings.
    virtual int GetDeviceServiceTimeout() const = 0; // "DeviceServiceTimeout", milliseconds
    virtual int GetTcpIpPort() const = 0;            // "TcpIpPort"
    // "ModbusTunnelPort": where the Modbus tunnel listens for this client.
    virtual int GetModbusTunnelPort() const { return 52157; }
    virtual int GetErpcProxyPort() const = 0; // "ErpcProxyPort"
    // "Tml3SlProxyPort": where the older-line gateway listens for this client.
    virtual int GetTml3SlProxyPort() const { return 52158; }
    virtual std::string GetConnectionType() const = 0;
    virtual bool IsTml3SlModbusUsed() const = 0; // "TML3SL ModbusUsed"
    // The largest reply body a device call accepts, in bytes.
    virtual std::size_t GetDeviceServiceReplyLimit() const = 0;
    // The most bytes one file transfer from the device may bring, before and after inflating
    // ("DeviceTransferLimit").
    virtual std::uint64_t GetDeviceTransferLimit() const = 0;
    // The most events the client keeps of a device; the oldest are dropped beyond it
    // ("EventRecordCacheLimit").
    virtual std::size_t GetEventRecordCacheLimit() const = 0;

    // The application's state.
    // The current device model, null when none is loaded.
    virtual CDataModelToHMI* GetDataModel() = 0;
    // The application's connected flag: a connection to a device has been made.
    virtual bool IsConnected() const = 0;
    // The command-line option silent: questions and messages of the unattended path are left out.
    virtual bool IsSilent() const = 0;
    // The service-information mode, in which messages carry details for the service staff.
    virtual bool IsServiceInfoMode() const = 0;

    // The wait loop of a device call.
    // The activity animation of the main frame: 0 starts it, 1 to 100 is the elapsed part of the
    // call's time-out, -1 stops it. Nothing without a main window.
    virtual void SetActivityAnimation(int progress) = 0;
    // Lets the application handle one waiting event, if there is one.
    virtual void PumpPendingMessage() = 0;
    // Whether the physical link of the current connection type is present.
    virtual bool CheckConnectionState() = 0;
    virtual std::unique_ptr<CProgressDialog>
    CreateProgressDialog(const std::string& caption, const std::string& message, int animation) = 0;
    // Shows (true) or restores (false) the wait cursor around a short call.
    virtual void SetWaitCursor(bool waiting) = 0;

    // Results.
    // The application's last device call result: 2 after a time-out, 4 after an abort.
    virtual void SetLastCallResult(int code) = 0;
    // The start (code 0, elapsed -1) and the end of every device call, for the communication
    // diagnostic window.
    virtual void AddDiagnosticEntry(int code, const std::string& methodName, int elapsedMs,
                                    const std::string& details) = 0;
    // Whether a fault reply is shown to the user: the main frame's link state and whether the
    // communication diagnostic window is open (which shows it instead).
    virtual bool IsLinkUp() const = 0;
    virtual bool IsDiagnosticWindowOpen() const = 0;
};
