#pragma once

// The gateway's XML-RPC server: bound to the first free address of its loopback range at the
// gateway's port, it answers the device-service methods of the serial-line relays under the wire
// names every other connection type answers, on the gateway's listening thread, one call at a
// time. Only connections from sockets of this program's user are served. It also holds what the
// methods keep between calls: the alarm recorder flag and the fault recorder descriptor.

#include "erpc_gateway/services/DeviceServiceTypes.h"
#include "platform/xmlrpc/XmlRpcServer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CProxy_XMLRPC_To_eRPC : public XmlRpc::XmlRpcServer
{
public:
    // The loopback addresses the server tries, in order.
    struct dt_address_range
    {
        std::uint32_t first = 0x7F000001; // 127.0.0.1
        std::uint32_t count = 254;
    };

    // The fault recorder's descriptor as the last GetFaultInfo read it.
    struct dt_fault_descriptor_cache
    {
        ZucServices::dt_fault_descriptor descriptor;
        std::vector<std::uint16_t> identifiers;
        bool valid = false;
    };

    static constexpr int WORK_SLICE_MS = 2000;
    static constexpr int EXIT_WAIT_MS = 30000;
    static constexpr int BIND_PAUSE_MS = 100;

    CProxy_XMLRPC_To_eRPC();
    ~CProxy_XMLRPC_To_eRPC();

    // Binds and serves until ExitServer; false when no address of the range could be bound (or
    // ExitServer came first). Runs on the listening thread.
    bool InitServer(int listenPort, const dt_address_range& range);
    bool InitServer(int listenPort) { return InitServer(listenPort, dt_address_range{}); }
    // Ends the work loop and waits for it (30 s at most); true when it ended. Any thread.
    bool ExitServer();

    bool IsListening() const { return m_bListening.load(); }
    bool IsWorking() const { return m_bWorking.load(); }
    // The bound address, empty before binding.
    std::string GetListenAddress() const;

    // The range of the text "A" or "A-B" of dotted loopback addresses; false for anything else.
    static bool ParseAddressRange(const std::string& text, dt_address_range& range);
    static std::string AddressText(std::uint32_t address);

    // What GetDeviceInfo found; absent before its first success on this server.
    std::optional<bool>& AlarmRecorder() { return m_AlarmRecorder; }
    dt_fault_descriptor_cache& FaultDescriptor() { return m_FaultDescriptor; }

private:
    struct CConnectionGroup;
    struct CValueGroup;
    struct CPasswordGroup;
    struct CRecorderGroup;
    struct CTimeGroup;

    std::atomic<bool> m_bListening{false};
    std::atomic<bool> m_bWorking{false};
    std::atomic<bool> m_bExitRequested{false};
    mutable std::mutex m_Mutex;
    std::condition_variable m_WorkEnded;
    std::string m_ListenAddress;
    std::optional<bool> m_AlarmRecorder;
    dt_fault_descriptor_cache m_FaultDescriptor;
    std::unique_ptr<CConnectionGroup> m_Connection;
    std::unique_ptr<CValueGroup> m_Value;
    std::unique_ptr<CPasswordGroup> m_Password;
    std::unique_ptr<CRecorderGroup> m_Recorder;
    std::unique_ptr<CTimeGroup> m_Time;
};
