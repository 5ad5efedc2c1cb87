/*
 * Reads the relay's message and fault recorders page by page and shapes the records for the
 * caller. Lists are collected completely, sorted newest or highest first and only then converted,
 * so a failed page gives a fault instead of a partial list. GetFaultInfo needs an earlier
 * successful GetDeviceInfo and leaves the fault descriptor on the server; GetFaultDetails uses
 * that descriptor to tell what the words of one record mean. The record numbers given out in the
 * lists are the texts that the delete and detail methods take apart again.
 */
#include "erpc_gateway/server/ProxyRecorderMethods.h"

#include "datamodel/CDataModelToHMI.h"
#include "erpc_gateway/server/CProxy_XMLRPC_To_eRPC.h"
#include "erpc_gateway/server/GatewayTexts.h"
#include "erpc_gateway/server/ProxyConnectionMethods.h"
#include "erpc_gateway/services/ConnectionClient_XXX_ZUC.h"
#include "erpc_gateway/services/ValuePresentation.h"
#include "platform/xmlrpc/XmlRpcException.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <exception>
#include <utility>

namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
{
namespace
{

// Bit 15 selects the alarm part, both in the count word of ReadFaultPart and in the record
// selector of GetFaultDetails, which leaves 15 bits for the number itself.
constexpr std::uint16_t ALARM_PART = 0x8000;

// The member of the first parameter, a struct; empty when either is missing.
std::string MemberText(const XmlRpc::XmlRpcValue& params, const char* name)
{
    if (params.getType() != XmlRpc::XmlRpcValue::TypeArray || params.size() == 0)
        return {};
    const XmlRpc::XmlRpcValue::ValueStruct& members = params[0].asStruct();
    const auto found = members.find(name);
    return found == members.end() ? std::string() : found->second.asString();
}

XmlRpc::XmlRpcValue ArrayOf(XmlRpc::XmlRpcValue::ValueArray elements)
{
    return XmlRpc::XmlRpcValue(std::move(elements));
}

// One message class, page by page; false when a page failed or did not move the start on.
bool ReadMessageClass(ConnectionClient_XXX_ZUC& client, std::uint16_t category, std::int32_t messageClass,
                      std::vector<ZucServices::dt_system_message>& messages)
{
    std::uint32_t startRecord = 0;
    std::uint32_t startSubRecord = 0;
    std::uint32_t count = RECORDER_PAGE;
    bool more = true;
    while (more)
    {
        std::vector<ZucServices::dt_system_message> page;
        if (client.RPC_GetSystemRecorder(category, messageClass, startRecord, startSubRecord, count, page) !=
            erpc::ERPC_STATUS_SUCCESS)
            return false;
        // A page that counts as full may have a successor; a short or empty one is the last. The
        // emptiness test also protects the page.back() calls below.
        more = count >= RECORDER_PAGE && !page.empty();
        if (more)
        {
            const std::uint32_t nextRecord = page.back().recordNumber;
            // The next page starts one sub-record after the last message: after record 12,
            // sub-record 3, it starts at 12 and 4.
            const std::uint32_t nextSubRecord = static_cast<std::uint16_t>(page.back().subRecordNumber + 1U);
            // The start has to grow in the order record, then sub-record. Without this test a
            // relay that repeats a page would keep the loop running and the list growing.
            if (std::pair(nextRecord, nextSubRecord) <= std::pair(startRecord, startSubRecord))
                return false;
            startRecord = nextRecord;
            startSubRecord = nextSubRecord;
        }
        // The page is emptied by moving, so the next start has to be taken from its last message
        // before this step.
        messages.insert(messages.end(), std::make_move_iterator(page.begin()),
                        std::make_move_iterator(page.end()));
    }
    return true;
}

struct dt_collected_record
{
    ZucServices::dt_fault_record record;
    bool alarm = false;
};

// One part of the fault recorder; the status of the failed page (1 for a page that did not move
// the start on), else 0.
erpc_status_t ReadFaultPart(ConnectionClient_XXX_ZUC& client, bool alarm,
                            std::vector<dt_collected_record>& collected)
{
    bool firstRequest = true;
    std::uint16_t start = 0;
    // The page size and the part flag travel in one word, so the page size must stay below 0x8000
    // to leave bit 15 free.
    const auto countAndKind = static_cast<std::uint16_t>(RECORDER_PAGE + (alarm ? ALARM_PART : 0));
    bool more = true;
    while (more)
    {
        std::vector<ZucServices::dt_fault_record> page;
        const erpc_status_t status = client.RPC_rpc_get_records(firstRequest, countAndKind, start, page);
        if (status != erpc::ERPC_STATUS_SUCCESS)
            return status;
        more = page.size() >= RECORDER_PAGE;
        if (more)
        {
            // A last record of 9 makes 10 the next start. After record 65535 the sum wraps to 0,
            // which the test below reports as a failure instead of reading from the beginning
            // again.
            const auto next = static_cast<std::uint16_t>(page.back().recordNumber + 1U);
            if (next <= start)
                return erpc::ERPC_STATUS_FAIL;
            firstRequest = false;
            start = next;
        }
        // The part is noted with each record because both parts end up in one sorted list and
        // their numbers may overlap.
        for (const ZucServices::dt_fault_record& record : page)
            collected.push_back({record, alarm});
    }
    return erpc::ERPC_STATUS_SUCCESS;
}

// The key a detail value is shown under: only values of projected modules that are not hidden.
std::string DetailKey(CDataModelToHMI* model, std::uint16_t identifier, dt_parameter_info& descriptor)
{
    if (model == nullptr)
        return {};
    const std::string path = CodeText(model, identifier);
    // The descriptor is filled here for the caller as well, which formats the value with it. An
    // empty key means that the value is left out of the details.
    if (!model->GetParameter(path, false, descriptor, "0", ""))
        return {};
    return descriptor.moduleProjected && descriptor.view != "hidden" ? "wmn " + path : std::string();
}

std::string AnalogValueText(CDataModelToHMI* model, valuePresentation::ITable& table,
                            const dt_parameter_info& descriptor, std::uint32_t word)
{
    const float value = std::bit_cast<float>(word);
    if (model == nullptr)
        return FormatFloatText(word);
    if (!descriptor.rawType.empty())
    {
        try
        {
            std::string text;
            // A result of 0 means the table produced the text. Another result, like an exception,
            // falls through to the plain form below.
            if (table.Format(value, descriptor.rawType, text) == 0)
                return text;
        }
        catch (const std::exception&)
        {
            // A presentation key the table cannot read: the model's decimals and unit instead.
        }
    }
    // For example 2.5 with one decimal and the unit "A" gives "2.5 A"; without a unit the number
    // stands alone.
    std::string text = FormatFloatDecimals(value, descriptor.decimals);
    if (!descriptor.unit.empty())
        text += " " + descriptor.unit;
    return text;
}

} // namespace

long LeadingNumber(const std::string& text)
{
    // Reading stops at the first character that is no digit, so "12.3" gives 12, and a text
    // without a leading number gives 0. Callers cut the result to their own width.
    return std::strtol(text.c_str(), nullptr, 10);
}

std::string CodeText(CDataModelToHMI* model, std::uint16_t code)
{
    if (code == 0)
        return "-";
    std::string path;
    // A code the model does not know, or a missing model, still gives a text that names the
    // number: 300 becomes "$ID300L". Code 0 stands for no code and is not looked up.
    if (model != nullptr && model->GetPathByLocalId(std::to_string(code), path))
        return path;
    return "$ID" + std::to_string(code) + "L";
}

XmlRpc::XmlRpcValue
CProxyService_GetSystemRecorder::MessageStruct(const ZucServices::dt_system_message& message)
{
    XmlRpc::XmlRpcValue entry;
    // Letters other than the ones tested fall back to "I" for the type and "N" for the subtype, so
    // both members have a value.
    entry["Type"] = message.type == 'E' ? "E" : message.type == 'W' ? "W" : "I";
    entry["Subtype"] = message.subtype == 'I' ? "I" : message.subtype == 'O' ? "O" : "N";
    // A value id of -1 means the message carries a plain number. Otherwise the entry gets ValueKey
    // in place of Value, so a reader has to expect either member.
    if (message.valueId == -1)
        entry["Value"] = std::to_string(message.value);
    else
        entry["ValueKey"] = GetMessageTextPath(static_cast<std::uint32_t>(message.valueId));
    std::string record = std::to_string(message.recordNumber);
    // Record 12 with sub-record 3 is written "12.3", with sub-record 0 just "12".
    // DeleteSystemRecorderMessages reads the same form.
    if (message.subRecordNumber != 0)
        record += "." + std::to_string(message.subRecordNumber);
    entry["RecordNumber"] = record;
    entry["Time"] = FormatPackedTimeText(message.timeStamp, true);
    entry["Info"] = message.infoId == -1 ? message.infoText
                                         : GetMessageTextPath(static_cast<std::uint32_t>(message.infoId));
    entry["Code"] = message.codeText;
    return entry;
}

void CProxyService_GetSystemRecorder::execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result)
{
    // A missing category gives an empty text and therefore category 0.
    const auto category = static_cast<std::uint16_t>(LeadingNumber(MemberText(params, "Category")));
    ConnectionClient_XXX_ZUC& client = Client();
    std::vector<ZucServices::dt_system_message> messages;
    // The three classes are read one after another into the same list, and a failure in one of
    // them gives up the whole answer.
    for (const std::int32_t messageClass : {2, 1, 0})
        if (!ReadMessageClass(client, category, messageClass, messages))
            Fail(result, "Could not read system recorder information ");
    // Highest record first, then highest sub-record. The sort is stable, so messages with equal
    // numbers keep the reading order of the classes 2, 1, 0.
    std::stable_sort(messages.begin(), messages.end(),
                     [](const auto& left, const auto& right)
                     {
                         return std::pair(left.recordNumber, left.subRecordNumber) >
                                std::pair(right.recordNumber, right.subRecordNumber);
                     });
    XmlRpc::XmlRpcValue::ValueArray entries;
    entries.reserve(messages.size());
    for (const ZucServices::dt_system_message& message : messages)
        entries.push_back(MessageStruct(message));
    result = ArrayOf(std::move(entries));
}

