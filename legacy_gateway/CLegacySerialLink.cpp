/*
 * Carries requests to the devices over one serial port, in the native framing and in Modbus, and
 * checks what comes back. Both framings go out through SendFrame, which deals with pauses and the
 * echo; ReceiveReply then reads native replies and ModbusReceive the Modbus ones. The constructor
 * first finds out whether a modem answers, and the resulting m_ModemExtraMs is shared state: zero
 * means a direct line with echo, other values lengthen the waits. Request, ModbusRequest and
 * ModbusWrite wrap sending and receiving in a retry loop that stops once the port is closed.
 * Results are 0, -1 or, on Modbus, MODBUS_EXCEPTION.
 */
#include "legacy_gateway/CLegacySerialLink.h"

#include <algorithm>
#include <cstring>
#include <string>

using namespace LegacyFrameCodec;

namespace
{

// Counts all attempts including the first, unlike the extra tries used for reads.
constexpr int WRITE_ATTEMPTS = 4;
// Frames skipped (echo, requests, late or foreign replies) before one reply attempt gives up.
constexpr int MAX_SKIPPED_FRAMES = 4;
// 64 bytes are 32 registers in one read.
constexpr std::size_t MAX_MODBUS_BYTES = 64;

// The search is case-sensitive, which is why callers pass several spellings.
bool Contains(const std::string& line, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&](const char* word) { return line.find(word) != std::string::npos; });
}

std::uint8_t Low(std::uint16_t word)
{
    return static_cast<std::uint8_t>(word & 0xFF);
}
std::uint8_t High(std::uint16_t word)
{
    return static_cast<std::uint8_t>(word >> 8);
}

} // namespace

// With a modem on the line, construction can last as long as the dial timeout.
CLegacySerialLink::CLegacySerialLink(int portNumber, const dt_legacy_timing& timing)
    : CLegacyComPort(portNumber, 9600, 8, 'e', 1, "\r\n", timing)
{
    if (IsOpen())
        DetectModem();
}

// Probes for a modem and lets it dial. Without an OK nothing more is sent and m_ModemExtraMs is
// left alone, so the line goes on being treated as a direct one.
void CLegacySerialLink::DetectModem()
{
    const dt_legacy_timing& timing = Timing();
    SetBaseTimeout(timing.baseTimeoutMs);
    std::string line;
    // Whatever the line delivers on its own is drained first.
    for (int lines = 0; lines < 100 && ReadLine(99, line) == 0; ++lines)
    {
    }
    WriteLine("AT");
    bool ok = false;
    // Reads on past lines without an OK, such as the modem's echo of the command, up to 100 lines.
    for (int lines = 0; lines < 100 && !ok && ReadLine(99, line) == 0; ++lines)
        ok = Contains(line, {"OK", "ok", "Ok"});
    if (ok)
    {
        // The setup timeout applies to the modem dialogue alone; the base timeout comes back at
        // the end of this block. The answers to the two setup commands are read but not evaluated.
        SetBaseTimeout(timing.modemSetupTimeoutMs);
        WriteLine("ATZ0");
        ReadLine(99, line);
        WriteLine("ATS2=90");
        ReadLine(99, line);
        WriteLine("ATX3DT");
        const CLegacyStopwatch dial;
        // Cleared so that a setup answer is not taken for the result of dialling.
        line.clear();
        while (dial.Elapsed() <= timing.dialTimeoutMs && IsOpen())
        {
            if (ReadLine(99, line) == 0 &&
                Contains(line, {"CONNECT", "connect", "BUSY", "busy", "NO CARRIER", "no carrier"}))
                break;
        }
        // Busy, no carrier and a timeout all leave the line in direct mode.
        if (Contains(line, {"CONNECT", "connect"}))
            m_ModemExtraMs = timing.modemExtraMs;
        SetBaseTimeout(timing.baseTimeoutMs);
    }
}

