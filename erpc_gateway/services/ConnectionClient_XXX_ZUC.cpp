/*
 * Turns each device method of the relay into one operation that runs a stub through the base
 * class's Call. An operation picks the service, names itself for the call, chooses an availability
 * rule and hands over a lambda, which receives the client manager and returns the stub's bool.
 * Replies land in local variables first and are copied or moved to the caller's arguments only
 * when the status is success. The constructor builds and attaches the seven services before an
 * operation can run, and the destructor releases them while the base class still exists.
 */
#include "erpc_gateway/services/ConnectionClient_XXX_ZUC.h"

#include "erpc_gateway/services/RevisionedService.h"
#include "erpc_gateway/services/ServiceRevision.h"
#include "erpc_gateway/services/ServiceStubs.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace ZucServices;

namespace
{

// Builds a service around its single revision. A secondKey of 0 means that the revision has one
// key only, as for Password, so 0 can't be used as a real second key here.
std::unique_ptr<RevisionedService> MakeService(const char* service, std::uint16_t number,
                                               const char* revision, std::uint32_t firstKey,
                                               std::uint32_t secondKey, std::uint32_t timeoutMs)
{
    // The revision must have all its keys before it goes into the service, because the
    // RevisionedService constructor copies the keys into its lookup table once. A key added
    // afterwards would not be found by FindRevision.
    auto made = std::make_unique<ServiceRevision>(revision, firstKey, timeoutMs);
    // AddKey puts the new key in front, so Connection ends with the key order 35034, 62054.
    if (secondKey != 0)
        made->AddKey(secondKey);
    return std::make_unique<RevisionedService>(service, number, std::move(made));
}

// What a write's failure names of the write.
std::string WriteDetails(std::uint16_t valueId, std::uint16_t setNumber, std::uint32_t word)
{
    // The longest text is 50 characters: 27 before the three numbers' last part and the rest for
    // two numbers of up to five digits, eight hex digits and the fixed signs. With the closing
    // zero it fits in 80, and snprintf would cut a longer one.
    char details[80];
    // The word is shown in hex without leading zeros: value 100, set 1 and word 255 give
    // "(ValueID=100, SetNumber=1, Value=0xFF)".
    std::snprintf(details, sizeof details, "(ValueID=%u, SetNumber=%u, Value=0x%X)", valueId, setNumber,
                  word);
    return details;
}

} // namespace

// Each service gets its own call time-out, 2000 for the two recorders and 1000 for the others,
// while the timeoutMs argument goes to the base class alone. The number after each service name is
// the service number, which doesn't follow the order of the members: Value is 2 but is built
// fifth. Value is also the one service here with a RevB revision.
ConnectionClient_XXX_ZUC::ConnectionClient_XXX_ZUC(erpc::TransportArbitrator* arbitrator,
                                                   erpc::MessageBufferFactory* bufferFactory,
                                                   erpc::CodecFactory* codecFactory, std::uint32_t timeoutMs)
    : ConnectionClientBase(arbitrator, bufferFactory, codecFactory, 0, timeoutMs),
      m_Connection(MakeService("RevisionedService_Connection", 1, "ServiceRevision_Connection_RevA", 62054,
                               35034, 1000)),
      m_Password(
          MakeService("RevisionedService_Password", 3, "ServiceRevision_Password_RevA", 3022, 0, 1000)),
      m_SystemRecorder(MakeService("RevisionedService_SystemRecorder", 4,
                                   "ServiceRevision_SystemRecorder_RevA", 33148, 9854, 2000)),
      m_FaultRecorder(MakeService("RevisionedService_FaultRecorder", 6, "ServiceRevision_FaultRecorder_RevA",
                                  7582, 0, 2000)),
      m_Value(MakeService("RevisionedService_Value", 2, "ServiceRevision_Value_RevB", 14793, 0, 1000)),
      m_Time(MakeService("RevisionedService_Time", 7, "ServiceRevision_Time_RevA", 8653, 0, 1000)),
      m_CDE(MakeService("RevisionedService_CDE", 5, "ServiceRevision_CDE_RevA", 40310, 4372, 1000))
{
    // The loop lists raw pointers because a unique_ptr can't be copied out of an initializer list.
    // Ownership stays with the members. A service missing from this list would keep an empty slot,
    // and GetManager asserts on that.
    for (RevisionedService* service : {m_Connection.get(), m_Password.get(), m_SystemRecorder.get(),
                                       m_FaultRecorder.get(), m_Value.get(), m_Time.get(), m_CDE.get()})
        Attach(*service);
}

// Deletes the services explicitly, in the order of their declaration; left to the language they
// would go in reverse order.
ConnectionClient_XXX_ZUC::~ConnectionClient_XXX_ZUC()
{
    // Deleting an attached service asks its client for the unbound manager, so this has to happen
    // while the base class part of this object is still alive.
    m_Connection.reset();
    m_Password.reset();
    m_SystemRecorder.reset();
    m_FaultRecorder.reset();
    m_Value.reset();
    m_Time.reset();
    m_CDE.reset();
}

