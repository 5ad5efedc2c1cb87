#pragma once

// The user settings of the program that persist in the user hive: how to reach the device, display
// switches, timing values and the last used files. Loaded once at start-up, changed in memory
// during the run, saved once at exit; nothing writes the stored values in between.

#include "platform/RegistryHive.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The names of the connection types, the values of ConnectionType (compared case-sensitively).
inline constexpr const char* CONNECTION_TYPE_LAN = "LAN";
inline constexpr const char* CONNECTION_TYPE_PPP = "PPP";
inline constexpr const char* CONNECTION_TYPE_TML3SL = "TML3SL";
inline constexpr const char* CONNECTION_TYPE_ZU_LINE_V2 = "ZU Line (V2)";
inline constexpr const char* CONNECTION_TYPE_MODBUS_GATEWAY = "ModbusTcpIpGateway";
// Never a setting: the type the device service client is given for a link secured by the TLS proxy.
inline constexpr const char* CONNECTION_TYPE_PPP_TLS_PROXY = "PPP-TlsProxy";

class CApplicationSettings
{
public:
    // "Software\Vok\Kestrion\<application name>\Settings", the key the settings live in.
    static std::string GetSettingsKeyPath(const std::string& applicationName);

    // Reads every value with its default; a missing value, or one of another type, takes the
    // default. defaultRasEntry is the default of ActualRasEntry (the OEM's dial-up entry name).
    void Load(const CRegistryHive& hive, const std::string& keyPath, const std::string& defaultRasEntry);
    // Writes the values that are saved, in their fixed order, as one change of the hive. Does
    // nothing before Load. False when the hive could not be written (not shown to the user).
    bool Save() const;

    const std::string& GetConnectionType() const { return m_strConnectionType; }
    void SetConnectionType(const std::string& type) { m_strConnectionType = type; }
    const std::string& GetTcpIpAddress() const { return m_strTcpIpAddress; }
    void SetTcpIpAddress(const std::string& address) { m_strTcpIpAddress = address; }
    const std::string& GetTcpIpAddressModbusGateway() const { return m_strTcpIpAddressModbusGateway; }
    void SetTcpIpAddressModbusGateway(const std::string& address)
    {
        m_strTcpIpAddressModbusGateway = address;
    }
    const std::string& GetRecentDeviceModelFile() const { return m_strRecentDeviceModelFile; }
    void SetRecentDeviceModelFile(const std::string& file) { m_strRecentDeviceModelFile = file; }
    const std::string& GetRecentRecorderFolder() const { return m_strRecentRecorderFolder; }
    void SetRecentRecorderFolder(const std::string& folder) { m_strRecentRecorderFolder = folder; }
    const std::string& GetRecentIEC61850SCDFile() const { return m_strRecentIEC61850SCDFile; }
    void SetRecentIEC61850SCDFile(const std::string& file) { m_strRecentIEC61850SCDFile = file; }
    const std::string& GetRecentScadaConfigFile() const { return m_strRecentScadaConfigFile; }
    void SetRecentScadaConfigFile(const std::string& file) { m_strRecentScadaConfigFile = file; }
    const std::string& GetActualRasEntry() const { return m_strActualRasEntry; }
    void SetActualRasEntry(const std::string& entry) { m_strActualRasEntry = entry; }