// Sends one frame, stuffed for the native protocol or raw for Modbus, and on a direct line waits
// for its echo to come in. The echo is not removed here; the receiving methods deal with it.
int CLegacySerialLink::SendFrame(const std::vector<std::uint8_t>& frame, bool raw)
{
    if (!IsOpen())
        return -1;
    const dt_legacy_timing& timing = Timing();
    const bool direct = m_ModemExtraMs == 0;
    if (direct)
        CLegacyStopwatch::Wait(timing.directPauseMs);
    // Bytes left from an earlier exchange must go before sending, or they could be read as the
    // start of this reply.
    Purge();
    std::vector<std::uint8_t> image = raw ? frame : Stuff(frame);
    if (image.size() > MAX_LINE_IMAGE)
        image.resize(MAX_LINE_IMAGE);
    m_Stopwatch.Start();
    // A write that fails on an open port still returns 0. The callers that expect a reply then
    // miss it and repeat the request.
    if (!Write(image.data(), image.size()))
        return IsOpen() ? 0 : -1;
    if (direct)
    {
        // Allows one millisecond per byte plus the slack, so a 20-byte frame gets 20 ms plus
        // slack.
        const std::int64_t bound = static_cast<std::int64_t>(image.size()) + timing.echoSlackMs;
        while (OutputQueued() > 0 && m_Stopwatch.Elapsed() < bound)
            CLegacyStopwatch::Wait(1);
        // Waits for a first byte if nothing was heard, or for the rest of an echo that has begun.
        // The results are not checked, so a line without an echo works as well, just later.
        if (Queued() == 0)
            WaitQueued(1, timing.echoSettleMs);
        else if (Queued() < image.size())
            WaitQueued(image.size(),
                       static_cast<int>(std::max<std::int64_t>(bound - m_Stopwatch.Elapsed(), 0)));
    }
    return 0;
}

// Delivers count bytes with the stuffing removed; more bytes than that may leave the queue.
// START_BYTE, STUFF_BYTE, x with a count of 2 yields START_BYTE, x.
bool CLegacySerialLink::TakeUnstuffed(std::uint8_t* bytes, std::size_t count, int byteWaitMs)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!WaitQueued(1, byteWaitMs) || Take(bytes + i, 1) != 1)
            return false;
        if (bytes[i] != START_BYTE)
            continue;
        // The byte after a START_BYTE must be seen before going on, even at the end of the count;
        // otherwise a stuffing byte would stay queued and be read as data by the next call. At
        // only looks, so any other byte remains.
        if (!WaitQueued(1, byteWaitMs))
            return false;
        if (At(0) == STUFF_BYTE)
            Drop(1);
    }
    return true;
}

// Discards input until the line is quiet. The quiet time runs from the start of the call: with 50
// ms and a byte at 40 ms it waits 10 ms more. After that, one millisecond without a byte is
// enough.
void CLegacySerialLink::Resynchronise()
{
    const dt_legacy_timing& timing = Timing();
    const int quiet = m_ModemExtraMs + timing.resyncQuietMs;
    // A line that never falls quiet still ends the attempt: after the longest frame's time.
    const int longest = quiet + GetBaseTimeout() + static_cast<int>(MAX_LINE_IMAGE);
    const CLegacyStopwatch since;
    for (;;)
    {
        Drop(Queued());
        const std::int64_t elapsed = since.Elapsed();
        if (elapsed >= longest || !IsOpen())
            return;
        if (!WaitQueued(1, static_cast<int>(std::max<std::int64_t>(quiet - elapsed, 1))) &&
            since.Elapsed() >= quiet)
            return;
    }
}

