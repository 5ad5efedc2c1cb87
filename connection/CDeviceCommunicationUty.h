#pragma once

// The steps every device connection goes through after the link is up and before values are
// exchanged: reading the device information (with the choice between the local and a routed
// remote device and the TLS-secured link a device may ask for), re-pointing the client and logging
// in again, checking that the connected device fits the open parameter data, and the texts of the
// connection and of a call's outcome. Also the value transfer between the model and the device:
// the four value lists, reading, storing and writing values, and the device value keys.
//
// The class keeps no state: every operation works on the application through its host.
// CDeviceCommunicationUty.cpp: device information, checks and texts; _Secure.cpp: the TLS link;
// _Values.cpp: the value transfer.

#include "connection/CDeviceCommunicationHost.h"
#include "connection/DeviceServiceTypes.h"
#include "datamodel/DataModelTypes.h"

#include <string>
#include <vector>

namespace DeviceCommunicationUty
{

// The value lists.
enum ValueListKind : int
{
    VALUES_TYPE_CODE = 0,
    VALUES_SIGNATURE = 1,
    VALUES_MODIFIED = 2,
    VALUES_ALL = 3,
};

struct ValueListRequest
{
    int kind = VALUES_ALL;
    bool withValues = false;
};

class CDeviceCommunicationUty
{
public:
    explicit CDeviceCommunicationUty(CDeviceCommunicationHost& host) : m_Host(host) {}

    // ---- Device information, checks and texts ----
    bool ReadDeviceInfo(std::string& deviceVersion, std::string& deviceType, std::string& serialNumber);
    bool CheckConnection();
    bool Reconnect();
    bool CheckDeviceTypeAndVersion();
    bool CheckDeviceIdentity();
    bool CompareTypeCodes(std::string& localTypeCode, std::string& deviceTypeCode);
    bool ChooseConnectedDevice();
    bool ReconnectRpcClient(bool remote);
    std::string GetConnectionDescription();
    static std::string GetServiceResultText(int code);
    // Callable from the connection-state thread.
    bool IsZuLineComPortPresent();

    // ---- The TLS-secured link ----
    bool SecureConnect(bool remote, const std::string& securityVersion);
    void StopSecureConnection();

    // ---- The value transfer ----
    void BuildValueRequestList(const ValueListRequest& request, std::vector<dt_value_entry>& entries,
                               std::vector<std::string>& requests);
    bool ReadValuesFromDevice(int kind, std::vector<dt_value_entry>& entries,
                              std::vector<std::string>& values);
    // Stores the device's values; false (and nothing stored) when their number differs from the
    // entries'.
    bool StoreReceivedValues(const std::vector<dt_value_entry>& entries,
                             const std::vector<std::string>& values);
    // No request to send gives false with the code NOTHING_TO_SEND, and no call is made.
    bool WriteValuesToDevice(int kind, int& code);
    static constexpr int NOTHING_TO_SEND = -1;
    std::string GetValueTextByKey(const std::string& key);
    bool FindValueByKey(const std::string& key, dt_parameter_info& descriptor);

    // The local and the routed device's ports of the TLS link, and the proxy's peer name.
    static constexpr int TLS_REMOTE_DEVICE_PORT = 52160;
    static constexpr int TLS_LOCAL_DEVICE_PORT = 52163;
    static constexpr const char* TLS_PEER_NAME = "Kestrion";

private:
    // Step 3 of the device information: the outputs and the application's identity of the device.
    void TakeDeviceIdentity(const RpcServicesFromDevice::DeviceInfo& info, std::string& deviceVersion,
                            std::string& deviceType, std::string& serialNumber);

    CDeviceCommunicationHost& m_Host;
};

} // namespace DeviceCommunicationUty
