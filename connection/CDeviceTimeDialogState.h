#pragma once

// What the device date and time dialog (CDlgSetDateTime) shows and does, without a window: the
// workstation's and the device's time as texts, the runtime of a device that counts runtime
// instead of a clock, whether the UTC box and Synchronize are offered, the warning of a refused
// synchronization, and Synchronize itself: the access check of "hmiDateTime" (not on the older
// serial line), then the workstation's time, as UTC when the device reported a UTC time.
//
// A device call lets window events through while it waits, so a timer tick may come during the
// dialog's own call: the tick then skips the device read and Synchronize gives up.

#include <ctime>
#include <functional>
#include <string>

namespace RpcServicesFromDevice
{
class CRpcServicesFromDevice;
}

class CDeviceTimeDialogState
{
public:
    static constexpr const char* ACCESS_KEY = "hmiDateTime";

    // What one tick of the one-second timer leaves on screen.
    struct dt_tick
    {
        std::string workstationTime;
        bool deviceRead = false; // the device time was read at this tick
        bool synchronizeEnabled = false;
        bool warningShown = false;
    };

    // client is the application's device service client; connected tells whether the device is
    // connected now.
    CDeviceTimeDialogState(RpcServicesFromDevice::CRpcServicesFromDevice& client,
                           std::function<bool()> connected, bool runtimeDevice, bool olderSerialLine);

    bool IsDeviceTimeReadable() const { return m_bDeviceTimeReadable; }
    bool IsRuntimeDevice() const { return m_bRuntimeDevice; }
    bool IsUtcAvailable() const { return m_bUtcAvailable; }
    bool IsSyncFailed() const { return m_bSyncFailed; }
    bool IsCallRunning() const { return m_bCallRunning; }
    // The device field: the time, the runtime, "?" when it could not be read; empty while the
    // device time is not readable at all.
    const std::string& GetDeviceTime() const { return m_strDeviceTime; }

    static std::string GetWorkstationTime(bool utc);
    // Reads the device once; false when it could not (or is not connected).
    bool RefreshDeviceTime(bool utcChecked);
    dt_tick OnTimer(bool utcChecked);
    // Sets the device clock to now; false when it was not sent (busy, access refused) or the
    // device refused it, which the next tick shows as the warning.
    bool Synchronize(const std::function<bool(const std::string& key)>& requestAccess, std::time_t now);

private:
    RpcServicesFromDevice::CRpcServicesFromDevice& m_Client;
    std::function<bool()> m_Connected;
    bool m_bRuntimeDevice;
    bool m_bOlderSerialLine;
    bool m_bDeviceTimeReadable;
    bool m_bCallRunning = false;
    bool m_bSyncFailed = false;
    bool m_bUtcAvailable = false;
    std::string m_strDeviceTime;
};
