#pragma once

// One method of an XmlRpcServer. A method made with a server registers itself there and leaves
// it when destroyed. execute receives the call's parameters as an array; throwing
// XmlRpcException answers the call with a fault of the exception's code and message.

#include "platform/xmlrpc/XmlRpcValue.h"

#include <string>

namespace XmlRpc
{

class XmlRpcServer;

class XmlRpcServerMethod
{
public:
    explicit XmlRpcServerMethod(std::string name, XmlRpcServer* server = nullptr);
    XmlRpcServerMethod(const XmlRpcServerMethod&) = delete;
    XmlRpcServerMethod& operator=(const XmlRpcServerMethod&) = delete;
    virtual ~XmlRpcServerMethod();

    const std::string& name() const { return m_Name; }
    virtual void execute(XmlRpcValue& params, XmlRpcValue& result) = 0;
    // What "system.methodHelp" answers for the method.
    virtual std::string help() { return {}; }

private:
    friend class XmlRpcServer;

    std::string m_Name;
    XmlRpcServer* m_Server;
};

} // namespace XmlRpc
