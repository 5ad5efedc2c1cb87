/*
 * Drives a terminal device through one non-blocking descriptor, with poll supplying the waiting.
 * Open takes the lock and raw mode, Configure then sets speed and format, and Read and Write try
 * the device first and poll only when it has nothing to give or no room. A descriptor of -1 means
 * closed, and the methods that touch the device check for it. Open also records the device's error
 * counters, the baseline from which TakeLineErrors works out what is new.
 */
#include "platform/serial/CSerialPort.h"

#include "platform/ComPortInfo.h"
#include "platform/serial/CustomBaudRate.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace
{

struct dt_baud_rate
{
    unsigned rate;
    speed_t code; // 0: no constant of its own, set through the custom rate
};

constexpr dt_baud_rate BAUD_RATES[] = {
    {110, B110},   {300, B300}, {600, B600},     {1200, B1200},   {2400, B2400},   {4800, B4800},
    {9600, B9600}, {14400, 0},  {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};

const dt_baud_rate* FindBaudRate(unsigned rate)
{
    for (const dt_baud_rate& entry : BAUD_RATES)
        if (entry.rate == rate)
            return &entry;
    return nullptr;
}

// Sorts an errno of open or flock into the two port results. EWOULDBLOCK is how flock with LOCK_NB
// reports a lock held elsewhere; EBUSY is how open reports a terminal in exclusive mode.
int OpenResultOf(int errorNumber)
{
    switch (errorNumber)
    {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
    case EIO:
        return CSerialPort::OPEN_NO_SUCH_PORT;
    case EBUSY:
    case EWOULDBLOCK:
        return CSerialPort::OPEN_IN_USE;
    default:
        return errorNumber;
    }
}

// A deadline 0.4 ms away gives 1, one already passed gives 0, which the callers take as time run
// out.
int MillisecondsLeft(std::chrono::steady_clock::time_point deadline)
{
    // Rounded up: a wait cut to whole milliseconds below would end before its deadline.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

CSerialPort::~CSerialPort()
{
    Close();
}

int CSerialPort::Fail(int result, int errorNumber)
{
    m_ErrorText = std::strerror(errorNumber);
    return result;
}

int CSerialPort::Open(const std::string& portName)
{
    Close();
    m_ErrorText.clear();
    m_DevicePath = GetComPortDevicePath(portName);
    if (m_DevicePath.empty())
        return Fail(OPEN_NO_SUCH_PORT, ENOENT);

    // O_NONBLOCK keeps open from waiting for a carrier and makes later reads and writes return at
    // once; O_NOCTTY keeps the port from becoming the program's controlling terminal.
    const int descriptor = ::open(m_DevicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
    {
        // Saved at once, since later calls may overwrite errno; the failure paths below do the
        // same before their close.
        const int error = errno;
        return Fail(OpenResultOf(error), error);
    }
    // The lock keeps out every program that asks for it; TIOCEXCL keeps out the others too (but
    // not a privileged one, which the lock still stops).
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        const int error = errno;
        ::close(descriptor);
        return Fail(OpenResultOf(error), error);
    }
    termios settings{};
    if (::tcgetattr(descriptor, &settings) != 0 || ::ioctl(descriptor, TIOCEXCL) != 0)
    {
        const int error = errno;
        ::close(descriptor);
        return Fail(error, error);
    }
    ::cfmakeraw(&settings);
    // CLOCAL ignores the carrier line, so a cable without it still works; CREAD turns the receiver
    // on.
    settings.c_cflag |= CLOCAL | CREAD;
    settings.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    // With VMIN 0 a read of an empty line gives 0 bytes, which is how a hang-up reads; with 1 it
    // gives EAGAIN on the non-blocking descriptor.
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    if (::tcsetattr(descriptor, TCSANOW, &settings) != 0)
    {
        const int error = errno;
        ::close(descriptor);
        return Fail(error, error);
    }
    // Stored only after the last step that can fail, so a failed Open leaves the object closed.
    m_Descriptor = descriptor;
    serial_icounter_struct counts{};
    // Counters run on from earlier use of the device, so their present values are the zero point.
    // A device that refuses the request is remembered as not counting.
    m_HaveErrorCounts = ::ioctl(m_Descriptor, TIOCGICOUNT, &counts) == 0;
    m_ParityErrors = counts.parity;
    m_FramingErrors = counts.frame;
    m_Overruns = counts.overrun + counts.buf_overrun;
    return 0;
}

// Exclusive mode belongs to the terminal and not to the descriptor, so it is taken off before
// closing. The device path and error text stay readable afterwards.
void CSerialPort::Close()
{
    if (m_Descriptor < 0)
        return;
    ::ioctl(m_Descriptor, TIOCNXCL);
    ::close(m_Descriptor);
    m_Descriptor = -1;
}

bool CSerialPort::IsSupportedBaudRate(unsigned baudRate)
{
    return FindBaudRate(baudRate) != nullptr;
}

bool CSerialPort::ApplyLineSettings(termios& settings, const dt_serial_settings& line)
{
    const dt_baud_rate* rate = FindBaudRate(line.baudRate);
    constexpr tcflag_t SIZES[] = {CS5, CS6, CS7, CS8};
    if (rate == nullptr || line.dataBits < 5 || line.dataBits > 8 ||
        (line.stopBits != 1 && line.stopBits != 2))
        return false;
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
    // The check above keeps the index within 0 to 3; 7 data bits pick entry 2, CS7.
    settings.c_cflag |= SIZES[line.dataBits - 5] | CLOCAL | CREAD;
    if (line.stopBits == 2)
        settings.c_cflag |= CSTOPB;
    if (line.parity != SerialParity::none)
        settings.c_cflag |= PARENB;
    if (line.parity == SerialParity::odd)
        settings.c_cflag |= PARODD;
    settings.c_iflag &= ~static_cast<tcflag_t>(INPCK | PARMRK | ISTRIP | IXON | IXOFF);
    // A rate without a constant, 14400, leaves the old speed in the settings; Configure sets it in
    // a second step.
    if (rate->code != 0)
    {
        ::cfsetispeed(&settings, rate->code);
        ::cfsetospeed(&settings, rate->code);
    }
    return true;
}

int CSerialPort::Configure(const dt_serial_settings& line)
{
    if (m_Descriptor < 0)
        return Fail(EBADF, EBADF);
    termios settings{};
    if (::tcgetattr(m_Descriptor, &settings) != 0)
        return Fail(errno, errno);
    if (!ApplyLineSettings(settings, line))
        return Fail(EINVAL, EINVAL);
    if (::tcsetattr(m_Descriptor, TCSANOW, &settings) != 0)
        return Fail(errno, errno);
    // Must follow tcsetattr, which would otherwise write the old speed back over the custom one.
    // The lookup cannot give null here, as ApplyLineSettings has refused unknown rates.
    if (FindBaudRate(line.baudRate)->code == 0)
    {
        const int error = SetCustomBaudRate(m_Descriptor, line.baudRate);
        if (error != 0)
            return Fail(error, error);
    }
    // Bytes received under the former speed or format would be misread, so they go.
    Purge();
    m_ErrorText.clear();
    return 0;
}

void CSerialPort::Purge()
{
    if (m_Descriptor >= 0)
        ::tcflush(m_Descriptor, TCIOFLUSH);
}

void CSerialPort::SetModemLines(bool dtr, bool rts)
{
    if (m_Descriptor < 0)
        return;
    // A device without modem lines refuses both requests; there is nothing to set then.
    int bits = TIOCM_DTR;
    ::ioctl(m_Descriptor, dtr ? TIOCMBIS : TIOCMBIC, &bits);
    bits = TIOCM_RTS;
    ::ioctl(m_Descriptor, rts ? TIOCMBIS : TIOCMBIC, &bits);
}

// Loops over read, then poll, until bytes, time-out, wake-up or loss of the line. The read comes
// first, so a time-out of 0 still collects what is waiting. size must not be 0, because a read of
// 0 bytes is taken as a hang-up.
ssize_t CSerialPort::Read(std::uint8_t* bytes, std::size_t size, int timeoutMs, int wakeDescriptor)
{
    if (m_Descriptor < 0)
    {
        errno = EBADF;
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool hungUp = false;
    for (;;)
    {
        const ssize_t count = ::read(m_Descriptor, bytes, size);
        if (count > 0)
            return count;
        // A terminal reads 0 bytes, or nothing after a hang-up, only when its far end has gone.
        if (count == 0 || hungUp || (errno != EAGAIN && errno != EINTR))
        {
            // After a hang-up errno may still hold EAGAIN, which would look like an idle line.
            if (count == 0 || hungUp)
                errno = EIO;
            return -1;
        }
        pollfd descriptors[2] = {{m_Descriptor, POLLIN, 0}, {wakeDescriptor, POLLIN, 0}};
        const int wait = timeoutMs < 0 ? -1 : MillisecondsLeft(deadline);
        if (timeoutMs >= 0 && wait == 0)
            return 0;
        const int ready = ::poll(descriptors, wakeDescriptor >= 0 ? 2 : 1, wait);
        if (ready < 0 && errno != EINTR)
            return -1;
        // The wake-up goes before data that arrived with it; those bytes stay queued for the next
        // call. The wake descriptor is not drained here.
        if (ready > 0 && wakeDescriptor >= 0 && (descriptors[1].revents & POLLIN) != 0)
            return 0;
        if (ready > 0 && (descriptors[0].revents & POLLNVAL) != 0)
        {
            errno = EBADF;
            return -1;
        }
        // Only marks the hang-up, so one more read can fetch late bytes before it is reported.
        // While POLLIN is also set, the remaining data is read first.
        hungUp =
            (descriptors[0].revents & (POLLHUP | POLLERR)) != 0 && (descriptors[0].revents & POLLIN) == 0;
    }
}

// If the line takes 60 of 100 bytes and then refuses, the loop waits for room and goes on at byte
// 60. A time-out of 0 or less still gets its first attempt.
std::size_t CSerialPort::Write(const std::uint8_t* bytes, std::size_t size, int timeoutMs)
{
    if (m_Descriptor < 0)
        return 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t written = 0;
    while (written < size)
    {
        const ssize_t count = ::write(m_Descriptor, bytes + written, size - written);
        if (count > 0)
        {
            written += static_cast<std::size_t>(count);
            continue;
        }
        if (count < 0 && errno != EAGAIN && errno != EINTR)
            break;
        const int wait = MillisecondsLeft(deadline);
        if (wait == 0)
            break;
        pollfd descriptor{m_Descriptor, POLLOUT, 0};
        if (::poll(&descriptor, 1, wait) < 0 && errno != EINTR)
            break;
        if ((descriptor.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)
            break;
    }
    return written;
}

// Compares with the counters of the previous call, then makes the new ones the baseline. Parity
// going from 3 to 5 sets the parity bit once, and the next call without new errors gives 0.
unsigned CSerialPort::TakeLineErrors()
{
    if (m_Descriptor < 0 || !m_HaveErrorCounts)
        return 0;
    serial_icounter_struct counts{};
    if (::ioctl(m_Descriptor, TIOCGICOUNT, &counts) != 0)
        return 0;
    unsigned errors = 0;
    if (counts.parity != m_ParityErrors)
        errors |= LINE_ERROR_PARITY;
    if (counts.frame != m_FramingErrors)
        errors |= LINE_ERROR_FRAMING;
    if (counts.overrun + counts.buf_overrun != m_Overruns)
        errors |= LINE_ERROR_OVERRUN;
    m_ParityErrors = counts.parity;
    m_FramingErrors = counts.frame;
    m_Overruns = counts.overrun + counts.buf_overrun;
    return errors;
}
