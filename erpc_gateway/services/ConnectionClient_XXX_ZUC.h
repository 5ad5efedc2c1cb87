/*
 * Declares a client that owns its services and leaves the calling, attaching and discovery to its
 * base class. A caller constructs it with the transport parts, uses the operations, and reads both
 * the returned status and, where there is one, the device's own result. Operations that belong
 * together, such as those of a configuration session, are linked only by values that the caller
 * carries from one to the next.
 */
#pragma once

// The service client of the serial-line relays: the seven device services with the one revision
// each that it speaks, and one call operation per device method. Each operation gives an eRPC
// status (0 success, 10 discovery failed, 17 the relay answered false, 18 the revision is not
// offered, or the transport's status) and fills its outputs only on 0.

#include "erpc_gateway/services/ConnectionClientBase.h"
#include "erpc_gateway/services/DeviceServiceTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The object can't be copied, since it holds its services in unique_ptr members.
class ConnectionClient_XXX_ZUC : public ConnectionClientBase
{
public:
    // Serves as both ends of the range that GetOwnVersionRange reports.
    static constexpr std::uint16_t PROTOCOL_VERSION = 3;

    // timeoutMs doesn't set the time-outs of the seven services, which are fixed in the
    // constructor.
    ConnectionClient_XXX_ZUC(erpc::TransportArbitrator* arbitrator, erpc::MessageBufferFactory* bufferFactory,
                             erpc::CodecFactory* codecFactory, std::uint32_t timeoutMs);
    ~ConnectionClient_XXX_ZUC() override;

    bool GetOwnVersionRange(std::uint16_t& lowest, std::uint16_t& highest) override;

    erpc_status_t RPC_Login();
    erpc_status_t RPC_Logout();
    erpc_status_t RPC_GetDeviceInfo(ZucServices::dt_device_info& info);
    // result is the relay's answer to the check and is separate from the returned status.
    erpc_status_t RPC_CheckPassword(const std::string& first, const std::string& second,
                                    std::int32_t& result);
    erpc_status_t RPC_ChangePassword(const std::string& first, const std::string& second,
                                     const std::string& third, std::int32_t& result);
    // A record has room for four words, one for each set.
    erpc_status_t RPC_GetValue(std::uint16_t valueId, ZucServices::dt_value_record& record,
                               std::uint16_t& presentationVersion, std::uint16_t& deviceResult);
    // The text up to its first zero byte; "?" after a failure; unchanged for an empty reply.
    erpc_status_t RPC_GetStringValue(std::uint16_t valueId, std::uint16_t setNumber, std::string& text,
                                     std::uint16_t& presentationVersion, std::uint16_t& deviceResult);
    // Status 0 tells that the relay replied; deviceResult tells what it made of the write.
    erpc_status_t RPC_SetValue(std::uint16_t valueId, std::uint16_t setNumber, std::uint32_t word,
                               std::uint16_t& deviceResult);
    // Takes the session id that RPC_ConfigSessionOpen gave.
    erpc_status_t RPC_SetSettingValue(std::uint16_t valueId, std::uint16_t setNumber, std::uint32_t word,
                                      std::uint16_t sessionId, std::uint16_t& deviceResult);
    erpc_status_t RPC_ConfigSessionOpen(std::uint16_t requestWord, std::uint16_t& sessionId,
                                        std::uint16_t& deviceResult);
    // The last step of a session, after its RPC_SetSettingValue calls.
    erpc_status_t RPC_ConfigSessionClose(bool commit, std::uint16_t sessionId, std::uint16_t& deviceResult);
    erpc_status_t RPC_GetValuePresentation(std::vector<ZucServices::dt_presentation_entry>& entries,
                                           std::uint16_t& presentationVersion, std::uint16_t& deviceResult);
    // Set count to the wanted number before the call; on success it holds the number from the
    // reply.
    erpc_status_t RPC_GetSystemRecorder(std::uint16_t category, std::int32_t messageClass,
                                        std::uint32_t startRecord, std::uint32_t startSubRecord,
                                        std::uint32_t& count,
                                        std::vector<ZucServices::dt_system_message>& messages);
    erpc_status_t RPC_DeleteSystemRecorderMessages(std::int32_t record, std::int32_t subRecord);
    // The reply replaces the contents of records and doesn't add to them.
    erpc_status_t RPC_rpc_get_records(bool firstRequest, std::uint16_t countAndKind, std::uint16_t start,
                                      std::vector<ZucServices::dt_fault_record>& records);
    erpc_status_t RPC_rpc_get_record(std::uint16_t selector, ZucServices::dt_fault_record& record,
                                     std::vector<std::uint32_t>& words);
    erpc_status_t RPC_rpc_get_descriptor(ZucServices::dt_fault_descriptor& descriptor,
                                         std::vector<std::uint16_t>& identifiers);
    // Both outputs come from the same reply.
    erpc_status_t RPC_GetTimestamp(std::uint64_t& timeStamp, std::uint32_t& tickRate);

private:
    // Each service is owned here and holds a plain pointer back to this client, so it must not
    // outlive it.
    std::unique_ptr<RevisionedService> m_Connection;
    std::unique_ptr<RevisionedService> m_Password;
    std::unique_ptr<RevisionedService> m_SystemRecorder;
    std::unique_ptr<RevisionedService> m_FaultRecorder;
    std::unique_ptr<RevisionedService> m_Value;
    std::unique_ptr<RevisionedService> m_Time;
    std::unique_ptr<RevisionedService> m_CDE;
};
