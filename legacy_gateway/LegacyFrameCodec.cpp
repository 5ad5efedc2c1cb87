/*
 * Builds and checks the frames of both framings and keeps no state between calls. A native request
 * goes through BuildNativeFrame and then Stuff; its reply reaches DeliverNativeReply already
 * unstuffed and CRC-checked, to be matched against dt_reply_expect and copied to the caller. On
 * the Modbus side BuildModbusRequest adds the CRC, and ParseModbusReply checks it itself.
 */
#include "legacy_gateway/LegacyFrameCodec.h"

#include <algorithm>
#include <cstring>

namespace LegacyFrameCodec
{

std::uint16_t UpdateCrc(std::uint16_t crc, std::uint8_t byte)
{
    // Bits leave at the low end, as the reflected polynomial needs: 0x0001 shifts to 0 and becomes
    // 0xA001, while 0x0002 just becomes 0x0001.
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
        crc = (crc & 1) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                             : static_cast<std::uint16_t>(crc >> 1);
    return crc;
}

std::uint16_t Crc(const std::uint8_t* bytes, std::size_t size, std::uint16_t crc)
{
    for (std::size_t i = 0; i < size; ++i)
        crc = UpdateCrc(crc, bytes[i]);
    return crc;
}

namespace
{

// Covers the bytes from index from to the end. For 01 03 00 00 00 01 the CRC is 0x0A84, appended
// as 84 0A.
void AppendCrc(std::vector<std::uint8_t>& frame, std::size_t from)
{
    const std::uint16_t crc = Crc(frame.data() + from, frame.size() - from);
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
}

// With delivered set, count is an upper limit; without it the size must match. For count 4, a
// reply of 3 bytes passes only in the first case. Nothing is copied on failure.
bool CopyExact(const std::uint8_t* from, std::size_t size, const dt_reply_expect& expect)
{
    if (expect.delivered != nullptr)
    {
        if (size > expect.count)
            return false;
        *expect.delivered = size;
    }
    else if (size != expect.count)
        return false;
    if (size > 0)
        std::memcpy(expect.destination, from, size);
    return true;
}

// A zero status is not stored, so the caller has to preset its variable to 0 to tell success from
// a leftover value.
void StoreStatus(std::uint8_t status, const dt_reply_expect& expect)
{
    if (status != 0 && expect.status != nullptr)
        *expect.status = status;
}

} // namespace

std::vector<std::uint8_t> BuildNativeFrame(std::uint8_t address, std::uint8_t code,
                                           const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> frame;
    frame.reserve(data.size() + 6);
    frame.push_back(START_BYTE);
    frame.push_back(address);
    frame.push_back(static_cast<std::uint8_t>(data.size()));
    frame.push_back(code);
    frame.insert(frame.end(), data.begin(), data.end());
    // The start byte is outside the CRC. One data byte makes a frame of seven bytes.
    AppendCrc(frame, 1);
    return frame;
}

std::vector<std::uint8_t> Stuff(const std::vector<std::uint8_t>& frame)
{
    std::vector<std::uint8_t> image;
    image.reserve(frame.size() + 8);
    for (std::size_t i = 0; i < frame.size() && image.size() < MAX_LINE_IMAGE; ++i)
    {
        image.push_back(frame[i]);
        // The first byte stays bare, so a 5A without FD behind it marks a frame start: 5A 01 5A
        // goes out as 5A 01 5A FD.
        if (i > 0 && frame[i] == START_BYTE && image.size() < MAX_LINE_IMAGE)
            image.push_back(STUFF_BYTE);
    }
    return image;
}

FrameVerdict DeliverNativeReply(std::uint8_t address, std::uint8_t code, const std::uint8_t* data,
                                std::size_t n, const dt_reply_expect& expect)
{
    // A request (on a direct line the echo of our own), a late reply to an earlier request or the
    // answer of another slave is not this request's reply.
    if ((code & 0x80) == 0 || code != (expect.code | 0x80) || address != expect.address)
        return FrameVerdict::skipped;
    const auto verdict = [](bool ok) { return ok ? FrameVerdict::delivered : FrameVerdict::failed; };
    switch (code)
    {
    case 0x82:
    case 0x83:
        // Byte 0 repeats the object number: another one is the late reply of an earlier read.
        if (n >= 1 && expect.object >= 0 && data[0] != expect.object)
            return FrameVerdict::skipped;
        // The object byte is not data: a read of 2 bytes needs n = 3.
        return verdict(n >= 1 && CopyExact(data + 1, n - 1, expect));
    case 0x84:
    case 0x88:
    case 0x91:
    case 0xA0:
        return FrameVerdict::delivered;
    case 0x89:
    case 0xA9:
        if (n < 2)
            return FrameVerdict::failed;
        StoreStatus(data[1], expect);
        // A refused write may answer its status alone.
        if (code == 0x89 && n == 2 && data[1] != 0)
            return FrameVerdict::delivered;
        return verdict(CopyExact(data + 2, n - 2, expect));
    case 0xA3:
        if (n < 2)
            return FrameVerdict::failed;
        // Bit 7 is masked off before the zero test, so 0x80 counts as no status.
        StoreStatus(data[1] & 0x7F, expect);
        return verdict(CopyExact(data + 2, n - 2, expect));
    case 0x99:
        if (n < 3)
            return FrameVerdict::failed;
        StoreStatus(data[2], expect);
        return verdict(CopyExact(data + 3, n - 3, expect));
    case 0x92:
    {
        // Each item is a length k and k bytes. The list 02 11 22 01 33 puts 11 22 at offset 0 and
        // 33 at offset 8 and delivers 2 slots. Slot bytes beyond k keep their old value, and a
        // list found bad midway has already copied its earlier items.
        std::size_t slot = 0;
        std::size_t at = 0;
        while (at < n)
        {
            const std::size_t k = data[at];
            if (k == 0 || k > ITEM_SLOT_SIZE || slot >= expect.count || at + 1 + k > n)
                return FrameVerdict::failed;
            std::memcpy(expect.destination + slot * ITEM_SLOT_SIZE, data + at + 1, k);
            at += 1 + k;
            ++slot;
        }
        if (expect.delivered != nullptr)
            *expect.delivered = slot;
        return FrameVerdict::delivered;
    }
    case 0xB0:
        return verdict(CopyExact(data, n, expect));
    default:
        return FrameVerdict::failed;
    }
}

std::uint16_t ModbusRegisterOf(std::uint16_t objectNumber)
{
    // Objects 2 and 3 both give register 1; object 288 gives 144, the file window.
    return objectNumber <= 1 ? objectNumber : static_cast<std::uint16_t>(objectNumber / 2);
}

std::vector<std::uint8_t> BuildModbusRequest(std::vector<std::uint8_t> body)
{
    AppendCrc(body, 0);
    return body;
}

bool ParseModbusReply(const std::uint8_t* bytes, std::size_t size, std::uint8_t expectedFunction,
                      std::size_t expectedDataBytes, dt_modbus_reply& reply)
{
    // The shortest reply is slave, function, one byte and CRC. The test also keeps size - 2 from
    // wrapping and bytes[2] in range.
    if (size < 5)
        return false;
    const std::uint16_t crc = Crc(bytes, size - 2);
    if (bytes[size - 2] != (crc & 0xFF) || bytes[size - 1] != (crc >> 8))
        return false;
    reply = {};
    reply.function = bytes[1];
    if (reply.function >= 0x81)
    {
        // An exception answers the request's function with bit 7 set, in five bytes.
        if (reply.function != (expectedFunction | 0x80) || size != 5)
            return false;
        reply.exception = bytes[2];
        return true;
    }
    if (reply.function != expectedFunction)
        return false;
    switch (reply.function)
    {
    case 3:
    case 4:
        // Slave, function, byte count and CRC add 5: 4 data bytes make a reply of 9.
        if (bytes[2] != expectedDataBytes || size != expectedDataBytes + 5)
            return false;
        reply.registerBytes.assign(bytes + 3, bytes + 3 + expectedDataBytes);
        return true;
    case MODBUS_WRITE_COIL:
    case MODBUS_WRITE_REGISTER:
        if (size != 8)
            return false;
        reply.echoedValue = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
        return true;
    case MODBUS_WRITE_MULTIPLE:
        return size == 8;
    case MODBUS_REPORT_SLAVE_ID:
        if (size != 13)
            return false;
        reply.identityBytes.assign(bytes + 5, bytes + 11);
        return true;
    default:
        return false;
    }
}

} // namespace LegacyFrameCodec
