/*
 * Answers a list of value keys with a list of texts in the same order. Each key is split into path
 * and set number and looked up in the device model. Without a local id the model's own text is the
 * answer; otherwise the relay is read and PresentRawValue turns the raw word into text, a step
 * that string values skip because they arrive as text. The first failure ends the whole call, and
 * the texts gathered until then are dropped.
 */
#include "erpc_gateway/server/CProxyMethod_GetValue.h"

#include "datamodel/CDataModelToHMI.h"
#include "erpc_gateway/server/GatewayTexts.h"
#include "erpc_gateway/server/ModelValueAccess.h"
#include "erpc_gateway/services/ConnectionClient_XXX_ZUC.h"
#include "erpc_gateway/services/ValuePresentation.h"
#include "platform/Log.h"
#include "platform/xmlrpc/XmlRpcException.h"

#include <bit>
#include <cstdio>
#include <exception>

namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
{
namespace
{

constexpr const char* FUNCTION =
    "Proxy_ZU_Line_V2_XMLRPC_to_eRPC::CProxyMethod_GetValue::_do_GetValue_execute";
constexpr const char* GET_VALUE_INTERNAL = "eRPC-call GetValue() internal";

// Values that exist only in the model.
bool IsLocalSettingsPath(const std::string& path)
{
    return path == "Device/ProjectSettings/TypeCode/Separator" ||
           path == "Device/ProjectSettings/Components/HW/Profibus";
}

void Debug(const std::string& text)
{
    Log::Write(Log::Severity::debug, nullptr, FUNCTION, text);
}

// Counts the characters after the first point: "99.95" gives 2, "100" gives 0.
std::size_t PlacesAfterPoint(const std::string& text)
{
    const std::size_t point = text.find('.');
    return point == std::string::npos ? 0 : text.size() - point - 1;
}

} // namespace

void CProxyMethod_GetValue::execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result)
{
    try
    {
        _do_GetValue_execute(params, result);
    }
    catch (const XmlRpc::XmlRpcException& e)
    {
        // A failure is never answered as a success, whatever its text.
        throw XmlRpc::XmlRpcException(e.getMessage().empty() ? std::string(GET_VALUE_INTERNAL) + " ( ... )"
                                                             : e.getMessage(),
                                      e.getCode());
    }
    catch (const std::exception& e)
    {
        throw XmlRpc::XmlRpcException(std::string(GET_VALUE_INTERNAL) + "\n('" + e.what() + "')", 0);
    }
    catch (...)
    {
        throw XmlRpc::XmlRpcException(std::string(GET_VALUE_INTERNAL) + " ( ... )", 0);
    }
}

