/*
 * Ties a method object's lifetime to its server entry: construction registers it when given a
 * server, and destruction unregisters it while m_Server is set.
 */
#include "platform/xmlrpc/XmlRpcServerMethod.h"

#include "platform/xmlrpc/XmlRpcServer.h"

namespace XmlRpc
{

XmlRpcServerMethod::XmlRpcServerMethod(std::string name, XmlRpcServer* server)
    : m_Name(std::move(name)), m_Server(nullptr)
{
    if (server != nullptr)
        server->addMethod(this);
}

XmlRpcServerMethod::~XmlRpcServerMethod()
{
    if (m_Server != nullptr)
        m_Server->removeMethod(this);
}

} // namespace XmlRpc
