// The configuration documents sent to and read from the device: the IEC 61850 configuration taken
// from an SCD file and the SCADA data-point mapping. The caller compresses what it sends; what
// comes back is inflated within the transfer limit. None of them pre-empts a call in progress.
#include "connection/CRpcServicesFromDevice.h"

#include "connection/RpcReplyReader.h"
#include "platform/Log.h"

using XmlRpc::XmlRpcValue;

namespace RpcServicesFromDevice
{
namespace
{

// The function names carried by this file's log records. They are plain texts, so renaming a
// method means changing its text here as well.
constexpr const char* SET_IEC61850_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::SetIec61850Configuration";
constexpr const char* GET_SCADA_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::GetScadaConfiguration";
constexpr const char* SET_SCADA_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::SetScadaConfiguration";

// Copies the bytes into a binary value of the kit. The length comes from the view, so zero bytes
// inside a compressed document are kept, and an empty view still gives a binary member rather than
// a missing one.
XmlRpcValue Bytes(std::string_view bytes)
{
    return XmlRpcValue(XmlRpcValue::BinaryData(bytes.begin(), bytes.end()));
}

// The SCADA service answers with "0" to "3"; anything else is no answer the client understands.
bool IsKnownScadaResult(const std::string& result)
{
    return result == "0" || result == "1" || result == "2" || result == "3";
}

} // namespace

// The return value and accepted answer different questions: a device that replies false gives true
// with accepted false. False is returned only when the call failed or the reply was not a boolean,
// and accepted is then false too.
bool CRpcServicesFromDevice::SetIec61850Configuration(std::string_view data, std::string_view extendedData,
                                                      bool& accepted)
{
    accepted = false;
    XmlRpcValue params;
    params["Data"] = Bytes(data);
    params["ExtData"] = Bytes(extendedData);
    const std::string method = m_IEC61850.SetConfiguration.GetMethodName();
    XmlRpcValue result;
    int code = 0;
    if (!CreateThread_RPC_Execute(method, params, result, code))
        return false;
    // The type is checked before asBool is reached, so a reply of another type is logged and
    // counts as a failed call, not as a refusal by the device.
    if (result.getType() != XmlRpcValue::TypeBoolean)
    {
        Log::Write(Log::Severity::error, this, SET_IEC61850_FUNCTION,
                   "Reply of " + method + " refused: reply is " + XmlRpcValue::typeName(result.getType()) +
                       ", not boolean");
        return false;
    }
    accepted = result.asBool();
    return true;
}

// The outputs are emptied first, so a failed call leaves no mapping or error text from an earlier
// one. A true result does not promise a mapping: the caller must look at received.
bool CRpcServicesFromDevice::GetScadaConfiguration(const std::string& protocolType, bool& received,
                                                   std::string& mapping, std::string& errorDetails)
{
    received = false;
    mapping.clear();
    errorDetails.clear();
    XmlRpcValue params;
    params["ProtocolType"] = protocolType;
    const std::string method = m_SCADA.GetConfiguration.GetMethodName();
    XmlRpcValue result;
    int code = 0;
    if (!CreateThread_RPC_Execute(method, params, result, code))
        return false;
    try
    {
        const std::string outcome = RpcReplyReader::String(result, "Result");
        if (outcome == "0")
        {
            // received follows Inflate, so data that cannot be inflated makes the whole operation
            // fail instead of reporting a mapping.
            received = Inflate(RpcReplyReader::Binary(result, "Data"), mapping);
            return received;
        }
        if (outcome == "1")
        {
            errorDetails = RpcReplyReader::String(result, "ErrorDetails");
            return false;
        }
        // Only "2" and "3" get this far, since "0" and "1" returned above. They count as a
        // successful call without a mapping: the result is true while received stays false and
        // both texts stay empty.
        if (IsKnownScadaResult(outcome))
            return true;
        Log::Write(Log::Severity::error, this, GET_SCADA_FUNCTION,
                   "Reply of " + method + " refused: Result \"" + outcome + "\"");
    }
    catch (const std::exception& e)
    {
        // An exception thrown while the reply is read ends here: it is logged with the method's
        // name and the operation returns false.
        RpcReplyReader::LogRefusedReply(this, GET_SCADA_FUNCTION, method, e);
    }
    return false;
}

// Returns true only when the device took the mapping, so here the result and accepted agree. A
// refusal returns false with the device's text in errorDetails.
bool CRpcServicesFromDevice::SetScadaConfiguration(std::string_view data, std::string_view extendedData,
                                                   const std::string& protocolType,
                                                   const std::string& versiontagName,
                                                   const std::string& versiontagVersion, bool& accepted,
                                                   std::string& errorDetails)
{
    accepted = false;
    XmlRpcValue params;
    params["Data"] = Bytes(data);
    params["ExtData"] = Bytes(extendedData);
    params["ProtocolType"] = protocolType;
    params["VersiontagName"] = versiontagName;
    params["VersiontagVersion"] = versiontagVersion;
    const std::string method = m_SCADA.SetConfiguration.GetMethodName();
    XmlRpcValue result;
    int code = 0;
    if (!CreateThread_RPC_Execute(method, params, result, code))
        return false;
    try
    {
        const std::string outcome = RpcReplyReader::String(result, "Result");
        if (outcome == "0")
        {
            accepted = true;
            return true;
        }
        // "0" has returned already, so this covers "1", "2" and "3", all of them refusals here.
        // GetScadaConfiguration differs: there "2" and "3" are a success without data.
        if (IsKnownScadaResult(outcome))
        {
            errorDetails = RpcReplyReader::String(result, "ErrorDetails");
            return false;
        }
        Log::Write(Log::Severity::error, this, SET_SCADA_FUNCTION,
                   "Reply of " + method + " refused: Result \"" + outcome + "\"");
    }
    catch (const std::exception& e)
    {
        RpcReplyReader::LogRefusedReply(this, SET_SCADA_FUNCTION, method, e);
    }
    return false;
}

} // namespace RpcServicesFromDevice
