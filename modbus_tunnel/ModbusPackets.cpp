/*
 * Builds the two kinds of packet sent to the gateway and turns the gateway's bytes back into
 * responses. Received bytes go in through Add, Next cuts whole frames out of them, and
 * ParseResponse reads one frame at a time. The reader alone keeps state between calls. A
 * response's data span points into the frame it was read from, so that frame must outlive the
 * response.
 */
#include "modbus_tunnel/ModbusPackets.h"

namespace ModbusTunnel
{

std::vector<std::uint8_t> BuildRequestPacket(unsigned slaveId, unsigned counter, bool lastPiece,
                                             std::span<const std::uint8_t> piece)
{
    // A longer piece is cut without notice. 247 data bytes give a length field of 254 and a packet
    // of 260 bytes, which is MODBUS_MAX_FRAME.
    const std::size_t n = piece.size() > MODBUS_MAX_PIECE ? MODBUS_MAX_PIECE : piece.size();
    std::vector<std::uint8_t> packet(n + 13);
    packet[0] = 0x00;
    packet[1] = 0x01;
    packet[4] = static_cast<std::uint8_t>((n + 7) >> 8);
    packet[5] = static_cast<std::uint8_t>(n + 7);
    packet[6] = static_cast<std::uint8_t>(slaveId);
    packet[7] = 0x0F;
    packet[8] = static_cast<std::uint8_t>(counter);
    packet[9] = static_cast<std::uint8_t>(((counter >> 8) & 0xFF) + (lastPiece ? 0x20 : 0));
    packet[10] = static_cast<std::uint8_t>((8 * n) >> 8);
    packet[11] = static_cast<std::uint8_t>(8 * n);
    packet[12] = static_cast<std::uint8_t>(n);
    for (std::size_t i = 0; i < n; ++i)
        packet[13 + i] = piece[i];
    return packet;
}

std::array<std::uint8_t, 12> BuildPollPacket(unsigned slaveId, unsigned counter, bool firstPoll)
{
    // The last two bytes ask for 0x07C0 = 1984 coils, or 248 bytes: two for the fragment number
    // and its flags, up to 246 for the answer.
    return {0x00,
            0x01,
            0x00,
            0x00,
            0x00,
            0x06,
            static_cast<std::uint8_t>(slaveId),
            0x01,
            static_cast<std::uint8_t>(counter),
            static_cast<std::uint8_t>((firstPoll ? 0x10 : 0) + ((counter >> 8) & 0x0F)),
            0x07,
            0xC0};
}

dt_modbus_response ParseResponse(std::span<const std::uint8_t> frame, unsigned slaveId)
{
    dt_modbus_response response;
    // Index 7, the function code, is read below. A shorter frame, such as the empty one from Next,
    // keeps the default kind, exception.
    if (frame.size() < 8)
        return response;
    // Set before the return below, so the caller can tell another unit's frame from other
    // exceptions.
    response.foreignUnit = frame[6] != static_cast<std::uint8_t>(slaveId);
    if ((frame[7] & 0x80) != 0 || frame[2] != 0 || frame[3] != 0 || response.foreignUnit)
        return response;
    if (frame[7] == 0x0F)
    {
        if (frame.size() < 10)
            return response;
        response.kind = dt_modbus_response::Kind::request_ack;
        response.accepted = (frame[9] & 0x40) != 0;
        response.requestComplete = response.accepted && (frame[9] & 0x20) != 0;
        return response;
    }
    if (frame[7] == 0x01)
    {
        // m counts the two fragment bytes and the data; it must lie within what came.
        if (frame.size() < 9)
            return response;
        const std::size_t m = frame[8];
        if (m < 2 || 9 + m > frame.size())
            return response;
        response.kind = dt_modbus_response::Kind::poll_answer;
        response.hasData = (frame[10] & 0x40) != 0;
        response.lastFragment = (frame[10] & 0x20) != 0;
        // Low byte first: 0x23 and 0x61 give fragment 0x123, the mask removing both flags.
        response.fragment = (frame[10] & 0x0Fu) * 256u + frame[9];
        response.data = frame.subspan(11, m - 2);
        return response;
    }
    response.kind = dt_modbus_response::Kind::unknown_function;
    return response;
}

void CModbusResponseReader::Add(std::span<const std::uint8_t> bytes)
{
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
}

std::optional<std::vector<std::uint8_t>> CModbusResponseReader::Next()
{
    if (m_Bytes.size() < MBAP_HEADER)
        return std::nullopt;
    const std::size_t length = (std::size_t{m_Bytes[4]} << 8) | m_Bytes[5];
    if (length < 2 || MBAP_HEADER + length > MODBUS_MAX_FRAME)
    {
        m_Bytes.clear();
        return std::vector<std::uint8_t>();
    }
    if (m_Bytes.size() < MBAP_HEADER + length)
        return std::nullopt;
    std::vector<std::uint8_t> frame(m_Bytes.begin(),
                                    m_Bytes.begin() + static_cast<long>(MBAP_HEADER + length));
    // Only this frame is removed; bytes of a following one stay for the next call.
    m_Bytes.erase(m_Bytes.begin(), m_Bytes.begin() + static_cast<long>(MBAP_HEADER + length));
    return frame;
}

} // namespace ModbusTunnel
