#pragma once

// The connected device as the parameter-file service asks for it, served by the device service
// client: the device information the client read last, the device model and its language
// variants, the single-line page, the master ICD and the access-control configuration. The client
// reports a failed transfer itself. The device access manager is not the client's: the two
// access-control calls have nothing to do here and are left to the owner that has one.

#include "connection/CRpcServicesFromDevice.h"
#include "parameterfiles/CDeviceModelSource.h"

#include <string>

class CRpcDeviceModelSource : public CDeviceModelSource
{
public:
    explicit CRpcDeviceModelSource(RpcServicesFromDevice::CRpcServicesFromDevice& client) : m_Client(client)
    {
    }

    DeviceInfo GetCachedDeviceInfo() const override;
    bool TransferDeviceModel(const std::string& languageCode, std::string& text, bool decompress) override;
    bool GetSLVP(std::string& fileName, std::string& text, std::string& errorDetails,
                 bool defaultValue) override;
    bool GetMasterICD(std::string& text, bool decompress) override;
    bool GetAccessControlConfig(std::string& name, std::string& text, bool defaultValue) override;
    void ResetAccessControl() override {}
    void LoadAccessControlConfig(const std::string&) override {}

private:
    RpcServicesFromDevice::CRpcServicesFromDevice& m_Client;
};
