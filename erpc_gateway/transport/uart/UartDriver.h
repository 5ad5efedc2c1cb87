#pragma once

// The byte side of a COM port for a protocol object: the driver's receive thread ("RX_IRQ") hands
// every received byte to OnRxByte, its transmit thread ("TX_IRQ") pulls bytes with GetNextTxByte
// while transmission is active and writes them in chunks of up to 256. The protocol never writes
// to the port itself.

#include <cstdint>
#include <memory>
#include <string>

namespace Uart
{

class UartDriverImplBase;

// Error bits of OnRxError.
inline constexpr std::uint8_t RX_ERROR_PARITY = 1;
inline constexpr std::uint8_t RX_ERROR_FRAMING = 2;
inline constexpr std::uint8_t RX_ERROR_OVERRUN = 4;

// The waits of the driver.
struct dt_uart_timing
{
    std::uint32_t openRetryMs = 500;    // between the two attempts to open the port
    std::uint32_t writeTimeoutMs = 100; // a chunk not written by then is dropped
    std::uint32_t rxIdleMs = 10;        // OnRxIdle after this long without a byte
};

class UartDriver
{
public:
    explicit UartDriver(const std::string& portName, const dt_uart_timing& timing = {});
    // A protocol object calls CloseDriver in its own destructor, before its part is gone.
    virtual ~UartDriver();
    UartDriver(const UartDriver&) = delete;
    UartDriver& operator=(const UartDriver&) = delete;

    virtual void OnTxStart() {}
    // Under the driver's transmit lock: the next byte to send, false when there is none.
    virtual bool GetNextTxByte(std::uint8_t& byte) = 0;
    virtual void OnTxDone() {}
    virtual void OnRxByte(std::uint8_t byte) = 0;
    virtual void OnRxError(std::uint8_t errorBits) = 0;
    virtual void OnRxIdle() {}
    // "RX_IRQ" or "TX_IRQ" on the driver's threads, null on any other.
    const char* GetIrqThreadName() const;

    UartDriverImplBase& GetImpl() { return *m_Impl; }

protected:
    // Ends and joins the driver's threads and closes the port; nothing calls the protocol after it.
    void CloseDriver();

private:
    std::unique_ptr<UartDriverImplBase> m_Impl;
};

class UartDriverImplBase
{
public:
    virtual ~UartDriverImplBase() = default;

    // 0 when the port is open and both threads run; else the open result or the line settings'.
    virtual int Open() { return -1; }
    // Baud code (2, 5, 6, 7, 9, 11, 13 to 18), data bits (1: 8, 0: 4), stop bits (0: one, 1: one and
    // a half, 2: two), parity (0 none, 1 even, 2 odd). 0, -1 for a code outside these or a closed
    // port, or the errno of a line the device refused.
    virtual int ConfigPort(int /*baudCode*/, int /*dataBitsCode*/, int /*stopBitsCode*/, int /*parityCode*/)
    {
        return -1;
    }
    virtual void TxStart() = 0;
    virtual void TxStop() = 0;
    virtual void LockTx() = 0;
    virtual void UnlockTx() = 0;
    virtual void RxEnable() = 0;
    virtual void RxDisable() = 0;
    // While held, received bytes wait before they reach the protocol, in order.
    virtual void RxHold() = 0;
    virtual void RxRelease() = 0;
    virtual const char* GetIrqThreadName() const = 0;
    virtual void Close() = 0;
};

} // namespace Uart
