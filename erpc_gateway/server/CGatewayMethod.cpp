/*
 * Registers the gateway's method objects under their wire names and gives them the client and the
 * model, which are looked up anew at each use because a new connection replaces the client.
 */
#include "erpc_gateway/server/CGatewayMethod.h"

#include "erpc_gateway/eRPC_Client.h"
#include "erpc_gateway/server/CProxy_XMLRPC_To_eRPC.h"
#include "platform/xmlrpc/XmlRpcException.h"

namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
{

CGatewayMethod::CGatewayMethod(const RpcServiceDescriptor& descriptor, CProxy_XMLRPC_To_eRPC& server)
    : XmlRpc::XmlRpcServerMethod(descriptor.GetMethodName(), &server), m_Server(server)
{
}

ConnectionClient_XXX_ZUC& CGatewayMethod::Client()
{
    ConnectionClient_XXX_ZUC* client = eRPC_Client::GetServiceClient();
    if (client == nullptr)
        throw XmlRpc::XmlRpcException("internal error proxy: the eRPC client is not initialised", -1);
    return *client;
}

CDataModelToHMI* CGatewayMethod::Model()
{
    return eRPC_Client::GetDataModel();
}

const std::string& OptionalString(const XmlRpc::XmlRpcValue& params, int index)
{
    // Static, so that the returned reference stays valid after the call.
    static const std::string none;
    if (params.getType() != XmlRpc::XmlRpcValue::TypeArray || index >= params.size())
        return none;
    return params[index].asString();
}

} // namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