// Reads one native frame: start byte, three header bytes with the body length in the second, the
// body and a two-byte CRC, low byte first. Timeouts, a wrong start and a wrong CRC fail the
// attempt; a valid frame that is not the wanted reply is passed over and the next one read.
int CLegacySerialLink::ReceiveReply(const dt_reply_expect& expect)
{
    if (!IsOpen())
        return -1;
    const dt_legacy_timing& timing = Timing();
    for (int pass = 0; pass <= MAX_SKIPPED_FRAMES; ++pass)
    {
        if (expect.status != nullptr)
            *expect.status = 0;
        // Four bytes are the start byte and the header. Stuffing can make the header longer, so
        // TakeUnstuffed waits for further bytes itself.
        if (!WaitQueued(4, m_ModemExtraMs + timing.headerWaitMs))
            return -1;
        if (At(0) != START_BYTE)
        {
            // The position within the stream is lost, so the rest is drained before the caller
            // sends again.
            Resynchronise();
            return -1;
        }
        Drop(1);
        std::uint8_t header[3];
        if (!TakeUnstuffed(header, 3, m_ModemExtraMs + timing.headerStuffMs))
            return -1;
        const std::size_t n = header[1];
        if (!WaitQueued(n + 2, GetBaseTimeout() + static_cast<int>(n) + 2 + m_ModemExtraMs))
            return -1;
        // A length byte of 255 plus two CRC bytes needs 257 bytes.
        std::uint8_t body[258];
        if (!TakeUnstuffed(body, n + 2, GetBaseTimeout() + m_ModemExtraMs))
            return -1;
        // The header's CRC is the start value for the body, giving one CRC over both. It covers
        // the unstuffed bytes.
        const std::uint16_t crc = Crc(body, n, Crc(header, 3));
        if (body[n] != Low(crc) || body[n + 1] != High(crc))
            return -1;
        switch (DeliverNativeReply(header[0], header[2], body, n, expect))
        {
        case FrameVerdict::delivered:
            return 0;
        case FrameVerdict::failed:
            return -1;
        case FrameVerdict::skipped:
            break;
        }
    }
    return -1;
}

// Builds the frame once and repeats sending and receiving until a reply fits. Address and code in
// expect are overwritten, so callers need not set them.
int CLegacySerialLink::Request(std::uint8_t address, std::uint8_t code, const std::vector<std::uint8_t>& data,
                               const dt_reply_expect& expect, int attempts)
{
    if (!IsOpen())
        return -1;
    const std::vector<std::uint8_t> frame = BuildNativeFrame(address, code, data);
    // A broadcast is sent once, with no reply awaited and no repeat.
    if (address == BROADCAST_ADDRESS)
        return SendFrame(frame, false);
    dt_reply_expect reply = expect;
    reply.address = address;
    reply.code = code;
    int result = -1;
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        result = SendFrame(frame, false);
        if (result == 0)
            result = ReceiveReply(reply);
        if (result == 0 || !IsOpen())
            break;
    }
    return result;
}

// The object number travels as a single byte, and its range picks the code: 0x0012 goes out as
// 0x12 with code 0x02, 0xFF12 as 0x12 with code 0x03. Numbers between the two ranges cannot be
// expressed and are refused.
int CLegacySerialLink::ReadObject(std::uint8_t address, std::uint16_t object, std::uint8_t count,
                                  std::uint8_t* destination)
{
    if (object > 0xFF && object < 0xFF00)
        return -1;
    dt_reply_expect expect;
    expect.destination = destination;
    expect.count = count;
    expect.object = Low(object);
    return Request(address, object <= 0xFF ? 0x02 : 0x03, {Low(object), count}, expect, m_ExtraTries + 1);
}

// Writes one two-byte value, so value must point to at least two bytes. The two bytes of the reply
// are received into a local buffer and not compared with the value.
int CLegacySerialLink::WriteObjectWithPassword(std::uint8_t address, std::uint16_t object,
                                               std::uint16_t password, const std::uint8_t* value,
                                               std::uint8_t* status)
{
    if (status != nullptr)
        *status = 0;
    if (object > 0xFF && object < 0xFF00)
        return -1;
    std::uint8_t echoed[2] = {};
    dt_reply_expect expect;
    expect.destination = echoed;
    expect.count = 2;
    expect.status = status;
    return Request(address, 0x09, {Low(object), Low(password), High(password), value[0], value[1]}, expect,
                   WRITE_ATTEMPTS);
}

int CLegacySerialLink::ResetDevice(std::uint8_t address)
{
    return Request(address, 0x08, {}, {}, WRITE_ATTEMPTS);
}