    int GetTcpIpPort() const { return m_nTcpIpPort; }
    // The local port of the Modbus tunnel, which the device service client connects to.
    int GetModbusTunnelPort() const { return m_nModbusTunnelPort; }
    int GetModbusSlaveId() const { return m_nModbusSlaveId; }
    void SetModbusSlaveId(int id) { m_nModbusSlaveId = id; }
    int GetModbusTcpPort() const { return m_nModbusTcpPort; }
    void SetModbusTcpPort(int port) { m_nModbusTcpPort = port; }
    int GetTlsProxyPort() const { return m_nTlsProxyPort; }
    // The client identity of each security version: its certificate chain and its private key, file
    // names in the TLS data folder ("TlsIdentityChain1", "TlsIdentityKey1", ... 2).
    struct dt_tls_identity_files
    {
        std::string chain;
        std::string key;
    };
    const std::map<std::string, dt_tls_identity_files>& GetTlsIdentityFiles() const
    {
        return m_TlsIdentityFiles;
    }
    int GetErpcProxyPort() const { return m_nErpcProxyPort; }
    // The local port of the older-line gateway, which the device service client connects to.
    int GetTml3SlProxyPort() const { return m_nTml3SlProxyPort; }
    int GetTml3SlComPort() const { return m_nTml3SlComPort; }
    void SetTml3SlComPort(int port) { m_nTml3SlComPort = port; }
    int GetTml3SlSlaveId() const { return m_nTml3SlSlaveId; }
    void SetTml3SlSlaveId(int id) { m_nTml3SlSlaveId = id; }
    bool GetTml3SlBusScanUsed() const { return m_bTml3SlBusScanUsed; }
    void SetTml3SlBusScanUsed(bool used) { m_bTml3SlBusScanUsed = used; }
    bool GetTml3SlModbusUsed() const { return m_bTml3SlModbusUsed; }
    void SetTml3SlModbusUsed(bool used) { m_bTml3SlModbusUsed = used; }
    int GetZuLineV2ComPort() const { return m_nZuLineV2ComPort; }
    void SetZuLineV2ComPort(int port) { m_nZuLineV2ComPort = port; }
    bool GetUsbDeviceUsed() const { return m_bUsbDeviceUsed; }
    void SetUsbDeviceUsed(bool used) { m_bUsbDeviceUsed = used; }
    bool GetDisplayShortcutsWindow() const { return m_bDisplayShortcutsWindow; }
    void SetDisplayShortcutsWindow(bool display) { m_bDisplayShortcutsWindow = display; }
    bool GetDisplayAnsiDeviceNumbers() const { return m_bDisplayAnsiDeviceNumbers; }
    void SetDisplayAnsiDeviceNumbers(bool display) { m_bDisplayAnsiDeviceNumbers = display; }
    bool GetServiceInfo() const { return m_bServiceInfo; }
    void SetServiceInfo(bool on) { m_bServiceInfo = on; }
    int GetAutoRefreshTime() const { return m_nAutoRefreshTime; }
    int GetPasswordClearTime() const { return m_nPasswordClearTime; }
    int GetDeviceServiceTimeout() const { return m_nDeviceServiceTimeout; }
    int GetTraceLevel() const { return m_nTraceLevel; }
    // The most numbered model files read from devices that the repository keeps per device type
    // and version; a further download is refused rather than filling the disk.
    int GetMaxDeviceModelDownloads() const { return m_nMaxDeviceModelDownloads; }
    // The most bytes one file transfer from the device may bring, before and after inflating.
    std::uint64_t GetDeviceTransferLimit() const { return m_nDeviceTransferLimit; }
    // The largest reply body one device call accepts; a larger reply ends the call as no response.
    std::uint64_t GetDeviceServiceReplyLimit() const { return m_nDeviceServiceReplyLimit; }

    static constexpr std::uint64_t DEFAULT_DEVICE_TRANSFER_LIMIT = 256ull * 1024 * 1024;
    static constexpr std::uint64_t DEFAULT_DEVICE_SERVICE_REPLY_LIMIT = 64ull * 1024 * 1024;
    // The most events the device service client keeps of a device; older ones are dropped.
    int GetEventRecordCacheLimit() const { return m_nEventRecordCacheLimit; }
    static constexpr int DEFAULT_EVENT_RECORD_CACHE_LIMIT = 20000;

    // The COM port bindings of the subkey "COM Ports": a value "COMn" names the device path that
    // port stands for (a pseudo-terminal, a USB adapter). Read only; the user edits them.
    const std::map<std::string, std::string>& GetComPortBindings() const { return m_ComPortBindings; }
    static constexpr const char* COM_PORTS_SUBKEY = "COM Ports";

private:
    std::optional<CRegistryHive> m_Hive;
    std::string m_KeyPath;

    std::string m_strConnectionType;
    std::string m_strTcpIpAddress;
    std::string m_strTcpIpAddressModbusGateway;
    std::string m_strRecentDeviceModelFile;
    std::string m_strRecentRecorderFolder;
    std::string m_strRecentIEC61850SCDFile;
    std::string m_strRecentScadaConfigFile;
    std::string m_strActualRasEntry;
    int m_nTcpIpPort = 0;
    int m_nModbusTunnelPort = 0;
    int m_nModbusSlaveId = 0;
    int m_nModbusTcpPort = 0;
    int m_nTlsProxyPort = 0;
    std::map<std::string, dt_tls_identity_files> m_TlsIdentityFiles;
    int m_nErpcProxyPort = 0;
    int m_nTml3SlProxyPort = 0;
    int m_nTml3SlComPort = 0;
    int m_nTml3SlSlaveId = 0;
    bool m_bTml3SlBusScanUsed = false;
    bool m_bTml3SlModbusUsed = false;
    int m_nZuLineV2ComPort = 0;
    bool m_bUsbDeviceUsed = false;
    bool m_bDisplayShortcutsWindow = false;
    bool m_bDisplayAnsiDeviceNumbers = false;
    bool m_bServiceInfo = false;
    int m_nAutoRefreshTime = 0;
    int m_nPasswordClearTime = 0;
    int m_nDeviceServiceTimeout = 0;
    int m_nTraceLevel = 0;
    int m_nMaxDeviceModelDownloads = 0;
    std::uint64_t m_nDeviceTransferLimit = DEFAULT_DEVICE_TRANSFER_LIMIT;
    std::uint64_t m_nDeviceServiceReplyLimit = DEFAULT_DEVICE_SERVICE_REPLY_LIMIT;
    std::map<std::string, std::string> m_ComPortBindings;
    int m_nEventRecordCacheLimit = DEFAULT_EVENT_RECORD_CACHE_LIMIT;
};