// The range holds a single version, so lowest and highest are both 3, and the answer is always
// true.
bool ConnectionClient_XXX_ZUC::GetOwnVersionRange(std::uint16_t& lowest, std::uint16_t& highest)
{
    lowest = PROTOCOL_VERSION;
    highest = PROTOCOL_VERSION;
    return true;
}

// There is no output to guard, so the status of Call is returned directly. A false from the stub
// becomes status 17.
erpc_status_t ConnectionClient_XXX_ZUC::RPC_Login()
{
    return Call(*m_Connection, "RPC_Login", AvailabilityRule::first,
                [](erpc::ClientManager& manager) { return Connection_Login(manager); });
}

erpc_status_t ConnectionClient_XXX_ZUC::RPC_Logout()
{
    return Call(*m_Connection, "RPC_Logout", AvailabilityRule::first,
                [](erpc::ClientManager& manager) { return Connection_Logout(manager); });
}

// The stub fills the texts one after another, so a reply that breaks off could leave some of them
// set. Reading into a local keeps the caller's info whole in that case.
erpc_status_t ConnectionClient_XXX_ZUC::RPC_GetDeviceInfo(dt_device_info& info)
{
    dt_device_info read;
    const erpc_status_t status =
        Call(*m_Connection, "RPC_GetDeviceInfo", AvailabilityRule::first,
             [&](erpc::ClientManager& manager) { return Connection_GetDeviceInfo(manager, read); });
    // Moving hands over the five strings without copying them; the local is not used again.
    if (status == erpc::ERPC_STATUS_SUCCESS)
        info = std::move(read);
    return status;
}

// Success means that the call itself went through. The outcome of the check is in result, which is
// passed on without being interpreted, so a caller has to look at both.
erpc_status_t ConnectionClient_XXX_ZUC::RPC_CheckPassword(const std::string& first, const std::string& second,
                                                          std::int32_t& result)
{
    std::int32_t read = 0;
    const erpc_status_t status = Call(*m_Password, "RPC_CheckPassword", AvailabilityRule::first,
                                      [&](erpc::ClientManager& manager)
                                      { return Password_CheckPassword(manager, first, second, read); });
    if (status == erpc::ERPC_STATUS_SUCCESS)
        result = read;
    return status;
}

// Works like RPC_CheckPassword with a third text. The three texts are sent in the order of the
// arguments, so swapping two of them compiles but changes the request.
erpc_status_t ConnectionClient_XXX_ZUC::RPC_ChangePassword(const std::string& first,
                                                           const std::string& second,
                                                           const std::string& third, std::int32_t& result)
{
    std::int32_t read = 0;
    const erpc_status_t status = Call(*m_Password, "RPC_ChangePassword", AvailabilityRule::first,
                                      [&](erpc::ClientManager& manager) {
                                          return Password_ChangePassword(manager, first, second, third, read);
                                      });
    if (status == erpc::ERPC_STATUS_SUCCESS)
        result = read;
    return status;
}

// Three outputs are set together or not at all, so a record is never paired with the presentation
// version of another reply. The deviceResult is the relay's own result and may need checking even
// when the status is 0.
erpc_status_t ConnectionClient_XXX_ZUC::RPC_GetValue(std::uint16_t valueId, dt_value_record& record,
                                                     std::uint16_t& presentationVersion,
                                                     std::uint16_t& deviceResult)
{
    dt_value_record read;
    std::uint16_t version = 0;
    std::uint16_t result = 0;
    const erpc_status_t status = Call(*m_Value, "RPC_GetValue", AvailabilityRule::first,
                                      [&](erpc::ClientManager& manager)
                                      { return Value_GetValue(manager, valueId, read, version, result); });
    if (status == erpc::ERPC_STATUS_SUCCESS)
    {
        record = read;
        presentationVersion = version;
        deviceResult = result;
    }
    return status;
}

// The stub delivers raw bytes, which become text here. On failure only text is changed; the
// version and the device result keep the caller's values.
erpc_status_t ConnectionClient_XXX_ZUC::RPC_GetStringValue(std::uint16_t valueId, std::uint16_t setNumber,
                                                           std::string& text,
                                                           std::uint16_t& presentationVersion,
                                                           std::uint16_t& deviceResult)
{
    std::vector<std::uint8_t> bytes;
    std::uint16_t version = 0;
    std::uint16_t result = 0;
    const erpc_status_t status =
        Call(*m_Value, "RPC_GetStringValue", AvailabilityRule::first,
             [&](erpc::ClientManager& manager)
             { return Value_GetStringValue(manager, valueId, setNumber, bytes, version, result); });
    if (status != erpc::ERPC_STATUS_SUCCESS)
    {
        text = "?";
        return status;
    }
    // An empty vector may have a null data pointer, so the conversion is skipped for it, while the
    // version and the result are still handed over.
    if (!bytes.empty())
    {
        const auto* begin = reinterpret_cast<const char*>(bytes.data());
        // The search for the zero byte is bounded by the size, because the bytes need not end with
        // one. The bytes A, B, 0, C give "AB", and A, B, C without a zero give "ABC".
        text.assign(begin, ::strnlen(begin, bytes.size()));
    }
    presentationVersion = version;
    deviceResult = result;
    return status;
}

