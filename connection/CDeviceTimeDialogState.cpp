/*
 * Keeps the state behind a dialog that reads and sets a device's clock. Time reads, the access
 * check and the time write run under one busy flag, because window events can re-enter these
 * methods while a call waits. The last clock read decides whether UTC is available, and the
 * workstation text and Synchronize follow it.
 */
#include "connection/CDeviceTimeDialogState.h"

#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/CTimeUtilities.h"

namespace
{

// Sets the flag for the scope of a device call.
class CCallRunning
{
public:
    // Scopes must not nest: the destructor clears the flag outright instead of restoring its
    // earlier value, so an inner scope would end the outer one's protection.
    explicit CCallRunning(bool& flag) : m_Flag(flag) { m_Flag = true; }
    ~CCallRunning() { m_Flag = false; }
    CCallRunning(const CCallRunning&) = delete;
    CCallRunning& operator=(const CCallRunning&) = delete;

private:
    bool& m_Flag;
};

} // namespace

CDeviceTimeDialogState::CDeviceTimeDialogState(RpcServicesFromDevice::CRpcServicesFromDevice& client,
                                               std::function<bool()> connected, bool runtimeDevice,
                                               bool olderSerialLine)
    : m_Client(client), m_Connected(std::move(connected)), m_bRuntimeDevice(runtimeDevice),
      m_bOlderSerialLine(olderSerialLine), m_bDeviceTimeReadable(client.IsDeviceTimeReadable())
{
}

std::string CDeviceTimeDialogState::GetWorkstationTime(bool utc)
{
    return CTimeUtilities().GetCurrentDateTime(utc);
}

bool CDeviceTimeDialogState::RefreshDeviceTime(bool utcChecked)
{
    std::string text = "?";
    bool ok = false;
    if (m_bRuntimeDevice)
    {
        std::string raw;
        {
            CCallRunning running(m_bCallRunning);
            ok = m_Connected() && m_Client.GetTimeText(raw);
        }
        if (ok)
            text = CTimeUtilities().GetLocalizedDuration(raw, false);
    }
    else
    {
        int local[5] = {};
        int utc[5] = {};
        bool utcAvailable = false;
        {
            CCallRunning running(m_bCallRunning);
            ok = m_Connected() && m_Client.GetTime(local[0], local[1], local[2], local[3], local[4],
                                                   utcAvailable, utc[0], utc[1], utc[2], utc[3], utc[4]);
        }
        // A failed read withdraws UTC too, so the display and Synchronize fall back to local time
        // until a read reports it again.
        m_bUtcAvailable = ok && utcAvailable;
        if (ok)
        {
            const int* shown = utcChecked && m_bUtcAvailable ? utc : local;
            text = CTimeUtilities().FormatDateTimeMinutes(shown[0], shown[1], shown[2], shown[3], shown[4]);
        }
    }
    m_strDeviceTime = text;
    return ok;
}

CDeviceTimeDialogState::dt_tick CDeviceTimeDialogState::OnTimer(bool utcChecked)
{
    dt_tick tick;
    tick.workstationTime = GetWorkstationTime(utcChecked && m_bUtcAvailable);
    // When the read is skipped, being connected is enough to offer Synchronize; after a read its
    // result decides instead.
    bool enable = m_Connected();
    if (m_bDeviceTimeReadable && !m_bCallRunning)
    {
        const bool ok = RefreshDeviceTime(utcChecked);
        tick.deviceRead = true;
        enable = m_bRuntimeDevice ? false : ok;
    }
    tick.synchronizeEnabled = enable && !m_bRuntimeDevice;
    tick.warningShown = m_bDeviceTimeReadable && m_bSyncFailed;
    return tick;
}

bool CDeviceTimeDialogState::Synchronize(const std::function<bool(const std::string& key)>& requestAccess,
                                         std::time_t now)
{
    if (m_bCallRunning)
        return false;
    if (!m_bOlderSerialLine)
    {
        bool granted = false;
        {
            CCallRunning running(m_bCallRunning);
            granted = requestAccess(ACCESS_KEY);
        }
        if (!granted)
            return false;
    }
    std::tm parts{};
    if (m_bUtcAvailable)
        gmtime_r(&now, &parts);
    else
        localtime_r(&now, &parts);
    bool ok = false;
    {
        CCallRunning running(m_bCallRunning);
        // std::tm counts years from 1900 and months from 0: 5 March 2024 is held as 124, 2, 5 and
        // sent as 2024, 3, 5.
        ok = m_Client.SetTime(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                              parts.tm_min, parts.tm_sec);
    }
    // Reached only when the time was really sent, so a busy or refused attempt leaves the earlier
    // warning as it was.
    m_bSyncFailed = !ok;
    return ok;
}
