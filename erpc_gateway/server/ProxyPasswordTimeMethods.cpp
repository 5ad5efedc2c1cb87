/*
 * Passes password checks, password changes and the clock query to the relay and turns the answers
 * into text. The argument count is tested before a parameter is read. A failed relay call ends in
 * Fail, but the relay's own answer code is returned as a normal result whatever its value, so the
 * caller has to look at it to learn how the password was received.
 */
#include "erpc_gateway/server/ProxyPasswordTimeMethods.h"

#include "erpc_gateway/server/GatewayTexts.h"
#include "erpc_gateway/services/ConnectionClient_XXX_ZUC.h"
#include "platform/xmlrpc/XmlRpcException.h"

namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
{
namespace
{

int ParameterCount(const XmlRpc::XmlRpcValue& params)
{
    // Parameters that are not an array count as none, so the callers reject them before indexing.
    return params.getType() == XmlRpc::XmlRpcValue::TypeArray ? params.size() : 0;
}

} // namespace

void CProxyMethod_CheckPassword::execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result)
{
    // The program leaves the category out when the relay names no access levels (as the
    // serial-line relays do); the relay then gets an empty one.
    const int count = ParameterCount(params);
    // Fail has to leave the method, because the lines after it index the parameters without
    // another test.
    if (count != 1 && count != 2)
        Fail(result, "CheckPassword:Invalid number of arguments!");
    const std::string& password = params[0].asString();
    const std::string& category = OptionalString(params, 1);
    std::int32_t answer = 0;
    if (Client().RPC_CheckPassword(password, category, answer) != erpc::ERPC_STATUS_SUCCESS)
        Fail(result, "CheckPassword:Device connection failed!");
    // The signed code is given as decimal text, so an answer of 0 becomes the string "0" and not a
    // number.
    result = std::to_string(answer);
}

void CProxyMethod_ChangePassword::execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result)
{
    // All three texts are required here; unlike in CheckPassword, none may be left out.
    if (ParameterCount(params) != 3)
        Fail(result, "ChangePassword:Invalid number of arguments!");
    const std::string& first = params[0].asString();
    const std::string& second = params[1].asString();
    const std::string& third = params[2].asString();
    std::int32_t answer = 0;
    if (Client().RPC_ChangePassword(first, second, third, answer) != erpc::ERPC_STATUS_SUCCESS)
        Fail(result, "ChangePassword::Device connection failed!");
    result = std::to_string(answer);
}

void CProxyMethod_GetTime::execute(XmlRpc::XmlRpcValue&, XmlRpc::XmlRpcValue& result)
{
    std::uint64_t timeStamp = 0;
    std::uint32_t tickRate = 0;
    // Both values are needed, since the tick rate is what turns the stamp's ticks into seconds and
    // milliseconds.
    if (Client().RPC_GetTimestamp(timeStamp, tickRate) != erpc::ERPC_STATUS_SUCCESS)
        Fail(result, "GetTime: Service failed!");
    result = FormatTimestampText(timeStamp, tickRate);
}

} // namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