int CLegacySerialLink::ResetFaultRecorder(std::uint8_t address)
{
    return Request(address, 0x20, {}, {}, WRITE_ATTEMPTS);
}

int CLegacySerialLink::RecorderCommand(std::uint8_t address, std::uint8_t subCommand, std::uint8_t record,
                                       std::uint8_t channel, std::uint16_t block, std::uint8_t* destination,
                                       std::size_t capacity, std::size_t* delivered)
{
    std::vector<std::uint8_t> data;
    if (subCommand == 2)
        data = {subCommand, record};
    else if (subCommand == 3)
        data = {subCommand, record, channel, Low(block), High(block)};
    else
        data = {subCommand};
    // Without a destination (a trigger, a delete) the body is read and dropped.
    std::uint8_t scratch[256];
    std::size_t ignored = 0;
    dt_reply_expect expect;
    expect.destination = destination != nullptr ? destination : scratch;
    expect.count = destination != nullptr ? capacity : sizeof scratch;
    expect.delivered = delivered != nullptr ? delivered : &ignored;
    return Request(address, 0x30, data, expect, m_ExtraTries + 1);
}

// Reads count bytes from holding registers or the slave identification. The destination is written
// on success alone and must hold count bytes.
int CLegacySerialLink::ModbusRequest(std::uint8_t slave, std::uint16_t object, std::size_t count,
                                     std::uint8_t* destination, std::uint8_t function, std::uint8_t* status,
                                     int extraTries)
{
    if (status != nullptr)
        *status = 0;
    if (!IsOpen())
        return -1;
    // A count the reply could not carry fails before anything is sent.
    if (count < 1 || count > MAX_MODBUS_BYTES || (function == MODBUS_REPORT_SLAVE_ID && count > 6))
        return -1;
    std::vector<std::uint8_t> request;
    std::size_t dataBytes = 0;
    const std::uint16_t reg = ModbusRegisterOf(object);
    if (function == MODBUS_REPORT_SLAVE_ID)
        request = BuildModbusRequest({slave, MODBUS_REPORT_SLAVE_ID});
    else if (function == MODBUS_READ_HOLDING)
    {
        // Registers are read whole, so an odd count is rounded up: 5 bytes ask for 3 registers, 6
        // bytes arrive and 5 are copied.
        const std::uint16_t quantity = static_cast<std::uint16_t>((count + 1) / 2);
        dataBytes = quantity * 2u;
        request = BuildModbusRequest(
            {slave, MODBUS_READ_HOLDING, High(reg), Low(reg), High(quantity), Low(quantity)});
    }
    else
        return -1;
    int result = -1;
    for (int attempt = 0; attempt <= extraTries; ++attempt)
    {
        dt_modbus_reply reply;
        result = SendFrame(request, true);
        if (result == 0)
            result = ModbusReceive(request, dataBytes, reply, status);
        if (result == 0)
        {
            const std::vector<std::uint8_t>& bytes =
                function == MODBUS_REPORT_SLAVE_ID ? reply.identityBytes : reply.registerBytes;
            std::vector<std::uint8_t> words = bytes;
            // Registers arrive high byte first and are turned to low byte first: 300 comes as 01
            // 2C and is handed on as 2C 01. The file window keeps its order because it carries a
            // stream of file bytes, not numbers.
            if (function == MODBUS_REPORT_SLAVE_ID || reg != MODBUS_FILE_WINDOW_REGISTER)
                for (std::size_t i = 0; i + 1 < words.size(); i += 2)
                    std::swap(words[i], words[i + 1]);
            std::memcpy(destination, words.data(), count);
            return 0;
        }
        // An exception is an answer from the device, so repeating the request is pointless.
        if (result == MODBUS_EXCEPTION || !IsOpen())
            break;
    }
    return result;
}

