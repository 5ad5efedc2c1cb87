#pragma once

// The methods of the service group Connection: Login and Logout answer whether the relay took
// them, GetDeviceInfo gives the relay's identity and records whether it has an alarm recorder.

#include "erpc_gateway/server/CGatewayMethod.h"

namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
{

class CProxyMethod_Login : public CGatewayMethod
{
public:
    using CGatewayMethod::CGatewayMethod;
    void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;
};

class CProxyMethod_Logout : public CGatewayMethod
{
public:
    using CGatewayMethod::CGatewayMethod;
    void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;
};

class CProxyMethod_GetDeviceInfo : public CGatewayMethod
{
public:
    using CGatewayMethod::CGatewayMethod;
    void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;
};

// Whether the relay of the last GetDeviceInfo has an alarm recorder; a fault before one succeeded.
bool IsAlarmRecorderAvailable(CProxy_XMLRPC_To_eRPC& server);

} // namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
