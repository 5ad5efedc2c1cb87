#pragma once

// A serial port of the workstation, opened by its "COMn" name (the device path comes from the COM
// port mapping of ComPortInfo) in raw mode and for this program alone: the descriptor carries
// TIOCEXCL and an flock, so a second program gets "in use" instead of interleaving its bytes.
// Reads and writes are bounded in time; nothing blocks without limit except a read that is given
// no time-out, and that one ends when the wake-up descriptor becomes readable.
//
// Open results follow the codes the callers report: 0 open, 2 no such port (an unbound name, a
// path that does not exist or whose device does not answer), 5 in use by another program; any
// other failure gives its errno, and its text is kept in GetErrorText.

#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <string>

enum class SerialParity
{
    none,
    even,
    odd,
};

struct dt_serial_settings
{
    unsigned baudRate = 57600;
    int dataBits = 8; // 5 to 8
    SerialParity parity = SerialParity::none;
    int stopBits = 1; // 1 or 2
};

class CSerialPort
{
public:
    static constexpr int OPEN_NO_SUCH_PORT = 2;
    static constexpr int OPEN_IN_USE = 5;

    // Bits of TakeLineErrors.
    static constexpr unsigned LINE_ERROR_PARITY = 1;
    static constexpr unsigned LINE_ERROR_FRAMING = 2;
    static constexpr unsigned LINE_ERROR_OVERRUN = 4;

    CSerialPort() = default;
    ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Opens the port of that COM name in raw mode (8N1 at the speed the device had); see above for
    // the result. An open port is closed first.
    int Open(const std::string& portName);
    void Close();
    bool IsOpen() const { return m_Descriptor >= 0; }
    int GetDescriptor() const { return m_Descriptor; }
    const std::string& GetDevicePath() const { return m_DevicePath; }
    // The text of the last failure of Open or Configure; empty after a success.
    const std::string& GetErrorText() const { return m_ErrorText; }

    // Applies speed and character format (receiver on, no flow control, no parity check) and
    // purges both directions. 0, or the errno: EINVAL for a speed, a number of data bits or stop
    // bits the line cannot take, EBADF for a closed port.
    int Configure(const dt_serial_settings& settings);
    static bool IsSupportedBaudRate(unsigned baudRate);
    // The settings Configure applies, over the device's current ones; false for a format the
    // table lacks. (A pseudo-terminal keeps 8 bits without parity whatever it is given.)
    static bool ApplyLineSettings(termios& settings, const dt_serial_settings& line);
    // Discards what waits in both directions.
    void Purge();
    // Sets DTR and RTS where the device has modem lines (a pseudo-terminal has none).
    void SetModemLines(bool dtr, bool rts);

    // Waits up to timeoutMs (-1: without limit) for received bytes, or until wakeDescriptor (when
    // not -1) becomes readable, and reads at most size of them. The count read; 0 when the time
    // ran out or the wake-up came; -1 when the line has gone (hang-up, device error; errno set).
    ssize_t Read(std::uint8_t* bytes, std::size_t size, int timeoutMs, int wakeDescriptor = -1);
    // Writes as much of the bytes as the line takes within timeoutMs; the count written. What is
    // not written by then is dropped.
    std::size_t Write(const std::uint8_t* bytes, std::size_t size, int timeoutMs);

    // The line errors the device counted since the previous call (LINE_ERROR_... bits); always 0
    // on a device that does not count them, such as a pseudo-terminal.
    unsigned TakeLineErrors();

private:
    int Fail(int result, int errorNumber);

    int m_Descriptor = -1;
    std::string m_DevicePath;
    std::string m_ErrorText;
    bool m_HaveErrorCounts = false;
    int m_ParityErrors = 0;
    int m_FramingErrors = 0;
    int m_Overruns = 0;
};
