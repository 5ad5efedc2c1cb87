#pragma once

// Value_B.GetValue: one text per value key ("path set"), formatted as the program shows it. Keys
// with a local id are read from the relay as raw words (time-outs repeated up to four times);
// the two local settings and sections are answered from the model. A value the relay refuses
// replaces the whole result by the "Single Read failure!" text; any other failure is a fault.

#include "erpc_gateway/server/CGatewayMethod.h"

#include "datamodel/DataModelTypes.h"

#include <cstdint>
#include <string>

namespace valuePresentation
{
class ITable;
}

namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
{

class CProxyMethod_GetValue : public CGatewayMethod
{
public:
    static constexpr int READ_ATTEMPTS = 4;

    using CGatewayMethod::CGatewayMethod;
    void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;

    // The text of a raw word for the descriptor, with the relay's presentation table.
    static std::string PresentRawValue(CDataModelToHMI& model, const dt_parameter_info& descriptor,
                                       std::uint32_t raw, std::uint16_t presentationVersion,
                                       valuePresentation::ITable& table);

private:
    void _do_GetValue_execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result);
};

} // namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
