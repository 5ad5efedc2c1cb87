/*
 * Writes a list of entries, each with a path, a value and a set number, to the relay.
 * BuildValueItem first converts them all, and only then does sending begin. Direct controls are
 * written at once; settings share a session that the first of them opens and the end of the list
 * closes with true. The handle lives in execute and is passed down by reference: if it is still
 * non-zero after the worker returned or threw, execute closes the session with false. Refusals by
 * the relay are reported in the result's members, other failures as a fault.
 */
#include "erpc_gateway/server/CProxyMethod_SetValue.h"

#include "datamodel/CDataModelToHMI.h"
#include "erpc_gateway/server/ModelValueAccess.h"
#include "erpc_gateway/services/ConnectionClient_XXX_ZUC.h"
#include "platform/Log.h"
#include "platform/xmlrpc/XmlRpcException.h"

#include <bit>
#include <charconv>
#include <exception>
#include <stdexcept>

namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
{
namespace
{

constexpr const char* SET_VALUE_INTERNAL = "eRPC-call SetValue() internal";

[[noreturn]] void Fail(const std::string& text, int code = 0)
{
    throw XmlRpc::XmlRpcException(text, code);
}

[[noreturn]] void FailFor(const char* what, const std::string& path)
{
    Fail(std::string(SET_VALUE_INTERNAL) + " ( " + what + " ) <" + path + "> ");
}

bool IsSectionType(const std::string& type)
{
    return type == "sectionProjectSettings" || type == "sectionSingleSet" || type == "sectionMultiSet";
}

// The whole text as a float; trailing characters are no number either.
float ParseFloat(const std::string& text)
{
    std::size_t used = 0;
    const float value = std::stof(text, &used);
    if (used != text.size())
        throw std::invalid_argument("invalid stof argument");
    return value;
}

std::int32_t ParseInteger(const std::string& text)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading blank or plus sign and stops at the first character that does
    // not fit, so "12x" leaves rest before the end and is refused.
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("stoi argument out of range");
    if (text.empty() || error != std::errc() || rest != end)
        throw std::invalid_argument("invalid stoi argument");
    return value;
}

// The raw word of a value without selection list.
std::uint32_t RawWord(const std::string& type, const std::string& text, const std::string& path)
{
    // Keeps the bit pattern: "1.0" becomes 0x3F800000, which PresentRawValue turns back with the
    // opposite cast.
    if (type == "float")
        return std::bit_cast<std::uint32_t>(ParseFloat(text));
    // Written back as they are read, so that a received value is sent unchanged.
    if (type == "integer")
        return static_cast<std::uint32_t>(ParseInteger(text));
    if (type == "bool")
    {
        if (text == "false" || text == "0")
            return 0;
        if (text == "true" || text == "1")
            return 1;
    }
    FailFor("TypeError", path);
}

std::string Decimal(std::uint16_t value)
{
    return std::to_string(value);
}

void FillErrorResult(XmlRpc::XmlRpcValue& result, const char* text, std::uint16_t code)
{
    result["ErrorDetails"] = text;
    result["SetValueError"] = Decimal(code);
    const bool recoverable = code == 106 || code == 107 || (code >= 201 && code <= 204);
    // For example, 203 is answered with "3", but 205 with "2".
    result["Result"] = code == 101 ? "1" : recoverable ? "3" : "2";
}

std::string StatusText(erpc_status_t status)
{
    return std::string("<") + erpc::StatusName(status) + ">";
}

// The result's members as a fault that ended an open session lists them.
std::string PreviousResultLines(const XmlRpc::XmlRpcValue& result)
{
    std::string lines;
    // The order here is the order in the fault text. A result that still has its starting values
    // gives " Set#:0" and " ValueKey:0".
    for (const char* member : {"ErrorDetails", "SetValueError", "Set#", "ValueKey", "Value"})
    {
        if (!result.hasMember(member))
            continue;
        const XmlRpc::XmlRpcValue& value = result[member];
        if (value.getType() == XmlRpc::XmlRpcValue::TypeString && !value.asString().empty())
            lines += std::string(" ") + member + ":" + value.asString() + "\n";
    }
    return lines;
}

} // namespace