// The details text is built before the call so that a failure can name the value, the set and the
// word that were being written.
erpc_status_t ConnectionClient_XXX_ZUC::RPC_SetValue(std::uint16_t valueId, std::uint16_t setNumber,
                                                     std::uint32_t word, std::uint16_t& deviceResult)
{
    const std::string details = WriteDetails(valueId, setNumber, word);
    std::uint16_t result = 0;
    const erpc_status_t status = Call(
        *m_Value, "RPC_SetValue", AvailabilityRule::first,
        [&](erpc::ClientManager& manager)
        { return Value_SetValue(manager, valueId, setNumber, word, result); },
        details);
    if (status == erpc::ERPC_STATUS_SUCCESS)
        deviceResult = result;
    return status;
}

// Differs from RPC_SetValue by the session id, which is sent after the word. The id is not part of
// the failure details, which name only the value, the set and the word.
erpc_status_t ConnectionClient_XXX_ZUC::RPC_SetSettingValue(std::uint16_t valueId, std::uint16_t setNumber,
                                                            std::uint32_t word, std::uint16_t sessionId,
                                                            std::uint16_t& deviceResult)
{
    const std::string details = WriteDetails(valueId, setNumber, word);
    std::uint16_t result = 0;
    const erpc_status_t status = Call(
        *m_Value, "RPC_SetSettingValue", AvailabilityRule::first,
        [&](erpc::ClientManager& manager)
        { return Value_SetSettingValue(manager, valueId, setNumber, word, sessionId, result); },
        details);
    if (status == erpc::ERPC_STATUS_SUCCESS)
        deviceResult = result;
    return status;
}

// On success the session id is the one to pass to RPC_SetSettingValue and then to
// RPC_ConfigSessionClose. This class doesn't store it, so the caller has to keep it.
erpc_status_t ConnectionClient_XXX_ZUC::RPC_ConfigSessionOpen(std::uint16_t requestWord,
                                                              std::uint16_t& sessionId,
                                                              std::uint16_t& deviceResult)
{
    std::uint16_t session = 0;
    std::uint16_t result = 0;
    const erpc_status_t status =
        Call(*m_Value, "RPC_ConfigSessionOpen", AvailabilityRule::first,
             [&](erpc::ClientManager& manager)
             { return Value_ConfigSessionOpen(manager, requestWord, session, result); });
    if (status == erpc::ERPC_STATUS_SUCCESS)
    {
        sessionId = session;
        deviceResult = result;
    }
    return status;
}

// The session id comes from the caller and is not checked against an earlier open. The flag goes
// to the stub as it is.
erpc_status_t ConnectionClient_XXX_ZUC::RPC_ConfigSessionClose(bool commit, std::uint16_t sessionId,
                                                               std::uint16_t& deviceResult)
{
    std::uint16_t result = 0;
    const erpc_status_t status = Call(*m_Value, "RPC_ConfigSessionClose", AvailabilityRule::first,
                                      [&](erpc::ClientManager& manager) {
                                          return Value_ConfigSessionClose(manager, commit, sessionId, result);
                                      });
    if (status == erpc::ERPC_STATUS_SUCCESS)
        deviceResult = result;
    return status;
}

// The list is replaced as a whole on success, not appended to. An empty reply therefore empties
// entries, unlike the text of RPC_GetStringValue.
erpc_status_t ConnectionClient_XXX_ZUC::RPC_GetValuePresentation(std::vector<dt_presentation_entry>& entries,
                                                                 std::uint16_t& presentationVersion,
                                                                 std::uint16_t& deviceResult)
{
    std::vector<dt_presentation_entry> read;
    std::uint16_t version = 0;
    std::uint16_t result = 0;
    const erpc_status_t status = Call(*m_Value, "RPC_GetValuePresentation", AvailabilityRule::first,
                                      [&](erpc::ClientManager& manager)
                                      { return Value_GetValuePresentation(manager, read, version, result); });
    if (status == erpc::ERPC_STATUS_SUCCESS)
    {
        entries = std::move(read);
        presentationVersion = version;
        deviceResult = result;
    }
    return status;
}