void CProxyService_DeleteSystemRecorderMessages::execute(XmlRpc::XmlRpcValue& params,
                                                         XmlRpc::XmlRpcValue& result)
{
    const std::string text = MemberText(params, "RecordNumber");
    const std::size_t point = text.find('.');
    // Without a point, substr takes the whole text and the sub-record stays 0.
    const auto record = static_cast<std::int32_t>(LeadingNumber(text.substr(0, point)));
    std::int32_t subRecord = 0;
    if (point != std::string::npos)
    {
        // Only the part up to a second point counts: "12.3.4" gives record 12 and sub-record 3.
        // With no second point the length is very large and substr stops at the end of the text.
        const std::string second = text.substr(point + 1, text.find('.', point + 1) - point - 1);
        subRecord = static_cast<std::uint16_t>(LeadingNumber(second));
    }
    // A refused deletion is answered with false, not with a fault.
    result = Client().RPC_DeleteSystemRecorderMessages(record, subRecord) == erpc::ERPC_STATUS_SUCCESS;
}

void CProxyService_GetFaultInfo::execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result)
{
    ConnectionClient_XXX_ZUC& client = Client();
    CProxy_XMLRPC_To_eRPC::dt_fault_descriptor_cache& cache = Server().FaultDescriptor();
    // The cache is a reference into the server. It is emptied before the call so that old
    // identifiers are not mixed with new ones, and again after a failure because the call may have
    // filled part of it.
    cache = {};
    if (client.RPC_rpc_get_descriptor(cache.descriptor, cache.identifiers) != erpc::ERPC_STATUS_SUCCESS)
    {
        cache = {};
        throw XmlRpc::XmlRpcException("Could not read fault recorder descriptor ", -1);
    }
    cache.valid = true;
    if (params.getType() == XmlRpc::XmlRpcValue::TypeArray && params.size() > 0)
        static_cast<void>(params[0].asString());

    // This throws when GetDeviceInfo has not succeeded yet; the descriptor read above stays cached
    // even then.
    const bool alarmRecorder = IsAlarmRecorderAvailable(Server());
    std::vector<dt_collected_record> collected;
    // The alarm part is requested only from a relay that has one, and its records come first in
    // the list.
    if (alarmRecorder)
    {
        const erpc_status_t status = ReadFaultPart(client, true, collected);
        if (status != erpc::ERPC_STATUS_SUCCESS)
            throw XmlRpc::XmlRpcException(std::string("Could not read fault (ALARM) recorder information ") +
                                              erpc::StatusName(status),
                                          -1);
    }
    const erpc_status_t status = ReadFaultPart(client, false, collected);
    if (status != erpc::ERPC_STATUS_SUCCESS)
        throw XmlRpc::XmlRpcException(
            std::string("Could not read fault (FAULT) recorder information ") + erpc::StatusName(status), -1);
    // Newest first by the raw stamp. Its upper 16 bits are the counter, so a higher counter
    // outranks any number of ticks. With equal stamps the alarm records stay ahead of the fault
    // records.
    std::stable_sort(collected.begin(), collected.end(),
                     [](const auto& left, const auto& right)
                     { return left.record.timeStamp > right.record.timeStamp; });

    CDataModelToHMI* model = Model();
    XmlRpc::XmlRpcValue::ValueArray entries;
    entries.reserve(collected.size());
    for (const dt_collected_record& item : collected)
    {
        // With an alarm recorder the numbers read "A:5" or "F:5", without one just "5".
        // RecordSelector understands these three forms, so a change here needs the same change
        // there.
        const std::string prefix = item.alarm ? "A:" : alarmRecorder ? "F:" : "";
        XmlRpc::XmlRpcValue entry;
        entry["RecordNumber"] = prefix + std::to_string(item.record.recordNumber);
        entry["FaultNumber"] = prefix + std::to_string(item.record.faultNumber);
        // The stamp is in ticks, so the rate must come from the descriptor that was read in this
        // same call.
        entry["Time"] = FormatTimestampText(item.record.timeStamp, cache.descriptor.tickRate);
        entry["Pickup"] = CodeText(model, item.record.pickupCode);
        entry["Trip"] = CodeText(model, item.record.tripCode);
        entries.push_back(std::move(entry));
    }
    result = ArrayOf(std::move(entries));
}

