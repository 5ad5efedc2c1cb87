#pragma once

// The records the device services hand out or take: what a device says about itself, the
// single-line page that travels with a value write, and the access-control file a device sends.
// Texts are UTF-8.

#include <string>
#include <vector>

namespace RpcServicesFromDevice
{

// The reply of Connection GetDeviceInfo as the client keeps it.
struct DeviceInfo
{
    std::string DeviceVersion;
    std::string DeviceName;
    std::string DeviceID;
    std::string ServicesVersion;
    std::string BuildNumber; // "not available" when the device does not send one
    std::string SlvpVersion;
    std::string AccessControlVersion;
    std::string RemoteControlVersion;
    std::vector<std::string> InstalledLanguages;
    bool RoutingSupported = false; // the device sent the member, whatever its value
    std::string SecurityVersion;
    std::string ProductLine;

    bool operator==(const DeviceInfo&) const = default;
};

// A single-line page: the file's name and its bytes; no Data means no page.
struct SlvpFileData
{
    std::string Filename;
    std::string Data;
};

// An access-control configuration read from the device: the file's name and its decompressed text.
struct AccessControlFileData
{
    std::string Filename;
    std::string Data;
};

} // namespace RpcServicesFromDevice
