#pragma once

// The COM port of the older-line link: "COMn" opened through the termios layer in raw mode at the
// line's settings, with the received bytes kept in an input queue of its own so that the link can
// count them, look at them and take them as the line's protocol needs. A hang-up or a vanished
// device closes the port; every later operation then fails as on a port that never opened.
//
// The link's thread reads and writes; IsLineAlive may run on another thread at the same time and
// shares a lock with Close.

#include "legacy_gateway/CLegacyStopwatch.h"
#include "platform/serial/CSerialPort.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

class CLegacyComPort
{
public:
    // Opens COM<portNumber> (a negative number opens nothing); parity is a letter: e, o, n (m,
    // mark, is taken as even: termios has no mark parity on every line).
    CLegacyComPort(int portNumber, unsigned baudRate, int dataBits, char parity, int stopBits,
                   const std::string& terminator, const dt_legacy_timing& timing);
    virtual ~CLegacyComPort();
    CLegacyComPort(const CLegacyComPort&) = delete;
    CLegacyComPort& operator=(const CLegacyComPort&) = delete;

    bool IsOpen() const;
    // 0 after a successful open; 2 no such port, 5 in use, else the errno of the failure.
    int GetOpenError() const { return m_OpenError; }
    // True while the port is open, its line settings can be read and the line has not hung up.
    bool IsLineAlive() const;
    void Close();

    // Discards what waits in both directions, the input queue included.
    void Purge();
    // The received bytes waiting (what the line holds is taken into the queue first).
    std::size_t Queued();
    // Waits until at least count bytes wait or timeoutMs passed; true when they are there.
    bool WaitQueued(std::size_t count, int timeoutMs);
    // Takes up to size bytes from the front of the queue; the count taken.
    std::size_t Take(std::uint8_t* bytes, std::size_t size);
    // The byte at that position of the queue (it must wait there).
    std::uint8_t At(std::size_t index) const { return m_Input[index]; }
    void Drop(std::size_t count);
    // Writes all bytes; false when the port is closed or the line took fewer.
    bool Write(const std::uint8_t* bytes, std::size_t size);
    // Bytes the driver has not sent yet.
    int OutputQueued() const;

    // A text line up to the terminator (cut off) or maxCount bytes: 0; 1 when a byte did not come
    // within the base time-out.
    int ReadLine(std::size_t maxCount, std::string& line);
    // 0, 1 when the line did not take the text in time, -1 when the port is closed.
    int WriteLine(const std::string& text);

    int GetBaseTimeout() const { return m_BaseTimeoutMs; }
    void SetBaseTimeout(int milliseconds) { m_BaseTimeoutMs = milliseconds; }
    const dt_legacy_timing& Timing() const { return m_Timing; }

private:
    // Moves what the line holds into the queue, waiting at most timeoutMs for the first byte.
    void Pull(int timeoutMs);

    mutable std::mutex m_Mutex;
    CSerialPort m_Port;
    int m_OpenError = 0;
    std::deque<std::uint8_t> m_Input;
    std::string m_Terminator;
    int m_BaseTimeoutMs;
    dt_legacy_timing m_Timing;
};