std::uint16_t CProxyService_GetFaultDetails::RecordSelector(const std::string& text)
{
    // "A:5" gives 0x8005, while "F:5" and a plain "5" both give 5. Any letter other than A before
    // the colon selects the fault part.
    if (text.size() >= 2 && text[1] == ':')
    {
        const auto number = static_cast<std::uint16_t>(LeadingNumber(text.substr(2)));
        return text[0] == 'A' ? static_cast<std::uint16_t>(number | ALARM_PART) : number;
    }
    return static_cast<std::uint16_t>(LeadingNumber(text));
}

std::vector<CProxyService_GetFaultDetails::dt_detail_line> CProxyService_GetFaultDetails::DetailLines(
    CDataModelToHMI* model, valuePresentation::ITable& table, const ZucServices::dt_fault_record& record,
    const std::vector<std::uint32_t>& words, const ZucServices::dt_fault_descriptor& descriptor,
    const std::vector<std::uint16_t>& identifiers)
{
    const std::size_t analogCount = descriptor.analogCount;
    const std::size_t groupCount = descriptor.groupCount;
    std::vector<dt_detail_line> lines;
    // There must be exactly one word for each analog value and one for each group. Otherwise no
    // line is produced at all, and the check also keeps the word indexes below in range.
    if (words.size() != analogCount + groupCount)
        return lines;

    std::string timeToTrip = "-";
    // The time makes sense only with both a pickup and a trip, and the rate is a divisor; failing
    // that, the dash stays. 1234 ticks at a rate of 10000 are 123.4 ms, rounded to "123 ms".
    if (record.pickupCode != 0 && record.tripCode != 0 && descriptor.tickRate != 0)
    {
        const double milliseconds =
            static_cast<double>(record.timeToTrip) / descriptor.tickRate * 1000.0 + 0.5;
        timeToTrip = std::to_string(static_cast<std::int64_t>(milliseconds)) + " ms";
    }
    lines.push_back({"FaultRecorder/Text/timeToTrip", timeToTrip});
    lines.push_back({"FaultRecorder/Text/pickup", "$ID" + CodeText(model, record.pickupCode)});
    lines.push_back({"FaultRecorder/Text/trip", "$ID" + CodeText(model, record.tripCode)});

    // The identifiers name the analog values, then after a 0 each group's bits, each group
    // closed by a 0; a list shorter than the descriptor says ends the walk.
    for (std::size_t i = 0; i < analogCount && i < identifiers.size(); ++i)
    {
        dt_parameter_info parameter;
        const std::string key = DetailKey(model, identifiers[i], parameter);
        if (!key.empty())
            lines.push_back({key, AnalogValueText(model, table, parameter, words[i])});
    }
    // The group part is read only when a 0 stands right after the analog identifiers. Without that
    // separator the bits could not be matched to names, so the lines found so far are returned.
    if (groupCount == 0 || analogCount >= identifiers.size() || identifiers[analogCount] != 0)
        return lines;
    std::size_t position = analogCount;
    // Take 2 analog values, 2 groups and the identifiers 10, 11, 0, 20, 21, 0, 30, 0. The walk
    // starts on the 0 at position 2; 20 and 21 get bits 0 and 1 of words[2], then 30 gets bit 0 of
    // words[3].
    for (std::size_t group = 0; group < groupCount && position < identifiers.size(); ++group)
    {
        // Steps over the 0 that closed the analog list or the previous group.
        ++position;
        std::uint32_t bits = words[analogCount + group];
        for (; position < identifiers.size() && identifiers[position] != 0; ++position)
        {
            dt_parameter_info parameter;
            const std::string key = DetailKey(model, identifiers[position], parameter);
            if (!key.empty())
                lines.push_back({key, (bits & 1U) != 0 ? "1" : "0"});
            // The shift happens for hidden values too, since each identifier uses up one bit
            // whether or not it gets a line.
            bits >>= 1U;
        }
    }
    return lines;
}

