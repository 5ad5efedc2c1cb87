#pragma once

// The methods of the service groups Password and Time: the relay's answer code to a password check
// or change, and its clock as a time text.

#include "erpc_gateway/server/CGatewayMethod.h"

namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
{

class CProxyMethod_CheckPassword : public CGatewayMethod
{
public:
    using CGatewayMethod::CGatewayMethod;
    void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;
};

class CProxyMethod_ChangePassword : public CGatewayMethod
{
public:
    using CGatewayMethod::CGatewayMethod;
    void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;
};

class CProxyMethod_GetTime : public CGatewayMethod
{
public:
    using CGatewayMethod::CGatewayMethod;
    void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;
};

} // namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
