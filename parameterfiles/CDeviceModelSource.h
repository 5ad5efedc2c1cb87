#pragma once

// What the parameter-file service asks of the connected device: the device information read last,
// the device model and its language variants, the single-line page, the master ICD and the
// access-control configuration, and the access manager that takes a configuration. The device
// connection implements it and hands it down at start-up; tests hand down a fake. Every transfer
// shows its own progress and failure messages; the service shows no second one.

#include <string>
#include <vector>

// The device information as the device service client stored it when it last read it. An empty
// text means that the device did not report it.
struct DeviceInfo
{
    std::string DeviceVersion;
    std::string DeviceName;
    std::string DeviceID;
    std::string ServicesVersion;
    std::string BuildNumber;
    std::string SlvpVersion;
    std::string AccessControlVersion;
    std::string RemoteControlVersion;
    std::vector<std::string> InstalledLanguages;
    bool RoutingSupported = false;
    std::string SecurityVersion;
    std::string ProductLine;
};

class CDeviceModelSource
{
public:
    virtual ~CDeviceModelSource() = default;

    virtual DeviceInfo GetCachedDeviceInfo() const = 0;
    // The device model (empty language code) or one of its language variants; inflated when asked,
    // else as the device sends it (compressed).
    virtual bool TransferDeviceModel(const std::string& languageCode, std::string& text, bool decompress) = 0;
    // The device's single-line page, inflated, with its file name.
    virtual bool GetSLVP(std::string& fileName, std::string& text, std::string& errorDetails,
                         bool defaultValue) = 0;
    virtual bool GetMasterICD(std::string& text, bool decompress) = 0;
    // The access-control configuration, inflated, with its name.
    virtual bool GetAccessControlConfig(std::string& name, std::string& text, bool defaultValue) = 0;

    // The device access manager: drop the configuration, levels and cached password; load a
    // configuration (a damaged one is shown by the manager).
    virtual void ResetAccessControl() = 0;
    virtual void LoadAccessControlConfig(const std::string& text) = 0;

protected:
    CDeviceModelSource() = default;
    CDeviceModelSource(const CDeviceModelSource&) = default;
    CDeviceModelSource& operator=(const CDeviceModelSource&) = default;
};