void CProxyService_GetFaultDetails::execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result)
{
    // The selector carries record number and part together, so this one call reads from either
    // recorder part.
    const std::uint16_t selector = RecordSelector(OptionalString(params, 0));
    ZucServices::dt_fault_record record;
    std::vector<std::uint32_t> words;
    if (Client().RPC_rpc_get_record(selector, record, words) != erpc::ERPC_STATUS_SUCCESS)
        Fail(result, "Could not read fault recorder details");
    // The layout is the one the last GetFaultInfo left on this server, not one read for this
    // record. If its counts do not fit the words, DetailLines returns nothing and the answer is an
    // empty array.
    const CProxy_XMLRPC_To_eRPC::dt_fault_descriptor_cache& cache = Server().FaultDescriptor();
    const std::vector<dt_detail_line> lines = DetailLines(Model(), valuePresentation::implTable::Instance(),
                                                          record, words, cache.descriptor, cache.identifiers);
    XmlRpc::XmlRpcValue::ValueArray entries;
    entries.reserve(lines.size());
    for (const dt_detail_line& line : lines)
    {
        XmlRpc::XmlRpcValue entry;
        entry["ValueKey"] = line.valueKey;
        entry["Value"] = line.value;
        entries.push_back(std::move(entry));
    }
    result = ArrayOf(std::move(entries));
}

} // namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