// count works in both directions: it goes out with the request and comes back with the relay's
// number.
erpc_status_t ConnectionClient_XXX_ZUC::RPC_GetSystemRecorder(
    std::uint16_t category, std::int32_t messageClass, std::uint32_t startRecord,
    std::uint32_t startSubRecord, std::uint32_t& count, std::vector<dt_system_message>& messages)
{
    // The local starts with the caller's count because the stub sends this same variable before it
    // reads the reply into it. Starting at 0 would ask for 0. After a failure the caller's count
    // is still the requested one.
    std::uint32_t replied = count;
    std::vector<dt_system_message> read;
    const erpc_status_t status =
        Call(*m_SystemRecorder, "RPC_GetSystemRecorder", AvailabilityRule::first,
             [&](erpc::ClientManager& manager)
             {
                 return SystemRecorder_GetSystemRecorder(manager, category, messageClass, startRecord,
                                                         startSubRecord, replied, read);
             });
    if (status == erpc::ERPC_STATUS_SUCCESS)
    {
        count = replied;
        messages = std::move(read);
    }
    return status;
}

// Both numbers are signed here, while RPC_GetSystemRecorder takes its start numbers unsigned, so a
// caller that passes them on converts between the two.
erpc_status_t ConnectionClient_XXX_ZUC::RPC_DeleteSystemRecorderMessages(std::int32_t record,
                                                                         std::int32_t subRecord)
{
    return Call(*m_SystemRecorder, "RPC_DeleteSystemRecorderMessages", AvailabilityRule::first,
                [&](erpc::ClientManager& manager)
                { return SystemRecorder_DeleteSystemRecorderMessages(manager, record, subRecord); });
}

// The fault recorder operations and RPC_GetTimestamp pass AvailabilityRule::second, and all the
// others pass first. A new operation has to choose one deliberately.
erpc_status_t ConnectionClient_XXX_ZUC::RPC_rpc_get_records(bool firstRequest, std::uint16_t countAndKind,
                                                            std::uint16_t start,
                                                            std::vector<dt_fault_record>& records)
{
    std::vector<dt_fault_record> read;
    const erpc_status_t status =
        Call(*m_FaultRecorder, "RPC_rpc_get_records", AvailabilityRule::second,
             [&](erpc::ClientManager& manager)
             { return FaultRecorder_GetRecords(manager, firstRequest, countAndKind, start, read); });
    if (status == erpc::ERPC_STATUS_SUCCESS)
        records = std::move(read);
    return status;
}

// Returns one record plus a list of words of variable length. The record holds plain numbers and
// is copied; the list is moved.
erpc_status_t ConnectionClient_XXX_ZUC::RPC_rpc_get_record(std::uint16_t selector, dt_fault_record& record,
                                                           std::vector<std::uint32_t>& words)
{
    dt_fault_record read;
    std::vector<std::uint32_t> readWords;
    const erpc_status_t status = Call(*m_FaultRecorder, "RPC_rpc_get_record", AvailabilityRule::second,
                                      [&](erpc::ClientManager& manager) {
                                          return FaultRecorder_GetRecord(manager, selector, read, readWords);
                                      });
    if (status == erpc::ERPC_STATUS_SUCCESS)
    {
        record = read;
        words = std::move(readWords);
    }
    return status;
}

// The descriptor and its identifiers come from one reply and are handed over together, so the
// counts in the descriptor always belong to the same reply as the list.
erpc_status_t ConnectionClient_XXX_ZUC::RPC_rpc_get_descriptor(dt_fault_descriptor& descriptor,
                                                               std::vector<std::uint16_t>& identifiers)
{
    dt_fault_descriptor read;
    std::vector<std::uint16_t> readIdentifiers;
    const erpc_status_t status = Call(*m_FaultRecorder, "RPC_rpc_get_descriptor", AvailabilityRule::second,
                                      [&](erpc::ClientManager& manager) {
                                          return FaultRecorder_GetDescriptor(manager, read, readIdentifiers);
                                      });
    if (status == erpc::ERPC_STATUS_SUCCESS)
    {
        descriptor = read;
        identifiers = std::move(readIdentifiers);
    }
    return status;
}

// The stamp and the tick rate are published as a pair, so a failed call can't leave a new stamp
// beside an old rate.
erpc_status_t ConnectionClient_XXX_ZUC::RPC_GetTimestamp(std::uint64_t& timeStamp, std::uint32_t& tickRate)
{
    std::uint64_t stamp = 0;
    std::uint32_t rate = 0;
    const erpc_status_t status =
        Call(*m_Time, "RPC_GetTimestamp", AvailabilityRule::second,
             [&](erpc::ClientManager& manager) { return Time_GetTimestamp(manager, stamp, rate); });
    if (status == erpc::ERPC_STATUS_SUCCESS)
    {
        timeStamp = stamp;
        tickRate = rate;
    }
    return status;
}
