#pragma once

// The exception of the XML-RPC kit: a value read as a type it does not hold, an index out of range,
// or a server method that refuses its call. A server turns it into a fault reply with the code and
// the message.

#include <stdexcept>
#include <string>

namespace XmlRpc
{

class XmlRpcException : public std::runtime_error
{
public:
    explicit XmlRpcException(const std::string& message, int code = -1)
        : std::runtime_error(message), m_Code(code)
    {
    }

    std::string getMessage() const { return what(); }
    int getCode() const { return m_Code; }

private:
    int m_Code;
};

} // namespace XmlRpc
