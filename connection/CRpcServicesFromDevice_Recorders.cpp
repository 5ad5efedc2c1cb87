// The disturbance, event and fault recorders of the device service client: the record lists, the
// chunked download of a disturbance record, the deletion of records in batches, the event and
// fault-detail caches, and the texts of device times and value keys the rows show.
#include "connection/CRpcServicesFromDevice.h"

#include "connection/MessageText.h"
#include "connection/RecorderReplyText.h"
#include "connection/RpcReplyReader.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CTimeUtilities.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/xmlrpc/XmlRpcException.h"

#include <algorithm>
#include <climits>

using XmlRpc::XmlRpcValue;

namespace RpcServicesFromDevice
{
namespace
{

constexpr const char* DISTURBANCE_INFO_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::GetDisturbanceInfo";
constexpr const char* READ_DISTURBANCE_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::ReadDisturbanceData";
constexpr const char* DELETE_DISTURBANCE_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::DeleteDisturbanceData";
constexpr const char* EVENT_INFO_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::GetEventInfo";
constexpr const char* FAULT_INFO_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::GetFaultInfo";
constexpr const char* FAULT_DETAILS_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::GetFaultDetails";
// Stands in for the caller's name in the log when ReadRecorderList is given a null function.
constexpr const char* LIST_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::ReadRecorderList";
// The most record numbers one disturbance deletion call carries; 12 records therefore go out as 5,
// 5 and 2.
constexpr std::size_t DELETE_BATCH = 5;
// Stretches the default timeout for chunk reads on the older serial line, where the gateway first
// has to fetch the record itself.
constexpr unsigned OLDER_LINE_READ_FACTOR = 10;
constexpr unsigned DELETE_MS_PER_RECORD = 1000;

// Reads the number at the start of a text. The result starts at 0 and the outcome of
// LeadingInteger is not checked, so a text that yields no number compares as 0.
int NumberOf(const std::string& text)
{
    int number = 0;
    RpcReplyReader::LeadingInteger(text, number);
    return number;
}

// Lists the record numbers for a log line with single blanks between them: {"7", "8", "12"} gives
// "7 8 12".
std::string Joined(const std::vector<std::string>& records)
{
    std::string text;
    for (const std::string& record : records)
        text.append(text.empty() ? "" : " ").append(record);
    return text;
}

} // namespace

std::string CRpcServicesFromDevice::FormatDeviceTime(const std::string& raw, bool withMilliseconds) const
{
    return CTimeUtilities().GetLocalizedTime(raw, withMilliseconds);
}

// Looks a key up in two steps: the key map gives a path, and the data model gives the text for it.
// When there is no model, no mapping or no such parameter, the key itself comes back, so a row
// shows the raw key instead of a blank.
std::string CRpcServicesFromDevice::GetValueTextByKey(const std::string& key)
{
    CDataModelToHMI* model = m_Host.GetDataModel();
    if (model == nullptr || key.empty())
        return key;
    const auto& keys = GetValueKeyMap();
    const auto found = keys.find(key);
    if (found == keys.end() || found->second.empty())
        return key;
    // The map holds paths without the leading slash that is added here, so an entry "a/b" is
    // looked up as "/a/b".
    dt_parameter_info descriptor;
    if (!model->GetParameter("/" + found->second, false, descriptor, "", ""))
        return key;
    // A path that names a module has its text taken from the module, not from the short text of
    // the descriptor.
    if (model->IsModulePath(descriptor.modelPath))
        return model->GetModuleText(descriptor.modelPath, "");
    return descriptor.shortText;
}

// Runs one call and passes each element of the array reply to readElement. True means that the
// whole array was walked, and an empty array counts as success. On false, the callback may already
// have run for some elements, so callers must drop what it collected. It does not end a call in
// flight; callers that need this do it beforehand.
bool CRpcServicesFromDevice::ReadRecorderList(
    const RpcServiceDescriptor& method, const XmlRpcValue& params, const char* function,
    const std::function<void(const XmlRpcValue& element)>& readElement, bool skipEmpty)
{
    const std::string name = method.GetMethodName();
    XmlRpcValue result;
    int code = 0;
    if (!CreateThread_RPC_Execute(name, params, result, code))
        return false;
    try
    {
        // A reply of the wrong type is thrown, not returned, so that it ends in the same log entry
        // as an element that cannot be read. An exception from the callback is caught there too.
        if (result.getType() != XmlRpcValue::TypeArray)
            throw XmlRpc::XmlRpcException(std::string("reply is ") + XmlRpcValue::typeName(result.getType()) +
                                          ", not array");
        for (const XmlRpcValue& element : result.asArray())
        {
            // Both a value without a type and an empty string count as empty. With skipEmpty such
            // elements are passed over; otherwise they go on to Struct like any other element.
            const bool empty = element.getType() == XmlRpcValue::TypeInvalid ||
                               (element.getType() == XmlRpcValue::TypeString && element.asString().empty());
            if (!(skipEmpty && empty))
                readElement(RpcReplyReader::Struct(element));
        }
        return true;
    }
    catch (const std::exception& e)
    {
        RpcReplyReader::LogRefusedReply(this, function != nullptr ? function : LIST_FUNCTION, name, e);
    }
    return false;
}

// Passes true for skipEmpty, so gaps in the device's list are left out and do not become rows.
// Otherwise it follows the usual pattern of clearing the rows when the reply fails.
bool CRpcServicesFromDevice::GetDisturbanceInfo(std::vector<DisturbanceRecordInfo>& rows)
{
    rows.clear();
    const bool ok = ReadRecorderList(
        m_Recorder.GetDisturbanceInfo, XmlRpcValue(), DISTURBANCE_INFO_FUNCTION,
        [&](const XmlRpcValue& element)
        {
            using namespace RpcReplyReader;
            DisturbanceRecordInfo row;
            row.RecordNumber = String(element, "RecordNumber");
            row.FaultNumber = String(element, "FaultNumber");
            row.NetNumber = String(element, "NetNumber");
            row.Filename = String(element, "Filename");
            row.Size = String(element, "Size");
            row.Compressed = Bool(element, "Compressed");
            row.Time = String(element, "Time");
            row.TimeText = FormatDeviceTime(row.Time, true);
            rows.push_back(std::move(row));
        },
        true);
    if (!ok)
        rows.clear();
    return ok;
}

// Opens the file, reads it in chunks through the resource handle and closes it again. The data is
// filled only after a complete read, either unpacked or as received. The handle is an output too,
// and keeps its text after the close.
bool CRpcServicesFromDevice::ReadDisturbanceData(const std::string& recordText, const std::string& fileName,
                                                 bool decompress, std::string& data, std::string& handle)
{
    data.clear();
    handle.clear();
    AbortCallInProgress();
    const std::string openMethod = m_Recorder.OpenDisturbanceDataForRead.GetMethodName();
    const std::string closeMethod = m_Recorder.CloseDisturbanceData.GetMethodName();
    XmlRpcValue params;
    params["Filename"] = fileName;
    XmlRpcValue opened;
    int code = 0;
    if (!CreateThread_RPC_Execute(openMethod, params, opened, code))
        return false;
    std::uint64_t total = 0;
    try
    {
        // Read before the size on purpose: if the size is then refused, the handle is already
        // known and can be closed in the catch block. If the handle itself cannot be read, it
        // stays empty and no close is sent.
        handle = RpcReplyReader::String(opened, "ResourceHandle");
        total = RpcReplyReader::AnnouncedSize(RpcReplyReader::String(opened, "Size"));
    }
    catch (const std::exception& e)
    {
        RpcReplyReader::LogRefusedReply(this, READ_DISTURBANCE_FUNCTION, openMethod, e);
        // A handle that was handed out is given back.
        if (!handle.empty())
        {
            XmlRpcValue close;
            close["ResourceHandle"] = handle;
            XmlRpcValue ignored;
            CreateThread_RPC_Execute(closeMethod, close, ignored, code);
        }
        return false;
    }

    // The older serial line's gateway fetches the record itself: no bar and no Cancel there.
    std::unique_ptr<CProgressDialog> dialog = m_Host.CreateProgressDialog(
        LoadString(IDS_RECEIVE_DISTURBANCE_DATA),
        FormatMessageText(LoadString(IDS_RECEIVE_DISTURBANCE_NUMBER), {recordText}),
        CProgressDialog::ANIMATION_RECORDER);
    if (dialog)
    {
        // The flag and the argument of CreateDialog are both false on the older serial line and
        // true elsewhere.
        dialog->SetParamFlag(!m_bOlderSerialLine);
        dialog->CreateDialog(!m_bOlderSerialLine);
    }
    // Multiplied in 64 bits, with a negative default counting as 0, and capped to UINT_MAX where
    // it is used. A default of 20000 gives 200000.
    const std::uint64_t timeout =
        std::uint64_t{static_cast<unsigned>(std::max(m_DefaultTimeout, 0))} * OLDER_LINE_READ_FACTOR;
    dt_chunk_read read;
    read.method = m_Recorder.ReadDisturbanceData.GetMethodName();
    // Captures the handle by reference, so it must not change while ReadChunks is running. The
    // chunk request names the handle and the largest size, but no position.
    read.params = [&handle](std::uint64_t)
    {
        XmlRpcValue chunk;
        chunk["ResourceHandle"] = handle;
        chunk["ReadMax"] = READ_MAX;
        return chunk;
    };
    read.announced = total;
    // The longer time applies to the older serial line only; every other connection passes 0.
    read.timeout = m_bOlderSerialLine ? static_cast<unsigned>(std::min<std::uint64_t>(timeout, UINT_MAX)) : 0;
    read.dialog = dialog.get();
    // Set for the older serial line only, together with the longer timeout.
    read.endWithoutData = m_bOlderSerialLine;
    read.function = READ_DISTURBANCE_FUNCTION;
    read.what = "disturbance record";
    std::string buffer;
    bool success = ReadChunks(read, buffer);
    // A read that timed out and still waits for its answer is ended first, or the close would be
    // refused as busy.
    if (IsCallInFlight())
        AbortCallInProgress();
    XmlRpcValue close;
    close["ResourceHandle"] = handle;
    XmlRpcValue ignored;
    // Sent after a failed or cancelled read as well, since the handle was handed out by the open.
    // Its outcome is ignored.
    CreateThread_RPC_Execute(closeMethod, close, ignored, code);
    if (success)
    {
        // Without decompression the bytes are moved out as they came, still compressed if the
        // device sent them so. In that case the buffer may not be used afterwards.
        if (decompress)
            success = Inflate(buffer, data);
        else
            data = std::move(buffer);
    }
    dialog.reset();
    return success;
}

// Deletes in batches and returns true only if every record was confirmed. An empty list gives
// false at once, before a dialog appears or a call is made.
bool CRpcServicesFromDevice::DeleteDisturbanceData(const std::vector<std::string>& records)
{
    if (records.empty())
        return false;
    std::unique_ptr<CProgressDialog> dialog =
        m_Host.CreateProgressDialog(LoadString(IDS_DELETE_RECORDER_DATA), LoadString(IDS_DELETE_RECORDS),
                                    CProgressDialog::ANIMATION_RECORDER);
    if (dialog)
    {
        dialog->SetParamFlag(true);
        dialog->CreateDialog(true);
    }
    // Taken once before the loop; the timeout, the batch bounds and the progress all depend on it.
    // With 12 records and a default of 5000, each batch may take 12 * 1000 + 5000 = 17000.
    const std::size_t count = records.size();
    // Every batch gets the time the device may need for all records.
    const std::uint64_t timeout = std::min<std::uint64_t>(
        std::uint64_t{count} * DELETE_MS_PER_RECORD + static_cast<unsigned>(std::max(m_DefaultTimeout, 0)),
        UINT_MAX);
    const std::string method = m_Recorder.DeleteDisturbanceData.GetMethodName();
    std::vector<std::string> notDeleted;
    bool confirmed = false; // a batch before was confirmed
    std::size_t next = 0;
    while (next < count)
    {
        const std::size_t end = std::min(next + DELETE_BATCH, count);
        XmlRpcValue params;
        // The parameter index starts again at 0 for each batch: records 5 to 9 of the list become
        // parameters 0 to 4 of the second call.
        for (std::size_t i = next; i < end; ++i)
            params[static_cast<int>(i - next)] = records[i];
        AbortCallInProgress();
        XmlRpcValue reply;
        int code = 0;
        const bool answered =
            CreateThread_RPC_Execute(method, params, reply, code, static_cast<unsigned>(timeout));
        // Keeps two failures apart: without an answer both flags are false, while a refusal is
        // answered but not deleted. The stop rule below treats them differently.
        const bool deleted = answered && CheckBooleanResult(reply);
        if (!deleted)
        {
            // An unanswered batch is listed as not deleted although the device may have carried it
            // out, because only a confirmation counts.
            notDeleted.insert(notDeleted.end(), records.begin() + static_cast<long>(next),
                              records.begin() + static_cast<long>(end));
        }
        confirmed = confirmed || deleted;
        // Moved on before the stop test, so that after a break it points at the first record never
        // sent and the tried batch is not listed twice.
        next = end;
        // A refusal ends the deletion; so does a call that failed before any batch was confirmed.
        // A later batch that got no answer is passed over.
        const bool stop = (answered && !deleted) || !confirmed || (dialog && dialog->IsCancelled());
        if (stop)
            break;
        // Shows the index of the last record sent as a share of all: for 12 records the bar goes
        // to 33, 75 and 91, and the dialog closes without reaching 100.
        if (dialog)
            dialog->SetPos(static_cast<int>(100 * (end - 1) / count));
    }
    // Adds the records that were never sent. If the second of three batches of 12 records is
    // refused, the loop has listed 5 to 9 and this adds 10 and 11; after a full run it adds
    // nothing. A cancel during a confirmed last batch thus still returns true.
    notDeleted.insert(notDeleted.end(), records.begin() + static_cast<long>(next), records.end());
    if (!notDeleted.empty())
        Log::Write(Log::Severity::warning, this, DELETE_DISTURBANCE_FUNCTION,
                   "Disturbance records not deleted: " + Joined(notDeleted));
    // Cancelled, refused or unanswered: whatever was not confirmed counts as not deleted.
    return notDeleted.empty();
}

// Cuts the cache from the back, where the oldest rows are. A limit of 0 is raised to 1, so the
// newest row survives as the starting point of the next GetEventInfo.
void CRpcServicesFromDevice::TrimEventRecordCache()
{
    const std::size_t limit = std::max<std::size_t>(m_Host.GetEventRecordCacheLimit(), 1);
    if (m_EventRecordCache.size() > limit)
        m_EventRecordCache.resize(limit);
}

// Asks for the events from a given number or, without one, from the newest cached row on. If the
// cache is headed by 250 and the reply begins with 3, the old rows belong to an earlier numbering
// and are dropped before the new ones go in. With neither a number nor a cache, the parameters
// stay unset.
bool CRpcServicesFromDevice::GetEventInfo(const std::string& from, std::vector<EventRecordInfo>& rows)
{
    XmlRpcValue params;
    int requested = 0;
    if (!from.empty())
    {
        params[0] = from;
        requested = NumberOf(from);
    }
    else if (!m_EventRecordCache.empty())
    {
        params[0] = m_EventRecordCache.front().RecordNumber;
        requested = NumberOf(m_EventRecordCache.front().RecordNumber);
    }
    const bool translated = m_ServicesVersion > 1.0;
    // Collected apart from the cache, so a refused reply leaves the cached events untouched and
    // only empties the caller's rows.
    std::vector<EventRecordInfo> fresh;
    const bool ok = ReadRecorderList(m_Recorder.GetEventInfo, params, EVENT_INFO_FUNCTION,
                                     [&](const XmlRpcValue& element)
                                     {
                                         using namespace RpcReplyReader;
                                         EventRecordInfo row;
                                         row.RecordNumber = String(element, "RecordNumber");
                                         row.FaultNumber = String(element, "FaultNumber");
                                         row.NetNumber = String(element, "NetNumber");
                                         row.Module = String(element, "Module");
                                         row.State = String(element, "State");
                                         row.Info = String(element, "Info");
                                         row.Time = String(element, "Time");
                                         fresh.push_back(std::move(row));
                                     });
    rows.clear();
    if (!ok)
        return false;
    for (EventRecordInfo& row : fresh)
    {
        // Above version 1.0 the module and state are keys and the time is a raw form, so each gets
        // its text here. At 1.0 or below they are shown as received, and StateValue is not set.
        if (translated)
        {
            row.StateValue = NumberOf(row.State);
            row.ModuleText = GetValueTextByKey(row.Module);
            row.StateText = GetValueTextByKey(row.State);
            row.TimeText = FormatDeviceTime(row.Time, true);
        }
        else
        {
            row.ModuleText = row.Module;
            row.StateText = row.State;
            row.TimeText = row.Time;
        }
    }
    // A first number below the one asked for: the device's event numbering has started again.
    if (!fresh.empty() && NumberOf(fresh.front().RecordNumber) < requested)
        m_EventRecordCache.clear();
    // New rows go in front without moving the cached ones; the oldest drop off beyond the limit.
    m_EventRecordCache.insert(m_EventRecordCache.begin(), fresh.begin(), fresh.end());
    // Trimmed before the rows are copied out, so the caller never gets more cached rows than the
    // limit allows.
    TrimEventRecordCache();
    // Without a starting number the caller gets the whole cache, even if nothing new arrived. With
    // one, it gets just the rows of this reply; these can be moved because the cache took copies.
    if (from.empty())
        rows.assign(m_EventRecordCache.begin(), m_EventRecordCache.end());
    else
        rows = std::move(fresh);
    return true;
}

// Reads the raw rows first and replaces keys by texts in a second pass, once the whole reply has
// been accepted. Nothing is cached, so each call asks the device again.
bool CRpcServicesFromDevice::GetFaultInfo(const std::string& from, std::vector<FaultRecordInfo>& rows)
{
    rows.clear();
    XmlRpcValue params;
    if (!from.empty())
        params[0] = from;
    const bool translated = m_ServicesVersion > 1.0;
    const CTimeUtilities time;
    const bool ok = ReadRecorderList(m_Recorder.GetFaultInfo, params, FAULT_INFO_FUNCTION,
                                     [&](const XmlRpcValue& element)
                                     {
                                         using namespace RpcReplyReader;
                                         FaultRecordInfo row;
                                         row.RecordNumber = String(element, "RecordNumber");
                                         row.FaultNumber = String(element, "FaultNumber");
                                         row.NetNumber = String(element, "NetNumber");
                                         row.Time = String(element, "Time");
                                         // The two service levels deliver different members:
                                         // pickup and trip with the newer one, module and state
                                         // before it. The pair that is not read keeps its
                                         // defaults.
                                         if (m_bServices140)
                                         {
                                             row.Pickup = String(element, "Pickup");
                                             row.Trip = String(element, "Trip");
                                             row.StartupNumber = time.GetPrefixedNumber(row.Time);
                                         }
                                         else
                                         {
                                             row.Module = String(element, "Module");
                                             row.State = String(element, "State");
                                         }
                                         rows.push_back(std::move(row));
                                     });
    if (!ok)
    {
        rows.clear();
        return false;
    }
    for (FaultRecordInfo& row : rows)
    {
        // Pickup and trip are looked up whatever the services version is, whereas module and state
        // need a version above 1.0. A key without a text stays as it is.
        if (m_bServices140)
        {
            row.Pickup = GetValueTextByKey(row.Pickup);
            row.Trip = GetValueTextByKey(row.Trip);
        }
        else if (translated)
        {
            row.Module = GetValueTextByKey(row.Module);
            row.State = GetValueTextByKey(row.State);
        }
        row.TimeText = translated ? FormatDeviceTime(row.Time, true) : row.Time;
    }
    return true;
}

// Answers from the cache when the same record number and time were read before, without touching
// the device or a call in flight. Otherwise it reads the details and keeps them under both texts
// joined by "@".
bool CRpcServicesFromDevice::GetFaultDetails(const std::string& recordNumber, const std::string& recordTime,
                                             std::vector<FaultDetailEntry>& entries)
{
    // A record number alone may come again after the device's numbering started anew.
    const std::string key = recordNumber + "@" + recordTime;
    if (const auto cached = m_FaultDetailsCache.find(key); cached != m_FaultDetailsCache.end())
    {
        entries = cached->second;
        return true;
    }
    AbortCallInProgress();
    XmlRpcValue params;
    params[0] = recordNumber;
    std::vector<FaultDetailEntry> read;
    const bool ok = ReadRecorderList(m_Recorder.GetFaultDetails, params, FAULT_DETAILS_FUNCTION,
                                     [&](const XmlRpcValue& element)
                                     {
                                         FaultDetailEntry entry;
                                         // The key text also carries a mark for the module name,
                                         // so it is split before it is stored; the value text is
                                         // split in the same way as for the summaries.
                                         const dt_key_text keyText =
                                             SplitKeyText(RpcReplyReader::String(element, "ValueKey"));
                                         entry.ValueKey = keyText.key;
                                         entry.WithModuleName = keyText.withModuleName;
                                         const dt_value_text valueText =
                                             SplitValueText(RpcReplyReader::String(element, "Value"));
                                         entry.Value = valueText.value;
                                         entry.Unit = valueText.unit;
                                         entry.ValueIsKey = valueText.isKey;
                                         read.push_back(std::move(entry));
                                     });
    // Emptied whether or not the call succeeded, so details of another record do not stay behind
    // after a failure.
    entries.clear();
    if (!ok)
        return false;
    entries = std::move(read);
    // An empty list is returned as a success but not kept, so the next request for this record
    // asks the device again.
    if (!entries.empty())
        m_FaultDetailsCache[key] = entries;
    return true;
}

} // namespace RpcServicesFromDevice
