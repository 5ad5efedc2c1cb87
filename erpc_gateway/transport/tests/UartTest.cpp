/*
 * Runs a UART driver against a pseudo-terminal and checks data flow, line settings, failed opens
 * and shutdown. The recording protocol derives from the driver, which calls its byte hooks from
 * its own threads; the test thread waits on a condition variable until enough bytes have gone
 * through, or reads the other end of the line. One mutex guards what the hooks record. The fixture
 * binds COM41 to the pseudo-terminal before a test opens the port, and afterwards checks that the
 * process has as many threads as before.
 */
#include "erpc_gateway/transport/uart/UartDriver.h"

#include "PseudoTerminal.h"
#include "ScopedEnvironment.h"
#include "ThreadCount.h"

#include "platform/ComPortInfo.h"

#include <gtest/gtest.h>

#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

using namespace std::chrono_literals;

namespace
{

// The bytes waiting to be read on a descriptor of the pseudo-terminal.
int Pending(int descriptor)
{
    // Starts at -1, so a failed query cannot pass for an empty queue.
    int count = -1;
    ::ioctl(descriptor, FIONREAD, &count);
    return count;
}

// A protocol that records what the driver gives it and sends what the test queues.
class CRecordingProtocol : public Uart::UartDriver
{
public:
    CRecordingProtocol(const std::string& portName, const Uart::dt_uart_timing& timing = {})
        : UartDriver(portName, timing)
    {
    }
    // The driver is closed here, while the overrides and the members they use still exist, because
    // its threads call into them.
    ~CRecordingProtocol() override { CloseDriver(); }

    // The bytes are queued before TxStart, so the pulls it sets off find them. Earlier bytes stay
    // in m_Tx, and a second call simply extends it.
    void Send(const std::string& bytes)
    {
        GetImpl().LockTx();
        m_Tx += bytes;
        GetImpl().UnlockTx();
        GetImpl().TxStart();
    }
    // Waits until that many bytes have come.
    std::string Received(std::size_t count, std::chrono::milliseconds timeout = 5s)
    {
        // The result of the wait is ignored on purpose: after a time-out the caller gets whatever
        // has come, so a failed comparison shows the actual bytes.
        std::unique_lock lock(m_Mutex);
        m_Changed.wait_for(lock, timeout, [&] { return m_Rx.size() >= count; });
        return m_Rx;
    }
    // Waits until the driver has taken that many bytes to send; how many it took.
    std::size_t Pulled(std::size_t count, std::chrono::milliseconds timeout = 5s)
    {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait_for(lock, timeout, [&] { return m_Position >= count; });
        return m_Position;
    }

    bool GetNextTxByte(std::uint8_t& byte) override
    {
        std::lock_guard lock(m_Mutex);
        // False means that nothing is queued at present; a later Send makes more bytes available
        // from the same position.
        if (m_Position >= m_Tx.size())
            return false;
        if (m_Position == 0)
            m_TxThreadName = GetIrqThreadName();
        // Everything the line holds as the 257th byte is asked for: the first chunk alone.
        if (m_WatchedLine != nullptr && m_Position == 256)
            m_FirstChunk = m_WatchedLine->Read(257, 300ms);
        byte = static_cast<std::uint8_t>(m_Tx[m_Position++]);
        m_Changed.notify_all();
        return true;
    }
    void OnRxByte(std::uint8_t byte) override
    {
        std::lock_guard lock(m_Mutex);
        if (m_Rx.empty())
            m_RxThreadName = GetIrqThreadName();
        m_Rx += static_cast<char>(byte);
        m_Changed.notify_all();
    }
    void OnRxError(std::uint8_t) override {}

    // What the driver's threads recorded; the line alone does not order them with the test.
    std::string FirstChunk()
    {
        std::lock_guard lock(m_Mutex);
        return m_FirstChunk;
    }
    std::string TxThreadName()
    {
        std::lock_guard lock(m_Mutex);
        return m_TxThreadName;
    }
    std::string RxThreadName()
    {
        std::lock_guard lock(m_Mutex);
        return m_RxThreadName;
    }

