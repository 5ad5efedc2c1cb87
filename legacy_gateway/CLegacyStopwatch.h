#pragma once

// The clock of the older-line link and the time bounds of its waits. Waits sleep in poll; nothing
// spins. The bounds live in one record so that tests can shorten them.

#include <cstdint>

struct dt_legacy_timing
{
    int baseTimeoutMs = 500;        // a text line's byte, the reply body (plus its length in ms)
    int modemSetupTimeoutMs = 2000; // the base time-out while the modem is set up
    int modemExtraMs = 5000;        // added to every receive bound once a modem connected
    int dialTimeoutMs = 60000;      // the modem's answer to the dial command
    int headerWaitMs = 60;          // the first four bytes of a reply
    int resyncQuietMs = 120;        // a garbled line must be quiet this long before the attempt fails
    int headerStuffMs = 70;         // the byte after a stuffed 0x5A of the header
    int modbusReplyMs = 90;         // a whole Modbus reply
    int directPauseMs = 5;          // the pause before each frame on a direct line
    int echoSlackMs = 30;           // added to the image length (ms) for the drain and the echo
    int echoSettleMs = 3;           // when nothing came back yet, a direct line listens this long
    int readBackMs = 1000;          // a written value is read back until it shows or this passed
};

class CLegacyStopwatch
{
public:
    CLegacyStopwatch() { Start(); }

    void Start();
    // Milliseconds since Start.
    std::int64_t Elapsed() const;
    // Sleeps that many milliseconds.
    static void Wait(int milliseconds);
    static std::int64_t Now();

private:
    std::int64_t m_Start = 0;
};
