/*
 * Drives the serial port class against a pseudo terminal, so that no hardware is needed. A COM
 * name is bound to a device path through an environment variable, the port is opened by that name,
 * and the test plays the far end through the master side. The tests cover exclusive opening, the
 * error for each kind of failure, the termios flags made from line settings, and the time limits
 * of reading and writing. The flag table is tested on a bare termios structure without any port.
 */
#include "platform/serial/CSerialPort.h"

#include "PseudoTerminal.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include "platform/ComPortInfo.h"

#include <gtest/gtest.h>

#include <sys/eventfd.h>
#include <termios.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

namespace
{

class SerialPortTest : public TempFolderTest
{
protected:
    // Sets the whole variable to one name and path, so a second call replaces the first binding
    // and does not add to it.
    void Bind(const std::string& name, const std::string& path)
    {
        m_Environment.Set(ComPortInfo::BINDINGS_VARIABLE, name + "=" + path);
    }

    CPseudoTerminal m_Line;
    CScopedEnvironment m_Environment;
};

TEST_F(SerialPortTest, OpensByComNameForThisProgramAlone)
{
    Bind("COM21", m_Line.Path());
    CSerialPort port;
    ASSERT_EQ(port.Open("COM21"), 0) << port.GetErrorText();
    EXPECT_EQ(port.GetDevicePath(), m_Line.Path());

    // A second opener, as another program would be, finds the port in use.
    CSerialPort second;
    // The refusal holds within one process too, so two objects are enough to stand for two
    // programs.
    EXPECT_EQ(second.Open("COM21"), CSerialPort::OPEN_IN_USE);
    EXPECT_FALSE(second.IsOpen());
    EXPECT_FALSE(second.GetErrorText().empty());

    // Closing gives up the claim on the device, and the second object can then open it even though
    // its first attempt failed.
    port.Close();
    EXPECT_EQ(second.Open("COM21"), 0) << second.GetErrorText();
}

TEST_F(SerialPortTest, AnUnboundNameOrAMissingPathIsNoSuchPort)
{
    CSerialPort port;
    EXPECT_EQ(port.Open("COM222"), CSerialPort::OPEN_NO_SUCH_PORT);
    // The name is bound this time but its path does not exist, which must give the same result as
    // a name without a binding.
    Bind("COM22", Path("gone").string());
    EXPECT_EQ(port.Open("COM22"), CSerialPort::OPEN_NO_SUCH_PORT);
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(SerialPortTest, OtherFailuresKeepTheirErrorAndText)
{
    const auto file = Path("not-a-terminal");
    WriteFile(file, "x");
    Bind("COM23", file.string());
    CSerialPort port;
    // A plain file can be opened but is no terminal, so the system's own error number comes back
    // instead of one of the OPEN_ codes.
    EXPECT_EQ(port.Open("COM23"), ENOTTY);
    EXPECT_EQ(port.GetErrorText(), std::strerror(ENOTTY));
    EXPECT_FALSE(port.IsOpen());
}

TEST(SerialLineSettingsTest, FormatsOfTheTable)
{
    // The first member is the input; the others are what must be found in the termios structure
    // afterwards.
    struct dt_case
    {
        dt_serial_settings settings;
        speed_t speed;
        tcflag_t size;
        bool parity;
        bool odd;
        bool twoStopBits;
    };
    const dt_case cases[] = {
        {{57600, 8, SerialParity::none, 1}, B57600, CS8, false, false, false},
        {{9600, 8, SerialParity::even, 1}, B9600, CS8, true, false, false},
        {{110, 7, SerialParity::odd, 2}, B110, CS7, true, true, true},
        {{115200, 5, SerialParity::none, 2}, B115200, CS5, false, false, true},
    };
    for (const dt_case& item : cases)
    {
        SCOPED_TRACE(item.settings.baudRate);
        termios settings{};
        // The structure starts with parity, two stop bits, flow control and a wrong character size
        // switched on. The first row, 8 bits without parity and with one stop bit, therefore
        // passes only if the old flags are cleared and not just new ones added.
        settings.c_cflag = PARENB | PARODD | CSTOPB | CRTSCTS | CS6;
        settings.c_iflag = INPCK | IXON;
        ASSERT_TRUE(CSerialPort::ApplyLineSettings(settings, item.settings));
        EXPECT_EQ(::cfgetospeed(&settings), item.speed);
        EXPECT_EQ(::cfgetispeed(&settings), item.speed);
        EXPECT_EQ(settings.c_cflag & CSIZE, item.size);
        EXPECT_EQ((settings.c_cflag & PARENB) != 0, item.parity);
        EXPECT_EQ((settings.c_cflag & PARODD) != 0, item.odd);
        EXPECT_EQ((settings.c_cflag & CSTOPB) != 0, item.twoStopBits);
        // Hardware flow control must be off, while CLOCAL and CREAD, which were not set at the
        // start, must be on: ignore the modem lines and enable the receiver.
        EXPECT_EQ(settings.c_cflag & (CRTSCTS | CLOCAL | CREAD), CLOCAL | CREAD);
        EXPECT_EQ(settings.c_iflag & (INPCK | IXON), 0u);
    }
    // Each entry has one bad field: an unknown rate, 4 data bits, 3 stop bits.
    const dt_serial_settings refused[] = {{12345, 8, SerialParity::none, 1},
                                          {57600, 4, SerialParity::none, 1},
                                          {57600, 8, SerialParity::none, 3}};
    for (const dt_serial_settings& settings : refused)
    {
        termios unchanged{};
        EXPECT_FALSE(CSerialPort::ApplyLineSettings(unchanged, settings));
    }
}

TEST_F(SerialPortTest, ConfiguresTheLine)
{
    Bind("COM24", m_Line.Path());
    CSerialPort port;
    ASSERT_EQ(port.Open("COM24"), 0);
    ASSERT_EQ(port.Configure({9600, 8, SerialParity::even, 2}), 0) << port.GetErrorText();
    termios settings{};
    // The settings are read back from the descriptor, so this checks what the terminal took over
    // and not what the object remembers.
    ASSERT_EQ(::tcgetattr(port.GetDescriptor(), &settings), 0);
    EXPECT_EQ(::cfgetospeed(&settings), static_cast<speed_t>(B9600));
    EXPECT_NE(settings.c_cflag & CSTOPB, 0u);
    // Without ICANON bytes arrive as they come and not line by line, and without ECHO received
    // bytes are not sent back.
    EXPECT_EQ(settings.c_lflag & (ICANON | ECHO), 0u);
    // 14400 has no constant of its own and goes through the kernel's free rate.
    EXPECT_EQ(port.Configure({14400, 8, SerialParity::none, 1}), 0) << port.GetErrorText();
    EXPECT_EQ(port.Configure({57600, 4, SerialParity::none, 1}), EINVAL);
    CSerialPort closed;
    // The port was never opened, so there is no descriptor to configure.
    EXPECT_EQ(closed.Configure({}), EBADF);
}

TEST_F(SerialPortTest, ReadsAndWritesAreBounded)
{
    Bind("COM25", m_Line.Path());
    CSerialPort port;
    ASSERT_EQ(port.Open("COM25"), 0);
    std::uint8_t bytes[16];

    auto start = std::chrono::steady_clock::now();
    // With nothing to read, the call waits out its 50 ms and returns 0, which means no data and is
    // not an error.
    EXPECT_EQ(port.Read(bytes, sizeof bytes, 50), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));

    // The counter starts at 1, so the descriptor is readable from the start. The timeout of -1
    // sets no limit, and a Read that ignored the wake descriptor would hang here.
    const int wake = ::eventfd(1, EFD_CLOEXEC);
    EXPECT_EQ(port.Read(bytes, sizeof bytes, -1, wake), 0);
    ::close(wake);

    ASSERT_TRUE(m_Line.Write("abc"));
    // Read returns the three bytes that have arrived and does not insist on filling all 16.
    EXPECT_EQ(port.Read(bytes, sizeof bytes, 1000), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 3), "abc");

    // Nobody reads the far end: the line takes what fits and the rest is dropped in time.
    const std::string block(1 << 20, 'x');
    start = std::chrono::steady_clock::now();
    // The block is 1 MiB, far more than a pseudo terminal buffers, so the 100 ms must run out with
    // part of it unsent. The return value is the number of bytes the line took.
    const std::size_t written =
        port.Write(reinterpret_cast<const std::uint8_t*>(block.data()), block.size(), 100);
    EXPECT_LT(written, block.size());
    // The bound is much wider than the 100 ms asked for, which leaves room for a slow machine but
    // still catches a write that blocks.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

    // A far end that has gone ends reading at once.
    m_Line.CloseMaster();
    // -1 sets a far end that has gone apart from the 0 of a timeout or a wake-up.
    EXPECT_EQ(port.Read(bytes, sizeof bytes, 1000), -1);
}

} // namespace
