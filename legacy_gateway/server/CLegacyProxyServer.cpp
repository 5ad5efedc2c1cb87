#include "legacy_gateway/server/CLegacyProxyServer.h"

#include "legacy_gateway/CLegacyRelayProxy.h"
#include "platform/Log.h"
#include "platform/xmlrpc/XmlRpcException.h"
#include "platform/xmlrpc/XmlRpcPeerUser.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <sstream>
#include <string>

namespace
{

using XmlRpc::XmlRpcValue;

[[noreturn]] void Fail(XmlRpcValue& result, const std::string& text)
{
    result = text;
    throw XmlRpc::XmlRpcException(text, -1);
}

int ParameterCount(const XmlRpcValue& params)
{
    return params.getType() == XmlRpcValue::TypeArray ? params.size() : 0;
}

// The blank-separated words of a text.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// A method whose execute is a function of the session.
class CLegacyMethod : public XmlRpc::XmlRpcServerMethod
{
public:
    using Body = std::function<void(CLegacyRelayProxy&, XmlRpcValue&, XmlRpcValue&)>;
    CLegacyMethod(const RpcServiceDescriptor& descriptor, CLegacyProxyServer& server, Body body)
        : XmlRpcServerMethod(descriptor.GetMethodName(), &server), m_Server(server), m_Body(std::move(body))
    {
    }
    void execute(XmlRpcValue& params, XmlRpcValue& result) override
    {
        m_Body(m_Server.Session(), params, result);
    }

private:
    CLegacyProxyServer& m_Server;
    Body m_Body;
};

void Login(CLegacyRelayProxy&, XmlRpcValue&, XmlRpcValue& result)
{
    result = true;
}

void GetDeviceInfo(CLegacyRelayProxy& session, XmlRpcValue&, XmlRpcValue& result)
{
    const std::string identification = session.ReadIdentification(session.GetSlaveAddress());
    const std::string name =
        identification.empty() ? std::string() : CLegacyRelayProxy::LookUpModelName(identification);
    session.SetModelName(name);
    result["ServicesVersion"] = "1.30";
    result["DeviceVersion"] = identification;
    result["DeviceName"] = name;
    result["DeviceID"] = "";
}

void GetValue(CLegacyRelayProxy& session, XmlRpcValue& params, XmlRpcValue& result)
{
    XmlRpcValue::ValueArray values;
    const int count = ParameterCount(params);
    for (int i = 0; i < count; ++i)
    {
        const std::vector<std::string> words = Words(params[i].asString());
        std::string text;
        std::string error;
        if (words.empty() || !session.ReadValue(words[0], text, error))
            Fail(result, "General Read failure!");
        values.emplace_back(text);
    }
    result = XmlRpcValue(std::move(values));
}

void SetValue(CLegacyRelayProxy& session, XmlRpcValue& params, XmlRpcValue& result)
{
    if (ParameterCount(params) < 1)
        Fail(result, "Invalid number of arguments!");
    const XmlRpcValue& data = static_cast<const XmlRpcValue&>(params[0])["Data"];
    const XmlRpcValue::ValueArray& entries = data.asArray();
    for (const XmlRpcValue& entry : entries)
    {
        std::vector<std::string> words = Words(entry.asString());
        words.resize(std::max<std::size_t>(words.size(), 3));
        std::string error;
        if (words[0].empty() || !session.WriteValue(words[0], words[1], error))
        {
            result["Result"] = "2";
            result["ValueKey"] = words[0];
            result["Value"] = words[1];
            result["Set#"] = words[2];
            if (session.GetPasswordState() == CLegacyRelayProxy::PASSWORD_REFUSED)
                result["SetValueError"] = "1";
            // The device's own reason, where it gave one, follows the fixed text.
            result["ErrorDetails"] =
                error.empty() ? std::string("Set value fails") : "Set value fails: " + error;
            return;
        }
    }
    result["Result"] = "0";
}

void CheckPassword(CLegacyRelayProxy& session, XmlRpcValue& params, XmlRpcValue& result)
{
    if (ParameterCount(params) != 1)
        Fail(result, "Invalid number of arguments!");
    result = session.CheckPassword(params[0].asString());
}

void ChangePassword(CLegacyRelayProxy&, XmlRpcValue&, XmlRpcValue& result)
{
    result = false;
}

void GetTime(CLegacyRelayProxy& session, XmlRpcValue&, XmlRpcValue& result)
{
    std::tm time{};
    if (!session.GetDeviceTime(time))
        Fail(result, "Could not read the device time!");
    XmlRpcValue::DateTime stamp;
    stamp.year = time.tm_year + 1900;
    stamp.month = time.tm_mon + 1;
    stamp.day = time.tm_mday;
    stamp.hour = time.tm_hour;
    stamp.minute = time.tm_min;
    stamp.second = time.tm_sec;
    result = stamp;
}

void SetTime(CLegacyRelayProxy& session, XmlRpcValue& params, XmlRpcValue& result)
{
    if (ParameterCount(params) != 1)
        Fail(result, "Invalid number of arguments!");
    const XmlRpcValue::DateTime& stamp = params[0].asDateTime();
    std::tm time{};
    time.tm_year = stamp.year - 1900;
    time.tm_mon = stamp.month - 1;
    time.tm_mday = stamp.day;
    time.tm_hour = stamp.hour;
    time.tm_min = stamp.minute;
    time.tm_sec = stamp.second;
    result = session.SetDeviceTime(time);
}

} // namespace

CLegacyProxyServer::CLegacyProxyServer(CLegacyRelayProxy& session) : m_Session(session)
{
    const auto add = [this](const RpcServiceDescriptor& descriptor, CLegacyMethod::Body body)
    { m_Methods.push_back(std::make_unique<CLegacyMethod>(descriptor, *this, std::move(body))); };
    add(m_Connection.Login, Login);
    add(m_Connection.Logout, Login);
    add(m_Connection.GetDeviceInfo, GetDeviceInfo);
    add(m_Value.GetValue, GetValue);
    add(m_Value.SetValue, SetValue);
    add(m_Password.CheckPassword, CheckPassword);
    add(m_Password.ChangePassword, ChangePassword);
    add(m_Time.GetTime, GetTime);
    add(m_Time.SetTime, SetTime);
    enableIntrospection(true);
    setAcceptCheck(&XmlRpc::IsConnectionOfThisUser);
}

CLegacyProxyServer::~CLegacyProxyServer()
{
    m_Methods.clear();
}