    // Null turns the first-chunk capture off. It is set before Open, since a driver thread reads
    // it.
    const CPseudoTerminal* m_WatchedLine = nullptr;

private:
    std::string m_FirstChunk;
    std::string m_TxThreadName;
    std::string m_RxThreadName;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::string m_Tx;
    // Index of the next byte to hand out, and so also the number pulled so far; it never goes
    // back.
    std::size_t m_Position = 0;
    std::string m_Rx;
};

// The 256 values include control characters such as 0x03, 0x0A, 0x0D and 0x13, which a terminal
// outside raw mode would interpret or translate.
std::string AllByteValues()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

class UartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Taken before the test body creates a driver, so it is the count to which TearDown
        // expects to return.
        m_ThreadsBefore = ThreadCount();
        m_Environment.Set(ComPortInfo::BINDINGS_VARIABLE, "COM41=" + m_Line.Path());
    }
    // Runs after the locals of the test body are destroyed, so a driver thread still alive at this
    // point is a leak.
    void TearDown() override { EXPECT_EQ(ThreadCountAfterJoins(m_ThreadsBefore), m_ThreadsBefore); }

    CPseudoTerminal m_Line;
    CScopedEnvironment m_Environment;
    int m_ThreadsBefore = 0;
};

TEST_F(UartTest, EveryByteValueBothWays)
{
    CRecordingProtocol uart("COM41");
    ASSERT_EQ(uart.GetImpl().Open(), 0);
    uart.GetImpl().RxEnable();
    // The test's own thread is not one of the driver's, so it has no such name.
    EXPECT_EQ(uart.GetIrqThreadName(), nullptr);

    ASSERT_TRUE(m_Line.Write(AllByteValues()));
    EXPECT_EQ(uart.Received(256), AllByteValues());
    EXPECT_EQ(uart.RxThreadName(), "RX_IRQ");

    uart.Send(AllByteValues());
    EXPECT_EQ(m_Line.Read(256), AllByteValues());
    EXPECT_EQ(uart.TxThreadName(), "TX_IRQ");

    // The port is opened at 57600 8N1.
    termios settings{};
    ASSERT_EQ(::tcgetattr(m_Line.Slave(), &settings), 0);
    EXPECT_EQ(::cfgetospeed(&settings), static_cast<speed_t>(B57600));
    EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB), 0u);
}

TEST_F(UartTest, HeldAndDisabledReception)
{
    CRecordingProtocol uart("COM41");
    ASSERT_EQ(uart.GetImpl().Open(), 0);

    // Disabled: read from the line and dropped. Nothing tells when they have been read, so the
    // test gives the driver ample time.
    ASSERT_TRUE(m_Line.Write("dropped"));
    std::this_thread::sleep_for(200ms);
    // Zero shows that the driver took the bytes off the line even though reception was disabled.
    EXPECT_EQ(Pending(m_Line.Slave()), 0);

    uart.GetImpl().RxEnable();
    uart.GetImpl().RxHold();
    ASSERT_TRUE(m_Line.Write("held"));
    // The full 200 ms must pass with nothing delivered; an early byte would end the wait and fail
    // the comparison.
    EXPECT_EQ(uart.Received(1, 200ms), "");
    ASSERT_TRUE(m_Line.Write(" in order"));
    uart.GetImpl().RxRelease();
    // "held" has 4 characters and " in order" has 9, which makes 13. Had the earlier "dropped"
    // been kept, it would stand in front and break the equality.
    EXPECT_EQ(uart.Received(13), "held in order");
}

TEST_F(UartTest, ABurstIsWrittenInChunksOf256)
{
    CRecordingProtocol uart("COM41");
    uart.m_WatchedLine = &m_Line;
    ASSERT_EQ(uart.GetImpl().Open(), 0);
    std::string bytes;
    // 13 and 256 share no factor, so the pattern runs through all 256 values before it repeats,
    // and lost or reordered bytes show up.
    for (int i = 0; i < 300; ++i)
        bytes += static_cast<char>(i * 13);
    uart.Send(bytes);
    // Waiting for all 300 pulls ensures that the first chunk has been captured before the test
    // reads the line itself; otherwise this thread could take those bytes. What remains is 300 -
    // 256 = 44.
    ASSERT_EQ(uart.Pulled(300), 300u);
    const std::string rest = m_Line.Read(44);
    EXPECT_EQ(uart.FirstChunk().size(), 256u);
    EXPECT_EQ(uart.FirstChunk() + rest, bytes);
}

