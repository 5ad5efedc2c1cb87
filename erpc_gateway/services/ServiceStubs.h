#pragma once

// The call stubs of the relay's device services: each encodes one method's request, performs it
// through the client manager given and decodes the reply into its outputs. A stub returns the
// device's answer (true: carried out); a failed exchange returns false after the manager's error
// handler got the status. Outputs are valid only when the stub returned true.

#include "erpc_gateway/services/DeviceServiceTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace erpc
{
class ClientManager;
}

namespace ZucServices
{

// Discovery (service number 0, one interface hash per variant).
bool Discovery_GetServiceEntry(erpc::ClientManager& manager, std::uint16_t serviceNumber, std::int16_t index,
                               std::int16_t& deviceServiceId, std::uint32_t& interfaceKey,
                               std::int16_t& nextIndex);
bool Discovery_SetServiceTimeout(erpc::ClientManager& manager, std::int16_t deviceServiceId,
                                 std::uint32_t timeoutMs);
bool Discovery_GetVersionRange(erpc::ClientManager& manager, std::uint16_t serviceNumber,
                               std::uint16_t& lowest, std::uint16_t& highest);

// Connection, revision A.
bool Connection_Login(erpc::ClientManager& manager);
bool Connection_Logout(erpc::ClientManager& manager);
bool Connection_GetDeviceInfo(erpc::ClientManager& manager, dt_device_info& info);

// Password, revision A.
bool Password_CheckPassword(erpc::ClientManager& manager, const std::string& first, const std::string& second,
                            std::int32_t& result);
bool Password_ChangePassword(erpc::ClientManager& manager, const std::string& first,
                             const std::string& second, const std::string& third, std::int32_t& result);

// Value, revision B.
bool Value_GetValue(erpc::ClientManager& manager, std::uint16_t valueId, dt_value_record& record,
                    std::uint16_t& presentationVersion, std::uint16_t& deviceResult);
bool Value_GetStringValue(erpc::ClientManager& manager, std::uint16_t valueId, std::uint16_t setNumber,
                          std::vector<std::uint8_t>& text, std::uint16_t& presentationVersion,
                          std::uint16_t& deviceResult);
bool Value_SetValue(erpc::ClientManager& manager, std::uint16_t valueId, std::uint16_t setNumber,
                    std::uint32_t word, std::uint16_t& deviceResult);
bool Value_SetSettingValue(erpc::ClientManager& manager, std::uint16_t valueId, std::uint16_t setNumber,
                           std::uint32_t word, std::uint16_t sessionId, std::uint16_t& deviceResult);
bool Value_ConfigSessionOpen(erpc::ClientManager& manager, std::uint16_t requestWord,
                             std::uint16_t& sessionId, std::uint16_t& deviceResult);
bool Value_ConfigSessionClose(erpc::ClientManager& manager, bool close, std::uint16_t sessionId,
                              std::uint16_t& deviceResult);
bool Value_GetValuePresentation(erpc::ClientManager& manager, std::vector<dt_presentation_entry>& entries,
                                std::uint16_t& presentationVersion, std::uint16_t& deviceResult);

// SystemRecorder, revision A. The count goes both ways: the reply's replaces the caller's.
bool SystemRecorder_GetSystemRecorder(erpc::ClientManager& manager, std::uint16_t category,
                                      std::int32_t messageClass, std::uint32_t startRecord,
                                      std::uint32_t startSubRecord, std::uint32_t& count,
                                      std::vector<dt_system_message>& messages);
bool SystemRecorder_DeleteSystemRecorderMessages(erpc::ClientManager& manager, std::int32_t record,
                                                 std::int32_t subRecord);

// FaultRecorder, revision A.
bool FaultRecorder_GetRecords(erpc::ClientManager& manager, bool firstRequest, std::uint16_t countAndKind,
                              std::uint16_t start, std::vector<dt_fault_record>& records);
bool FaultRecorder_GetRecord(erpc::ClientManager& manager, std::uint16_t selector, dt_fault_record& record,
                             std::vector<std::uint32_t>& words);
bool FaultRecorder_GetDescriptor(erpc::ClientManager& manager, dt_fault_descriptor& descriptor,
                                 std::vector<std::uint16_t>& identifiers);

// Time, revision A.
bool Time_GetTimestamp(erpc::ClientManager& manager, std::uint64_t& timeStamp, std::uint32_t& tickRate);

} // namespace ZucServices
