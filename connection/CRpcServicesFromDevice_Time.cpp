// The device's clock and its TCP/IP settings: reading and setting the time through the Time
// service, and the network settings through the Connection service.
#include "connection/CRpcServicesFromDevice.h"

#include "connection/RpcReplyReader.h"
#include "platform/Log.h"

using XmlRpc::XmlRpcValue;

namespace RpcServicesFromDevice
{
namespace
{

constexpr const char* GET_TIME_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::GetTime";
constexpr const char* GET_TIME_TEXT_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::GetTimeText";
constexpr const char* SET_TIME_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::SetTime";
constexpr const char* GET_TCPIP_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::GetTcpIpConfiguration";
constexpr const char* SET_TCPIP_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::SetTcpIpConfiguration";

// Describes a refused reply for the log. An array also gets its element count, since GetTime takes
// an array of two but not one of three, and the type name alone would hide that difference.
std::string DescribeReply(const XmlRpcValue& reply)
{
    std::string text = XmlRpcValue::typeName(reply.getType());
    if (reply.getType() == XmlRpcValue::TypeArray)
        text += " of " + std::to_string(reply.asArray().size());
    return text;
}

} // namespace

// Takes two reply forms: a single dateTime, which is the local time, or an array of exactly two,
// local time first and UTC second. secondTime tells which one came; while it is false, the utc
// arguments keep what the caller had in them. After a false return none of the time arguments has
// been written.
bool CRpcServicesFromDevice::GetTime(int& year, int& month, int& day, int& hour, int& minute,
                                     bool& secondTime, int& utcYear, int& utcMonth, int& utcDay, int& utcHour,
                                     int& utcMinute)
{
    secondTime = false;
    // A call that still waits for its answer would get the next one refused as busy, so it is
    // ended first.
    AbortCallInProgress();
    const std::string method = m_Time.GetTime.GetMethodName();
    XmlRpcValue result;
    int code = 0;
    if (!CreateThread_RPC_Execute(method, XmlRpcValue(), result, code))
        return false;
    // Both pointers refer into result, so result has to stay alive and unchanged until the fields
    // are copied. A null local marks a reply in neither accepted form.
    const XmlRpcValue* local = nullptr;
    const XmlRpcValue* utc = nullptr;
    // In the array case the size is tested before the elements are touched, so an array of one or
    // none is refused without reaching for result[1].
    if (result.getType() == XmlRpcValue::TypeDateTime)
        local = &result;
    else if (result.getType() == XmlRpcValue::TypeArray && result.asArray().size() == 2 &&
             result[0].getType() == XmlRpcValue::TypeDateTime &&
             result[1].getType() == XmlRpcValue::TypeDateTime)
    {
        local = &result[0];
        utc = &result[1];
    }
    if (local == nullptr)
    {
        Log::Write(Log::Severity::error, this, GET_TIME_FUNCTION,
                   "Reply of " + method + " refused: reply is " + DescribeReply(result) +
                       ", not one dateTime or two");
        return false;
    }
    const XmlRpcValue::DateTime& l = local->asDateTime();
    year = l.year;
    month = l.month;
    day = l.day;
    hour = l.hour;
    minute = l.minute;
    if (utc != nullptr)
    {
        const XmlRpcValue::DateTime& u = utc->asDateTime();
        utcYear = u.year;
        utcMonth = u.month;
        utcDay = u.day;
        utcHour = u.hour;
        utcMinute = u.minute;
        secondTime = true;
    }
    return true;
}

// Calls the same service method as GetTime but accepts only a string. A dateTime reply is refused
// here just as a string is refused there, so the caller has to pick the method by the form it
// expects. text changes only on success.
bool CRpcServicesFromDevice::GetTimeText(std::string& text)
{
    AbortCallInProgress();
    const std::string method = m_Time.GetTime.GetMethodName();
    XmlRpcValue result;
    int code = 0;
    if (!CreateThread_RPC_Execute(method, XmlRpcValue(), result, code))
        return false;
    if (result.getType() != XmlRpcValue::TypeString)
    {
        Log::Write(Log::Severity::error, this, GET_TIME_TEXT_FUNCTION,
                   "Reply of " + method + " refused: reply is " + DescribeReply(result) + ", not string");
        return false;
    }
    text = result.asString();
    return true;
}

bool CRpcServicesFromDevice::SetTime(int year, int month, int day, int hour, int minute, int second)
{
    // The wire form has four digits of year and no room for a time that does not exist.
    if (year < 0 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
    {
        LOG_ERROR_(this) << "No device time of " << year << "-" << month << "-" << day << " " << hour << ":"
                         << minute << ":" << second << ": nothing sent";
        return false;
    }
    XmlRpcValue::DateTime time;
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    XmlRpcValue result;
    int code = 0;
    // The order of the two operands matters: result holds an answer to check only once the call
    // has succeeded.
    return CreateThread_RPC_Execute(m_Time.SetTime.GetMethodName(), XmlRpcValue(time), result, code) &&
           CheckBooleanResult(result);
}

// Collects the members in a local copy and moves it out at the end. A reader that throws halfway,
// say at NetMask, therefore leaves the caller's configuration as it was instead of mixing old and
// new settings.
bool CRpcServicesFromDevice::GetTcpIpConfiguration(TcpIpConfiguration& configuration)
{
    AbortCallInProgress();
    const std::string method = m_Connection.GetTcpIpConfiguration.GetMethodName();
    XmlRpcValue result;
    int code = 0;
    if (!CreateThread_RPC_Execute(method, XmlRpcValue(), result, code))
        return false;
    try
    {
        using namespace RpcReplyReader;
        TcpIpConfiguration read;
        read.EnableTcpIp = Bool(result, "EnableTcpIp");
        read.SupportDHCP = Bool(result, "SupportDHCP");
        read.EnableDHCP = Bool(result, "EnableDHCP");
        read.TcpIpAddress = String(result, "TcpIpAddress");
        read.NetMask = String(result, "NetMask");
        read.Gateway = String(result, "Gateway");
        read.LinkMode = String(result, "LinkMode");
        read.DuplexMode = String(result, "DuplexMode");
        read.Speed = String(result, "Speed");
        read.MacAddress = String(result, "MacAddress");
        configuration = std::move(read);
        return true;
    }
    catch (const std::exception& e)
    {
        RpcReplyReader::LogRefusedReply(this, GET_TCPIP_FUNCTION, method, e);
    }
    return false;
}

// The return value and accepted answer different questions: the return value says that the call
// went through, accepted that the device agreed. A device that declines gives true with accepted
// false, so callers have to look at both.
bool CRpcServicesFromDevice::SetTcpIpConfiguration(const TcpIpConfiguration& configuration, bool& accepted)
{
    accepted = false;
    // Five of the members that GetTcpIpConfiguration reads are sent back; SupportDHCP, LinkMode,
    // DuplexMode, Speed and MacAddress are left out, so changes to them have no effect here.
    XmlRpcValue params;
    params["EnableTcpIp"] = configuration.EnableTcpIp;
    params["EnableDHCP"] = configuration.EnableDHCP;
    params["TcpIpAddress"] = configuration.TcpIpAddress;
    params["NetMask"] = configuration.NetMask;
    params["Gateway"] = configuration.Gateway;
    const std::string method = m_Connection.SetTcpIpConfiguration.GetMethodName();
    XmlRpcValue result;
    int code = 0;
    if (!CreateThread_RPC_Execute(method, params, result, code))
        return false;
    // The device's answer is a boolean; anything else is not taken as an acceptance.
    if (result.getType() == XmlRpcValue::TypeBoolean)
        accepted = result.asBool();
    else
        Log::Write(Log::Severity::warning, this, SET_TCPIP_FUNCTION,
                   "Reply of " + method + " is " + DescribeReply(result) + ", not boolean: not accepted");
    return true;
}

} // namespace RpcServicesFromDevice
