#pragma once

// The application's one dial-up entry (the relay reached over PPP on a serial or USB port): it
// creates and configures the entry for a port, checks it before dialling, dials it, tells whether
// its connection is up and usable, gives the relay's address, hangs up, finds the relays' USB
// ports and installs the direct-cable modem on a port by starting the modem set-up program.
//
// The links come from the platform's dial-up interface (CDialup). The modems that are installed
// on ports are listed in the settings store below "Software\Vok\Modems", one key per modem with
// its hardware ids, the port it is attached to, its line speed and its friendly name, as the modem
// set-up program leaves them.
//
// IsConnected runs on the connection-state thread while the user-interface thread dials, checks
// and hangs up: the connection handle and record are guarded by a lock of their own, never held
// across a dial or a hang-up.

#include "platform/RegistryHive.h"
#include "platform/dialup/CDialup.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

class CRasDialup
{
public:
    static constexpr const char* MODEMS_KEY = "Software\\Vok\\Modems";
    static constexpr const char* DIRECT_CABLE_HARDWARE_ID = "PNPC031";
    static constexpr const char* MODEM_SETUP_PROGRAM = "Ternwick";
    // The friendly names under which the relays' USB interfaces appear as COM ports.
    static const std::vector<std::string>& RelayUsbDeviceNames();

    explicit CRasDialup(CDialup& dialup, CRegistryHive modems = CRegistryHive::User());

    void SetEntry(const std::string& entryName, bool usbDevice, const std::filesystem::path& programFolder);
    const std::string& GetEntryName() const { return m_EntryName; }
    bool IsUsbDevice() const { return m_bUsbDevice; }
    // The wait before a hang-up, that the relay's side settles (1000 ms).
    void SetHangUpDelay(std::chrono::milliseconds delay) { m_HangUpDelay = delay; }

    bool EntryExists() const;
    bool Dial(bool silent);
    void HangUp();
    // Callable from the connection-state thread.
    bool IsConnected();
    bool IsConnectionUsable();
    int GetServerIpAddress(std::string& address);
    bool GetPreferredPort(std::string& port) const;
    bool GetPreferredDevice(std::string& device) const;
    std::string GetPhonebookPath() const;
    bool CheckPort();
    bool CheckEntryProperties(std::string& deviations) const;
    bool WritePhonebookSettings(const std::string& port, const std::string& device);
    bool ConfigureEntry(const std::string& port, const std::string& device);
    bool GetRelayUsbPorts(std::vector<std::string>& ports) const;
    bool IsRelayUsbPort(const std::string& port) const;
    bool InstallModem(const std::string& port, std::string& modemName);
    bool FindModem(const std::string& port, std::string& modemName) const;

    bool FindDirectCableModem(const std::string& port, std::string& modemName) const;
    static bool IsComPortPresent(const std::string& port);

    // The port's device (as in the test connection) of the "PPP" connection type.
    static constexpr int DEVICE_SERVICE_PORT = 52152;
    void SetDeviceServicePort(int port) { m_DeviceServicePort = port; }

private:
    // The active connection of the entry; false when there is none. Sets the handle.
    bool FindActiveConnection(dt_dialup_connection& connection);
    void HangUpConnection(std::uintptr_t handle);

    CDialup& m_Dialup;
    CRegistryHive m_Modems;
    std::string m_EntryName;
    std::filesystem::path m_ProgramFolder;
    bool m_bUsbDevice = false;
    bool m_bHangUpAllowed = false;
    bool m_bSilent = false;
    int m_DeviceServicePort = DEVICE_SERVICE_PORT;
    std::chrono::milliseconds m_HangUpDelay{1000};

    mutable std::mutex m_ConnectionMutex;
    std::uintptr_t m_hConnection = 0;
    dt_dialup_connection m_ActiveConnection;
};
