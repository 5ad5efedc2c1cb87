#pragma once

// The older-line link on one COM port at 9600 8E1: modem detection and dialling, the native frame
// protocol (requests with their attempts, echo and foreign frames skipped, replies checked and
// delivered by LegacyFrameCodec) and the Modbus RTU variant on the same line.
//
// Requests are made one at a time from one thread; results are 0 on success and nonzero after the
// last failed attempt (-1 for a closed port or a missing or malformed reply).

#include "legacy_gateway/CLegacyComPort.h"
#include "legacy_gateway/LegacyFrameCodec.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CLegacySerialLink : public CLegacyComPort
{
public:
    static constexpr int DEFAULT_EXTRA_TRIES = 2;
    // ModbusRequest and ModbusWrite: the device answered with an exception (its code in status).
    static constexpr int MODBUS_EXCEPTION = 2;

    // Opens COM<portNumber> at 9600 8E1 with the terminator "\r\n" and finds out whether a modem
    // is on the line (then it dials and, once connected, every receive bound grows by the modem
    // extra time).
    explicit CLegacySerialLink(int portNumber, const dt_legacy_timing& timing = {});

    bool IsModemLine() const { return m_ModemExtraMs != 0; }
    int GetModemExtraMs() const { return m_ModemExtraMs; }
    // Extra tries of the following requests that take the link's count (2: three attempts).
    void SetExtraTries(int extraTries) { m_ExtraTries = extraTries; }
    int GetExtraTries() const { return m_ExtraTries; }

    // Writes one frame: stuffed, or as it is when raw (Modbus). On a direct line it pauses first
    // and waits for the echo of its own bytes. -1 when the port is closed.
    int SendFrame(const std::vector<std::uint8_t>& frame, bool raw);
    // Reads frames until the reply of the request described by expect came: 0 delivered, -1 none.
    int ReceiveReply(const LegacyFrameCodec::dt_reply_expect& expect);

    // Object numbers 0 to 0xFF and 0xFF00 to 0xFFFF; count bytes into destination.
    int ReadObject(std::uint8_t address, std::uint16_t object, std::uint8_t count, std::uint8_t* destination);
    // Writes two value bytes with the password word; status gets the device's status byte (0 when
    // it sent none).
    int WriteObjectWithPassword(std::uint8_t address, std::uint16_t object, std::uint16_t password,
                                const std::uint8_t* value, std::uint8_t* status);
    int ResetDevice(std::uint8_t address);
    int ResetFaultRecorder(std::uint8_t address);
    // Request 0x30: sub-command 1 to 5 with its arguments; the reply body (at most capacity bytes)
    // goes to destination and its length to delivered. To address 0xFF it is sent once unanswered.
    int RecorderCommand(std::uint8_t address, std::uint8_t subCommand, std::uint8_t record,
                        std::uint8_t channel, std::uint16_t block, std::uint8_t* destination,
                        std::size_t capacity, std::size_t* delivered);
    // Any native request: attempts in all, the reply as expect says (address 0xFF: sent once,
    // unanswered).
    int Request(std::uint8_t address, std::uint8_t code, const std::vector<std::uint8_t>& data,
                const LegacyFrameCodec::dt_reply_expect& expect, int attempts);
    // Sends a built frame once without waiting for a reply.
    int SendRaw(const std::vector<std::uint8_t>& frame, bool raw) { return SendFrame(frame, raw); }

    // Modbus: function 3 reads count (1 to 64) bytes of the registers of object; function 17 the
    // slave identity (count up to 6 bytes). Register data arrive as little-endian words, except
    // the file window (register 144), whose bytes come as on the wire.
    int ModbusRequest(std::uint8_t slave, std::uint16_t object, std::size_t count, std::uint8_t* destination,
                      std::uint8_t function, std::uint8_t* status, int extraTries);
    // Function 5 (coil on) or 6 (register value); four attempts.
    int ModbusWrite(std::uint8_t slave, std::uint16_t object, std::uint16_t value, std::uint8_t function,
                    std::uint8_t* status);
    // Sends the 0x10 clock broadcast (twelve data bytes) once.
    int ModbusBroadcast(const std::vector<std::uint8_t>& request);
    // Reads the reply of the request just sent: 0, -1 (none, short, bad CRC, wrong function or
    // count), or MODBUS_EXCEPTION.
    int ModbusReceive(const std::vector<std::uint8_t>& request, std::size_t expectedDataBytes,
                      LegacyFrameCodec::dt_modbus_reply& reply, std::uint8_t* status);

private:
    void DetectModem();
    // Takes count unstuffed bytes; false when a byte did not come in time.
    bool TakeUnstuffed(std::uint8_t* bytes, std::size_t count, int byteWaitMs);
    // Discards a garbled line until it has been quiet for the bound; always fails the attempt.
    void Resynchronise();

    int m_ModemExtraMs = 0;
    int m_ExtraTries = DEFAULT_EXTRA_TRIES;
    CLegacyStopwatch m_Stopwatch;
};
