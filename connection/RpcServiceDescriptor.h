#pragma once

// One device method of the service catalogue: method, service and revision letter, which give
// the wire method name "Service_Revision.Method" (for example "Value_B.GetValue").

#include <string>

class RpcServiceDescriptor
{
public:
    RpcServiceDescriptor(std::string methodName, std::string serviceName, std::string revision)
        : m_MethodName(std::move(methodName)), m_ServiceName(std::move(serviceName)),
          m_Revision(std::move(revision))
    {
    }

    // Built at every call, so a changed revision is used by the next call.
    std::string GetMethodName() const { return m_ServiceName + "_" + m_Revision + "." + m_MethodName; }
    void SetRevision(const std::string& revision) { m_Revision = revision; }

    const std::string& GetMethod() const { return m_MethodName; }
    const std::string& GetService() const { return m_ServiceName; }
    const std::string& GetRevision() const { return m_Revision; }

    // Stores the wire name of the descriptor in out and returns it (the gateways register their
    // methods with it).
    static std::string& GetMethodNameOf(const RpcServiceDescriptor& descriptor, std::string& out)
    {
        out = descriptor.GetMethodName();
        return out;
    }

private:
    std::string m_MethodName;
    std::string m_ServiceName;
    std::string m_Revision;
};
