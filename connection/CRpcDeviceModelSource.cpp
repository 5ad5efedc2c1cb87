/*
 * Passes the parameter-file service's requests on to the device service client, adapting argument
 * order and types between the two interfaces. Nothing is cached here, and the client's return
 * value is the answer.
 */
#include "connection/CRpcDeviceModelSource.h"

DeviceInfo CRpcDeviceModelSource::GetCachedDeviceInfo() const
{
    // The two DeviceInfo structs share a name but are different types, hence the copy by field; a
    // field added to both gets across only if it is added here too.
    const RpcServicesFromDevice::DeviceInfo stored = m_Client.GetStoredDeviceInfo();
    DeviceInfo info;
    info.DeviceVersion = stored.DeviceVersion;
    info.DeviceName = stored.DeviceName;
    info.DeviceID = stored.DeviceID;
    info.ServicesVersion = stored.ServicesVersion;
    info.BuildNumber = stored.BuildNumber;
    info.SlvpVersion = stored.SlvpVersion;
    info.AccessControlVersion = stored.AccessControlVersion;
    info.RemoteControlVersion = stored.RemoteControlVersion;
    info.InstalledLanguages = stored.InstalledLanguages;
    info.RoutingSupported = stored.RoutingSupported;
    info.SecurityVersion = stored.SecurityVersion;
    info.ProductLine = stored.ProductLine;
    return info;
}

bool CRpcDeviceModelSource::TransferDeviceModel(const std::string& languageCode, std::string& text,
                                                bool decompress)
{
    return m_Client.TransferDeviceModel(text, decompress, languageCode);
}

bool CRpcDeviceModelSource::GetSLVP(std::string& fileName, std::string& text, std::string& errorDetails,
                                    bool defaultValue)
{
    return m_Client.GetSLVP(fileName, text, errorDetails, defaultValue);
}

bool CRpcDeviceModelSource::GetMasterICD(std::string& text, bool decompress)
{
    return m_Client.GetMasterICD(text, decompress);
}

bool CRpcDeviceModelSource::GetAccessControlConfig(std::string& name, std::string& text, bool defaultValue)
{
    RpcServicesFromDevice::AccessControlFileData file;
    std::string error;
    // name and text are written only on success, so a failed call leaves the caller's strings as
    // they were. The client's error text ends here, as this interface has no parameter for it.
    if (!m_Client.GetAccessControlConfig(file, error, defaultValue))
        return false;
    name = file.Filename;
    text = file.Data;
    return true;
}
