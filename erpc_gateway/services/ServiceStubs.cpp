/*
 * Encodes each device method as a request and decodes its reply, over the client manager that the
 * caller passes in. Every stub follows the same course: open a CStubCall with the method number,
 * write the arguments, perform the call, read the results and return what Finish says. The order
 * of the writes and reads is the layout on the wire, so it can't be changed for tidiness. Results
 * are written straight into the caller's variables, which may be partly changed when a stub
 * returns false; the service client passes locals for that reason.
 */
#include "erpc_gateway/services/ServiceStubs.h"

#include "erpc_gateway/services/CStubCall.h"

namespace ZucServices
{
namespace
{

// The fields take 8+4+4+2+1+1+2 bytes, which is the 22 of FAULT_RECORD_WIRE_SIZE. A field added
// here needs the same change there. The unused field is read too, because the ones after it would
// otherwise shift.
void ReadFaultRecord(CStubCall& call, dt_fault_record& record)
{
    call.Read(record.timeStamp);
    call.Read(record.unused);
    call.Read(record.timeToTrip);
    call.Read(record.faultNumber);
    call.Read(record.pickupCode);
    call.Read(record.tripCode);
    call.Read(record.recordNumber);
}

// The numbers take 24 bytes, the two texts 41 and 5, and the two characters 1 each, together the
// 72 of SYSTEM_MESSAGE_WIRE_SIZE.
void ReadSystemMessage(CStubCall& call, dt_system_message& message)
{
    call.Read(message.timeStamp);
    call.Read(message.value);
    call.Read(message.valueId);
    call.Read(message.recordNumber);
    call.Read(message.subRecordNumber);
    call.Read(message.infoId);
    call.ReadFixedText(SYSTEM_INFO_TEXT, message.infoText);
    call.ReadFixedText(SYSTEM_CODE_TEXT, message.codeText);
    call.ReadChar(message.type);
    call.ReadChar(message.subtype);
}

// A list whose elements take elementSize bytes on the wire, read by readElement.
template <typename T, typename ReadElement>
void ReadList(CStubCall& call, std::size_t elementSize, std::vector<T>& list, ReadElement readElement)
{
    // Cleared first, so a refused count leaves an empty list and not the elements of an earlier
    // reply.
    list.clear();
    std::uint32_t count = 0;
    // The list is sized only with a count that ReadListCount accepted for this element size. The
    // early return reports nothing itself; the stub carries on to Finish, whose answer is the
    // result.
    if (!call.ReadListCount(count, elementSize))
        return;
    list.resize(count);
    for (T& element : list)
        readElement(element);
}

} // namespace

// Asks for one entry of a service, starting from an index, and gets the next index with it, so a
// caller can walk through the entries by passing nextIndex back in.
bool Discovery_GetServiceEntry(erpc::ClientManager& manager, std::uint16_t serviceNumber, std::int16_t index,
                               std::int16_t& deviceServiceId, std::uint32_t& interfaceKey,
                               std::int16_t& nextIndex)
{
    // Method numbers count within a service: 1 is also Connection_Login and Value_GetValue. The
    // manager passed in has to be the one for the right service, as the number alone doesn't tell
    // them apart.
    CStubCall call(manager, 1);
    call.Write(serviceNumber);
    call.Write(index);
    call.Perform();
    call.Read(deviceServiceId);
    call.Read(interfaceKey);
    call.Read(nextIndex);
    return call.Finish();
}

// Sends the device service id that Discovery_GetServiceEntry returned, not the service number that
// the other two discovery stubs send.
bool Discovery_SetServiceTimeout(erpc::ClientManager& manager, std::int16_t deviceServiceId,
                                 std::uint32_t timeoutMs)
{
    CStubCall call(manager, 2);
    call.Write(deviceServiceId);
    call.Write(timeoutMs);
    call.Perform();
    return call.Finish();
}

// The reply gives the lowest version first. Reading them in the other order would still succeed,
// with the ends swapped.
bool Discovery_GetVersionRange(erpc::ClientManager& manager, std::uint16_t serviceNumber,
                               std::uint16_t& lowest, std::uint16_t& highest)
{
    CStubCall call(manager, 3);
    call.Write(serviceNumber);
    call.Perform();
    call.Read(lowest);
    call.Read(highest);
    return call.Finish();
}

// With no arguments and no results, the answer of Finish is all that this call yields.
bool Connection_Login(erpc::ClientManager& manager)
{
    CStubCall call(manager, 1);
    call.Perform();
    return call.Finish();
}

bool Connection_Logout(erpc::ClientManager& manager)
{
    CStubCall call(manager, 2);
    call.Perform();
    return call.Finish();
}

// The reply is five texts of 20, 10, 20, 20 and 40 bytes and a number of 4, 114 bytes in all. The
// first and the third text share one width constant, so changing it moves both.
bool Connection_GetDeviceInfo(erpc::ClientManager& manager, dt_device_info& info)
{
    CStubCall call(manager, 3);
    call.Perform();
    call.ReadFixedText(DEVICE_VERSION_TEXT, info.versionText);
    call.ReadFixedText(DEVICE_SECOND_TEXT, info.secondText);
    call.ReadFixedText(DEVICE_VERSION_TEXT, info.deviceVersion);
    call.ReadFixedText(DEVICE_NAME_TEXT, info.deviceName);
    call.ReadFixedText(DEVICE_ID_TEXT, info.deviceId);
    call.Read(info.buildNumber);
    return call.Finish();
}

// The texts are written one after the other in argument order, and the signed result is the only
// value read back.
bool Password_CheckPassword(erpc::ClientManager& manager, const std::string& first, const std::string& second,
                            std::int32_t& result)
{
    CStubCall call(manager, 1);
    call.WriteText(first);
    call.WriteText(second);
    call.Perform();
    call.Read(result);
    return call.Finish();
}

bool Password_ChangePassword(erpc::ClientManager& manager, const std::string& first,
                             const std::string& second, const std::string& third, std::int32_t& result)
{
    CStubCall call(manager, 2);
    call.WriteText(first);
    call.WriteText(second);
    call.WriteText(third);
    call.Perform();
    call.Read(result);
    return call.Finish();
}

bool Value_GetValue(erpc::ClientManager& manager, std::uint16_t valueId, dt_value_record& record,
                    std::uint16_t& presentationVersion, std::uint16_t& deviceResult)
{
    CStubCall call(manager, 1);
    call.Write(valueId);
    call.Perform();
    // All four words are read whatever the count says, since the count follows them on the wire. A
    // value with one set still takes 16 bytes of words.
    for (std::uint32_t& word : record.words)
        call.Read(word);
    call.Read(record.count);
    call.Read(record.spare);
    call.Read(presentationVersion);
    call.Read(deviceResult);
    return call.Finish();
}

bool Value_GetStringValue(erpc::ClientManager& manager, std::uint16_t valueId, std::uint16_t setNumber,
                          std::vector<std::uint8_t>& text, std::uint16_t& presentationVersion,
                          std::uint16_t& deviceResult)
{
    CStubCall call(manager, 2);
    call.Write(valueId);
    call.Write(setNumber);
    call.Perform();
    // The bytes are of variable length and come before the version and the result. They are kept
    // raw here; cutting them at a zero byte is left to the service client.
    call.ReadBinary(text);
    call.Read(presentationVersion);
    call.Read(deviceResult);
    return call.Finish();
}

bool Value_SetValue(erpc::ClientManager& manager, std::uint16_t valueId, std::uint16_t setNumber,
                    std::uint32_t word, std::uint16_t& deviceResult)
{
    CStubCall call(manager, 3);
    call.Write(valueId);
    call.Write(setNumber);
    call.Write(word);
    call.Perform();
    call.Read(deviceResult);
    return call.Finish();
}

// The request of Value_SetValue with the session id appended, under a method number of its own.
bool Value_SetSettingValue(erpc::ClientManager& manager, std::uint16_t valueId, std::uint16_t setNumber,
                           std::uint32_t word, std::uint16_t sessionId, std::uint16_t& deviceResult)
{
    CStubCall call(manager, 4);
    call.Write(valueId);
    call.Write(setNumber);
    call.Write(word);
    call.Write(sessionId);
    call.Perform();
    call.Read(deviceResult);
    return call.Finish();
}

bool Value_ConfigSessionOpen(erpc::ClientManager& manager, std::uint16_t requestWord,
                             std::uint16_t& sessionId, std::uint16_t& deviceResult)
{
    CStubCall call(manager, 5);
    call.Write(requestWord);
    call.Perform();
    call.Read(sessionId);
    call.Read(deviceResult);
    return call.Finish();
}

bool Value_ConfigSessionClose(erpc::ClientManager& manager, bool close, std::uint16_t sessionId,
                              std::uint16_t& deviceResult)
{
    // The number selects the method on the relay, so the step from 5 to 7 has to stay as it is.
    CStubCall call(manager, 7);
    call.Write(close);
    call.Write(sessionId);
    call.Perform();
    call.Read(deviceResult);
    return call.Finish();
}

bool Value_GetValuePresentation(erpc::ClientManager& manager, std::vector<dt_presentation_entry>& entries,
                                std::uint16_t& presentationVersion, std::uint16_t& deviceResult)
{
    CStubCall call(manager, 8);
    call.Perform();
    // One entry takes 8+4+2+2 bytes, the 16 of PRESENTATION_ENTRY_WIRE_SIZE. The spare field is
    // read to keep the next entry aligned with its start.
    ReadList(call, PRESENTATION_ENTRY_WIRE_SIZE, entries,
             [&](dt_presentation_entry& entry)
             {
                 call.ReadFixedText(PRESENTATION_UNIT_TEXT, entry.unit);
                 call.Read(entry.factor);
                 call.Read(entry.formatIndex);
                 call.Read(entry.spare);
             });
    call.Read(presentationVersion);
    call.Read(deviceResult);
    return call.Finish();
}

// count is both sent and overwritten. The list then carries a count of its own, which alone
// decides how many messages are read; the two are not compared.
bool SystemRecorder_GetSystemRecorder(erpc::ClientManager& manager, std::uint16_t category,
                                      std::int32_t messageClass, std::uint32_t startRecord,
                                      std::uint32_t startSubRecord, std::uint32_t& count,
                                      std::vector<dt_system_message>& messages)
{
    CStubCall call(manager, 1);
    call.Write(category);
    call.Write(messageClass);
    call.Write(startRecord);
    call.Write(startSubRecord);
    call.Write(count);
    call.Perform();
    call.Read(count);
    ReadList(call, SYSTEM_MESSAGE_WIRE_SIZE, messages,
             [&](dt_system_message& message) { ReadSystemMessage(call, message); });
    return call.Finish();
}

bool SystemRecorder_DeleteSystemRecorderMessages(erpc::ClientManager& manager, std::int32_t record,
                                                 std::int32_t subRecord)
{
    CStubCall call(manager, 2);
    call.Write(record);
    call.Write(subRecord);
    call.Perform();
    return call.Finish();
}

// The three arguments are sent unchanged, including countAndKind, which is not taken apart here.
bool FaultRecorder_GetRecords(erpc::ClientManager& manager, bool firstRequest, std::uint16_t countAndKind,
                              std::uint16_t start, std::vector<dt_fault_record>& records)
{
    CStubCall call(manager, 1);
    call.Write(firstRequest);
    call.Write(countAndKind);
    call.Write(start);
    call.Perform();
    ReadList(call, FAULT_RECORD_WIRE_SIZE, records,
             [&](dt_fault_record& record) { ReadFaultRecord(call, record); });
    return call.Finish();
}

bool FaultRecorder_GetRecord(erpc::ClientManager& manager, std::uint16_t selector, dt_fault_record& record,
                             std::vector<std::uint32_t>& words)
{
    CStubCall call(manager, 2);
    call.Write(selector);
    call.Perform();
    // The record comes without a list count in front; only the words after it have one. It shares
    // its reader with FaultRecorder_GetRecords, so both replies keep one record layout.
    ReadFaultRecord(call, record);
    ReadList(call, sizeof(std::uint32_t), words, [&](std::uint32_t& word) { call.Read(word); });
    return call.Finish();
}

bool FaultRecorder_GetDescriptor(erpc::ClientManager& manager, dt_fault_descriptor& descriptor,
                                 std::vector<std::uint16_t>& identifiers)
{
    CStubCall call(manager, 3);
    call.Perform();
    call.Read(descriptor.unused);
    call.Read(descriptor.analogCount);
    call.Read(descriptor.groupCount);
    call.Read(descriptor.tickRate);
    // The identifiers have a count of their own, so their number doesn't depend on analogCount or
    // groupCount. Each takes 2 bytes.
    ReadList(call, sizeof(std::uint16_t), identifiers,
             [&](std::uint16_t& identifier) { call.Read(identifier); });
    return call.Finish();
}

// The 64-bit stamp comes first and the 32-bit rate after it, 12 bytes together.
bool Time_GetTimestamp(erpc::ClientManager& manager, std::uint64_t& timeStamp, std::uint32_t& tickRate)
{
    CStubCall call(manager, 1);
    call.Perform();
    call.Read(timeStamp);
    call.Read(tickRate);
    return call.Finish();
}

} // namespace ZucServices
