/*
 * Forwards to the LEGACY_PROXY functions, adding the gateway's timing on creation and reducing
 * each found device to its model name and slave address.
 */
#include "legacy_gateway/CLegacyProxyGateway.h"

bool CLegacyProxyGateway::Create(int comPort, const std::string& deviceDataFolder, bool germanTexts,
                                 bool modbus)
{
    return LEGACY_PROXY_Create(comPort, modbus, deviceDataFolder, germanTexts, m_Timing);
}

bool CLegacyProxyGateway::ScanDevices(std::vector<std::pair<std::string, int>>& devices)
{
    std::vector<LegacyDeviceEntry> found;
    const bool any = LEGACY_PROXY_ScanDevices(found);
    // Entries of an earlier scan go even when nothing was found.
    devices.clear();
    for (const LegacyDeviceEntry& entry : found)
        devices.emplace_back(entry.modelName, entry.slaveAddress);
    return any;
}
