#pragma once

// The Modbus TCP tunnel: listens on a loopback address for the device service client, compresses
// each complete HTTP request and carries it to a Modbus TCP gateway in Write Multiple Coils
// requests, polls the gateway with Read Coils until the compressed answer is in, and writes the
// inflated answer back to the client. Its three sockets are served by one thread of its own;
// Start, Stop and CheckRpcAbort are called from the user-interface thread.

#include "connection/CModbusTunnel.h"
#include "modbus_tunnel/CompressManagement.h"
#include "modbus_tunnel/DecompressManagement.h"
#include "modbus_tunnel/ModbusPackets.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class CModbusTunnelHost;

class CModbusTunnelManager : public CModbusTunnel
{
public:
    explicit CModbusTunnelManager(CModbusTunnelHost& host);
    ~CModbusTunnelManager() override;
    CModbusTunnelManager(const CModbusTunnelManager&) = delete;
    CModbusTunnelManager& operator=(const CModbusTunnelManager&) = delete;

    bool IsAvailable() const override { return true; }
    std::string GetUnavailableText() const override { return {}; }
    bool Start(const std::string& gatewayAddress) override;
    void Stop() override;
    bool CheckRpcAbort(std::string& text) override;
    int GetGatewayPort() const override;
    int GetSlaveId() const;

    unsigned GetExceptionCount();

    // The texts of a failed gateway connect by its errno.
    static std::string ConnectErrorText(int error);

private:
    enum class FollowUp
    {
        none,
        now,
        later,
    };

    bool ConnectToGateway(const std::string& address, int port);
    bool Listen(const std::string& address, int port);
    void ThreadFunction_Tunnel();
    void OnAccept();
    void OnClientReceive();
    void OnClientWritable();
    void OnDeviceReceive();
    void ProcessFrame(const std::vector<std::uint8_t>& frame);
    FollowUp ProcessResponse(const std::vector<std::uint8_t>& frame);
    void RunFollowUp();
    void SendRequestPacket(bool restart, bool repeat);
    void SendPollPacket(bool first);
    void SendToGateway(std::span<const std::uint8_t> packet);
    void SendAnswerToClient(const char* answer, std::size_t length);
    void CountExceptionResponse();
    bool CheckRpcAbortLocked();
    void ResetCycle();
    void CloseClient();
    void CloseDevice();
    void CloseAll();
    void Report(const std::string& status, const std::string& details);
    void Message(const std::string& text);

    CModbusTunnelHost& m_Host;
    std::mutex m_Mutex;
    std::thread m_Thread;
    std::atomic<bool> m_bStop{false};
    int m_WakeFd = -1;
    int m_ProxyFd = -1;
    int m_ClientFd = -1;
    int m_DeviceFd = -1;

    CompressManagement m_Compress{"</methodCall>"};
    DecompressManagement m_Decompress;
    ModbusTunnel::CModbusResponseReader m_Reader;
    std::string m_ClientOut;

public:
    unsigned m_PacketCounter = 1;
    int m_ExceptionCount = 0;
    std::string m_FailureText;

private:
    // The device socket's flags.
    bool m_bRestart = false;
    bool m_bRepeat = false;
    bool m_bFirstPoll = false;
    bool m_bPolling = false;
    bool m_bAwaitingResponse = false;
    bool m_bHoldRequests = false;
    bool m_bRepeatPoll = false;
    bool m_bConnected = false;
    bool m_bConnectFailed = false;

    // The 500 ms waits of the gateway's "not ready" answers, as a time for the next packet.
    bool m_bFollowUpDue = false;
    std::chrono::steady_clock::time_point m_FollowUpAt;

    unsigned m_SeenAbortCount = 0;
    bool m_bAborted = false;
};
