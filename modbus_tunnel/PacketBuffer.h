#pragma once

// The fixed buffer that both sides of the tunnel collect their bytes in: the HTTP request of the
// local client, the compressed answer of the gateway.

#include <cstddef>
#include <vector>

inline constexpr std::size_t MODBUS_PACKET_BUFFER_SIZE = 0x60000;

class PacketBuffer
{
public:
    PacketBuffer() : m_Buffer(MODBUS_PACKET_BUFFER_SIZE) {}

    std::size_t GetFill() const { return m_Fill; }
    std::size_t GetCapacity() const { return m_Buffer.size(); }

protected:
    std::vector<unsigned char> m_Buffer;
    std::size_t m_Fill = 0;
};
