/*
 * Turns a serial line into a byte queue on which a protocol can wait, look ahead and take. Pull is
 * the one place where received bytes enter m_Input; Queued and WaitQueued call it, while Take and
 * Drop work only on what is already queued and so need one of those calls first. ReadLine builds
 * on WaitQueued, and WriteLine on Write. The mutex covers Close and the state queries, not the
 * queue operations.
 */
#include "legacy_gateway/CLegacyComPort.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

// Nothing is thrown on failure: the object then exists with a closed port, and GetOpenError holds
// the reason. Only the first nine characters of the terminator are kept.
CLegacyComPort::CLegacyComPort(int portNumber, unsigned baudRate, int dataBits, char parity, int stopBits,
                               const std::string& terminator, const dt_legacy_timing& timing)
    : m_Terminator(terminator.substr(0, 9)), m_BaseTimeoutMs(timing.baseTimeoutMs), m_Timing(timing)
{
    if (portNumber < 0)
    {
        m_OpenError = CSerialPort::OPEN_NO_SUCH_PORT;
        return;
    }
    m_OpenError = m_Port.Open("COM" + std::to_string(portNumber));
    if (m_OpenError != 0)
        return;
    dt_serial_settings settings;
    settings.baudRate = baudRate;
    settings.dataBits = dataBits;
    // The cast keeps tolower defined for negative char values. Any letter other than n and o ends
    // as even parity.
    switch (std::tolower(static_cast<unsigned char>(parity)))
    {
    case 'n':
        settings.parity = SerialParity::none;
        break;
    case 'o':
        settings.parity = SerialParity::odd;
        break;
    default:
        settings.parity = SerialParity::even;
        break;
    }
    settings.stopBits = stopBits == 2 ? 2 : 1;
    m_OpenError = m_Port.Configure(settings);
    // A pseudo-terminal keeps 8 bits without parity; once it already has them, asking for parity
    // changes nothing and the C library reports that as EINVAL.
    if (m_OpenError == EINVAL && m_Port.GetDevicePath().rfind("/dev/pts/", 0) == 0)
    {
        settings.parity = SerialParity::none;
        m_OpenError = m_Port.Configure(settings);
    }
    // A port that opened but refused its settings is closed again, so IsOpen agrees with the
    // error.
    if (m_OpenError != 0)
    {
        m_Port.Close();
        return;
    }
    m_Port.SetModemLines(true, true);
}

CLegacyComPort::~CLegacyComPort()
{
    Close();
}

bool CLegacyComPort::IsOpen() const
{
    std::lock_guard lock(m_Mutex);
    return m_Port.IsOpen();
}

bool CLegacyComPort::IsLineAlive() const
{
    std::lock_guard lock(m_Mutex);
    termios settings{};
    if (!m_Port.IsOpen() || ::tcgetattr(m_Port.GetDescriptor(), &settings) != 0)
        return false;
    // A hung-up line (a removed adapter, a pseudo-terminal whose far end closed) still has its
    // settings; poll tells, without taking a byte.
    pollfd descriptor{m_Port.GetDescriptor(), POLLIN, 0};
    // The time-out of 0 makes poll return at once, so the lock is held only briefly. Hang-up and
    // error flags are reported without being requested.
    return ::poll(&descriptor, 1, 0) >= 0 && (descriptor.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

void CLegacyComPort::Close()
{
    // The lock keeps the descriptor from being closed between the steps of IsLineAlive. The mutex
    // is not recursive, so no caller may hold it.
    std::lock_guard lock(m_Mutex);
    m_Port.Close();
    m_Input.clear();
}

void CLegacyComPort::Purge()
{
    m_Port.Purge();
    m_Input.clear();
}

void CLegacyComPort::Pull(int timeoutMs)
{
    if (!m_Port.IsOpen())
        return;
    std::uint8_t chunk[1024];
    // Only the first read waits; the later ones take what is already there. With 1500 bytes
    // waiting, reads of 1024 and 476 may be followed by one of 0 that ends the loop.
    for (int wait = timeoutMs;; wait = 0)
    {
        const ssize_t count = m_Port.Read(chunk, sizeof chunk, wait);
        if (count < 0)
        {
            // The line has gone: the port counts as closed from now on.
            Close();
            return;
        }
        if (count == 0)
            return;
        m_Input.insert(m_Input.end(), chunk, chunk + count);
    }
}

std::size_t CLegacyComPort::Queued()
{
    Pull(0);
    return m_Input.size();
}

bool CLegacyComPort::WaitQueued(std::size_t count, int timeoutMs)
{
    // The deadline is fixed once because bytes may come in pieces: with 100 ms and a first byte
    // after 30, the next Pull gets at most 70.
    const std::int64_t deadline = CLegacyStopwatch::Now() + std::max(timeoutMs, 0);
    Pull(0);
    // Pull returns at once on a closed port, so without the IsOpen test this would spin until the
    // deadline.
    while (m_Input.size() < count && m_Port.IsOpen())
    {
        const std::int64_t left = deadline - CLegacyStopwatch::Now();
        if (left <= 0)
            break;
        Pull(static_cast<int>(left));
    }
    return m_Input.size() >= count;
}

std::size_t CLegacyComPort::Take(std::uint8_t* bytes, std::size_t size)
{
    const std::size_t count = std::min(size, m_Input.size());
    std::copy_n(m_Input.begin(), count, bytes);
    m_Input.erase(m_Input.begin(), m_Input.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
}

void CLegacyComPort::Drop(std::size_t count)
{
    // An end past the queue would be undefined, so a larger count just empties it.
    m_Input.erase(m_Input.begin(),
                  m_Input.begin() + static_cast<std::ptrdiff_t>(std::min(count, m_Input.size())));
}

bool CLegacyComPort::Write(const std::uint8_t* bytes, std::size_t size)
{
    if (!m_Port.IsOpen())
        return false;
    // The line takes about one byte a millisecond; the base time-out covers the rest.
    return m_Port.Write(bytes, size, m_BaseTimeoutMs + static_cast<int>(size)) == size;
}

int CLegacyComPort::OutputQueued() const
{
    int count = 0;
    if (!m_Port.IsOpen() || ::ioctl(m_Port.GetDescriptor(), TIOCOUTQ, &count) != 0)
        return 0;
    return count;
}

// The time-out applies to each byte, not to the line. After a 1, the bytes received so far stay in
// line.
int CLegacyComPort::ReadLine(std::size_t maxCount, std::string& line)
{
    line.clear();
    std::size_t matched = 0;
    while (line.size() < maxCount)
    {
        if (!WaitQueued(1, m_BaseTimeoutMs))
            return 1;
        const char byte = static_cast<char>(m_Input.front());
        m_Input.pop_front();
        line.push_back(byte);
        // A mismatch may itself begin the terminator: for CR LF, the input CR CR LF gives 1, 1, 2.
        matched = !m_Terminator.empty() && byte == m_Terminator[matched] ? matched + 1
                  : !m_Terminator.empty() && byte == m_Terminator[0]     ? 1
                                                                         : 0;
        if (!m_Terminator.empty() && matched == m_Terminator.size())
        {
            line.resize(line.size() - m_Terminator.size());
            return 0;
        }
    }
    // A full line also returns 0. With maxCount 4 and CR LF, "ABCD" comes back whole, whereas "AB"
    // with its terminator comes back as "AB".
    return 0;
}

int CLegacyComPort::WriteLine(const std::string& text)
{
    if (!IsOpen())
        return -1;
    const std::string whole = text + m_Terminator;
    return Write(reinterpret_cast<const std::uint8_t*>(whole.data()), whole.size()) ? 0 : 1;
}
