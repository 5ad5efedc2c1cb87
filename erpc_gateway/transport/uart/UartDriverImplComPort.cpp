/*
 * Runs a serial port for a protocol object with two threads: one waits on the port and passes
 * received bytes up while reception is enabled, the other pulls outgoing bytes from the protocol,
 * gathers them into chunks and writes them. The transmit thread also times the silence after the
 * last received byte, since the receive thread is blocked in its read then. The threads share
 * atomic flags, and m_TxMutex covers the transmit callbacks. Nothing moves until Open has
 * succeeded, and Close is final because its flag is never reset.
 */
#include "erpc_gateway/transport/uart/UartDriverImplComPort.h"

#include "erpc_gateway/transport/threading/AssertOccurred.h"
#include "erpc_gateway/transport/threading/IThreading.h"
#include "platform/Log.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Uart
{
namespace
{

constexpr const char* UART_DRIVER_IMPL_COM_PORT_MODULE = "UartDriverImplComPort";

// Baud codes and their rates; every other code is refused.
struct dt_baud_code
{
    int code;
    unsigned rate;
};
constexpr dt_baud_code BAUD_CODES[] = {{2, 110},    {5, 300},    {6, 600},    {7, 1200},
                                       {9, 2400},   {11, 4800},  {13, 9600},  {14, 14400},
                                       {15, 19200}, {16, 38400}, {17, 57600}, {18, 115200}};

unsigned RateOf(int code)
{
    for (const dt_baud_code& entry : BAUD_CODES)
        if (entry.code == code)
            return entry.rate;
    return 0;
}

int MakeWakeDescriptor()
{
    const int descriptor = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    ERPC_ASSERT(descriptor >= 0, UART_DRIVER_IMPL_COM_PORT_MODULE);
    return descriptor;
}

void Drain(int descriptor)
{
    std::uint64_t count = 0;
    // A read takes the whole count and resets it to zero, so several wake-ups collapse into one;
    // the next read fails because the descriptor is non-blocking, which ends the loop.
    while (::read(descriptor, &count, sizeof count) > 0)
    {
    }
}

} // namespace

UartDriverImplComPort::UartDriverImplComPort(UartDriver& protocol, const std::string& portName,
                                             const dt_uart_timing& timing)
    : m_Protocol(protocol), m_PortName(portName), m_Timing(timing), m_RxWake(MakeWakeDescriptor()),
      m_TxWake(MakeWakeDescriptor())
{
}

UartDriverImplComPort::~UartDriverImplComPort()
{
    // The threads must be joined before the descriptors they wait on are closed.
    Close();
    ::close(m_RxWake);
    ::close(m_TxWake);
}

int UartDriverImplComPort::Open()
{
    // A port that is already open skips the loop and is only configured again. Otherwise there are
    // two attempts with one pause of openRetryMs between them.
    for (int attempt = 1; !m_Port.IsOpen(); ++attempt)
    {
        const int result = m_Port.Open(m_PortName);
        if (result == 0)
            break;
        if (attempt == 2)
        {
            std::printf("UartDriverImplComPort::ConfigPort(): CreateFile() for '%s' failed with error %u.\n",
                        m_PortName.c_str(), static_cast<unsigned>(result));
            std::fflush(stdout);
            LOG_ERROR << "The serial port " << m_PortName << " (" << m_Port.GetDevicePath()
                      << ") could not be opened: " << m_Port.GetErrorText();
            return result;
        }
        IThreading::Sleep(m_Timing.openRetryMs);
    }
    // The starting format is 57600 baud, 8 data bits, one stop bit and no parity.
    const int result = ConfigPort(17, 1, 0, 0);
    if (result != 0)
        return result;
    if (!m_RxThread.joinable())
        m_RxThread = std::thread(&UartDriverImplComPort::ThreadFunction_Receive, this);
    if (!m_TxThread.joinable())
        m_TxThread = std::thread(&UartDriverImplComPort::ThreadFunction_Transmit, this);
    return 0;
}

int UartDriverImplComPort::ConfigPort(int baudCode, int dataBitsCode, int stopBitsCode, int parityCode)
{
    if (!m_Port.IsOpen())
    {
        std::printf("UartDriverImplComPort::ConfigPort(): Port not open \n");
        std::fflush(stdout);
        return -1;
    }
    constexpr SerialParity PARITIES[] = {SerialParity::none, SerialParity::even, SerialParity::odd};
    // One and a half stop bits and 4 data bits are codes the lines here cannot take: the port
    // refuses them as it refuses any format it lacks.
    constexpr int STOP_BITS[] = {1, 0, 2};
    const unsigned rate = RateOf(baudCode);
    // The range checks must come before the codes are used as indexes into STOP_BITS and PARITIES.
    if (rate == 0 || dataBitsCode < 0 || dataBitsCode > 1 || stopBitsCode < 0 || stopBitsCode > 2 ||
        parityCode < 0 || parityCode > 2)
        return -1;
    dt_serial_settings settings;
    settings.baudRate = rate;
    settings.dataBits = dataBitsCode == 1 ? 8 : 4;
    settings.stopBits = STOP_BITS[stopBitsCode];
    settings.parity = PARITIES[parityCode];
    const int result = m_Port.Configure(settings);
    if (result != 0)
    {
        std::printf("UartDriverImplComPort::ConfigPort(): SetCommState() for '%s' failed with error %u.\n",
                    m_PortName.c_str(), static_cast<unsigned>(result));
        std::fflush(stdout);
        return result;
    }
    m_Port.SetModemLines(true, false);
    return 0;
}

void UartDriverImplComPort::TxStart()
{
    // Set before m_TxActive, so a transmit thread that sees transmission active also finds the
    // start pending and calls OnTxStart before it pulls the first byte.
    m_TxStarting.store(true);
    m_TxActive.store(true);
    Wake(m_TxWake);
}

void UartDriverImplComPort::TxStop()
{
    m_TxStarting.store(false);
    m_TxActive.store(false);
}

const char* UartDriverImplComPort::GetIrqThreadName() const
{
    const std::uint32_t caller = IThreading::GetCurrentThreadId();
    if (caller == m_RxThreadId.load())
        return "RX_IRQ";
    if (caller == m_TxThreadId.load())
        return "TX_IRQ";
    return nullptr;
}

void UartDriverImplComPort::Wake(int descriptor)
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(descriptor, &one, sizeof one);
}