CProxyMethod_SetValue::dt_value_item CProxyMethod_SetValue::BuildValueItem(CDataModelToHMI& model,
                                                                           const std::string& entry)
{
    // Path and set number are single words; a selection item's name may hold blanks.
    dt_value_item item;
    // The first blank ends the path and the last one starts the set number: "P Slow start 2" gives
    // the path "P", the value "Slow start" and the set "2". With a single blank, as in "P 2", the
    // rest is the set number and the value stays empty.
    const std::size_t first = entry.find(' ');
    item.path = entry.substr(0, first);
    std::string setText;
    if (first != std::string::npos)
    {
        const std::size_t last = entry.rfind(' ');
        setText = entry.substr(last + 1);
        if (last > first)
            item.valueText = entry.substr(first + 1, last - first - 1);
    }

    dt_parameter_info descriptor;
    model.GetParameter(item.path, false, descriptor, setText, "");
    if (descriptor.localId.empty())
    {
        // A section is kept as a marked item that the sending loop passes over; anything else
        // without an id is an error.
        if (!IsSectionType(descriptor.type))
            FailFor("ID", item.path);
        item.section = true;
        return item;
    }
    const std::optional<std::uint16_t> localId = ParseNumber16(descriptor.localId);
    if (!localId)
        FailFor("ID", item.path);
    // A missing set number counts as 0, one that cannot be read fails the call.
    const std::optional<std::uint16_t> setNumber =
        setText.empty() ? std::uint16_t{0} : ParseNumber16(setText);
    if (!setNumber)
        FailFor("Set#", item.path);
    item.localId = *localId;
    item.setNumber = *setNumber;

    const std::vector<dt_selection_item> items = UnfilteredItems(model, descriptor);
    if (items.empty())
    {
        item.raw = RawWord(descriptor.type, item.valueText, item.path);
    }
    else
    {
        // The relay gets the position, not the text: the third item is sent as 2. The first of
        // equal texts wins, and an unlisted text leaves the position at the list's size.
        std::size_t position = 0;
        while (position < items.size() && items[position].value != item.valueText)
            ++position;
        if (position == items.size() || position > MAX_SELECTION_INDEX)
            Fail(std::string(SET_VALUE_INTERNAL) + " ( Selection-Index ) <" + item.path + "> (" +
                 item.valueText + ")");
        item.raw = static_cast<std::uint32_t>(position);
    }
    item.direct = descriptor.mode == "directCtrl";
    return item;
}

void CProxyMethod_SetValue::execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result)
{
    // Zero means that no session is open. Filled through the reference, the handle survives an
    // exception in the worker.
    std::uint16_t sessionHandle = 0;
    std::string text;
    int code = 0;
    try
    {
        _do_SetValue_execute(sessionHandle, params, result);
    }
    catch (const XmlRpc::XmlRpcException& e)
    {
        // A failure is never answered as a success, whatever its text.
        text = e.getMessage().empty() ? std::string(SET_VALUE_INTERNAL) + " ( ... )" : e.getMessage();
        code = e.getCode();
    }
    catch (const std::exception& e)
    {
        text = std::string(SET_VALUE_INTERNAL) + "\n('" + e.what() + "')";
    }
    catch (...)
    {
        text = std::string(SET_VALUE_INTERNAL) + " ( ... )";
    }

    // Reached with an open session after an exception, a refused value or a closing that did not
    // succeed. Without this call the handle would be lost while the session is still open.
    if (sessionHandle != 0)
    {
        std::string discardText;
        std::uint16_t deviceResult = 0;
        const erpc_status_t status = Client().RPC_ConfigSessionClose(false, sessionHandle, deviceResult);
        if (status != erpc::ERPC_STATUS_SUCCESS || deviceResult != 0)
            discardText = std::string(SET_VALUE_INTERNAL) + " ( SH-revert ) " + StatusText(status) +
                          "\ncode:<" + Decimal(deviceResult) + ">\n";
        if (!text.empty())
        {
            text += "\n" + discardText;
            const std::string lines = PreviousResultLines(result);
            if (!lines.empty())
                text += "PREV:\n" + lines;
        }
    }
    // Success and refusals by the relay both end here, with their outcome in the result.
    if (text.empty())
        return;
    // The program's message of a failed write does not show the fault's text; the log keeps it.
    Log::Write(Log::Severity::error, this, "Proxy_ZU_Line_V2_XMLRPC_to_eRPC::CProxyMethod_SetValue::execute",
               text);
    throw XmlRpc::XmlRpcException(text, code);
}