// Writes one coil or one register; both requests have the same layout of register and value. The
// reply carries no data to hand on, and status receives the code if the device answers with an
// exception.
int CLegacySerialLink::ModbusWrite(std::uint8_t slave, std::uint16_t object, std::uint16_t value,
                                   std::uint8_t function, std::uint8_t* status)
{
    if (status != nullptr)
        *status = 0;
    if (!IsOpen())
        return -1;
    if (function != MODBUS_WRITE_COIL && function != MODBUS_WRITE_REGISTER)
        return -1;
    const std::uint16_t reg = ModbusRegisterOf(object);
    const std::vector<std::uint8_t> request =
        BuildModbusRequest({slave, function, High(reg), Low(reg), High(value), Low(value)});
    int result = -1;
    for (int attempt = 0; attempt < WRITE_ATTEMPTS; ++attempt)
    {
        dt_modbus_reply reply;
        result = SendFrame(request, true);
        if (result == 0)
            result = ModbusReceive(request, 0, reply, status);
        if (result == 0 || result == MODBUS_EXCEPTION || !IsOpen())
            break;
    }
    return result;
}

// The caller supplies address, function and data. No reply is awaited, so 0 says nothing about
// whether a device acted on it.
int CLegacySerialLink::ModbusBroadcast(const std::vector<std::uint8_t>& request)
{
    return SendFrame(BuildModbusRequest(request), true);
}

// Takes one Modbus reply off the line, with the echo of the request before it if there is one. The
// request is needed both to recognise the echo and to know how long the reply must be.
int CLegacySerialLink::ModbusReceive(const std::vector<std::uint8_t>& request, std::size_t expectedDataBytes,
                                     dt_modbus_reply& reply, std::uint8_t* status)
{
    if (!IsOpen())
        return -1;
    const std::uint8_t function = request[1];
    std::size_t expected = 0;
    switch (function)
    {
    case MODBUS_READ_HOLDING:
        // Address, function, byte count and two CRC bytes surround the data: 32 bytes make a reply
        // of 37.
        expected = expectedDataBytes + 5;
        break;
    case MODBUS_REPORT_SLAVE_ID:
        expected = 13;
        break;
    default:
        // A write is answered with address, function, register, value and CRC: 1 + 1 + 2 + 2 + 2 =
        // 8 bytes.
        expected = 8;
        break;
    }
    CLegacyStopwatch::Wait(1);
    const int bound = m_ModemExtraMs + Timing().modbusReplyMs;
    const CLegacyStopwatch since;
    // The waits below share one time budget; each gets what the earlier ones left, down to 0.
    const auto left = [&] { return static_cast<int>(std::max<std::int64_t>(bound - since.Elapsed(), 0)); };
    const auto startsWithRequest = [&]
    {
        if (Queued() < request.size())
            return false;
        for (std::size_t i = 0; i < request.size(); ++i)
            if (At(i) != request[i])
                return false;
        return true;
    };
    // A direct line hears its own request first. A write's reply equals the request, so the
    // echo is taken off only when a reply follows it.
    WaitQueued(std::min(expected, request.size()), left());
    if (m_ModemExtraMs == 0 && startsWithRequest())
    {
        const bool replyMayEqualRequest = expected == request.size();
        // Five bytes are the shortest reply, an exception. If they do not follow a write in time,
        // the one copy present is kept and read as the reply.
        if (!replyMayEqualRequest || WaitQueued(request.size() + 5, left()))
            Drop(request.size());
    }
    // An exception reply is five bytes long; anything else must come whole.
    WaitQueued(5, left());
    // Exception replies carry the function code with its top bit set. Shortening the expected
    // length keeps the next wait from running to the end of the budget.
    if (Queued() >= 2 && At(1) >= 0x81)
        expected = 5;
    WaitQueued(expected, left());
    // The buffer never exceeds what has arrived, so a short reply shows in its size and is refused
    // below.
    std::vector<std::uint8_t> bytes(std::min(Queued(), expected));
    Take(bytes.data(), bytes.size());
    if (bytes.size() < expected ||
        !ParseModbusReply(bytes.data(), bytes.size(), function, expectedDataBytes, reply))
        return -1;
    if (reply.function >= 0x81)
    {
        if (status != nullptr)
            *status = reply.exception;
        return MODBUS_EXCEPTION;
    }
    return 0;
}