void UartDriverImplComPort::Close()
{
    // Only the first call does the work. The flag is set before the wake-ups so that a woken
    // thread sees it, and the port is closed after the joins because both threads use it until
    // they end. Must not run on either driver thread, which cannot join itself.
    if (m_Closing.exchange(true))
        return;
    Wake(m_RxWake);
    Wake(m_TxWake);
    if (m_RxThread.joinable())
        m_RxThread.join();
    if (m_TxThread.joinable())
        m_TxThread.join();
    m_Port.Close();
}

void UartDriverImplComPort::ThreadFunction_Receive()
{
    ::pthread_setname_np(::pthread_self(), "RX_IRQ");
    m_RxThreadId.store(IThreading::GetCurrentThreadId());
    try
    {
        std::uint8_t bytes[CHUNK_SIZE];
        while (!m_Closing.load())
        {
            const ssize_t count = m_Port.Read(bytes, sizeof bytes, -1, m_RxWake);
            // Saved at once, because the calls that follow may overwrite errno before it is
            // logged.
            const int readError = errno;
            if (m_Closing.load())
                break;
            const unsigned errors = m_Port.TakeLineErrors();
            if (errors != 0 && m_RxEnabled.load())
                m_Protocol.OnRxError(static_cast<std::uint8_t>(errors));
            if (count < 0)
            {
                // The far end has gone (a closed pseudo-terminal, a device unplugged): nothing
                // more will come.
                LOG_WARNING << "The serial port " << m_PortName
                            << " stopped receiving: " << std::strerror(readError);
                break;
            }
            for (ssize_t i = 0; i < count; ++i)
            {
                // Testing m_Closing here lets Close join the thread even while reception is held.
                while (m_RxHold.load() && !m_Closing.load())
                    IThreading::Sleep(1);
                // The tick is stored before the pending flag; in the other order the transmit
                // thread could measure from an older byte and report idle too early. Bytes dropped
                // while reception is disabled count as line activity too.
                m_LastRxTick.store(IThreading::GetTickCount());
                m_RxIdlePending.store(true);
                if (m_RxEnabled.load())
                    m_Protocol.OnRxByte(bytes[i]);
            }
        }
    }
    catch (...)
    {
        // An exception leaving a thread function would terminate the process, so it is logged and
        // only this thread ends.
        LOG_ERROR << "The receive thread of " << m_PortName << " failed.";
    }
}

