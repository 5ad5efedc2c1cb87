/*
 * Moves the user's settings between the registry hive and memory. Load takes one reading of the
 * hive, looks values up through a small typed reader that substitutes defaults, and keeps the hive
 * and key path, which Save needs to write back. Save gathers its values in one change list and
 * commits them together, so Load must come first. Save covers fewer values than Load: the local
 * TcpIpPort, the timing values and the limits, for instance, are read but not written back.
 */
#include "app/CApplicationSettings.h"

#include "platform/RegistryChanges.h"

#include <cstdint>

namespace
{

// Typed lookups under one key of a registry tree. It keeps references to the tree and the key
// path, so both must outlive it; Load uses it only within its own scope.
class CSettingsReader
{
public:
    CSettingsReader(const CRegistryTree& tree, const std::string& keyPath) : m_Tree(tree), m_KeyPath(keyPath)
    {
    }

    std::string String(const char* name, const std::string& fallback) const
    {
        const dt_registry_value* value = m_Tree.FindValue(m_KeyPath, name);
        // The type is checked as well as the name, so a dword stored under a text name gives the
        // fallback. A stored empty string counts as present and comes back empty.
        return value != nullptr && value->type == RegistryType::string ? value->text : fallback;
    }
    int Int(const char* name, int fallback) const
    {
        const dt_registry_value* value = m_Tree.FindValue(m_KeyPath, name);
        // The stored number is converted to signed, so 4294967295 reads as -1. A caller that needs
        // a positive value must check for it, as the limits in Load do.
        return value != nullptr && value->type == RegistryType::dword ? static_cast<int>(value->number)
                                                                      : fallback;
    }
    // Only a stored 1 is true.
    bool Bool(const char* name, bool fallback) const { return Int(name, fallback ? 1 : 0) == 1; }

private:
    const CRegistryTree& m_Tree;
    const std::string& m_KeyPath;
};

} // namespace

std::string CApplicationSettings::GetSettingsKeyPath(const std::string& applicationName)
{
    return "Software\\Vok\\Kestrion\\" + applicationName + "\\Settings";
}

void CApplicationSettings::Load(const CRegistryHive& hive, const std::string& keyPath,
                                const std::string& defaultRasEntry)
{
    m_Hive = hive;
    m_KeyPath = keyPath;
    const CRegistryTree tree = hive.Read();
    const CSettingsReader read(tree, keyPath);

    m_strConnectionType = read.String("ConnectionType", CONNECTION_TYPE_PPP);
    m_strTcpIpAddress = read.String("TcpIpAddress", "localhost");
    m_strTcpIpAddressModbusGateway = read.String("TcpIpAddressModbusGateway", "");
    m_strRecentDeviceModelFile = read.String("RecentDeviceModelFile", "");
    m_strRecentRecorderFolder = read.String("RecentRecorderFolder", "");
    m_strRecentIEC61850SCDFile = read.String("RecentIEC61850SCDFile", "");
    m_strRecentScadaConfigFile = read.String("RecentScadaConfigFile", "");
    m_strActualRasEntry = read.String("ActualRasEntry", defaultRasEntry);
    m_nTcpIpPort = read.Int("TcpIpPort", 52152);
    m_nModbusTunnelPort = read.Int("ModbusTunnelPort", 52157);
    m_nModbusSlaveId = read.Int("ModbusSlaveId", 1);
    m_nModbusTcpPort = read.Int("ModbusTcpPort", 502);
    m_nTlsProxyPort = read.Int("TlsProxyPort", 52162);
    for (const std::string version : {"1", "2"})
    {
        // For version 1 the value names are TlsIdentityChain1 and TlsIdentityKey1, with
        // identity1_chain.pem and identity1_key.pem as defaults.
        const std::string chain = "TlsIdentityChain" + version;
        const std::string key = "TlsIdentityKey" + version;
        m_TlsIdentityFiles[version] = {read.String(chain.c_str(), "identity" + version + "_chain.pem"),
                                       read.String(key.c_str(), "identity" + version + "_key.pem")};
    }
    m_nErpcProxyPort = read.Int("ErpcProxyPort", 52164);
    m_nTml3SlProxyPort = read.Int("Tml3SlProxyPort", 52158);
    m_nTml3SlComPort = read.Int("TML3SL ComPort", 0);
    m_nTml3SlSlaveId = read.Int("TML3SL SlaveId", 1);
    m_bTml3SlBusScanUsed = read.Bool("TML3SL BusScanUsed", false);
    m_bTml3SlModbusUsed = read.Bool("TML3SL ModbusUsed", false);
    m_nZuLineV2ComPort = read.Int("ZU Line (V2) ComPort", 0);
    m_bUsbDeviceUsed = read.Bool("UsbDeviceUsed", false);
    m_bDisplayShortcutsWindow = read.Bool("DisplayShortcutsWindow", true);
    m_bDisplayAnsiDeviceNumbers = read.Bool("DisplayAnsiDeviceNumbers", true);
    m_bServiceInfo = read.Bool("ServiceInfo", false);
    m_nAutoRefreshTime = read.Int("AutoRefreshTime", 2000);
    m_nPasswordClearTime = read.Int("PasswordClearTime", 600000);
    m_nDeviceServiceTimeout = read.Int("DeviceServiceTimeout", 60000);
    m_nTraceLevel = read.Int("TraceLevel", 0);
    m_nMaxDeviceModelDownloads = read.Int("MaxDeviceModelDownloads", 1000);
    // Bytes; a limit of nothing would refuse every transfer or reply, so it keeps the default.
    const auto limit = [&](const char* name, std::uint64_t defaultLimit)
    {
        // The defaults pass through Int and so must fit an int: 256 MiB is 268435456, below the
        // maximum of 2147483647. A stored 0 or a value that reads as negative gives the default,
        // so no stored limit can exceed that maximum.
        const int stored = read.Int(name, static_cast<int>(defaultLimit));
        return stored > 0 ? static_cast<std::uint64_t>(stored) : defaultLimit;
    };
    m_nDeviceTransferLimit = limit("DeviceTransferLimit", DEFAULT_DEVICE_TRANSFER_LIMIT);
    m_nDeviceServiceReplyLimit = limit("DeviceServiceReplyLimit", DEFAULT_DEVICE_SERVICE_REPLY_LIMIT);
    // A cache of no events would make every refresh ask the device for all of them again.
    const int eventLimit = read.Int("EventRecordCacheLimit", DEFAULT_EVENT_RECORD_CACHE_LIMIT);
    m_nEventRecordCacheLimit = eventLimit > 0 ? eventLimit : DEFAULT_EVENT_RECORD_CACHE_LIMIT;
    // The plain members are simply overwritten, but this map would keep bindings of an earlier
    // Load, so it is emptied first. A missing subkey leaves it empty, and values that are empty or
    // not strings are skipped.
    m_ComPortBindings.clear();
    if (const dt_registry_key* ports = tree.FindKey(keyPath + "\\" + COM_PORTS_SUBKEY))
        for (const dt_registry_value& value : ports->values)
            if (value.type == RegistryType::string && !value.text.empty())
                m_ComPortBindings[value.name] = value.text;
}

