// The value services of the device service client: value keys and requests, reading and writing
// values, and the messages of a rejected write.
#include "connection/CRpcServicesFromDevice.h"

#include "connection/MessageText.h"
#include "connection/RpcReplyReader.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CDeviceData.h"
#include "datamodel/ZlibHelpers.h"
#include "objectid/AppObjectId.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/xmlrpc/XmlRpcException.h"

#include <algorithm>
#include <climits>
#include <set>

namespace RpcServicesFromDevice
{
namespace
{

constexpr const char* GET_VALUES_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::GetValues";
constexpr const char* GET_VALUE_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::GetValue";
constexpr const char* SET_VALUES_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::SetValues";
constexpr const char* REPORT_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::ReportSetValueError";
constexpr const char* KEY_MAP_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::BuildValueKeyMap";
constexpr const char* UNKNOWN_VALUE = "?";
// The two step constants work together in BulkCallTimeout: each started block of this many
// requests adds MS_PER_STEP to the time allowed.
constexpr unsigned REQUESTS_PER_STEP = 1000;
constexpr unsigned MS_PER_STEP = 40000;

// Puts each text into its own array element in the given order. GetValue relies on that order,
// because it matches the answers to its keys by position.
XmlRpc::XmlRpcValue StringArray(const std::vector<std::string>& texts)
{
    XmlRpc::XmlRpcValue::ValueArray array;
    array.reserve(texts.size());
    for (const std::string& text : texts)
        array.emplace_back(text);
    return XmlRpc::XmlRpcValue(std::move(array));
}

// The answer as the windows' message boxes give it (IDOK, IDCANCEL, IDYES, IDNO).
int AnswerCode(MessageAnswer answer)
{
    switch (answer)
    {
    case MessageAnswer::ok:
        return 1;
    case MessageAnswer::cancel:
        return 2;
    case MessageAnswer::yes:
        return 6;
    case MessageAnswer::no:
        return 7;
    }
    // Reached for a value outside the four answers; ReportSetValueError also uses 0 where it has
    // no answer to return.
    return 0;
}

// Turns the device's error number into text for the user. On an older serial line, number 1 is
// shown as a possibly wrong password instead of a value that is too large. A number without its
// own case, such as 2, appears in the default text.
std::string SetValueErrorReason(int number, bool olderSerialLine)
{
    switch (number)
    {
    case 1:
        return olderSerialLine ? LoadString(IDS_MAYBE_INVALID_DEVICE_PASSWORD)
                               : std::string("Parameter is out of range (to large)");
    case -1:
        return "Parameter is out of range (to less)";
    case 3:
        return LoadString(IDS_PARAMETER_NOT_ENABLED);
    case 4:
        return "Parameter format is bad";
    case 5:
        return "Invalid parameter set number";
    case 6:
        return "Parameter-Handle not Valid";
    default:
        return FormatMessageText("Unknown Set Value error from device (Error Number=%d)",
                                 {std::to_string(number)});
    }
}

} // namespace

// Gives the name under which the device knows a parameter: the path itself on serial connections,
// otherwise a hash of the path written as a decimal number. The data model's hash is preferred;
// without a model it is calculated here.
std::string CRpcServicesFromDevice::ToDeviceValueKey(const std::string& relativePath) const
{
    // The gateways of the serial lines resolve paths themselves.
    if (m_bOlderSerialLine || m_Host.GetConnectionType() == "ZU Line (V2)")
        return relativePath;
    if (const CDataModelToHMI* model = m_Host.GetDataModel())
        return std::to_string(model->GetPathHash(relativePath));
    // The hash is taken over a path with a leading slash, so "A/B" and "/A/B" both give the key of
    // "/A/B".
    return std::to_string(
        Ostrel::CalculateAppObjectIdHash(relativePath.starts_with('/') ? relativePath : "/" + relativePath));
}

// Joins key, value and set number with spaces, in that order. Key 123 with value 5 and set 0
// becomes "123 5 0"; an empty value is left out together with its space, giving "123 0".
std::string CRpcServicesFromDevice::MakeValueRequest(const std::string& relativePath,
                                                     const std::string& setNumber,
                                                     const std::string& value) const
{
    std::string request = ToDeviceValueKey(relativePath);
    if (!value.empty())
        request.append(" ").append(value);
    request.append(" ").append(setNumber);
    return request;
}

// Builds the map on first use. An empty map counts as not built, so a call made before a data
// model exists does no lasting harm: the next call tries again. The reference is to the member
// itself, so a later BuildValueKeyMap changes what the caller sees.
const std::map<std::string, std::string>& CRpcServicesFromDevice::GetValueKeyMap()
{
    if (m_ValueKeyMap.empty())
        BuildValueKeyMap();
    return m_ValueKeyMap;
}

bool CRpcServicesFromDevice::BuildValueKeyMap()
{
    // Cleared before the model is checked, so a failed build leaves an empty map and not the keys
    // of an earlier model.
    m_ValueKeyMap.clear();
    const CDataModelToHMI* model = m_Host.GetDataModel();
    std::vector<std::string> paths;
    if (model == nullptr || !model->GetAllMdmPathes(paths, false))
        return false;
    // A key that two paths give would store a device's answer under the wrong parameter: such a
    // key maps to neither path.
    std::set<std::string> colliding;
    for (const std::string& path : paths)
    {
        if (path.empty())
            continue;
        std::string key = ToDeviceValueKey(path);
        if (colliding.count(key) != 0)
        {
            Log::Write(Log::Severity::error, this, KEY_MAP_FUNCTION,
                       "Value key " + key + " of " + path + " is shared by other paths: not mapped");
            continue;
        }
        const auto [entry, inserted] = m_ValueKeyMap.emplace(key, path);
        // The same path listed twice also fails to insert, but that is no collision and the entry
        // stays.
        if (!inserted && entry->second != path)
        {
            Log::Write(Log::Severity::error, this, KEY_MAP_FUNCTION,
                       "Value key " + key + " of " + path + " is also the key of " + entry->second +
                           ": neither is mapped");
            m_ValueKeyMap.erase(entry);
            colliding.insert(std::move(key));
        }
    }
    return !m_ValueKeyMap.empty();
}

// Scales the time allowed with the number of requests, rounded up to whole steps and not below the
// default. 1 and 1000 requests give one step, 40000; 1001 give two, 80000. A negative default
// counts as 0.
unsigned CRpcServicesFromDevice::BulkCallTimeout(std::size_t requests) const
{
    // Calculated in 64 bits so that neither the rounding nor the product wraps; the result is
    // capped at UINT_MAX before it is narrowed.
    const std::uint64_t steps = (std::uint64_t{requests} + REQUESTS_PER_STEP - 1) / REQUESTS_PER_STEP;
    const std::uint64_t timeout = std::max<std::uint64_t>(
        static_cast<std::uint64_t>(std::max(m_DefaultTimeout, 0)), steps * MS_PER_STEP);
    return static_cast<unsigned>(std::min<std::uint64_t>(timeout, UINT_MAX));
}

// Takes finished request texts, such as those of MakeValueRequest, not paths. Answers are appended
// behind what values already holds, and a failure adds nothing. An empty list succeeds without a
// call or a progress dialog.
bool CRpcServicesFromDevice::GetValues(const std::vector<std::string>& requests,
                                       std::vector<std::string>& values, bool withoutProgress)
{
    if (requests.empty())
        return true;
    if (!withoutProgress)
        RequestProgressDialog(LoadString(IDS_RECEIVE_DATA_FROM_DEVICE),
                              LoadString(IDS_RECEIVE_ALL_PARAMETERS), CProgressDialog::ANIMATION_RECEIVE,
                              !m_bOlderSerialLine);
    const std::string method = m_Value.GetValue.GetMethodName();
    XmlRpc::XmlRpcValue result;
    int code = 0;
    if (!CreateThread_RPC_Execute(method, StringArray(requests), result, code,
                                  BulkCallTimeout(requests.size())))
        return false;
    try
    {
        // Appended only when every element is a value: a reply in part is no reply.
        std::vector<std::string> read;
        RpcReplyReader::Strings(result, read);
        values.insert(values.end(), std::make_move_iterator(read.begin()),
                      std::make_move_iterator(read.end()));
        return true;
    }
    catch (const std::exception& e)
    {
        RpcReplyReader::LogRefusedReply(this, GET_VALUES_FUNCTION, method, e);
    }
    return false;
}

// Reads values by path, one per path and in the same order. Success replaces the content of
// values, while failure appends a "?" for every path; values should therefore come in empty, so
// that its positions match the paths in both cases.
bool CRpcServicesFromDevice::GetValue(const std::vector<std::string>& paths, std::vector<std::string>& values,
                                      bool bulk)
{
    if (!m_Host.IsConnected())
    {
        values.insert(values.end(), paths.size(), UNKNOWN_VALUE);
        return false;
    }
    std::vector<std::string> keys;
    keys.reserve(paths.size());
    for (const std::string& path : paths)
        keys.push_back(ToDeviceValueKey(path));
    const std::string method = m_Value.GetValue.GetMethodName();
    XmlRpc::XmlRpcValue result;
    int code = 0;
    if (CreateThread_RPC_Execute(method, StringArray(keys), result, code,
                                 bulk ? BulkCallTimeout(keys.size()) : 0))
    {
        try
        {
            std::vector<std::string> read;
            RpcReplyReader::Strings(result, read);
            // Values pair with the keys by position: a reply of another count pairs none.
            if (read.size() == keys.size())
            {
                values = std::move(read);
                return true;
            }
            LOG_ERROR_(this) << GET_VALUE_FUNCTION << ": " << read.size() << " values answered for "
                             << keys.size() << " requested";
            values.clear();
        }
        catch (const std::exception& e)
        {
            // No device value stays beside the failure marks.
            RpcReplyReader::LogRefusedReply(this, GET_VALUE_FUNCTION, method, e);
            values.clear();
        }
    }
    values.insert(values.end(), paths.size(), UNKNOWN_VALUE);
    return false;
}

// Reads a single value by its model path, which is first made relative to the root. It returns the
// caller's own string, left empty if there is no model or the read fails, so the "?" of GetValue
// does not show up as a value.
std::string& CRpcServicesFromDevice::ReadNodeValue(std::string& value, const std::string& modelPath)
{
    value.clear();
    const CDataModelToHMI* model = m_Host.GetDataModel();
    if (model == nullptr)
        return value;
    std::vector<std::string> values;
    if (GetValue({model->StripRootPath(modelPath)}, values) && values.size() == 1)
        value = values.front();
    return value;
}

// Sends the write requests, together with the single-line page if there is one, and returns true
// only for Result "0". Other results go to ReportSetValueError to be shown. count affects just the
// wording of the progress message; the time allowed follows the number of requests.
bool CRpcServicesFromDevice::SetValues(const std::vector<std::string>& requests, const SlvpFileData& page,
                                       int& code, int count)
{
    AbortCallInProgress();
    try
    {
        XmlRpc::XmlRpcValue params;
        // Services from 1.20 on expect a struct, with the requests in its Data member; older ones
        // take the bare array as the parameter.
        if (ServicesAtLeast("1.20"))
            params["Data"] = StringArray(requests);
        else
            params = StringArray(requests);
        if (!page.Data.empty())
        {
            std::string compressed;
            // Done before the progress dialog and the call, so a page that cannot be compressed
            // stops the write with nothing sent.
            if (!ZlibCompress(page.Data, compressed))
            {
                Log::Write(Log::Severity::error, this, SET_VALUES_FUNCTION,
                           "The single-line page could not be compressed");
                return false;
            }
            // Before services 1.20 the parameters are no struct: the kit refuses the member.
            XmlRpc::XmlRpcValue& slvp = params["SLVP"];
            slvp["Filename"] = page.Filename;
            slvp["Data"] = XmlRpc::XmlRpcValue::BinaryData(compressed.begin(), compressed.end());
        }
        RequestProgressDialog(LoadString(IDS_TRANSFER_PARAMETERS_TO_DEVICE),
                              count > 0 ? FormatMessageText(LoadString(IDS_TRANSFER_MODIFIED_PARAMETERS),
                                                            {std::to_string(count)})
                                        : LoadString(IDS_TRANSFER_ALL_PARAMETERS),
                              CProgressDialog::ANIMATION_SEND, false);
        XmlRpc::XmlRpcValue result;
        if (!CreateThread_RPC_Execute(m_Value.SetValue.GetMethodName(), params, result, code,
                                      BulkCallTimeout(requests.size())))
            return false;
        if (RpcReplyReader::String(result, "Result") == "0")
            return true;
        ReportSetValueError(result);
        return false;
    }
    catch (const XmlRpc::XmlRpcException& e)
    {
        ShowMessage(FormatMessageText("Internal XMLRPC Exception!\n\nReason: \"%s\"", {e.what()}),
                    MessageButtons::ok);
        Log::Write(Log::Severity::error, this, SET_VALUES_FUNCTION,
                   std::string("Internal XMLRPC Exception! ") + e.what());
    }
    return false;
}

// Writes one value to set number "0" with no page. The device's code is dropped, so the caller
// learns just whether the write succeeded.
bool CRpcServicesFromDevice::SetValue(const std::string& relativePath, const std::string& value)
{
    int code = 0;
    return SetValues({MakeValueRequest(relativePath, "0", value)}, SlvpFileData{}, code, 0);
}

// Shows why the device rejected a write. Results "1" and "3" concern the parameter system as a
// whole and return the user's answer as an AnswerCode; in silent mode they show nothing and return
// 0. Result "2" concerns one parameter and returns 0 after its message. Other results return 0
// without a message.
int CRpcServicesFromDevice::ReportSetValueError(const XmlRpc::XmlRpcValue& reply)
{
    try
    {
        using namespace RpcReplyReader;
        const std::string details = String(reply, "ErrorDetails");
        const std::string result = String(reply, "Result");
        if (result == "1")
            return m_Host.IsSilent() ? 0 : AnswerCode(ShowMessage(LoadString(IDS_PARAMETER_SYSTEM_OPENED)));
        if (result == "3")
        {
            if (m_Host.IsSilent())
                return 0;
            const std::string error = String(reply, "SetValueError");
            const std::uint32_t text = error == "106"   ? IDS_CHANGE_BACK_TO_DIP
                                       : error == "107" ? IDS_SOFTWARE_CHANGE_ON_DIP
                                                        : IDS_PARAMETER_SYSTEM_LOCKED;
            return AnswerCode(ShowMessage(LoadString(text)));
        }
        if (result != "2")
            return 0;

        // The members are read before any text is built: if one is refused, the catch below logs
        // it and no half-filled message appears.
        const std::string key = String(reply, "ValueKey");
        const std::string set = String(reply, "Set#");
        const std::string value = String(reply, "Value");
        const std::string error = String(reply, "SetValueError");
        std::string message;
        if (!error.empty() || !details.empty())
        {
            // Stays in use if the error text yields no number; 0 has no case of its own in
            // SetValueErrorReason and ends in the default text.
            int number = 0;
            LeadingInteger(error, number);
            const std::string reason = SetValueErrorReason(number, m_bOlderSerialLine);
            std::string path;
            CDataModelToHMI* model = m_Host.GetDataModel();
            // May build the map at this point, which is why the map is fetched through the method
            // and not from the member.
            const auto& keys = GetValueKeyMap();
            if (const auto found = keys.find(key); model != nullptr && !key.empty() && found != keys.end())
            {
                // Stored before the further lookups, so the service text below can still name the
                // path when the parameter itself is not found.
                path = found->second;
                dt_parameter_info d;
                const std::string view = model->GetParameterFilePath(model->MakeModelPath(path), set);
                // The readable message needs both the parameter's description and a file path for
                // its set. If either is missing, message stays empty and the service text takes
                // its place.
                if (!path.empty() && model->GetParameter("/" + path, false, d, set, "") && !view.empty())
                {
                    const CDeviceData data(model, view);
                    message = FormatMessageText(
                        LoadString(IDS_CANNOT_MODIFY_PARAMETER),
                        {data.GetMenuPathText() + data.GetDisplayName(d.shortText, d.modelPath, false),
                         data.FormatValue(d, value), reason});
                }
            }
            // In service info mode this is added behind the readable message; otherwise it serves
            // as the fallback, so the user sees the raw key, set and value at least.
            if (m_Host.IsServiceInfoMode() || message.empty())
                message += "\n\nCan not modify parameter (Additional Service Info):"
                           "\nValue Id:\t\t\t" +
                           key + "\nValue Path:\t\t" + path + "\nSetnumber:\t\t" + set + "\nValue:\t\t\t" +
                           value + "\nDetails:\t\t\t" + details + "\nSet Value Error Number:\t" + error;
        }
        else
            message = "Can not modify parameter: " + key + "\nSetNumber: " + set + "\nValue: " + value;
        ShowMessage(message, MessageButtons::ok);
    }
    catch (const std::exception& e)
    {
        RpcReplyReader::LogRefusedReply(this, REPORT_FUNCTION, m_Value.SetValue.GetMethodName(), e);
    }
    return 0;
}

} // namespace RpcServicesFromDevice
