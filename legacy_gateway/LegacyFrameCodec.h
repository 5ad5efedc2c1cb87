#pragma once

// The older relay line's two framings, without the line: the native frame (start byte 0x5A,
// address, length, code, data, CRC-16/MODBUS; every later 0x5A followed by a stuffed 0xFD) and the
// Modbus RTU request and reply. The link (CLegacySerialLink) moves the bytes; what a reply may
// deliver into the caller's buffer is decided here, so that the rules can be tested and fuzzed
// without a port.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace LegacyFrameCodec
{

constexpr std::uint8_t START_BYTE = 0x5A;
constexpr std::uint8_t STUFF_BYTE = 0xFD;
constexpr std::uint8_t BROADCAST_ADDRESS = 0xFF;
constexpr std::size_t MAX_LINE_IMAGE = 1020;
// A 0x92 item fills one slot of the destination.
constexpr std::size_t ITEM_SLOT_SIZE = 8;

// CRC-16/MODBUS (reflected polynomial 0xA001, initial value 0xFFFF, no final XOR).
constexpr std::uint16_t CRC_INITIAL = 0xFFFF;
std::uint16_t UpdateCrc(std::uint16_t crc, std::uint8_t byte);
std::uint16_t Crc(const std::uint8_t* bytes, std::size_t size, std::uint16_t crc = CRC_INITIAL);

// A native frame before stuffing: start, address, length, code, data, CRC low byte first.
std::vector<std::uint8_t> BuildNativeFrame(std::uint8_t address, std::uint8_t code,
                                           const std::vector<std::uint8_t>& data);
// The line image of a frame: every 0x5A after the first byte followed by 0xFD; cut at 1020 bytes.
std::vector<std::uint8_t> Stuff(const std::vector<std::uint8_t>& frame);

// What a request expects of its reply, and where the reply's data go.
struct dt_reply_expect
{
    std::uint8_t address = 0; // the request's slave address: a frame of another one is not the reply
    std::uint8_t code = 0;    // the request's function code; the reply carries it with bit 7 set
    int object = -1;          // an object read: the low byte of its number, which 0x82/0x83 repeat
    std::uint8_t* destination = nullptr;
    // Bytes the reply must deliver (for 0x92: the number of 8-byte slots the items may fill).
    std::size_t count = 0;
    // Where not null, a reply may deliver fewer than count bytes (0xB0 records vary in length);
    // the number delivered goes there.
    std::size_t* delivered = nullptr;
    std::uint8_t* status = nullptr; // the device's status byte, where the reply has one
};

enum class FrameVerdict
{
    delivered, // the reply of the request: its data were copied
    skipped,   // an echo, a request or a frame of another address or code: not this request's reply
    failed,    // this request's reply, but malformed (wrong length for its code, bad item list)
};

// Delivers the unstuffed frame header (address, length n, code) and body (n data bytes; the CRC
// was checked by the caller) as the reply of the request described by expect.
FrameVerdict DeliverNativeReply(std::uint8_t address, std::uint8_t code, const std::uint8_t* data,
                                std::size_t n, const dt_reply_expect& expect);

// Modbus RTU ----------------------------------------------------------------------------------

constexpr std::uint8_t MODBUS_READ_HOLDING = 3;
constexpr std::uint8_t MODBUS_WRITE_COIL = 5;
constexpr std::uint8_t MODBUS_WRITE_REGISTER = 6;
constexpr std::uint8_t MODBUS_WRITE_MULTIPLE = 16;
constexpr std::uint8_t MODBUS_REPORT_SLAVE_ID = 17;
// Register 144 is the recorder's file window: its bytes are delivered as they came.
constexpr std::uint16_t MODBUS_FILE_WINDOW_REGISTER = 144;

// Object numbers 0 and 1 are their own register; any larger one is sent as half of it.
std::uint16_t ModbusRegisterOf(std::uint16_t objectNumber);
// A request with its CRC appended low byte first.
std::vector<std::uint8_t> BuildModbusRequest(std::vector<std::uint8_t> body);

// What a Modbus reply delivers.
struct dt_modbus_reply
{
    std::uint8_t function = 0;
    std::uint8_t exception = 0;              // the exception code of a reply 0x81 to 0xFF
    std::vector<std::uint8_t> registerBytes; // functions 3 and 4, as on the wire
    std::uint16_t echoedValue = 0;           // functions 5 and 6
    std::vector<std::uint8_t> identityBytes; // function 17: bytes 5 to 10 as on the wire
};

// Checks a whole reply of the expected function: its length, CRC and, for a read, a byte count
// equal to the one asked for (expectedDataBytes). False for anything else; an exception reply is
// true with its code.
bool ParseModbusReply(const std::uint8_t* bytes, std::size_t size, std::uint8_t expectedFunction,
                      std::size_t expectedDataBytes, dt_modbus_reply& reply);

} // namespace LegacyFrameCodec
