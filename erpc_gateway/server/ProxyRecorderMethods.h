#pragma once

// The methods of the service group Recorder: the relay's system recorder (all three message
// classes, newest first; deleting by record number) and its fault recorder (the fault part and,
// on relays that have one, the alarm part, newest first; the measured values of one record).
// Both recorders are read in pages of 20; a page that does not move the start on ends the read
// with the method's fault, so a relay can never keep the gateway reading.

#include "erpc_gateway/server/CGatewayMethod.h"

#include "erpc_gateway/services/DeviceServiceTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CDataModelToHMI;

namespace valuePresentation
{
class ITable;
}

namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
{

inline constexpr std::uint16_t RECORDER_PAGE = 20;

class CProxyService_GetSystemRecorder : public CGatewayMethod
{
public:
    using CGatewayMethod::CGatewayMethod;
    void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;

    static XmlRpc::XmlRpcValue MessageStruct(const ZucServices::dt_system_message& message);
};

class CProxyService_DeleteSystemRecorderMessages : public CGatewayMethod
{
public:
    using CGatewayMethod::CGatewayMethod;
    void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;
};

class CProxyService_GetFaultInfo : public CGatewayMethod
{
public:
    using CGatewayMethod::CGatewayMethod;
    void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;
};

class CProxyService_GetFaultDetails : public CGatewayMethod
{
public:
    struct dt_detail_line
    {
        std::string valueKey;
        std::string value;
    };

    using CGatewayMethod::CGatewayMethod;
    void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;

    // The record selector of a "RecordNumber" text: the alarm part's records have bit 15 set.
    static std::uint16_t RecordSelector(const std::string& text);
    // The lines of a record with its value words, read against the descriptor and its identifiers.
    static std::vector<dt_detail_line> DetailLines(CDataModelToHMI* model, valuePresentation::ITable& table,
                                                   const ZucServices::dt_fault_record& record,
                                                   const std::vector<std::uint32_t>& words,
                                                   const ZucServices::dt_fault_descriptor& descriptor,
                                                   const std::vector<std::uint16_t>& identifiers);
};

// The model path of the element with that local id, "-" for 0, "$ID<n>L" when there is none.
std::string CodeText(CDataModelToHMI* model, std::uint16_t code);
// The leading decimal number of a text as the standard conversion reads it, 0 without one.
long LeadingNumber(const std::string& text);

} // namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
