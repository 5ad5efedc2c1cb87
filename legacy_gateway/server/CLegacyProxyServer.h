#pragma once

// The older-line gateway's XML-RPC server: the device-service methods under the wire names a
// relay of the newer family answers, each the part the older line can serve, executed on the
// server thread one call at a time against the session's device requests. Only connections from
// sockets of this program's user are served. Failures are faults of code -1.

#include "connection/RpcServiceGroups.h"
#include "platform/xmlrpc/XmlRpcServer.h"
#include "platform/xmlrpc/XmlRpcServerMethod.h"

#include <memory>
#include <vector>

class CLegacyRelayProxy;

class CLegacyProxyServer : public XmlRpc::XmlRpcServer
{
public:
    // The methods reach the device through the session, which outlives the server.
    explicit CLegacyProxyServer(CLegacyRelayProxy& session);
    ~CLegacyProxyServer();

    CLegacyRelayProxy& Session() const { return m_Session; }

private:
    CLegacyRelayProxy& m_Session;
    RpcServiceGroup_Connection m_Connection;
    RpcServiceGroup_Value m_Value;
    RpcServiceGroup_Password m_Password;
    RpcServiceGroup_Recorder m_Recorder;
    RpcServiceGroup_Time m_Time;
    std::vector<std::unique_ptr<XmlRpc::XmlRpcServerMethod>> m_Methods;
};
