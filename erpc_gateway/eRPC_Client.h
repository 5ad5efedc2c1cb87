#pragma once

// The process-wide eRPC client stack behind the gateway: the thread hosts and factories (set up
// once), then per connection the serial channel on the COM port, the fragmenting transport, the
// arbitrator and the service client. States: 0 nothing set up, 1 set up, 2 the port being opened
// (or its opening failed), 3 initialised. A function called in the wrong state logs and changes
// nothing.

#include <cstdint>
#include <string>

class CDataModelToHMI;
class ConnectionClient_XXX_ZUC;

namespace eRPC_Client
{

inline constexpr int STATE_NONE = 0;
inline constexpr int STATE_SET_UP = 1;
inline constexpr int STATE_OPENING = 2;
inline constexpr int STATE_INITIALISED = 3;

// The waits of the fragmenting transport and the call time-out of the service client.
struct dt_stack_waits
{
    std::uint32_t progressMs = 5000;
    std::uint32_t selectorMs = 2000;
    std::uint32_t receiveMs = 3000;
    std::uint32_t callTimeoutMs = 1000;
};

bool Setup_eRPC_Client();
// Trace levels 1 to 3 switch the transport trace on; any non-zero level the call trace.
bool Init_eRPC_Client(const std::string& portName, int traceLevel, const dt_stack_waits& waits = {});
bool Clear_eRPC_Client();
bool Destroy_eRPC_Client();

int GetClientState();
// 0 when the port opened, else the system's error code (2 no such port, 5 in use).
int GetPortOpenResult();

// The service client while the stack is initialised, else null.
ConnectionClient_XXX_ZUC* GetServiceClient();
// Stops the arbitrator: calls waiting for the relay end, new ones are refused; the stack stays.
void StopTransport();

// The device model the value methods read; not owned.
void SetDataModel(CDataModelToHMI* model);
CDataModelToHMI* GetDataModel();

} // namespace eRPC_Client
