#pragma once

// The base of the gateway's method objects: registered with the gateway's server under the wire
// name of a service descriptor, with the service client and the device model the methods use.

#include "connection/RpcServiceDescriptor.h"
#include "platform/xmlrpc/XmlRpcException.h"
#include "platform/xmlrpc/XmlRpcServerMethod.h"

#include <string>

class CDataModelToHMI;
class CProxy_XMLRPC_To_eRPC;
class ConnectionClient_XXX_ZUC;

namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
{

// Ends a call with the text as its result and as the XML-RPC fault the caller receives.
[[noreturn]] inline void Fail(XmlRpc::XmlRpcValue& result, const std::string& text)
{
    result = text;
    throw XmlRpc::XmlRpcException(text, -1);
}

class CGatewayMethod : public XmlRpc::XmlRpcServerMethod
{
public:
    CGatewayMethod(const RpcServiceDescriptor& descriptor, CProxy_XMLRPC_To_eRPC& server);

protected:
    CProxy_XMLRPC_To_eRPC& Server() const { return m_Server; }
    // The gateway's service client; a fault while the eRPC stack is not initialised.
    static ConnectionClient_XXX_ZUC& Client();
    // The device model in use, or null.
    static CDataModelToHMI* Model();

private:
    CProxy_XMLRPC_To_eRPC& m_Server;
};

// The text of the parameter (a kit type error when it is no string); empty when it is missing.
const std::string& OptionalString(const XmlRpc::XmlRpcValue& params, int index);

} // namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
