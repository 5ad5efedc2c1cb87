/*
 * Answers login, logout and device information by one relay call each. A failed login or logout is
 * an ordinary false result, whereas a failed GetDeviceInfo is a fault. GetDeviceInfo also leaves
 * the alarm recorder flag on the server, where IsAlarmRecorderAvailable reads it, so it must
 * succeed once before a method that asks for the flag.
 */
#include "erpc_gateway/server/ProxyConnectionMethods.h"

#include "erpc_gateway/server/CProxy_XMLRPC_To_eRPC.h"
#include "erpc_gateway/services/ConnectionClient_XXX_ZUC.h"
#include "platform/xmlrpc/XmlRpcException.h"

#include <cstdlib>

namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
{

void CProxyMethod_Login::execute(XmlRpc::XmlRpcValue&, XmlRpc::XmlRpcValue& result)
{
    result = Client().RPC_Login() == erpc::ERPC_STATUS_SUCCESS;
}

void CProxyMethod_Logout::execute(XmlRpc::XmlRpcValue&, XmlRpc::XmlRpcValue& result)
{
    result = Client().RPC_Logout() == erpc::ERPC_STATUS_SUCCESS;
}

void CProxyMethod_GetDeviceInfo::execute(XmlRpc::XmlRpcValue&, XmlRpc::XmlRpcValue& result)
{
    ZucServices::dt_device_info info;
    const erpc_status_t status = Client().RPC_GetDeviceInfo(info);
    if (status != erpc::ERPC_STATUS_SUCCESS)
        throw XmlRpc::XmlRpcException(
            std::string("RPC-call GetDeviceInfo() returned: ") + erpc::StatusName(status), -1);
    // The leading number of the version text; 0 when it has none.
    const bool alarmRecorder = std::strtod(info.versionText.c_str(), nullptr) > 1.0;
    XmlRpc::XmlRpcValue::ValueStruct members;
    members["ServicesVersion"] = "1.90";
    members["ProductLine"] = "ZU_Line_V2";
    members["BuildNumber"] = std::to_string(info.buildNumber);
    members["DeviceID"] = info.deviceId;
    members["DeviceVersion"] = info.deviceVersion;
    members["DeviceName"] = info.deviceName;
    members["AlarmRecorder"] = alarmRecorder ? 1 : 0;
    result = XmlRpc::XmlRpcValue(std::move(members));
    // The flag is stored last, after the answer is complete. A failed call leaves the value of an
    // earlier success in place.
    Server().AlarmRecorder() = alarmRecorder;
}

bool IsAlarmRecorderAvailable(CProxy_XMLRPC_To_eRPC& server)
{
    if (!server.AlarmRecorder().has_value())
        throw XmlRpc::XmlRpcException("internal error proxy <:93E62298>:", -1);
    return *server.AlarmRecorder();
}

} // namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