void CProxyMethod_GetValue::_do_GetValue_execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result)
{
    CDataModelToHMI* model = Model();
    if (model == nullptr)
        throw XmlRpc::XmlRpcException(std::string(GET_VALUE_INTERNAL) + " (no device model)", 0);
    valuePresentation::ITable& table = valuePresentation::implTable::Instance();
    table.Load(0);

    ConnectionClient_XXX_ZUC& client = Client();
    // Parameters that are no array count as an empty list, which is answered by an empty array.
    const int count = params.getType() == XmlRpc::XmlRpcValue::TypeArray ? params.size() : 0;
    XmlRpc::XmlRpcValue::ValueArray values;
    values.reserve(static_cast<std::size_t>(count));
    // Lives outside the loop, so a key without a set number takes the one used before it: after "A
    // 3", the key "B" is read with set 3.
    std::string setText = "0";
    for (int i = 0; i < count; ++i)
    {
        const std::string& key = params[i].asString();
        const std::size_t blank = key.find(' ');
        const std::string path = key.substr(0, blank);
        if (blank != std::string::npos)
        {
            const std::size_t start = key.find_first_not_of(' ', blank);
            // A second blank ends the number. Without one the length is oversized and substr stops
            // at the end of the key.
            if (start != std::string::npos)
                setText = key.substr(start, key.find(' ', start) - start);
        }
        dt_parameter_info descriptor;
        const bool known = model->GetParameter(path, false, descriptor, setText, "");
        Debug("get_value_paths: " + path + ": " + descriptor.value);

        if (descriptor.localId.empty())
        {
            // A section, or an element that only groups the values of one (it has no type), holds
            // no value of the relay's and answers as the model has it.
            const bool grouping = known && (descriptor.type.empty() || descriptor.type == descriptor.section);
            if (!IsLocalSettingsPath(path) && !grouping)
                throw XmlRpc::XmlRpcException(
                    std::string(GET_VALUE_INTERNAL) + " (no localId available): " + path, 0);
            Debug(path + ": " + descriptor.value);
            values.emplace_back(descriptor.value);
            continue;
        }

        // Both numbers are checked before the relay is asked, so a malformed one costs no call.
        const std::optional<std::uint16_t> localId = ParseNumber16(descriptor.localId);
        const std::optional<std::uint16_t> set = ParseNumber16(setText);
        if (!localId || !set)
            throw XmlRpc::XmlRpcException(std::string(GET_VALUE_INTERNAL) +
                                              (localId ? " (invalid set number): " : " (invalid localId): ") +
                                              path,
                                          0);

        erpc_status_t status = erpc::ERPC_STATUS_SUCCESS;
        std::uint16_t deviceResult = 0;
        std::string text;
        int attempts = 0;
        // A continue in a do loop jumps to the condition at its end, so a time-out leads to the
        // next attempt, while success or another error leaves the loop. The fourth time-out ends
        // it too.
        do
        {
            ++attempts;
            std::uint16_t version = 0;
            if (descriptor.type == "string")
            {
                text.clear();
                status = client.RPC_GetStringValue(*localId, *set, text, version, deviceResult);
                continue;
            }
            ZucServices::dt_value_record record;
            status = client.RPC_GetValue(*localId, record, version, deviceResult);
            if (status != erpc::ERPC_STATUS_SUCCESS)
                continue;
            // Set numbers count from 1, and 0 also means the first word: with a count of 4, sets 0
            // and 1 read words[0], set 4 reads words[3] and set 5 is a fault. The second test
            // bounds the index when the count exceeds the array.
            if (*set > record.count || *set > record.words.size())
                throw XmlRpc::XmlRpcException(
                    std::string(GET_VALUE_INTERNAL) + " (number of values too big) ", 0);
            // A refused read has no word to present; its code is handled after the loop.
            if (deviceResult == 0)
                text = PresentRawValue(*model, descriptor, record.words[*set == 0 ? 0 : *set - 1U], version,
                                       table);
        } while (status == erpc::ERPC_STATUS_TIMEOUT && attempts < READ_ATTEMPTS);
        if (attempts > 1)
            Debug("Repeat counter for RPC_GetValue(): " + std::to_string(attempts));

        if (status == erpc::ERPC_STATUS_TIMEOUT)
        {
            Debug("Read Timeout failure!");
            throw XmlRpc::XmlRpcException("Read Timeout failure!", static_cast<int>(status));
        }
        if (status != erpc::ERPC_STATUS_SUCCESS)
            throw XmlRpc::XmlRpcException(std::string("eRPC-call GetValue() returned with error: ") +
                                              erpc::StatusName(status),
                                          static_cast<int>(status));
        if (deviceResult != 0)
        {
            result = "Single Read failure!\nValuePath = " + path + "\nSetNumber = " + setText +
                     "\nLocalId = " + descriptor.localId +
                     "\nInternal_ParaSysResultCode = " + std::to_string(deviceResult);
            return;
        }
        Debug(path + ": " + text);
        values.emplace_back(std::move(text));
    }
    result = XmlRpc::XmlRpcValue(std::move(values));
}

std::string CProxyMethod_GetValue::PresentRawValue(CDataModelToHMI& model,
                                                   const dt_parameter_info& descriptor, std::uint32_t raw,
                                                   std::uint16_t presentationVersion,
                                                   valuePresentation::ITable& table)
{
    const std::vector<dt_selection_item> items = UnfilteredItems(model, descriptor);
    // With a selection list the word is a position from 0: in a list of three, 2 gives the third
    // text and 3 an empty one. BuildValueItem sends positions in the same way.
    if (!items.empty())
        return raw < items.size() ? items[raw].value : std::string();
    if (descriptor.type == "float")
    {
        const float x = std::bit_cast<float>(raw);
        const std::string plain = FormatFloatText(raw);
        // A text without a point counts with its full length.
        const std::size_t digits =
            plain.find('.') == std::string::npos ? plain.size() : PlacesAfterPoint(plain);
        // When the model names no decimals, its maximum shows them: "99.95" stands for two.
        const int decimals = descriptor.decimals != 0 ? descriptor.decimals
                                                      : static_cast<int>(PlacesAfterPoint(descriptor.max));
        // The plain form stays when it is short enough: with two decimals "12.5" is returned as it
        // is, while "12.345" goes on to the table or the rounding below.
        if (static_cast<int>(digits) <= decimals)
            return plain;
        if (!descriptor.rawType.empty())
        {
            try
            {
                std::string text;
                // Both calls have to succeed; otherwise the text is made with the model's decimals
                // after this block.
                if (table.Load(static_cast<std::int16_t>(presentationVersion)) == erpc::ERPC_STATUS_SUCCESS &&
                    table.Format(x, descriptor.rawType, text) == 0)
                    return text;
            }
            catch (const std::exception&)
            {
                // A presentation key the table cannot read: the model's decimals instead.
            }
        }
        return FormatFloatDecimals(x, decimals);
    }
    // These types stay unsigned, unlike integer, where the word 0xFFFFFFFF gives "-1".
    if (descriptor.type == "appStateOut" || descriptor.type == "appStateIn")
        return std::to_string(raw);
    // The relay's word as the model writes these types; an empty text would be stored as the value.
    if (descriptor.type == "integer")
        return std::to_string(static_cast<std::int32_t>(raw));
    if (descriptor.type == "bool")
        return raw != 0 ? "true" : "false";
    // Reached by a type not named above that has no selection list.
    return {};
}

} // namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
