// The start, statistic, trend and system recorders of the device service client: their lists,
// the summaries of start and statistic records, the start and trend record downloads and the
// deletions. They all belong to the Recorder service at revision "B".
#include "connection/CRpcServicesFromDevice.h"

#include "connection/RecorderReplyText.h"
#include "connection/RpcReplyReader.h"
#include "datamodel/CTimeUtilities.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <algorithm>
#include <climits>

using XmlRpc::XmlRpcValue;

namespace RpcServicesFromDevice
{
namespace
{

// The qualified method names below are handed to the log calls and to ReadRecorderList as text, so
// a renamed method needs its string changed by hand.
constexpr const char* START_INFO_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::GetStartRecorderInfo";
constexpr const char* READ_START_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::ReadStartRecorderData";
constexpr const char* START_SUMMARY_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::GetStartRecorderSummary";
constexpr const char* STATISTIC_INFO_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::GetStatisticRecorderInfo";
constexpr const char* STATISTIC_SUMMARY_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::GetStatisticRecorderSummary";
constexpr const char* TREND_INFO_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::GetTrendRecorderInfo";
constexpr const char* READ_TREND_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::ReadTrendRecorderData";
constexpr const char* SYSTEM_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::GetSystemRecorder";
constexpr const char* DELETE_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::DeleteRecords";
// Multiplies the default timeout for the opening call of a trend record; the chunk reads that
// follow do not use it.
constexpr unsigned TREND_OPEN_FACTOR = 3;

// Builds the struct with the single member RecordNumber that opens, reads and closes a trend
// record, reads a start record and deletes system messages. The summaries send the number as an
// array element instead.
XmlRpcValue RecordParams(const std::string& record)
{
    XmlRpcValue params;
    params["RecordNumber"] = record;
    return params;
}

// Turns the texts into one array value in the same order, so {"4", "9"} becomes element 0 "4" and
// element 1 "9". The temporary array is moved into the value instead of being copied again.
XmlRpcValue StringParams(const std::vector<std::string>& texts)
{
    XmlRpcValue::ValueArray array(texts.begin(), texts.end());
    return XmlRpcValue(std::move(array));
}

// Maps "E" to 0 and "W" to 2. Every other text, an empty one included, falls to 1, so an unknown
// type never fails a row.
int TypeClassOf(const std::string& type)
{
    return type == "E" ? 0 : type == "W" ? 2 : 1;
}

// Maps "I" to 0 and "O" to 1. Unlike TypeClassOf, whose fallback is the middle number, everything
// else here becomes 2.
int SubtypeClassOf(const std::string& subtype)
{
    return subtype == "I" ? 0 : subtype == "O" ? 1 : 2;
}

} // namespace

// Fills the rows straight from the callback while ReadRecorderList walks the reply. Rows may
// therefore already be there when a later element is refused, which is why a failure clears them
// again.
bool CRpcServicesFromDevice::GetStartRecorderInfo(std::vector<StartRecordInfo>& rows)
{
    rows.clear();
    const bool ok = ReadRecorderList(m_Recorder.GetStartRecorderInfo, XmlRpcValue(), START_INFO_FUNCTION,
                                     [&](const XmlRpcValue& element)
                                     {
                                         StartRecordInfo row;
                                         row.RecordNumber = RpcReplyReader::String(element, "RecordNumber");
                                         row.Time = RpcReplyReader::String(element, "Time");
                                         // The raw time stays in the row beside its text, so
                                         // callers keep the device's own form; true asks for
                                         // milliseconds, which the trend and system lists leave
                                         // out.
                                         row.TimeText = FormatDeviceTime(row.Time, true);
                                         rows.push_back(std::move(row));
                                     });
    if (!ok)
        rows.clear();
    return ok;
}

// Fetches a whole start record in one call, without the open, chunk and close steps of a trend
// record. The data is emptied first and is filled only by the final Inflate, so each earlier exit
// leaves it empty.
bool CRpcServicesFromDevice::ReadStartRecorderData(const std::string& record, std::string& data)
{
    data.clear();
    // A call still in flight would make the next one be refused as busy, so it is ended before
    // this one starts.
    AbortCallInProgress();
    const std::string method = m_Recorder.ReadStartRecorderData.GetMethodName();
    XmlRpcValue result;
    int code = 0;
    if (!CreateThread_RPC_Execute(method, RecordParams(record), result, code))
        return false;
    try
    {
        // The device reports its own verdict in the reply: anything but "0" ends the read here,
        // before Data is looked at.
        if (RpcReplyReader::String(result, "Result") != "0")
            return false;
        const std::string compressed = RpcReplyReader::Binary(result, "Data");
        if (compressed.empty())
        {
            Log::Write(Log::Severity::error, this, READ_START_FUNCTION,
                       "Start record " + record + " came without data");
            return false;
        }
        // The limit is compared with the compressed size, before anything is unpacked. A record of
        // exactly the limit still passes.
        if (compressed.size() > TransferLimit())
        {
            LOG_ERROR_(this) << "Start record " << record << " of " << compressed.size()
                             << " bytes is beyond the transfer limit of " << TransferLimit();
            return false;
        }
        return Inflate(compressed, data);
    }
    catch (const std::exception& e)
    {
        RpcReplyReader::LogRefusedReply(this, READ_START_FUNCTION, method, e);
    }
    return false;
}

// Shared by the start and statistic summaries, which differ only in the method called and the name
// logged. Entries are gathered in a local list and handed over at the end, so the caller gets
// either the full summary or an empty list with false.
bool CRpcServicesFromDevice::ReadSummary(const RpcServiceDescriptor& method, const std::string& record,
                                         const char* function, std::vector<RecorderSummaryEntry>& entries)
{
    AbortCallInProgress();
    XmlRpcValue params;
    // Indexing the fresh value with 0 makes it an array, so the record number travels as the only
    // positional parameter.
    params[0] = record;
    bool refused = false;
    std::vector<RecorderSummaryEntry> read;
    const bool ok =
        ReadRecorderList(method, params, function,
                         [&](const XmlRpcValue& element)
                         {
                             // The device refuses a summary in its first element.
                             if (read.empty() && !refused && RpcReplyReader::String(element, "Result") == "1")
                                 refused = true;
                             // Once refused, the remaining elements are skipped, not parsed. The
                             // walk itself still ends normally, so ReadRecorderList returns true
                             // and the flag has to be checked separately below.
                             if (refused)
                                 return;
                             RecorderSummaryEntry entry;
                             entry.ValueKey = RpcReplyReader::String(element, "ValueKey");
                             // One Value text carries the value, its unit and whether the value is
                             // itself a key; SplitValueText takes them apart. Nothing is
                             // translated here, so ValueIsKey tells the caller that a lookup is
                             // still to be done.
                             const dt_value_text value =
                                 SplitValueText(RpcReplyReader::String(element, "Value"));
                             entry.Value = value.value;
                             entry.Unit = value.unit;
                             entry.ValueIsKey = value.isKey;
                             read.push_back(std::move(entry));
                         });
    // Cleared before the outcome is tested, so that entries from an earlier record cannot be taken
    // for this one after a failure.
    entries.clear();
    if (!ok || refused)
        return false;
    entries = std::move(read);
    return true;
}

bool CRpcServicesFromDevice::GetStartRecorderSummary(const std::string& record,
                                                     std::vector<RecorderSummaryEntry>& entries)
{
    return ReadSummary(m_Recorder.GetStartRecorderSummary, record, START_SUMMARY_FUNCTION, entries);
}

bool CRpcServicesFromDevice::GetStatisticRecorderSummary(const std::string& record,
                                                         std::vector<RecorderSummaryEntry>& entries)
{
    return ReadSummary(m_Recorder.GetStatisticRecorderSummary, record, STATISTIC_SUMMARY_FUNCTION, entries);
}

// Common end of the start, trend and system deletions: one call carries all the parameters, with
// no batches and no progress dialog. True needs both an answer and a confirming result in it.
bool CRpcServicesFromDevice::DeleteRecords(const RpcServiceDescriptor& method, const XmlRpcValue& params)
{
    AbortCallInProgress();
    XmlRpcValue result;
    int code = 0;
    // The order matters: the result is examined only once the call has been answered.
    return CreateThread_RPC_Execute(method.GetMethodName(), params, result, code) &&
           CheckBooleanResult(result);
}

bool CRpcServicesFromDevice::DeleteStartRecorderData(const std::vector<std::string>& records)
{
    // A call without record numbers might stand for all of them.
    if (records.empty())
    {
        Log::Write(Log::Severity::warning, this, DELETE_FUNCTION, "No start records to delete");
        return false;
    }
    return DeleteRecords(m_Recorder.DeleteStartRecorderData, StringParams(records));
}

// Sends all record numbers in a single array. An empty list is turned away with a warning before
// any call is made, by the same rule as for start records.
bool CRpcServicesFromDevice::DeleteTrendRecorderData(const std::vector<std::string>& records)
{
    if (records.empty())
    {
        Log::Write(Log::Severity::warning, this, DELETE_FUNCTION, "No trend records to delete");
        return false;
    }
    return DeleteRecords(m_Recorder.DeleteTrendRecorderData, StringParams(records));
}

// Takes one record number and sends it as a struct, where the start and trend deletions send an
// array.
bool CRpcServicesFromDevice::DeleteSystemRecorderMessages(const std::string& record)
{
    return DeleteRecords(m_Recorder.DeleteSystemRecorderMessages, RecordParams(record));
}

// Works like the start list, but the time text comes from GetLocalizedDateYYYYMonth instead of
// FormatDeviceTime, and each row also carries a counter.
bool CRpcServicesFromDevice::GetStatisticRecorderInfo(std::vector<StatisticRecordInfo>& rows)
{
    rows.clear();
    // Made once outside the callback and used for every row.
    const CTimeUtilities time;
    const bool ok =
        ReadRecorderList(m_Recorder.GetStatisticRecorderInfo, XmlRpcValue(), STATISTIC_INFO_FUNCTION,
                         [&](const XmlRpcValue& element)
                         {
                             StatisticRecordInfo row;
                             row.RecordNumber = RpcReplyReader::String(element, "RecordNumber");
                             row.Time = RpcReplyReader::String(element, "Time");
                             row.TimeText = time.GetLocalizedDateYYYYMonth(row.Time);
                             row.Counter = RpcReplyReader::String(element, "Counter");
                             rows.push_back(std::move(row));
                         });
    if (!ok)
        rows.clear();
    return ok;
}

// Reads the list of trend records, again clearing half-filled rows on failure. EntryCount is kept
// as the text the device sent, without a check that it is a number.
bool CRpcServicesFromDevice::GetTrendRecorderInfo(std::vector<TrendRecordInfo>& rows)
{
    rows.clear();
    const bool ok = ReadRecorderList(m_Recorder.GetTrendRecorderInfo, XmlRpcValue(), TREND_INFO_FUNCTION,
                                     [&](const XmlRpcValue& element)
                                     {
                                         TrendRecordInfo row;
                                         row.RecordNumber = RpcReplyReader::String(element, "RecordNumber");
                                         row.EntryCount = RpcReplyReader::String(element, "EntryCount");
                                         row.Time = RpcReplyReader::String(element, "Time");
                                         row.TimeText = FormatDeviceTime(row.Time, false);
                                         rows.push_back(std::move(row));
                                     });
    if (!ok)
        rows.clear();
    return ok;
}

// Opens the record, reads it in chunks, closes it and only then unpacks it. Once the open call has
// been answered, every path below runs on to the close, so no early return may be added between
// the two. The data stays empty unless the chunks were read and Inflate was reached.
bool CRpcServicesFromDevice::ReadTrendRecorderData(const std::string& record, std::string& data)
{
    data.clear();
    const std::string caption = LoadString(IDS_RECEIVE_TREND_RECORDER);
    const std::string message = caption + "...";
    AbortCallInProgress();
    RequestProgressDialog(caption, message, CProgressDialog::ANIMATION_RECORDER, true);
    const std::string openMethod = m_Recorder.OpenTrendRecorder.GetMethodName();
    // Worked out in 64 bits and capped, because the product can exceed an unsigned: a default of
    // 20000 gives 60000, while 2000000000 would give 6000000000 and is cut to UINT_MAX. A negative
    // default counts as 0.
    const std::uint64_t openTimeout = std::min<std::uint64_t>(
        std::uint64_t{static_cast<unsigned>(std::max(m_DefaultTimeout, 0))} * TREND_OPEN_FACTOR, UINT_MAX);
    XmlRpcValue opened;
    int code = 0;
    if (!CreateThread_RPC_Execute(openMethod, RecordParams(record), opened, code,
                                  static_cast<unsigned>(openTimeout)))
        return false;
    std::uint64_t size = 0;
    bool success = false;
    std::string buffer;
    std::unique_ptr<CProgressDialog> dialog;
    try
    {
        // An unreadable size leaves success false, which skips the reading but not the close
        // further down.
        size = RpcReplyReader::AnnouncedSize(RpcReplyReader::String(opened, "Size"));
        success = true;
    }
    catch (const std::exception& e)
    {
        RpcReplyReader::LogRefusedReply(this, READ_TREND_FUNCTION, openMethod, e);
    }
    if (success)
    {
        dialog = m_Host.CreateProgressDialog(caption, message, CProgressDialog::ANIMATION_RECORDER);
        // The host may return no dialog; the read then goes on without one.
        if (dialog)
        {
            dialog->SetParamFlag(true);
            dialog->CreateDialog(size > 0);
        }
        dt_chunk_read read;
        read.method = m_Recorder.ReadTrendRecorderData.GetMethodName();
        // The argument is ignored and each request is the same, so the device has to keep the
        // reading position itself between open and close.
        read.params = [&record](std::uint64_t)
        {
            XmlRpcValue chunk = RecordParams(record);
            chunk["ReadMax"] = READ_MAX;
            return chunk;
        };
        read.announced = size;
        // Only a plain pointer is passed on, so the dialog must live until ReadChunks has
        // returned. It is null when the host gave none.
        read.dialog = dialog.get();
        read.function = READ_TREND_FUNCTION;
        read.what = "trend record";
        success = ReadChunks(read, buffer);
        // Reached when a chunk request is still unanswered after the loop; left running, it would
        // keep the close from being sent.
        if (IsCallInFlight())
            AbortCallInProgress();
    }
    // The open succeeded: the device's record is given back whatever became of the read.
    XmlRpcValue ignored;
    // Neither the answer nor the code is looked at: a failed close does not spoil a record that
    // was read completely.
    CreateThread_RPC_Execute(m_Recorder.CloseTrendRecorder.GetMethodName(), RecordParams(record), ignored,
                             code);
    // Unpacking needs only the local buffer, so it waits until the device has its record back.
    if (success)
        success = Inflate(buffer, data);
    dialog.reset();
    return success;
}

// Sends the Category member for category 1 alone; any other number leaves the parameters unset and
// so asks without a category.
bool CRpcServicesFromDevice::GetSystemRecorder(int category, std::vector<SystemRecorderMessage>& rows)
{
    rows.clear();
    XmlRpcValue params;
    if (category == 1)
        params["Category"] = "1";
    const CTimeUtilities time;
    const bool ok = ReadRecorderList(m_Recorder.GetSystemRecorder, params, SYSTEM_FUNCTION,
                                     [&](const XmlRpcValue& element)
                                     {
                                         using namespace RpcReplyReader;
                                         SystemRecorderMessage row;
                                         row.RecordNumber = String(element, "RecordNumber");
                                         row.Time = String(element, "Time");
                                         row.TimeText = FormatDeviceTime(row.Time, false);
                                         row.Info = String(element, "Info");
                                         row.Value = String(element, "Value");
                                         row.ValueKey = String(element, "ValueKey");
                                         // Without this service level the type and subtype are not
                                         // asked of the reply, and the two classes and the startup
                                         // number keep the defaults of the row.
                                         if (m_bServices170)
                                         {
                                             row.TypeClass = TypeClassOf(String(element, "Type"));
                                             row.SubtypeClass = SubtypeClassOf(String(element, "Subtype"));
                                             // Derived from the raw time text, not from a member
                                             // of its own in the reply.
                                             row.StartupNumber = time.GetPrefixedNumber(row.Time);
                                         }
                                         row.Code = String(element, "Code");
                                         rows.push_back(std::move(row));
                                     });
    if (!ok)
        rows.clear();
    return ok;
}

} // namespace RpcServicesFromDevice