TEST_F(UartTest, LineSettingsByCode)
{
    CRecordingProtocol uart("COM41");
    testing::internal::CaptureStdout();
    EXPECT_EQ(uart.GetImpl().ConfigPort(13, 1, 0, 0), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "UartDriverImplComPort::ConfigPort(): Port not open \n");
    ASSERT_EQ(uart.GetImpl().Open(), 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(m_Line.Slave(), &before), 0);
    // Each of these codes must be refused without touching the port: speed and control flags are
    // compared with those read beforehand.
    for (int code : {3, 19, -1, 1, 8})
        EXPECT_EQ(uart.GetImpl().ConfigPort(code, 1, 0, 0), -1) << code;
    termios after{};
    ASSERT_EQ(::tcgetattr(m_Line.Slave(), &after), 0);
    EXPECT_EQ(::cfgetospeed(&after), ::cfgetospeed(&before));
    EXPECT_EQ(after.c_cflag, before.c_cflag);

    // A pseudo-terminal keeps no parity bit (the formats are checked on the settings themselves).
    ASSERT_EQ(uart.GetImpl().ConfigPort(13, 1, 2, 1), 0);
    ASSERT_EQ(::tcgetattr(m_Line.Slave(), &after), 0);
    EXPECT_EQ(::cfgetospeed(&after), static_cast<speed_t>(B9600));
    EXPECT_EQ(after.c_cflag & CSTOPB, static_cast<tcflag_t>(CSTOPB));
    ASSERT_EQ(uart.GetImpl().ConfigPort(18, 1, 0, 2), 0);
    ASSERT_EQ(::tcgetattr(m_Line.Slave(), &after), 0);
    EXPECT_EQ(::cfgetospeed(&after), static_cast<speed_t>(B115200));
    EXPECT_EQ(after.c_cflag & CSTOPB, 0u);
}

TEST_F(UartTest, AMissingPortFailsAfterTwoAttempts)
{
    CRecordingProtocol uart("COM49");
    testing::internal::CaptureStdout();
    const auto start = std::chrono::steady_clock::now();
    // The fixture binds only COM41, so COM49 leads nowhere. The message is expected once although
    // the port is tried twice, and the lower time limit proves the pause between the attempts.
    EXPECT_EQ(uart.GetImpl().Open(), 2);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "UartDriverImplComPort::ConfigPort(): CreateFile() for 'COM49' failed with error 2.\n");
    EXPECT_GE(elapsed, 490ms);
    EXPECT_LT(elapsed, 2s);
}

TEST_F(UartTest, AFarEndThatGoesOrStopsReading)
{
    {
        // Not reading: the writes give up after their time-out, and closing does not wait for them.
        CRecordingProtocol uart("COM41");
        ASSERT_EQ(uart.GetImpl().Open(), 0);
        // That is 1,048,576 bytes which nobody reads, so output is still outstanding when the port
        // is closed. The 16384 awaited next are 64 chunks of 256.
        uart.Send(std::string(1 << 20, 'x'));
        EXPECT_GE(uart.Pulled(16384), 16384u);
        const auto start = std::chrono::steady_clock::now();
        uart.GetImpl().Close();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    }
    // Gone: the receive thread ends instead of spinning on the hang-up.
    CRecordingProtocol uart("COM41");
    // The first driver was destroyed with its scope, so this one has the port to itself.
    ASSERT_EQ(uart.GetImpl().Open(), 0);
    uart.GetImpl().RxEnable();
    m_Line.CloseSlave();
    m_Line.CloseMaster();
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    std::this_thread::sleep_for(300ms);
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    // User plus system time of the whole process in microseconds. A thread spinning through the
    // 300 ms sleep would add about 300000, twice the limit of 150000.
    const auto cpu = [](const rusage& usage)
    {
        return usage.ru_utime.tv_sec * 1000000L + usage.ru_utime.tv_usec + usage.ru_stime.tv_sec * 1000000L +
               usage.ru_stime.tv_usec;
    };
    EXPECT_LT(cpu(after) - cpu(before), 150000L);
    // Bytes queued for a line that no longer exists must not hold up Close either.
    uart.Send("after the line went");
    const auto start = std::chrono::steady_clock::now();
    uart.GetImpl().Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

} // namespace