bool CApplicationSettings::Save() const
{
    if (!m_Hive)
        return false;
    CRegistryChanges changes;
    // Unless always is set, an empty text is left out of the change, so clearing an address in
    // memory keeps the stored one and the next Load brings it back.
    const auto text = [&](const char* name, const std::string& value, bool always)
    {
        if (always || !value.empty())
            changes.SetString(m_KeyPath, name, value);
    };
    // A negative int wraps on the way out, -1 to 4294967295, and Int turns it back into -1 on the
    // next Load.
    const auto number = [&](const char* name, int value)
    { changes.SetDword(m_KeyPath, name, static_cast<std::uint32_t>(value)); };

    text("ConnectionType", m_strConnectionType, true);
    text("TcpIpAddress", m_strTcpIpAddress, false);
    text("TcpIpAddressModbusGateway", m_strTcpIpAddressModbusGateway, false);
    text("RecentDeviceModelFile", m_strRecentDeviceModelFile, false);
    text("RecentRecorderFolder", m_strRecentRecorderFolder, false);
    text("RecentIEC61850SCDFile", m_strRecentIEC61850SCDFile, false);
    text("RecentScadaConfigFile", m_strRecentScadaConfigFile, false);
    number("ModbusSlaveId", m_nModbusSlaveId);
    number("ModbusTcpPort", m_nModbusTcpPort);
    number("TlsProxyPort", m_nTlsProxyPort);
    number("ErpcProxyPort", m_nErpcProxyPort);
    // A port of 0 means none chosen: the stored port survives.
    if (m_nTml3SlComPort > 0)
        number("TML3SL ComPort", m_nTml3SlComPort);
    if (m_nZuLineV2ComPort > 0)
        number("ZU Line (V2) ComPort", m_nZuLineV2ComPort);
    number("TML3SL SlaveId", m_nTml3SlSlaveId);
    number("TML3SL BusScanUsed", m_bTml3SlBusScanUsed ? 1 : 0);
    number("TML3SL ModbusUsed", m_bTml3SlModbusUsed ? 1 : 0);
    number("UsbDeviceUsed", m_bUsbDeviceUsed ? 1 : 0);
    number("DisplayShortcutsWindow", m_bDisplayShortcutsWindow ? 1 : 0);
    number("DisplayAnsiDeviceNumbers", m_bDisplayAnsiDeviceNumbers ? 1 : 0);
    return m_Hive->Commit(changes);
}
