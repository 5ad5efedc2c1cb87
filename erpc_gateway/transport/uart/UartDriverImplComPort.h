#pragma once

#include "erpc_gateway/transport/uart/UartDriver.h"
#include "platform/serial/CSerialPort.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace Uart
{

// The driver on a COM port of the workstation (platform/serial). Its receive thread waits on the
// port and on a wake-up descriptor, so closing ends it at once; a far end that hangs up ends it
// too. Writes are bounded: what is not written within the write time-out is dropped.
class UartDriverImplComPort : public UartDriverImplBase
{
public:
    static constexpr std::size_t CHUNK_SIZE = 256;

    UartDriverImplComPort(UartDriver& protocol, const std::string& portName, const dt_uart_timing& timing);
    ~UartDriverImplComPort() override;

    int Open() override;
    int ConfigPort(int baudCode, int dataBitsCode, int stopBitsCode, int parityCode) override;
    void TxStart() override;
    void TxStop() override;
    void LockTx() override { m_TxMutex.lock(); }
    void UnlockTx() override { m_TxMutex.unlock(); }
    void RxEnable() override { m_RxEnabled.store(true); }
    void RxDisable() override { m_RxEnabled.store(false); }
    void RxHold() override { m_RxHold.store(true); }
    void RxRelease() override { m_RxHold.store(false); }
    const char* GetIrqThreadName() const override;
    void Close() override;

    const std::string& GetPortName() const { return m_PortName; }

private:
    void ThreadFunction_Receive();
    void ThreadFunction_Transmit();
    void TransmitBurst();
    void WriteChunk(const std::uint8_t* bytes, std::size_t count);
    void Wake(int descriptor);

    UartDriver& m_Protocol;
    std::string m_PortName;
    dt_uart_timing m_Timing;
    CSerialPort m_Port;
    std::thread m_RxThread;
    std::thread m_TxThread;
    std::atomic<std::uint32_t> m_RxThreadId{0};
    std::atomic<std::uint32_t> m_TxThreadId{0};
    std::mutex m_TxMutex;
    int m_RxWake = -1;
    int m_TxWake = -1;
    std::atomic<bool> m_Closing{false};
    std::atomic<bool> m_TxStarting{false};
    std::atomic<bool> m_TxActive{false};
    std::atomic<bool> m_RxEnabled{false};
    std::atomic<bool> m_RxHold{false};
    std::atomic<bool> m_RxIdlePending{false};
    std::atomic<std::uint32_t> m_LastRxTick{0};
};

} // namespace Uart
