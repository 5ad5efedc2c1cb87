#pragma once

// The Modbus TCP packets of the tunnel: the Write Multiple Coils requests (function 15) that carry
// the compressed request to the gateway, the Read Coils polls (function 1) that fetch the answer,
// and the gateway's responses, framed by their MBAP length however the bytes arrive.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ModbusTunnel
{

inline constexpr std::size_t MODBUS_MAX_PIECE = 247;
inline constexpr std::size_t MODBUS_MAX_FRAME = 260;
inline constexpr std::size_t MBAP_HEADER = 6;

std::vector<std::uint8_t> BuildRequestPacket(unsigned slaveId, unsigned counter, bool lastPiece,
                                             std::span<const std::uint8_t> piece);
std::array<std::uint8_t, 12> BuildPollPacket(unsigned slaveId, unsigned counter, bool firstPoll);

struct dt_modbus_response
{
    enum class Kind
    {
        // Bit 7 of the function set, a protocol identifier not 0, another unit, or a frame that
        // cannot be read: counted, and the last packet goes again.
        exception,
        request_ack,
        poll_answer,
        unknown_function,
    };
    Kind kind = Kind::exception;
    bool foreignUnit = false;
    // Function 15: the piece was taken (0x40), and the relay has the whole request (0x20).
    bool accepted = false;
    bool requestComplete = false;
    // Function 1: the response carries answer data (0x40), and the last fragment of it (0x20).
    bool hasData = false;
    bool lastFragment = false;
    unsigned fragment = 0;
    std::span<const std::uint8_t> data;
};

// Reads one whole response frame (MBAP header included). The span points into the frame.
dt_modbus_response ParseResponse(std::span<const std::uint8_t> frame, unsigned slaveId);

// Collects the gateway's bytes and cuts them into response frames by the MBAP length.
class CModbusResponseReader
{
public:
    void Add(std::span<const std::uint8_t> bytes);
    // The next whole frame, if one is held. A header whose length cannot be a response (under 2,
    // or a frame over 260 bytes) gives an empty frame, read as an exception, and drops what is
    // held: nothing after it can be trusted to start a frame.
    std::optional<std::vector<std::uint8_t>> Next();
    std::size_t Held() const { return m_Bytes.size(); }
    void Clear() { m_Bytes.clear(); }

private:
    std::vector<std::uint8_t> m_Bytes;
};

} // namespace ModbusTunnel