void UartDriverImplComPort::ThreadFunction_Transmit()
{
    ::pthread_setname_np(::pthread_self(), "TX_IRQ");
    m_TxThreadId.store(IThreading::GetCurrentThreadId());
    IThreading::SetThreadPriority(m_TxThreadId.load(), IThreading::THREAD_PRIORITY_HIGHEST);
    try
    {
        while (!m_Closing.load())
        {
            // A 1 ms poll, cut short when transmission starts.
            pollfd wake{m_TxWake, POLLIN, 0};
            ::poll(&wake, 1, 1);
            Drain(m_TxWake);
            if (m_Closing.load())
                break;
            if (m_RxIdlePending.load() &&
                IThreading::GetTickCount() - m_LastRxTick.load() >= m_Timing.rxIdleMs)
            {
                // Cleared before the callback, so idle is reported once per pause and a byte
                // arriving during OnRxIdle arms it again. The callback runs on the transmit thread
                // and can overlap OnRxByte on the receive thread.
                m_RxIdlePending.store(false);
                if (m_RxEnabled.load())
                    m_Protocol.OnRxIdle();
            }
            if (m_TxActive.load())
                TransmitBurst();
        }
    }
    catch (...)
    {
        LOG_ERROR << "The transmit thread of " << m_PortName << " failed.";
    }
}

// Sends until the protocol has no more bytes. For 600 bytes it writes chunks of 256, 256 and 88,
// then calls OnTxDone.
void UartDriverImplComPort::TransmitBurst()
{
    std::uint8_t chunk[CHUNK_SIZE];
    std::size_t count = 0;
    while (!m_Closing.load())
    {
        std::uint8_t byte = 0;
        bool produced = false;
        {
            // Held for one byte at a time and never during a write, so a LockTx caller does not
            // wait for the port. The mutex is not recursive: OnTxStart, GetNextTxByte and OnTxDone
            // must not call LockTx.
            std::lock_guard<std::mutex> lock(m_TxMutex);
            if (m_TxStarting.exchange(false))
                m_Protocol.OnTxStart();
            produced = m_Protocol.GetNextTxByte(byte);
            // Stored under the same lock as the pull, so a TxStart made while holding LockTx
            // cannot be overwritten by the result of an earlier, empty pull.
            m_TxActive.store(produced);
        }
        if (!produced)
            break;
        chunk[count++] = byte;
        if (count == CHUNK_SIZE)
        {
            WriteChunk(chunk, count);
            count = 0;
        }
    }
    // Writes the remainder, also when closing ended the loop; OnTxDone follows in either case,
    // once the last write has returned.
    WriteChunk(chunk, count);
    std::lock_guard<std::mutex> lock(m_TxMutex);
    m_Protocol.OnTxDone();
}

void UartDriverImplComPort::WriteChunk(const std::uint8_t* bytes, std::size_t count)
{
    // Reached when the protocol had nothing to send or the burst was an exact multiple of
    // CHUNK_SIZE.
    if (count == 0)
        return;
    // The outcome is not reported: the protocol above notices a missing answer.
    m_Port.Write(bytes, count, static_cast<int>(m_Timing.writeTimeoutMs));
}

} // namespace Uart
