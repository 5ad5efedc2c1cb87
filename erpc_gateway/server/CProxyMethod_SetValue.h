#pragma once

// Value_B.SetValue: writes value entries ("path value set") into the relay by local id. Every
// entry is converted before the first device call; direct-control values are sent at once,
// setting values inside one configuration session per call, committed after the last entry and
// discarded whenever the call ends early. A refusal by the relay is answered in the result, any
// other failure is a fault that also tells what became of the session.

#include "erpc_gateway/server/CGatewayMethod.h"

#include <cstdint>
#include <string>
#include <vector>

class CDataModelToHMI;

namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
{

class CProxyMethod_SetValue : public CGatewayMethod
{
public:
    static constexpr std::size_t MAX_SELECTION_INDEX = 1000;

    // One entry as the relay takes it.
    struct dt_value_item
    {
        std::uint16_t localId = 0;
        std::uint16_t setNumber = 0;
        bool direct = false;
        std::uint32_t raw = 0;
        std::string path;
        std::string valueText;
        bool section = false;
    };

    using CGatewayMethod::CGatewayMethod;
    void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;

    // The item of one entry; a fault for an entry the relay cannot take.
    static dt_value_item BuildValueItem(CDataModelToHMI& model, const std::string& entry);

private:
    void _do_SetValue_execute(std::uint16_t& sessionHandle, const XmlRpc::XmlRpcValue& params,
                              XmlRpc::XmlRpcValue& result);
};

} // namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