void CProxyMethod_SetValue::_do_SetValue_execute(std::uint16_t& sessionHandle,
                                                 const XmlRpc::XmlRpcValue& params,
                                                 XmlRpc::XmlRpcValue& result)
{
    CDataModelToHMI* model = Model();
    if (model == nullptr)
        Fail(std::string(SET_VALUE_INTERNAL) + " (no DM) ");
    const XmlRpc::XmlRpcValue& data = params[0]["Data"];
    const int count = data.size();
    // Both stay "0" when the session itself is refused; a refused value overwrites them with its
    // own path and set.
    result["ValueKey"] = "0";
    result["Set#"] = "0";

    // A value the relay cannot take fails the call before anything is sent.
    std::vector<dt_value_item> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        items.push_back(BuildValueItem(*model, data[i].asString()));

    ConnectionClient_XXX_ZUC& client = Client();
    for (const dt_value_item& item : items)
    {
        if (item.section)
            continue;
        erpc_status_t status = erpc::ERPC_STATUS_SUCCESS;
        std::uint16_t deviceResult = 0;
        if (item.direct)
        {
            status = client.RPC_SetValue(item.localId, item.setNumber, item.raw, deviceResult);
        }
        else
        {
            // Opened by the first setting only, so a list of direct controls needs no session. The
            // local handle is passed on after both checks, so a refused opening leaves execute
            // nothing to close.
            if (sessionHandle == 0)
            {
                std::uint16_t handle = 0;
                const erpc_status_t openStatus = client.RPC_ConfigSessionOpen(0, handle, deviceResult);
                if (openStatus != erpc::ERPC_STATUS_SUCCESS)
                    Fail(std::string(SET_VALUE_INTERNAL) + " ( SH-open ) " + StatusText(openStatus) + " ");
                if (deviceResult != 0)
                {
                    FillErrorResult(result, "Para open", deviceResult);
                    return;
                }
                sessionHandle = handle;
            }
            status = client.RPC_SetSettingValue(item.localId, item.setNumber, item.raw, sessionHandle,
                                                deviceResult);
        }
        if (status != erpc::ERPC_STATUS_SUCCESS)
            Fail(std::string("eRPC-call SetValue() returned with error: ") + erpc::StatusName(status),
                 static_cast<int>(status));
        // The items after a refused one are not sent. An open session keeps its handle here, so
        // execute closes it with false.
        if (deviceResult != 0)
        {
            result["Set#"] = Decimal(item.setNumber);
            result["ValueKey"] = item.path;
            result["Value"] = item.valueText;
            FillErrorResult(result, "Set value fails", deviceResult);
            return;
        }
    }

    if (sessionHandle != 0)
    {
        std::uint16_t deviceResult = 0;
        // The one place that closes with true, reached only when no item was refused.
        const erpc_status_t status = client.RPC_ConfigSessionClose(true, sessionHandle, deviceResult);
        if (status != erpc::ERPC_STATUS_SUCCESS)
            Fail(std::string(SET_VALUE_INTERNAL) + " ( SH-close ) " + StatusText(status) + " ");
        if (deviceResult != 0)
        {
            FillErrorResult(result, "Para close", deviceResult);
            return;
        }
        // Cleared only after an accepted closing; until then execute still has to end the session.
        sessionHandle = 0;
    }
    // A list of sections alone reports "0" although nothing was sent; an empty list gets no Result
    // member.
    if (!items.empty())
        result["Result"] = "0";
}

} // namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
